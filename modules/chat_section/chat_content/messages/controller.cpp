/*
 * Connects one chat's messages module to the event bus that all chats share. init registers
 * handlers that compare the event's chat id with their own where it has one, unpack the arguments
 * and call the delegate; events about contacts, communities, envelopes and the media server pass
 * without that comparison. Requests go the other way, to the services with the chat's id filled
 * in. A reaction request refused here comes back through the bus as a failure event, so the module
 * handles it like a failure reported by the service.
 */
#include "modules/chat_section/chat_content/messages/controller.h"

#include <utility>

#include "core/log/log.h"
#include "modules/chat_section/chat_content/guarded_subscribe.h"
#include "modules/chat_section/chat_content/messages/module_interface.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/signals/network_signals.h"
#include "records/signals/signal_events.h"
#include "services/mailservers/mailservers_events.h"

namespace chat_content::messages {
namespace {

// What is logged here appears under the messages service's name, not under the module's.
const vlog::Logger kServiceLog{"messages-service"};

namespace rm = records::messages;
namespace rc = records::contacts;
namespace rch = records::chat;

}  // namespace

Controller::Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string sectionId,
                       std::string chatId, bool belongsToCommunity, std::shared_ptr<ContentServices> services)
    : m_delegate(delegate),
      m_sectionId(std::move(sectionId)),
      m_chatId(std::move(chatId)),
      m_belongsToCommunity(belongsToCommunity),
      m_services(std::move(services)),
      m_subscriptions(std::move(events)) {}

Controller::~Controller() = default;

// The handlers hold the delegate as a plain pointer, so this has to run before the delegate or its
// view goes away.
void Controller::disconnect() { m_subscriptions.disconnectAll(); }

