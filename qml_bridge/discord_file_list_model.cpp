#include "qml_bridge/discord_file_list_model.h"

namespace bridge {

namespace {

const RoleTable<DiscordFileItem>& fileRoles() {
  static const RoleTable<DiscordFileItem> table{
      role<&DiscordFileItem::filePath>("filePath"),
      role<&DiscordFileItem::errorMessage>("errorMessage"),
      role<&DiscordFileItem::errorCode>("errorCode"),
      role<&DiscordFileItem::selected>("selected"),
      role<&DiscordFileItem::validated>("validated"),
  };
  return table;
}

}  // namespace

DiscordFileListModel::DiscordFileListModel(QObject* parent) : RowsModel(fileRoles(), parent) {}

bool DiscordFileListModel::setDataImpl(int row, const QVariant& value, int role) {
  return editRole(row, value, role);
}

void DiscordFileListModel::replaceItemAt(int row, const DiscordFileItem& item, const QList<int>& roles) {
  if (row < 0 || row >= int(m_items.size())) return;
  m_items[row] = item;
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

void DiscordFileListModel::roleEdited(int, int role) {
  if (role == Selected) emit selectedCountChanged();
  if (role == Validated) emit selectedFilesValidChanged();
}

}  // namespace bridge
