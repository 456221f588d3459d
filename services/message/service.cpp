/*
 * Connects backend signals and application events to the paging state of chats. Two cursor
 * collections, one for messages and one for pinned messages, ask for pages through callbacks that
 * start tasks on the thread pool, and the results come back later through named slots. The
 * subscriptions made in init pass some signals on as events, drop or restart cursors whose history
 * has changed, and note changes to single messages for pages still being read. Handlers and
 * callbacks hold a plain pointer to the service, so destroy ends the subscriptions.
 */
#include "services/message/service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/chat_key_checks.h"
#include "records/app_search/app_search_task_args.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/messages/message_task_args.h"
#include "records/signals/community_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/network_signals.h"
#include "records/signals/signal_events.h"
#include "records/wallet/token_item_obj.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/key_conversions.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/message/error_kind.h"
#include "services/message/message_tasks.h"
#include "services/message/message_text.h"
#include "services/message/request_uuid.h"

#include "services/message/service_helpers.h"

namespace message {

using namespace service_detail;

// The events pointer is copied into m_events and moved into m_subscriptions. Members are
// initialised in the order the class declares them, not the order written here, so m_events must
// be declared before m_subscriptions or it would receive an empty pointer.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<contacts::Service> contactsService,
                 std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<network::Service> networkService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_tokenService(std::move(tokenService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_messageCursors([this](const std::string& chatId, const std::string& msgCursor, std::int64_t limit) {
        // Only starts the task and returns. The string names the slot that gets the page, so it
        // has to stay in step with the name of the receiving method.
        auto arg = taskArgFor<AsyncFetchChatMessagesTaskArg>(this, asyncFetchChatMessagesTask, "onAsyncLoadMoreMessagesForChat");
        arg.chatId = chatId;
        arg.msgCursor = msgCursor;
        arg.limit = limit;
        m_threadpool->start(arg);
      }),
      m_pinnedMessageCursors([this](const std::string& chatId, const std::string& msgCursor, std::int64_t limit) {
        // Uses the same argument type as the message pages, but another task body and another
        // slot, which keeps pinned pages apart from history pages when they arrive.
        auto arg = taskArgFor<AsyncFetchChatMessagesTaskArg>(this, asyncFetchPinnedChatMessagesTask,
                                                          "onAsyncLoadPinnedMessagesForChat");
        arg.chatId = chatId;
        arg.msgCursor = msgCursor;
        arg.limit = limit;
        m_threadpool->start(arg);
      }),
      // Transaction messages name the current networks' chains and the token service's
      // tokens; without those services there are neither.
      m_currentChainIds([this] {
        // Asked anew on each call and not stored, so a change of networks is seen the next time.
        // An empty list makes transactionDetails return the raw value.
        return m_networkService ? m_networkService->getCurrentChainIds() : std::vector<std::int64_t>();
      }),
      m_tokenByChainAddress([this](std::int64_t chainId, const std::string& address) -> TokenItem {
        // A null item means that the token is unknown, which transactionDetails accepts for any
        // chain it tries.
        return m_tokenService ? m_tokenService->findTokenByChainAndAddress(chainId, address) : nullptr;
      }),
      m_subscriptions(std::move(events)) {}

Service::~Service() = default;

// Until this has run, the service reacts to no signal or event. The cursors and their callbacks
// already exist by then, because the constructor sets them up.
void Service::init() {
  using namespace signal_records;
  // This signal and the two envelope signals below change nothing in the service: their
  // identifiers are copied into event arguments and emitted again for listeners that do not know
  // the backend's signal types.
  m_subscriptions.on(signal_records::kMessageDeliveredSignal, [this](const MessageDeliveredSignal& signal) {
    MessageDeliveredArgs args;
    args.chatId = signal.chatID;
    args.messageId = signal.messageID;
    m_events->emitEvent(records::messages::kMessageDelivered, args);
  });
  m_subscriptions.on(signal_records::kEnvelopeSentSignal, [this](const EnvelopeSentSignal& signal) {
    EnvelopeSentArgs args;
    args.messagesIds = signal.ids;
    m_events->emitEvent(records::messages::kEnvelopeSent, args);
  });
  m_subscriptions.on(signal_records::kEnvelopeExpiredSignal, [this](const EnvelopeExpiredSignal& signal) {
    EnvelopeExpiredArgs args;
    args.messagesIds = signal.ids;
    m_events->emitEvent(records::messages::kEnvelopeExpired, args);
  });
  m_subscriptions.on(
      records::contacts::kAppendChatMessages, [this](const records::contacts::AppendChatMessagesArgs& args) { onAppendChatMessages(args); });
  m_subscriptions.on(signal_records::kMessagesNewSignal,
                                    [this](const MessageSignal& signal) { onMessagesNew(signal); });
  // Imported archives can add messages anywhere in the community's chats, so positions reached so
  // far are given up for all of them and not just for one.
  m_subscriptions.on(
      signal_records::kDownloadingHistoryArchivesFinishedSignal,
      [this](const HistoryArchivesSignal& signal) { reloadCommunityMessages(signal.communityId); });
  m_subscriptions.on(
      signal_records::kDiscordCommunityImportFinishedSignal,
      [this](const DiscordCommunityImportSignal& signal) { reloadCommunityMessages(signal.communityId); });
  m_subscriptions.on(
      signal_records::kDiscordChannelImportFinishedSignal, [this](const DiscordChannelImportFinishedSignal& signal) {
        // The cursor goes first, so that the request on the next line begins at the channel's
        // newest page and does not continue from where the old cursor stood.
        m_messageCursors.erase(signal.channelId);
        asyncLoadMoreMessagesForChat(signal.channelId, kFirstPageLimit);
      });
  m_subscriptions.on(
      records::chat::kChannelLeft, [this](const records::chat::ChatArgs& args) { m_messageCursors.erase(args.chatId); });
  // A page under way was read before the clear and would bring the cleared messages
  // back: with the cursor dropped it lands on none. Whoever waits for it (the chat's
  // first page, a jump to a message) gets the chat's newest page instead, asked once
  // the old one is in.
  m_subscriptions.on(records::chat::kChatHistoryCleared, [this](const records::chat::ChatArgs& args) {
    m_messageCursors.restart(args.chatId, kFirstPageLimit);
  });
  // An imported backup replaces the history that every page under way was read from:
  // each chat, and each pinned list, that waits for a page gets its newest page instead.
  m_subscriptions.on(signal_records::kLocalMessageBackupDoneSignal, [this](const Signal&) {
    // The two collections restart with different page sizes: the chat history with its first-page
    // limit, the pinned lists with the ordinary one.
    m_messageCursors.restartAll(kFirstPageLimit);
    m_pinnedMessageCursors.restartAll(kPageLimit);
  });
  // What becomes of single messages while a page of their chat is read, whoever
  // announces it: the page lands with it (service_pages.cpp).
  m_subscriptions.on(records::messages::kMessageRemoved, [this](const MessageRemovedArgs& args) {
    // Noted in both collections, because the same message can be part of a history page and of a
    // pinned page that are being read at the same time. The handlers below do likewise.
    m_messageCursors.note(args.chatId, args.messageId, LateChange::Removed, args.deletedBy);
    m_pinnedMessageCursors.note(args.chatId, args.messageId, LateChange::Removed, args.deletedBy);
  });
  m_subscriptions.on(records::messages::kMessagesDeleted, [this](const MessagesDeletedArgs& args) {
    // The map goes from chat id to the ids deleted in that chat, and each id is noted singly.
    // Deletions announced by notifyMessagesDeleted use this same event, so they are noted here as
    // well.
    for (const auto& [chatId, messageIds] : args.deletedMessages)
      for (const auto& messageId : messageIds) {
        m_messageCursors.note(chatId, messageId, LateChange::Deleted);
        m_pinnedMessageCursors.note(chatId, messageId, LateChange::Deleted);
      }
  });
  m_subscriptions.on(records::messages::kMessagePinned, [this](const MessagePinnedArgs& args) {
    m_messageCursors.note(args.chatId, args.messageId, LateChange::Pinned, args.changedBy);
    m_pinnedMessageCursors.note(args.chatId, args.messageId, LateChange::Pinned, args.changedBy);
  });
  m_subscriptions.on(records::messages::kMessageUnpinned, [this](const MessagePinnedArgs& args) {
    // Unlike a pin, an unpin is noted without the user who made the change.
    m_messageCursors.note(args.chatId, args.messageId, LateChange::Unpinned);
    m_pinnedMessageCursors.note(args.chatId, args.messageId, LateChange::Unpinned);
  });
}

// Ends the subscriptions whose handlers captured this service. Page tasks that have already
// started are not cancelled here.
void Service::destroy() { m_subscriptions.disconnectAll(); }

// --- cursors ---

std::shared_ptr<MessageCursor> Service::messageCursorFor(const std::string& chatId) {
  return m_messageCursors.cursorFor(chatId);
}

std::shared_ptr<MessageCursor> Service::pinnedMessageCursorFor(const std::string& chatId) {
  return m_pinnedMessageCursors.cursorFor(chatId);
}

bool Service::hasMessageCursor(const std::string& chatId) const { return m_messageCursors.contains(chatId); }

bool Service::hasPinnedMessageCursor(const std::string& chatId) const {
  return m_pinnedMessageCursors.contains(chatId);
}

void Service::forgetMessageCursor(const std::string& chatId) { m_messageCursors.erase(chatId); }

bool Service::messagesPageUnderWay(const std::string& chatId) const { return m_messageCursors.pending(chatId); }

bool Service::messageHistoryEnded(const std::string& chatId) const { return m_messageCursors.ended(chatId); }

// Moves an existing cursor to the position made of the message's id and clock, so that the next
// page continues from that message. A chat without a cursor is left alone.
void Service::resumeHistoryBelow(const std::string& chatId, const std::string& messageId, std::int64_t clock) {
  // Without a cursor the first page is still to come, and it starts at the newest.
  if (m_messageCursors.contains(chatId)) m_messageCursors.cursorFor(chatId)->resumeAt(cursorValueOf(messageId, clock));
}

// Shared by the archive and the community import signals. Relies on a community's chat ids
// beginning with the community id, so one prefix finds all its cursors. They are dropped before
// the event is emitted, so that a listener that loads messages in response does not continue from
// an outdated position.
void Service::reloadCommunityMessages(const std::string& communityId) {
  m_messageCursors.eraseWithPrefix(communityId);
  m_pinnedMessageCursors.eraseWithPrefix(communityId);
  ReloadMessagesArgs args;
  args.communityId = communityId;
  m_events->emitEvent(records::messages::kReloadMessages, args);
}

// Only announces deletions and removes nothing itself. This service listens to the event too,
// which is how pages still being read learn of the deleted messages.
void Service::notifyMessagesDeleted(const std::map<std::string, std::vector<std::string>>& deletedMessages,
                                    const std::string& communityId) {
  MessagesDeletedArgs args;
  args.communityId = communityId;
  args.deletedMessages = deletedMessages;
  m_events->emitEvent(records::messages::kMessagesDeleted, args);
}

}  // namespace message
