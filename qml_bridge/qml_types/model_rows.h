// Reads a list model's column by the role's name, for views that sum up or gather their
// rows (QML: import Veltrix.Chat, then ModelRows.values(model, "pubKey")), so that no view
// names a role by its number. No state.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

class ModelRows : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit ModelRows(QObject* parent = nullptr);
  ~ModelRows() override;

  // Every row's value of the role of that name, in row order; nothing without a model
  // or for a name the model does not declare.
  Q_INVOKABLE QVariantList values(QAbstractItemModel* model, const QString& roleName) const;
  // How many rows hold that value in the role of that name.
  Q_INVOKABLE int count(QAbstractItemModel* model, const QString& roleName, const QVariant& value) const;
  // The value of the role `roleName` in the first row whose role `keyRoleName` holds `key`;
  // nothing (undefined in QML) without such a row or role. Reads the rows up to that one
  // and gathers no column.
  Q_INVOKABLE QVariant valueWhere(QAbstractItemModel* model, const QString& keyRoleName, const QVariant& key,
                                  const QString& roleName) const;
  // The numbers of the roles of these names the model declares, in the order of the names:
  // a handler of dataChanged compares the roles it is given against them.
  Q_INVOKABLE QVariantList roleNumbers(QAbstractItemModel* model, const QStringList& roleNames) const;
};

}  // namespace qml_types
