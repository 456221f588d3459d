/*
 * Keeps the activity rows in a vector and wraps each change to it in the matching begin and end
 * notification, so that attached views stay in step. Pages arrive through setEntries, while
 * insertEntries and removeEntries change single rows in between. The refresh methods leave the
 * rows in place and only announce that their role should be read again.
 */
#include "modules/wallet_section/activity/model.h"

#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "qml_bridge/role_table.h"

namespace wallet_activity {

namespace {

constexpr vlog::Logger kLog("");

const bridge::RoleTable<ActivityEntryRef>& activityRoles() {
  static const bridge::RoleTable<ActivityEntryRef> table{
      // 257; an empty slot gives no value.
      bridge::role<ActivityEntryRef>("activityEntry", +[](const ActivityEntryRef& entry) {
        // The variant holds a bare pointer without ownership; the item lives only as long as a
        // shared_ptr to it, such as the one in the row.
        return entry ? QVariant::fromValue(static_cast<QObject*>(entry.get())) : QVariant();
      }),
  };
  return table;
}

}  // namespace

ActivityModel::ActivityModel(QObject* parent) : BridgeListModel(parent) {}
ActivityModel::~ActivityModel() = default;

int ActivityModel::rowCountImpl() const { return int(m_entries.size()); }

QVariant ActivityModel::dataImpl(int row, int role) const {
  return activityRoles().value(m_entries[std::size_t(row)], role);
}

QHash<int, QByteArray> ActivityModel::roleNamesImpl() const { return activityRoles().roleNames(); }

bool ActivityModel::setEntries(const std::vector<ActivityEntryRef>& entries, std::int64_t offset, bool hasMore) {
  // With 50 rows held, offset 50 appends and offset 40 is refused. On an empty model offset 0 is
  // also the row count, and the reset is what runs.
  if (offset == 0) {
    notifyBeginReset();
    m_entries = entries;
    notifyEndReset();
  } else if (offset == std::int64_t(m_entries.size())) {
    if (!entries.empty()) {
      // The last row is inclusive: 10 entries at offset 50 announce rows 50 to 59. An empty page
      // would announce 50 to 49, which is no valid range, hence the check before it.
      notifyBeginInsert(int(offset), int(offset) + int(entries.size()) - 1);
      m_entries.insert(m_entries.end(), entries.begin(), entries.end());
      notifyEndInsert();
    }
  } else {
    kLog.error("offset != self.entries.len");
    return false;
  }
  // An empty page at the end also gets here, so hasMore can turn false without a new row.
  emit countChanged();
  m_hasMore = hasMore;
  emit hasMoreChanged();
  return true;
}

void ActivityModel::clearEntries() {
  notifyBeginReset();
  m_entries.clear();
  notifyEndReset();
}

void ActivityModel::insertEntries(const std::vector<ActivityEntryRef>& entries, const std::vector<std::int64_t>& positions) {
  // Working from the back keeps earlier positions valid. Rows A, B with X for 0 and Y for 1 become
  // A, Y, B and then X, A, Y, B; from the front, Y would land before A.
  for (std::size_t i = entries.size(); i-- > 0;) {
    // An entry with no matching position gets -1 and is skipped below; a position equal to the row
    // count appends.
    const std::int64_t position = i < positions.size() ? positions[i] : -1;
    if (position < 0 || position > std::int64_t(m_entries.size())) {
      kLog.error("activity entry position out of range", {{"position", position}, {"count", qlonglong(m_entries.size())}});
      continue;
    }
    notifyBeginInsert(int(position), int(position));
    m_entries.insert(m_entries.begin() + position, entries[i]);
    notifyEndInsert();
  }
  emit countChanged();
}

int ActivityModel::removeEntries(const std::vector<activity::TransactionIdentityDto>& identities) {
  int removed = 0;
  // Going down, an erase shifts only rows already visited. The test comes before the decrement, so
  // the unsigned index never wraps inside the body.
  for (std::size_t row = m_entries.size(); row-- > 0;) {
    const ActivityEntryRef& entry = m_entries[row];
    const activity::TransactionIdentityDto* transaction = entry ? entry->metadata().transaction.get() : nullptr;
    // Empty slots and entries without a transaction have nothing to compare and stay.
    if (!transaction) continue;
    bool matches = false;
    for (const auto& identity : identities)
      matches = matches || (identity.chainId == transaction->chainId &&
                            equalsIgnoringAsciiCase(identity.hash, transaction->hash) &&
                            equalsIgnoringAsciiCase(identity.address, transaction->address));
    if (!matches) continue;
    notifyBeginRemove(int(row), int(row));
    // The entry reference and the transaction pointer lead into this row and must not be used
    // after the erase.
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(row));
    notifyEndRemove();
    ++removed;
  }
  if (removed) emit countChanged();
  return removed;
}

void ActivityModel::refreshRowsWithAddress(const std::string& address) {
  for (std::size_t row = 0; row < m_entries.size(); ++row) {
    const ActivityEntryRef& entry = m_entries[row];
    if (!entry) continue;
    if (equalsIgnoringAsciiCase(entry->getSender().toStdString(), address) ||
        equalsIgnoringAsciiCase(entry->getRecipient().toStdString(), address))
      notifyDataChanged(int(row), int(row), {activityRoles().lastRole()});
  }
}

void ActivityModel::refreshEntryAmounts(currency::Service& currencyService) {
  for (const ActivityEntryRef& entry : m_entries)
    if (entry) entry->refreshAmounts(currencyService);
  // The items' amounts are constant properties: QML reads them again only when the
  // row is announced.
  if (!m_entries.empty()) notifyDataChanged(0, int(m_entries.size()) - 1, {activityRoles().lastRole()});
}

qlonglong ActivityModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_entries.size()); };
}

void ActivityModel::setHasMore(bool hasMore) {
  BRIDGE_SLOT {
    m_hasMore = hasMore;
    emit hasMoreChanged();
  };
}

bool ActivityModel::getHasMore() const {
  BRIDGE_SLOT { return m_hasMore; };
}

}  // namespace wallet_activity
