// The base of the dapps' list models: a row count that QML can bind to, and the one way
// they add a row (at the end, announced with the count).
#pragma once

#include "qml_bridge/bridge_list_model.h"

namespace browser_section::dapps {

class CountedListModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit CountedListModel(QObject* parent = nullptr) : BridgeListModel(parent) {}

 signals:
  void modelChanged();
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  // Inserts one row at the end: `append` stores it between the insertion's two notices.
  template <class Append>
  void appendRow(Append&& append) {
    const int row = rowCountImpl();
    notifyBeginInsert(row, row);
    append();
    notifyEndInsert();
    emit modelChanged();
    emit countChanged();
  }
  // One reset that drops every row, then the count.
  template <class Drop>
  void resetRows(Drop&& drop) {
    notifyBeginReset();
    drop();
    notifyEndReset();
    emit countChanged();
  }
};

}  // namespace browser_section::dapps
