// The rows of a list model whose roles hold given values, for a view that lists only some
// of a model's rows (QML: import Veltrix.Chat, then
// RowFilterModel { sourceModel: ...; roleValues: ({ isContact: true, isBlocked: false }) },
// or anyTrueRoles: ["joined", "spectated"] for the rows where one of those roles is true,
// or excludedRoleValues: ({ contactRequest: 4 }) for the rows where no such role holds its value).
// A view then makes delegates for the rows it shows, not for every row of the model behind
// (a delegate hidden at height 0 still costs its whole item). A row stays while each named
// role equals its value and, when anyTrueRoles names some, one of those roles is true; a
// name the model does not declare keeps no row. Without values or names every row stays.
// The model underneath is neither changed nor reordered.
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace qml_types {

class RowFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap roleValues READ roleValues WRITE setRoleValues NOTIFY roleValuesChanged FINAL)
  Q_PROPERTY(QVariantMap excludedRoleValues READ excludedRoleValues WRITE setExcludedRoleValues NOTIFY
                 excludedRoleValuesChanged FINAL)
  Q_PROPERTY(QStringList anyTrueRoles READ anyTrueRoles WRITE setAnyTrueRoles NOTIFY anyTrueRolesChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit RowFilterModel(QObject* parent = nullptr);
  ~RowFilterModel() override;

  void setSourceModel(QAbstractItemModel* model) override;
  QVariantMap roleValues() const;
  void setRoleValues(const QVariantMap& values);
  QVariantMap excludedRoleValues() const;
  void setExcludedRoleValues(const QVariantMap& values);
  QStringList anyTrueRoles() const;
  void setAnyTrueRoles(const QStringList& names);
  int count() const;

 signals:
  void roleValuesChanged();
  void excludedRoleValuesChanged();
  void anyTrueRolesChanged();
  void countChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // The role numbers of the names in that model, read again for each model underneath.
  void resolveRoles(const QAbstractItemModel* model);

  QVariantMap m_roleValues;
  QVariantMap m_excludedRoleValues;
  QStringList m_anyTrueRoles;
  // (role number, wanted value); a number of -1 for a name the model lacks.
  QVector<std::pair<int, QVariant>> m_filters;
  // (role number, value that drops the row); a name the model lacks drops nothing.
  QVector<std::pair<int, QVariant>> m_exclusions;
  // The numbers of the roles of which one must be true; -1 for a name the model lacks.
  QVector<int> m_anyTrue;
};

}  // namespace qml_types
