/*
 * Carries the user's network settings from QML to the settings service and the backend, and brings
 * the result back to the page. A call enters through ViewPort, a chain change goes out as an RPC,
 * and refetchNetworks loads the service's lists again. An announced event then returns through the
 * controller to refreshNetworks, which resets the models and tells the view. The mode and the
 * enabled ids stay as refreshNetworks last stored them, while chain lookups read the service's
 * current list.
 */
#include "modules/wallet_section/networks/module.h"

#include <QStringList>

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/networks/controller.h"
#include "modules/wallet_section/networks/rpc_url_check.h"
#include "qml_bridge/networks_model.h"
#include "qml_bridge/rpc_providers_model.h"
#include "records/wallet/network_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace wallet_networks {

namespace {

using Json = nlohmann::ordered_json;

constexpr vlog::Logger kLog("wallet-section-module");

void logFailure(const char* procName, const std::exception& error) {
  kLog.warn("error: ", {{"procName", std::string(procName)}, {"errDesription", std::string(error.what())}});
}

// One of the user's own providers as the backend takes it: the record's members in
// their order, no auth.
Json userProvider(std::int64_t id, std::int64_t chainId, const QString& url) {
  // The name follows the id, so id 1 becomes "user-rpc-provider-1". ordered_json keeps the members
  // as inserted; the default json type would sort them by key.
  return Json{{"id", id},
              {"chainId", chainId},
              {"name", "user-rpc-provider-" + std::to_string(id)},
              {"url", url.toStdString()},
              {"enableRpsLimiter", false},
              {"type", "user"},
              {"enabled", true},
              {"authType", "no-auth"},
              {"authLogin", ""},
              {"authPassword", ""},
              {"authToken", ""}};
}

}  // namespace

// Nested in Module to reach its private members. It holds a bare reference, so it must not outlive
// the module that owns it.
class Module::ViewPort final : public bridge::WalletNetworksDelegate {
 public:
  explicit ViewPort(Module& module) : m_module(module) {}
  QVariant areTestNetworksEnabled() override { return m_module.m_areTestNetworksEnabled; }
  void toggleTestNetworksEnabled() override { m_module.toggleTestNetworksEnabled(); }
  QVariant flatNetworks() override { return QVariant::fromValue<QObject*>(m_module.m_flatNetworks.get()); }
  QVariant rpcProviders() override { return QVariant::fromValue<QObject*>(m_module.m_rpcProviders.get()); }
  QVariant enabledChainIds() override { return m_module.m_enabledChainIds; }
  void toggleNetwork(qlonglong chainId) override { m_module.toggleNetwork(chainId); }
  void enableNetwork(qlonglong chainId) override { m_module.setNetworksState({chainId}, true); }
  QString getBlockExplorerTxURL(qlonglong chainId) override { return m_module.getBlockExplorerTxURL(chainId); }
  void setNetworkActive(qlonglong chainId, bool active) override { m_module.setNetworkActive(chainId, active); }
  void updateNetworkEndPointValues(qlonglong chainId, const QString& newMainRpcInput,
                                   const QString& newFailoverRpcUrl) override {
    m_module.updateNetworkEndPointValues(chainId, newMainRpcInput, newFailoverRpcUrl);
  }
  void fetchChainIdForUrl(const QString& url, bool isMainUrl) override { m_module.fetchChainIdForUrl(url, isMainUrl); }

 private:
  Module& m_module;
};

// The models, the port and the controller all exist before show publishes the view, because QML
// reads and clicks land in them from then on. networkService is copied for m_lists and moved into
// the controller only later; moving it first would leave the lists with a null service.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<network::Service> networkService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<settings::Service> settingsService)
    : m_delegate(delegate),
      m_lists(std::make_shared<NetworkLists>(networkService)),
      m_viewPort(std::make_unique<ViewPort>(*this)) {
  m_flatNetworks = std::make_unique<bridge::networks::Model>(getNetworksDataSource().getFlatNetworksList);
  m_rpcProviders =
      std::make_unique<bridge::RpcProvidersModel>(getNetworksDataSource().getRpcProvidersList, bridge::rpcProviderRoles());
  m_view.make(*m_viewPort);
  m_controller = std::make_unique<Controller>(*this, std::move(events), std::move(networkService),
                                              std::move(walletAccountService), std::move(settingsService));
  m_view.show("networksModule");
}

// The view goes before the models and the port it reads.
Module::~Module() { m_view.release(); }

void Module::load() {
  m_controller->init();
  viewDidLoad();
}

bool Module::isLoaded() const { return m_moduleLoaded; }

