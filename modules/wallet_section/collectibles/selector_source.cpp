/*
 * Flattens wallet entries and network records into the plain value structs that the collectibles
 * selectors take as their source. The functions keep no state and only read their input, so the
 * results are snapshots: later changes reach a selector only when the lists are built and set
 * again. Balances are narrowed from 256 to 64 bits on the way.
 */
#include "modules/wallet_section/collectibles/selector_source.h"

#include <limits>

#include "core/utils/uint256.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "records/collectibles/collectible_dto.h"
#include "services/network/network_items.h"
#include "services/network/service.h"

namespace wallet_collectibles {

// The limit is 9223372036854775807. Without the check, a balance of 2^64 + 3 would keep just its
// lowest limb and come out as 3.
qlonglong selectorBalance(const UInt256& balance) {
  constexpr auto kMax = std::numeric_limits<qlonglong>::max();
  if (balance > UInt256(std::uint64_t(kMax))) return kMax;
  return qlonglong(balance.limbs()[0]);
}

std::vector<bridge::CollectiblesSelectorSourceItem> selectorSourceItems(
    const std::vector<std::shared_ptr<CollectiblesEntry>>& entries) {
  std::vector<bridge::CollectiblesSelectorSourceItem> out;
  out.reserve(entries.size());
  for (const auto& entry : entries) {
    // Skipped entries leave no gap, so an index in the result need not be the row in the paged
    // model; match by uid.
    if (!entry || entry->getSoulbound()) continue;
    bridge::CollectiblesSelectorSourceItem item;
    item.uid = QString::fromStdString(entry->uid());
    item.chainId = entry->getChainID();
    item.collectionUid = QString::fromStdString(entry->collectionUid());
    item.contractAddress = entry->getContractAddress();
    item.tokenId = entry->getTokenIDAsString();
    item.tokenType = entry->getTokenType();
    item.name = entry->getName();
    item.collectionName = entry->getCollectionName();
    item.mediaUrl = entry->getMediaURL();
    item.imageUrl = entry->getImageURL();
    item.thumbnailUrl = entry->getThumbnailURL();
    item.communityId = entry->getCommunityId();
    item.communityName = entry->getCommunityNameRaw();
    item.communityImage = entry->getCommunityImage();
    item.communityPrivilegesLevel = entry->getCommunityPrivilegesLevel();
    // An entry without owners is still pushed, with an empty ownership list.
    for (const auto& owner : entry->getOwnership())
      if (owner) item.ownership.push_back({QString::fromStdString(owner->address), selectorBalance(owner->balance)});
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<bridge::CollectiblesSelectorNetwork> selectorNetworks(const network::Service& networks) {
  std::vector<bridge::CollectiblesSelectorNetwork> out;
  for (const auto& n : networks.flatNetworks())
    if (n) out.push_back({n->chainId(), n->chainName(), n->iconUrl()});
  return out;
}

}  // namespace wallet_collectibles
