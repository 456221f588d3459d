// Sending community token transactions on the simulated chain. A deployment's
// contract address is derived from its transaction hash; the outcome (the token
// deployed, the airdrop minted, the burn done, the signer set) is settled when the
// transaction is sent and announced as "communityToken.communityTokenTransactionStatusChanged"
// two seconds later. A deployment adds the token's metadata to its community, and the
// owner and master tokens also the token-owner (6) and token-master (5) permissions,
// which reach the client as the community's update. Tokens minted to one of the
// profile's own accounts are reported to it as received. A burn lowers the stored
// supply; a remote destruction takes the named pieces from their holders.
#include "platform/backend/local/community_token_sending.h"

#include <chrono>
#include <string>
#include <vector>

#include "platform/backend/local/community_store.h"
#include "platform/backend/local/community_token_holdings.h"
#include "platform/backend/local/community_token_store.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/token_store.h"
#include "platform/backend/local/wallet_amounts.h"
#include "platform/backend/local/wallet_balances.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;

constexpr milliseconds kOutcomeDelay{2000};
constexpr std::int64_t kBurn = 9;
constexpr std::int64_t kDeployAssets = 10;
constexpr std::int64_t kDeployCollectibles = 11;
constexpr std::int64_t kDeployOwnerToken = 12;
constexpr std::int64_t kMintTokens = 13;
constexpr std::int64_t kRemoteBurn = 14;
constexpr std::int64_t kSetSignerPubKey = 15;
constexpr std::int64_t kTokenOwnerPermission = 6;
// A community token of this type is a collectible; every other type is an asset.
constexpr std::int64_t kCollectibleTokenType = 2;
constexpr std::int64_t kTokenMasterPermission = 5;

std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
std::int64_t integerOf(const ordered_json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}
bool flagOf(const ordered_json& object, const char* key) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it != object.end() && it->is_boolean() && it->get<bool>();
}
const ordered_json& memberOf(const ordered_json& object, const char* key) {
  static const ordered_json kNull;
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it != object.end() ? *it : kNull;
}
std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A contract made by the transaction: 20 bytes of Keccak-256 over its hash and role.
std::string contractAddress(const std::string& txHash, const char* role) {
  const auto digest = keykit::keccak256(txHash + "/" + role);
  return "0x" + keykit::toHex(std::span<const std::uint8_t>(digest.data() + 12, 20));
}

ordered_json deployed(const ordered_json& parameters, const std::string& deployer, const std::string& address,
                      std::int64_t chainId, std::int64_t tokenType, std::int64_t privilegesLevel) {
  ordered_json token =
      CommunityTokenStore::deployingToken(parameters, deployer, address, chainId, tokenType, privilegesLevel);
  token["deployState"] = 2;
  return token;
}

ordered_json metadataOf(const ordered_json& token) {
  return ordered_json{{"contract_addresses", {{std::to_string(integerOf(token, "chainId")), textOf(token, "address")}}},
                      {"description", textOf(token, "description")},
                      {"image", textOf(token, "image")},
                      {"tokenType", integerOf(token, "tokenType")},
                      {"symbol", textOf(token, "symbol")},
                      {"name", textOf(token, "name")}};
}

ordered_json permissionFor(const ordered_json& token, std::int64_t kind) {
  const std::string id = "p-" + textOf(token, "address");
  const ordered_json criterion{
      {"contract_addresses", {{std::to_string(integerOf(token, "chainId")), textOf(token, "address")}}},
      {"type", integerOf(token, "tokenType")},
      {"symbol", textOf(token, "symbol")},
      {"name", textOf(token, "name")},
      {"amount", "1"},
      {"decimals", 0}};
  return ordered_json{{"id", id},          {"type", kind},       {"token_criteria", ordered_json::array({criterion})},
                      {"chat_ids", ordered_json::array()}, {"is_private", true}, {"state", 0}};
}

// The community with the deployed tokens in its metadata (and, for the owner and
// master tokens, their permissions), stored and announced after the outcome's delay.
void addToCommunity(MethodContext& c, const std::string& communityId, const std::vector<ordered_json>& tokens,
                    bool withPermissions) {
  CommunityStore store(c.profile());
  auto community = store.community(communityId);
  if (!community) return;
  ordered_json& metadata = (*community)["communityTokensMetadata"];
  if (!metadata.is_array()) metadata = ordered_json::array();
  for (const ordered_json& token : tokens) metadata.push_back(metadataOf(token));
  if (withPermissions) {
    ordered_json& permissions = (*community)["tokenPermissions"];
    if (!permissions.is_object()) permissions = ordered_json::object();
    const std::int64_t kinds[] = {kTokenOwnerPermission, kTokenMasterPermission};
    for (std::size_t i = 0; i < tokens.size() && i < 2; ++i) {
      ordered_json permission = permissionFor(tokens[i], kinds[i]);
      const std::string id = textOf(permission, "id");
      permissions[id] = std::move(permission);
    }
  }
  store.put(*community);
  c.signal("messages.new",
           ordered_json{{"communities", ordered_json::array({*community})},
                        {"communitiesSettings", ordered_json::array({store.settings(communityId)})}},
           kOutcomeDelay);
}

