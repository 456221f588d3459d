/*
 * Translates application events into calls on the search module's delegate and numbers the
 * searches. Once init has subscribed, chat, community, contact and message events each lead to one
 * delegate method. A search takes its number from startSearch; its answer comes back as an event
 * and is passed on unfiltered, and takesAnswer tells whether it is the one still awaited.
 */
#include "modules/app_search/controller.h"

#include <utility>

#include "modules/app_search/io_interface.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"

namespace app_search {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The emitter is copied into m_events and moved into m_subscriptions, so the copy has to happen
// first. The header's declaration order decides that, not the order of this list.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
                       std::shared_ptr<community::Service> communityService,
                       std::shared_ptr<message::Service> messagesService)
    : m_delegate(delegate),
      m_events(events),
      m_contactsService(std::move(contactsService)),
      m_chatService(std::move(chatService)),
      m_communityService(std::move(communityService)),
      m_messagesService(std::move(messagesService)),
      m_subscriptions(std::move(events)) {
  resultItems.reserve(64);
}

Controller::~Controller() { release(); }

// The handlers capture this, so no subscription may outlive the controller.
void Controller::init() {
  namespace chat = records::chat;
  namespace communities = records::communities;
  namespace contacts = records::contacts;
  namespace messages = records::messages;
  EventSubscriptions& on = m_subscriptions;
  // Found messages that say nothing of the search they answer answer none of ours.
  on.on(messages::kSearchMessagesLoaded, [this](const messages::MessagesArgs& args) {
    // The pointer form of dynamic_cast gives null for other argument types instead of throwing.
    if (const auto* answer = dynamic_cast<const messages::SearchMessagesArgs*>(&args))
      m_delegate.onSearchAnswer(*answer);
  });
  on.on(chat::kChatUpdate, [this](const chat::ChatUpdateArgs& args) { m_delegate.updateChatItems(args.chats); });
  on.on(communities::kCommunityChannelEdited,
        [this](const communities::CommunityChannelArgs& args) { m_delegate.updateChatItems({args.chat}); });
  on.on(contacts::kContactUpdated,
        [this](const contacts::ContactArgs& args) { m_delegate.contactUpdated(qs(args.contactId)); });
  on.on(communities::kCommunityUpdated, [this](const communities::CommunitiesArgs& args) {
    for (const auto& community : args.communities) m_delegate.communityEdited(community);
  });
  on.on(chat::kChatCreated, [this](const chat::ChatCreatedArgs& args) { m_delegate.chatAdded(args.chat); });
  on.on(communities::kCommunityChannelCreated,
        [this](const communities::CommunityChannelArgs& args) { m_delegate.chatAdded(args.chat); });
  on.on(communities::kCommunityChannelDeleted,
        [this](const communities::CommunityChannelArgs& args) { m_delegate.chatRemoved(qs(args.chat.id)); });
  on.on(chat::kChannelLeft, [this](const chat::ChatArgs& args) { m_delegate.chatRemoved(qs(args.chatId)); });
  on.on(chat::kMessageSendingSuccess, [this](const chat::MessageSendingSuccessArgs& args) {
    m_delegate.updateLastMessage(qs(args.chat.id), qs(args.chat.communityId), args.chat.chatType,
                                 args.chat.lastMessage);
  });
  on.on(messages::kNewMessageReceived, [this](const messages::MessagesArgs& args) {
    // Guards front(), which is undefined on an empty vector. Only the first message of a batch is
    // passed on.
    if (args.messages.empty()) return;
    m_delegate.updateLastMessage(qs(args.chatId), qs(args.sectionId), args.chatType, args.messages.front());
  });
}

std::int64_t Controller::startSearch() {
  m_awaiting = true;
  return ++m_latestSearch;
}

// Accepts one answer per search. With searches 5 and 6 started, answer 5 is refused and the wait
// goes on; 6 is taken, and a second 6 is refused because m_awaiting is cleared. An empty number
// never matches.
bool Controller::takesAnswer(std::optional<std::int64_t> searchNumber) {
  if (!m_awaiting || searchNumber != m_latestSearch) return false;
  m_awaiting = false;
  return true;
}

}  // namespace app_search