// Each handler that compares chats captures its own copy of the chat id, and those that need the
// services a shared pointer. None of them refers to this controller or to the locals of this
// method, which are gone by the time an event fires.
void Controller::init() {
  AccessInterface* d = m_delegate;
  auto& subs = m_subscriptions;
  const std::string& chatId = m_chatId;
  // Serves the events whose arguments arrive as the base type Args; the services read the facts
  // out of them. It holds subs by reference, so it is for use within this method only.
  auto onAny = [&subs](auto name, auto body) { subscribeAny(subs, name, body); };

  // The event belongs to no chat: the port it carries matters to every list that shows media.
  subscribe(
      subs, signal_records::kMediaServerStartedSignal,
      [d](const signal_records::MediaServerStartedSignal& s) { d->onMediaServerStarted(s.port); });
  // A loaded page brings its reactions along, while newly received messages below come without
  // any; hence the two delegate methods.
  subscribe(subs, records::messages::kMessagesLoaded, [d, chatId](const rm::MessagesLoadedArgs& a) {
    if (a.chatId == chatId) d->newMessagesLoaded(a.messages, a.reactions);
  });
  subscribe(subs, records::messages::kNewMessageReceived, [d, chatId](const rm::MessagesArgs& a) {
    if (a.chatId == chatId) d->messagesAdded(a.messages);
  });
  subscribe(subs, records::chat::kMessageSendingSuccess,
                                            [d, chatId](const rch::MessageSendingSuccessArgs& a) {
                                              if (a.chat.id == chatId) d->onSendingMessageSuccess(a.message);
                                            });
  subscribe(subs, records::chat::kMessageSendingFailed,
                                            [d, chatId](const rch::MessageSendingFailureArgs& a) {
                                              if (a.chatId == chatId) d->onSendingMessageError(a.error);
                                            });
  // Envelope events carry message ids and no chat id, so ids of other chats reach the delegate
  // too.
  subscribe(subs, records::messages::kEnvelopeSent,
                                  [d](const rm::EnvelopeSentArgs& a) { d->onEnvelopeSent(a.messagesIds); });
  subscribe(subs, records::messages::kEnvelopeExpired,
                                     [d](const rm::EnvelopeExpiredArgs& a) { d->onEnvelopeExpired(a.messagesIds); });
  subscribe(subs, records::messages::kMessageDelivered, [d, chatId](const rm::MessageDeliveredArgs& a) {
    if (a.chatId == chatId) d->onMessageDelivered(a.messageId);
  });
  subscribe(subs, records::messages::kMessagePinned, [d, chatId](const rm::MessagePinnedArgs& a) {
    if (a.chatId == chatId) d->onPinMessage(a.messageId, a.changedBy);
  });
  subscribe(subs, records::messages::kMessageUnpinned, [d, chatId](const rm::MessagePinnedArgs& a) {
    if (a.chatId == chatId) d->onUnpinMessage(a.messageId);
  });
  subscribe(subs, records::messages::kMessageMarkedAsUnread,
                                           [d, chatId](const rm::MessageMarkedAsUnreadArgs& a) {
                                             if (a.chatId == chatId) d->onMarkMessageAsUnread(a.messageId);
                                           });
  subscribe(subs, records::messages::kMessageReactionAdded, [d, chatId](const rm::MessageReactionArgs& a) {
    if (a.chatId == chatId) d->onReactionAdded(a.messageId, a.emoji, a.reactionId);
  });
  subscribe(subs, records::messages::kMessageReactionRemoved, [d, chatId](const rm::MessageReactionArgs& a) {
    if (a.chatId == chatId) d->onReactionRemoved(a.messageId, a.emoji, a.reactionId);
  });
  // Also reached by the failures that addReaction and removeReaction emit themselves.
  // wasAddReaction tells the delegate which way to undo the change.
  subscribe(
      subs, records::messages::kMessageReactionActionFailed, [d, chatId](const rm::MessageReactionActionFailedArgs& a) {
        if (a.chatId == chatId)
          d->onReactionActionFailed(a.messageId, a.emoji, a.reactionId, a.wasAddReaction, a.error);
      });
  // One event serves both the adding and the taking back of someone else's reaction; the delegate
  // decides from what the row shows.
  subscribe(subs, records::messages::kMessageReactionFromOthers, [d, chatId](const rm::MessageReactionArgs& a) {
    if (a.chatId == chatId) d->toggleReactionFromOthers(a.messageId, a.emoji, a.reactionId, a.reactionFrom);
  });
  subscribe(subs, records::messages::kMessagesMarkedAsRead,
                                          [d, chatId](const rm::MessagesMarkedAsReadArgs& a) {
                                            if (a.chatId != chatId) return;
                                            // With the flag set the list of ids is not looked at.
                                            if (a.allMessagesMarked)
                                              d->markAllMessagesRead();
                                            else
                                              d->markMessagesAsRead(a.messagesIds);
                                          });
  // Contact events are not compared with the chat: the contact may have written, been quoted or
  // been mentioned in any of them.
  auto contactEvent = [&](Event<rc::ContactArgs> event) {
    subscribe(subs, event, [d](const rc::ContactArgs& a) { d->updateContactDetails(a.contactId); });
  };
  // The contact's key has to be read out of the arguments by the services; when they find none,
  // nothing is updated.
  auto trustEvent = [&, services = m_services](Event<rc::TrustEventArgs> event) {
    onAny(event, [d, services](const Args& a) {
      if (auto key = services->trustEventKey(a)) d->updateContactDetails(*key);
    });
  };
  contactEvent(rc::kContactNicknameChanged);
  trustEvent(rc::kContactUntrustworthy);
  trustEvent(rc::kContactTrusted);
  trustEvent(rc::kRemovedTrustStatus);
  contactEvent(rc::kContactUpdated);
  contactEvent(rc::kContactAdded);
  subscribe(subs, records::contacts::kContactRemoved,
                                    [d](const rc::ContactRemovedArgs& a) { d->updateContactDetails(a.contactId); });
  contactEvent(rc::kContactBlocked);
  // The arguments say nothing that is needed here. The user's key is asked for when the event
  // fires, not when the handler is registered.
  auto ownDetails = [d, services = m_services](const Args&) { d->updateContactDetails(services->myPublicKey()); };
  onAny(records::contacts::kLoggedInUserNameChanged, ownDetails);
  onAny(records::contacts::kLoggedInUserImageChanged, ownDetails);
  subscribe(subs, records::messages::kMessageRemoved, [d, chatId](const rm::MessageRemovedArgs& a) {
    if (a.chatId == chatId) d->onMessageRemoved(a.messageId, a.deletedBy);
  });
  subscribe(subs, records::messages::kMessagesDeleted, [d, chatId](const rm::MessagesDeletedArgs& a) {
    // One event can cover several chats, with the ids grouped by chat. A chat without an entry is
    // not told at all.
    auto found = a.deletedMessages.find(chatId);
    if (found != a.deletedMessages.end()) d->onMessagesDeleted(found->second);
  });
  subscribe(subs, records::messages::kMessageEdited, [d, chatId](const rm::MessageEditedArgs& a) {
    if (a.chatId == chatId) d->onMessageEdited(a.message);
  });
  subscribe(subs, records::chat::kChatHistoryCleared, [d, chatId](const rch::ChatArgs& a) {
    if (a.chatId == chatId) d->onHistoryCleared();
  });
  onAny(records::chat::kChatMemberUpdated, [d, chatId, services = m_services](const Args& a) {
    // Without facts the arguments did not yield a member change, and the event is dropped like one
    // for another chat.
    auto facts = services->chatMemberUpdated(a);
    if (facts && facts->chatId == chatId) d->onChatMemberUpdated(facts->memberId, facts->role, facts->joined);
  });
  onAny(mailservers::kMailserverSynced, [d, chatId, services = m_services](const Args& a) {
    auto facts = services->mailserverSynced(a);
    if (facts && facts->chatId == chatId) d->onMailserverSynced(facts->syncedFrom);
  });
  // One event may bring several communities. They are passed on without regard to the section,
  // because link previews in this chat can show any community; the module compares the ids where
  // only its own counts.
  onAny(records::communities::kCommunityUpdated, [d, services = m_services](const Args& a) {
    for (const CommunityFacts& community : services->updatedCommunities(a)) d->updateCommunityDetails(community);
  });
  subscribe(subs, records::messages::kFirstUnseenMessageLoaded,
                                              [d, chatId](const rm::FirstUnseenMessageLoadedArgs& a) {
                                                if (a.chatId == chatId) d->onFirstUnseenMessageLoaded(a.messageId);
                                              });
  // The module drops answers to requests other than its latest.
  subscribe(subs, records::messages::kGetMessageFinished, [d](const rm::GetMessageFinishedArgs& a) {
    d->onGetMessageById(a.requestId, a.messageId, a.message, a.error);
  });
}

