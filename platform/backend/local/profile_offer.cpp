#include "platform/backend/local/profile_offer.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/installations.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"

namespace local_backend::profiles {

namespace {

using nlohmann::ordered_json;

std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw RpcFailure(kInvalidParams, std::string("no ") + key);
  return it->get<std::string>();
}

}  // namespace

std::string connectionStringForBootstrapping(const std::string& configJson) {
  const ordered_json config = ordered_json::parse(configJson, nullptr, false);
  if (!config.is_object()) throw RpcFailure(kInvalidParams, "the configuration is not a JSON object");
  const auto sender = config.find("senderConfig");
  if (sender == config.end() || !sender->is_object()) throw RpcFailure(kInvalidParams, "no senderConfig");
  const std::string keyUid = textOf(*sender, "keyUID");
  std::string password = textOf(*sender, "password");
  // What the other device is offered: which profile, and from which installation.
  ordered_json offered;
  try {
    offered = Backend::instance().runLocked([&](MethodContext& c) {
      if (c.profile().keyUid() != keyUid) throw RpcFailure(kDomainError, "the profile to send is not logged in");
      if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
      const ordered_json own = installationsOf(c).at(0);
      return ordered_json{{"keyUid", keyUid}, {"installationId", own.value("id", std::string())}};
    });
  } catch (...) {
    keykit::wipe(password);
    throw;
  }
  keykit::wipe(password);
  auto text = keystores::offer(offered.dump(), keystores::offerTime(config));
  if (!text) throw RpcFailure(kDomainError, "no loopback port to offer the profile on");
  return *text;
}

}  // namespace local_backend::profiles
