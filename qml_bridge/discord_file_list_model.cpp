/*
 * Keeps the import's file rows and derives the ticked count and the overall validity from them at
 * each read, so the rows are the single state to maintain. QML's writes run from setDataImpl
 * through editRole to roleEdited, which picks the property signal by role. Code that puts in a
 * whole new row uses replaceItemAt, which sends dataChanged but none of the property signals.
 */
#include "qml_bridge/discord_file_list_model.h"

#include "qml_bridge/boundary_guard.h"

namespace bridge {

namespace {

const RoleTable<DiscordFileItem>& fileRoles() {
  using M = DiscordFileListModel;
  static const RoleTable<DiscordFileItem> table{
      role<M::FilePath, &DiscordFileItem::filePath>("filePath"),
      role<M::ErrorMessage, &DiscordFileItem::errorMessage>("errorMessage"),
      role<M::ErrorCode, &DiscordFileItem::errorCode>("errorCode"),
      role<M::Selected, &DiscordFileItem::selected>("selected"),
      role<M::Validated, &DiscordFileItem::validated>("validated"),
  };
  return table;
}

}  // namespace

DiscordFileListModel::DiscordFileListModel(QObject* parent) : RowsModel(fileRoles(), parent) {}

void DiscordFileListModel::setItems(const std::vector<DiscordFileItem>& items) {
  resetItems(items);
  emit countChanged();
  emit selectedCountChanged();
  emit selectedFilesValidChanged();
}

void DiscordFileListModel::removeItemByPath(const QString& filePath) {
  for (int row = 0; row < int(m_items.size()); ++row) {
    if (m_items[row].filePath != filePath) continue;
    notifyBeginRemove(row, row);
    m_items.erase(row);
    notifyEndRemove();
    emit countChanged();
    // Leaving at once keeps a later row with the same path, and ends the walk before it could go
    // on over rows that the erase has shifted.
    return;
  }
}

bool DiscordFileListModel::selectedFilesValid() const {
  // A file that is not ticked has no say: one ticked valid file beside an unticked invalid one
  // gives true, while a single ticked invalid file gives false.
  for (const auto& item : m_items)
    if (item.selected && !item.validated) return false;
  return true;
}

bool DiscordFileListModel::getSelectedFilesValid() const {
  BRIDGE_SLOT { return selectedFilesValid(); };
}

qlonglong DiscordFileListModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

qlonglong DiscordFileListModel::getSelectedCount() const {
  BRIDGE_SLOT {
    qlonglong selected = 0;
    for (const auto& item : m_items) selected += item.selected ? 1 : 0;
    return selected;
  };
}

bool DiscordFileListModel::setDataImpl(int row, const QVariant& value, int role) {
  return editRole(row, value, role);
}

void DiscordFileListModel::replaceItemAt(int row, const DiscordFileItem& item, const QList<int>& roles) {
  if (row < 0 || row >= int(m_items.size())) return;
  m_items[row] = item;
  // Qt reads an empty role list in dataChanged as "every role changed", so a replacement that
  // names no roles stays silent instead.
  if (!roles.isEmpty()) notifyDataChanged(row, row, roles);
}

// A tick tells the count of ticked files, a validation whether they are all valid.
void DiscordFileListModel::roleEdited(int, int role) {
  if (role == Selected) emit selectedCountChanged();
  if (role == Validated) emit selectedFilesValidChanged();
}

}  // namespace bridge
