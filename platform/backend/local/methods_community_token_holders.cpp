// The holders of community tokens, from what was minted: the balances of wallets, the
// owners of a collectible's pieces, and the community members behind wallet addresses
// (the profile's own accounts, in the communities the profile is a member of; no peer
// shares addresses here). A community's owner token is held by its deployer. Also the
// management calls that keep no state: re-tracking an owner token's deployment and
// registering a declined ownership.
#include <string>
#include <vector>

#include "platform/backend/local/community_records.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/community_token_holdings.h"
#include "platform/backend/local/community_token_store.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

using community_records::textOf;

// params[index] when it is of the kind `is` asks for; -32602 otherwise.
const ordered_json& paramOfKind(const ordered_json& params, size_t index, bool (ordered_json::*is)() const noexcept) {
  const ordered_json& value = param(params, index);
  if (!(value.*is)()) throw RpcFailure(kInvalidParams, "invalid params");
  return value;
}

std::int64_t chainParam(const ordered_json& params, size_t index) {
  return paramOfKind(params, index, &ordered_json::is_number_integer).get<std::int64_t>();
}

// What was minted of the token, and for an owner token (privileges 0) that nobody was
// minted to, the one piece its deployer holds.
std::vector<CommunityTokenHoldings::Holding> holdingsOf(ProfileDb& profile, std::int64_t chainId,
                                                         const std::string& contract) {
  std::vector<CommunityTokenHoldings::Holding> holdings = CommunityTokenHoldings(profile).holdings(chainId, contract);
  if (!holdings.empty()) return holdings;
  const auto token = CommunityTokenStore(profile).token(chainId, contract);
  const auto level = token ? token->find("privilegesLevel") : ordered_json::const_iterator();
  if (token && level != token->end() && level->is_number_integer() && level->get<int>() == 0 &&
      !textOf(*token, "deployer").empty())
    holdings.push_back({lowerCase(textOf(*token, "deployer")), "1", "1"});
  return holdings;
}

// [chainIds], [wallets], [tokens]: chain id → wallet → token → hexadecimal balance, a
// zero balance included for every pair asked about.
ordered_json balancesByChain(MethodContext& c, const ordered_json& params) {
  const ordered_json& chains = paramOfKind(params, 0, &ordered_json::is_array);
  const ordered_json& wallets = paramOfKind(params, 1, &ordered_json::is_array);
  const ordered_json& tokens = paramOfKind(params, 2, &ordered_json::is_array);
  ProfileDb& profile = c.profile();
  ordered_json out = ordered_json::object();
  for (const ordered_json& chain : chains) {
    if (!chain.is_number_integer()) throw RpcFailure(kInvalidParams, "invalid params");
    ordered_json perWallet = ordered_json::object();
    for (const ordered_json& wallet : wallets) {
      if (!wallet.is_string()) throw RpcFailure(kInvalidParams, "invalid params");
      ordered_json perToken = ordered_json::object();
      for (const ordered_json& token : tokens) {
        if (!token.is_string()) throw RpcFailure(kInvalidParams, "invalid params");
        const auto holdings = holdingsOf(profile, chain.get<std::int64_t>(), token.get<std::string>());
        perToken[token.get<std::string>()] =
            decimalToHexQuantity(CommunityTokenHoldings::balanceIn(holdings, wallet.get<std::string>()));
      }
      perWallet[wallet.get<std::string>()] = std::move(perToken);
    }
    out[std::to_string(chain.get<std::int64_t>())] = std::move(perWallet);
  }
  return out;
}

// [chainId, contract]: the wallets holding pieces, in the order they first got one.
ordered_json collectibleOwners(MethodContext& c, const ordered_json& params) {
  const std::int64_t chainId = chainParam(params, 0);
  const std::string contract = stringParam(params, 1);
  ordered_json owners = ordered_json::array();
  for (const auto& holding : holdingsOf(c.profile(), chainId, contract)) {
    ordered_json* owner = nullptr;
    for (ordered_json& known : owners)
      if (known["ownerAddress"] == holding.wallet) owner = &known;
    if (!owner) {
      owners.push_back({{"ownerAddress", holding.wallet}, {"tokenBalances", ordered_json::array()}});
      owner = &owners.back();
    }
    (*owner)["tokenBalances"].push_back({{"tokenId", holding.tokenId}, {"balance", holding.amount}});
  }
  return ordered_json{{"contractAddress", contract}, {"owners", std::move(owners)}};
}

// [communityId, chainId]: the profile's own wallet accounts with the profile's contact,
// when the profile is a member of the community; {} otherwise.
ordered_json membersForWalletAddresses(MethodContext& c, const ordered_json& params) {
  const std::string communityId = stringParam(params, 0);
  ProfileDb& profile = c.profile();
  const ordered_json settings = profile.settings();
  const std::string ownKey = textOf(settings, "public-key");
  ordered_json members = ordered_json::object();
  const auto community = CommunityStore(profile).community(communityId);
  if (!community || ownKey.empty()) return members;
  const auto listed = community->find("members");
  if (listed == community->end() || !listed->is_object() || !listed->contains(ownKey)) return members;
  const auto keypair = KeypairStore(profile.db()).keypair(profile.keyUid());
  if (!keypair) return members;
  const ordered_json contact{{"id", ownKey}, {"displayName", textOf(settings, "display-name")}};
  const auto accounts = keypair->find("accounts");
  if (accounts == keypair->end() || !accounts->is_array()) return members;
  for (const ordered_json& account : *accounts) {
    const auto chat = account.find("chat");
    if (chat != account.end() && chat->is_boolean() && chat->get<bool>()) continue;
    if (const std::string address = textOf(account, "address"); !address.empty()) members[address] = contact;
  }
  return members;
}

// {"chainId", "contract", "wallet", "amount" (decimal)}: a mint, as a peer's airdrop would
// leave it.
void mintCommunityToken(MethodContext& c, const ordered_json& args) {
  const auto chainId = args.find("chainId");
  if (chainId == args.end() || !chainId->is_number_integer()) throw RpcFailure(kInvalidParams, "chainId expected");
  CommunityTokenHoldings(c.profile())
      .mint(chainId->get<std::int64_t>(), textOf(args, "contract"), textOf(args, "wallet"), textOf(args, "amount"));
}

const MethodRegistration kCommunityTokenHolders{
    {"wallet_getBalancesByChain", balancesByChain},
    {"wallet_getCollectibleOwnersByContractAddress", collectibleOwners},
    {"zephelext_getCommunityMembersForWalletAddresses", membersForWalletAddresses},
    {"communitytokens_reTrackOwnerTokenDeploymentTransaction",
     [](MethodContext& c, const ordered_json& params) {
       chainParam(params, 0);
       stringParam(params, 1);
       c.profile();
       return ordered_json();
     }},
    {"zephelext_registerSetSignerDeclinedNotification",
     [](MethodContext& c, const ordered_json& params) {
       stringParam(params, 0);
       c.profile();
       return ordered_json{{"activityCenterNotifications", ordered_json::array()}};
     }},
};

const ActionRegistration kCommunityTokenHolderActions{
    {"mintCommunityToken", mintCommunityToken},
};

}  // namespace
}  // namespace local_backend
