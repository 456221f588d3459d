// The rows of a list model whose roles hold given values, for a view that lists only some
// of a model's rows (QML: import Veltrix.Chat, then
// RowFilterModel { sourceModel: ...; roleValues: ({ isContact: true, isBlocked: false }) },
// or anyTrueRoles: ["joined", "spectated"] for the rows where one of those roles is true,
// or excludedRoleValues: ({ contactRequest: 4 }) for the rows where no such role holds its value;
// a list there, ({ sectionType: [2, 3] }), drops the rows holding any of its values).
// A view then makes delegates for the rows it shows, not for every row of the model behind
// (a delegate hidden at height 0 still costs its whole item). A row stays while each named
// role equals its value and, when anyTrueRoles names some, one of those roles is true; a
// name the model does not declare keeps no row. Without values or names every row stays.
// With maxRows (-1, no limit, by default) only the first that many of those rows stay,
// and leftOut counts the others: the banners a corner shows at once, and how many wait.
// A name "role.property" reads a property of the object that role holds (a row of
// keypair objects filtered by excludedRoleValues: ({ "keyPair.pairType": 3 })); the row is
// filtered again when that property announces a change. The model underneath is neither
// changed nor reordered.
#pragma once

#include <QByteArray>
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
  Q_PROPERTY(int maxRows READ maxRows WRITE setMaxRows NOTIFY maxRowsChanged FINAL)
  Q_PROPERTY(int leftOut READ leftOut NOTIFY leftOutChanged FINAL)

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
  int maxRows() const;
  void setMaxRows(int rows);
  int leftOut() const;

 signals:
  void roleValuesChanged();
  void excludedRoleValuesChanged();
  void anyTrueRolesChanged();
  void countChanged();
  void maxRowsChanged();
  void leftOutChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private slots:
  // A property that a name reads changed in one of the rows' objects.
  void objectPropertyChanged();

 private:
  // What a name reads: a role's value, or the named property of the object it holds.
  // A role number of -1 for a name the model lacks.
  struct Field {
    int role = -1;
    QByteArray property;
  };
  static Field fieldOf(const QHash<int, QByteArray>& roles, const QString& name);
  // The field's value in the row; following the property's changes from now on.
  QVariant valueOf(const QModelIndex& index, const Field& field) const;
  // The role numbers of the names in that model, read again for each model underneath.
  void resolveRoles(const QAbstractItemModel* model);
  // Whether the row holds the values and names (the limit aside).
  bool holdsValues(int sourceRow, const QModelIndex& sourceParent) const;
  // The rows of the model underneath that hold the values, the limit aside.
  int rowsHoldingValues() const;
  // With a limit a change of the rows underneath can move rows in or out beyond itself.
  void sourceRowsChanged();

  QVariantMap m_roleValues;
  QVariantMap m_excludedRoleValues;
  QStringList m_anyTrueRoles;
  // (field, wanted value); a name the model lacks keeps no row.
  QVector<std::pair<Field, QVariant>> m_filters;
  // (field, value that drops the row); a name the model lacks drops nothing.
  QVector<std::pair<Field, QVariant>> m_exclusions;
  // The fields of which one must be true; a name the model lacks is never true.
  QVector<Field> m_anyTrue;
  int m_maxRows = -1;
  QVector<QMetaObject::Connection> m_sourceConnections;
};

}  // namespace qml_types
