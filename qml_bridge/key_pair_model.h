// A list of keypairs (KeyPairItem) for QML: each row gives its item as "keyPair" and its
// key UID; the rows are replaced as a whole.
#pragma once

#include <memory>
#include <vector>

#include "qml_bridge/key_pair_item.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

class KeyPairModel : public RowsModel<std::shared_ptr<KeyPairItem>> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { KeyPair = kFirstRole, KeyUid };
  explicit KeyPairModel(QObject* parent = nullptr);

  // Every row replaced in one model reset.
  void setItems(const std::vector<std::shared_ptr<KeyPairItem>>& items);
  // The item of that key UID is marked verified (and says so, also when it was); none: nothing.
  void setOwnershipVerified(const QString& keyUid);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

// A keypair item owned by the models and lists that hold it, never by QML; the last
// holder lets it go through the event loop.
std::shared_ptr<KeyPairItem> makeKeyPairItem(QString keyUid, QString name, QString pairType,
                                             std::vector<KeyPairAccountItem> accounts);

}  // namespace bridge
