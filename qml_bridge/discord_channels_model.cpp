/*
 * Serves channel rows to QML through a table that binds each role to a struct field, and works out
 * both properties from the rows at each read, so there is no counter to keep in step. A write from
 * QML enters at setDataImpl, goes through the base's editRole and is followed up in roleEdited.
 * C++ callers use the other methods, and after setSelectedAt they send the property signal
 * themselves.
 */
#include "qml_bridge/discord_channels_model.h"

#include "qml_bridge/boundary_guard.h"

namespace bridge {

namespace {

const RoleTable<DiscordChannelItem>& channelRoles() {
  using M = DiscordChannelsModel;
  static const RoleTable<DiscordChannelItem> table{
      role<M::Id, &DiscordChannelItem::id>("id"),
      role<M::CategoryId, &DiscordChannelItem::categoryId>("categoryId"),
      role<M::Name, &DiscordChannelItem::name>("name"),
      role<M::Description, &DiscordChannelItem::description>("description"),
      role<M::FilePath, &DiscordChannelItem::filePath>("filePath"),
      role<M::Selected, &DiscordChannelItem::selected>("selected"),
  };
  return table;
}

}  // namespace

DiscordChannelsModel::DiscordChannelsModel(QObject* parent) : RowsModel(channelRoles(), parent) {}

void DiscordChannelsModel::setItems(const std::vector<DiscordChannelItem>& items) {
  resetItems(items);
  emit countChanged();
}

void DiscordChannelsModel::clearItems() {
  resetItems(std::vector<DiscordChannelItem>{});
  emit countChanged();
  emit hasSelectedItemsChanged();
}

qlonglong DiscordChannelsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

bool DiscordChannelsModel::getHasSelectedItems() const {
  BRIDGE_SLOT {
    for (const auto& item : m_items)
      if (item.selected) return true;
    return false;
  };
}

bool DiscordChannelsModel::setDataImpl(int row, const QVariant& value, int role) {
  return editRole(row, value, role);
}

bool DiscordChannelsModel::setSelectedAt(int row, bool selected) {
  // The bounds come first because the last test reads the row; an unchanged value also stops here,
  // so the result tells a caller whether hasSelectedItemsChanged is due.
  if (row < 0 || row >= int(m_items.size()) || m_items[row].selected == selected) return false;
  m_items[row].selected = selected;
  notifyDataChanged(row, row, {Selected});
  return true;
}

void DiscordChannelsModel::removeItemAt(int row) {
  if (row < 0 || row >= int(m_items.size())) return;
  // Qt wants a removal announced while the row still exists and closed after it is gone;
  // countChanged then follows when getCount already gives the new size.
  notifyBeginRemove(row, row);
  m_items.erase(row);
  notifyEndRemove();
  emit countChanged();
}

void DiscordChannelsModel::roleEdited(int, int role) {
  if (role == Selected) emit hasSelectedItemsChanged();
}

}  // namespace bridge
