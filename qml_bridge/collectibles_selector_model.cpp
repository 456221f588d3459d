#include "qml_bridge/collectibles_selector_model.h"

namespace bridge {

namespace {

using Group = CollectiblesSelectorItem;

QVariant nestedRole(const Group&) { return QVariant(); }  // answered from the table

const RoleTable<Group>& groupRoles() {
  static const RoleTable<Group> table{
      role<&Group::key>("key"),
      role<&Group::groupName>("groupName"),
      role<&Group::icon>("icon"),
      role<&Group::iconUrl>("iconUrl"),
      role<&Group::thumbnailUrl>("thumbnailUrl"),
      role<&Group::imageUrl>("imageUrl"),
      role<&Group::mediaUrl>("mediaUrl"),
      role<&Group::type>("type"),
      role("subitems", &nestedRole),
  };
  return table;
}

const QString& keyOf(const Group& group) { return group.key; }

}  // namespace

QList<int> collectiblesSelectorChangedRoles(const Group& before, const Group& after) {
  using M = CollectiblesSelectorModel;
  QList<int> roles;
  if (valuesDiffer(before.groupName, after.groupName)) roles.append(M::GroupName);
  if (valuesDiffer(before.icon, after.icon)) roles.append(M::Icon);
  if (valuesDiffer(before.iconUrl, after.iconUrl)) roles.append(M::IconUrl);
  if (valuesDiffer(before.thumbnailUrl, after.thumbnailUrl)) roles.append(M::ThumbnailUrl);
  if (valuesDiffer(before.imageUrl, after.imageUrl)) roles.append(M::ImageUrl);
  if (valuesDiffer(before.mediaUrl, after.mediaUrl)) roles.append(M::MediaUrl);
  if (valuesDiffer(before.type, after.type)) roles.append(M::Type);
  return roles;
}

void syncCollectiblesSelectorItems(CollectiblesSelectorModel& model, RowVector<Group>& items,
                                   std::vector<Group> newItems) {
  syncListModel(model, items, newItems, keyOf, collectiblesSelectorChangedRoles, [&model] { emit model.countChanged(); });
}

CollectiblesSelectorModel::CollectiblesSelectorModel(QObject* parent) : RowsModel(groupRoles(), parent) {}

void CollectiblesSelectorModel::rebuild(std::vector<Group> groups) {
  const auto previous = m_subitemsModels;  // keeps vanished groups' models until the removals
  refreshNestedModels(
      m_subitemsModels, groups, keyOf,
      [](CollectiblesSelectorSubitemsModel& nested, const Group& group) { nested.syncRows(group.subitems); },
      [](const Group& group) { return makeNestedModel<CollectiblesSelectorSubitemsModel>(group.subitems); });
  syncCollectiblesSelectorItems(*this, m_items, std::move(groups));
}

QVariant CollectiblesSelectorModel::dataImpl(int row, int role) const {
  if (role == Subitems) return nestedModelValue(m_subitemsModels, m_items[row].key);
  return RowsModel::dataImpl(row, role);
}

qlonglong CollectiblesSelectorModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
