/*
 * Filters the rows of a source model by required values, excluded values and roles of which one
 * must be true, then optionally keeps just the first few. The setters store names as QML gives
 * them, resolveRoles turns these into role numbers for the current model, and filterAcceptsRow
 * tests rows through holdsValues and valueOf with those numbers. So names must be resolved before
 * rows are filtered, whenever the names or the model change. Under a limit a row also depends on
 * the rows before it.
 */
#include "qml_bridge/qml_types/row_filter_model.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/qml_types/count_changes.h"

namespace qml_types {
namespace {

// QML hands numbers as doubles and models give ints or enums: numbers compare by value,
// anything else as QVariant does.
bool sameValue(const QVariant& held, const QVariant& wanted) {
  // A QString can convert to double as well, so it is ruled out by type, and so are booleans
  // below. A held int 3 thus equals a wanted 3.0, while a text or a boolean is left to QVariant's
  // own comparison.
  const bool heldNumber = held.canConvert<double>() && held.typeId() != QMetaType::QString;
  const bool wantedNumber = wanted.canConvert<double>() && wanted.typeId() != QMetaType::QString;
  if (heldNumber && wantedNumber && held.typeId() != QMetaType::Bool && wanted.typeId() != QMetaType::Bool)
    return held.toDouble() == wanted.toDouble();
  return held == wanted;
}

// An excluded value may be a list of values, of which any drops the row.
bool dropsValue(const QVariant& held, const QVariant& dropped) {
  // With [2, 3] as the dropped value, a held 3 matches the second entry and the row goes. An empty
  // list drops nothing.
  if (dropped.typeId() != QMetaType::QVariantList) return sameValue(held, dropped);
  const QVariantList values = dropped.toList();
  return std::any_of(values.cbegin(), values.cend(), [&](const QVariant& value) { return sameValue(held, value); });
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
    // The old model may live on, and its changes must no longer cause filtering here.
    for (const auto& connection : m_sourceConnections) disconnect(connection);
    m_sourceConnections.clear();
    QSortFilterProxyModel::setSourceModel(model);
    if (!model) return;
    // After the proxy's own handling of each change.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
      m_sourceConnections.push_back(connect(model, signal, this, &RowFilterModel::sourceRowsChanged));
    m_sourceConnections.push_back(connect(model, &QAbstractItemModel::rowsMoved, this, &RowFilterModel::sourceRowsChanged));
    m_sourceConnections.push_back(connect(model, &QAbstractItemModel::modelReset, this, &RowFilterModel::sourceRowsChanged));
    m_sourceConnections.push_back(
        connect(model, &QAbstractItemModel::layoutChanged, this, &RowFilterModel::sourceRowsChanged));
    m_sourceConnections.push_back(connect(model, &QAbstractItemModel::dataChanged, this, [this] {
      if (!m_filters.isEmpty() || !m_anyTrue.isEmpty()) sourceRowsChanged();
    }));
    emit leftOutChanged();
  });
}

// Without a limit the proxy's own handling is enough. With a limit of 2 over the rows A, B and C,
// removing A must bring C in, yet the proxy would not test C again by itself, as C did not change.
void RowFilterModel::sourceRowsChanged() {
  BRIDGE_SLOT {
    if (m_maxRows < 0) return;
    invalidateFilter();
    emit leftOutChanged();
  };
}

int RowFilterModel::maxRows() const {
  BRIDGE_SLOT { return m_maxRows; };
}

// Any negative number becomes -1, no limit, whereas 0 keeps no row at all. The filter runs before
// the signals, so handlers read the new counts.
void RowFilterModel::setMaxRows(int rows) {
  BRIDGE_SLOT {
    rows = std::max(rows, -1);
    if (rows == m_maxRows) return;
    m_maxRows = rows;
    invalidateFilter();
    emit maxRowsChanged();
    emit countChanged();
    emit leftOutChanged();
  };
}

// If 5 rows hold the required values and the limit is 3, rowCount() is 3 and 2 are left out.
int RowFilterModel::leftOut() const {
  BRIDGE_SLOT { return m_maxRows < 0 ? 0 : std::max(0, rowsHoldingValues() - rowCount()); };
}

int RowFilterModel::rowsHoldingValues() const {
  const QAbstractItemModel* model = sourceModel();
  if (!model) return 0;
  const int rows = model->rowCount();
  if (m_filters.isEmpty() && m_anyTrue.isEmpty()) return rows;
  int holding = 0;
  for (int row = 0; row < rows; ++row) holding += holdsValues(row, QModelIndex()) ? 1 : 0;
  return holding;
}

QVariantMap RowFilterModel::roleValues() const {
  BRIDGE_SLOT { return m_roleValues; };
}

