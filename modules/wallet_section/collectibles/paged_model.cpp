/*
 * Keeps a list of shared entries and presents it to QML as rows with named roles. New data arrives
 * through setItems, which replaces or appends a page, or through mergeItems, which reconciles the
 * shown rows with a complete list. Both bracket row changes with the begin and end notifications
 * and then emit countChanged, while updateItem changes an entry in place and announces just the
 * roles that differ. The model fetches nothing itself: loadMore and Qt's fetchMore path only emit
 * loadMoreItems. Lookups by uid or by token data scan the rows in order.
 */
#include "modules/wallet_section/collectibles/paged_model.h"

#include <unordered_map>

#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/role_table.h"

namespace wallet_collectibles {

namespace {

constexpr vlog::Logger kLog("");

// Compares position by position, so the same owners in another order count as a change.
bool sameOwnership(const std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>>& a,
                   const std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i]->address != b[i]->address || a[i]->balance != b[i]->balance || a[i]->txTimestamp != b[i]->txTimestamp)
      return false;
  return true;
}

// In the order of CollectiblesPagedModel::Role.
const bridge::RoleTable<CollectiblesEntry>& collectibleRoles() {
  using E = CollectiblesEntry;
  // Built on the first call and shared by all instances. Position matters: contractAddress is
  // third here and 259 in Role, so a new role must go at the same place in both lists.
  static const bridge::RoleTable<E> table{
      bridge::role<&E::uid>("uid"),
      bridge::role<&E::getChainID>("chainId"),
      bridge::role<&E::getContractAddress>("contractAddress"),
      bridge::role<&E::getTokenIDAsString>("tokenId"),
      bridge::role<&E::getName>("name"),
      bridge::role<&E::getImageURL>("imageUrl"),
      bridge::role<&E::getThumbnailURL>("thumbnailUrl"),
      bridge::role<&E::getMediaURL>("mediaUrl"),
      bridge::role<&E::getMediaType>("mediaType"),
      bridge::role<&E::getBackgroundColor>("backgroundColor"),
      bridge::role<&E::collectionUid>("collectionUid"),
      bridge::role<&E::getCollectionName>("collectionName"),
      bridge::role<&E::getCollectionSlug>("collectionSlug"),
      bridge::role<&E::getCollectionImageURL>("collectionImageUrl"),
      bridge::role<&E::getOwnershipModelAsVariant>("ownership"),
      bridge::role<&E::getCommunityId>("communityId"),
      bridge::role<&E::getCommunityPrivilegesLevel>("communityPrivilegesLevel"),
      bridge::role<&E::getTokenType>("tokenType"),
      bridge::role<&E::getSoulbound>("soulbound"),
      bridge::role<&E::getIsMetaDataValid>("metadataAvailable"),
  };
  return table;
}

}  // namespace

CollectiblesPagedModel::CollectiblesPagedModel(QObject* parent) : BridgeListModel(parent) {}

CollectiblesPagedModel::~CollectiblesPagedModel() = default;

int CollectiblesPagedModel::rowCountImpl() const { return int(m_items.size()); }

