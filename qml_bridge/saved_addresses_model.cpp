#include "qml_bridge/saved_addresses_model.h"

#include "core/utils/ascii_case.h"

namespace bridge {

namespace {

const RoleTable<SavedAddressItem>& savedAddressRoles() {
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

SavedAddressesModel::SavedAddressesModel(QObject* parent) : RowsModel(savedAddressRoles(), parent) {}

void SavedAddressesModel::setItems(const std::vector<SavedAddressItem>& items) {
  syncItems(
      items,
      [](const SavedAddressItem& item) {
        return QString::fromStdString(asciiLower(item.address.toStdString())) + (item.isTest ? QStringLiteral(":test") : QStringLiteral(":main"));
      },
      [this] { emit countChanged(); });
}

qlonglong SavedAddressesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
