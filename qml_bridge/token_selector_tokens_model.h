// One token's entries per chain (token key and chain id) in the token selector, nested in a
// TokenSelectorModel row. Any change of the list resets the whole model.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct TokenSelectorTokenEntry {
  QString key;
  qlonglong chainId = 0;
};

class TokenSelectorTokensModel : public RowsModel<TokenSelectorTokenEntry> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { Key = kFirstRole, ChainId };

  // A model that holds `rows` from the start, announced to nobody.
  explicit TokenSelectorTokensModel(std::vector<TokenSelectorTokenEntry> rows = {}, QObject* parent = nullptr);

  // When `rows` differs from the rows (length, or key or chain at any place): one reset to
  // `rows`, then countChanged. An equal list changes nothing.
  void replaceIfDifferent(const std::vector<TokenSelectorTokenEntry>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