// "wallet-community-token-received" for each of the profile's own accounts among the
// airdrop's wallets.
void reportReceived(MethodContext& c, const ordered_json& token, const ordered_json& wallets, const std::string& amount,
                    const std::string& txHash) {
  if (!wallets.is_array()) return;
  KeypairStore keypairs(c.profile().db());
  CommunityStore communities(c.profile());
  const auto community = communities.community(textOf(token, "communityId"));
  const std::int64_t chainId = integerOf(token, "chainId");
  const bool asset = integerOf(token, "tokenType") != kCollectibleTokenType;
  for (const ordered_json& wallet : wallets) {
    if (!wallet.is_string() || !keypairs.account(lowerCase(wallet.get<std::string>()))) continue;
    // An asset minted to one's own account is in that account's balances from now on,
    // as the community's token, beside the registry's tokens.
    if (asset) {
      TokenStore(c.profile().db())
          .addCommunityToken(chainId, ordered_json{{"crossChainId", ""},
                                                   {"address", lowerCase(textOf(token, "address"))},
                                                   {"name", textOf(token, "name")},
                                                   {"symbol", textOf(token, "symbol")},
                                                   {"decimals", integerOf(token, "decimals")},
                                                   {"chainId", chainId},
                                                   {"logoUri", ""},
                                                   {"custom", false},
                                                   {"communityData",
                                                    {{"id", textOf(token, "communityId")},
                                                     {"name", community ? textOf(*community, "name") : std::string()},
                                                     {"color", community ? textOf(*community, "color") : std::string()},
                                                     {"image", textOf(token, "image")}}}});
      if (wallet_amounts::digitsOnly(amount))
        wallet_balances::add(c.profile(), wallet.get<std::string>(), chainId, textOf(token, "address"), amount);
    }
    const ordered_json message{
        {"address", textOf(token, "address")},
        {"name", textOf(token, "name")},
        {"symbol", textOf(token, "symbol")},
        {"image", textOf(token, "image")},
        {"chainId", integerOf(token, "chainId")},
        {"decimals", integerOf(token, "decimals")},
        {"verified", true},
        {"tokenListID", ""},
        {"community_data",
         {{"id", textOf(token, "communityId")},
          {"name", community ? textOf(*community, "name") : std::string()},
          {"color", community ? textOf(*community, "color") : std::string()},
          {"image", ""}}},
        {"amount", std::stod(amount.empty() ? std::string("0") : amount)},
        {"txHash", txHash},
        {"isFirst", true}};
    c.signal("wallet",
             {{"type", "wallet-community-token-received"}, {"accounts", ordered_json::array({wallet})},
              {"chainId", integerOf(token, "chainId")}, {"blockNumber", 1}, {"at", nowMs() / 1000},
              {"message", message.dump()}},
             kOutcomeDelay);
  }
}

// Each wallet of the airdrop gets `amount` of the token in the holdings.
void mintTo(MethodContext& c, std::int64_t chainId, const std::string& contract, const ordered_json& wallets,
            const std::string& amount) {
  if (!wallets.is_array() || amount == "0") return;
  CommunityTokenHoldings holdings(c.profile());
  for (const ordered_json& wallet : wallets)
    if (wallet.is_string()) holdings.mint(chainId, contract, lowerCase(wallet.get<std::string>()), amount);
}

// The decimal text of a "0x" quantity of at most 64 bits ("0" otherwise).
std::string decimalOfHex(const std::string& text) {
  if (text.size() < 3 || text.size() > 18 || text.compare(0, 2, "0x") != 0) return "0";
  try {
    return std::to_string(std::stoull(text.substr(2), nullptr, 16));
  } catch (const std::exception&) {
    return "0";
  }
}

