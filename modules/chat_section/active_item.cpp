/*
 * Answers QML's property reads from a shared chat item, looked up anew on each call, so nothing is
 * cached here that could go stale. Until the first setItem or clear no item is held, and setItem
 * may be given a null one; the getters therefore test the pointer and fall back to an empty text,
 * 0 or false.
 */
#include "modules/chat_section/active_item.h"

#include <utility>

namespace chat_section {

ActiveItem::ActiveItem(QObject* parent) : BridgeObject(parent) {}
ActiveItem::~ActiveItem() = default;

void ActiveItem::setItem(ChatItemPtr item) {
  // Takes over the caller's share of the item without copying the item itself, so later edits made
  // through other holders are seen here.
  m_item = std::move(item);
  emit changed();
}

void ActiveItem::clear() {
  // A fresh item replaces the held one instead of blanking it, since other holders may still use
  // the old one. The swap comes before both signals, so their handlers already read the empty
  // item.
  m_item = std::make_shared<ChatItem>();
  emit idChanged();
  emit changed();
}

QString ActiveItem::getId() const {
  BRIDGE_SLOT { return m_item ? m_item->id : QString(); };
}
QString ActiveItem::getName() const {
  BRIDGE_SLOT { return m_item ? m_item->name : QString(); };
}
qlonglong ActiveItem::getMemberRole() const {
  BRIDGE_SLOT { return m_item ? qlonglong(m_item->memberRole) : 0; };
}
QString ActiveItem::getIcon() const {
  BRIDGE_SLOT { return m_item ? m_item->icon : QString(); };
}
QString ActiveItem::getColor() const {
  BRIDGE_SLOT { return m_item ? m_item->color : QString(); };
}
QString ActiveItem::getDescription() const {
  BRIDGE_SLOT { return m_item ? m_item->description : QString(); };
}
qlonglong ActiveItem::getType() const {
  BRIDGE_SLOT { return m_item ? qlonglong(m_item->type) : 0; };
}
bool ActiveItem::getHasUnreadMessages() const {
  BRIDGE_SLOT { return m_item && m_item->hasUnreadMessages(); };
}
qlonglong ActiveItem::getNotificationCount() const {
  BRIDGE_SLOT { return m_item ? qlonglong(m_item->notificationsCount()) : 0; };
}
bool ActiveItem::getMuted() const {
  BRIDGE_SLOT { return m_item && m_item->muted(); };
}
bool ActiveItem::getBlocked() const {
  BRIDGE_SLOT { return m_item && m_item->blocked; };
}
qlonglong ActiveItem::getPosition() const {
  BRIDGE_SLOT { return m_item ? qlonglong(m_item->position) : 0; };
}
bool ActiveItem::getPermissionsCheckOngoing() const {
  BRIDGE_SLOT { return m_item && m_item->permissionsCheckOngoing; };
}
bool ActiveItem::getRequiresPermissions() const {
  BRIDGE_SLOT { return m_item && m_item->requiresPermissions; };
}
bool ActiveItem::getLocked() const {
  BRIDGE_SLOT { return m_item && m_item->locked; };
}

}  // namespace chat_section
