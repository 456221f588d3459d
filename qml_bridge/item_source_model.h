// A list model that keeps no rows of its own: every row count and every data request asks
// its item source for the current list, so the model always shows the owner's list as it
// is at that moment and nothing is copied. Row is the element type of that list (a value
// record, or a std::shared_ptr to one); the role table is over the record type. A null
// pointer row answers no role.
//
//   class ProvidersModel : public bridge::ItemSourceModel<ProviderDto> {
//     Q_OBJECT
//    public:
//     using ItemSourceModel::ItemSourceModel;
//   };
//   ProvidersModel model([&module]() -> const std::vector<ProviderDto>& { return module.providers(); },
//                        providerRoles());
//
// Views learn of a changed list only from what the owner tells them (resetModel, usually).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

template <class Row>
class ItemSourceModel : public BridgeListModel {
 public:
  using Item = RowItem<Row>;
  // Returns the owner's current list; the list must outlive the call.
  using ItemSource = std::function<const std::vector<Row>&()>;

  // `roles` outlives the model (a static table).
  ItemSourceModel(ItemSource source, const RoleTable<Item>& roles, QObject* parent = nullptr)
      : BridgeListModel(parent), m_source(std::move(source)), m_roles(roles) {}

  // The list the source gives now.
  const std::vector<Row>& currentItems() const { return m_source(); }
  const RoleTable<Item>& roles() const { return m_roles; }

  // Tells the views to read every row again from the source.
  void resetModel() {
    notifyBeginReset();
    notifyEndReset();
  }

 protected:
  int rowCountImpl() const override { return int(m_source().size()); }
  QVariant dataImpl(int row, int role) const override {
    const std::vector<Row>& rows = m_source();
    if (std::size_t(row) >= rows.size()) return QVariant();  // the list shrank since rowCount
    const Row& current = rows[std::size_t(row)];
    if constexpr (requires { current == nullptr; }) {
      if (current == nullptr) return QVariant();
    }
    return m_roles.value(detail::itemOf(current), role);
  }
  QHash<int, QByteArray> roleNamesImpl() const override { return m_roles.roleNames(); }

 private:
  ItemSource m_source;
  const RoleTable<Item>& m_roles;
};

}  // namespace bridge
