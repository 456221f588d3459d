/*
 * Listens to application events for one chat and turns those that concern it into calls on the
 * module behind AccessInterface. Most handlers compare the event's chat id with their own copy and
 * ignore the rest; contact detail changes and the media server's start pass for any chat. Records
 * of some other services are first read through ContentServices, and a reader that answers none
 * ends the handling. The subscriptions made in init last until disconnect drops them or their
 * holder goes.
 */
#include "modules/chat_section/chat_content/controller.h"

#include <utility>

#include "modules/chat_section/chat_content/guarded_subscribe.h"
#include "modules/chat_section/chat_content/module_interface.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/signals/network_signals.h"
#include "records/signals/signal_events.h"

namespace chat_content {
namespace {

namespace rm = records::messages;
namespace rc = records::contacts;
namespace rch = records::chat;

}  // namespace

// The emitter is copied into m_events and then moved into m_subscriptions. Members are initialised
// in the order of their declaration, so m_events must stay declared ahead of m_subscriptions, or
// it would copy an emptied pointer.
Controller::Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string sectionId,
                       std::string chatId, bool belongsToCommunity, bool isUsersListAvailable,
                       std::shared_ptr<ContentServices> services)
    : m_delegate(delegate),
      m_events(events),
      m_sectionId(std::move(sectionId)),
      m_chatId(std::move(chatId)),
      m_belongsToCommunity(belongsToCommunity),
      m_isUsersListAvailable(isUsersListAvailable),
      m_services(std::move(services)),
      m_subscriptions(std::move(events)) {}

Controller::~Controller() = default;

// The handlers hold the delegate as a raw pointer, so they must be dropped before the module it
// points to is destroyed.
void Controller::disconnect() { m_subscriptions.disconnectAll(); }

void Controller::init() {
  // The handlers capture these local copies and not the controller itself. The captured services
  // pointer also shares ownership, so the services stay alive as long as a handler that uses them.
  AccessInterface* d = m_delegate;
  auto& subs = m_subscriptions;
  const std::string chatId = m_chatId;
  const std::string sectionId = m_sectionId;
  const std::shared_ptr<ContentServices> services = m_services;

  subscribe(
      subs, signal_records::kMediaServerStartedSignal,
      [d](const signal_records::MediaServerStartedSignal& s) { d->onMediaServerStarted(s.port); });
  // This event is given by a plain name, so the argument type has to be spelled out. A page
  // without pinned messages is not passed on.
  subscribe<rm::PinnedMessagesLoadedArgs>(subs, "pinnedMessagesLoaded", [d, chatId](const auto& a) {
    if (a.chatId == chatId && !a.pinnedMessages.empty()) d->newPinnedMessagesLoaded(a.pinnedMessages, a.reactions);
  });
  subscribe(subs, records::messages::kMessagePinned, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onPinMessage(a.messageId, a.changedBy);
  });
  subscribe(subs, records::messages::kMessageUnpinned, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onUnpinMessage(a.messageId);
  });
  subscribe(subs, records::chat::kChatMuted, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onChatMuted();
  });
  subscribe(subs, records::chat::kChatUnmuted, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onChatUnmuted();
  });
  subscribe(subs, records::messages::kMessageReactionAdded, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onReactionAdded(a.messageId, a.emoji, a.reactionId);
  });
  subscribe(subs, records::messages::kMessageReactionRemoved, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onReactionRemoved(a.messageId, a.emoji, a.reactionId);
  });
  subscribe(subs, records::messages::kMessageReactionFromOthers, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->toggleReactionFromOthers(a.messageId, a.emoji, a.reactionId, a.reactionFrom);
  });
  // An event for this chat without a message id is dropped, as there is no message to attach the
  // reactions to.
  subscribe(subs, records::messages::kSignalReactionsForMessageLoaded, [d, chatId](const auto& a) {
    if (a.chatId == chatId && !a.messageId.empty()) d->onReactionsLoaded(a.chatId, a.messageId, a.reactions);
  });
  subscribe(subs, rc::kContactNicknameChanged, [d](const auto& a) { d->onContactDetailsUpdated(a.contactId); });
  // All three trust events need only the contact's key, so they share one handler. When the reader
  // gives no key, nothing is refreshed.
  for (const auto event : {rc::kContactUntrustworthy, rc::kContactTrusted, rc::kRemovedTrustStatus}) {
    subscribeAny(subs, event, [d, services](const Args& a) {
      if (auto key = services->trustEventKey(a)) d->onContactDetailsUpdated(*key);
    });
  }
  // Details are refreshed for any contact, but the mutual state only when the contact's id equals
  // the chat id, which is how a one-to-one chat names the other person.
  subscribe(subs, records::contacts::kContactUpdated, [d, chatId](const auto& a) {
    d->onContactDetailsUpdated(a.contactId);
    if (a.contactId == chatId) d->onMutualContactChanged();
  });
  // The other person's contact state matters only in a one-to-one chat.
  if (m_services->getChatById(m_chatId).chatType == records::messages::ChatType::OneToOne) {
    // The chat type is read once, while init runs. A chat that is not one-to-one at that moment
    // gets none of the subscriptions in this block.
    subscribe(subs, records::contacts::kContactAdded, [d, chatId](const auto& a) {
      if (a.contactId == chatId) d->onMutualContactChanged();
    });
    subscribe(subs, records::contacts::kContactRemoved, [d, chatId](const auto& a) {
      if (a.contactId == chatId) d->onMutualContactChanged();
    });
    // Unlike adding and removing, blocking and unblocking also refresh the contact's details.
    for (const auto event : {rc::kContactBlocked, rc::kContactUnblocked}) {
      subscribe(subs, event, [d, chatId](const auto& a) {
        if (a.contactId != chatId) return;
        d->onMutualContactChanged();
        d->onContactDetailsUpdated(a.contactId);
      });
    }
  }
  // A removed message is reported as unpinned without a test whether it was pinned, so
  // onUnpinMessage also receives ids of messages that never were.
  subscribe(subs, records::messages::kMessageRemoved, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onUnpinMessage(a.messageId);
  });
  // One event can carry deletions for several chats, keyed by chat id. Only this chat's list is
  // walked, with one unpin call per message.
  subscribe(subs, records::messages::kMessagesDeleted, [d, chatId](const auto& a) {
    auto found = a.deletedMessages.find(chatId);
    if (found == a.deletedMessages.end()) return;
    for (const auto& id : found->second) d->onUnpinMessage(id);
  });
  // Both the community and the channel must match, and the optional is tested first because the
  // ids are read through it.
  subscribeAny(subs, records::communities::kCommunityChannelEdited, [d, chatId, sectionId, services](const Args& a) {
    auto chat = services->editedChannel(a);
    if (chat && chat->communityId == sectionId && chat->id == chatId) d->onCommunityChannelEdited(*chat);
  });
  subscribeAny(subs, records::chat::kChatRenamed, [d, chatId, services](const Args& a) {
    auto facts = services->chatRenamed(a);
    if (facts && facts->chatId == chatId) d->onChatRenamed(facts->newName);
  });
  subscribeAny(subs, records::chat::kGroupChatDetailsUpdated, [d, chatId, services](const Args& a) {
    auto facts = services->groupChatDetailsUpdated(a);
    if (facts && facts->chatId == chatId)
      d->onGroupChatDetailsUpdated(facts->newName, facts->newColor, facts->newImage);
  });
  subscribe(subs, records::messages::kMessageEdited, [d, chatId](const auto& a) {
    if (a.chatId == chatId) d->onMessageEdited(a.message);
  });
}

}  // namespace chat_content
