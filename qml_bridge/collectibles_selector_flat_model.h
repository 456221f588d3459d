// The collectibles selector as one flat list: one row per collectible and chain.
#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct CollectiblesSelectorFlatItem {
  QString key;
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
  QString icon;
  QString iconUrl;
  QString chainName;
  QString communityId;
  QString communityName;
  QString communityImage;
  qlonglong communityPrivilegesLevel = 0;
  qlonglong balance = 0;
  QString groupingKey;  // the group the row belongs to (community, else collection); no role
};

// The identity of a row: the collectible's key, "@", its chain id, so that one collectible
// on two chains gives two rows.
QString collectiblesSelectorFlatKey(const CollectiblesSelectorFlatItem& item);

// name 264, icon 269, thumbnailUrl 268, imageUrl 267, mediaUrl 266, iconUrl 270, chainName
// 271, balance 276, communityName 273, communityImage 274, in this order; the other roles
// are not compared, so a kept row that differs only there keeps the row it had.
QList<int> collectiblesSelectorFlatChangedRoles(const CollectiblesSelectorFlatItem& before,
                                                const CollectiblesSelectorFlatItem& after);

class CollectiblesSelectorFlatModel : public RowsModel<CollectiblesSelectorFlatItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role {
    Key = kFirstRole,
    Uid,
    ChainId,
    CollectionUid,
    ContractAddress,
    TokenId,
    TokenType,
    Name,
    CollectionName,
    MediaUrl,
    ImageUrl,
    ThumbnailUrl,
    Icon,
    IconUrl,
    ChainName,
    CommunityId,
    CommunityName,
    CommunityImage,
    CommunityPrivilegesLevel,
    Balance,
  };

  explicit CollectiblesSelectorFlatModel(QObject* parent = nullptr);

  // Brings the rows in line with `rows` (diff, then apply), then countChanged if rows came
  // or went.
  void syncRows(const std::vector<CollectiblesSelectorFlatItem>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
