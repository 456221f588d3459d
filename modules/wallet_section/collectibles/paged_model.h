// The collectibles the filtered accounts own (QML:
// walletSectionAllCollectibles.allCollectiblesModel), one row per collectible entry.
// Rows come page by page (setItems) or as a whole load merged into the rows shown
// (mergeItems), so that a reload never shows an empty grid in between; the flags
// say whether a fetch is running, ownership is being updated, or either failed.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/collectibles/collectible_dto.h"

namespace wallet_collectibles {

class CollectiblesEntry;

class CollectiblesPagedModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool isFetching READ getIsFetching NOTIFY isFetchingChanged FINAL)
  Q_PROPERTY(bool isUpdating READ getIsUpdating NOTIFY isUpdatingChanged FINAL)
  Q_PROPERTY(bool isError READ getIsError NOTIFY isErrorChanged FINAL)
  Q_PROPERTY(bool hasMore READ getHasMore NOTIFY hasMoreChanged FINAL)

 public:
  enum Role {
    Uid = 257, ChainId, ContractAddress, TokenId, Name, ImageUrl, ThumbnailUrl, MediaUrl, MediaType,
    BackgroundColor, CollectionUid, CollectionName, CollectionSlug, CollectionImageUrl, Ownership, CommunityId,
    CommunityPrivilegesLevel, TokenType, Soulbound, MetadataAvailable
  };
  using Entries = std::vector<std::shared_ptr<CollectiblesEntry>>;

  explicit CollectiblesPagedModel(QObject* parent = nullptr);
  ~CollectiblesPagedModel() override;

  // Offset 0 starts over, the row count appends; any other offset is logged and dropped.
  void setItems(const Entries& items, qlonglong offset, bool hasMore);
  // The whole list: rows still in it stay and take its records, the others go, the
  // new ones are appended; hasMore becomes false.
  void mergeItems(const Entries& items);
  // A newer record for one row's collectible: dataChanged for the roles that changed.
  bool updateItem(int row, const std::shared_ptr<collectibles::CollectibleDto>& record);
  const Entries& items() const { return m_items; }

  // Each announced only when it changes.
  void setIsFetching(bool value);
  void setIsUpdating(bool value);
  void setIsError(bool value);

 signals:
  void countChanged();
  void isFetchingChanged();
  void isUpdatingChanged();
  void isErrorChanged();
  void hasMoreChanged();
  void loadMoreItems();
  void itemsDataUpdated();

 public slots:
  qlonglong getCount() const;
  bool getIsFetching() const;
  bool getIsUpdating() const;
  bool getIsError() const;
  bool getHasMore() const;
  void loadMore();
  QString getImageUrl(const QString& id) const;
  QString getName(const QString& id) const;
  QString getUidForData(const QString& tokenId, const QString& tokenAddress, qlonglong chainId) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;
  // A view that reaches the end asks for more while hasMore holds; the request is
  // loadMoreItems, as the loadMore slot makes it.
  bool canFetchMoreImpl() const override;
  void fetchMoreImpl() override;

 private:
  void resetTo(const Entries& items);
  void append(const Entries& items);
  void setHasMore(bool value);
  const CollectiblesEntry* findByUid(const QString& id) const;

  Entries m_items;
  bool m_hasMore = true;
  bool m_isFetching = false;
  bool m_isUpdating = false;
  bool m_isError = false;
};

}  // namespace wallet_collectibles
