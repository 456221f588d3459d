// The storage of the keypair screens' single-role list models: an ordered list of shared
// item objects, each row answering its object for role 257 under the model's one role
// name, and every other role or row an invalid value.
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/role_table.h"

namespace shared_models {

template <class Item>
class ObjectRowsModel : public bridge::BridgeListModel {
 public:
  using ItemPtr = std::shared_ptr<Item>;

  const std::vector<ItemPtr>& items() const { return m_items; }
  std::vector<ItemPtr> getItems() const { return m_items; }

 protected:
  ObjectRowsModel(const char* roleName, QObject* parent)
      : BridgeListModel(parent), m_roles{bridge::role<ItemPtr>(roleName, &objectOf)} {}

  // One model reset; the caller then announces its counts.
  void resetRows(const std::vector<ItemPtr>& items) {
    notifyBeginReset();
    m_items = items;
    notifyEndReset();
  }

  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override { return m_roles.value(m_items[std::size_t(row)], role); }
  QHash<int, QByteArray> roleNamesImpl() const override { return m_roles.roleNames(); }

  std::vector<ItemPtr> m_items;

 private:
  static QVariant objectOf(const ItemPtr& item) { return QVariant::fromValue(static_cast<QObject*>(item.get())); }

  const bridge::RoleTable<ItemPtr> m_roles;
};

}  // namespace shared_models
