#include "platform/backend/local/profile_offer.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/installations.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/pairing_string.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/request_text.h"
#include "platform/common/base64url.h"
#include "platform/keykit/byte_codec.h"

namespace local_backend::profiles {

namespace {

using nlohmann::ordered_json;

// The pairing's steps, as the client follows them.
constexpr int kActionConnect = 1;
constexpr int kActionPairingAccount = 2;
constexpr int kActionPairingInstallation = 4;

// How long a receiver waits for the sending device, to connect and to read the profile.
constexpr std::chrono::milliseconds kReceiveTimeout{5000};

constexpr const char* kNoProfile = "the other device sent no profile";

std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw RpcFailure(kInvalidParams, std::string("no ") + key);
  return it->get<std::string>();
}

ordered_json stepEvent(const char* type, int action, const std::string& error) {
  return ordered_json{{"type", type}, {"action", action}, {"error", error}};
}

void postStep(const char* type, int action, const std::string& error = "", const ordered_json* data = nullptr) {
  ordered_json event = stepEvent(type, action, error);
  if (data) event["data"] = *data;
  Backend::instance().pump().post(Backend::signalText("localPairing", std::move(event)));
}

ordered_json sealedJson(const SealedProfile& sealed) {
  return {{"keyUid", sealed.keyUid},           {"salt", keykit::toHex(sealed.salt)},
          {"iterations", sealed.iterations},   {"verifier", keykit::toHex(sealed.verifier)},
          {"dekCheck", keykit::toHex(sealed.dekCheck)}, {"seed", keykit::toHex(sealed.sealedSeed)},
          {"phrase", keykit::toHex(sealed.sealedPhrase)}};
}

keykit::Bytes hexMember(const ordered_json& object, const char* key) {
  auto bytes = keykit::fromHex(textOf(object, key));
  if (!bytes) throw RpcFailure(kInvalidParams, std::string("no ") + key);
  return std::move(*bytes);
}

SealedProfile sealedOf(const ordered_json& object) {
  if (!object.is_object()) throw RpcFailure(kInvalidParams, "no sealed secrets");
  SealedProfile sealed;
  sealed.keyUid = textOf(object, "keyUid");
  const auto iterations = object.find("iterations");
  if (iterations == object.end() || !iterations->is_number_unsigned() || iterations->get<std::uint64_t>() == 0 ||
      iterations->get<std::uint64_t>() > 100000000)
    throw RpcFailure(kInvalidParams, "no iterations");
  sealed.iterations = static_cast<std::uint32_t>(iterations->get<std::uint64_t>());
  sealed.salt = hexMember(object, "salt");
  sealed.verifier = hexMember(object, "verifier");
  sealed.dekCheck = hexMember(object, "dekCheck");
  sealed.sealedSeed = hexMember(object, "seed");
  sealed.sealedPhrase = hexMember(object, "phrase");
  return sealed;
}

void wipeMember(ordered_json& object, const char* key) {
  if (object.is_object() && object.contains(key) && object[key].is_string())
    keykit::wipe(object[key].get_ref<std::string&>());
}

// The sender, once the receiver has answered with its installation: kept as a paired
// device of the profile, if that login still runs.
void keepReceiverInstallation(const std::string& keyUid, std::uint64_t generation,
                              const std::optional<std::string>& answer) {
  const ordered_json reply = answer ? ordered_json::parse(*answer, nullptr, false) : ordered_json();
  if (!reply.is_object() || !reply.contains("installation")) {
    postStep("process-error", kActionPairingInstallation, "the other device did not answer with its installation");
    return;
  }
  try {
    Backend::instance().runLocked([&](MethodContext& c) {
      if (c.backend().generation() != generation || c.profile().keyUid() != keyUid)
        throw RpcFailure(kDomainError, "the profile sent is no longer logged in");
      c.signal("localPairing", stepEvent("process-success", kActionPairingAccount, ""));
      addPairedInstallation(c, reply["installation"]);
      c.signal("localPairing", stepEvent("process-success", kActionPairingInstallation, ""));
      return ordered_json();
    });
  } catch (const std::exception& failure) {
    postStep("process-error", kActionPairingInstallation, failure.what());
  }
}

}  // namespace

