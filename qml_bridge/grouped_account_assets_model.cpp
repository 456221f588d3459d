/*
 * Shows asset groups as rows whose balances come from nested models held in a table by group key.
 * An update sorts the groups, refreshes the nested models and then synchronises the rows, and
 * dataImpl joins the two by key whenever a view asks for Balances. The key therefore has to
 * identify one group.
 */
#include "qml_bridge/grouped_account_assets_model.h"

#include <algorithm>

namespace bridge {

namespace {

using Group = GroupedAccountAssetItem;
using GroupRef = std::shared_ptr<Group>;

QVariant nestedRole(const Group&) { return QVariant(); }  // answered from the table

const RoleTable<Group>& groupRoles() {
  using M = grouped_account_assets::Model;
  static const RoleTable<Group> table{
      role<M::Key, &Group::key>("key"),
      role<M::Balances>("balances", &nestedRole),
  };
  return table;
}

const QString& keyOf(const GroupRef& group) { return group->key; }

}  // namespace

void syncGroupedAccountAssetItems(grouped_account_assets::Model& model, RowVector<GroupRef>& items,
                                  std::vector<GroupRef> newItems) {
  syncListModel(model, items, newItems, keyOf, nullptr, [&model] { emit model.countChanged(); });
}

grouped_account_assets::Model::Model(QObject* parent) : RowsModel(groupRoles(), parent) {}

void grouped_account_assets::Model::update(std::vector<GroupRef> groups) {
  std::stable_sort(groups.begin(), groups.end(), [](const GroupRef& a, const GroupRef& b) {
    // UTF-8 bytes order differently from QString's UTF-16 units: U+1F600 sorts after U+FF5E here,
    // but before it by UTF-16, where it begins with the surrogate D83D.
    return QStringView(a->key).toUtf8() < QStringView(b->key).toUtf8();
  });
  const auto previous = m_balancesModels;  // keeps vanished groups' models until the removals
  // The table comes before the rows because a view may ask for the Balances of a new row as soon
  // as it is inserted. It also has to read `groups` before the call below moves them away.
  refreshNestedModels(
      m_balancesModels, groups, keyOf, [](BalancesModel& nested, const GroupRef& group) { nested.syncRows(group->balances); },
      [](const GroupRef& group) { return makeNestedModel<BalancesModel>(group->balances); });
  syncGroupedAccountAssetItems(*this, m_items, std::move(groups));
}

QVariant grouped_account_assets::Model::dataImpl(int row, int role) const {
  if (role == Balances) return nestedModelValue(m_balancesModels, m_items[row]->key);
  return RowsModel::dataImpl(row, role);
}

qlonglong grouped_account_assets::Model::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
