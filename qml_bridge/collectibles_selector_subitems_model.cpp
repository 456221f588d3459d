/*
 * Serves the collectibles of one group as list rows: a role table built once maps each role to a
 * struct field, the constructor fills the rows, and syncRows later reconciles them by key. The
 * changed-roles function tells that reconciliation which roles differ in a row that stays.
 */
#include "qml_bridge/collectibles_selector_subitems_model.h"

namespace bridge {

namespace {

const RoleTable<CollectiblesSelectorSubitem>& subitemRoles() {
  using M = CollectiblesSelectorSubitemsModel;
  static const RoleTable<CollectiblesSelectorSubitem> table{
      role<M::Key, &CollectiblesSelectorSubitem::key>("key"),
      role<M::Name, &CollectiblesSelectorSubitem::name>("name"),
      role<M::Balance, &CollectiblesSelectorSubitem::balance>("balance"),
      role<M::Icon, &CollectiblesSelectorSubitem::icon>("icon"),
      role<M::IconUrl, &CollectiblesSelectorSubitem::iconUrl>("iconUrl"),
  };
  return table;
}

}  // namespace

// The key is not compared, because rows are paired by it. A row whose balance goes from 1 to 3
// with equal texts yields {259}.
QList<int> collectiblesSelectorSubitemChangedRoles(const CollectiblesSelectorSubitem& before,
                                                   const CollectiblesSelectorSubitem& after) {
  using M = CollectiblesSelectorSubitemsModel;
  QList<int> roles;
  if (valuesDiffer(before.name, after.name)) roles.append(M::Name);
  if (before.balance != after.balance) roles.append(M::Balance);
  if (valuesDiffer(before.icon, after.icon)) roles.append(M::Icon);
  if (valuesDiffer(before.iconUrl, after.iconUrl)) roles.append(M::IconUrl);
  return roles;
}

CollectiblesSelectorSubitemsModel::CollectiblesSelectorSubitemsModel(std::vector<CollectiblesSelectorSubitem> rows,
                                                                     QObject* parent)
    : RowsModel(subitemRoles(), parent) {
  // Nothing can be connected to the model during construction, so no insert signal is needed.
  m_items.assign(rows);
}

void CollectiblesSelectorSubitemsModel::syncRows(const std::vector<CollectiblesSelectorSubitem>& rows) {
  // The explicit reference return type keeps the key lambda from copying a QString at each call.
  syncListModel(*this, m_items, rows, [](const CollectiblesSelectorSubitem& item) -> const QString& { return item.key; },
                collectiblesSelectorSubitemChangedRoles, [this] { emit countChanged(); });
}

qlonglong CollectiblesSelectorSubitemsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
