// The base of the dapps' list models: a row count that QML can bind to, and the one way
// they add a row (at the end, announced with the count). DistinctListModel adds the
// rows of the lists whose items are listed once each, in the order they came.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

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

// The rows of a list of distinct items. Not a meta object of its own: each list adds
// its roles and its `clear` slot.
template <class Item>
class DistinctListModel : public CountedListModel {
 public:
  using CountedListModel::CountedListModel;

  const std::vector<Item>& items() const { return m_items; }

 protected:
  // Appends the item unless it is listed already.
  void addDistinct(const Item& item) {
    if (std::find(m_items.begin(), m_items.end(), item) != m_items.end()) return;
    appendRow([&] { m_items.push_back(item); });
  }
  void clearItems() {
    resetRows([this] { m_items.clear(); });
  }
  const Item& itemAt(int row) const { return m_items[static_cast<std::size_t>(row)]; }
  int rowCountImpl() const override { return static_cast<int>(m_items.size()); }

 private:
  std::vector<Item> m_items;
};

}  // namespace browser_section::dapps