void announceOutcome(MethodContext& c, std::int64_t sendType, const std::string& txHash, const ordered_json& token,
                     const ordered_json& owner = ordered_json::object(), const ordered_json& master = ordered_json::object(),
                     const std::string& failure = std::string()) {
  c.signal("communityToken.communityTokenTransactionStatusChanged",
           {{"sendType", sendType},
            {"success", failure.empty()},
            {"hash", txHash},
            {"communityToken", token},
            {"ownerToken", owner},
            {"masterToken", master},
            {"errorString", failure}},
           kOutcomeDelay);
}

// The transaction's confirmation as the wallet follows every send: its status, beside
// the outcome and at the same time, so that the send's toast reaches its done (or
// failed) form as a wallet transfer's does.
void announceStatus(MethodContext& c, std::int64_t chainId, const std::string& from, const ordered_json& sendDetails,
                    const ordered_json& sent, const std::string& failure) {
  if (!sent.is_array() || sent.empty()) return;
  const ordered_json status{{"status", failure.empty() ? "Success" : "Failed"},
                            {"hash", sent[0].is_object() ? sent[0].value("hash", "") : std::string()},
                            {"chainId", chainId},
                            {"sendDetails", sendDetails},
                            {"sentTransactions", sent}};
  c.signal("wallet",
           {{"type", "pending-transaction-status-changed"}, {"accounts", ordered_json::array({from})},
            {"chainId", chainId}, {"blockNumber", 1}, {"at", nowMs() / 1000}, {"message", status.dump()}},
           kOutcomeDelay);
}

// A burn lowers the token's supply by what is burnt, which can be no more than what is
// left to mint; the record as it stands afterwards, or why the contract refused.
std::string burn(MethodContext& c, ordered_json& token, const std::string& amount) {
  if (flagOf(token, "infiniteSupply")) return "a token of unlimited supply cannot be burnt";
  const std::int64_t chainId = integerOf(token, "chainId");
  const std::string address = textOf(token, "address");
  const std::string supply = textOf(token, "supply").empty() ? std::string("0") : textOf(token, "supply");
  const std::string left = decimalLeft(supply, CommunityTokenHoldings(c.profile()).minted(chainId, address));
  if (amount == "0" || decimalLeft(amount, left) != "0") return "the amount to burn exceeds the remaining supply";
  token["supply"] = decimalLeft(supply, amount);
  CommunityTokenStore(c.profile()).put(token);
  return {};
}

// The decimal ids of "0x" quantities; an id that is not one is left out.
std::vector<std::string> decimalIds(const ordered_json& ids) {
  std::vector<std::string> out;
  if (!ids.is_array()) return out;
  for (const ordered_json& id : ids)
    if (id.is_string() && decimalOfHex(id.get<std::string>()) != "0") out.push_back(decimalOfHex(id.get<std::string>()));
  return out;
}

std::vector<std::string> textsOf(const ordered_json& list) {
  std::vector<std::string> out;
  if (list.is_array())
    for (const ordered_json& text : list)
      if (text.is_string()) out.push_back(text.get<std::string>());
  return out;
}

// [chainId, fromAddress, communityId]: the community's word that this account may
// deploy its owner and master tokens on that chain, for a community it controls.
ordered_json deploymentSignature(MethodContext& c, const ordered_json& params) {
  const ordered_json& chainId = param(params, 0);
  if (!chainId.is_number_integer()) throw RpcFailure(kInvalidParams, "invalid params");
  const std::string from = lowerCase(stringParam(params, 1));
  const std::string communityId = stringParam(params, 2);
  const auto community = CommunityStore(c.profile()).community(communityId);
  const auto isControlNode = community ? community->find("isControlNode") : ordered_json::const_iterator();
  if (!community || isControlNode == community->end() || !isControlNode->is_boolean() || !isControlNode->get<bool>())
    throw RpcFailure(kDomainError, "not the control node of community " + communityId);
  if (!KeypairStore(c.profile().db()).account(from)) throw RpcFailure(kDomainError, "no account " + from);
  const std::string signed_ = std::to_string(chainId.get<std::int64_t>()) + "/" + from + "/" + communityId;
  const auto r = keykit::keccak256("vx/deploy-r/" + signed_);
  const auto s = keykit::keccak256("vx/deploy-s/" + signed_);
  return "0x" + keykit::toHex(r) + keykit::toHex(s) + "1b";
}

const MethodRegistration kCommunityTokenSending{
    {"zephelext_createCommunityTokenDeploymentSignature", deploymentSignature},
};

}  // namespace

bool isCommunityTokenSendType(std::int64_t sendType) { return sendType >= kBurn && sendType <= kSetSignerPubKey; }

