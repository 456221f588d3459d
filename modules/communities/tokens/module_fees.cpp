// The fee computations: each checks what QML asked, keeps the transaction's values
// for the sending and has the community tokens service ask the router for routes,
// whose answer comes back as "suggestedRoutesReady". A computation that cannot go on
// answers QML at once, with the code "-1" and the reason, so the page never waits
// for an answer that will not come.
#include "modules/communities/tokens/module.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <string_view>

#include "core/errors.h"
#include "core/log/log.h"
#include "modules/communities/tokens/controller.h"
#include "modules/communities/tokens/view.h"
#include "records/communities/community_dto.h"
#include "services/accounts/backend_calls.h"
#include "services/global/utils.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/wallet_common/currency_amount.h"

namespace communities::tokens {

namespace {

const vlog::Logger kLog{""};

using Json = nlohmann::ordered_json;
using records::router::DeploymentParameters;
using records::wallet::TokenType;

// The strings in this layer are UTF-8 in std::string, while the view's signals take QString, so
// each text passes through here on its way to QML.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// These two numbers are matched against a permission's type in tokenAddressFromPermissions; that
// match is what separates the owner token's address from the master token's.
constexpr std::uint8_t kOwnerPermission = 6;
constexpr std::uint8_t kMasterPermission = 5;
// The reason given to QML when the controller returns false for a computation, after the request
// itself has passed its checks.
constexpr const char* kNotAvailable = "this operation is not available yet";

// The local file of the image the crop information names.
std::string imagePathOf(const std::string& imageCropInfoJson) {
  // The crop information is JSON. Its image path member may be written as a URI, which is turned
  // into a plain path before it is used as the token's image.
  return global::fromPathUri(imagePathMember(imageCropInfoJson));
}

// The URI depends on the community id alone, so the collectibles, assets, owner token and master
// token of one community all get the same one.
std::string tokenUriOf(const std::string& communityId) {
  return accounts::backend::switchCommunityKeyCompression(communityId) + "/";
}

// The address the first criterion of the first permission of that kind holds for the
// chain; empty when none does.
std::string tokenAddressFromPermissions(const records::communities::CommunityDto& community, std::int64_t chainId,
                                        std::uint8_t kind) {
  for (const auto& entry : community.tokenPermissions) {
    const auto& permission = entry.second;
    // A permission of the right kind without criteria is passed over, not taken as the answer, so
    // a later one of the same kind can still supply the address. This test must also precede
    // front(), which is undefined on an empty list.
    if (permission.type != kind || permission.tokenCriteria.empty()) continue;
    const auto& addresses = permission.tokenCriteria.front().contractAddresses;
    const auto found = addresses.find(chainId);
    // The search ends at the first permission of this kind that has criteria, whatever it holds.
    // If that one lists chain 1 only and chain 10 is asked for, the result is empty even when a
    // later permission lists chain 10.
    return found != addresses.end() ? found->second : std::string();
  }
  return {};
}

// A supply or burn amount: decimal digits, 256 bits at most.
bool readAmount(const std::string& text, UInt256& amount) {
  // Turns the parser's exception into a result the callers can test. When the parse throws, the
  // assignment never happens, so amount keeps the value it had before the call.
  try {
    amount = parseUInt256Exact(text);
    return true;
  } catch (const VeltrixError&) {
    return false;
  }
}

}  // namespace

Module::OwnerAndMaster Module::getOwnerAndMasterTokenAddresses(const std::string& communityId,
                                                               std::int64_t chainId) const {
  // A community the controller does not know gives the same result as one without tokens: both
  // addresses empty and isDeployed false.
  const auto community = m_controller->getCommunityById(communityId);
  OwnerAndMaster out;
  if (!community) return out;
  out.ownerTokenAddress = tokenAddressFromPermissions(*community, chainId, kOwnerPermission);
  out.masterTokenAddress = tokenAddressFromPermissions(*community, chainId, kMasterPermission);
  // Both addresses must be known for this one chain. With an owner address on chain 10 but no
  // master address there, isDeployed is false: collectibles and assets are refused, while
  // computeDeployTokenOwnerFee may go on.
  out.isDeployed = !out.ownerTokenAddress.empty() && !out.masterTokenAddress.empty();
  return out;
}

// The symbols take the first three characters of the community's name: whole
// characters, so a name that begins with letters beyond ASCII is not cut inside one.
std::pair<DeploymentParameters, DeploymentParameters> Module::createOwnerAndMasterDeploymentParams(
    const std::string& communityId) const {
  // Without a community the name is empty, and the names and symbols below shrink to their fixed
  // prefixes, such as "Owner-" and "OWN".
  const auto community = m_controller->getCommunityById(communityId);
  const std::string communityName = community ? community->name : std::string();
  // UCS-4 has one entry for each code point, whereas QString counts UTF-16 units, of which an
  // emoji takes two. Cutting the QString itself at three could leave half a character. A name
  // shorter than three just gives what it has, since mid() stops at the end.
  const QList<uint> codePoints = qs(communityName).toUcs4();
  const QList<uint> firstThree = codePoints.mid(0, 3);
  // The upper-casing follows the cut. A community named "garden" gives "GAR", hence the symbols
  // "OWNGAR" and "TMGAR".
  const std::string shortName =
      QString::fromUcs4(reinterpret_cast<const char32_t*>(firstThree.constData()), firstThree.size())
          .toUpper()
          .toStdString();
  const std::string tokenUri = tokenUriOf(communityId);

  // The owner token exists once and can change hands, and it cannot be destroyed remotely. The
  // master token below has the opposite traits: no limit on its number, bound to its holder, and
  // open to remote destruction.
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
  // The zero is no limit here, because infiniteSupply is set on the next line; the two belong
  // together.
  master.supply = UInt256(0);
  master.infiniteSupply = true;
  master.transferable = false;
  master.remoteSelfDestruct = true;
  master.tokenUri = tokenUri;
  master.communityId = communityId;
  // The description, token type and image are still unset in both; computeDeployTokenOwnerFee
  // fills them in before the parameters are used.
  return {owner, master};
}

// One unusable entry rejects the whole list: an airdrop of only some of the tokens
// the user chose would mint something else than what was asked.
std::vector<TokenAndAmount> Module::getTokenAndAmountList(const std::string& tokensJson) const {
  std::vector<TokenAndAmount> out;
  try {
    // The result is empty when the text is not a JSON array. Throwing sends that case through the
    // catch below, the same exit an unreadable amount takes, so it is logged once and yields an
    // empty list.
    const auto entries = readTokenAmountEntries(tokensJson);
    if (!entries) throw ValueError("the token list is no JSON array");
    for (const TokenAmountEntry& entry : *entries) {
      const community_tokens::CommunityTokenDto token = m_controller->findContractByUniqueId(entry.contractUniqueKey);
      // The lookup returns a token by value, so a miss cannot show as null; the Unknown type is
      // what marks it. The entries gathered so far are dropped with it.
      if (token.tokenType == TokenType::Unknown) {
        kLog.error("Can't find token for community", {{"contractUniqueKey", entry.contractUniqueKey}});
        return {};
      }
      // The amount is parsed straight from its text to 256 bits, without a floating point step
      // that would round large token amounts.
      out.push_back({token, parseUInt256Exact(entry.amount)});
    }
  } catch (const std::exception& error) {
    kLog.error("Error getTokenAndAmountList", {{"msg", std::string(error.what())}});
    return {};
  }
  // An empty list stands for an empty request as well as for a rejected one; computeAirdropFee
  // answers both with "No tokens to airdrop", and the log tells them apart.
  return out;
}

// Uses the same signal as a successful answer, with zero-like totals and an empty JSON array of
// costs, so the page needs a single handler. The uuid lets it match the refusal to its request.
void Module::answerFailure(const std::string& uuid, const std::string& reason) {
  // The signal carries bare QObject pointers, so the objects must outlive the emit. The members
  // keep them alive until the next answer replaces them; local shared pointers would free them on
  // return.
  m_shownNativeFee = wallet_common::newEmptyCurrencyAmount();
  m_shownFiatFee = wallet_common::newEmptyCurrencyAmount();
  emit m_view->suggestedRoutesReady(qs(uuid), QVariant::fromValue(static_cast<QObject*>(m_shownNativeFee.get())),
                                    QVariant::fromValue(static_cast<QObject*>(m_shownFiatFee.get())),
                                    QStringLiteral("[]"), QStringLiteral("-1"), qs(reason));
}

void Module::computeDeployCollectiblesFee(const std::string& uuid, const std::string& communityId,
                                          const std::string& fromAddress, const std::string& name,
                                          const std::string& symbol, const std::string& description,
                                          const std::string& supply, bool infiniteSupply, bool transferable,
                                          bool selfDestruct, std::int64_t chainId,
                                          const std::string& imageCropInfoJson) {
  // Collectibles need the addresses of the owner and master tokens among their parameters, so this
  // check comes first, and the two addresses it finds are reused below.
  const OwnerAndMaster tokens = getOwnerAndMasterTokenAddresses(communityId, chainId);
  if (!tokens.isDeployed) {
    kLog.error("Owner token and master token not deployed");
    answerFailure(uuid, "Owner token and master token not deployed");
    return;
  }
  UInt256 amount;
  // The supply text is read only when the supply is limited. With infiniteSupply set, an empty or
  // odd text is no obstacle; without it, "12.5" is refused.
  if (!infiniteSupply && !readAmount(supply, amount)) {
    answerFailure(uuid, "the supply is not a whole number");
    return;
  }
  // The values are kept only once both checks have passed, so a refused request does not overwrite
  // those of an earlier one.
  m_tempUuid = uuid;
  m_tempAddressFrom = fromAddress;
  // This is a reference to the member, not a copy, so the parameters are changed in place. A field
  // left unassigned here would keep the value of the previous deployment, which is why even
  // decimals is written out. A field added to DeploymentParameters needs its line here too.
  DeploymentParameters& params = m_tempDeploymentParams;
  params.name = name;
  params.symbol = symbol;
  params.supply = amount;
  params.infiniteSupply = infiniteSupply;
  params.transferable = transferable;
  params.remoteSelfDestruct = selfDestruct;
  // A collectible is indivisible: a supply of 100 means 100 tokens.
  params.decimals = 0;
  params.tokenUri = tokenUriOf(communityId);
  params.ownerTokenAddress = tokens.ownerTokenAddress;
  params.masterTokenAddress = tokens.masterTokenAddress;
  params.tokenType = TokenType::ERC721;
  params.description = description;
  params.croppedImage = imageCropInfoJson;
  params.base64image = imagePathOf(imageCropInfoJson);
  params.communityId = communityId;
  // onTransactionSent reads this action to decide what to store. Collectibles and assets share
  // Deploy; there the send type handed to the controller tells them apart.
  m_tempContractAction = ContractAction::Deploy;
  // True means the routes have been asked for and the fees arrive later through
  // suggestedRoutesReady. False means no answer will follow, so one is given here.
  if (!m_controller->computeDeployTokenFee(uuid, chainId, fromAddress, communityId, params))
    answerFailure(uuid, kNotAvailable);
}

void Module::computeDeployAssetsFee(const std::string& uuid, const std::string& communityId,
                                    const std::string& fromAddress, const std::string& name,
                                    const std::string& symbol, const std::string& description,
                                    const std::string& supply, bool infiniteSupply, std::int64_t chainId,
                                    const std::string& imageCropInfoJson) {
  // Assets have the same precondition as collectibles: both tokens must be known on the chain
  // chosen, not merely on some other chain.
  const OwnerAndMaster tokens = getOwnerAndMasterTokenAddresses(communityId, chainId);
  if (!tokens.isDeployed) {
    kLog.error("Owner token and master token not deployed");
    answerFailure(uuid, "Owner token and master token not deployed");
    return;
  }
  UInt256 amount;
  // As for collectibles, the text matters only when the supply is limited.
  if (!infiniteSupply && !readAmount(supply, amount)) {
    answerFailure(uuid, "the supply is not a whole number");
    return;
  }
  m_tempUuid = uuid;
  m_tempAddressFrom = fromAddress;
  // An asset starts from fresh parameters: an earlier collectible's flags do not carry over.
  DeploymentParameters params;
  params.name = name;
  params.symbol = symbol;
  params.supply = amount;
  params.infiniteSupply = infiniteSupply;
  // By the ERC-20 convention, 18 decimals make 1000000000000000000 units one whole token. The
  // supply is kept as it was read, with no scaling here.
  params.decimals = 18;
  params.tokenUri = tokenUriOf(communityId);
  params.ownerTokenAddress = tokens.ownerTokenAddress;
  params.masterTokenAddress = tokens.masterTokenAddress;
  params.tokenType = TokenType::ERC20;
  params.description = description;
  params.croppedImage = imageCropInfoJson;
  params.base64image = imagePathOf(imageCropInfoJson);
  params.communityId = communityId;
  // The member is replaced whole, and must be: the sending later stores the deployment from it,
  // not from the local copy.
  m_tempDeploymentParams = params;
  m_tempContractAction = ContractAction::Deploy;
  if (!m_controller->computeDeployTokenFee(uuid, chainId, fromAddress, communityId, m_tempDeploymentParams))
    answerFailure(uuid, kNotAvailable);
}

// The names and symbols QML passes are not used: the tokens are named after the community.
void Module::computeDeployTokenOwnerFee(const std::string& uuid, const std::string& communityId,
                                        const std::string& fromAddress, const std::string& /*ownerName*/,
                                        const std::string& /*ownerSymbol*/, const std::string& ownerDescription,
                                        const std::string& /*masterName*/, const std::string& /*masterSymbol*/,
                                        const std::string& masterDescription, std::int64_t chainId,
                                        const std::string& imageCropInfoJson) {
  // The opposite of the check for collectibles and assets: the pair is deployed together, so a
  // request is refused once both addresses are known for the chain.
  if (getOwnerAndMasterTokenAddresses(communityId, chainId).isDeployed) {
    kLog.error("Owner token and master token are deployed or pending");
    answerFailure(uuid, "Owner token and master token are deployed or pending");
    return;
  }
  m_tempUuid = uuid;
  m_tempAddressFrom = fromAddress;
  const std::string imagePath = imagePathOf(imageCropInfoJson);
  // The binding holds copies, so the fields that depend on the request can be added before both
  // are stored in the members.
  auto [owner, master] = createOwnerAndMasterDeploymentParams(communityId);
  owner.description = ownerDescription;
  owner.tokenType = TokenType::ERC721;
  owner.base64image = imagePath;
  master.description = masterDescription;
  master.tokenType = TokenType::ERC721;
  master.base64image = imagePath;
  // Both sets are kept until the transaction is sent, when storeDeployedOwnerContract needs them.
  // They have members of their own, apart from the parameters of a collectible or asset.
  m_tempOwnerDeploymentParams = owner;
  m_tempMasterDeploymentParams = master;
  m_tempContractAction = ContractAction::DeployOwnerToken;
  if (!m_controller->computeDeployOwnerContractsFee(uuid, chainId, fromAddress, communityId,
                                                    m_tempOwnerDeploymentParams, m_tempMasterDeploymentParams))
    answerFailure(uuid, kNotAvailable);
}

// The community of the request is that of the first token.
void Module::computeAirdropFee(const std::string& uuid, const std::string& /*communityId*/,
                               const std::string& tokensJson, const std::string& walletsJson,
                               const std::string& addressFrom) {
  // The tokens are resolved before the wallets are read, so when both lists are unusable QML hears
  // about the tokens.
  const std::vector<TokenAndAmount> tokens = getTokenAndAmountList(tokensJson);
  if (tokens.empty()) {
    kLog.error("No tokens to airdrop");
    answerFailure(uuid, "No tokens to airdrop");
    return;
  }
  const std::vector<std::string> wallets = readWalletAddresses(walletsJson);
  if (wallets.empty()) {
    kLog.error("No wallets to airdrop to");
    answerFailure(uuid, "No wallets to airdrop to");
    return;
  }
  // An airdrop keeps no deployment parameters, because nothing is stored when it is sent; the
  // action, uuid and sender are enough.
  m_tempContractAction = ContractAction::Airdrop;
  m_tempUuid = uuid;
  m_tempAddressFrom = addressFrom;
  if (!m_controller->computeAirdropFee(tokens, wallets, addressFrom, uuid)) answerFailure(uuid, kNotAvailable);
}

// Makes no check of its own: the contract address and chain go to the controller as QML gave them,
// and a false result is the one refusal made here.
void Module::computeSetSignerFee(const std::string& uuid, const std::string& communityId, std::int64_t chainId,
                                 const std::string& contractAddress, const std::string& addressFrom) {
  m_tempContractAction = ContractAction::SetSigner;
  m_tempUuid = uuid;
  m_tempAddressFrom = addressFrom;
  if (!m_controller->computeSetSignerFee(chainId, contractAddress, addressFrom, communityId, uuid))
    answerFailure(uuid, kNotAvailable);
}

// A holder's entry without a usable address or with a negative amount refuses the
// destruction: it would destroy something else than what the user chose.
void Module::computeSelfDestructFee(const std::string& uuid, const std::string& collectiblesToBurnJson,
                                    const std::string& contractUniqueKey, const std::string& addressFrom) {
  // The amounts are signed, hence the test below. The first negative entry refuses the whole
  // request, so with amounts 2 and -1 nothing is destroyed, not even the 2.
  const std::vector<WalletAndAmount> wallets = readWalletsAndAmounts(collectiblesToBurnJson);
  for (const WalletAndAmount& wallet : wallets) {
    if (wallet.amount >= 0) continue;
    kLog.error("negative amount to destroy", {{"walletAddress", wallet.walletAddress}});
    answerFailure(uuid, "a negative amount cannot be destroyed");
    return;
  }
  // An empty list passes through the loop above untouched and is caught here, so no request
  // without holders reaches the controller.
  if (wallets.empty()) {
    kLog.error("No collectibles/assets to burn");
    answerFailure(uuid, "No collectibles/assets to burn");
    return;
  }
  m_tempContractAction = ContractAction::SelfDestruct;
  m_tempUuid = uuid;
  m_tempAddressFrom = addressFrom;
  if (!m_controller->computeSelfDestructFee(wallets, contractUniqueKey, addressFrom, uuid))
    answerFailure(uuid, kNotAvailable);
}

// Only a positive whole amount is burnt: a text that does not read would otherwise
// become a burn of nothing that still costs its fee.
void Module::computeBurnFee(const std::string& uuid, const std::string& contractUniqueKey,
                            const std::string& amount, const std::string& addressFrom) {
  // The parsed value serves only the check; the controller gets the original text. "0" reads well
  // but is refused as zero, while "1.5" is refused because it does not read.
  UInt256 value;
  if (!readAmount(amount, value) || value.isZero()) {
    kLog.error("amount to burn is not a positive whole number");
    answerFailure(uuid, "the amount to burn must be a positive whole number");
    return;
  }
  m_tempContractAction = ContractAction::Burn;
  m_tempUuid = uuid;
  m_tempAddressFrom = addressFrom;
  if (!m_controller->computeBurnFee(contractUniqueKey, amount, addressFrom, uuid)) answerFailure(uuid, kNotAvailable);
}

// Route answers carry a send type, and those of other kinds are dropped here, so they neither
// reach this view nor replace the fees it shows.
void Module::suggestedRoutesReady(const transaction::RoutesReadyArgs& args) {
  if (!transaction::isCommunitySendType(args.sendType)) return;
  Json costs = Json::array();
  for (const transaction::CostPerPath& cost : args.costPerPath) {
    Json entry = Json::object();
    // A path may come without one of its fees. An empty amount stands in, so both fee members are
    // present in each entry and the null pointer is not dereferenced.
    const auto empty = wallet_common::newEmptyCurrencyAmount();
    entry["nativeCryptoFee"] = wallet_common::currencyAmountToJson(cost.nativeCryptoFee ? *cost.nativeCryptoFee : *empty);
    entry["fiatFee"] = wallet_common::currencyAmountToJson(cost.fiatFee ? *cost.fiatFee : *empty);
    entry["contractUniqueKey"] = cost.contractUniqueKey;
    costs.push_back(std::move(entry));
  }
  // Held in members for the same reason as in answerFailure: QML receives plain pointers to them.
  // Missing totals become empty amounts, so the view is not given null.
  m_shownNativeFee = args.totalNative ? args.totalNative : wallet_common::newEmptyCurrencyAmount();
  m_shownFiatFee = args.totalFiat ? args.totalFiat : wallet_common::newEmptyCurrencyAmount();
  // The router's error code and description are passed on unchanged, beside whatever costs came
  // with them; judging them is left to the page.
  emit m_view->suggestedRoutesReady(qs(args.uuid), QVariant::fromValue(static_cast<QObject*>(m_shownNativeFee.get())),
                                    QVariant::fromValue(static_cast<QObject*>(m_shownFiatFee.get())),
                                    qs(costs.dump()), qs(args.errCode), qs(args.errDescription));
}

void Module::stopUpdatesForSuggestedRoute() {
  // The service pointer can be null, in which case there is nothing to stop.
  if (transaction::Service* transactions = m_controller->transactionService())
    transactions->stopSuggestedRoutesAsyncCalculation();
}

}  // namespace communities::tokens
