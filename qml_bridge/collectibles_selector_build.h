// What one collectibles selector shows, computed from the collectibles the module
// supplies, the known networks and the selector's filter: the flat rows (filtered by
// account, chain and privileges, or one pinned collectible alone) sorted with community
// collectibles first, and the group rows cut from them, one per community or collection.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/collectibles_selector_flat_model.h"
#include "qml_bridge/collectibles_selector_model.h"
#include "qml_bridge/collectibles_selector_source.h"

namespace bridge {

struct CollectiblesSelectorItems {
  std::vector<CollectiblesSelectorFlatItem> flat;
  std::vector<CollectiblesSelectorItem> groups;
};

// How many of the collectible the account holds (owner addresses compared with ASCII
// letters lowered; `accountLower` already is), or all owners together for an empty
// account. The sum stops at the 64-bit limits instead of wrapping.
qlonglong balanceForAccount(const CollectiblesSelectorSourceItem& item, const QString& accountLower);

// The thumbnail, else the image, else the media URL.
QString collectibleIcon(const CollectiblesSelectorSourceItem& item);

// Descending by community id, then ascending by collection uid; texts by their UTF-8
// bytes, a prefix first.
int compareFlatItems(const CollectiblesSelectorFlatItem& a, const CollectiblesSelectorFlatItem& b);

CollectiblesSelectorItems buildSelectorItems(const std::vector<CollectiblesSelectorSourceItem>& sourceItems,
                                             const std::vector<CollectiblesSelectorNetwork>& networks,
                                             const CollectiblesSelectorFilter& filter);

}  // namespace bridge
