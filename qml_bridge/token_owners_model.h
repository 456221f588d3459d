// The holders of one community token, in the order given. Shared by every copy of the
// token's item.
#pragma once

#include <QStringList>

#include <vector>

#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_owners_item.h"

namespace bridge {

class TokenOwnersModel : public RowsModel<TokenOwnersItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ count NOTIFY countChanged)
 public:
  enum Role { Name = kFirstRole, ContactId, ImageSource, NumberOfMessages, WalletAddress, Amount,
              RemotelyDestructState };

  explicit TokenOwnersModel(QObject* parent = nullptr);

  // Replaces every row (reset, then countChanged).
  void setItems(const std::vector<TokenOwnersItem>& items);
  // Recomputes each holder's remote-destruct state; one dataChanged per row that changed.
  void updateRemotelyDestructState(const QStringList& addresses);

 signals:
  void countChanged();

 public slots:
  qlonglong count() const;
};

}  // namespace bridge
