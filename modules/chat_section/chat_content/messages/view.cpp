/*
 * Carries out the message list's slots for QML. Slots that act on messages turn their QString
 * arguments into std::string and call the delegate, while edit mode, the JSON lookups and the
 * mention search work on the model directly. Values flow the other way through the setters, which
 * store a flag or text and emit the signal that makes QML read the property again. Rows are taken
 * to run from newest at the front to oldest at the end, and the two searches for a message depend
 * on that order.
 */
#include "modules/chat_section/chat_content/messages/view.h"

#include "modules/chat_section/chat_content/messages/module_interface.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"

namespace chat_content::messages {
namespace {
// QString holds UTF-16 and toStdString gives UTF-8, so emoji and text in any script survive the
// step.
std::string std_(const QString& text) { return text.toStdString(); }
}  // namespace

// The constructor only stores the delegate and makes no call on it, so the owner can pass itself
// while it is still being built. The variant holds a bare pointer to the model and does not keep
// it alive.
View::View(AccessInterface* delegate, QObject* parent)
    : bridge::BridgeObject(parent),
      m_delegate(delegate),
      m_model(bridge::newMessagesModel()),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model.get()))) {}

// Defaulted here and not in the header, because unique_ptr needs the complete MessagesModel type
// to delete it and the header only declares that class.
View::~View() = default;

void View::load() { m_delegate->viewDidLoad(); }

void View::setAmIChatAdmin(bool value) {
  m_amIChatAdmin = value;
  emit amIChatAdminChanged();
}
void View::setIsPinMessageAllowedForMembers(bool value) {
  m_isPinMessageAllowedForMembers = value;
  emit isPinMessageAllowedForMembersChanged();
}
void View::setMessageSearchOngoing(bool value) {
  m_messageSearchOngoing = value;
  emit messageSearchOngoingChanged();
}
void View::setChatColor(const QString& value) {
  m_chatColor = value;
  emit chatColorChanged();
}
void View::setChatIcon(const QString& value) {
  m_chatIcon = value;
  emit chatIconChanged();
}
void View::setChatType(std::int64_t value) {
  m_chatType = value;
  emit chatTypeChanged();
}
void View::setLoading(bool value) {
  m_loading = value;
  emit loadingChanged();
}
void View::setKeepUnread(bool value) {
  m_keepUnread = value;
  emit keepUnreadChanged();
}
void View::setHistoryEnded(bool value) {
  if (m_historyEnded == value) return;
  m_historyEnded = value;
  emit historyEndedChanged();
}
void View::emitScrollToMessageSignal(std::int64_t messageIndex) { emit scrollToMessage(messageIndex); }
void View::emitMessageSuccessfullySent() { emit messageSuccessfullySent(); }
void View::emitSendingMessageFailed(const QString& error) { emit sendingMessageFailed(error); }
void View::emitReactionActionFailed(bool addAction, const QString& error) {
  emit reactionActionFailed(addAction, error);
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void View::toggleReaction(const QString& messageId, const QString& emoji) {
  BRIDGE_SLOT { m_delegate->toggleReaction(std_(messageId), std_(emoji)); };
}

void View::pinMessage(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->pinUnpinMessage(std_(messageId), true); };
}

void View::unpinMessage(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->pinUnpinMessage(std_(messageId), false); };
}

bool View::getKeepUnread() const {
  BRIDGE_SLOT { return m_keepUnread; };
}

// The flag goes up only after the delegate's call has returned, so an exception from it leaves
// keepUnread as it was.
void View::markMessageAsUnread(const QString& messageId) {
  BRIDGE_SLOT {
    m_delegate->markMessageAsUnread(std_(messageId));
    setKeepUnread(true);
  };
}

void View::updateKeepUnread(bool flag) {
  BRIDGE_SLOT { setKeepUnread(flag); };
}

// Walks the rows one by one, so the cost grows with the list. An id without a row gives an empty
// string.
QString View::getMessageByIdAsJson(const QString& messageId) const {
  BRIDGE_SLOT {
    // Only a row's own id counts here, not the ids an album row gathers.
    for (const auto& item : m_model->items())
      if (item->id == messageId) return item->toJson();
    return QString();
  };
}

// The size is converted to the signed type of the index, so a negative index isn't turned into a
// huge unsigned one. With 3 rows, 0 to 2 give a row, while -1 and 3 give an empty string.
QString View::getMessageByIndexAsJson(qlonglong index) const {
  BRIDGE_SLOT {
    const auto& items = m_model->items();
    if (index < 0 || index >= qlonglong(items.size())) return QString();
    return items[std::size_t(index)]->toJson();
  };
}

