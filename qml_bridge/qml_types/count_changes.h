// Lets a proxy model that shows its number of rows as a `count` property announce
// countChanged whenever that number may have changed: rows in or out, a reset, a new layout.
#pragma once

#include <QAbstractItemModel>
#include <QObject>

namespace qml_types {

template <typename Model>
void announceCountChanges(Model* model) {
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    QObject::connect(model, signal, model, &Model::countChanged);
  QObject::connect(model, &QAbstractItemModel::modelReset, model, &Model::countChanged);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, model, &Model::countChanged);
}

}  // namespace qml_types
