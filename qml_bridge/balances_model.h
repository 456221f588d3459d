// The balances of one asset group per token and account, nested in a row of the grouped
// assets list (grouped_account_assets::Model). Rows are shared with the owner's data.
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "core/utils/uint256.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

struct BalanceItem {
  QString account;
  QString groupKey;
  QString tokenKey;
  qlonglong chainId = 0;
  QString tokenAddress;
  UInt256 balance;
  bool loading = false;

  QString balanceText() const;  // decimal
};

// tokenKey, "|", account.
QString balanceItemKey(const std::shared_ptr<BalanceItem>& item);
// balance 262, loading 263; then the other fields that back a role: groupKey 258, chainId
// 260, tokenAddress 261.
QList<int> balanceItemChangedRoles(const std::shared_ptr<BalanceItem>& before,
                                   const std::shared_ptr<BalanceItem>& after);

class BalancesModel : public RowsModel<std::shared_ptr<BalanceItem>> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { Account = kFirstRole, GroupKey, TokenKey, ChainId, TokenAddress, Balance, Loading };

  // A model that holds `rows` from the start, announced to nobody.
  explicit BalancesModel(std::vector<std::shared_ptr<BalanceItem>> rows = {}, QObject* parent = nullptr);

  void syncRows(const std::vector<std::shared_ptr<BalanceItem>>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
