// The base of every list model that the program shows to QML.
//
// Qt's model operations are final here and run the model's own operations (the *Impl
// functions) under the boundary guard, so no model can let an error reach Qt:
//
//   Qt calls            runs                                      answer after an error
//   rowCount(parent)    rowCountImpl() for the root, 0 otherwise  0
//   index(row, col, p)  a row of the root below rowCountImpl(),   invalid index
//                       column 0; else an invalid index
//   data(index, role)   dataImpl(row, role) for a row in range    invalid QVariant
//   setData(...)        setDataImpl(row, value, role) likewise    false
//   roleNames()         roleNamesImpl()                           no roles
//   canFetchMore(p)     canFetchMoreImpl()                        false
//   fetchMore(p)        fetchMoreImpl()                           nothing
//   flags(index)        no flags, for every index
//   headerData(...)     invalid QVariant
//
// Roles are numbered from kFirstRole (257) upwards in the order the model declares them;
// role_table.h declares them once for a row type, and rows_model.h is the usual base for
// a model that owns a sequence of rows. Slots and properties of a model follow the rules
// of bridge_object.h (BRIDGE_SLOT in every slot and accessor).
//
// List changes go through syncListModel (list_model_sync.h) or through the notification
// forwards below, which Qt's protected members stand behind.
#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "qml_bridge/boundary_guard.h"

namespace bridge {

inline constexpr int kFirstRole = Qt::UserRole + 1;  // 257

class BridgeListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit BridgeListModel(QObject* parent = nullptr);
  ~BridgeListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const final;
  // Qt's answer, without its round of virtual calls through rowCount and columnCount: a
  // view asks for an index before each read of a row.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const final;
  QVariant data(const QModelIndex& index, int role) const final;
  bool setData(const QModelIndex& index, const QVariant& value, int role) final;
  QHash<int, QByteArray> roleNames() const final;
  Qt::ItemFlags flags(const QModelIndex& index) const final;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const final;
  bool canFetchMore(const QModelIndex& parent) const final;
  void fetchMore(const QModelIndex& parent) final;

  // The value of the role of that name at a row, for QML that reads a row outside a
  // delegate and so has no role names in scope; invalid for a row outside the rows or a
  // name the model does not have.
  Q_INVOKABLE QVariant roleValue(int row, const QString& roleName) const;

  // Notification forwards, for the model itself and for syncListModel. Rows are first and
  // last row inclusive; dataChanged names exactly the roles that changed.
  void notifyBeginReset() { beginResetModel(); }
  void notifyEndReset() { endResetModel(); }
  void notifyBeginInsert(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
  void notifyEndInsert() { endInsertRows(); }
  void notifyBeginRemove(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
  void notifyEndRemove() { endRemoveRows(); }
  bool notifyBeginMove(int first, int last, int destination) {
    return beginMoveRows(QModelIndex(), first, last, QModelIndex(), destination);
  }
  void notifyEndMove() { endMoveRows(); }
  void notifyDataChanged(int first, int last, const QList<int>& roles) {
    emit dataChanged(createIndex(first, 0), createIndex(last, 0), roles);
  }

 protected:
  // The model's own operations; rows passed in are within 0 and rowCountImpl() - 1.
  virtual int rowCountImpl() const = 0;
  virtual QVariant dataImpl(int row, int role) const = 0;
  virtual QHash<int, QByteArray> roleNamesImpl() const = 0;
  virtual bool setDataImpl(int row, const QVariant& value, int role);  // false
  virtual bool canFetchMoreImpl() const;                                // false
  virtual void fetchMoreImpl();                                         // nothing
};

}  // namespace bridge
