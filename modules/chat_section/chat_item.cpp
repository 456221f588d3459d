/*
 * Builds a chat list row from its fields and keeps its hidden flag in step with them. The flag is
 * derived from the unread, notification, muted, active and category-opened state, so each setter
 * here stores its value and then recomputes it.
 */
#include "modules/chat_section/chat_item.h"

namespace chat_section {

ChatItem::ChatItem(const Fields& f)
    : id(f.id),
      name(f.name),
      usesDefaultName(f.usesDefaultName),
      type(f.type),
      memberRole(f.memberRole),
      icon(f.icon),
      color(f.color),
      colorId(f.colorId),
      emoji(f.emoji),
      description(f.description),
      lastMessageTimestamp(f.lastMessageTimestamp),
      lastMessageText(f.lastMessageText),
      blocked(f.blocked),
      position(f.position),
      categoryId(f.categoryId),
      categoryPosition(f.categoryPosition),
      highlight(f.highlight),
      onlineStatus(f.onlineStatus),
      loaderActive(f.loaderActive),
      locked(f.locked),
      requiresPermissions(f.requiresPermissions),
      canPostReactions(f.canPostReactions),
      canPost(f.canPost),
      canView(f.canView),
      viewersCanPostReactions(f.viewersCanPostReactions),
      hideIfPermissionsNotMet(f.hideIfPermissionsNotMet),
      missingEncryptionKey(f.missingEncryptionKey),
      m_hasUnreadMessages(f.hasUnreadMessages),
      m_notificationsCount(f.notificationsCount),
      m_muted(f.muted),
      m_active(f.active),
      m_categoryOpened(f.categoryOpened) {
  // Runs in the body, once every member it reads has been initialised.
  refreshHidden();
}

void ChatItem::refreshHidden() {
  // Hides a row only in a closed category, and only if it is neither a category itself nor active,
  // and has nothing to show. Muting silences unread messages but not notifications: a muted,
  // inactive chat with unread messages is hidden at count 0 and visible at count 2.
  m_hidden = !m_categoryOpened && type != kCategoryType && !m_active && (m_muted || !m_hasUnreadMessages) &&
             m_notificationsCount == 0;
}

void ChatItem::setHasUnreadMessages(bool value) {
  m_hasUnreadMessages = value;
  refreshHidden();
}

void ChatItem::setNotificationsCount(std::int64_t value) {
  m_notificationsCount = value;
  refreshHidden();
}

void ChatItem::setMuted(bool value) {
  m_muted = value;
  refreshHidden();
}

void ChatItem::setActive(bool value) {
  m_active = value;
  refreshHidden();
}

void ChatItem::setCategoryOpened(bool value) {
  m_categoryOpened = value;
  refreshHidden();
}

}  // namespace chat_section