// The order matters: filtering tests the resolved m_filters and not m_roleValues, so resolveRoles
// has to run before invalidateFilter.
void RowFilterModel::setRoleValues(const QVariantMap& values) {
  BRIDGE_SLOT {
    if (values == m_roleValues) return;
    m_roleValues = values;
    resolveRoles(sourceModel());
    invalidateFilter();
    emit roleValuesChanged();
    emit countChanged();
    emit leftOutChanged();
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
    emit leftOutChanged();
  };
}

int RowFilterModel::count() const {
  BRIDGE_SLOT { return rowCount(); };
}

// The name is split at its first dot: keyPair.pairType gives the role keyPair and the property
// pairType. A name without a dot leaves the property empty, which tells valueOf to take the role's
// value itself.
RowFilterModel::Field RowFilterModel::fieldOf(const QHash<int, QByteArray>& roles, const QString& name) {
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot < 0) return {roles.key(name.toUtf8(), -1), {}};
  return {roles.key(name.left(dot).toUtf8(), -1), name.mid(dot + 1).toUtf8()};
}

// Without a model every name gets the role -1. The lists are rebuilt from the stored names, so
// these survive a change of model.
void RowFilterModel::resolveRoles(const QAbstractItemModel* model) {
  m_filters.clear();
  const QHash<int, QByteArray> names = model ? model->roleNames() : QHash<int, QByteArray>();
  for (auto it = m_roleValues.cbegin(); it != m_roleValues.cend(); ++it)
    m_filters.push_back({fieldOf(names, it.key()), it.value()});
  m_exclusions.clear();
  for (auto it = m_excludedRoleValues.cbegin(); it != m_excludedRoleValues.cend(); ++it)
    m_exclusions.push_back({fieldOf(names, it.key()), it.value()});
  m_anyTrue.clear();
  for (const QString& name : m_anyTrueRoles) m_anyTrue.push_back(fieldOf(names, name));
}

// Gives an invalid QVariant when the role holds no object or the object has no such property.
// Reading has a side effect: it subscribes to the property's notify signal, so objects are
// followed from the first time their row is tested.
QVariant RowFilterModel::valueOf(const QModelIndex& index, const Field& field) const {
  const QVariant held = index.data(field.role);
  if (field.property.isEmpty()) return held;
  QObject* object = held.value<QObject*>();
  if (!object) return {};
  const QMetaObject* meta = object->metaObject();
  const int property = meta->indexOfProperty(field.property.constData());
  if (property < 0) return {};
  // The object's own change of the property moves its row in or out, as a change of a
  // role's value does.
  const QMetaMethod notify = meta->property(property).notifySignal();
  if (notify.isValid()) {
    // The slot is looked up by its text once and kept. objectPropertyChanged must stay a slot
    // without arguments under this name, or the lookup finds nothing.
    static const QMetaMethod changed =
        staticMetaObject.method(staticMetaObject.indexOfSlot("objectPropertyChanged()"));
    // Filtering is const but a receiver is not, hence the cast. A row is tested many times, and
    // without UniqueConnection each test would add another call of the slot for one change.
    connect(object, notify, const_cast<RowFilterModel*>(this), changed, Qt::UniqueConnection);
  }
  return meta->property(property).read(object);
}

// The signal does not say which row holds the object, so all rows are tested again.
void RowFilterModel::objectPropertyChanged() {
  BRIDGE_SLOT {
    invalidateFilter();
    emit leftOutChanged();
  };
}

// A name the model lacks acts differently in each test: a required one fails the row, an excluded
// one is skipped, and an any-true one counts as false. An empty set of conditions passes.
bool RowFilterModel::holdsValues(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  for (const auto& [field, wanted] : m_filters)
    if (field.role < 0 || !sameValue(valueOf(index, field), wanted)) return false;
  for (const auto& [field, dropped] : m_exclusions)
    if (field.role >= 0 && dropsValue(valueOf(index, field), dropped)) return false;
  if (m_anyTrue.isEmpty()) return true;
  return std::any_of(m_anyTrue.cbegin(), m_anyTrue.cend(),
                     [&](const Field& field) { return field.role >= 0 && valueOf(index, field).toBool(); });
}

bool RowFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  return bridge::guarded("filterAcceptsRow", [&] {
    if (!holdsValues(sourceRow, sourceParent)) return false;
    if (m_maxRows < 0) return true;
    // With no conditions every row holds, so the row's number is already the count of those before
    // it.
    if (m_filters.isEmpty() && m_exclusions.isEmpty() && m_anyTrue.isEmpty()) return sourceRow < m_maxRows;
    // The rows before it that hold the values; a limit is for short lists.
    int before = 0;
    // Counting stops once the limit is reached. With a limit of 2 and rows that hold, fail, hold
    // and hold, row 2 has one holding row before it and stays, while row 3 has two and goes.
    for (int row = 0; row < sourceRow && before < m_maxRows; ++row)
      before += holdsValues(row, sourceParent) ? 1 : 0;
    return before < m_maxRows;
  });
}

}  // namespace qml_types
