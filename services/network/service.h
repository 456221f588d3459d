// The network service: the chains the wallet knows, as the backend lists them, with
// their RPC providers; the networks current for the test-network setting; and the
// app network that ENS and other per-chain lookups use. Not a QObject: the lists
// are replaced as a whole by each fetch and handed out as shared items.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "services/network/network_items.h"

class EventEmitter;
namespace settings { class Service; }

namespace network {

using records::wallet::NetworkDto;

class Service {
 public:
  // What ends the program with a failure (exit code 1) and a message for the person.
  using QuitWithFailure = std::function<void(const QString& message)>;

  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService);

  // The application controller's way of ending the program when the app network
  // is missing; without one the event loop ends with exit code 1.
  void setQuitWithFailure(QuitWithFailure quitWithFailure);

  // Fetches the network list; a failure is logged and the list stays empty until a
  // lookup fetches it again.
  void init();
  // Replaces both lists with the backend's ("networks_getFlatEthereumChains"). A
  // failed call or an undecodable reply raises and keeps the previous lists.
  void fetchNetworks();
  // The first network of that chain; an empty list is fetched first.
  std::shared_ptr<NetworkItem> getNetworkByChainId(std::int64_t chainId);
  // The active networks whose test flag is the test-network setting, in list order;
  // never fetches.
  std::vector<std::shared_ptr<NetworkItem>> getCurrentNetworks() const;
  std::vector<std::int64_t> getCurrentChainIds() const;
  // The current networks that are also enabled.
  std::vector<std::int64_t> getEnabledChainIds() const;
  // The app network: chain 11155111 with test networks enabled, else chain 1. When
  // the list holds no such chain it logs, ends the program with a failure and gives
  // none; once the end is under way, later callers get none without a word more. A
  // failed fetch reaches the caller.
  std::shared_ptr<NetworkItem> resolveAppNetwork();

  const std::vector<std::shared_ptr<NetworkItem>>& flatNetworks() const { return m_flatNetworks; }
  const std::vector<std::shared_ptr<RpcProviderItem>>& flatRpcProviders() const { return m_flatRpcProviders; }

 private:
  bool testNetworksEnabled() const;

  std::shared_ptr<EventEmitter> m_events;
  std::vector<std::shared_ptr<NetworkItem>> m_flatNetworks;
  std::vector<std::shared_ptr<RpcProviderItem>> m_flatRpcProviders;
  std::shared_ptr<settings::Service> m_settingsService;
  QuitWithFailure m_quitWithFailure;
  // The missing app network was reported and the program is ending.
  bool m_appNetworkMissingReported = false;
};

}  // namespace network
