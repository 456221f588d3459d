#include "modules/main_module/chat_section_adapter.h"

#include <QTimer>

#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"

namespace main_module {

ChatSectionAdapter::ChatSectionAdapter(std::unique_ptr<chat_section::Module> module) : m_module(std::move(module)) {}

ChatSectionAdapter::~ChatSectionAdapter() {
  if (m_module) m_module->destroy();
}

bool ChatSectionAdapter::isLoaded() const { return m_module->isLoaded(); }

QVariant ChatSectionAdapter::getModuleAsVariant() const { return m_module->getModuleAsVariant(); }

bool ChatSectionAdapter::chatsBuilt() const { return !m_module->view() || m_module->chatsLoaded(); }

void ChatSectionAdapter::buildChats() {
  if (m_buildTimer) m_buildTimer->stop();
  if (!chatsBuilt()) m_module->onChatsLoaded();
}

// The section keeps its open chat while another section is shown. Shown for the first
// time, it builds its chat list 700 ms later, if it is still the one shown then.
void ChatSectionAdapter::onActiveSectionChange(const QString& sectionId) {
  // The section's notifications tell whether it is the one shown.
  m_module->onActiveSectionChange(sectionId);
  m_active = sectionId == m_module->getMySectionId();
  if (!m_active || chatsBuilt()) return;
  if (!m_buildTimer) {
    m_buildTimer = std::make_unique<QTimer>();
    m_buildTimer->setSingleShot(true);
    m_buildTimer->setInterval(700);
    QObject::connect(m_buildTimer.get(), &QTimer::timeout, [this] {
      if (m_active) m_module->runInitialBuild();
    });
  }
  m_buildTimer->start();
}

void ChatSectionAdapter::onSectionTransitionSettled() {
  if (!m_active || !m_buildTimer || !m_buildTimer->isActive()) return;
  m_buildTimer->stop();
  m_module->runInitialBuild();
}

void ChatSectionAdapter::onDeactivateChatLoader(const QString& chatId) { m_module->onDeactivateChatLoader(chatId); }

void ChatSectionAdapter::switchToOrCreateOneToOneChat(const QString& chatId) {
  m_module->switchToOrCreateOneToOneChat(chatId);
}

bool ChatSectionAdapter::communityContainsChat(const QString& chatId) const {
  const chat_section::View* view = m_module->view();
  return view && view->chatsModel().getItemById(chatId) != nullptr;
}

// A chat opened in a section that has not built its list yet builds it first.
void ChatSectionAdapter::setActiveItem(const QString& chatId) {
  buildChats();
  m_module->setActiveItem(chatId);
}

// Opens the chat and has its list page back to the message, when one is named: a link
// or a search result may point at a message far older than the chat's first page.
bool ChatSectionAdapter::openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) {
  buildChats();
  if (!communityContainsChat(chatId)) return false;
  return m_module->openCommunityChatAndScrollToMessage(chatId, messageId);
}

void ChatSectionAdapter::updateRequestToJoinState(int requestToJoinState) {
  m_module->updateRequestToJoinState(requestToJoinState);
}

}  // namespace main_module