std::string connectionStringForBootstrapping(const std::string& configJson) {
  const ordered_json config = ordered_json::parse(configJson, nullptr, false);
  if (!config.is_object()) throw RpcFailure(kInvalidParams, "the configuration is not a JSON object");
  const auto sender = config.find("senderConfig");
  if (sender == config.end() || !sender->is_object()) throw RpcFailure(kInvalidParams, "no senderConfig");
  const std::string keyUid = textOf(*sender, "keyUID");
  std::string password = textOf(*sender, "password");
  const auto chatKey = sender->find("chatKey");
  ordered_json offered;
  std::uint64_t generation = 0;
  try {
    offered = Backend::instance().runLocked([&](MethodContext& c) {
      if (c.profile().keyUid() != keyUid) throw RpcFailure(kDomainError, "the profile to send is not logged in");
      if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
      generation = c.backend().generation();
      return ordered_json{{"installation", installationsOf(c).at(0)}};
    });
    // What the other device needs to log in as this profile: the account, the password
    // it logs in with, the chat key the caller gave, the sealed secrets and the data.
    Backend::ProfileCopy copy = Backend::instance().copyActiveProfile(keyUid);
    offered["account"] = std::move(copy.account);
    offered["password"] = password;
    offered["chatKey"] = chatKey != sender->end() && chatKey->is_string() ? chatKey->get<std::string>() : "";
    offered["sealed"] = sealedJson(copy.sealed);
    offered["database"] = platform::base64Url(copy.database);
  } catch (...) {
    keykit::wipe(password);
    throw;
  }
  keykit::wipe(password);
  std::string plain = offered.dump();
  wipeMember(offered, "password");
  wipeMember(offered, "chatKey");
  keystores::OfferSteps steps;
  steps.sent = [] {
    postStep("connection-success", kActionConnect);
    postStep("transfer-success", kActionPairingAccount);
  };
  steps.answered = [keyUid, generation](std::optional<std::string> answer) {
    keepReceiverInstallation(keyUid, generation, answer);
  };
  auto text = keystores::offer(std::move(plain), keystores::offerTime(config), std::move(steps));
  if (!text) throw RpcFailure(kDomainError, "no loopback port to offer the profile on");
  return *text;
}

std::string receiveProfile(const std::string& connectionString, const std::string& configJson) {
  const auto pairing = readPairingString(connectionString);
  if (!pairing) return statusReply(kInvalidPairingString);
  // The name this device goes by, when the caller gave one.
  std::string deviceName;
  const ordered_json config = ordered_json::parse(configJson, nullptr, false);
  if (config.is_object() && config.contains("receiverConfig") && config["receiverConfig"].is_object()) {
    const ordered_json& receiver = config["receiverConfig"];
    if (receiver.contains("createAccount") && receiver["createAccount"].is_object())
      deviceName = receiver["createAccount"].value("deviceName", std::string());
  }

  std::string why;
  auto received = keystores::receive(*pairing, kReceiveTimeout, kMaxProfilePayload, why);
  if (!received) {
    const bool connected = why != "no device answered this connection string";
    if (why == "the other device sent nothing") why = kNoProfile;
    postStep(connected ? "transfer-error" : "connection-error", connected ? kActionPairingAccount : kActionConnect, why);
    return statusReply(why);
  }
  postStep("connection-success", kActionConnect);

  ordered_json offered = ordered_json::parse(received->text(), nullptr, false);
  keykit::wipe(received->text());
  ordered_json installations;
  std::string error;
  try {
    if (!offered.is_object() || !offered.contains("account") || !offered["account"].is_object())
      throw RpcFailure(kDomainError, kNoProfile);
    Backend::ProfileCopy copy;
    copy.account = offered["account"];
    copy.sealed = sealedOf(offered.value("sealed", ordered_json()));
    auto database = platform::fromBase64Url(textOf(offered, "database"));
    if (!database || copy.account.value("key-uid", std::string()) != copy.sealed.keyUid)
      throw RpcFailure(kDomainError, kNoProfile);
    copy.database = std::move(*database);
    // The password and the chat key are checked before anything is stored.
    textOf(offered, "password");
    installations = Backend::instance().storeReceivedProfile(copy, deviceName);
  } catch (const RpcFailure& failure) {
    error = failure.code == kInvalidParams ? kNoProfile : failure.what();
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (!error.empty()) {
    wipeMember(offered, "password");
    wipeMember(offered, "chatKey");
    postStep("process-error", kActionPairingAccount, error);
    return statusReply(error);
  }
  ordered_json accountData{{"account", offered["account"]},
                           {"password", offered["password"]},
                           {"chatKey", offered.value("chatKey", std::string())}};
  wipeMember(offered, "password");
  wipeMember(offered, "chatKey");
  postStep("received-account", kActionPairingAccount, "", &accountData);
  wipeMember(accountData, "password");
  wipeMember(accountData, "chatKey");
  postStep("process-success", kActionPairingAccount);
  if (installations["sender"].is_object())
    postStep("received-installation", kActionPairingInstallation, "", &installations["sender"]);
  // The sender keeps this device as paired; a sender gone by now leaves the profile here.
  received->answer(ordered_json{{"installation", installations["own"]}}.dump(), kReceiveTimeout);
  return ordered_json{{"error", nullptr}, {"installationId", installations["own"]["id"]}}.dump();
}

}  // namespace local_backend::profiles
