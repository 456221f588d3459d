#include "modules/wallet_section/networks/network_lists.h"

#include <utility>

#include "services/network/service.h"

namespace wallet_networks {

namespace {

// Rebuilds `records` from `items` when the items are not the ones `kept` names. Items
// never change once built, so the same items mean the same records. The weak
// references compare by owner, which no later item can share (an address can).
template <class Item, class Record>
void follow(const std::vector<std::shared_ptr<Item>>& items, std::vector<std::weak_ptr<const Item>>& kept,
            std::vector<Record>& records) {
  bool same = items.size() == kept.size();
  for (std::size_t i = 0; same && i < items.size(); ++i)
    same = !kept[i].owner_before(items[i]) && !items[i].owner_before(kept[i]) && !kept[i].expired();
  if (same) return;
  kept.clear();
  records.clear();
  kept.reserve(items.size());
  records.reserve(items.size());
  for (const auto& item : items) {
    kept.push_back(item);
    records.push_back(item ? item->dto() : Record());
  }
}

}  // namespace

NetworkLists::NetworkLists(std::shared_ptr<network::Service> networkService)
    : m_networkService(std::move(networkService)) {}

const std::vector<NetworkDto>& NetworkLists::networks() {
  follow(m_networkService->flatNetworks(), m_networkItems, m_networks);
  return m_networks;
}

const std::vector<RpcProviderDto>& NetworkLists::providers() {
  follow(m_networkService->flatRpcProviders(), m_providerItems, m_providers);
  return m_providers;
}

}  // namespace wallet_networks
