#include "modules/onboarding/login_accounts_model.h"

#include "qml_bridge/role_table.h"

namespace onboarding {
namespace {

// In the order of LoginAccountsModel::Role.
const bridge::RoleTable<LoginAccountItem>& loginAccountRoles() {
  using Item = LoginAccountItem;
  static const bridge::RoleTable<Item> table{
      bridge::role<&Item::order>("order"),
      bridge::role<&Item::username>("username"),
      bridge::role<&Item::icon>("icon"),
      bridge::role<&Item::thumbnailImage>("thumbnailImage"),
      bridge::role<&Item::largeImage>("largeImage"),
      bridge::role<&Item::keyUid>("keyUid"),
      bridge::role<&Item::colorId>("colorId"),
      bridge::role<&Item::quilletPairing>("quilletPairing"),
      bridge::role("quilletCreatedAccount", +[](const Item& item) { return QVariant(!item.quilletPairing.isEmpty()); }),
  };
  return table;
}

}  // namespace

LoginAccountsModel::LoginAccountsModel(QObject* parent) : BridgeListModel(parent) {}

void LoginAccountsModel::setItems(const std::vector<LoginAccountItem>& items) {
  notifyBeginReset();
  m_items = items;
  notifyEndReset();
  emit countChanged();
}

void LoginAccountsModel::removeItemByKeyUid(const QString& keyUid) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    if (m_items[row].keyUid != keyUid) continue;
    notifyBeginRemove(int(row), int(row));
    m_items.erase(m_items.begin() + std::ptrdiff_t(row));
    notifyEndRemove();
    emit countChanged();
    return;
  }
}

qlonglong LoginAccountsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

int LoginAccountsModel::rowCountImpl() const { return int(m_items.size()); }

QVariant LoginAccountsModel::dataImpl(int row, int role) const {
  return loginAccountRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> LoginAccountsModel::roleNamesImpl() const { return loginAccountRoles().roleNames(); }

}  // namespace onboarding
