/*
 * Keeps the profile rows in a vector and serves them to QML through one role table, which answers
 * both the role names and the cell values. Changes to the rows are bracketed by the base model's
 * begin and end notifications, and countChanged follows once the vector has its new size.
 */
#include "modules/onboarding/login_accounts_model.h"

#include "qml_bridge/role_table.h"

namespace onboarding {
namespace {

// Each role with its LoginAccountsModel::Role value, in that order.
const bridge::RoleTable<LoginAccountItem>& loginAccountRoles() {
  using Item = LoginAccountItem;
  using M = LoginAccountsModel;
  // Built on the first call and shared by all instances. quilletCreatedAccount has no field of its
  // own: it is true when quilletPairing is not empty.
  static const bridge::RoleTable<Item> table{
      bridge::role<M::Order, &Item::order>("order"),
      bridge::role<M::Username, &Item::username>("username"),
      bridge::role<M::Icon, &Item::icon>("icon"),
      bridge::role<M::ThumbnailImage, &Item::thumbnailImage>("thumbnailImage"),
      bridge::role<M::LargeImage, &Item::largeImage>("largeImage"),
      bridge::role<M::KeyUid, &Item::keyUid>("keyUid"),
      bridge::role<M::ColorId, &Item::colorId>("colorId"),
      bridge::role<M::QuilletPairing, &Item::quilletPairing>("quilletPairing"),
      bridge::role<M::QuilletCreatedAccount>(
          "quilletCreatedAccount", +[](const Item& item) { return QVariant(!item.quilletPairing.isEmpty()); }),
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
    // An unknown key UID runs through the loop without any notification, so views and count stay
    // untouched.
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
  // The row is not checked here: it must lie between 0 and rowCountImpl() - 1.
  return loginAccountRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> LoginAccountsModel::roleNamesImpl() const { return loginAccountRoles().roleNames(); }

}  // namespace onboarding