ordered_json communitySendParams(const ordered_json& community) {
  ordered_json params = community.is_object() ? community : ordered_json::object();
  for (const char* key : {"ownerTokenParameters", "masterTokenParameters", "deploymentParameters"}) {
    const auto found = params.find(key);
    if (found == params.end() || !found->is_object()) continue;
    const std::string supply = textOf(*found, "supply");
    const bool decimal = !supply.empty() && supply.size() <= 38 && supply.find_first_not_of("0123456789") == std::string::npos;
    if (decimal)
      (*found)["supply"] = decimalToHexQuantity(supply);
    else
      found->erase("supply");
  }
  return params;
}

void communityTransactionsSent(MethodContext& c, const ordered_json& route, const ordered_json& sendDetails,
                               ordered_json sent) {
  const std::int64_t sendType = integerOf(route, "sendType");
  const std::int64_t chainId = integerOf(route, "chainId");
  const std::string from = textOf(route, "from");
  const ordered_json& community = memberOf(route, "community");
  const std::string communityId = textOf(community, "communityID");
  const ordered_json& transfers = memberOf(community, "transferDetails");
  CommunityTokenStore tokens(c.profile());

  // One transaction per route here: its hash names the outcome. The client stores a
  // deployment when it hears it was sent, so that comes before the outcome.
  const std::string txHash = sent.empty() ? std::string() : textOf(sent[0], "hash");
  const std::string address = contractAddress(txHash, "contract");
  std::string failure;
  if (sendType == kDeployAssets || sendType == kDeployCollectibles)
    for (ordered_json& tx : sent) tx["toAddress"] = address;
  c.signal("wallet.router.sending-transactions-started", sendDetails);
  c.signal("wallet.router.transactions-sent", {{"sendDetails", sendDetails}, {"sentTransactions", sent}});

  if (sendType == kDeployAssets || sendType == kDeployCollectibles) {
    const ordered_json token = deployed(memberOf(community, "deploymentParameters"), from, address, chainId,
                                        sendType == kDeployAssets ? 1 : 2, 2);
    tokens.putSettled(txHash, ordered_json::array({token}));
    announceOutcome(c, sendType, txHash, token);
    addToCommunity(c, textOf(token, "communityId"), {token}, false);
  } else if (sendType == kDeployOwnerToken) {
    const ordered_json owner =
        deployed(memberOf(community, "ownerTokenParameters"), from, contractAddress(txHash, "owner"), chainId, 2, 0);
    const ordered_json master =
        deployed(memberOf(community, "masterTokenParameters"), from, contractAddress(txHash, "master"), chainId, 2, 1);
    tokens.putSettled(txHash, ordered_json::array({owner, master}));
    announceOutcome(c, sendType, txHash, owner, owner, master);
    addToCommunity(c, communityId.empty() ? textOf(owner, "communityId") : communityId, {owner, master}, true);
  } else {
    // Minting, burning and handing the signer over act on a stored contract.
    static const ordered_json kNone;
    const ordered_json& first = transfers.is_array() && !transfers.empty() ? transfers[0] : kNone;
    const std::string contract = textOf(first, "tokenContractAddress");
    auto token = tokens.token(chainId, contract);
    if (!token) token = tokens.token(chainId, lowerCase(contract));
    ordered_json record = token ? *token : ordered_json{{"communityId", communityId}, {"address", contract}, {"chainId", chainId}};
    if (sendType == kBurn)
      failure = token ? burn(c, record, decimalOfHex(textOf(first, "amount"))) : "no such token contract";
    else if (sendType == kRemoteBurn && token &&
             CommunityTokenHoldings(c.profile())
                     .destroy(chainId, textOf(record, "address"), decimalIds(memberOf(community, "tokenIds")),
                              textsOf(memberOf(community, "walletAddresses"))) == 0)
      failure = "none of the pieces is held by the wallets named";
    announceOutcome(c, sendType, txHash, record, ordered_json::object(), ordered_json::object(), failure);
    if (sendType == kMintTokens && transfers.is_array())
      for (const ordered_json& transfer : transfers) {
        const std::string address = textOf(transfer, "tokenContractAddress");
        auto minted = tokens.token(chainId, address);
        if (!minted) continue;
        const std::string amount = decimalOfHex(textOf(transfer, "amount"));
        const ordered_json& wallets = memberOf(community, "walletAddresses");
        // What was minted is what the token's holders list from now on.
        mintTo(c, chainId, textOf(*minted, "address"), wallets, amount);
        reportReceived(c, *minted, wallets, amount, txHash);
      }
  }
  announceStatus(c, chainId, from, sendDetails, sent, failure);
}

}  // namespace local_backend
