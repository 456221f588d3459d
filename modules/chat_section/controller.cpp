#include "modules/chat_section/controller.h"

#include <algorithm>
#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/chat_section/module.h"
#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "services/chat/service.h"
#include "records/messages/message_event_args.h"
#include "services/message/service.h"

namespace chat_section {

using records::chat::ChatArgs;
using records::messages::ChatDto;
using records::messages::ChatType;

Controller::Controller(Module& module, std::string sectionId, bool isCommunitySection,
                       std::shared_ptr<EventEmitter> events, Services services)
    : m_module(module),
      m_sectionId(std::move(sectionId)),
      m_isCommunitySection(isCommunitySection),
      m_events(std::move(events)),
      m_services(std::move(services)) {}

Controller::~Controller() = default;

void Controller::disconnect() { m_subscriptions.reset(); }

void Controller::init() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  EventSubscriptions& on = *m_subscriptions;
  on.on("activeChatsLoaded", [this](const Args&) { m_module.onChatsLoaded(); });
  on.on("contactsLoaded", [this](const Args&) { m_module.onChatsLoaded(); });
  on.on<ChatArgs>("chatAddedOrUpdated", [this](const ChatArgs& args) { m_module.onChatAddedOrUpdated(args.chatId); });
  on.on<records::chat::ChatUpdateArgs>("chatUpdate", [this](const records::chat::ChatUpdateArgs& args) {
    for (const ChatDto& chat : args.chats) m_module.onChatUpdated(chat);
  });
  on.on<records::chat::ChatCreatedArgs>("chatCreated", [this](const records::chat::ChatCreatedArgs& args) {
    // A group a peer made must not take over the open chat: only our own creation,
    // which the module activates itself, does.
    m_module.addOrUpdateChat(args.chat, !args.chat.communityId.empty(), false, true, false);
  });
  on.on<ChatArgs>("channelLeft", [this](const ChatArgs& args) { m_module.onChatLeft(args.chatId); });
  on.on<ChatArgs>("chatMuted", [this](const ChatArgs& args) { m_module.onChatMuted(args.chatId, true); });
  on.on<ChatArgs>("chatUnmuted", [this](const ChatArgs& args) { m_module.onChatMuted(args.chatId, false); });
  on.on<ChatArgs>("chatHistoryCleared", [this](const ChatArgs& args) { m_module.onChatHistoryCleared(args.chatId); });
  on.on<records::messages::MessagesMarkedAsReadArgs>("messagesMarkedAsRead", [this](const records::messages::MessagesMarkedAsReadArgs& args) {
    m_module.onMessagesMarkedAsRead(args.chatId, args.allMessagesMarked, args.messagesCount,
                                    args.messagesWithMentionsCount);
  });
  on.on<records::messages::ReloadMessagesArgs>("reloadMessages", [this](const records::messages::ReloadMessagesArgs& args) {
    if (args.communityId != m_sectionId || m_activeChatId.empty() || !m_services.messages) return;
    m_services.messages->asyncLoadInitialMessagesForChat(m_activeChatId);
  });
  for (const char* name : {"contactAdded", "contactUpdated", "contactBlocked", "contactUnblocked",
                           "contactNicknameChanged"})
    on.on<records::contacts::ContactArgs>(name, [this](const records::contacts::ContactArgs& args) {
      m_module.onContactChanged(args.contactId);
    });
  on.on<records::contacts::ContactRemovedArgs>("contactRemoved", [this](const records::contacts::ContactRemovedArgs& args) {
    m_module.onContactChanged(args.contactId);
  });
  if (!m_isCommunitySection)
    on.on<records::chat::OneToOneChatArgs>("switchToOrCreateOneToOneChat",
                                           [this](const records::chat::OneToOneChatArgs& args) {
                                             m_module.switchToOrCreateOneToOneChat(QString::fromStdString(args.chatId),
                                                                                QString::fromStdString(args.ensName));
                                           });
}

std::vector<ChatDto> Controller::getChats() const {
  if (!m_services.chat) return {};
  if (m_isCommunitySection) return getAllChats(m_sectionId);
  return m_services.chat->getActiveOneToOneAndGroupChats();
}

std::vector<ChatDto> Controller::getAllChats(const std::string& communityId) const {
  if (!m_services.chat) return {};
  std::vector<ChatDto> chats;
  for (const ChatDto& chat : m_services.chat->getAllChats())
    if (chat.chatType == ChatType::CommunityChat && chat.communityId == communityId) chats.push_back(chat);
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
  return chats;
}

void Controller::setActiveChat(const std::string& chatId) { m_activeChatId = chatId; }

}  // namespace chat_section
