/*
 * Carries calls between QML and one chat's content. Slots convert between Qt and standard strings
 * and pass the request to the delegate, while the pinned messages model and the chat details are
 * owned here and returned directly. In the other direction, the apply methods write new header
 * facts into the chat details. The delegate is a raw pointer that is not owned, so it must outlive
 * any call made through the view.
 */
#include "modules/chat_section/chat_content/view.h"

#include "modules/chat_section/chat_content/chat_details.h"
#include "modules/chat_section/chat_content/module_interface.h"
#include "qml_bridge/messages_model.h"

namespace chat_content {

// Each variant wraps the raw pointer of the object made just before it, so the members must stay
// declared in this order. The variants own nothing: the unique_ptrs do, and a variant copied
// elsewhere dangles once the view is gone.
View::View(AccessInterface* delegate, QObject* parent)
    : bridge::BridgeObject(parent),
      m_delegate(delegate),
      m_model(bridge::newMessagesModel()),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model.get()))),
      m_chatDetails(std::make_unique<ChatDetails>()),
      m_chatDetailsVariant(QVariant::fromValue(static_cast<QObject*>(m_chatDetails.get()))) {}

View::~View() = default;

void View::load() { m_delegate->viewDidLoad(); }
void View::emitChatDetailsChanged() { emit chatDetailsChanged(); }

// Changes the existing ChatDetails object in place and does not emit chatDetailsChanged, which is
// left to emitChatDetailsChanged.
void View::applyNameAndIcon(const QString& name, const QString& icon) {
  m_chatDetails->setName(name);
  m_chatDetails->setIcon(icon);
}

void View::applyTrustStatus(records::contacts::TrustStatus trustStatus) { m_chatDetails->setTrustStatus(trustStatus); }
void View::applyBlocked(bool blocked) { m_chatDetails->setBlocked(blocked); }

QVariant View::getInputAreaModule() const {
  BRIDGE_SLOT { return m_delegate->getInputAreaModule(); };
}
QVariant View::getMessagesModule() const {
  BRIDGE_SLOT { return m_delegate->getMessagesModule(); };
}
QVariant View::getUsersModule() const {
  BRIDGE_SLOT { return m_delegate->getUsersModule(); };
}
QVariant View::getPinnedMessagesModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}
void View::unpinMessage(const QString& messageId) {
  BRIDGE_SLOT { m_delegate->unpinMessage(messageId.toStdString()); };
}
QString View::getMyChatId() const {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate->getMyChatId()); };
}
// The interval is passed on as QML gave it, with no range check, so zero and negative values reach
// the delegate too.
void View::muteChat(qlonglong interval) {
  BRIDGE_SLOT { m_delegate->muteChat(interval); };
}
void View::unmuteChat() {
  BRIDGE_SLOT { m_delegate->unmuteChat(); };
}
QString View::unblockChat() {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate->unblockChat()); };
}
void View::markAllMessagesRead() {
  BRIDGE_SLOT { m_delegate->markAllMessagesRead(); };
}
void View::markMessageRead(const QString& msgID) {
  BRIDGE_SLOT { m_delegate->markMessageRead(msgID.toStdString()); };
}
void View::clearChatHistory() {
  BRIDGE_SLOT { m_delegate->clearChatHistory(); };
}
void View::leaveChat() {
  BRIDGE_SLOT { m_delegate->leaveChat(); };
}
QVariant View::getChatDetails() const {
  BRIDGE_SLOT { return m_chatDetailsVariant; };
}
bool View::amIChatAdmin() const {
  BRIDGE_SLOT { return m_delegate->amIChatAdmin(); };
}

}  // namespace chat_content
