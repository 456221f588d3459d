#include "qml_bridge/qml_types/row_filter_model.h"

#include <algorithm>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qml_types/count_changes.h"

namespace qml_types {
namespace {

// QML hands numbers as doubles and models give ints or enums: numbers compare by value,
// anything else as QVariant does.
bool sameValue(const QVariant& held, const QVariant& wanted) {
  const bool heldNumber = held.canConvert<double>() && held.typeId() != QMetaType::QString;
  const bool wantedNumber = wanted.canConvert<double>() && wanted.typeId() != QMetaType::QString;
  if (heldNumber && wantedNumber && held.typeId() != QMetaType::Bool && wanted.typeId() != QMetaType::Bool)
    return held.toDouble() == wanted.toDouble();
  return held == wanted;
}

}  // namespace

RowFilterModel::RowFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
  announceCountChanges(this);
}

RowFilterModel::~RowFilterModel() = default;

void RowFilterModel::setSourceModel(QAbstractItemModel* model) {
  bridge::guarded("setSourceModel", [&] {
    // The roles of the new model are known before the proxy reads its rows.
    resolveRoles(model);
    QSortFilterProxyModel::setSourceModel(model);
  });
}

QVariantMap RowFilterModel::roleValues() const {
  BRIDGE_SLOT { return m_roleValues; };
}

void RowFilterModel::setRoleValues(const QVariantMap& values) {
  BRIDGE_SLOT {
    if (values == m_roleValues) return;
    m_roleValues = values;
    resolveRoles(sourceModel());
    invalidateFilter();
    emit roleValuesChanged();
    emit countChanged();
  };
}

QVariantMap RowFilterModel::excludedRoleValues() const {
  BRIDGE_SLOT { return m_excludedRoleValues; };
}

void RowFilterModel::setExcludedRoleValues(const QVariantMap& values) {
  BRIDGE_SLOT {
    if (values == m_excludedRoleValues) return;
    m_excludedRoleValues = values;
    resolveRoles(sourceModel());
    invalidateFilter();
    emit excludedRoleValuesChanged();
    emit countChanged();
  };
}

QStringList RowFilterModel::anyTrueRoles() const {
  BRIDGE_SLOT { return m_anyTrueRoles; };
}

void RowFilterModel::setAnyTrueRoles(const QStringList& names) {
  BRIDGE_SLOT {
    if (names == m_anyTrueRoles) return;
    m_anyTrueRoles = names;
    resolveRoles(sourceModel());
    invalidateFilter();
    emit anyTrueRolesChanged();
    emit countChanged();
  };
}

int RowFilterModel::count() const {
  BRIDGE_SLOT { return rowCount(); };
}

void RowFilterModel::resolveRoles(const QAbstractItemModel* model) {
  m_filters.clear();
  const QHash<int, QByteArray> names = model ? model->roleNames() : QHash<int, QByteArray>();
  for (auto it = m_roleValues.cbegin(); it != m_roleValues.cend(); ++it)
    m_filters.push_back({names.key(it.key().toUtf8(), -1), it.value()});
  m_exclusions.clear();
  for (auto it = m_excludedRoleValues.cbegin(); it != m_excludedRoleValues.cend(); ++it)
    m_exclusions.push_back({names.key(it.key().toUtf8(), -1), it.value()});
  m_anyTrue.clear();
  for (const QString& name : m_anyTrueRoles) m_anyTrue.push_back(names.key(name.toUtf8(), -1));
}

bool RowFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  return bridge::guarded("filterAcceptsRow", [&] {
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    for (const auto& [role, wanted] : m_filters)
      if (role < 0 || !sameValue(index.data(role), wanted)) return false;
    for (const auto& [role, dropped] : m_exclusions)
      if (role >= 0 && sameValue(index.data(role), dropped)) return false;
    if (m_anyTrue.isEmpty()) return true;
    return std::any_of(m_anyTrue.cbegin(), m_anyTrue.cend(),
                       [&](int role) { return role >= 0 && index.data(role).toBool(); });
  });
}

}  // namespace qml_types
