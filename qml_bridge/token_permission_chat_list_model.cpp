/*
 * Holds the channels of one permission as key and name rows, replaced together by setItems or
 * renamed singly by setChannelName, which announces a real change on one role.
 */
#include "qml_bridge/token_permission_chat_list_model.h"

#include <algorithm>

namespace bridge {

namespace {

const RoleTable<TokenPermissionChatListItem>& chatListRoles() {
  static const RoleTable<TokenPermissionChatListItem> table{
      role<&TokenPermissionChatListItem::key>("key"),
      role<&TokenPermissionChatListItem::channelName>("channelName"),
  };
  return table;
}

}  // namespace

TokenPermissionChatListModel::TokenPermissionChatListModel(QObject* parent) : RowsModel(chatListRoles(), parent) {}

TokenPermissionChatListModel::~TokenPermissionChatListModel() = default;

void TokenPermissionChatListModel::setItems(const std::vector<TokenPermissionChatListItem>& items) {
  resetItems(items);
  emit countChanged();
}

bool TokenPermissionChatListModel::containsKey(const QString& key) const {
  return std::any_of(items().begin(), items().end(), [&key](const auto& item) { return item.key == key; });
}

void TokenPermissionChatListModel::setChannelName(const QString& key, const QString& name) {
  for (int row = 0; row < int(m_items.size()); ++row) {
    TokenPermissionChatListItem& item = detail::itemOf(m_items[row]);
    if (item.key != key) continue;
    // The search ends at the first row with the key, even when its name already matches, so a
    // later duplicate would keep its old name.
    if (item.channelName == name) return;
    item.channelName = name;
    // Roles are numbered by their place in chatListRoles(): key is first, channelName second. A
    // role inserted before channelName must shift this offset too.
    notifyDataChanged(row, row, {kFirstRole + 1});  // channelName
    return;
  }
}

qlonglong TokenPermissionChatListModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(items().size()); };
}

}  // namespace bridge
