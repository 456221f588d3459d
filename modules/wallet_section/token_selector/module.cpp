#include "modules/wallet_section/token_selector/module.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/wallet_token_selector_view.h"
#include "services/global/qml_engine.h"

namespace wallet_section::token_selector {

using bridge::TokenSelectorDataSource;
using Groups = std::vector<bridge::TokenSelectorSourceGroup>;

// What the lists' callables reach; the module holds it, the callables only look at it.
struct Module::Environment {
  DataSource dataSource;
};

Module::Module(std::shared_ptr<EventEmitter> events, DataSource dataSource)
    : m_events(std::move(events)), m_environment(std::make_shared<Environment>(Environment{std::move(dataSource)})) {
  m_view = std::make_unique<bridge::WalletTokenSelectorView>(this);
  m_viewVariant = QVariant::fromValue(static_cast<QObject*>(m_view.get()));
}

Module::~Module() {
  m_subscriptions.reset();
  m_environment.reset();
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::load() {
  global::setContextProperty("walletSectionTokenSelector", m_viewVariant);
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  for (const char* name : {"walletAccount/tokensRebuilt", "tokensMarketValuesUpdated", "tokenPreferencesUpdated"})
    m_subscriptions->on(name, [this](const Args&) { refreshItems(); });
  for (const char* name : {"groupsForChainLoaded", "groupsForChainToLoaded", "allTokenGroupsLoaded"})
    m_subscriptions->on(name, [this](const Args&) { refreshSearches(); });
  m_view->load();
}

namespace {

// A source's groups through the environment, empty once the module has gone.
std::function<Groups()> groupsOf(const std::weak_ptr<const void>& live,
                                 const std::function<Groups()>* source) {
  return [live, source]() -> Groups {
    if (live.expired() || !*source) return {};
    return (*source)();
  };
}

}  // namespace

void Module::prepareList(qlonglong kind, bridge::TokenSelectorModel& model) {
  const DataSource& s = m_environment->dataSource;
  const std::weak_ptr<const void> live = m_environment;
  TokenSelectorDataSource list;
  if (kind == 1 || kind == 3) {
    list.getGroups = groupsOf(live, kind == 1 ? &s.groupsForChain : &s.groupsForChainTo);
    list.getAllChainsGroups = groupsOf(live, &s.allChainsGroups);
    list.isLoadingMoreAllChainsGroups = [live, loading = &s.allChainsGroupsLoading] {
      return !live.expired() && *loading && (*loading)();
    };
    list.hasMoreGroups = [](bool) { return false; };
    list.isLoadingMoreGroups = [](bool) { return false; };
  } else if (kind == 2) {
    list.getGroups = groupsOf(live, &s.groupsOfInterest);
  }
  model.setDataSource(std::move(list));
  std::vector<bridge::AssetGroupItem> groups = s.assetGroups ? s.assetGroups() : std::vector<bridge::AssetGroupItem>{};
  std::vector<QString> keys;
  keys.reserve(groups.size());
  for (const auto& group : groups) keys.push_back(group.key);
  model.setItems(std::move(groups), s.networks ? s.networks() : std::vector<bridge::TokenSelectorNetwork>{});
  if ((kind == 0 || kind == 1 || kind == 3) && s.requestAllChainsTokenGroups) s.requestAllChainsTokenGroups(keys);
}

void Module::refreshItems() {
  const DataSource& s = m_environment->dataSource;
  if (models().empty()) return;
  const auto groups = s.assetGroups ? s.assetGroups() : std::vector<bridge::AssetGroupItem>{};
  const auto networks = s.networks ? s.networks() : std::vector<bridge::TokenSelectorNetwork>{};
  for (const auto& [id, model] : models()) model->setItems(groups, networks);
}

void Module::refreshSearches() {
  for (const auto& [id, model] : models()) model->refreshSearch();
}

SubModuleFactory::Maker subModuleMaker() {
  return [](AccessInterface& section, const Services& services) -> std::unique_ptr<SubModule> {
    if (!services.token || !services.walletAccount || !services.events)
      return std::make_unique<StandInSubModule>(section, nullptr);
    return std::make_unique<Module>(services.events, serviceDataSource(services));
  };
}

}  // namespace wallet_section::token_selector