QVariant CollectiblesPagedModel::dataImpl(int row, int role) const {
  // A stale or negative row yields an invalid QVariant instead of indexing outside the vector.
  if (row < 0 || row >= int(m_items.size())) return {};
  return collectibleRoles().value(*m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> CollectiblesPagedModel::roleNamesImpl() const { return collectibleRoles().roleNames(); }

void CollectiblesPagedModel::resetTo(const Entries& items) {
  notifyBeginReset();
  m_items = items;
  notifyEndReset();
  // Emitted even when the new list has as many rows as the old one, since listeners use it to
  // learn that the rows themselves were replaced.
  emit countChanged();
}

void CollectiblesPagedModel::append(const Entries& items) {
  // With 5 rows and nothing to add, the range below would be 5 to 4, which is not a valid
  // insertion.
  if (items.empty()) return;
  const int first = int(m_items.size());
  // The range is inclusive: 3 items added to 5 rows are announced as rows 5 to 7. It must be
  // announced before m_items grows.
  notifyBeginInsert(first, first + int(items.size()) - 1);
  m_items.insert(m_items.end(), items.begin(), items.end());
  notifyEndInsert();
  emit countChanged();
}

void CollectiblesPagedModel::setHasMore(bool value) {
  if (m_hasMore == value) return;
  m_hasMore = value;
  emit hasMoreChanged();
}

// With 20 rows shown, offset 0 replaces them and offset 20 appends, while 10 or 40 leaves both the
// rows and hasMore as they were.
void CollectiblesPagedModel::setItems(const Entries& items, qlonglong offset, bool hasMore) {
  if (offset == 0) {
    resetTo(items);
  } else if (offset == qlonglong(m_items.size())) {
    append(items);
  } else {
    kLog.error("invalid offset");
    return;
  }
  setHasMore(hasMore);
}

// Rows that survive keep their present order, whatever order the new list has: rows A, B, C merged
// with B, D, C become B, C, D. If either side is empty there is nothing to match, and a reset does
// the job.
void CollectiblesPagedModel::mergeItems(const Entries& items) {
  if (m_items.empty() || items.empty()) {
    resetTo(items);
  } else {
    // uid to its last position in the list, in first-seen order for the appending.
    std::unordered_map<std::string, std::size_t> positions;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // A uid that occurs twice keeps one place in order, but its position moves to the later
      // occurrence, so the last record wins.
      const auto [it, fresh] = positions.insert_or_assign(items[i]->uid(), i);
      if (fresh) order.push_back(items[i]->uid());
    }
    bool updated = false;
    std::vector<int> removals;
    for (int row = 0; row < int(m_items.size()); ++row) {
      const auto found = positions.find(m_items[std::size_t(row)]->uid());
      if (found == positions.end()) {
        removals.push_back(row);
        continue;
      }
      // updateItem stands left of the || on purpose: the other way round, the first updated row
      // would short-circuit the updates of all later ones.
      if (items[found->second]->record()) updated = updateItem(row, items[found->second]->record()) || updated;
      // Dropping matched uids leaves just the new ones in positions for the appending below. A
      // second row with the same uid then finds no match and is removed.
      positions.erase(found);
    }
    for (std::size_t k = 0; k < removals.size(); ++k) {
      // removals is ascending and each erase shifts the later rows up by one: for rows 1 and 3,
      // row 1 goes first, then the old row 3 is erased at 2.
      const int row = removals[k] - int(k);
      notifyBeginRemove(row, row);
      m_items.erase(m_items.begin() + row);
      notifyEndRemove();
      emit countChanged();
    }
    if (!removals.empty()) emit countChanged();
    Entries fresh;
    for (const auto& uid : order)
      if (const auto found = positions.find(uid); found != positions.end()) fresh.push_back(items[found->second]);
    append(fresh);
    // A changed record alone leaves the count as it was, so without this signal the view would not
    // refeed the selectors with the new data.
    if (updated) emit itemsDataUpdated();
  }
  setHasMore(false);
}

// Works by snapshot: the compared roles and the owners are read before and after the entry takes
// the record. The result is true only if a role was announced, which is what mergeItems collects
// to decide on itemsDataUpdated.
bool CollectiblesPagedModel::updateItem(int row, const std::shared_ptr<collectibles::CollectibleDto>& record) {
  if (row < 0 || row >= int(m_items.size())) return false;
  CollectiblesEntry& entry = *m_items[std::size_t(row)];
  // The identity roles and the thumbnail are not compared; the ownership comes last.
  static constexpr int kCompared[] = {Name,           ImageUrl,           MediaUrl,      MediaType,
                                      BackgroundColor, CollectionName,    CollectionSlug, CollectionImageUrl,
                                      CommunityId,    CommunityPrivilegesLevel, TokenType, Soulbound,
                                      MetadataAvailable};
  // Must be filled before updateCollectible, which changes the entry in place and leaves no old
  // values to compare with.
  std::vector<QVariant> before;
  for (const int role : kCompared) before.push_back(dataImpl(row, role));
  const auto ownershipBefore = entry.getOwnership();
  if (!entry.updateCollectible(record)) return false;
  QList<int> changed;
  for (std::size_t i = 0; i < std::size(kCompared); ++i)
    if (before[i] != dataImpl(row, kCompared[i])) changed.push_back(kCompared[i]);
  if (!sameOwnership(ownershipBefore, entry.getOwnership())) changed.push_back(Ownership);
  if (changed.isEmpty()) return false;
  notifyDataChanged(row, row, changed);
  return true;
}

void CollectiblesPagedModel::setIsFetching(bool value) {
  if (m_isFetching == value) return;
  m_isFetching = value;
  emit isFetchingChanged();
}

void CollectiblesPagedModel::setIsUpdating(bool value) {
  if (m_isUpdating == value) return;
  m_isUpdating = value;
  emit isUpdatingChanged();
}

void CollectiblesPagedModel::setIsError(bool value) {
  if (m_isError == value) return;
  m_isError = value;
  emit isErrorChanged();
}

qlonglong CollectiblesPagedModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}
bool CollectiblesPagedModel::getIsFetching() const {
  BRIDGE_SLOT { return m_isFetching; };
}
bool CollectiblesPagedModel::getIsUpdating() const {
  BRIDGE_SLOT { return m_isUpdating; };
}
bool CollectiblesPagedModel::getIsError() const {
  BRIDGE_SLOT { return m_isError; };
}
bool CollectiblesPagedModel::getHasMore() const {
  BRIDGE_SLOT { return m_hasMore; };
}

