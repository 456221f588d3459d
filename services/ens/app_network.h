// The app network as the ENS service and its page see it.
#pragma once

#include <cstdint>
#include <memory>

namespace network {
class NetworkItem;
class Service;
}  // namespace network

namespace ens {

// The app network, or none when there is no network service or its list cannot be
// fetched (logged): the ENS lookups then act as without an app network.
std::shared_ptr<network::NetworkItem> appNetworkOf(network::Service* networkService);
// The app network's chain id into chainId; false when there is none.
bool appChainIdOf(network::Service* networkService, std::int64_t& chainId);

}  // namespace ens
