/*
 * Looks up role numbers by name in the model's roleNames() on each call, then reads column 0 of
 * the top-level rows.
 */
#include "qml_bridge/qml_types/model_rows.h"

#include <QAbstractItemModel>

#include "qml_bridge/boundary_guard.h"

namespace qml_types {

ModelRows::ModelRows(QObject* parent) : QObject(parent) {}
ModelRows::~ModelRows() = default;

// An unknown name gives -1, which no declared role is expected to use, while 0 is a valid role
// (Qt::DisplayRole).
QVariantList ModelRows::values(QAbstractItemModel* model, const QString& roleName) const {
  BRIDGE_SLOT {
    QVariantList values;
    if (!model) return values;
    const int role = model->roleNames().key(roleName.toUtf8(), -1);
    if (role < 0) return values;
    const int rows = model->rowCount();
    values.reserve(rows);
    for (int row = 0; row < rows; ++row) values.append(model->data(model->index(row, 0), role));
    return values;
  };
}

// Gathers the whole column through values(), so a null model or unknown role counts as 0.
int ModelRows::count(QAbstractItemModel* model, const QString& roleName, const QVariant& value) const {
  BRIDGE_SLOT {
    int matching = 0;
    for (const QVariant& cell : values(model, roleName))
      if (cell == value) ++matching;
    return matching;
  };
}

// Both roles are resolved before any row is read. With keys a, b, b and the key b, it reads rows 0
// and 1 and returns row 1's value; the later duplicate is never reached.
QVariant ModelRows::valueWhere(QAbstractItemModel* model, const QString& keyRoleName, const QVariant& key,
                               const QString& roleName) const {
  BRIDGE_SLOT {
    if (!model) return QVariant();
    const QHash<int, QByteArray> names = model->roleNames();
    const int keyRole = names.key(keyRoleName.toUtf8(), -1);
    const int role = names.key(roleName.toUtf8(), -1);
    if (keyRole < 0 || role < 0) return QVariant();
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
      const QModelIndex at = model->index(row, 0);
      if (model->data(at, keyRole) == key) return model->data(at, role);
    }
    return QVariant();
  };
}

// Unknown names are skipped without a placeholder, so positions may not match the names given:
// three names with the second unknown give two numbers.
QVariantList ModelRows::roleNumbers(QAbstractItemModel* model, const QStringList& roleNames) const {
  BRIDGE_SLOT {
    QVariantList numbers;
    if (!model) return numbers;
    const QHash<int, QByteArray> names = model->roleNames();
    for (const QString& name : roleNames)
      if (const int role = names.key(name.toUtf8(), -1); role >= 0) numbers.append(role);
    return numbers;
  };
}

}  // namespace qml_types
