/*
 * Equips each token picker's model with callables over the borrowed catalogue models, then fills
 * it with the wallet's held groups. prepareList does this once for a list; afterwards events drive
 * refreshItems, which reads the services again, and refreshSearches, which only has the lists
 * search again. The catalogue has to be borrowed before a list is prepared, because the list
 * copies the model pointers it finds at that moment.
 */
#include "modules/wallet_section/token_selector/module.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/wallet_token_selector_view.h"

namespace wallet_section::token_selector {

using bridge::TokenSelectorDataSource;
using Groups = std::vector<bridge::TokenSelectorSourceGroup>;

// What the lists' callables reach; the module holds it, the callables only look at it.
struct Module::Environment {
  // Lists keep raw pointers into this member and test a weak pointer to the Environment before
  // following them, so it must stay in place for as long as the Environment lives.
  DataSource dataSource;
  Catalogue catalogue;
};

Module::Module(std::shared_ptr<EventEmitter> events, DataSource dataSource, Catalogue catalogue)
    : m_events(std::move(events)),
      m_environment(std::make_shared<Environment>(Environment{std::move(dataSource), std::move(catalogue)})) {
  m_view.make(this);
}

Module::~Module() {
  m_subscriptions.reset();
  // Done by hand because members are destroyed in reverse order, which would take the view before
  // the environment. The module holds the only lasting strong reference, so from here on the
  // lists' weak pointers are expired.
  m_environment.reset();
  m_view.release();
}

void Module::load() {
  m_view.show("walletSectionTokenSelector");
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  for (const char* name : {"walletAccount/tokensRebuilt", "tokensMarketValuesUpdated", "tokenPreferencesUpdated"})
    m_subscriptions->on(name, [this](const Args&) { refreshItems(); });
  for (const char* name : {"groupsForChainLoaded", "groupsForChainToLoaded", "allTokenGroupsLoaded"})
    m_subscriptions->on(name, [this](const Args&) { refreshSearches(); });
  // The handlers are connected by now, so an event raised while the view loads is not missed.
  // m_loaded is set by viewDidLoad, not here.
  m_view->load();
}

void Module::borrowTokenGroups(all_tokens::Module* lender) {
  // A null lender leaves the catalogue as it was.
  if (lender) m_environment->catalogue = catalogueOf(*lender);
}

namespace {

using Model = QPointer<bridge::TokenGroupsModel>;

// The rows a catalogue model shows, in the selector's form; none once the model or the
// module has gone.
std::function<Groups()> rowsOf(const std::weak_ptr<const void>& live, const DataSource* s, Model model) {
  return [live, s, model]() -> Groups {
    // The expiry test comes first: s points into the environment and may only be followed while
    // that lives.
    if (live.expired() || !model || !s->sourceGroups) return {};
    return s->sourceGroups(model->shownList());
  };
}

// One of the three paging calls on the model the flag picks: the search results while
// searching, the list's own source (none for a list without one) otherwise.
template <class Call>
auto onPagedModel(Model search, Model own, Call call) {
  return [search, own, call](bool searching) {
    const Model& model = searching ? search : own;
    // The model may be null here, so each call passed in has to accept that. A list of kind 0 that
    // is not searching has no own model and reports no more rows.
    return call(model.data());
  };
}

}  // namespace

// Kind 0 gets search results only; kinds 1 and 3 add a chain's groups and those of all chains,
// differing just in the chain model they page; kind 2 shows the catalogue's groups without search
// or paging.
void Module::prepareList(qlonglong kind, bridge::TokenSelectorModel& model) {
  const DataSource& s = m_environment->dataSource;
  const Catalogue& c = m_environment->catalogue;
  const std::weak_ptr<const void> live = m_environment;
  const Model search = c.search;
  const Model own = kind == 1 ? c.groupsForChain : kind == 3 ? c.groupsForChainTo : Model();
  const auto fetchMore = [](bridge::TokenGroupsModel* m) {
    if (m) m->fetchMore();
  };
  const auto hasMore = [](bridge::TokenGroupsModel* m) { return m && m->hasMoreItems(); };
  const auto loadingMore = [](bridge::TokenGroupsModel* m) { return m && m->getIsLoadingMore(); };
  TokenSelectorDataSource list;
  if (kind == 0 || kind == 1 || kind == 3) {
    list.getSearchResults = rowsOf(live, &s, search);
    list.searchGroups = [search](const QString& keyword) {
      if (search) search->search(keyword);
    };
  }
  if (kind == 1 || kind == 3) {
    const Model all = c.allChainsGroups;
    list.getGroups = rowsOf(live, &s, own);
    list.getAllChainsGroups = rowsOf(live, &s, all);
    list.fetchMoreAllChainsGroups = [all, fetchMore] { fetchMore(all.data()); };
    list.hasMoreAllChainsGroups = [all, hasMore] { return hasMore(all.data()); };
    // Loading is true while either the model is fetching a page or the token service is fetching
    // the groups. The flag's callable sits in the environment, hence the expiry test before it is
    // read.
    list.isLoadingMoreAllChainsGroups = [all, loadingMore, live, loading = &s.allChainsGroupsLoading] {
      return loadingMore(all.data()) || (!live.expired() && *loading && (*loading)());
    };
    list.pinSourceGroup = [own](const QString& key) { return own && own->pinGroup(key); };
  } else if (kind == 2) {
    list.getGroups = rowsOf(live, &s, c.groups);
  }
  if (kind != 2) {
    list.fetchMoreGroups = onPagedModel(search, own, fetchMore);
    list.hasMoreGroups = onPagedModel(search, own, hasMore);
    list.isLoadingMoreGroups = onPagedModel(search, own, loadingMore);
  }
  model.setDataSource(std::move(list));
  std::vector<bridge::AssetGroupItem> groups = s.assetGroups ? s.assetGroups() : std::vector<bridge::AssetGroupItem>{};
  QStringList keys;
  keys.reserve(qsizetype(groups.size()));
  // The keys are collected before the groups are moved into the model on the next line.
  for (const auto& group : groups) keys << group.key;
  model.setItems(std::move(groups), s.networks ? s.networks() : std::vector<bridge::TokenSelectorNetwork>{});
  // The held groups' keys go along as the pinned ones, so they are shown first. Without a borrowed
  // catalogue the callable is empty and nothing is requested.
  if ((kind == 0 || kind == 1 || kind == 3) && c.requestAllChainsTokenGroups) c.requestAllChainsTokenGroups(keys);
}

void Module::refreshItems() {
  const DataSource& s = m_environment->dataSource;
  // With no list open, the services are not read at all.
  if (models().empty()) return;
  const auto groups = s.assetGroups ? s.assetGroups() : std::vector<bridge::AssetGroupItem>{};
  const auto networks = s.networks ? s.networks() : std::vector<bridge::TokenSelectorNetwork>{};
  // One read serves all open lists, so the groups are passed on without being moved.
  for (const auto& [id, model] : models()) model->setItems(groups, networks);
}

void Module::refreshSearches() {
  for (const auto& [id, model] : models()) model->refreshSearch();
}

}  // namespace wallet_section::token_selector

// The module on the services, or the stand-in for a section handed no token or wallet
// account service.
wallet_section::SubModuleMaker wallet_section::tokenSelectorSubModule() {
  using token_selector::Module;
  using token_selector::serviceDataSource;
  return [](AccessInterface& section, const Services& services) -> std::unique_ptr<SubModule> {
    if (!services.token || !services.walletAccount || !services.events)
      return std::make_unique<StandInSubModule>(section, nullptr);
    return std::make_unique<Module>(services.events, serviceDataSource(services));
  };
}
