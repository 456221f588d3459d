// The profile's ENS usernames as the ENS usernames page lists them (QML:
// ensUsernamesModule.model): one row per chain and full name, in the order added,
// pending while its register or key-setting transaction has no outcome.
#pragma once

#include <QString>

#include "qml_bridge/rows_model.h"

namespace ens_usernames {

struct EnsUsernameItem {
  QString ensUsername;
  bool isPending = false;
  qlonglong chainId = 0;
};

class Model : public bridge::RowsModel<EnsUsernameItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit Model(QObject* parent = nullptr);

  // A row is known by its chain and its name, compared exactly.
  // Appends the item unless its pair is already a row.
  void addItem(const EnsUsernameItem& item);
  void removeItemByEnsUsername(qlonglong chainId, const QString& ensUsername);
  // The row stops being pending; nothing for a row that is not pending.
  void confirmPendingItem(qlonglong chainId, const QString& ensUsername);
  bool containsEnsUsername(qlonglong chainId, const QString& ensUsername) const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 private:
  int rowOf(qlonglong chainId, const QString& ensUsername) const;
};

}  // namespace ens_usernames