// The factor is 1 in normal scrolling, which asks for 20 messages; the steps of a jump ask for 40,
// then 60 and so on, before the service's own limit. The module reads false as no load having
// started and ends its search on it.
bool Controller::loadMoreMessages() {
  return m_services->asyncLoadMoreMessagesForChat(m_chatId, 20 * m_loadMorePageFactor);
}

// The module shows the reaction before it calls this, so a refusal must not pass silently. It is
// reported by event instead of a return value, which leaves the module a single place to undo
// things.
void Controller::addReaction(const std::string& messageId, const std::string& emoji) {
  if (m_chatId.empty() || messageId.empty() || emoji.empty()) {
    const std::string err = "empty chat id, message id or emoji";
    kServiceLog.error("error adding a reaction", {{"err", err}, {"procName", std::string("addReactionAsync")}});
    rm::MessageReactionActionFailedArgs args;
    args.chatId = m_chatId;
    args.messageId = messageId;
    args.emoji = emoji;
    args.wasAddReaction = true;
    args.error = err;
    events().emitEvent(records::messages::kMessageReactionActionFailed, args);
    // Leaves before the service is asked, so a refused request yields this one failure only.
    return;
  }
  m_services->addReactionAsync(m_chatId, messageId, emoji);
}

// Needs the reaction's id besides the other three texts. The id also travels in the failure event,
// since the module puts the removed reaction back under it.
void Controller::removeReaction(const std::string& messageId, const std::string& emoji, const std::string& reactionId) {
  if (reactionId.empty() || m_chatId.empty() || messageId.empty() || emoji.empty()) {
    const std::string err = "empty reaction id, chat id, message id or emoji";
    kServiceLog.error("error removing a reaction", {{"err", err}, {"procName", std::string("removeReactionAsync")}});
    rm::MessageReactionActionFailedArgs args;
    args.chatId = m_chatId;
    args.messageId = messageId;
    args.emoji = emoji;
    args.reactionId = reactionId;
    args.wasAddReaction = false;
    args.error = err;
    events().emitEvent(records::messages::kMessageReactionActionFailed, args);
    return;
  }
  // The service takes the reaction id first, unlike this method. All four are strings, so a wrong
  // order would still compile.
  m_services->removeReactionAsync(reactionId, m_chatId, messageId, emoji);
}

bool Controller::amIChatAdmin() const {
  // The namespace is needed: the bare name would find this method, which takes no arguments.
  return chat_content::amIChatAdmin(*m_services, m_belongsToCommunity, m_sectionId, m_chatId);
}

}  // namespace chat_content::messages