// Emits whatever hasMore says; only the canFetchMore path consults that flag.
void CollectiblesPagedModel::loadMore() {
  BRIDGE_SLOT { emit loadMoreItems(); };
}

bool CollectiblesPagedModel::canFetchMoreImpl() const { return m_hasMore; }

void CollectiblesPagedModel::fetchMoreImpl() { emit loadMoreItems(); }

// Case is ignored because a hexadecimal address inside a uid may be written in upper, lower or
// mixed case. The pointer belongs to a row and must not be kept past a change of the list.
const CollectiblesEntry* CollectiblesPagedModel::findByUid(const QString& id) const {
  const std::string uid = id.toStdString();
  for (const auto& entry : m_items)
    if (equalsIgnoringAsciiCase(entry->uid(), uid)) return entry.get();
  return nullptr;
}

QString CollectiblesPagedModel::getImageUrl(const QString& id) const {
  BRIDGE_SLOT {
    const auto* entry = findByUid(id);
    return entry ? entry->getImageURL() : QString();
  };
}

QString CollectiblesPagedModel::getName(const QString& id) const {
  BRIDGE_SLOT {
    const auto* entry = findByUid(id);
    return entry ? entry->getName() : QString();
  };
}

// A matching row answers with its own uid, in its own spelling. Without one the uid is built from
// the parts, so token 7 at some address on chain 1 gets a uid though no row holds it; an empty
// token, an empty address or a chain id of 0 or less gives an empty string. The token has to be in
// decimal to match a row.
QString CollectiblesPagedModel::getUidForData(const QString& tokenId, const QString& tokenAddress,
                                              qlonglong chainId) const {
  BRIDGE_SLOT {
    const std::string token = tokenId.toStdString();
    const std::string address = tokenAddress.toStdString();
    for (const auto& entry : m_items)
      if (entry->id().contractID.chainID == chainId &&
          equalsIgnoringAsciiCase(entry->id().tokenID.toDecimal(), token) &&
          equalsIgnoringAsciiCase(entry->id().contractID.address, address))
        return QString::fromStdString(entry->uid());
    if (token.empty() || address.empty() || chainId <= 0) return QString();
    return QString::fromStdString(collectibles::makeCollectibleUid(chainId, address, token));
  };
}

}  // namespace wallet_collectibles
