#include "services/wallet_common/ens_lookups.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "build_settings.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace wallet_common {

namespace {

std::string textOfCall(const char* method, std::int64_t chainId, std::string_view name) {
  try {
    const auto response = callPrivateRPC(method, nlohmann::ordered_json::array({chainId, normalizeEnsName(name)}));
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

std::string_view ensParentDomain() { return build_settings::kEnsParentDomain; }

std::string normalizeEnsName(std::string_view name) {
  if (name.ends_with(".eth")) return std::string(name);
  return std::string(name) + std::string(ensParentDomain());
}

std::string ensPublicKeyOf(std::int64_t chainId, std::string_view name) {
  return textOfCall("ens_publicKeyOf", chainId, name);
}

std::string ensAddressOf(std::int64_t chainId, std::string_view name) { return textOfCall("ens_addressOf", chainId, name); }

}  // namespace wallet_common
