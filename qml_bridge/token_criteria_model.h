// The token criteria of one token permission (what a member must hold), shown to QML
// inside a permission row.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "qml_bridge/rows_model.h"
#include "records/wallet/chain_address_table.h"

namespace bridge {

struct TokenCriteriaItem {
  QString symbol;
  QString name;
  QString amount;  // the amount in wei, as the backend wrote it
  std::int64_t type = 0;  // TokenType: 0 Native, 1 ERC20, 2 ERC721, 3 ERC1155, 4 Unknown, 5 ENS
  QString ensPattern;
  bool available = false;  // the user meets this criterion
  records::wallet::ChainAddressTable contractAddresses;  // chain id to contract address, the backend's order
  // The token's decimals, so that a screen can show the amount in whole tokens.
  std::int64_t decimals = 0;

  // The criterion's key: the ENS pattern for an ENS criterion, else the first contract
  // as "<chain id>-<address>", else empty.
  QString key() const;

  friend bool operator==(const TokenCriteriaItem&, const TokenCriteriaItem&) = default;
};

TokenCriteriaItem initTokenCriteriaItem(const QString& symbol, const QString& name, const QString& amount,
                                        std::int64_t type, const QString& ensPattern, bool available,
                                        const records::wallet::ChainAddressTable& contractAddresses);

class TokenCriteriaModel : public RowsModel<TokenCriteriaItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  explicit TokenCriteriaModel(QObject* parent = nullptr);
  ~TokenCriteriaModel() override;

  // Replaces every row with one reset, then countChanged.
  void setItems(const std::vector<TokenCriteriaItem>& items);
  std::vector<TokenCriteriaItem> getItems() const { return items().toVector(); }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
