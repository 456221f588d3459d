/*
 * Joins the token and settings services to the view that QML reads. The constructor makes the
 * controller, then the view, then six models whose data sources are callbacks into this module, so
 * the models ask for current data instead of holding copies. Requests from the view pass through
 * the controller to a service, and fresh lists arrive later through the event handlers set up by
 * load. The group models read mirrors owned by the module, so the view has to be released while
 * the mirrors and the controller still exist.
 */
#include "modules/wallet_section/all_tokens/module.h"

#include "core/log/log.h"
#include "modules/wallet_section/accounts/item.h"
#include "modules/wallet_section/all_tokens/controller.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/token_lists_model.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_common/currency_amount.h"

namespace all_tokens {

namespace {

const vlog::Logger kLog{""};

using Mode = bridge::TokenGroupsModelMode;

// Passes the one size to both trailing size parameters of the model, so they cannot differ for
// models made here. The main groups model gets no modes and size 0; the paged ones get 100.
std::unique_ptr<bridge::TokenGroupsModel> newGroupsModel(bridge::TokenGroupsModelDataSource source,
                                                         bridge::TokenMarketValuesDataSource market,
                                                      std::vector<Mode> modes, qint64 size) {
  return std::make_unique<bridge::TokenGroupsModel>(std::move(source), std::move(market), std::move(modes), size, size);
}

}  // namespace

// The initializer list copies events into m_events and m_subscriptions before the body moves the
// parameter into the controller. Using events after that move would find an empty pointer.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<token::Service> tokenService, std::shared_ptr<currency::Service> currencyService,
               std::shared_ptr<settings::Service> settingsService,
               std::shared_ptr<community_tokens::Service> communityTokensService)
    : m_delegate(delegate), m_events(events), m_subscriptions(events) {
  m_controller = std::make_unique<Controller>(*this, std::move(events), std::move(tokenService),
                                              std::move(currencyService), std::move(settingsService),
                                              std::move(communityTokensService));
  // The view gets this module as its delegate while the constructor is still running, so at this
  // point it may keep the pointer but should not call back through it.
  m_view.make(this);
  // Shared by the chain, destination chain and all-chains models; the search model adds
  // SearchResults to the same two modes.
  const std::vector<Mode> paged{Mode::NoMarketDetails, Mode::Paged};
  // The data sources are virtual calls made inside a constructor, so they resolve to Module's own
  // versions even if a class derives from it. The mirrors are still empty here. The last two
  // models both read m_allChainsGroups, so updating that mirror changes the list under both, and
  // each needs its own refresh or search afterwards.
  m_view->setModels(std::make_unique<bridge::TokenListsModel>(getTokenListsModelDataSource()),
                    newGroupsModel(getTokenGroupsModelDataSource(), getTokenMarketValuesDataSource(), {}, 0),
                    newGroupsModel(getTokenGroupsForChainModelDataSource(), getTokenMarketValuesDataSource(), paged, 100),
                    newGroupsModel(getTokenGroupsForChainToModelDataSource(), getTokenMarketValuesDataSource(), paged, 100),
                    newGroupsModel(getTokenGroupsAllChainsModelDataSource(), getTokenMarketValuesDataSource(), paged, 100),
                    newGroupsModel(getTokenGroupsAllChainsModelDataSource(), getTokenMarketValuesDataSource(),
                                {Mode::NoMarketDetails, Mode::Paged, Mode::SearchResults}, 100));
}

// Runs destroy even if the owner has already called it, so each step in destroy has to bear being
// repeated.
Module::~Module() { destroy(); }

// After this no event reaches the module and QML sees no view.
void Module::destroy() {
  // Comes first because the handlers hold references to the view and use the controller; an event
  // delivered after the view was released would reach a deleted object.
  m_subscriptions.disconnectAll();
  if (m_controller) m_controller->destroy();
  m_view.release();
}

bool Module::isLoaded() const { return m_loaded; }

void Module::viewDidLoad() {
  // Set before the delegate is told, so a delegate that checks isLoaded from inside the callback
  // gets true.
  m_loaded = true;
  m_delegate.allTokensModuleDidLoad();
}

// Only records the addresses; no model is refreshed here. The comparison includes order, so {a, b}
// followed by {b, a} counts as a change and is stored.
void Module::filterChanged(const std::vector<std::string>& addresses) {
  if (addresses != m_filterAddresses) m_filterAddresses = addresses;
}

bridge::TokenListsModelDataSource Module::getTokenListsModelDataSource() {
  // Returns a reference to the service's own list, not a copy, and looks the service up at each
  // read. The callback captures this, so it must not be called once the module is gone.
  return {[this]() -> const std::vector<records::wallet::TokenListItem>& {
    return m_controller->tokenService().tokenLists();
  }};
}

