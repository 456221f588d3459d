// The user's changes to the networks: activating a chain, enabling it, and the chain's
// own RPC providers. Each answers null and rewrites the chain's record in the networks
// table, so the next networks_getFlatEthereumChains lists the change, also after
// logging in again.
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/networks_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::int64_t chainIdParam(const ordered_json& params) {
  if (!params.is_array() || params.empty() || !params[0].is_number_integer())
    throw RpcFailure(kInvalidParams, "parameter 0 is not a chain id");
  return params[0].get<std::int64_t>();
}

const ordered_json& param(const ordered_json& params, std::size_t index) {
  if (params.size() <= index) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is missing");
  return params[index];
}

bool flagParam(const ordered_json& params, std::size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_boolean()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not a flag");
  return value.get<bool>();
}

// Reads the chain's record, lets `change` edit it and stores it again (within the
// transaction every method runs in).
template <class Change>
ordered_json changeNetwork(MethodContext& c, std::int64_t chainId, Change&& change) {
  SqliteDb& db = networksDb(c);
  std::string text;
  db.run("SELECT record FROM networks WHERE chain_id = ?", {static_cast<long long>(chainId)},
         [&](const SqliteDb::Row& row) { text = row.text(0); });
  if (text.empty()) throw RpcFailure(kDomainError, "no network of chain " + std::to_string(chainId));
  ordered_json record = ordered_json::parse(text);
  change(record);
  db.run("UPDATE networks SET record = ? WHERE chain_id = ?", {record.dump(), static_cast<long long>(chainId)});
  return nullptr;
}

std::string textMember(const ordered_json& provider, const char* key) {
  const auto found = provider.find(key);
  return found != provider.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// One provider the client sent, in the stored form: a user provider of this chain with
// every member present. One without a text url is refused.
ordered_json userProvider(const ordered_json& provider, std::int64_t chainId) {
  if (!provider.is_object() || !provider.contains("url") || !provider["url"].is_string())
    throw RpcFailure(kInvalidParams, "a provider has no url");
  const auto flag = [&](const char* key, bool fallback) {
    const auto found = provider.find(key);
    return found != provider.end() && found->is_boolean() ? found->get<bool>() : fallback;
  };
  const auto id = provider.find("id");
  const std::string authType = textMember(provider, "authType");
  return ordered_json{{"id", id != provider.end() && id->is_number_integer() ? id->get<std::int64_t>() : 0},
                      {"chainId", chainId},
                      {"name", textMember(provider, "name")},
                      {"url", provider["url"]},
                      {"enableRpsLimiter", flag("enableRpsLimiter", false)},
                      {"type", "user"},
                      {"enabled", flag("enabled", true)},
                      {"authType", authType.empty() ? "no-auth" : authType},
                      {"authLogin", textMember(provider, "authLogin")},
                      {"authPassword", textMember(provider, "authPassword")},
                      {"authToken", textMember(provider, "authToken")}};
}

const MethodRegistration kNetworkSettings{
    {"networks_setChainActive",
     [](MethodContext& c, const ordered_json& params) {
       const std::int64_t chainId = chainIdParam(params);
       const bool active = flagParam(params, 1);
       return changeNetwork(c, chainId, [&](ordered_json& record) { record["isActive"] = active; });
     }},
    {"networks_setChainEnabled",
     [](MethodContext& c, const ordered_json& params) {
       const std::int64_t chainId = chainIdParam(params);
       const bool enabled = flagParam(params, 1);
       return changeNetwork(c, chainId, [&](ordered_json& record) { record["enabled"] = enabled; });
     }},
    // The user's providers replace the chain's earlier user providers and come first,
    // before the built-in ones; an empty list leaves only the built-in ones.
    {"networks_setChainUserRpcProviders",
     [](MethodContext& c, const ordered_json& params) {
       const std::int64_t chainId = chainIdParam(params);
       const ordered_json& sent = param(params, 1);
       if (!sent.is_array()) throw RpcFailure(kInvalidParams, "parameter 1 is not a list of providers");
       ordered_json providers = ordered_json::array();
       for (const ordered_json& provider : sent) providers.push_back(userProvider(provider, chainId));
       return changeNetwork(c, chainId, [&](ordered_json& record) {
         if (record.contains("rpcProviders") && record["rpcProviders"].is_array())
           for (const ordered_json& kept : record["rpcProviders"])
             if (!kept.is_object() || textMember(kept, "type") != "user") providers.push_back(kept);
         record["rpcProviders"] = std::move(providers);
       });
     }},
};

}  // namespace
}  // namespace local_backend
