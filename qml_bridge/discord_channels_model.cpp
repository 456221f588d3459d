#include "qml_bridge/discord_channels_model.h"

namespace bridge {

namespace {

const RoleTable<DiscordChannelItem>& channelRoles() {
  static const RoleTable<DiscordChannelItem> table{
      role<&DiscordChannelItem::id>("id"),
      role<&DiscordChannelItem::categoryId>("categoryId"),
      role<&DiscordChannelItem::name>("name"),
      role<&DiscordChannelItem::description>("description"),
      role<&DiscordChannelItem::filePath>("filePath"),
      role<&DiscordChannelItem::selected>("selected"),
  };
  return table;
}

}  // namespace

DiscordChannelsModel::DiscordChannelsModel(QObject* parent) : RowsModel(channelRoles(), parent) {}

bool DiscordChannelsModel::setDataImpl(int row, const QVariant& value, int role) {
  return editRole(row, value, role);
}

void DiscordChannelsModel::roleEdited(int, int role) {
  if (role == Selected) emit hasSelectedItemsChanged();
}

}  // namespace bridge