// Builds the callbacks for one mirror; the group models differ in the mirror they read and share
// the same token lookups. The mirror is captured by reference, so it must be a member that
// outlives the model: passing a temporary would leave the callback with a dangling reference.
bridge::TokenGroupsModelDataSource Module::groupsDataSource(const TokenGroupMirror& mirror) {
  return {
      [&mirror]() -> const std::vector<bridge::SharedTokenGroup>& { return mirror.groups(); },
      [this](const std::string& tokenKey) { return m_controller->tokenService().getTokenDetails(tokenKey); },
      [this](const QString& groupKey) {
        return *m_controller->tokenService().getTokenPreferences(groupKey.toStdString());
      },
      [this](std::int64_t chainId, const std::string& address) {
        return m_controller->communityTokenDescription(chainId, address);
      },
      [this] { return m_controller->tokenService().getTokensDetailsLoading(); },
      [this] { return m_controller->tokenService().getTokensMarketValuesLoading(); },
  };
}

bridge::TokenGroupsModelDataSource Module::getTokenGroupsModelDataSource() { return groupsDataSource(m_groups); }
bridge::TokenGroupsModelDataSource Module::getTokenGroupsForChainModelDataSource() {
  return groupsDataSource(m_groupsForChain);
}
bridge::TokenGroupsModelDataSource Module::getTokenGroupsForChainToModelDataSource() {
  return groupsDataSource(m_groupsForChainTo);
}
bridge::TokenGroupsModelDataSource Module::getTokenGroupsAllChainsModelDataSource() {
  return groupsDataSource(m_allChainsGroups);
}

// Reads prices, market values and the currency format at the time of each call, so a change of
// currency needs no new data source. The last callback captures nothing, since it works from its
// arguments alone.
bridge::TokenMarketValuesDataSource Module::getTokenMarketValuesDataSource() {
  return {
      [this](const std::string& tokenKey) { return m_controller->tokenService().getTokenMarketValues(tokenKey); },
      [this](const std::string& tokenKey) { return m_controller->tokenService().getTokenPrice(tokenKey); },
      [this] { return m_controller->currentCurrencyFormat(); },
      [this] { return m_controller->tokenService().getTokensMarketValuesLoading(); },
      [](double amount, const records::wallet::CurrencyFormatDto& format) -> std::shared_ptr<QObject> {
        return wallet_section::accounts::toCurrencyAmount(amount, format);
      },
  };
}

void Module::getHistoricalDataForToken(const QString& tokenKey, const QString& currency) {
  // The upper bound is included: one call here makes five requests, with ranges 0, 1, 2, 3 and 4.
  for (std::int64_t range = 0; range <= 4; ++range)
    m_controller->getHistoricalDataForToken(tokenKey.toStdString(), currency.toStdString(), range);
}

void Module::getHistoricalDataForTokenByRange(const QString& tokenKey, const QString& currency, std::int64_t range) {
  m_controller->getHistoricalDataForToken(tokenKey.toStdString(), currency.toStdString(), range);
}

void Module::tokenHistoricalDataResolved(const QString& result) {
  // Lowered before the result is emitted, so a handler of tokenHistoricalDataReady already sees
  // loading as false. When the flag is already down this does nothing and the result is still
  // passed on.
  m_view->clearMarketHistoryIsLoading();
  emit m_view->tokenHistoricalDataReady(result);
}

// Nothing is returned here. The all-chains mirror is filled when kAllTokenGroupsLoaded reaches its
// handler in subscribe; the two chain requests below have matching events of their own.
void Module::fetchAllChainsTokenGroups() { m_controller->tokenService().fetchAllTokenGroups(); }
void Module::buildGroupsForChain(std::int64_t chainId) { m_controller->tokenService().buildGroupsForChain(chainId); }
void Module::buildGroupsForChainTo(std::int64_t chainId) {
  m_controller->tokenService().buildGroupsForChainTo(chainId);
}
void Module::loadTokenLists() { m_controller->tokenService().fetchAllTokenLists(); }

TokenRef Module::getTokenByKeyOrGroupKeyFromAllTokens(const QString& key) {
  return m_controller->tokenService().findTokenByKeyOrGroupKey(key.toStdString());
}

bool Module::isChainSupportedForSwapViaParaswap(std::int64_t chainId) {
  return m_controller->tokenService().isChainSupportedForSwapViaParaswap(chainId);
}
bool Module::isChainSupportedForSwapViaLiFi(std::int64_t chainId) {
  return m_controller->tokenService().isChainSupportedForSwapViaLiFi(chainId);
}

