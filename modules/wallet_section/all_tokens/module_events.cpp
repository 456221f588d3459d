// The all-tokens module's load and the events that keep its models and view in step
// with the token, wallet account, community tokens, currency and settings services.
#include "core/events/event_emitter.h"
#include "modules/wallet_section/all_tokens/controller.h"
#include "modules/wallet_section/all_tokens/event_guard.h"
#include "modules/wallet_section/all_tokens/module.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/token_lists_model.h"
#include "records/community_tokens/community_token_events.h"
#include "records/settings/settings_events.h"
#include "services/currency/currency_events.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/wallet_account/token_balances.h"

namespace all_tokens {

// The order matters. Subscribing before the controller's init means that events raised during init
// are heard. The explicit refresh then picks up groups the service already holds, for which no
// event may follow, and viewDidLoad comes last so the delegate is told once the main list is
// filled.
void Module::load() {
  m_view.show("walletSectionAllTokens");
  subscribe();
  m_controller->init();
  refreshTokenGroups();
  viewDidLoad();
}

void Module::refreshTokenGroups() {
  // The mirror goes first, because refreshModel reads the groups through it and would otherwise
  // work from the former list.
  m_groups.update(m_controller->tokenService().tokenGroups());
  m_view->tokenGroupsModel().refreshModel();
}

void Module::notifyDetailsChanged() {
  bridge::TokenGroupsModel& model = m_view->tokenGroupsModel();
  // With no rows the last index would be -1, which is not a valid row. With three rows the range
  // is 0 to 2. Naming the three roles keeps views from reading the others again.
  if (model.rowCount() >= 1)
    model.notifyDataChanged(0, model.rowCount() - 1,
                            {bridge::TokenGroupsModel::Description, bridge::TokenGroupsModel::WebsiteUrl,
                             bridge::TokenGroupsModel::DetailsLoading});
}

void Module::subscribe() {
  // Wraps a body that takes no arguments into a handler that ignores the event's Args. The body is
  // copied into the handler, so it outlives this function.
  auto on = [this](auto event, auto&& body) { onGuarded(m_subscriptions, event, [body](const Args&) { body(); }); };
  // The handlers keep this reference, which is valid because destroy disconnects them before it
  // releases the view.
  View& view = *m_view;
  on(token::kTokensListUpdated, [this, &view] {
    refreshTokenGroups();
    emit view.tokenListUpdatedAtChanged();
  });
  on(wallet_account::kTokensRebuiltEvent, [this] { refreshTokenGroups(); });
  on(token::kTokensDetailsUpdated, [this] { notifyDetailsChanged(); });
  on(token::kTokensMarketValuesAboutToBeUpdated, [&view] { view.tokenGroupsModel().marketValuesAboutToUpdate(); });
  on(token::kTokensMarketValuesUpdated, [&view] { view.tokenGroupsModel().marketValuesUpdated(); });
  on(token::kTokenPreferencesUpdated, [&view] { view.tokenGroupsModel().tokenPreferencesUpdated(); });
  on(community_tokens::kTokenDetailsLoadedEvent, [this] { notifyDetailsChanged(); });
  on(currency::kCurrencyFormatsUpdated, [&view] { view.tokenGroupsModel().currencyFormatUpdated(); });
  on(records::settings::kAutoRefreshTokensUpdated, [&view] { emit view.autoRefreshTokensListsChanged(); });
  on(token::kTokenListsLoaded, [&view] {
    // The loading flag drops first, then the model is refreshed, and QML is told of the change
    // once the new rows can be read.
    view.clearTokenListsLoading();
    view.tokenListsModel().refreshModel();
    emit view.tokenListsModelChanged();
  });
  on(token::kGroupsForChainLoaded, [this, &view] {
    view.clearGroupsForChainLoading();
    m_groupsForChain.update(m_controller->tokenService().tokenGroupsForChain());
    // The pinned keys are read from the view when the event arrives, so the latest ones apply even
    // if they changed after the request.
    view.tokenGroupsForChainModel().refreshModel(true, view.pinnedGroupKeysForChain());
    emit view.tokenGroupsForChainModelChanged();
  });
  on(token::kGroupsForChainToLoaded, [this, &view] {
    view.clearGroupsForChainToLoading();
    m_groupsForChainTo.update(m_controller->tokenService().tokenGroupsForChainTo());
    view.tokenGroupsForChainToModel().refreshModel(true, view.pinnedGroupKeysForChainTo());
    emit view.tokenGroupsForChainToModelChanged();
  });
  on(token::kAllTokenGroupsLoaded, [this, &view] {
    m_allChainsGroups.update(m_controller->tokenService().allTokenGroups());
    bridge::TokenGroupsModel& search = view.searchResultModel();
    // The search is run again so that its results come from the new list; with an empty keyword
    // there is nothing to repeat.
    if (search.hasMode(bridge::TokenGroupsModelMode::SearchResults) && !search.searchKeyword().isEmpty())
      search.search(search.searchKeyword());
    view.tokenGroupsAllChainsModel().refreshModel(true, view.pinnedGroupKeysAllChains());
  });
}

}  // namespace all_tokens
