// The network service's two lists as the networks models read them. The service keeps
// its networks and providers as shared items and replaces both lists on every fetch;
// the models are over the records. NetworkLists answers each request with the records
// of the items the service holds at that moment, building them again only when the
// service's lists changed since the last request, so a model that has not been reset
// yet already answers from a re-fetched list.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "records/wallet/network_dto.h"

namespace network {
class NetworkItem;
class RpcProviderItem;
class Service;
}  // namespace network

namespace wallet_networks {

using records::wallet::NetworkDto;
using records::wallet::RpcProviderDto;

// The two accessors a networks model reads through; they share one NetworkLists.
struct NetworksDataSource {
  std::function<const std::vector<NetworkDto>&()> getFlatNetworksList;
  std::function<const std::vector<RpcProviderDto>&()> getRpcProvidersList;
};

class NetworkLists {
 public:
  explicit NetworkLists(std::shared_ptr<network::Service> networkService);

  // Every network, main and test, in the service's order.
  const std::vector<NetworkDto>& networks();
  // Every provider of those networks, in the service's order.
  const std::vector<RpcProviderDto>& providers();

 private:
  std::shared_ptr<network::Service> m_networkService;
  std::vector<std::weak_ptr<const network::NetworkItem>> m_networkItems;
  std::vector<NetworkDto> m_networks;
  std::vector<std::weak_ptr<const network::RpcProviderItem>> m_providerItems;
  std::vector<RpcProviderDto> m_providers;
};

}  // namespace wallet_networks
