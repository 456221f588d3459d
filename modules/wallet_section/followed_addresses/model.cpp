/*
 * Shows rows of followed addresses to QML through a table that ties each role name to a row field,
 * and reports their count.
 */
#include "modules/wallet_section/followed_addresses/model.h"

namespace wallet_followed_addresses {

namespace {

const bridge::RoleTable<FollowingAddressRow>& followingRoles() {
  using namespace bridge;
  // Built on the first call and shared by every model, so the reference returned stays valid after
  // the call.
  static const RoleTable<FollowingAddressRow> table{
      role<&FollowingAddressRow::address>("address"),
      role<&FollowingAddressRow::ensName>("ensName"),
      role<&FollowingAddressRow::tags>("tags"),
      role<&FollowingAddressRow::name>("name"),
      role<&FollowingAddressRow::avatar>("avatar"),
  };
  return table;
}

}  // namespace

FollowingAddressesModel::FollowingAddressesModel(QObject* parent) : RowsModel(followingRoles(), parent) {}

void FollowingAddressesModel::setItems(const std::vector<FollowingAddressRow>& rows) {
  resetItems(rows);
  emit countChanged();
}

qlonglong FollowingAddressesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(items().size()); };
}

}  // namespace wallet_followed_addresses
