/*
 * Keeps the listed addresses as plain strings, one per row, and serves them to QML through a
 * static role table. addAddresses starts the list over or extends it, depending on the offset. As
 * in any Qt list model, the vector may change only between the begin and end notifications.
 */
#include "modules/wallet_section/activity/recipients_model.h"

#include "core/log/log.h"
#include "qml_bridge/role_table.h"

namespace wallet_activity {

namespace {

constexpr vlog::Logger kLog("");

// Built on first use and shared by all instances; dataImpl and roleNamesImpl both read it, so role
// names and values cannot drift apart.
const bridge::RoleTable<std::string>& recipientRoles() {
  static const bridge::RoleTable<std::string> table{
      bridge::role<std::string>("address", +[](const std::string& address) {  // 257
        return QVariant(QString::fromStdString(address));
      }),
      // 258: a recipient row carries no saved name of its own.
      bridge::role<std::string>("hasName", +[](const std::string&) { return QVariant(false); }),
  };
  return table;
}

}  // namespace

RecipientsModel::RecipientsModel(QObject* parent) : BridgeListModel(parent) {}
RecipientsModel::~RecipientsModel() = default;

int RecipientsModel::rowCountImpl() const { return int(m_addresses.size()); }

QVariant RecipientsModel::dataImpl(int row, int role) const {
  return recipientRoles().value(m_addresses[std::size_t(row)], role);
}

QHash<int, QByteArray> RecipientsModel::roleNamesImpl() const { return recipientRoles().roleNames(); }

// Addresses are taken as given, without a check for duplicates: one that appears in two pages gets
// two rows.
bool RecipientsModel::addAddresses(const std::vector<std::string>& addresses, std::int64_t offset, bool hasMore) {
  if (offset == 0) {
    notifyBeginReset();
    m_addresses = addresses;
    notifyEndReset();
  } else if (offset == std::int64_t(m_addresses.size())) {
    if (!addresses.empty()) {
      // Must come before the vector grows. With 3 rows held, a page of 2 at offset 3 announces
      // rows 3 to 4.
      notifyBeginInsert(int(offset), int(offset) + int(addresses.size()) - 1);
      m_addresses.insert(m_addresses.end(), addresses.begin(), addresses.end());
      notifyEndInsert();
    }
  } else {
    kLog.error("offset != self.addresses.len");
    return false;
  }
  emit countChanged();
  // Runs after the rows are in place, so a listener that asks for the next page at once sees the
  // new count.
  setHasMore(hasMore);
  return true;
}

qlonglong RecipientsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_addresses.size()); };
}

void RecipientsModel::setHasMore(bool hasMore) {
  BRIDGE_SLOT {
    m_hasMore = hasMore;
    emit hasMoreChanged();
  };
}

bool RecipientsModel::getHasMore() const {
  BRIDGE_SLOT { return m_hasMore; };
}

}  // namespace wallet_activity