QStringList Module::getMandatoryTokenGroupKeys() {
  // Keeps the service's order; when the service has no mandatory keys the result is an empty list.
  QStringList keys;
  for (const std::string& key : m_controller->tokenService().getMandatoryTokenGroupKeys())
    keys << QString::fromStdString(key);
  return keys;
}

void Module::updateTokenPreferences(const QString& tokenPreferencesJson) {
  m_controller->tokenService().updateTokenPreferences(tokenPreferencesJson.toStdString());
}

QString Module::getTokenPreferencesJson() {
  return QString::fromStdString(m_controller->tokenService().getTokenPreferencesJson());
}

std::int64_t Module::getLastTokensUpdate() { return m_controller->settingsService().getLastTokensUpdate(); }

// The display settings are read from the settings service on each call. The module keeps no copy
// that could fall out of step.
bool Module::getTokenGroupByCommunity() { return m_controller->settingsService().tokenGroupByCommunity(); }
bool Module::toggleTokenGroupByCommunity() {
  auto& settings = m_controller->settingsService();
  // Saves the opposite of the stored value and returns the outcome of the save: with true stored,
  // it calls save with false. The two toggles below work the same way.
  return settings.saveTokenGroupByCommunity(!settings.tokenGroupByCommunity());
}

bool Module::getShowCommunityAssetWhenSendingTokens() {
  return m_controller->settingsService().showCommunityAssetWhenSendingTokens();
}
bool Module::toggleShowCommunityAssetWhenSendingTokens() {
  auto& settings = m_controller->settingsService();
  return settings.saveShowCommunityAssetWhenSendingTokens(!settings.showCommunityAssetWhenSendingTokens());
}

bool Module::getDisplayAssetsBelowBalance() { return m_controller->settingsService().displayAssetsBelowBalance(); }
bool Module::toggleDisplayAssetsBelowBalance() {
  auto& settings = m_controller->settingsService();
  return settings.saveDisplayAssetsBelowBalance(!settings.displayAssetsBelowBalance());
}

std::shared_ptr<wallet_common::CurrencyAmount> Module::getDisplayAssetsBelowBalanceThreshold() {
  // Reading gives an amount object built by the controller, while the setter below takes a plain
  // integer and hands it to the settings service.
  return m_controller->makeThresholdAmount();
}
bool Module::setDisplayAssetsBelowBalanceThreshold(std::int64_t value) {
  return m_controller->settingsService().saveDisplayAssetsBelowBalanceThreshold(value);
}

bool Module::getAutoRefreshTokensLists() { return m_controller->settingsService().autoRefreshTokensEnabled(); }

bool Module::toggleAutoRefreshTokensLists() {
  auto& settings = m_controller->settingsService();
  // A failed save returns before the signal, so QML is not told of a change that did not take
  // place.
  if (!settings.saveAutoRefreshTokensEnabled(!settings.autoRefreshTokensEnabled())) {
    kLog.error("Failed to toggle autoRefreshTokensLists");
    return false;
  }
  // The handler for kAutoRefreshTokensUpdated in subscribe emits this same signal, so listeners
  // should tolerate hearing it more than once for a change.
  emit m_view->autoRefreshTokensListsChanged();
  return true;
}

void Module::displayAssetsBelowBalanceChanged() { emit m_view->displayAssetsBelowBalanceChanged(); }
void Module::displayAssetsBelowBalanceThresholdChanged() { emit m_view->displayAssetsBelowBalanceThresholdChanged(); }
void Module::showCommunityAssetWhenSendingTokensChanged() {
  emit m_view->showCommunityAssetWhenSendingTokensChanged();
}

// This and the next four dereference the view without a check. They work from the end of the
// constructor, where setModels has run, until destroy releases the view; a borrowed reference must
// not be kept beyond that.
bridge::TokenGroupsModel& Module::groupsModel() const { return m_view->tokenGroupsModel(); }
bridge::TokenGroupsModel& Module::groupsForChainModel() const { return m_view->tokenGroupsForChainModel(); }
bridge::TokenGroupsModel& Module::groupsForChainToModel() const { return m_view->tokenGroupsForChainToModel(); }
bridge::TokenGroupsModel& Module::allChainsGroupsModel() const { return m_view->tokenGroupsAllChainsModel(); }
bridge::TokenGroupsModel& Module::searchGroupsModel() const { return m_view->searchResultModel(); }
void Module::requestAllChainsTokenGroups(const QStringList& pinnedGroupKeys) {
  // Goes through the view because the view holds the pinned keys that the kAllTokenGroupsLoaded
  // handler later gives to the refresh.
  m_view->requestAllChainsTokenGroups(pinnedGroupKeys);
}

}  // namespace all_tokens
