// The usual list model: a sequence of rows and a RoleTable for them. rowCount is the length
// of the sequence, data and roleNames come from the table. Row is the row type (a value
// record, or std::shared_ptr to an item); the table is over the item type.
//
//   class FilesModel : public bridge::RowsModel<FileRow> {
//     Q_OBJECT
//     Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
//    public:
//     explicit FilesModel(QObject* parent = nullptr) : RowsModel(fileRoles(), parent) {}
//     void setItems(const std::vector<FileRow>& rows) {
//       syncItems(rows, [](const FileRow& r) { return r.filePath; }, [this] { emit countChanged(); });
//     }
//    signals:
//     void countChanged();
//    public slots:
//     qlonglong getCount() const { BRIDGE_SLOT { return qlonglong(items().size()); }; }
//   };
//
// A model that takes edits from QML overrides setDataImpl with editRole, and roleEdited to
// emit its own signals after a value changed.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/list_model_sync.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/row_vector.h"

namespace bridge {

template <class Row>
using RowItem = std::remove_cvref_t<decltype(detail::itemOf(std::declval<Row&>()))>;

template <class Row>
class RowsModel : public BridgeListModel {
 public:
  using Item = RowItem<Row>;

  explicit RowsModel(const RoleTable<Item>& roles, QObject* parent = nullptr)
      : BridgeListModel(parent), m_roles(roles) {}

  const RowVector<Row>& items() const { return m_items; }
  const RoleTable<Item>& roles() const { return m_roles; }

 protected:
  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override {
    return m_roles.value(detail::itemOf(m_items[row]), role);
  }
  QHash<int, QByteArray> roleNamesImpl() const override { return m_roles.roleNames(); }

  // Replaces every row, with one model reset.
  template <class NewRange>
  void resetItems(const NewRange& rows) {
    notifyBeginReset();
    m_items.assign(rows);
    notifyEndReset();
  }

  // Brings the rows in line with `rows` (syncListModel), comparing every role.
  template <class NewRange, class Key, class Done = std::nullptr_t>
  void syncItems(const NewRange& rows, Key&& key, Done&& done = nullptr) {
    syncListModel(*this, m_items, rows, std::forward<Key>(key), m_roles, std::forward<Done>(done));
  }

  // A QML edit of one role of one row: refused (false) for a role the table does not hold
  // or holds read-only; otherwise the value is converted to the field's type and stored if
  // it differs, which sends dataChanged for that row and role and then roleEdited. True
  // whether or not the value changed.
  bool editRole(int row, const QVariant& value, int role) {
    if (!m_roles.isEditable(role)) return false;
    if (m_roles.assign(detail::itemOf(m_items[row]), role, value)) {
      notifyDataChanged(row, row, {role});
      roleEdited(row, role);
    }
    return true;
  }

  // Called after an edit changed a row's role.
  virtual void roleEdited(int row, int role) {}

  RowVector<Row> m_items;

 private:
  const RoleTable<Item>& m_roles;
};

}  // namespace bridge
