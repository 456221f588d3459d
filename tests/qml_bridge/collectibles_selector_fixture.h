// One collectible of a selector's source: its uid, chain and collection, a name and an
// image made from them, its community with a privileges level, and its owners.
#pragma once

#include <utility>
#include <vector>

#include "qml_bridge/collectibles_selector_source.h"

namespace bridge_test {

inline bridge::CollectiblesSelectorSourceItem collectible(const QString& uid, qlonglong chain,
                                                         const QString& collection,
                                                         std::vector<bridge::CollectiblesSelectorOwnership> owners,
                                                         const QString& community = {}, qlonglong level = 3) {
  bridge::CollectiblesSelectorSourceItem item;
  item.uid = uid;
  item.chainId = chain;
  item.collectionUid = collection;
  item.collectionName = "name of " + collection;
  item.name = "token " + uid;
  item.imageUrl = "https://img/" + uid;
  item.communityId = community;
  item.communityPrivilegesLevel = level;
  item.ownership = std::move(owners);
  return item;
}

}  // namespace bridge_test
