/*
 * Serves balance rows, held through shared pointers, to a view. The constructor fills the rows
 * directly, while later updates go through a merge that matches rows by token and account and
 * compares the two fields that may change. Row pointers must not be null, since the key and the
 * comparison dereference them.
 */
#include "qml_bridge/balances_model.h"

namespace bridge {

namespace {

const RoleTable<BalanceItem>& balanceItemRoles() {
  using M = BalancesModel;
  static const RoleTable<BalanceItem> table{
      role<M::Account, &BalanceItem::account>("account"),
      role<M::GroupKey, &BalanceItem::groupKey>("groupKey"),
      role<M::TokenKey, &BalanceItem::tokenKey>("tokenKey"),
      role<M::ChainId, &BalanceItem::chainId>("chainId"),
      role<M::TokenAddress, &BalanceItem::tokenAddress>("tokenAddress"),
      role<M::Balance, &BalanceItem::balanceText>("balance"),
      role<M::Loading, &BalanceItem::loading>("loading"),
  };
  return table;
}

}  // namespace

// Text carries the full 256-bit amount, which a double or a 64-bit integer could not hold exactly.
QString BalanceItem::balanceText() const { return QString::fromStdString(balance.toDecimal()); }

// Both parts are needed: one token can have a row for each of several accounts.
QString balanceItemKey(const std::shared_ptr<BalanceItem>& item) {
  return item->tokenKey + QLatin1Char('|') + item->account;
}

// The comparison reads through the pointers. If both point to the same object, nothing differs and
// no role is reported, so an updated balance must arrive in a new object to be noticed here.
QList<int> balanceItemChangedRoles(const std::shared_ptr<BalanceItem>& before,
                                   const std::shared_ptr<BalanceItem>& after) {
  using M = BalancesModel;
  QList<int> roles;
  // The group key, chain and token address follow from the token key, which with the
  // account makes the row's key: only the amount and its loading change on a row.
  if (before->balance != after->balance) roles << M::Balance;
  if (before->loading != after->loading) roles << M::Loading;
  return roles;
}

BalancesModel::BalancesModel(std::vector<std::shared_ptr<BalanceItem>> rows, QObject* parent)
    : RowsModel(balanceItemRoles(), parent) {
  m_items.assign(rows);
}

void BalancesModel::syncRows(const std::vector<std::shared_ptr<BalanceItem>>& rows) {
  syncListModel(*this, m_items, rows, balanceItemKey, balanceItemChangedRoles, [this] { emit countChanged(); });
}

qlonglong BalancesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
