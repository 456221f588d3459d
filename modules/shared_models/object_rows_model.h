// The storage of the keypair screens' single-role list models: an ordered list of shared
// item objects, each row answering its object for role 257 under the model's one role
// name, and every other role or row an invalid value.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace shared_models {

template <class Item>
class ObjectRowsModel : public bridge::BridgeListModel {
 public:
  using ItemPtr = std::shared_ptr<Item>;

  const std::vector<ItemPtr>& items() const { return m_items; }
  std::vector<ItemPtr> getItems() const { return m_items; }

 protected:
  ObjectRowsModel(QByteArray roleName, QObject* parent) : BridgeListModel(parent), m_roleName(std::move(roleName)) {}

  // One model reset; the caller then announces its counts.
  void resetRows(const std::vector<ItemPtr>& items) {
    notifyBeginReset();
    m_items = items;
    notifyEndReset();
  }

  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override {
    if (role != bridge::kFirstRole) return {};
    return QVariant::fromValue(static_cast<QObject*>(m_items[std::size_t(row)].get()));
  }
  QHash<int, QByteArray> roleNamesImpl() const override { return {{bridge::kFirstRole, m_roleName}}; }

  std::vector<ItemPtr> m_items;

 private:
  const QByteArray m_roleName;
};

}  // namespace shared_models
