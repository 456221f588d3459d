// QML's token transactions, carried to the community tokens service, and the
// service's answers carried back to the view: the fees of a route, each hash to sign
// and the error that ends a flow.
#include "modules/communities/tokens/module.h"

#include <QString>

#include <nlohmann/json.hpp>

#include "modules/communities/tokens/controller.h"
#include "modules/communities/tokens/view.h"
#include "services/community_tokens/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/transaction/route_suggestion.h"
#include "services/wallet_common/currency_amount.h"

namespace communities::tokens {

namespace {

// Reads the bytes as UTF-8, the encoding that toStdString() writes, so text taken from QML comes
// back to it unchanged.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The signer the community's contracts trust: the user's chat key.
std::string userPubKey() { return global::getUserProfile()->getPubKey().toStdString(); }

}  // namespace

// Like the other fee requests here, this returns nothing. The outcome reaches QML through
// suggestedRoutesReady, which carries a uuid so that an answer can be matched to its request. The
// supply stays text all the way, so no digits are lost to a numeric type here.
void Module::computeDeployCollectiblesFee(const std::string& uuid, const std::string& communityId,
                                          const std::string& fromAddress, const std::string& name,
                                          const std::string& symbol, const std::string& description,
                                          const std::string& supply, bool infiniteSupply, bool transferable,
                                          bool selfDestruct, std::int64_t chainId,
                                          const std::string& imageCropInfoJson) {
  // Without a service the request is dropped in silence: neither suggestedRoutesReady nor
  // transactionError is emitted from here.
  if (auto* service = m_controller->communityTokensService())
    service->computeDeployCollectiblesFee(uuid, communityId, fromAddress, name, symbol, description, supply,
                                          infiniteSupply, transferable, selfDestruct, chainId, imageCropInfoJson);
}

// Takes the same path as the collectibles request, but has no transferable or selfDestruct flag to
// pass on.
void Module::computeDeployAssetsFee(const std::string& uuid, const std::string& communityId,
                                    const std::string& fromAddress, const std::string& name,
                                    const std::string& symbol, const std::string& description,
                                    const std::string& supply, bool infiniteSupply, std::int64_t chainId,
                                    const std::string& imageCropInfoJson) {
  if (auto* service = m_controller->communityTokensService())
    service->computeDeployAssetsFee(uuid, communityId, fromAddress, name, symbol, description, supply,
                                    infiniteSupply, chainId, imageCropInfoJson);
}

// One request covers two tokens, the owner's and the master's, each with its own name, symbol and
// description. No supply is taken for either.
void Module::computeDeployTokenOwnerFee(const std::string& uuid, const std::string& communityId,
                                        const std::string& fromAddress, const std::string& ownerName,
                                        const std::string& ownerSymbol, const std::string& ownerDescription,
                                        const std::string& masterName, const std::string& masterSymbol,
                                        const std::string& masterDescription, std::int64_t chainId,
                                        const std::string& imageCropInfoJson) {
  // The public key goes last and is added here, not supplied by QML. It is read from the profile
  // at each request, and only once the service is known to exist.
  if (auto* service = m_controller->communityTokensService())
    service->computeDeployTokenOwnerFee(uuid, communityId, fromAddress, ownerName, ownerSymbol, ownerDescription,
                                        masterName, masterSymbol, masterDescription, chainId, imageCropInfoJson,
                                        userPubKey());
}

// Both JSON texts are passed on unparsed, so malformed input is not noticed at this point.
void Module::computeAirdropFee(const std::string& uuid, const std::string& communityId,
                               const std::string& tokensJson, const std::string& walletsJson,
                               const std::string& addressFrom) {
  if (auto* service = m_controller->communityTokensService())
    service->computeAirdropFee(uuid, communityId, tokensJson, walletsJson, addressFrom);
}

// The new signer is not a parameter: userPubKey() supplies it, as it does for the owner token's
// deployment, so the two flows name the same key.
void Module::computeSetSignerFee(const std::string& uuid, const std::string& communityId, std::int64_t chainId,
                                 const std::string& contractAddress, const std::string& addressFrom) {
  if (auto* service = m_controller->communityTokensService())
    service->computeSetSignerFee(uuid, communityId, chainId, contractAddress, addressFrom, userPubKey());
}

void Module::computeSelfDestructFee(const std::string& uuid, const std::string& collectiblesToBurnJson,
                                    const std::string& contractUniqueKey, const std::string& addressFrom) {
  if (auto* service = m_controller->communityTokensService())
    service->computeSelfDestructFee(uuid, collectiblesToBurnJson, contractUniqueKey, addressFrom);
}

void Module::computeBurnFee(const std::string& uuid, const std::string& contractUniqueKey,
                            const std::string& amount, const std::string& addressFrom) {
  if (auto* service = m_controller->communityTokensService())
    service->computeBurnFee(uuid, contractUniqueKey, amount, addressFrom);
}

void Module::stopUpdatesForSuggestedRoute() {
  if (auto* service = m_controller->communityTokensService()) service->stopUpdatesForSuggestedRoute();
}

// Carries neither a uuid nor a route, so what gets sent depends on the state the service holds
// when this is called.
void Module::authenticateAndTransfer() {
  if (auto* service = m_controller->communityTokensService()) service->authenticateAndTransfer();
}

// The signature comes without the hash it belongs to. Pairing it with the hash announced by
// onSigningRequested is left to the service.
void Module::onSigningResult(const std::string& signature) {
  if (auto* service = m_controller->communityTokensService()) service->onSigningResult(signature);
}

// First half of a round trip: QML gets the hash with the key, path and address to sign with, and
// answers through the view's onSigningResult slot.
void Module::onSigningRequested(const std::string& keyUid, const std::string& txHash, const std::string& path,
                                const std::string& address) {
  emit m_view->signingRequested(qs(keyUid), qs(txHash), qs(path), qs(address));
}

void Module::onTransactionError(const std::string& error) { emit m_view->transactionError(qs(error)); }

// Another module's routes (the wallet's sends and swaps) are not the page's. An answer
// without totals (a request that could not go on) shows zero fees.
void Module::suggestedRoutesReady(const transaction::RoutesReadyArgs& args) {
  // This test has to come before the assignments below, or a wallet route would replace the fees
  // the community page is showing.
  if (!transaction::isCommunitySendType(args.sendType)) return;
  // One zero amount stands in for each missing fee in the loop. It is only read there, so sharing
  // it between paths does no harm.
  const auto empty = wallet_common::newEmptyCurrencyAmount();
  // Made an array explicitly: with no paths it dumps as [], where a default-constructed value
  // would dump as null.
  nlohmann::ordered_json costs = nlohmann::ordered_json::array();
  for (const transaction::CostPerPath& cost : args.costPerPath) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // The two fees are tested separately, so a path with a native fee but no fiat fee keeps the
    // first and shows zero for the second.
    entry["nativeCryptoFee"] = wallet_common::currencyAmountToJson(cost.nativeCryptoFee ? *cost.nativeCryptoFee : *empty);
    entry["fiatFee"] = wallet_common::currencyAmountToJson(cost.fiatFee ? *cost.fiatFee : *empty);
    entry["contractUniqueKey"] = cost.contractUniqueKey;
    costs.push_back(std::move(entry));
  }
  // The signal below carries bare object pointers, so these members keep the amounts alive after
  // the function returns, at least until the next community route replaces them. Locals would
  // leave QML with dangling pointers.
  m_shownNativeFee = args.totalNative ? args.totalNative : wallet_common::newEmptyCurrencyAmount();
  m_shownFiatFee = args.totalFiat ? args.totalFiat : wallet_common::newEmptyCurrencyAmount();
  // The casts make the variants hold QObject*, a type QML can read properties from. An answer with
  // an error code and no totals or paths still gets here, and is emitted as two zero amounts, []
  // and the error texts.
  emit m_view->suggestedRoutesReady(qs(args.uuid), QVariant::fromValue(static_cast<QObject*>(m_shownNativeFee.get())),
                                    QVariant::fromValue(static_cast<QObject*>(m_shownFiatFee.get())),
                                    qs(costs.dump()), qs(args.errCode), qs(args.errDescription));
}

}  // namespace communities::tokens
