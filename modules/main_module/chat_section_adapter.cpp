#include "modules/main_module/chat_section_adapter.h"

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

// The section keeps its open chat while another section is shown; nothing to do yet.
void ChatSectionAdapter::onActiveSectionChange(const QString&) {}

void ChatSectionAdapter::onSectionTransitionSettled() {}

void ChatSectionAdapter::onDeactivateChatLoader(const QString&) {}

void ChatSectionAdapter::switchToOrCreateOneToOneChat(const QString& chatId) {
  m_module->switchToOrCreateOneToOneChat(chatId, QString());
}

bool ChatSectionAdapter::communityContainsChat(const QString& chatId) const {
  const chat_section::View* view = m_module->view();
  return view && view->chatsModel().getItemById(chatId) != nullptr;
}

void ChatSectionAdapter::setActiveItem(const QString& chatId) { m_module->setActiveItem(chatId); }

// Opens the chat; scrolling to the message comes with the chat's message list.
bool ChatSectionAdapter::openCommunityChatAndScrollToMessage(const QString& chatId, const QString&) {
  if (!communityContainsChat(chatId)) return false;
  m_module->setActiveItem(chatId);
  return true;
}

void ChatSectionAdapter::updateRequestToJoinState(int) {}

}  // namespace main_module
