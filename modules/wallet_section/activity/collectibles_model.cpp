/*
 * Holds the rows of the collectible filter's list and serves them to Qt views. Rows enter through
 * setItems, which checks the page's offset and announces changes around the vector update. A view
 * or QML asks for more through loadMoreItems, a signal that fetches nothing by itself. Lookups
 * scan from the first row and ignore ASCII case.
 */
#include "modules/wallet_section/activity/collectibles_model.h"

#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "qml_bridge/role_table.h"
#include "records/collectibles/collectible_unique_id.h"

namespace wallet_activity {

namespace {

constexpr vlog::Logger kLog("");

QString qs(const std::string& text) { return QString::fromStdString(text); }

const bridge::RoleTable<ActivityCollectibleItem>& collectibleRoles() {
  using Item = ActivityCollectibleItem;
  // The role ids follow the order of the entries, from 257 for uid to 262 for imageUrl, so a new
  // entry goes at the end if the existing ids are to stay.
  static const bridge::RoleTable<Item> table{
      bridge::role<Item>("uid", +[](const Item& item) { return QVariant(qs(activityCollectibleUid(item))); }),  // 257
      bridge::role<Item>("chainId", +[](const Item& item) { return QVariant(qlonglong(item.chainId)); }),
      bridge::role<Item>("contractAddress", +[](const Item& item) { return QVariant(qs(item.contractAddress)); }),
      bridge::role<Item>("tokenId", +[](const Item& item) { return QVariant(qs(item.tokenId.toDecimal())); }),
      bridge::role<Item>("name", +[](const Item& item) { return QVariant(qs(item.name)); }),
      bridge::role<Item>("imageUrl", +[](const Item& item) { return QVariant(qs(item.imageUrl)); }),  // 262
  };
  return table;
}

}  // namespace

// Chain 10, contract 0xAb and token 7 give "10+0xAb+7". The address keeps the case it was received
// in, hence the case-blind comparison in findByUid.
std::string activityCollectibleUid(const ActivityCollectibleItem& item) {
  return std::to_string(item.chainId) + "+" + item.contractAddress + "+" + item.tokenId.toDecimal();
}

ActivityCollectiblesModel::ActivityCollectiblesModel(QObject* parent) : BridgeListModel(parent) {}
ActivityCollectiblesModel::~ActivityCollectiblesModel() = default;

int ActivityCollectiblesModel::rowCountImpl() const { return int(m_items.size()); }

QVariant ActivityCollectiblesModel::dataImpl(int row, int role) const {
  return collectibleRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> ActivityCollectiblesModel::roleNamesImpl() const { return collectibleRoles().roleNames(); }

bool ActivityCollectiblesModel::setItems(const std::vector<ActivityCollectibleItem>& items, std::int64_t offset,
                                         bool hasMore) {
  // With 20 rows held, offset 20 appends and offset 0 replaces, while 10 is refused before
  // anything changes, hasMore included.
  if (offset != 0 && offset != std::int64_t(m_items.size())) {
    kLog.error("invalid offset", {{"offset", offset}, {"count", qlonglong(m_items.size())}});
    return false;
  }
  if (offset == 0 && !m_items.empty()) {
    // Both ends of the range are inclusive, so an empty model must not get here: its range would
    // run from 0 to -1. Replacing 3 rows by 2 announces count 0, then 2.
    notifyBeginRemove(0, int(m_items.size()) - 1);
    m_items.clear();
    notifyEndRemove();
    emit countChanged();
  }
  if (!items.empty()) {
    const int first = int(m_items.size());
    // With 3 rows held and 2 added, the announced range is 3 to 4. An empty page would turn the
    // range around, hence the check above.
    notifyBeginInsert(first, first + int(items.size()) - 1);
    m_items.insert(m_items.end(), items.begin(), items.end());
    notifyEndInsert();
    emit countChanged();
  }
  if (hasMore != m_hasMore) {
    m_hasMore = hasMore;
    emit hasMoreChanged();
  }
  return true;
}

qlonglong ActivityCollectiblesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

bool ActivityCollectiblesModel::getHasMore() const {
  BRIDGE_SLOT { return m_hasMore; };
}

void ActivityCollectiblesModel::loadMore() {
  BRIDGE_SLOT { emit loadMoreItems(); };
}

// m_hasMore starts out true, so a view on a still empty model asks for the first page. Asking does
// not change it; the next accepted setItems does.
bool ActivityCollectiblesModel::canFetchMoreImpl() const { return m_hasMore; }

void ActivityCollectiblesModel::fetchMoreImpl() { emit loadMoreItems(); }

// The pointer leads into m_items and holds until the next setItems; it is null when no row
// matches.
const ActivityCollectibleItem* ActivityCollectiblesModel::findByUid(const QString& id) const {
  const std::string uid = id.toStdString();
  for (const ActivityCollectibleItem& item : m_items)
    if (equalsIgnoringAsciiCase(activityCollectibleUid(item), uid)) return &item;
  return nullptr;
}

QString ActivityCollectiblesModel::getImageUrl(const QString& id) const {
  BRIDGE_SLOT {
    const ActivityCollectibleItem* item = findByUid(id);
    return item ? qs(item->imageUrl) : QString();
  };
}

QString ActivityCollectiblesModel::getName(const QString& id) const {
  BRIDGE_SLOT {
    const ActivityCollectibleItem* item = findByUid(id);
    return item ? qs(item->name) : QString();
  };
}

// Token ids are compared as decimal text, so 0x10 does not find the row of token 16. The chain id
// matters just for the fallback, which needs it above 0.
QString ActivityCollectiblesModel::getUidForData(const QString& tokenId, const QString& tokenAddress,
                                                 qint64 chainId) const {
  BRIDGE_SLOT {
    const std::string id = tokenId.toStdString();
    const std::string address = tokenAddress.toStdString();
    for (const ActivityCollectibleItem& item : m_items)
      if (equalsIgnoringAsciiCase(item.tokenId.toDecimal(), id) && equalsIgnoringAsciiCase(item.contractAddress, address))
        return qs(activityCollectibleUid(item));
    if (id.empty() || address.empty() || chainId <= 0) return QString();
    return qs(collectibles::makeCollectibleUid(chainId, address, id));
  };
}

}  // namespace wallet_activity
