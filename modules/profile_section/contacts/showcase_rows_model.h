// The common body of the contact showcase models: a read-only list of plain rows whose
// roles are numbered from 0 in the order of the row's fields, so that Qt's display and
// decoration roles name the first two fields instead of Qt's default role names. The rows
// change only as a whole, by one model reset.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/role_table.h"

namespace profile_contacts {

template <class Item>
class ShowcaseRowsModel : public bridge::BridgeListModel {
 public:
  // A role's name and how it reads its field of a row.
  struct Role {
    const char* name;
    QVariant (*value)(const Item&);
  };

  const std::vector<Item>& items() const { return m_items; }

  // Replaces every row by a copy of the given ones, with one model reset, also when both
  // are empty.
  void setItems(std::vector<Item> items) {
    notifyBeginReset();
    m_items = std::move(items);
    notifyEndReset();
  }

 protected:
  ShowcaseRowsModel(std::initializer_list<Role> roles, QObject* parent)
      : BridgeListModel(parent), m_roles(0, specsOf(roles)) {}

  int rowCountImpl() const override { return int(m_items.size()); }
  QVariant dataImpl(int row, int role) const override { return m_roles.value(m_items[std::size_t(row)], role); }
  QHash<int, QByteArray> roleNamesImpl() const override { return m_roles.roleNames(); }

  static QVariant text(const QString& value) { return QVariant(value); }
  static QVariant integer(std::int64_t value) { return QVariant::fromValue(qlonglong(value)); }

 private:
  static std::vector<bridge::RoleSpec<Item>> specsOf(std::initializer_list<Role> roles) {
    std::vector<bridge::RoleSpec<Item>> specs;
    specs.reserve(roles.size());
    for (const Role& r : roles) specs.push_back(bridge::role<Item>(r.name, r.value));
    return specs;
  }

  bridge::RoleTable<Item> m_roles;
  std::vector<Item> m_items;
};

}  // namespace profile_contacts
