/*
 * Holds Discord categories as rows with an id, a name and a selection flag. Rows are appended,
 * then removed or selected by id; an id that is not found changes nothing and sends no signal,
 * while clearing announces the count even if the list was already empty.
 */
#include "qml_bridge/discord_categories_model.h"

#include <vector>

namespace bridge {

namespace {

const RoleTable<DiscordCategoryItem>& categoryRoles() {
  using M = DiscordCategoriesModel;
  static const RoleTable<DiscordCategoryItem> table{
      role<M::Id, &DiscordCategoryItem::id>("id"),
      role<M::Name, &DiscordCategoryItem::name>("name"),
      role<M::Selected, &DiscordCategoryItem::selected>("selected"),
  };
  return table;
}

}  // namespace

DiscordCategoriesModel::DiscordCategoriesModel(QObject* parent) : RowsModel(categoryRoles(), parent) {}

// A linear scan giving the first match. addItem accepts the same id twice, and removal or
// selection then touches only the earlier row.
qsizetype DiscordCategoriesModel::rowOf(const QString& id) const {
  for (qsizetype row = 0; row < m_items.size(); ++row)
    if (m_items[row].id == id) return row;
  return -1;
}

void DiscordCategoriesModel::addItem(const DiscordCategoryItem& item) {
  const int at = int(m_items.size());
  notifyBeginInsert(at, at);
  m_items.push_back(item);
  notifyEndInsert();
  emit countChanged();
}

void DiscordCategoriesModel::removeItemById(const QString& id) {
  const qsizetype row = rowOf(id);
  if (row < 0) return;
  // Views have to hear of the removal while the row is still present, so the erase sits between
  // begin and end.
  notifyBeginRemove(int(row), int(row));
  m_items.erase(row);
  notifyEndRemove();
  emit countChanged();
}

void DiscordCategoriesModel::setSelected(const QString& id, bool selected) {
  const qsizetype row = rowOf(id);
  // Returning on an equal flag spares views a dataChanged without a change.
  if (row < 0 || m_items[row].selected == selected) return;
  m_items[row].selected = selected;
  notifyDataChanged(int(row), int(row), {Selected});
}

void DiscordCategoriesModel::clearItems() {
  resetItems(std::vector<DiscordCategoryItem>{});
  emit countChanged();
}

qlonglong DiscordCategoriesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
