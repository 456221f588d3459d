// The community tokens of the profile's communities: the contracts the client deploys
// are stored as deploying (state 1), listed for all communities or for one, removed,
// and asked for their remaining supply (the stored supply less what was ever minted),
// the number of pieces destroyed at their holders, and the owner token's holder (its
// deployer, as nothing is transferred here).
#include <array>
#include <string>
#include <string_view>

#include "platform/backend/local/community_token_holdings.h"
#include "platform/backend/local/community_token_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

std::int64_t integerParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, "invalid params");
  return value.get<std::int64_t>();
}

const ordered_json& objectParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_object()) throw RpcFailure(kInvalidParams, "invalid params");
  return value;
}

std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flagOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

ordered_json list(const std::vector<ordered_json>& tokens) {
  ordered_json out = ordered_json::array();
  for (const auto& token : tokens) out.push_back(token);
  return out;
}

ordered_json allTokens(MethodContext& c, const ordered_json&) { return list(CommunityTokenStore(c.profile()).tokens()); }

ordered_json communityTokens(MethodContext& c, const ordered_json& params) {
  return list(CommunityTokenStore(c.profile()).tokens(stringParam(params, 0)));
}

// Keeps the records of a stored deployment: those it settled into when the simulated
// chain has already settled its transaction, else the deploying ones.
void keep(CommunityTokenStore& store, const std::string& txHash, const std::vector<ordered_json>& deploying) {
  const auto settled = store.settled(txHash);
  if (settled && settled->is_array() && !settled->empty())
    for (const ordered_json& token : *settled) store.put(token);
  else
    for (const ordered_json& token : deploying) store.put(token);
}

// [addressFrom, addressTo, chainId, txHash, deployment]: the contract at addressTo.
Method storeDeployed(std::int64_t tokenType) {
  return [tokenType](MethodContext& c, const ordered_json& params) {
    const ordered_json token = CommunityTokenStore::deployingToken(objectParam(params, 4), stringParam(params, 0),
                                                                   stringParam(params, 1), integerParam(params, 2),
                                                                   tokenType, 2);
    CommunityTokenStore store(c.profile());
    keep(store, stringParam(params, 3), {token});
    return ordered_json{{"communityToken", token}};
  };
}

const MethodRegistration kCommunityTokens{
    {"zephelext_getAllCommunityTokens", allTokens},
    {"communitytokens_getAllCommunityTokens", allTokens},
    {"zephelext_getCommunityTokens", communityTokens},
    {"communitytokens_getCommunityTokens", communityTokens},
    {"communitytokens_storeDeployedAssets", storeDeployed(1)},
    {"communitytokens_storeDeployedCollectibles", storeDeployed(2)},
    // [addressFrom, chainId, txHash, owner, master]: both stored under the hash until
    // their contracts are known.
    {"communitytokens_storeDeployedOwnerToken",
     [](MethodContext& c, const ordered_json& params) {
       const std::string from = stringParam(params, 0);
       const std::int64_t chainId = integerParam(params, 1);
       const std::string hash = stringParam(params, 2);
       const ordered_json owner = CommunityTokenStore::deployingToken(objectParam(params, 3), from, hash + "-owner", chainId, 2, 0);
       const ordered_json master = CommunityTokenStore::deployingToken(objectParam(params, 4), from, hash + "-master", chainId, 2, 1);
       CommunityTokenStore store(c.profile());
       keep(store, hash, {owner, master});
       return ordered_json{{"ownerToken", owner}, {"masterToken", master}};
     }},
    {"zephelext_removeCommunityToken",
     [](MethodContext& c, const ordered_json& params) {
       CommunityTokenStore(c.profile()).remove(integerParam(params, 0), stringParam(params, 1));
       return ordered_json();
     }},
    {"communitytokens_remainingSupply",
     [](MethodContext& c, const ordered_json& params) {
       const auto token = CommunityTokenStore(c.profile()).token(integerParam(params, 0), stringParam(params, 1));
       if (!token || flagOf(*token, "infiniteSupply")) return ordered_json("0");
       const std::string supply = textOf(*token, "supply").empty() ? "0" : textOf(*token, "supply");
       return ordered_json(decimalLeft(supply, CommunityTokenHoldings(c.profile()).minted(integerParam(params, 0),
                                                                                           stringParam(params, 1))));
     }},
    {"communitytokens_remoteDestructedAmount",
     [](MethodContext& c, const ordered_json& params) {
       return ordered_json(CommunityTokenHoldings(c.profile()).destroyed(integerParam(params, 0), stringParam(params, 1)));
     }},
    {"communitytokens_ownerTokenOwnerAddress",
     [](MethodContext& c, const ordered_json& params) {
       const auto token = CommunityTokenStore(c.profile()).token(integerParam(params, 0), stringParam(params, 1));
       return ordered_json(token ? textOf(*token, "deployer") : std::string());
     }},
};

}  // namespace
}  // namespace local_backend
