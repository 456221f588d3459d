/*
 * A filtering proxy that passes a row when one of several named roles is true. apply() turns the
 * names into the role numbers of the current source, and filterAcceptsRow reads those numbers for
 * each row it judges. Changes in the source trigger a new filter pass only if they may concern one
 * of these roles.
 */
#include "qml_bridge/qml_types/any_role_filter_model.h"

#include "qml_bridge/boundary_guard.h"

namespace qml_types {

AnyRoleFilterModel::AnyRoleFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(this, signal, this, &AnyRoleFilterModel::countChanged);
  connect(this, &QAbstractItemModel::modelReset, this, &AnyRoleFilterModel::countChanged);
  // A layout change may alter the number of rows, so it announces the count as well.
  connect(this, &QAbstractItemModel::layoutChanged, this, &AnyRoleFilterModel::countChanged);
}

AnyRoleFilterModel::~AnyRoleFilterModel() = default;

void AnyRoleFilterModel::setSourceModel(QAbstractItemModel* model) {
  bridge::guarded("setSourceModel", [&] {
    // Ends the link to the previous model, whose changes would otherwise go on refiltering this
    // one. At the first call there is no link and this does nothing.
    disconnect(m_dataChanged);
    QSortFilterProxyModel::setSourceModel(model);
    // A row whose named role changed is judged again, whatever the proxy's own filter role.
    if (model)
      m_dataChanged = connect(model, &QAbstractItemModel::dataChanged, this,
                              [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                                bridge::guarded("dataChanged", [&] {
                                  // An empty role list is Qt's way of saying that any role may
                                  // have changed, so it counts as a match. With m_roles 258 and
                                  // 260, a change of 257 is ignored and one of 260 refilters.
                                  bool named = roles.isEmpty();
                                  for (const int role : m_roles) named = named || roles.contains(role);
                                  if (named) invalidateFilter();
                                });
                              });
    // Role numbers found for the previous model may mean something else in this one, so they are
    // looked up again.
    apply();
  });
}

QStringList AnyRoleFilterModel::roleNameList() const {
  BRIDGE_SLOT { return m_roleNames; };
}

void AnyRoleFilterModel::setRoleNameList(const QStringList& names) {
  BRIDGE_SLOT {
    if (names == m_roleNames) return;
    m_roleNames = names;
    apply();
    emit roleNamesChanged();
  };
}

int AnyRoleFilterModel::count() const {
  BRIDGE_SLOT { return rowCount(); };
}

// Names the source does not declare are skipped, and without a source no number remains.
void AnyRoleFilterModel::apply() {
  m_roles.clear();
  if (sourceModel()) {
    const QHash<int, QByteArray> names = sourceModel()->roleNames();
    for (const QString& name : m_roleNames)
      if (const int role = names.key(name.toUtf8(), -1); role >= 0) m_roles.push_back(role);
  }
  // The proxy cannot see that m_roles changed, so it must be told to judge the rows again. The
  // count is announced afterwards even if it stayed the same.
  invalidateFilter();
  emit countChanged();
}

bool AnyRoleFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  return bridge::guarded("filterAcceptsRow", [&] {
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    for (const int role : m_roles)
      if (index.data(role).toBool()) return true;
    return false;
  });
}

}  // namespace qml_types
