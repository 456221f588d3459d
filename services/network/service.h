// The network service: the chains the wallet knows, as the backend lists them, and
// the app network that ENS and other per-chain lookups use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/wallet/network_dto.h"

class EventEmitter;
namespace settings { class Service; }

namespace network {

using records::wallet::NetworkDto;

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService);

  // Fetches the network list; a failure is logged and the list stays empty until a
  // lookup fetches it again.
  void init();
  // Replaces the list with the backend's ("networks_getFlatEthereumChains"). A
  // failed call or an undecodable reply raises and keeps the previous list.
  void fetchNetworks();
  // The first network of that chain; an empty list is fetched first.
  std::optional<NetworkDto> getNetworkByChainId(std::int64_t chainId);
  // The app network: chain 11155111 with test networks enabled, else chain 1. When
  // the list holds no such chain it logs, asks the application to quit and gives
  // none; a failed fetch reaches the caller.
  std::optional<NetworkDto> resolveAppNetwork();

  const std::vector<NetworkDto>& flatNetworks() const { return m_flatNetworks; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::vector<NetworkDto> m_flatNetworks;
};

}  // namespace network
