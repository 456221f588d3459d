// The accounts of one keypair, one row per account item (role 257 "account"). Every
// keypair item owns one and shows it to QML as its accounts; the rows share their items
// with whoever else holds them.
#pragma once

#include <QString>

#include <vector>

#include "modules/shared_models/key_pair_account_item.h"
#include "modules/shared_models/object_rows_model.h"

namespace shared_models {

class KeyPairAccountModel : public ObjectRowsModel<KeyPairAccountItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  explicit KeyPairAccountModel(QObject* parent = nullptr);
  ~KeyPairAccountModel() override;

  // One model reset, then countChanged.
  void setItems(const std::vector<KeyPairAccountItemPtr>& items);
  // Appended as a new last row, then countChanged.
  void addItem(KeyPairAccountItemPtr item);
  // A row outside the rows is ignored without a signal.
  void removeItemByIndex(qlonglong index);
  // The first row whose address matches with ASCII letters folded; none without a match.
  KeyPairAccountItemPtr findAccountByAddress(const QString& address) const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace shared_models
