// One token's balances per chain in the token selector, nested in a TokenSelectorModel row.
#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct TokenSelectorBalanceItem {
  qlonglong chainId = 0;
  QString iconUrl;
  QString chainName;
  double balance = 0;
  QString rawBalance;
};

// iconUrl 258, chainName 259, balance 260, rawBalance 261, in this order; the chain id is
// the row's key.
QList<int> tokenSelectorBalanceChangedRoles(const TokenSelectorBalanceItem& before,
                                            const TokenSelectorBalanceItem& after);

class TokenSelectorBalancesModel : public RowsModel<TokenSelectorBalanceItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { ChainId = kFirstRole, IconUrl, ChainName, Balance, RawBalance };

  // A model that holds `rows` from the start, announced to nobody.
  explicit TokenSelectorBalancesModel(std::vector<TokenSelectorBalanceItem> rows = {}, QObject* parent = nullptr);

  // Brings the rows in line with `rows` by chain, then countChanged if rows came or went.
  void syncRows(const std::vector<TokenSelectorBalanceItem>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
