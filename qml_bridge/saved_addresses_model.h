// The user's saved addresses (QML: walletSectionSavedAddresses.model), in the order the
// module gives them.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct SavedAddressItem {
  QString name;
  QString address;
  QString ens;
  QString colorId;
  bool isTest = false;
  // Last, after the fields older rows were written with; its role follows address.
  QString mixedcaseAddress;
};

class SavedAddressesModel : public RowsModel<SavedAddressItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  explicit SavedAddressesModel(QObject* parent = nullptr);

  // Brings the rows in line with `items`, each known by its address (ignoring ASCII
  // case) and network kind: a changed entry announces exactly its changed roles, a new
  // or gone one is inserted or removed; countChanged when the rows changed in number.
  void setItems(const std::vector<SavedAddressItem>& items);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