// The flag is set before the wallet section is told, so isLoaded is already true if asked during
// the report. The refresh fills in the mode and the enabled ids, which start as false and empty.
void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.networksModuleDidLoad();
  refreshNetworks();
}

NetworksDataSource Module::getNetworksDataSource() {
  // The lambdas share ownership of the lists. Their spelled-out return type matters: without it
  // they would return copies, and the std::function would hand out a reference to a dead
  // temporary.
  std::shared_ptr<NetworkLists> lists = m_lists;
  return NetworksDataSource{[lists]() -> const std::vector<NetworkDto>& { return lists->networks(); },
                            [lists]() -> const std::vector<RpcProviderDto>& { return lists->providers(); }};
}

// The mode is the one refreshNetworks stored, so a switched setting counts here from the next
// refresh. With active networks 1 (enabled), 10 (disabled) and test network 5, test mode off gives
// {1, 10}, or {1} with enabledOnly.
std::vector<std::int64_t> Module::currentChainIds(bool enabledOnly) const {
  std::vector<std::int64_t> ids;
  for (const auto& network : m_controller->networkService().flatNetworks())
    if (network && network->isTest() == m_areTestNetworksEnabled && network->isActive() &&
        (!enabledOnly || network->isEnabled()))
      ids.push_back(network->chainId());
  return ids;
}

void Module::refreshNetworks() {
  m_areTestNetworksEnabled = m_controller->settingsService().areTestNetworksEnabled();
  emit m_view->areTestNetworksEnabledChanged();
  m_flatNetworks->resetModel();
  m_rpcProviders->resetModel();
  QStringList enabled;
  for (const std::int64_t id : currentChainIds(true)) enabled << QString::number(id);
  // Chains 1 and 10 give "1:10"; no enabled chain gives an empty string. The value is stored
  // before enabledChainIdsChanged goes out, since QML reads it back through the port.
  m_enabledChainIds = enabled.join(QLatin1Char(':'));
  emit m_view->flatNetworksChanged();
  emit m_view->rpcProvidersChanged();
  emit m_view->enabledChainIdsChanged();
}

void Module::refetchNetworks() {
  try {
    m_controller->networkService().fetchNetworks();
  } catch (const std::exception& error) {
    logFailure("fetchNetworks", error);
  }
}

void Module::announceNetworkEnabledUpdated() {
  // The controller answers this event with refreshNetworks; setNetworksState relies on that and
  // does not refresh by itself.
  m_controller->events()->emitEvent(records::wallet::kNetworkEnabledUpdated, Args());
}

void Module::rebuildAllTokens() {
  wallet_account::Service& wallet = m_controller->walletAccountService();
  wallet.buildAllTokens(wallet.getWalletAddresses(), true);
}

// With current chains 1, 10 and 42 all enabled, toggling 1 disables 10 and 42, which singles out
// 1. Toggling 1 again finds no other enabled and enables 10 and 42, so all are back. With just 1
// and 10 enabled, toggling 10 disables it and toggling 42 enables it.
void Module::toggleNetwork(std::int64_t chainId) {
  const std::vector<std::int64_t> current = currentChainIds(false);
  const std::vector<std::int64_t> enabled = currentChainIds(true);
  const auto allBut = [&current, chainId] {
    std::vector<std::int64_t> others;
    std::copy_if(current.begin(), current.end(), std::back_inserter(others),
                 [chainId](std::int64_t id) { return id != chainId; });
    return others;
  };
  // An empty list changes no chain but still fetches the lists again and announces them.
  if (current.empty()) return setNetworksState({}, false);
  // The enabled ids are a subset of the current ones, so equal counts mean that all are enabled.
  if (enabled.size() == current.size()) return setNetworksState(allBut(), false);
  const auto& all = m_controller->networkService().flatNetworks();
  const auto toggled = std::find_if(all.begin(), all.end(),
                                    [chainId](const auto& network) { return network && network->chainId() == chainId; });
  if (toggled == all.end()) return setNetworksState({}, false);
  if ((*toggled)->isEnabled()) {
    const bool anotherEnabled =
        std::any_of(enabled.begin(), enabled.end(), [chainId](std::int64_t id) { return id != chainId; });
    if (anotherEnabled) return setNetworksState({chainId}, false);
    return setNetworksState(allBut(), true);
  }
  setNetworksState({chainId}, true);
}

