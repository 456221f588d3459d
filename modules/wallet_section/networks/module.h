// The wallet section's networks submodule (QML: "networksModule"): the networks and RPC
// providers the network service knows, test-networks mode and the enabled chains, and
// the user's network settings: the test-networks switch, enabling (with a toggle that
// can single out one chain), activation, the chain's own RPC URLs and the chain an RPC
// URL serves. The view is published at construction; load subscribes the controller
// and reports to the wallet section. Nothing the backend answers leaves an operation:
// a failed call is logged and the lists are still fetched again and shown.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

#include "modules/wallet_section/networks/io_interface.h"
#include "modules/wallet_section/networks/network_lists.h"
#include "modules/wallet_section/shown_view.h"
#include "qml_bridge/wallet_networks_view.h"

class EventEmitter;
namespace bridge {
namespace networks { class Model; }
class RpcProvidersModel;
}  // namespace bridge
namespace network { class Service; }
namespace settings { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }

namespace wallet_networks {

class Controller;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<network::Service> networkService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<settings::Service> settingsService);
  ~Module() override;

  void load() override;
  bool isLoaded() const override;
  void viewDidLoad() override;
  void toggleTestNetworksEnabled() override;
  void setNetworksState(const std::vector<std::int64_t>& chainIds, bool enabled) override;
  void refreshNetworks() override;
  void setNetworkActive(std::int64_t chainId, bool active) override;
  void updateNetworkEndPointValues(std::int64_t chainId, const QString& newMainRpcInput,
                                   const QString& newFailoverRpcUrl) override;
  void fetchChainIdForUrl(const QString& url, bool isMainUrl) override;
  void chainIdFetchedForUrl(const QString& url, std::int64_t chainId, bool success, bool isMainUrl) override;
  NetworksDataSource getNetworksDataSource() override;

  bridge::WalletNetworksView& view() const { return *m_view; }
  const QVariant& viewVariant() const { return m_view.variant(); }

 private:
  // What the view asks and hands over (ViewPort forwards here).
  class ViewPort;
  void toggleNetwork(std::int64_t chainId);
  QString getBlockExplorerTxURL(std::int64_t chainId) const;

  // The networks of the current mode: those whose test flag is the view's and that
  // are active, in list order.
  std::vector<std::int64_t> currentChainIds(bool enabledOnly) const;
  // Fetches the network service's lists again; a failure is logged and the lists
  // stay as they were.
  void refetchNetworks();
  void announceNetworkEnabledUpdated();
  void rebuildAllTokens();

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<NetworkLists> m_lists;
  std::unique_ptr<ViewPort> m_viewPort;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<bridge::networks::Model> m_flatNetworks;
  std::unique_ptr<bridge::RpcProvidersModel> m_rpcProviders;
  wallet_section::ShownView<bridge::WalletNetworksView> m_view;
  bool m_areTestNetworksEnabled = false;
  QString m_enabledChainIds;
  bool m_moduleLoaded = false;
};

}  // namespace wallet_networks
