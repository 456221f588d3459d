// A list model's rows where at least one of the named bool roles is true (QML: import
// Veltrix.Chat, then AnyRoleFilterModel { sourceModel: ...; roleNames: ["joined",
// "spectated"] }): the portal's own communities among every community it knows. The
// rows keep their order underneath, and follow the changes of those roles; the model
// underneath is not changed. Without a role name no row passes.
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace qml_types {

class AnyRoleFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList roleNames READ roleNameList WRITE setRoleNameList NOTIFY roleNamesChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit AnyRoleFilterModel(QObject* parent = nullptr);
  ~AnyRoleFilterModel() override;

  void setSourceModel(QAbstractItemModel* model) override;
  QStringList roleNameList() const;
  void setRoleNameList(const QStringList& names);
  int count() const;

 signals:
  void roleNamesChanged();
  void countChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // The role numbers of the names, once the model underneath declares them.
  void apply();

  QStringList m_roleNames;
  std::vector<int> m_roles;
  QMetaObject::Connection m_dataChanged;
};

}  // namespace qml_types
