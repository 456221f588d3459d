// The message service's read state: the first unseen message, marking messages read and
// unread.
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
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/messages/message_task_args.h"
#include "records/signals/community_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/network_signals.h"
#include "records/wallet/token_item_obj.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/key_conversions.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/error_kind.h"
#include "services/message/message_tasks.h"
#include "services/message/message_text.h"
#include "services/message/request_uuid.h"

#include "services/message/service_helpers.h"

namespace message {

using namespace service_detail;

// --- read state ---

void Service::getFirstUnseenMessageIdFor(const std::string& chatId) {
  // Only starts the lookup; the answer comes back through onGetFirstUnseenMessageIdFor, matched by
  // the name given here as a string.
  auto arg = taskArgFor<AsyncGetFirstUnseenMessageIdForTaskArg>(this, asyncGetFirstUnseenMessageIdForTask,
                                                             "onGetFirstUnseenMessageIdFor");
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

void Service::onGetFirstUnseenMessageIdFor(const QString& response) {
  BRIDGE_SLOT { guarded("onGetFirstUnseenMessageIdFor", [&] { handleFirstUnseenMessageId(response.toStdString()); }); };
}

void Service::handleFirstUnseenMessageId(const std::string& text) {
  try {
    const Json result = records::treeFromText(text);
    // An error in the answer joins parse failures in the catch below, where it is logged and no
    // event is emitted.
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    FirstUnseenMessageLoadedArgs args;
    args.chatId = textMember(result, "chatId");
    args.messageId = textMember(result, "messageId");
    m_events->emitEvent(records::messages::kFirstUnseenMessageLoaded, args);
  } catch (const std::exception& error) {
    logFailure("onGetFirstUnseenMessageIdFor", error);
  }
}

void Service::markAllMessagesRead(const std::string& chatId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markAllMessagesRead"}});
    return;
  }
  // operator[] creates the chat's entry on first use. The entry lives until
  // giveUnreadMarkAgainOnceAnswered finds nothing left to wait for.
  ReadMarksUnanswered& marks = m_readMarksUnanswered[chatId];
  // A counter rather than a flag, because several read-all requests for one chat can be open at
  // once: two calls make it 2, and both answers are needed to bring it back to 0.
  ++marks.allRead;
  // A newer read-all overrides an unread mark made before it, so that mark must not be given again
  // later.
  marks.unreadMessageId.clear();
  auto arg = taskArgFor<AsyncMarkAllMessagesReadTaskArg>(this, asyncMarkAllMessagesReadTask, "onMarkAllMessagesRead");
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

void Service::markCertainMessagesRead(const std::string& chatId, const std::vector<std::string>& messagesIds) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markCertainMessagesRead"}});
    return;
  }
  // These requests are not entered in m_readMarksUnanswered; only marking the whole chat read can
  // lead to an unread mark being repeated.
  auto arg = taskArgFor<AsyncMarkCertainMessagesReadTaskArg>(this, asyncMarkCertainMessagesReadTask,
                                                          "onMarkCertainMessagesRead");
  arg.chatId = chatId;
  arg.messagesIds = messagesIds;
  m_threadpool->start(arg);
}

void Service::markMessageAsUnread(const std::string& chatId, const std::string& messageId) {
  if (chatId.empty()) {
    kLog.error("empty chat id", {{"procName", "markMessageAsUnread"}});
    return;
  }
  // The mark is remembered only while a read-all for this chat is still open, since that request
  // could wipe it out. A later mark replaces an earlier one. Using find avoids creating an entry
  // when there is nothing to guard against, which also lets a repeated mark pass through without
  // being recorded again.
  if (const auto marks = m_readMarksUnanswered.find(chatId);
      marks != m_readMarksUnanswered.end() && marks->second.allRead > 0) {
    marks->second.unreadMessageId = messageId;
    // Reset for each new mark, so an answer to an earlier one does not count for this message.
    marks->second.unreadAnswered = false;
  }
  auto arg = taskArgFor<AsyncMarkMessageAsUnreadTaskArg>(this, asyncMarkMessageAsUnreadTask, "onAsyncMarkMessageAsUnread");
  arg.messageId = messageId;
  arg.chatId = chatId;
  m_threadpool->start(arg);
}

namespace {

void readFailure(std::string_view procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", procName}, {"errDesription", error.what()}});
}

// The activity center takes the notifications that came with a read-state change.
void handOverNotifications(EventEmitter& events, const Json& result) {
  // When the answer has no notifications member, a null JSON value is passed on instead, so
  // callers need not check for it.
  const Json* notifications = member(result, "activityCenterNotifications");
  backend_calls::parseRawActivityCenterNotifications(events, notifications ? *notifications : Json());
}

}  // namespace

void Service::onMarkAllMessagesRead(const QString& response) {
  BRIDGE_SLOT { guarded("onMarkAllMessagesRead", [&] { handleMarkAllMessagesRead(response.toStdString()); }); };
}

