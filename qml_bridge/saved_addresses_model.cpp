/*
 * Holds the saved addresses as list rows, replaced as a whole, and finds one by address and
 * network kind for callers that need a copy.
 */
#include "qml_bridge/saved_addresses_model.h"

#include "core/utils/ascii_case.h"

namespace bridge {

namespace {

const QString kZeroAddress = QStringLiteral("0x0000000000000000000000000000000000000000");

const RoleTable<SavedAddressItem>& savedAddressRoles() {
  // The order here, not that of the struct's fields, sets the role numbers.
  static const RoleTable<SavedAddressItem> table{
      role<&SavedAddressItem::name>("name"),
      role<&SavedAddressItem::address>("address"),
      role<&SavedAddressItem::mixedcaseAddress>("mixedcaseAddress"),
      role<&SavedAddressItem::ens>("ens"),
      role<&SavedAddressItem::colorId>("colorId"),
      role<&SavedAddressItem::isTest>("isTest"),
  };
  return table;
}

}  // namespace

bool SavedAddressItem::isEmpty() const { return (address.isEmpty() || address == kZeroAddress) && ens.isEmpty(); }

SavedAddressesModel::SavedAddressesModel(QObject* parent) : RowsModel(savedAddressRoles(), parent) {}

void SavedAddressesModel::setItems(const std::vector<SavedAddressItem>& items) {
  resetItems(items);
  emit countChanged();
  // The new rows are already in place, so a handler can look its address up; an address that
  // dropped out gets no itemChanged.
  for (const auto& item : m_items) emit itemChanged(item.address);
}

SavedAddressItem SavedAddressesModel::getItemByAddress(const QString& address, bool isTest) const {
  if (address.isEmpty() || address == kZeroAddress) return {};
  const std::string wanted = address.toStdString();
  // The kind is compared first, so only rows of the wanted kind have their address converted.
  for (const auto& item : m_items)
    if (item.isTest == isTest && equalsIgnoringAsciiCase(item.address.toStdString(), wanted)) return item;
  return {};
}

qlonglong SavedAddressesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
