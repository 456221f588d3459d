// The collectibles that occur in an activity controller's history (QML: a
// controller's collectiblesModel), for the collectible filter: one row per
// collectible the backend listed, filled a page at a time. A row's uid joins chain
// id, contract address and decimal token id with "+"; the filter takes the
// collectibles subsystem's uid ("-"), which getUidForData gives for a row's data.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "core/utils/uint256.h"
#include "qml_bridge/bridge_list_model.h"

namespace wallet_activity {

struct ActivityCollectibleItem {
  std::int64_t chainId = 0;
  std::string contractAddress;  // as received
  UInt256 tokenId;
  std::string name;
  std::string imageUrl;
};

// "<chain id>+<contract address>+<decimal token id>".
std::string activityCollectibleUid(const ActivityCollectibleItem& item);

class ActivityCollectiblesModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool hasMore READ getHasMore NOTIFY hasMoreChanged FINAL)

 public:
  explicit ActivityCollectiblesModel(QObject* parent = nullptr);
  ~ActivityCollectiblesModel() override;

  // Offset 0 replaces the rows (removed, then inserted, each announced with
  // countChanged), the row count appends them; any other offset is refused (logged).
  // hasMore is announced only when it changes.
  bool setItems(const std::vector<ActivityCollectibleItem>& items, std::int64_t offset, bool hasMore);

  const std::vector<ActivityCollectibleItem>& items() const { return m_items; }

 signals:
  void countChanged();
  void hasMoreChanged();
  void loadMoreItems();

 public slots:
  qlonglong getCount() const;
  bool getHasMore() const;
  void loadMore();
  // The image or name of the first row whose uid is `id` (ASCII case ignored), or "".
  QString getImageUrl(const QString& id) const;
  QString getName(const QString& id) const;
  // The uid of the first row with this decimal token id and contract address (ASCII
  // case ignored, any chain); failing that "<chainId>-<tokenAddress>-<tokenId>", or ""
  // when a part is missing.
  QString getUidForData(const QString& tokenId, const QString& tokenAddress, qint64 chainId) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;
  // A view that reaches the end asks for more while hasMore holds; the request is
  // loadMoreItems, as the loadMore slot makes it.
  bool canFetchMoreImpl() const override;
  void fetchMoreImpl() override;

 private:
  const ActivityCollectibleItem* findByUid(const QString& id) const;

  std::vector<ActivityCollectibleItem> m_items;
  bool m_hasMore = true;
};

}  // namespace wallet_activity