QString View::getSectionId() const {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate->getSectionId()); };
}

QString View::getChatId() const {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate->getChatId()); };
}

qlonglong View::getNumberOfPinnedMessages() const {
  BRIDGE_SLOT { return qlonglong(m_delegate->getNumberOfPinnedMessages()); };
}

void View::loadMoreMessages() {
  BRIDGE_SLOT { m_delegate->loadMoreMessages(); };
}

void View::deleteMessage(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->deleteMessage(std_(messageId)); };
}

// Edit mode is a matter of the row alone: the model is switched directly and the module hears
// nothing until editMessage sends the new text.
void View::setEditModeOn(const QString& messageId) {
  BRIDGE_SLOT { m_model->enableEditMode(messageId); };
}

void View::setEditModeOff(const QString& messageId) {
  BRIDGE_SLOT { m_model->disableEditMode(messageId); };
}

void View::editMessage(const QString& messageId, const QString& updatedMsg) {
  BRIDGE_SLOT { m_delegate->editMessage(std_(messageId), std_(updatedMsg)); };
}

void View::fillGaps(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->fillGaps(std_(messageId)); };
}

void View::leaveChat() {
  BRIDGE_SLOT { m_delegate->leaveChat(); };
}

void View::jumpToMessage(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->scrollToMessage(std_(messageId)); };
}

// With rows from the front being another person's text, the user's deleted text and the user's
// older text, the first two are passed over and the third goes into edit mode and is scrolled to.
// If no row fits, nothing happens.
void View::setEditModeOnAndScrollToLastMessage(const QString& pubkey) {
  BRIDGE_SLOT {
    // Only the user's newest message counts: an image or sticker there ends the search.
    // A deleted message is no longer there to edit: the one before it counts.
    for (const auto& item : m_model->items()) {
      if (item->senderId != pubkey || item->deleted) continue;
      // A row of the user's without an id ends the search too, since both calls below need an id
      // to find it.
      if (item->id.isEmpty() || !item->messageImage.isEmpty() || !item->sticker.isEmpty()) return;
      // Copied, so the id doesn't hang on the row while the two calls below work on the list.
      const QString id = item->id;
      m_model->enableEditMode(id);
      m_delegate->scrollToMessage(std_(id));
      // Leaves before the loop could step on through a list that those calls may have changed.
      return;
    }
  };
}

void View::resendMessage(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->resendChatMessage(std_(messageId)); };
}

bool View::getMessageSearchOngoing() const {
  BRIDGE_SLOT { return m_messageSearchOngoing; };
}

// A marker index of -1 means that the model has no marker. One that is already there stays where
// it is.
void View::addNewMessagesMarker() {
  BRIDGE_SLOT {
    if (m_model->newMessagesMarkerIndex() == -1) m_delegate->resetNewMessagesMarker();
  };
}

bool View::getAmIChatAdmin() const {
  BRIDGE_SLOT { return m_amIChatAdmin; };
}

bool View::getIsPinMessageAllowedForMembers() const {
  BRIDGE_SLOT { return m_isPinMessageAllowedForMembers; };
}

QString View::getChatColor() const {
  BRIDGE_SLOT { return m_chatColor; };
}

QString View::getChatIcon() const {
  BRIDGE_SLOT { return m_chatIcon; };
}

qlonglong View::getChatType() const {
  BRIDGE_SLOT { return qlonglong(m_chatType); };
}

bool View::isLoading() const {
  BRIDGE_SLOT { return m_loading; };
}

bool View::getHistoryEnded() const {
  BRIDGE_SLOT { return m_historyEnded; };
}

// Searches from the oldest row to the newest and stops at the first hit. With unseen mentions in
// rows 1 and 3 of five, row 3 is visited first and its id is returned. The local copy of the rows
// keeps both iterators on the same container.
QString View::firstUnseenMentionMessageId() const {
  BRIDGE_SLOT {
    const auto items = m_model->items();
    for (auto it = items.end(); it != items.begin();) {
      // end() lies past the last row, so the step back comes before the read. An empty list never
      // enters the loop.
      const auto item = *--it;
      if (!item->seen && item->mentioned) return item->id;
    }
    return QString();
  };
}

void View::forceLinkPreviewsLocalData(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->forceLinkPreviewsLocalData(std_(messageId)); };
}

}  // namespace chat_content::messages
