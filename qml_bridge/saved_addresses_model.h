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

  // No entry: no address (or the zero address) and no ENS name.
  bool isEmpty() const;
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
  // A copy of the first row of that address (ignoring ASCII case) and kind; the empty
  // item when there is none, and always for an empty or the zero address.
  SavedAddressItem getItemByAddress(const QString& address, bool isTest) const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
