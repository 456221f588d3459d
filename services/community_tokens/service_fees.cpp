// The fees of a community token transaction: each computation checks what QML gave
// it, keeps the transaction in preparation and asks the router for the community
// route under the uuid QML chose. The router's answer comes back as the transaction
// service's "suggestedRoutesReady"; a computation that cannot ask answers on the same
// event at once, so that the window never waits for fees that will not come.
#include "services/community_tokens/service.h"

#include <QString>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/communities/community_dto.h"
#include "records/communities/cropped_image.h"
#include "services/backend_calls/accounts_calls.h"
#include "services/community/service.h"
#include "services/global/utils.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"
#include "services/wallet_common/currency_amount.h"

namespace community_tokens {

namespace {

const vlog::Logger kLog{"community-tokens-service"};
const vlog::Logger kModuleLog{""};

using Json = nlohmann::ordered_json;
using records::router::DeploymentParameters;
using records::wallet::SendType;
using records::wallet::TokenType;

// The two numbers are compared with permission.type in getOwnerAndMasterTokenAddresses. They are
// the only way the service recognises the owner and master contracts among a community's
// permissions, so they must agree with the values the community records carry.
constexpr std::uint8_t kTokenOwnerPermission = 6;
constexpr std::uint8_t kTokenMasterPermission = 5;

// QML's text as JSON; a text that does not read is no value (null).
Json jsonOf(const std::string& text) {
  try {
    return records::treeFromText(text);
  } catch (const VeltrixError&) {
    // Null fails both is_object and is_array, so a caller needs one shape test to refuse
    // unreadable text and text of the wrong kind alike.
    return Json();
  }
}

// Gives an empty string when the object is not an object, the member is missing or the member is
// not text, so callers cannot tell these cases apart. A JSON number is not converted: {"amount":
// 5} reads as "", while {"amount": "5"} reads as "5".
std::string textMember(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string hexQuantity(const UInt256& value) { return "0x" + value.toHex(); }

// The first three characters (code points, not bytes: a name may start with any
// script) upper-cased; a shorter name whole.
std::string shortNameOf(const std::string& name) {
  // QString counts UTF-16 units, so cutting it directly could split a character stored as a
  // surrogate pair. UCS-4 has one entry per code point, and mid() stops at the end of a shorter
  // list: "Gardeners" becomes "GAR" and "ab" becomes "AB".
  const QList<uint> codePoints = QString::fromStdString(name).toUcs4();
  const QList<uint> firstThree = codePoints.mid(0, 3);
  // The list holds uint while fromUcs4 takes char32_t, hence the cast between two 32-bit types.
  // The length is passed along because the list has no terminating zero.
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(firstThree.constData()), firstThree.size())
      .toUpper()
      .toStdString();
}

// The image crop QML gave: the whole text when it reads as a crop, and its image as a
// path. A text that is no JSON has no image; a crop that does not read keeps its image
// without the crop.
struct ImageCrop {
  // Empty when the crop could not be read, even if imagePath below is set; the two fields are
  // filled independently.
  std::string cropJson;
  std::string imagePath;
};
ImageCrop imageCropOf(const std::string& imageCropInfoJson) {
  const Json crop = jsonOf(imageCropInfoJson);
  if (!crop.is_object()) return {};
  // The path is taken before the crop is parsed, so that an exception from the parser leaves it in
  // place and only cropJson stays empty.
  ImageCrop image{"", global::fromPathUri(textMember(crop, "imagePath"))};
  try {
    // Called only for its exceptions: the parsed crop is dropped and the text is handed on exactly
    // as QML gave it.
    records::communities::parseCroppedImage(imageCropInfoJson);
    image.cropJson = imageCropInfoJson;
  } catch (const VeltrixError&) {
  } catch (const nlohmann::json::exception&) {
    // The crop reader reports a text it cannot read with the JSON library's error.
  }
  return image;
}

// The URI the deployed contracts name their metadata by: the community's key in its
// other compression. A key that does not convert answers nothing, and a bare "/"
// would be deployed for good as the tokens' URI: the deployment is refused instead.
std::string tokenUriOf(const std::string& communityId) {
  const std::string key = backend_calls::switchCommunityKeyCompression(communityId);
  if (key.empty()) throw ValueError("the community id does not convert into a token URI");
  return key + "/";
}

// The supply QML typed: decimal digits of at most 256 bits.
UInt256 supplyOf(const std::string& supply) {
  try {
    return parseUInt256Exact(supply);
  } catch (const ValueError& error) {
    // The error is rethrown with a prefix because its message ends up in errDescription through
    // reportFeeFailure, where the bare parser message would not say which input was refused.
    throw ValueError(std::string("invalid supply: ") + error.what());
  }
}

}  // namespace

// --- the community's owner and master tokens ---

Service::OwnerAndMasterAddresses Service::getOwnerAndMasterTokenAddresses(const std::string& communityId,
                                                                         std::int64_t chainId) const {
  // Without a community service, or for a community it does not know, the pointer is null. Both
  // addresses then stay empty and isDeployed is false.
  const auto community = m_communityService ? m_communityService->getCommunityById(communityId) : nullptr;
  const auto addressOf = [&](std::uint8_t kind) -> std::string {
    if (!community) return {};
    // The first permission of the wanted kind that has a criterion decides. If its contract has no
    // address on this chain the answer is empty, and later permissions of the same kind are not
    // looked at.
    for (const auto& [id, permission] : community->tokenPermissions) {
      if (permission.type != kind || permission.tokenCriteria.empty()) continue;
      // Only the first criterion is read; its addresses are keyed by chain id, so the same
      // community can be deployed on one chain and not on another.
      const auto& addresses = permission.tokenCriteria.front().contractAddresses;
      const auto found = addresses.find(chainId);
      return found != addresses.end() ? found->second : std::string();
    }
    return {};
  };
  OwnerAndMasterAddresses result;
  result.ownerTokenAddress = addressOf(kTokenOwnerPermission);
  result.masterTokenAddress = addressOf(kTokenMasterPermission);
  // Both addresses are needed. With just one of them the flag is false, although that address is
  // still returned. Token deployment is refused when this is false, and owner token deployment
  // when it is true.
  result.isDeployed = !result.ownerTokenAddress.empty() && !result.masterTokenAddress.empty();
  return result;
}

// Builds both parameter sets from the community's name. For "Gardeners" the owner token is
// "Owner-Gardeners" with symbol "OWNGAR", and the master token "TMaster-Gardeners" with symbol
// "TMGAR". Description, token type and image are left for computeDeployTokenOwnerFee to fill in.
// Throws ValueError when no token URI can be made.
std::pair<DeploymentParameters, DeploymentParameters> Service::createOwnerAndMasterDeploymentParams(
    const std::string& communityId) const {
  const auto community = m_communityService ? m_communityService->getCommunityById(communityId) : nullptr;
  const std::string communityName = community ? community->name : std::string();
  const std::string shortName = shortNameOf(communityName);
  const std::string tokenUri = tokenUriOf(communityId);

  DeploymentParameters owner;
  owner.name = "Owner-" + communityName;
  owner.symbol = "OWN" + shortName;
  owner.supply = UInt256(1);
  owner.infiniteSupply = false;
  owner.transferable = true;
  owner.remoteSelfDestruct = false;
  owner.tokenUri = tokenUri;
  owner.communityId = communityId;

  DeploymentParameters master;
  master.name = "TMaster-" + communityName;
  master.symbol = "TM" + shortName;
  // The 0 is no cap, since infiniteSupply is set right after it; the owner token above is the
  // opposite case, with exactly one token and no more.
  master.supply = UInt256(0);
  master.infiniteSupply = true;
  master.transferable = false;
  master.remoteSelfDestruct = true;
  master.tokenUri = tokenUri;
  master.communityId = communityId;
  return {owner, master};
}

// --- QML's lists ---

std::vector<TokenAndAmount> Service::getTokenAndAmountList(const std::string& tokensJsonString) const {
  // The list is read completely or not at all. An empty answer stands for unreadable text, an
  // unknown token, a bad amount or an empty array, and computeAirdropFee treats all of them as
  // nothing to airdrop.
  std::vector<TokenAndAmount> tokens;
  try {
    const Json list = records::treeFromText(tokensJsonString);
    if (!list.is_array()) throw ValueError("the token list is not an array");
    for (const Json& entry : list) {
      const std::string key = textMember(entry, "contractUniqueKey");
      const CommunityTokenDto token = findContractByUniqueId(key);
      // A lookup that finds nothing shows itself by the Unknown token type rather than by an
      // exception, so it has to be tested before the token is used.
      if (token.tokenType == TokenType::Unknown) {
        kModuleLog.error("Can't find token for community", {{"contractUniqueKey", key}});
        return {};
      }
      // The amount must be text, as textMember turns a JSON number into "". Text also carries
      // values beyond 64 bits unchanged up to the parser.
      tokens.push_back({token, parseUInt256Exact(textMember(entry, "amount"))});
    }
  } catch (const VeltrixError& error) {
    // Minting only some of the list would give the wallets what the user did not ask for.
    kModuleLog.error("Error getTokenAndAmountList", {{"msg", error.what()}});
    return {};
  }
  return tokens;
}

std::vector<WalletAndAmount> Service::parseWalletAndAmounts(const std::string& collectiblesToBurnJsonString) {
  std::vector<WalletAndAmount> entries;
  try {
    const Json list = records::treeFromText(collectiblesToBurnJsonString);
    if (!list.is_array()) throw ValueError("the list of holders is not an array");
    for (const Json& entry : list) {
      // One malformed entry rejects the whole list, because the exception leads to the empty
      // answer below.
      if (!entry.is_object()) throw ValueError("a holder entry is not an object");
      // An amount that is no integer counts as 0; one beyond 64 bits asks for more than
      // any holder has.
      std::int64_t count = 0;
      // The unsigned test comes first because a value above INT64_MAX would turn negative when
      // read as signed: 9223372036854775808 would become -9223372036854775808 and slip under the
      // balance check in getTokensToBurn. So "3" as text and 2.5 both give 0, 3 gives 3, and
      // 9223372036854775808 gives INT64_MAX.
      if (const auto amount = entry.find("amount"); amount != entry.end() && amount->is_number_integer())
        count = amount->is_number_unsigned() && amount->get<std::uint64_t>() > std::uint64_t(INT64_MAX)
                    ? INT64_MAX
                    : amount->get<std::int64_t>();
      entries.push_back({textMember(entry, "walletAddress"), count});
    }
  } catch (const VeltrixError& error) {
    kModuleLog.error("Error reading the collectibles to burn", {{"msg", error.what()}});
    return {};
  }
  return entries;
}

// Turns wallets and counts into concrete token ids, using the holders already cached for the
// contract. It fetches nothing itself. Throws ValueError when the contract has no address or when
// no id at all results, so a caller never gets an empty list.
std::vector<UInt256> Service::getTokensToBurn(const std::vector<WalletAndAmount>& walletAndAmounts,
                                              const CommunityTokenDto& contract) const {
  if (contract.address.empty()) throw ValueError("contract address is empty");
  // This answers from the cache that the token holders management fills, and is empty for a
  // contract whose holders have not been fetched. Each entry then counts as holding 0 tokens and
  // the call ends in the exception at the bottom.
  const auto owners = getCommunityTokenOwners(contract.chainId, contract.address);
  std::vector<UInt256> tokenIds;
  for (const auto& entry : walletAndAmounts) {
    // Points into the local owners list, which therefore has to outlive the loop.
    const collectibles::CollectibleOwner* holder = nullptr;
    for (const auto& owner : owners)
      if (owner.collectibleOwner && owner.collectibleOwner->ownerAddress == entry.walletAddress) {
        holder = owner.collectibleOwner.get();
        break;
      }
    const std::size_t held = holder ? holder->tokenBalances.size() : 0;
    // This test also protects the use of holder below. With no holder found, held is 0, so a
    // positive amount is skipped here, and an amount of 0 or less never enters the loop that
    // dereferences the pointer.
    if (entry.amount > static_cast<std::int64_t>(held)) {
      kLog.error("amount to burn is higher than the number of tokens",
                 {{"amount", entry.amount}, {"balance", static_cast<std::int64_t>(held)}, {"owner", entry.walletAddress}});
      // The entry is dropped as a whole, not trimmed to the balance: asking 3 of a wallet that
      // holds 2 contributes no ids, while the other entries go on.
      continue;
    }
    // Takes the ids from the front of the holder's balances, in the order they were reported. A
    // null balance uses up its turn without giving an id, so the result can be shorter than the
    // amount.
    for (std::int64_t i = 0; i < entry.amount; ++i)
      if (const auto& balance = holder->tokenBalances[static_cast<std::size_t>(i)]) tokenIds.push_back(balance->tokenId);
  }
  if (tokenIds.empty()) throw ValueError("cannot resolve token ids to burn");
  return tokenIds;
}

// --- the computations ---

void Service::reportFeeFailure(const std::string& uuid, SendType sendType, const std::string& reason) {
  // The uuid is echoed so that the answer can be matched with the computation it belongs to. The
  // route and both totals are filled with empty values, and errCode with errDescription carry the
  // failure.
  transaction::RoutesReadyArgs args;
  args.uuid = uuid;
  args.sendType = sendType;
  args.suggestedRoutes = transaction::buildRouteSuggestion({}, "");
  args.errCode = "-1";
  args.errDescription = reason;
  args.totalNative = wallet_common::newEmptyCurrencyAmount();
  args.totalFiat = wallet_common::newEmptyCurrencyAmount();
  // Straight onto the bus: the router's pending request may be another one by now, and
  // this computation must still be answered.
  m_events->emitEvent(transaction::kSuggestedRoutesReadyEvent, args);
}

void Service::requestCommunityRoute(const std::string& uuid, SendType sendType, std::int64_t chainId,
                                    const std::string& accountFrom, const std::string& communityId,
                                    const std::string& signerPubKey, const std::vector<std::string>& tokenIds,
                                    const std::vector<std::string>& walletAddresses,
                                    const std::vector<Json>& transferDetails,
                                    const std::string& tokenDeploymentSignature, const Json& ownerTokenParameters,
                                    const Json& masterTokenParameters, const Json& deploymentParameters) {
  // Throws rather than reporting. Callers run this inside a try block and turn the exception into
  // reportFeeFailure, which keeps it to one answer per failed request.
  if (!m_transactionService) throw ValueError("no router to ask for fees");
  m_transactionService->suggestedCommunityRoutes(uuid, sendType, chainId, accountFrom, communityId, signerPubKey,
                                                 tokenIds, walletAddresses, transferDetails, tokenDeploymentSignature,
                                                 ownerTokenParameters, masterTokenParameters, deploymentParameters);
}

void Service::computeDeployTokenFee(const std::string& uuid, std::int64_t chainId, const std::string& fromAddress,
                                    const std::string& communityId, const DeploymentParameters& params) {
  // Has to pick the same send type as computeTokenDeploymentFee, or a failure reported there and
  // one reported here would name different kinds of transaction for the same request.
  const SendType sendType =
      params.tokenType == TokenType::ERC721 ? SendType::CommunityDeployCollectibles : SendType::CommunityDeployAssets;
  try {
    // A single token travels in the last argument, with the owner and master slots null.
    // computeDeployTokenOwnerFee does the reverse.
    requestCommunityRoute(uuid, sendType, chainId, fromAddress, communityId, "", {}, {}, {}, "", Json(), Json(),
                          records::router::deploymentParametersToJson(params));
  } catch (const VeltrixError& error) {
    kLog.error("Error loading deploy owner fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, sendType, error.what());
  }
}

// A collectible or an asset: the parameters QML chose, completed with the community's
// owner and master contracts, which must exist on the chain.
void Service::computeTokenDeploymentFee(const std::string& uuid, const std::string& communityId,
                                        const std::string& fromAddress, std::int64_t chainId,
                                        const std::string& supply, const std::string& imageCropInfoJson,
                                        DeploymentParameters params) {
  // Chosen before any check, because each refusal below has to report it.
  const SendType sendType =
      params.tokenType == TokenType::ERC721 ? SendType::CommunityDeployCollectibles : SendType::CommunityDeployAssets;
  const auto contracts = getOwnerAndMasterTokenAddresses(communityId, chainId);
  // Refusals up to the end of the try block return before m_temp is touched, so the transaction
  // prepared earlier stays whole.
  if (!contracts.isDeployed) {
    kModuleLog.error("Owner token and master token not deployed");
    reportFeeFailure(uuid, sendType, "Owner token and master token not deployed");
    return;
  }
  try {
    // Both calls throw ValueError: the supply when it does not parse, the URI when the community
    // id does not convert. Either one ends the computation before the router is asked.
    params.supply = supplyOf(supply);
    params.tokenUri = tokenUriOf(communityId);
  } catch (const ValueError& error) {
    kModuleLog.error("Error loading deploy owner fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, sendType, error.what());
    return;
  }
  // From here on m_temp describes this request. It is filled before the router is asked, so it is
  // complete by the time an answer can arrive.
  m_temp.uuid = uuid;
  m_temp.addressFrom = fromAddress;
  const ImageCrop image = imageCropOf(imageCropInfoJson);
  params.ownerTokenAddress = contracts.ownerTokenAddress;
  params.masterTokenAddress = contracts.masterTokenAddress;
  params.croppedImage = image.cropJson;
  // Receives the path of the image, not its encoded content. It can be set while croppedImage is
  // empty, when the crop itself did not read.
  params.base64image = image.imagePath;
  params.communityId = communityId;
  // Copied only after the last field is set, so the stored parameters equal those sent to the
  // router.
  m_temp.deploymentParams = params;
  m_temp.contractAction = ContractAction::Deploy;
  computeDeployTokenFee(uuid, chainId, fromAddress, communityId, params);
}

void Service::computeDeployCollectiblesFee(const std::string& uuid, const std::string& communityId,
                                           const std::string& fromAddress, const std::string& name,
                                           const std::string& symbol, const std::string& description,
                                           const std::string& supply, bool infiniteSupply, bool transferable,
                                           bool selfDestruct, std::int64_t chainId,
                                           const std::string& imageCropInfoJson) {
  // Supply, token URI, contract addresses, images and community id are not set here;
  // computeTokenDeploymentFee adds them.
  DeploymentParameters params;
  params.name = name;
  params.symbol = symbol;
  params.description = description;
  params.infiniteSupply = infiniteSupply;
  params.transferable = transferable;
  params.remoteSelfDestruct = selfDestruct;
  // Collectibles are counted whole, so a supply of 10 means ten tokens.
  params.decimals = 0;
  params.tokenType = TokenType::ERC721;
  computeTokenDeploymentFee(uuid, communityId, fromAddress, chainId, supply, imageCropInfoJson, params);
}

// An asset starts from fresh parameters: an earlier collectible's flags are not its.
void Service::computeDeployAssetsFee(const std::string& uuid, const std::string& communityId,
                                     const std::string& fromAddress, const std::string& name, const std::string& symbol,
                                     const std::string& description, const std::string& supply, bool infiniteSupply,
                                     std::int64_t chainId, const std::string& imageCropInfoJson) {
  // transferable and remoteSelfDestruct are not assigned for an asset and keep the defaults of
  // DeploymentParameters.
  DeploymentParameters params;
  params.name = name;
  params.symbol = symbol;
  params.description = description;
  params.infiniteSupply = infiniteSupply;
  // Nothing here scales the supply by these decimals: supplyOf passes on the number exactly as its
  // digits say.
  params.decimals = 18;
  params.tokenType = TokenType::ERC20;
  computeTokenDeploymentFee(uuid, communityId, fromAddress, chainId, supply, imageCropInfoJson, params);
}

// The four unnamed texts are ignored, since names and symbols come from
// createOwnerAndMasterDeploymentParams. One request covers both contracts, and the two share one
// image.
void Service::computeDeployTokenOwnerFee(const std::string& uuid, const std::string& communityId,
                                         const std::string& fromAddress, const std::string&, const std::string&,
                                         const std::string& ownerDescription, const std::string&, const std::string&,
                                         const std::string& masterDescription, std::int64_t chainId,
                                         const std::string& imageCropInfoJson, const std::string& userPubKey) {
  // The reverse of the test for ordinary tokens: those need both contracts on the chain, this
  // deployment must not find both there.
  if (getOwnerAndMasterTokenAddresses(communityId, chainId).isDeployed) {
    kModuleLog.error("Owner token and master token are deployed or pending");
    reportFeeFailure(uuid, SendType::CommunityDeployOwnerToken, "Owner token and master token are deployed or pending");
    return;
  }
  // Declared outside the try block so that the result outlives it; the binding further down refers
  // to this pair and edits it in place.
  std::pair<DeploymentParameters, DeploymentParameters> parameters;
  try {
    parameters = createOwnerAndMasterDeploymentParams(communityId);
  } catch (const ValueError& error) {
    kModuleLog.error("Error loading deploy owner fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, SendType::CommunityDeployOwnerToken, error.what());
    return;
  }
  m_temp.uuid = uuid;
  m_temp.addressFrom = fromAddress;
  const std::string imagePath = imageCropOf(imageCropInfoJson).imagePath;
  auto& [owner, master] = parameters;
  owner.description = ownerDescription;
  owner.tokenType = TokenType::ERC721;
  owner.base64image = imagePath;
  master.description = masterDescription;
  master.tokenType = TokenType::ERC721;
  master.base64image = imagePath;
  // Stored after description, type and image are set, because these are copies and later changes
  // to owner or master would not reach them.
  m_temp.ownerDeploymentParams = owner;
  m_temp.masterDeploymentParams = master;
  m_temp.contractAction = ContractAction::DeployOwnerToken;

  try {
    std::string error;
    std::string signature;
    // The inner try turns a failed call into text, so that a missing result and an exception share
    // one message and one way out.
    try {
      // The signature is part of the route request, so it has to be obtained first. The call
      // returns its reply directly, and the router is not asked until it has.
      const auto reply = callPrivateRPC("zephelext_createCommunityTokenDeploymentSignature",
                                        Json::array({chainId, fromAddress, communityId}));
      if (!reply.hasResult)
        error = "no result";
      else if (reply.result.is_string())
        signature = reply.result.get<std::string>();
    } catch (const VeltrixError& failure) {
      error = failure.what();
    }
    // Thrown into the surrounding catch, which logs and reports it like a failure of the route
    // request itself.
    if (!error.empty()) throw ValueError("createCommunityTokenDeploymentSignature failed " + error);
    requestCommunityRoute(uuid, SendType::CommunityDeployOwnerToken, chainId, fromAddress, communityId, userPubKey, {},
                          {}, {}, signature, records::router::deploymentParametersToJson(owner),
                          records::router::deploymentParametersToJson(master), Json());
  } catch (const VeltrixError& error) {
    kLog.error("Error loading deploy owner fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, SendType::CommunityDeployOwnerToken, error.what());
  }
}

void Service::computeAirdropFee(const std::string& uuid, const std::string&, const std::string& tokensJsonString,
                                const std::string& walletsJsonString, const std::string& addressFrom) {
  const auto tokens = getTokenAndAmountList(tokensJsonString);
  if (tokens.empty()) {
    kModuleLog.error("No tokens to airdrop");
    reportFeeFailure(uuid, SendType::CommunityMintTokens, "No tokens to airdrop");
    return;
  }
  // The wallets: a JSON array of texts; anything else is refused.
  std::vector<std::string> walletAddresses;
  const Json wallets = jsonOf(walletsJsonString);
  // Checked before m_temp is written, so refused wallets do not disturb the transaction in
  // preparation. One entry that is not text refuses the whole list; the addresses collected up to
  // then are not used.
  bool walletsRead = wallets.is_array();
  if (walletsRead)
    for (const Json& wallet : wallets) {
      if (!wallet.is_string()) {
        walletsRead = false;
        break;
      }
      walletAddresses.push_back(wallet.get<std::string>());
    }
  if (!walletsRead) {
    kModuleLog.error("No wallets to airdrop to");
    reportFeeFailure(uuid, SendType::CommunityMintTokens, "No wallets to airdrop to");
    return;
  }
  m_temp.contractAction = ContractAction::Airdrop;
  m_temp.uuid = uuid;
  m_temp.addressFrom = addressFrom;
  try {
    std::vector<Json> transferDetails;
    for (const auto& [token, amount] : tokens)
      transferDetails.push_back(Json{{"tokenContractAddress", token.address}, {"amount", hexQuantity(amount)}});
    // The route request takes one chain and one community, and the first token supplies both, so
    // the tokens of one airdrop are expected to share them. The list cannot be empty here, as that
    // case has returned above.
    const CommunityTokenDto& first = tokens.front().communityToken;
    requestCommunityRoute(uuid, SendType::CommunityMintTokens, first.chainId, addressFrom, first.communityId, "", {},
                          walletAddresses, transferDetails, "", Json(), Json(), Json());
  } catch (const VeltrixError& error) {
    kLog.error("Error loading deploy owner fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, SendType::CommunityMintTokens, error.what());
  }
}

void Service::computeSetSignerFee(const std::string& uuid, const std::string& communityId, std::int64_t chainId,
                                  const std::string& contractAddress, const std::string& addressFrom,
                                  const std::string& userPubKey) {
  // There is no input check before this point, so each call replaces the transaction in
  // preparation, even if the request then fails.
  m_temp.contractAction = ContractAction::SetSigner;
  m_temp.uuid = uuid;
  m_temp.addressFrom = addressFrom;
  try {
    // The new signer's key goes in the signerPubKey slot. The transfer detail names only the
    // contract, with no amount, since no tokens move.
    requestCommunityRoute(uuid, SendType::CommunitySetSignerPubKey, chainId, addressFrom, communityId, userPubKey, {},
                          {}, {Json{{"tokenContractAddress", contractAddress}}}, "", Json(), Json(), Json());
  } catch (const VeltrixError& error) {
    kLog.error("Error loading burn fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, SendType::CommunitySetSignerPubKey, error.what());
  }
}

void Service::computeSelfDestructFee(const std::string& uuid, const std::string& collectiblesToBurnJsonString,
                                     const std::string& contractUniqueKey, const std::string& addressFrom) {
  // Unreadable text and an empty array both give no entries, and both are answered with the same
  // failure.
  const auto entries = parseWalletAndAmounts(collectiblesToBurnJsonString);
  if (entries.empty()) {
    kModuleLog.error("No collectibles/assets to burn");
    reportFeeFailure(uuid, SendType::CommunityRemoteBurn, "No collectibles/assets to burn");
    return;
  }
  m_temp.contractAction = ContractAction::SelfDestruct;
  m_temp.uuid = uuid;
  m_temp.addressFrom = addressFrom;
  try {
    const CommunityTokenDto contract = findContractByUniqueId(contractUniqueKey);
    // Throws when nothing can be burnt, so the request below always names at least one token id.
    const auto ids = getTokensToBurn(entries, contract);
    std::vector<std::string> tokenIds;
    for (const auto& id : ids) tokenIds.push_back(hexQuantity(id));
    std::vector<std::string> walletAddresses;
    for (const auto& entry : entries) walletAddresses.push_back(entry.walletAddress);
    // The amount is the number of ids resolved, not the sum QML asked for. If one wallet asks for
    // 2 and holds 2 while another asks for 5 and holds 3, the second is dropped, two ids remain
    // and the amount is 2.
    const std::vector<Json> transferDetails{
        Json{{"tokenContractAddress", contract.address}, {"amount", hexQuantity(UInt256(ids.size()))}}};
    requestCommunityRoute(uuid, SendType::CommunityRemoteBurn, contract.chainId, addressFrom, contract.communityId, "",
                          tokenIds, walletAddresses, transferDetails, "", Json(), Json(), Json());
  } catch (const VeltrixError& error) {
    kLog.error("Error loading self destruct fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, SendType::CommunityRemoteBurn, error.what());
  }
}

void Service::computeBurnFee(const std::string& uuid, const std::string& contractUniqueKey, const std::string& amount,
                             const std::string& addressFrom) {
  m_temp.contractAction = ContractAction::Burn;
  m_temp.uuid = uuid;
  m_temp.addressFrom = addressFrom;
  try {
    const CommunityTokenDto contract = findContractByUniqueId(contractUniqueKey);
    // An amount that does not read as a decimal number is 0.
    UInt256 burned;
    // The inner try keeps an unreadable amount away from the outer catch, so the fee is still
    // requested, for 0 tokens. A bad supply in a deployment, by contrast, refuses the request.
    try {
      burned = parseUInt256Exact(amount);
    } catch (const ValueError&) {
      burned = UInt256(0);
    }
    requestCommunityRoute(uuid, SendType::CommunityBurn, contract.chainId, addressFrom, contract.communityId, "", {}, {},
                          {Json{{"tokenContractAddress", contract.address}, {"amount", hexQuantity(burned)}}}, "",
                          Json(), Json(), Json());
  } catch (const VeltrixError& error) {
    kLog.error("Error loading burn fees", {{"msg", error.what()}});
    reportFeeFailure(uuid, SendType::CommunityBurn, error.what());
  }
}

void Service::stopUpdatesForSuggestedRoute() {
  // Only the router's calculation is stopped; m_temp keeps the transaction in preparation. Without
  // a transaction service no route can have been requested, so there is nothing to stop.
  if (m_transactionService) m_transactionService->stopSuggestedRoutesAsyncCalculation();
}

}  // namespace community_tokens
