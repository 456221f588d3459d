/*
 * Holds one token's balances, one row per chain, and brings them in line with a new list without a
 * full reset. syncRows hands the work to syncListModel, giving it the chain id to match rows by, a
 * comparison that names the changed roles, and a callback that emits countChanged.
 */
#include "qml_bridge/token_selector_balances_model.h"

namespace bridge {

namespace {

const RoleTable<TokenSelectorBalanceItem>& balanceRoles() {
  using M = TokenSelectorBalancesModel;
  static const RoleTable<TokenSelectorBalanceItem> table{
      role<M::ChainId, &TokenSelectorBalanceItem::chainId>("chainId"),
      role<M::IconUrl, &TokenSelectorBalanceItem::iconUrl>("iconUrl"),
      role<M::ChainName, &TokenSelectorBalanceItem::chainName>("chainName"),
      role<M::Balance, &TokenSelectorBalanceItem::balance>("balance"),
      role<M::RawBalance, &TokenSelectorBalanceItem::rawBalance>("rawBalance"),
  };
  return table;
}

}  // namespace

// The chain id is not compared because matched rows share it. A row whose balance and rawBalance
// both changed gives {260, 261}; an unchanged row gives an empty list.
QList<int> tokenSelectorBalanceChangedRoles(const TokenSelectorBalanceItem& before,
                                            const TokenSelectorBalanceItem& after) {
  using M = TokenSelectorBalancesModel;
  QList<int> roles;
  if (valuesDiffer(before.iconUrl, after.iconUrl)) roles.append(M::IconUrl);
  if (valuesDiffer(before.chainName, after.chainName)) roles.append(M::ChainName);
  if (valuesDiffer(before.balance, after.balance)) roles.append(M::Balance);
  if (valuesDiffer(before.rawBalance, after.rawBalance)) roles.append(M::RawBalance);
  return roles;
}

TokenSelectorBalancesModel::TokenSelectorBalancesModel(std::vector<TokenSelectorBalanceItem> rows, QObject* parent)
    : RowsModel(balanceRoles(), parent) {
  // Filled directly, with no reset or countChanged, since nothing can be connected to the model
  // while it is being constructed.
  m_items.assign(rows);
}

void TokenSelectorBalancesModel::syncRows(const std::vector<TokenSelectorBalanceItem>& rows) {
  // Keyed by the chain id itself: its decimal text identifies the same rows.
  syncListModel(*this, m_items, rows, [](const TokenSelectorBalanceItem& item) { return item.chainId; },
                tokenSelectorBalanceChangedRoles, [this] { emit countChanged(); });
}

qlonglong TokenSelectorBalancesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
