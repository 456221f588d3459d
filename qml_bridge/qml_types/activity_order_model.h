// A list model's rows newest activity first, for a chat list (QML: import Veltrix.Chat,
// then ActivityOrderModel { sourceModel: ...; roleName: "lastMessageTimestamp" }): the rows
// stand in the descending order of that role's number, rows of one number in their order
// underneath. Switched off, the rows keep the order underneath (a community's channels
// keep their places). The model underneath is neither changed nor reordered.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

class ActivityOrderModel : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged FINAL)
  Q_PROPERTY(bool ordered READ ordered WRITE setOrdered NOTIFY orderedChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit ActivityOrderModel(QObject* parent = nullptr);
  ~ActivityOrderModel() override;

  void setSourceModel(QAbstractItemModel* model) override;
  QString roleName() const;
  void setRoleName(const QString& name);
  bool ordered() const;
  void setOrdered(bool on);
  int count() const;

 signals:
  void roleNameChanged();
  void orderedChanged();
  void countChanged();

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  // Sorts by the role of that name once the model underneath declares it, else keeps
  // the order underneath.
  void apply();

  QString m_roleName;
  bool m_ordered = true;
};

}  // namespace qml_types
