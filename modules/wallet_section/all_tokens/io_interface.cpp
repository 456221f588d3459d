/*
 * Gives the interface's operations a base body that throws, so an implementation that leaves one
 * out still compiles and fails when that operation is called. The bodies share one helper, which
 * builds the message from the name passed to it and throws ValueError. They read no arguments and
 * keep no state, so the order of calls makes no difference to the outcome. Module overrides these
 * operations, and a call on a Module through an AccessInterface reference reaches the override
 * instead.
 */
#include "modules/wallet_section/all_tokens/io_interface.h"

#include <string>

#include "core/errors.h"
#include "services/wallet_common/currency_amount.h"

namespace all_tokens {
namespace {
// The noreturn mark tells the compiler that control does not come back, which is why the bool,
// QString and data source bodies below can end without a return statement. If this function could
// return, those bodies would run off their end, which is undefined behaviour when the caller uses
// the result.
[[noreturn]] void noImplementation(const char* operation) {
  // Wrapping the literal in std::string makes the + a concatenation, since two char pointers
  // cannot be added. For load the text becomes "No implementation available: load".
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

// The text says delete, not destroy, so that is the word to search for when this override is
// missing. The names are plain strings: renaming a method does not change its message.
void AccessInterface::destroy() { noImplementation("delete"); }
void AccessInterface::load() { noImplementation("load"); }
// Throws rather than answering false, so a missing override is not mistaken for a module that has
// yet to load.
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::getHistoricalDataForToken(const QString&, const QString&) { noImplementation("getHistoricalDataForToken"); }
void AccessInterface::getHistoricalDataForTokenByRange(const QString&, const QString&, std::int64_t) { noImplementation("getHistoricalDataForTokenByRange"); }
void AccessInterface::tokenHistoricalDataResolved(const QString&) { noImplementation("tokenHistoricalDataResolved"); }
bridge::TokenListsModelDataSource AccessInterface::getTokenListsModelDataSource() { noImplementation("getTokenListsModelDataSource"); }
bridge::TokenGroupsModelDataSource AccessInterface::getTokenGroupsModelDataSource() { noImplementation("getTokenGroupsModelDataSource"); }
bridge::TokenGroupsModelDataSource AccessInterface::getTokenGroupsForChainModelDataSource() { noImplementation("getTokenGroupsForChainModelDataSource"); }
bridge::TokenGroupsModelDataSource AccessInterface::getTokenGroupsAllChainsModelDataSource() { noImplementation("getTokenGroupsAllChainsModelDataSource"); }
// An empty body would let a forgotten override pass as a request that simply brings no answer;
// throwing shows it at the call.
void AccessInterface::fetchAllChainsTokenGroups() { noImplementation("fetchAllChainsTokenGroups"); }
bridge::TokenGroupsModelDataSource AccessInterface::getTokenGroupsForChainToModelDataSource() { noImplementation("getTokenGroupsForChainToModelDataSource"); }
bridge::TokenMarketValuesDataSource AccessInterface::getTokenMarketValuesDataSource() { noImplementation("getTokenMarketValuesDataSource"); }
void AccessInterface::updateTokenPreferences(const QString&) { noImplementation("updateTokenPreferences"); }
QString AccessInterface::getTokenPreferencesJson() { noImplementation("getTokenPreferencesJson"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::buildGroupsForChain(std::int64_t) { noImplementation("buildGroupsForChain"); }
void AccessInterface::buildGroupsForChainTo(std::int64_t) { noImplementation("buildGroupsForChainTo"); }
// An empty TokenRef is not returned here, because a caller could read it as a key that matched no
// token.
TokenRef AccessInterface::getTokenByKeyOrGroupKeyFromAllTokens(const QString&) { noImplementation("getTokenByKeyOrGroupKeyFromAllTokens"); }
void AccessInterface::filterChanged(const std::vector<std::string>&) { noImplementation("filterChanged"); }
bool AccessInterface::getTokenGroupByCommunity() { noImplementation("getTokenGroupByCommunity"); }
bool AccessInterface::toggleTokenGroupByCommunity() { noImplementation("toggleTokenGroupByCommunity"); }
bool AccessInterface::getShowCommunityAssetWhenSendingTokens() { noImplementation("getShowCommunityAssetWhenSendingTokens"); }
bool AccessInterface::toggleShowCommunityAssetWhenSendingTokens() { noImplementation("toggleShowCommunityAssetWhenSendingTokens"); }
bool AccessInterface::getDisplayAssetsBelowBalance() { noImplementation("getDisplayAssetsBelowBalance"); }
bool AccessInterface::toggleDisplayAssetsBelowBalance() { noImplementation("toggleDisplayAssetsBelowBalance"); }
// The header only forward-declares CurrencyAmount, which is enough to name it inside a shared_ptr
// return type.
std::shared_ptr<wallet_common::CurrencyAmount> AccessInterface::getDisplayAssetsBelowBalanceThreshold() { noImplementation("getDisplayAssetsBelowBalanceThreshold"); }
bool AccessInterface::setDisplayAssetsBelowBalanceThreshold(std::int64_t) { noImplementation("setDisplayAssetsBelowBalanceThreshold"); }
std::int64_t AccessInterface::getLastTokensUpdate() { noImplementation("getLastTokensUpdate"); }
bool AccessInterface::getAutoRefreshTokensLists() { noImplementation("getAutoRefreshTokensLists"); }
bool AccessInterface::toggleAutoRefreshTokensLists() { noImplementation("toggleAutoRefreshTokensLists"); }
void AccessInterface::displayAssetsBelowBalanceChanged() { noImplementation("displayAssetsBelowBalanceChanged"); }
void AccessInterface::displayAssetsBelowBalanceThresholdChanged() { noImplementation("displayAssetsBelowBalanceThresholdChanged"); }
void AccessInterface::showCommunityAssetWhenSendingTokensChanged() { noImplementation("showCommunityAssetWhenSendingTokensChanged"); }
QStringList AccessInterface::getMandatoryTokenGroupKeys() { noImplementation("getMandatoryTokenGroupKeys"); }
bool AccessInterface::isChainSupportedForSwapViaParaswap(std::int64_t) { noImplementation("isChainSupportedForSwapViaParaswap"); }
bool AccessInterface::isChainSupportedForSwapViaLiFi(std::int64_t) { noImplementation("isChainSupportedForSwapViaLiFi"); }
void AccessInterface::loadTokenLists() { noImplementation("loadTokenLists"); }

}  // namespace all_tokens
