#include "modules/chat_section/chat_content/messages/controller.h"

#include <exception>
#include <utility>

#include "core/log/log.h"
#include "modules/chat_section/chat_content/messages/module_interface.h"
#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/signals/network_signals.h"

namespace chat_content::messages {
namespace {

const vlog::Logger kLog{"messages-module"};
const vlog::Logger kServiceLog{"messages-service"};

namespace rm = records::messages;
namespace rc = records::contacts;
namespace rch = records::chat;

// A handler's failure stays in the log: the rest of the emission still runs.
template <class F>
void guarded(std::string_view event, F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    kLog.error("event handler failed", {{"event", std::string(event)}, {"error", std::string(error.what())}});
  }
}

// Registers a handler of the event's record type; reading the record happens inside
// the guard too.
template <class T, class F>
void subscribe(EventSubscriptions& subs, std::string_view name, F body) {
  subs.on(name, [name, body](const Args& args) { guarded(name, [&] { body(argsAs<T>(args)); }); });
}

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

void Controller::disconnect() { m_subscriptions.disconnectAll(); }

void Controller::init() {
  AccessInterface* d = m_delegate;
  auto& subs = m_subscriptions;
  const std::string& chatId = m_chatId;
  auto onAny = [&subs](std::string_view name, auto body) { subscribe<Args>(subs, name, body); };

  subscribe<signal_records::MediaServerStartedSignal>(
      subs, "signal:mediaserver.started",
      [d](const signal_records::MediaServerStartedSignal& s) { d->onMediaServerStarted(s.port); });
  subscribe<rm::MessagesLoadedArgs>(subs, "messagesLoaded", [d, chatId](const rm::MessagesLoadedArgs& a) {
    if (a.chatId == chatId) d->newMessagesLoaded(a.messages, a.reactions);
  });
  subscribe<rm::MessagesArgs>(subs, "newMessageReceived", [d, chatId](const rm::MessagesArgs& a) {
    if (a.chatId == chatId) d->messagesAdded(a.messages);
  });
  subscribe<rch::MessageSendingSuccessArgs>(subs, "messageSendingSuccess",
                                            [d, chatId](const rch::MessageSendingSuccessArgs& a) {
                                              if (a.chat.id == chatId) d->onSendingMessageSuccess(a.message);
                                            });
  subscribe<rch::MessageSendingFailureArgs>(subs, "messageSendingFailed",
                                            [d, chatId](const rch::MessageSendingFailureArgs& a) {
                                              if (a.chatId == chatId) d->onSendingMessageError(a.error);
                                            });
  subscribe<rm::EnvelopeSentArgs>(subs, "envelopeSent",
                                  [d](const rm::EnvelopeSentArgs& a) { d->onEnvelopeSent(a.messagesIds); });
  subscribe<rm::EnvelopeExpiredArgs>(subs, "envelopeExpired",
                                     [d](const rm::EnvelopeExpiredArgs& a) { d->onEnvelopeExpired(a.messagesIds); });
  subscribe<rm::MessageDeliveredArgs>(subs, "messageDelivered", [d, chatId](const rm::MessageDeliveredArgs& a) {
    if (a.chatId == chatId) d->onMessageDelivered(a.messageId);
  });
  subscribe<rm::MessagePinnedArgs>(subs, "messagePinned", [d, chatId](const rm::MessagePinnedArgs& a) {
    if (a.chatId == chatId) d->onPinMessage(a.messageId, a.changedBy);
  });
  subscribe<rm::MessagePinnedArgs>(subs, "messageUnpinned", [d, chatId](const rm::MessagePinnedArgs& a) {
    if (a.chatId == chatId) d->onUnpinMessage(a.messageId);
  });
  subscribe<rm::MessageMarkedAsUnreadArgs>(subs, "messageMarkedAsUnread",
                                           [d, chatId](const rm::MessageMarkedAsUnreadArgs& a) {
                                             if (a.chatId == chatId) d->onMarkMessageAsUnread(a.messageId);
                                           });
  subscribe<rm::MessageReactionArgs>(subs, "messageReactionAdded", [d, chatId](const rm::MessageReactionArgs& a) {
    if (a.chatId == chatId) d->onReactionAdded(a.messageId, a.emoji, a.reactionId);
  });
  subscribe<rm::MessageReactionArgs>(subs, "messageReactionRemoved", [d, chatId](const rm::MessageReactionArgs& a) {
    if (a.chatId == chatId) d->onReactionRemoved(a.messageId, a.emoji, a.reactionId);
  });
  subscribe<rm::MessageReactionActionFailedArgs>(
      subs, "messageReactionActionFailed", [d, chatId](const rm::MessageReactionActionFailedArgs& a) {
        if (a.chatId == chatId)
          d->onReactionActionFailed(a.messageId, a.emoji, a.reactionId, a.wasAddReaction, a.error);
      });
  subscribe<rm::MessageReactionArgs>(subs, "messageReactionFromOthers", [d, chatId](const rm::MessageReactionArgs& a) {
    if (a.chatId == chatId) d->toggleReactionFromOthers(a.messageId, a.emoji, a.reactionId, a.reactionFrom);
  });
  subscribe<rm::MessagesMarkedAsReadArgs>(subs, "messagesMarkedAsRead",
                                          [d, chatId](const rm::MessagesMarkedAsReadArgs& a) {
                                            if (a.chatId != chatId) return;
                                            if (a.allMessagesMarked)
                                              d->markAllMessagesRead();
                                            else
                                              d->markMessagesAsRead(a.messagesIds);
                                          });
  auto contactEvent = [&](std::string_view name) {
    subscribe<rc::ContactArgs>(subs, name, [d](const rc::ContactArgs& a) { d->updateContactDetails(a.contactId); });
  };
  auto trustEvent = [&, services = m_services](std::string_view name) {
    onAny(name, [d, services](const Args& a) {
      if (auto key = services->trustEventKey(a)) d->updateContactDetails(*key);
    });
  };
  contactEvent("contactNicknameChanged");
  trustEvent("contactUntrustworthy");
  trustEvent("contactTrusted");
  trustEvent("removedTrustStatus");
  contactEvent("contactUpdated");
  contactEvent("contactAdded");
  subscribe<rc::ContactRemovedArgs>(subs, "contactRemoved",
                                    [d](const rc::ContactRemovedArgs& a) { d->updateContactDetails(a.contactId); });
  contactEvent("contactBlocked");
  auto ownDetails = [d, services = m_services](const Args&) { d->updateContactDetails(services->myPublicKey()); };
  onAny("loggedInUserNameChanged", ownDetails);
  onAny("loggedInUserImageChanged", ownDetails);
  subscribe<rm::MessageRemovedArgs>(subs, "messageRemoved", [d, chatId](const rm::MessageRemovedArgs& a) {
    if (a.chatId == chatId) d->onMessageRemoved(a.messageId, a.deletedBy);
  });
  subscribe<rm::MessagesDeletedArgs>(subs, "messagesDeleted", [d, chatId](const rm::MessagesDeletedArgs& a) {
    auto found = a.deletedMessages.find(chatId);
    if (found != a.deletedMessages.end()) d->onMessagesDeleted(found->second);
  });
  subscribe<rm::MessageEditedArgs>(subs, "messageEdited", [d, chatId](const rm::MessageEditedArgs& a) {
    if (a.chatId == chatId) d->onMessageEdited(a.message);
  });
  subscribe<rch::ChatArgs>(subs, "chatHistoryCleared", [d, chatId](const rch::ChatArgs& a) {
    if (a.chatId == chatId) d->onHistoryCleared();
  });
  onAny("chatMemberUpdated", [d, chatId, services = m_services](const Args& a) {
    auto facts = services->chatMemberUpdated(a);
    if (facts && facts->chatId == chatId) d->onChatMemberUpdated(facts->memberId, facts->role, facts->joined);
  });
  onAny("mailserverSynced", [d, chatId, services = m_services](const Args& a) {
    auto facts = services->mailserverSynced(a);
    if (facts && facts->chatId == chatId) d->onMailserverSynced(facts->syncedFrom);
  });
  onAny("communityUpdated", [d, services = m_services](const Args& a) {
    for (const CommunityFacts& community : services->updatedCommunities(a)) d->updateCommunityDetails(community);
  });
  subscribe<rm::FirstUnseenMessageLoadedArgs>(subs, "firstUnseenMessageLoaded",
                                              [d, chatId](const rm::FirstUnseenMessageLoadedArgs& a) {
                                                if (a.chatId == chatId) d->onFirstUnseenMessageLoaded(a.messageId);
                                              });
  // The module drops answers to requests other than its latest.
  subscribe<rm::GetMessageFinishedArgs>(subs, "getMessageFinished", [d](const rm::GetMessageFinishedArgs& a) {
    d->onGetMessageById(a.requestId, a.messageId, a.message, a.error);
  });
}

bool Controller::loadMoreMessages() {
  return m_services->asyncLoadMoreMessagesForChat(m_chatId, 20 * m_loadMorePageFactor);
}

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
    events().emitEvent("messageReactionActionFailed", args);
    return;
  }
  m_services->addReactionAsync(m_chatId, messageId, emoji);
}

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
    events().emitEvent("messageReactionActionFailed", args);
    return;
  }
  m_services->removeReactionAsync(reactionId, m_chatId, messageId, emoji);
}

bool Controller::amIChatAdmin() const {
  return chat_content::amIChatAdmin(*m_services, m_belongsToCommunity, m_sectionId, m_chatId);
}

}  // namespace chat_content::messages
