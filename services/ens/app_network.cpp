/*
 * Resolves the app network for the ENS code, turning a missing service or a failed resolve into a
 * null pointer, and that into false for the chain id.
 */
#include "services/ens/app_network.h"

#include <exception>

#include "services/ens/ens_log.h"
#include "services/network/network_items.h"
#include "services/network/service.h"

namespace ens {

std::shared_ptr<network::NetworkItem> appNetworkOf(network::Service* networkService) {
  if (!networkService) return nullptr;
  try {
    return networkService->resolveAppNetwork();
  } catch (const std::exception& error) {
    kEnsLog.error("no app network", {{"error", error.what()}});
    return nullptr;
  }
}

bool appChainIdOf(network::Service* networkService, std::int64_t& chainId) {
  const auto network = appNetworkOf(networkService);
  if (!network) return false;
  // Written on success alone; on false the caller's value stays.
  chainId = network->chainId();
  return true;
}

}  // namespace ens
