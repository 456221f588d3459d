/*
 * A sorting proxy that orders rows by one named role, highest number first. A new source model,
 * role name or switch setting each leads to apply(), which looks up the role's number and either
 * sorts by it or restores the source order. The proxy then calls lessThan to compare rows.
 */
#include "qml_bridge/qml_types/activity_order_model.h"

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qml_types/count_changes.h"

namespace qml_types {

ActivityOrderModel::ActivityOrderModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
  announceCountChanges(this);
}

ActivityOrderModel::~ActivityOrderModel() = default;

void ActivityOrderModel::setSourceModel(QAbstractItemModel* model) {
  bridge::guarded("setSourceModel", [&] {
    QSortFilterProxyModel::setSourceModel(model);
    // The role's number is known once there is a model underneath, and may differ for another.
    apply();
  });
}

QString ActivityOrderModel::roleName() const {
  BRIDGE_SLOT { return m_roleName; };
}

void ActivityOrderModel::setRoleName(const QString& name) {
  BRIDGE_SLOT {
    if (name == m_roleName) return;
    m_roleName = name;
    apply();
    emit roleNameChanged();
  };
}

bool ActivityOrderModel::ordered() const {
  BRIDGE_SLOT { return m_ordered; };
}

void ActivityOrderModel::setOrdered(bool on) {
  BRIDGE_SLOT {
    if (on == m_ordered) return;
    m_ordered = on;
    apply();
    emit orderedChanged();
  };
}

int ActivityOrderModel::count() const {
  BRIDGE_SLOT { return rowCount(); };
}

void ActivityOrderModel::apply() {
  // An empty source, or a name it does not declare, gives -1 and so leaves the rows unsorted.
  const int role = sourceModel() ? sourceModel()->roleNames().key(m_roleName.toUtf8(), -1) : -1;
  if (!m_ordered || role < 0) {
    // Column -1 gives back the order underneath.
    sort(-1);
    return;
  }
  // Set before sort(), so that the sort already compares by the new role.
  setSortRole(role);
  sort(0, Qt::DescendingOrder);
}

bool ActivityOrderModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return bridge::guarded("lessThan", [&] {
    // Compared as 64-bit numbers, since a millisecond timestamp such as 1700000000000 does not fit
    // 32 bits. A value that does not convert counts as 0.
    const qint64 a = left.data(sortRole()).toLongLong();
    const qint64 b = right.data(sortRole()).toLongLong();
    return a < b;
  });
}

}  // namespace qml_types
