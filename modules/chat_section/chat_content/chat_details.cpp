/*
 * Stores one chat's header facts and hands them to QML through getters. The values come in by two
 * routes: setAll overwrites the whole set without a signal, and the single setters change one
 * value and announce it. The single setters share one pattern, where bridge::setIfChanged stores
 * the value and its result decides whether the signal goes out. Only the trust status feeds two
 * properties, so its setter emits two signals.
 */
#include "modules/chat_section/chat_content/chat_details.h"

#include "qml_bridge/set_if_changed.h"

namespace chat_content {

ChatDetails::ChatDetails(QObject* parent) : bridge::BridgeObject(parent) {}
ChatDetails::~ChatDetails() = default;

// Many neighbouring parameters share a type, five texts in a row among them, so two swapped
// arguments still compile. Check the order at the call whenever a parameter is added or moved.
void ChatDetails::setAll(const QString& id, std::int64_t type, bool belongsToCommunity, bool isUsersListAvailable,
                         const QString& name, const QString& icon, const QString& color, const QString& description,
                         const QString& emoji, bool hasUnreadMessages, std::int64_t notificationCount, bool highlight,
                         bool muted, std::int64_t position, TrustStatus trustStatus, bool isMutualContact, bool blocked,
                         bool canPost, bool canView, bool canPostReactions, bool hideIfPermissionsNotMet,
                         bool missingEncryptionKey, bool requiresPermissions) {
  // Plain assignments replace every stored field. QML bindings are not told by this method, so
  // they may keep showing the former chat until the caller announces the object.
  m_id = id;
  m_type = type;
  m_belongsToCommunity = belongsToCommunity;
  m_isUsersListAvailable = isUsersListAvailable;
  m_name = name;
  m_icon = icon;
  m_color = color;
  m_description = description;
  m_emoji = emoji;
  m_hasUnreadMessages = hasUnreadMessages;
  m_notificationCount = notificationCount;
  m_highlight = highlight;
  m_muted = muted;
  // There is no single setter for the position, nor for the id, the type, belongsToCommunity or
  // isUsersListAvailable: after construction these change only here.
  m_position = position;
  m_trustStatus = trustStatus;
  m_isMutualContact = isMutualContact;
  // Not a parameter: an object filled again does not keep the former chat's state. A caller whose
  // chat is active calls setActive(true) afterwards, which then counts as a change and emits
  // activeChanged.
  m_active = false;
  m_blocked = blocked;
  m_canPost = canPost;
  m_canView = canView;
  m_canPostReactions = canPostReactions;
  m_hideIfPermissionsNotMet = hideIfPermissionsNotMet;
  m_missingEncryptionKey = missingEncryptionKey;
  m_requiresPermissions = requiresPermissions;
}

// Setting "general" over "random" emits once; setting "general" again emits nothing, so a caller
// may pass on the current value without checking it first.
void ChatDetails::setName(const QString& value) {
  if (bridge::setIfChanged(m_name, value)) emit nameChanged();
}
void ChatDetails::setIcon(const QString& value) {
  if (bridge::setIfChanged(m_icon, value)) emit iconChanged();
}
void ChatDetails::setDescription(const QString& value) {
  if (bridge::setIfChanged(m_description, value)) emit descriptionChanged();
}
void ChatDetails::setEmoji(const QString& value) {
  if (bridge::setIfChanged(m_emoji, value)) emit emojiChanged();
}
void ChatDetails::setColor(const QString& value) {
  if (bridge::setIfChanged(m_color, value)) emit colorChanged();
}
// The value is already stored when the signal goes out, so a directly connected handler calling
// getMuted reads the new state.
void ChatDetails::setMuted(bool value) {
  if (bridge::setIfChanged(m_muted, value)) emit mutedChanged();
}
// The permission flags are independent here: changing one neither adjusts nor announces another,
// so a caller whose update touches several sets each of them.
void ChatDetails::setCanPost(bool value) {
  if (bridge::setIfChanged(m_canPost, value)) emit canPostChanged();
}
void ChatDetails::setCanView(bool value) {
  if (bridge::setIfChanged(m_canView, value)) emit canViewChanged();
}
void ChatDetails::setCanPostReactions(bool value) {
  if (bridge::setIfChanged(m_canPostReactions, value)) emit canPostReactionsChanged();
}
void ChatDetails::setHideIfPermissionsNotMet(bool value) {
  if (bridge::setIfChanged(m_hideIfPermissionsNotMet, value)) emit hideIfPermissionsNotMetChanged();
}
void ChatDetails::setMissingEncryptionKey(bool value) {
  if (bridge::setIfChanged(m_missingEncryptionKey, value)) emit missingEncryptionKeyChanged();
}
void ChatDetails::setRequiresPermissions(bool value) {
  if (bridge::setIfChanged(m_requiresPermissions, value)) emit requiresPermissionsChanged();
}
// The unread flag and the count are stored apart. Setting one does not derive the other, so the
// caller keeps them in agreement.
void ChatDetails::setHasUnreadMessages(bool value) {
  if (bridge::setIfChanged(m_hasUnreadMessages, value)) emit hasUnreadMessagesChanged();
}
void ChatDetails::setNotificationCount(std::int64_t value) {
  if (bridge::setIfChanged(m_notificationCount, value)) emit notificationCountChanged();
}
void ChatDetails::setHighlight(bool value) {
  if (bridge::setIfChanged(m_highlight, value)) emit highlightChanged();
}
// The signal belongs to the property QML knows as isContact.
void ChatDetails::setIsMutualContact(bool value) {
  if (bridge::setIfChanged(m_isMutualContact, value)) emit isMutualContactChanged();
}
void ChatDetails::setActive(bool value) {
  if (bridge::setIfChanged(m_active, value)) emit activeChanged();
}
void ChatDetails::setBlocked(bool value) {
  if (bridge::setIfChanged(m_blocked, value)) emit blockedChanged();
}
// Leaves before both signals when the status is the same. Going from Unknown to Untrustworthy
// turns isUntrustworthy true, and the second signal makes its bindings read again; without it they
// would keep the old answer, as that property does not listen to trustStatusChanged.
void ChatDetails::setTrustStatus(TrustStatus value) {
  if (!bridge::setIfChanged(m_trustStatus, value)) return;
  emit trustStatusChanged();
  // Announced with every change, also when the derived flag stays the same.
  emit isUntrustworthyChanged();
}

QString ChatDetails::getId() const {
  BRIDGE_SLOT { return m_id; };
}
// Both types are 64 bits wide and signed, so no value is lost.
qlonglong ChatDetails::getType() const {
  BRIDGE_SLOT { return m_type; };
}
bool ChatDetails::getBelongsToCommunity() const {
  BRIDGE_SLOT { return m_belongsToCommunity; };
}
bool ChatDetails::getIsUsersListAvailable() const {
  BRIDGE_SLOT { return m_isUsersListAvailable; };
}
QString ChatDetails::getName() const {
  BRIDGE_SLOT { return m_name; };
}
QString ChatDetails::getIcon() const {
  BRIDGE_SLOT { return m_icon; };
}
QString ChatDetails::getColor() const {
  BRIDGE_SLOT { return m_color; };
}
QString ChatDetails::getEmoji() const {
  BRIDGE_SLOT { return m_emoji; };
}
QString ChatDetails::getDescription() const {
  BRIDGE_SLOT { return m_description; };
}
bool ChatDetails::getHasUnreadMessages() const {
  BRIDGE_SLOT { return m_hasUnreadMessages; };
}
qlonglong ChatDetails::getNotificationCount() const {
  BRIDGE_SLOT { return m_notificationCount; };
}
bool ChatDetails::getHighlight() const {
  BRIDGE_SLOT { return m_highlight; };
}
bool ChatDetails::getMuted() const {
  BRIDGE_SLOT { return m_muted; };
}
qlonglong ChatDetails::getPosition() const {
  BRIDGE_SLOT { return m_position; };
}
bool ChatDetails::getIsMutualContact() const {
  BRIDGE_SLOT { return m_isMutualContact; };
}
// Computed from the status on every read and stored nowhere, so the two cannot disagree. Every
// status other than Untrustworthy gives false.
bool ChatDetails::getIsUntrustworthy() const {
  BRIDGE_SLOT { return m_trustStatus == TrustStatus::Untrustworthy; };
}
// QML gets the enumerator's number, so renumbering TrustStatus would change what QML compares
// against.
qlonglong ChatDetails::getTrustStatus() const {
  BRIDGE_SLOT { return qlonglong(m_trustStatus); };
}
// Named unlike the other getters; the active property's READ entry refers to it by this name, so
// both change together.
bool ChatDetails::isActive() const {
  BRIDGE_SLOT { return m_active; };
}
bool ChatDetails::getBlocked() const {
  BRIDGE_SLOT { return m_blocked; };
}
bool ChatDetails::getCanPost() const {
  BRIDGE_SLOT { return m_canPost; };
}
bool ChatDetails::getCanView() const {
  BRIDGE_SLOT { return m_canView; };
}
bool ChatDetails::getCanPostReactions() const {
  BRIDGE_SLOT { return m_canPostReactions; };
}
bool ChatDetails::getHideIfPermissionsNotMet() const {
  BRIDGE_SLOT { return m_hideIfPermissionsNotMet; };
}
bool ChatDetails::getMissingEncryptionKey() const {
  BRIDGE_SLOT { return m_missingEncryptionKey; };
}
bool ChatDetails::getRequiresPermissions() const {
  BRIDGE_SLOT { return m_requiresPermissions; };
}

}  // namespace chat_content
