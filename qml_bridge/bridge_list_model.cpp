/*
 * Qt's calls arrive here, have their index or parent checked, and go on to the model's own
 * operations. The check runs inside the guard too, so an error thrown by rowCountImpl() is held
 * back just like one from dataImpl(). The model is a plain list: a valid parent has no rows and
 * nothing to fetch. The object is enrolled in the registry from construction to destruction.
 */
#include "qml_bridge/bridge_list_model.h"

#include "qml_bridge/object_registry.h"

namespace bridge {

namespace {

// An index can outlive its row: with 5 rows left, an old index of row 5 is refused, as is one made
// by another model. This check keeps the rows passed to the *Impl operations in range.
bool isRowOf(const QModelIndex& index, const QAbstractItemModel* model, int rowCount) {
  return index.isValid() && index.model() == model && index.column() == 0 && index.row() >= 0 &&
         index.row() < rowCount;
}

}  // namespace

BridgeListModel::BridgeListModel(QObject* parent) : QAbstractListModel(parent) {
  detail::enrolBridgeObject(this);
}

BridgeListModel::~BridgeListModel() { detail::withdrawBridgeObject(this); }

int BridgeListModel::rowCount(const QModelIndex& parent) const {
  return guarded("rowCount", [&] { return parent.isValid() ? 0 : rowCountImpl(); });
}

QModelIndex BridgeListModel::index(int row, int column, const QModelIndex& parent) const {
  return guarded("index", [&] {
    return row >= 0 && column == 0 && !parent.isValid() && row < rowCountImpl() ? createIndex(row, 0) : QModelIndex();
  });
}

QVariant BridgeListModel::data(const QModelIndex& index, int role) const {
  return guarded("data", [&] {
    return isRowOf(index, this, rowCountImpl()) ? dataImpl(index.row(), role) : QVariant();
  });
}

bool BridgeListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  return guarded("setData", [&] {
    return isRowOf(index, this, rowCountImpl()) && setDataImpl(index.row(), value, role);
  });
}

QHash<int, QByteArray> BridgeListModel::roleNames() const {
  return guarded("roleNames", [&] { return roleNamesImpl(); });
}

QVariant BridgeListModel::roleValue(int row, const QString& roleName) const {
  return guarded("roleValue", [&] {
    if (row < 0 || row >= rowCountImpl()) return QVariant();
    // The hash runs from role to name, so key() searches it by value, entry by entry. The -1
    // stands for an unknown name and cannot be mistaken for a role, as those start at 257.
    const int role = roleNamesImpl().key(roleName.toUtf8(), -1);
    return role < 0 ? QVariant() : dataImpl(row, role);
  });
}

Qt::ItemFlags BridgeListModel::flags(const QModelIndex&) const { return Qt::NoItemFlags; }

QVariant BridgeListModel::headerData(int, Qt::Orientation, int) const { return QVariant(); }

bool BridgeListModel::canFetchMore(const QModelIndex& parent) const {
  return guarded("canFetchMore", [&] { return !parent.isValid() && canFetchMoreImpl(); });
}

void BridgeListModel::fetchMore(const QModelIndex& parent) {
  guarded("fetchMore", [&] {
    if (!parent.isValid()) fetchMoreImpl();
  });
}

bool BridgeListModel::setDataImpl(int, const QVariant&, int) { return false; }

bool BridgeListModel::canFetchMoreImpl() const { return false; }

void BridgeListModel::fetchMoreImpl() {}

}  // namespace bridge
