// What the all collectibles module hands a collectibles selector: the collectibles it
// may offer with their owners, the known networks, and the filter one selector applies.
#pragma once

#include <QString>

#include <vector>

namespace bridge {

struct CollectiblesSelectorOwnership {
  QString accountAddress;
  qlonglong balance = 0;
};

struct CollectiblesSelectorSourceItem {
  QString uid;
  qlonglong chainId = 0;
  QString collectionUid;
  QString contractAddress;
  QString tokenId;
  qlonglong tokenType = 0;
  QString name;
  QString collectionName;
  QString mediaUrl;
  QString imageUrl;
  QString thumbnailUrl;
  QString communityId;
  QString communityName;
  QString communityImage;
  qlonglong communityPrivilegesLevel = 0;
  std::vector<CollectiblesSelectorOwnership> ownership;
};

struct CollectiblesSelectorNetwork {
  qlonglong chainId = 0;
  QString chainName;
  QString iconUrl;
};

struct CollectiblesSelectorFilter {
  QString accountKey;
  std::vector<qlonglong> enabledChainIds;  // empty: every chain
  bool filterCommunityOwnerAndMasterTokens = false;
  QString pinnedKey;  // empty: no pinned collectible
  QString pinnedName;
  QString pinnedIcon;
};

}  // namespace bridge