// Settles one open read-all, tells listeners if it succeeded, and then lets a waiting unread mark
// be repeated. The order matters: the count must drop before giveUnreadMarkAgainOnceAnswered looks
// at it, and the read event goes out before the unread mark is sent again.
void Service::handleMarkAllMessagesRead(const std::string& text) {
  try {
    const Json result = parseObject(text, "mark all messages read response is not an json object");
    MessagesMarkedAsReadArgs args;
    args.chatId = textMember(result, "chatId");
    // Done before the error check, because a failed request is answered too and must not hold back
    // the unread mark. The count goes from 1 to 0 and is kept from falling below 0 if an extra
    // answer arrives.
    if (const auto marks = m_readMarksUnanswered.find(args.chatId); marks != m_readMarksUnanswered.end())
      marks->second.allRead = std::max(0, marks->second.allRead - 1);
    const std::string error = errorText(result);
    if (error.empty()) {
      args.allMessagesMarked = true;
      m_events->emitEvent(records::messages::kMessagesMarkedAsRead, args);
      handOverNotifications(*m_events, result);
    }
    // Runs for success and failure alike, which is why the error is thrown only on the next line.
    giveUnreadMarkAgainOnceAnswered(args.chatId);
    if (!error.empty()) throw RpcException(error);
  } catch (const std::exception& error) {
    readFailure("onMarkAllMessagesRead", error);
  }
}

void Service::onMarkCertainMessagesRead(const QString& response) {
  BRIDGE_SLOT { guarded("onMarkCertainMessagesRead", [&] { handleMarkCertainMessagesRead(response.toStdString()); }); };
}

void Service::handleMarkCertainMessagesRead(const std::string& text) {
  try {
    // Any JSON value is taken, one that is no object reading as an object without members.
    const Json result = records::treeFromText(text);
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessagesMarkedAsReadArgs args;
    args.chatId = textMember(result, "chatId");
    if (const Json* ids = member(result, "messagesIds")) {
      if (!ids->is_array()) throw ValueError("messagesIds is not an array");
      // An id that is not text becomes an empty string instead of being skipped, so the list keeps
      // the length that the count is compared with below.
      for (const auto& id : *ids) args.messagesIds.push_back(id.is_string() ? id.get<std::string>() : std::string());
    }
    args.messagesCount = integerMember(result, "count");
    // A shortfall is a warning, not a failure. With three ids and a count of 2 the event still
    // goes out, carrying all three ids and the count 2, so listeners should not take the list as
    // proof that each message was marked.
    if (args.messagesCount < static_cast<std::int64_t>(args.messagesIds.size()))
      kLog.warn("warning: ", {{"procName", "onMarkCertainMessagesRead"},
                              {"errDescription", "not all messages has been marked as read"}});
    args.messagesWithMentionsCount = integerMember(result, "countWithMentions");
    m_events->emitEvent(records::messages::kMessagesMarkedAsRead, args);
    handOverNotifications(*m_events, result);
  } catch (const std::exception& error) {
    readFailure("onMarkCertainMessagesRead", error);
  }
}

void Service::onAsyncMarkMessageAsUnread(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncMarkMessageAsUnread", [&] { handleMarkMessageAsUnread(response.toStdString()); }); };
}

void Service::handleMarkMessageAsUnread(const std::string& text) {
  try {
    const Json result = records::treeFromText(text);
    if (!result.is_object()) throw RpcException("markMessageAsUnread response is not a json object");
    // A failed unread mark leaves through here, so unreadAnswered is not set and the mark is not
    // repeated.
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessageMarkedAsUnreadArgs args;
    args.chatId = textMember(result, "chatId");
    args.messageId = textMember(result, "messageId");
    args.messagesCount = integerMember(result, "messagesCount");
    args.messagesWithMentionsCount = integerMember(result, "messagesWithMentionsCount");
    // The chat service gets the new counts before the event, so listeners that ask it for them
    // while handling the event do not see the old ones.
    if (m_chatService) m_chatService->updateUnviewedCounts(args.chatId, args.messagesCount, args.messagesWithMentionsCount);
    m_events->emitEvent(records::messages::kMessageMarkedAsUnread, args);
    handOverNotifications(*m_events, result);
    // The ids are compared because the chat may have had another message marked unread in the
    // meantime; an answer for the older message must not settle the newer mark.
    if (const auto marks = m_readMarksUnanswered.find(args.chatId);
        marks != m_readMarksUnanswered.end() && marks->second.unreadMessageId == args.messageId)
      marks->second.unreadAnswered = true;
    giveUnreadMarkAgainOnceAnswered(args.chatId);
  } catch (const std::exception& error) {
    logFailure("markMessageAsUnread", error);
  }
}

// Sends an unread mark again after a read-all that was open when it was made, as that request may
// have cleared it. Both must be answered first, in either order. Say read-all is sent, then
// message "m" is marked unread. If the unread answer comes first, the count is still 1 and this
// returns; the read-all answer then brings it to 0 and "m" is sent again. If the read-all answer
// comes first, the entry waits for the unread one.
void Service::giveUnreadMarkAgainOnceAnswered(const std::string& chatId) {
  const auto marks = m_readMarksUnanswered.find(chatId);
  if (marks == m_readMarksUnanswered.end() || marks->second.allRead > 0) return;
  // A copy, not a reference, because the entry holding the text may be erased on the next line. It
  // is empty while the unread mark is still unanswered.
  const std::string again = marks->second.unreadAnswered ? marks->second.unreadMessageId : std::string();
  // The entry goes when the mark is about to be repeated or when there is none. Otherwise it
  // stays, waiting for the unread answer.
  if (!again.empty() || marks->second.unreadMessageId.empty()) m_readMarksUnanswered.erase(marks);
  // Must come after the erase. With no entry left, markMessageAsUnread does not record the repeat,
  // so its answer does not trigger another one and the mark is repeated just once.
  if (!again.empty()) markMessageAsUnread(chatId, again);
}

}  // namespace message
