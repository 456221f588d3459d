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

  // Replaces every row with one model reset, then emits countChanged once and
  // itemChanged with each row's address, in row order; also for an empty or unchanged
  // list.
  void setItems(const std::vector<SavedAddressItem>& items);
  // A copy of the first row of that address (ignoring ASCII case) and kind; the empty
  // item when there is none, and always for an empty or the zero address.
  SavedAddressItem getItemByAddress(const QString& address, bool isTest) const;

 signals:
  void countChanged();
  void itemChanged(const QString& address);

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