void Module::setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled) {
  // Each chain is its own change: one the backend refused does not keep the others
  // from theirs, and the lists are read again whatever happened.
  for (const std::int64_t chainId : chainIds) {
    try {
      if (!m_controller->networkService().getNetworkByChainId(chainId)) continue;
      callPrivateRPC("networks_setChainEnabled", Json::array({chainId, enabled}));
    } catch (const std::exception& error) {
      logFailure("setChainEnabled", error);
    }
  }
  refetchNetworks();
  announceNetworkEnabledUpdated();
}

void Module::setNetworkActive(std::int64_t chainId, bool active) {
  try {
    const auto network = m_controller->networkService().getNetworkByChainId(chainId);
    // The call is skipped when the chain already has the wanted state, but the steps after it run
    // in any case.
    if (network && network->isActive() != active)
      callPrivateRPC("networks_setChainActive", Json::array({chainId, active}));
  } catch (const std::exception& error) {
    logFailure("setChainActive", error);
  }
  refetchNetworks();
  rebuildAllTokens();
  announceNetworkEnabledUpdated();
  refreshNetworks();
}

// The service's list holds main and test networks alike, so a new mode needs no fetch. The setting
// must change first, since refreshNetworks reads it back.
void Module::toggleTestNetworksEnabled() {
  m_controller->settingsService().toggleTestNetworksEnabled();
  rebuildAllTokens();
  announceNetworkEnabledUpdated();
  refreshNetworks();
}

void Module::updateNetworkEndPointValues(std::int64_t chainId, const QString& newMainRpcInput,
                                         const QString& newFailoverRpcUrl) {
  // The fetch further down replaces the service's items; this shared pointer keeps the old one
  // alive for the notice at the end.
  std::shared_ptr<network::NetworkItem> network;
  try {
    network = m_controller->networkService().getNetworkByChainId(chainId);
  } catch (const std::exception& error) {
    logFailure("getNetworkByChainId", error);
  }
  if (!network) return;
  // Spaces around a pasted URL are no part of it; an endpoint the check refuses is
  // not sent, and neither is the other one, so the chain keeps what it had.
  const QString mainUrl = newMainRpcInput.trimmed();
  const QString failoverUrl = newFailoverRpcUrl.trimmed();
  // Both URLs are checked before anything is sent. Looping over pointers lets the log tell the
  // main URL from the failover; the URL itself is left out, as it may carry a password.
  for (const QString* url : {&mainUrl, &failoverUrl}) {
    if (url->isEmpty() || isAcceptedRpcUrl(*url)) continue;
    kLog.warn("refused RPC URL: not http(s) or ws(s) with a host and without user info",
              {{"chainId", std::to_string(chainId)}, {"isMainUrl", url == &mainUrl ? "true" : "false"}});
    return;
  }
  Json providers = Json::array();
  // The ids go with the role, not the position: a failover alone is sent as provider 2. Two empty
  // URLs send an empty list.
  if (!mainUrl.isEmpty()) providers.push_back(userProvider(1, chainId, mainUrl));
  if (!failoverUrl.isEmpty()) providers.push_back(userProvider(2, chainId, failoverUrl));
  try {
    callPrivateRPC("networks_setChainUserRpcProviders", Json::array({chainId, std::move(providers)}));
  } catch (const std::exception& error) {
    // Not saved: no notice of a change, but the page shows the lists as they are.
    logFailure("setChainUserRpcProviders", error);
    refetchNetworks();
    refreshNetworks();
    return;
  }
  refetchNetworks();
  // There is no direct refresh on this path, because the controller calls refreshNetworks on this
  // event.
  records::wallet::NetworkEndpointArgs args;
  args.isTest = network->isTest();
  args.networkName = network->chainName().toStdString();
  m_controller->events()->emitEvent(records::wallet::kNetworkEndPointUpdatedEvent, args);
}

void Module::fetchChainIdForUrl(const QString& url, bool isMainUrl) {
  // The answer comes back as an event, which the controller passes to chainIdFetchedForUrl;
  // isMainUrl travels along to tell which URL it concerns.
  m_controller->walletAccountService().fetchChainIdForUrl(url.toStdString(), isMainUrl);
}

void Module::chainIdFetchedForUrl(const QString& url, std::int64_t chainId, bool success, bool isMainUrl) {
  emit m_view->chainIdFetchedForUrl(url, chainId, success, isMainUrl);
}

QString Module::getBlockExplorerTxURL(std::int64_t chainId) const {
  // The search takes in both modes and inactive chains; an id that is not in the list gives an
  // empty string.
  for (const auto& network : m_controller->networkService().flatNetworks())
    if (network && network->chainId() == chainId) return network->blockExplorerURL() + QStringLiteral("/tx");
  return QString();
}

}  // namespace wallet_networks
