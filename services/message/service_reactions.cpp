// The message service's reactions and pinned messages.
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

// --- reactions ---

void Service::asyncLoadReactionsForMessage(const std::string& chatId, const std::string& messageId) {
  // Bad input ends here with a log entry alone. No event goes out, unlike addReactionAsync and
  // removeReactionAsync, which also report a failure to listeners.
  if (chatId.empty() || messageId.empty()) {
    kLog.error("empty chat id or message id", {{"procName", "asyncLoadReactionsForMessage"}});
    return;
  }
  // The last argument names the slot that takes the task's answer. It is a plain string, so
  // renaming onAsyncLoadReactionsForMessage means changing it here too; the compiler does not
  // check the match.
  auto arg = taskArgFor<AsyncFetchReactionsForMessageTaskArg>(this, asyncFetchReactionsForMessageTask,
                                                           "onAsyncLoadReactionsForMessage");
  arg.chatId = chatId;
  arg.messageId = messageId;
  m_threadpool->start(arg);
}

namespace {

// Builds the payload for kMessageReactionActionFailed, which adding and removing share;
// wasAddReaction is how a listener tells the two apart. The strings come by value so they can be
// moved into the record.
MessageReactionActionFailedArgs reactionFailure(std::string chatId, std::string messageId, std::string emoji,
                                                std::string reactionId, bool wasAddReaction, std::string error) {
  MessageReactionActionFailedArgs args;
  args.chatId = std::move(chatId);
  args.messageId = std::move(messageId);
  args.emoji = std::move(emoji);
  args.reactionId = std::move(reactionId);
  args.wasAddReaction = wasAddReaction;
  args.error = std::move(error);
  return args;
}

}  // namespace

void Service::addReactionAsync(const std::string& chatId, const std::string& messageId, const std::string& emoji) {
  // All three texts are required. With an empty one no task starts, and the failure event is
  // emitted before this call returns, so a caller must be ready for it at once.
  if (chatId.empty() || messageId.empty() || emoji.empty()) {
    const char* error = "empty chat id, message id or emoji";
    kLog.error("error adding a reaction", {{"err", error}, {"procName", "addReactionAsync"}});
    // The reaction id stays empty because a reaction that was never added has none.
    m_events->emitEvent(records::messages::kMessageReactionActionFailed, reactionFailure(chatId, messageId, emoji, "", true, error));
    return;
  }
  // From here the outcome arrives later through onAsyncAddReaction, which ends in either the added
  // event or the failed one.
  auto arg = taskArgFor<AsyncAddReactionTaskArg>(this, asyncAddReactionTask, "onAsyncAddReaction");
  arg.chatId = chatId;
  arg.messageId = messageId;
  arg.emoji = emoji;
  m_threadpool->start(arg);
}

void Service::removeReactionAsync(const std::string& reactionId, const std::string& chatId,
                                  const std::string& messageId, const std::string& emoji) {
  // Removal also needs the reaction id, since that is what the task is given to identify the
  // reaction. The failure event carries back whatever was passed in, empty fields included.
  if (reactionId.empty() || chatId.empty() || messageId.empty() || emoji.empty()) {
    const char* error = "empty reaction id, chat id, message id or emoji";
    kLog.error("error removing a reaction", {{"err", error}, {"procName", "removeReactionAsync"}});
    m_events->emitEvent(records::messages::kMessageReactionActionFailed,
                        reactionFailure(chatId, messageId, emoji, reactionId, false, error));
    return;
  }
  auto arg = taskArgFor<AsyncRemoveReactionTaskArg>(this, asyncRemoveReactionTask, "onAsyncRemoveReaction");
  arg.reactionId = reactionId;
  arg.chatId = chatId;
  arg.messageId = messageId;
  arg.emoji = emoji;
  m_threadpool->start(arg);
}

// The slot only converts the text and passes it on; the work sits in handleReactionsForMessage,
// which takes a plain std::string.
void Service::onAsyncLoadReactionsForMessage(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncLoadReactionsForMessage", [&] { handleReactionsForMessage(response.toStdString()); }); };
}

void Service::handleReactionsForMessage(const std::string& text) {
  try {
    const Json result = parseObject(text, "load reactions for message response is not a json object");
    // An error reported inside a well-formed answer is turned into an exception, so it takes the
    // same path as text that cannot be parsed.
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    ReactionsForMessageLoadedArgs args;
    args.chatId = textMember(result, "chatId");
    args.messageId = textMember(result, "messageId");
    args.reactions = readReactions(member(result, "reactions"));
    m_events->emitEvent(records::messages::kSignalReactionsForMessageLoaded, args);
  } catch (const std::exception& error) {
    // A failed load is only logged. Listeners get no event, so one waiting for the loaded signal
    // will not hear that this request failed.
    kLog.error("Error load reactions for message async", {{"msg", error.what()}});
  }
}

void Service::onAsyncAddReaction(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncAddReaction", [&] { handleAddReaction(response.toStdString()); }); };
}

void Service::handleAddReaction(const std::string& text) {
  // Declared outside the try block so that the catch below can still put them into the failure
  // event.
  std::string chatId, messageId, emoji;
  try {
    const Json result = parseObject(text, "add reaction response is not a json object");
    // The ids are read before the error check on purpose. If the answer names chat "c", message
    // "m" and emoji "e" along with the error "timeout", the failure event carries all four.
    // Checking first would leave the ids empty, and a listener could not tell which reaction
    // failed. They do stay empty when the text is not a JSON object.
    chatId = textMember(result, "chatId");
    messageId = textMember(result, "messageId");
    emoji = textMember(result, "emoji");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessageReactionArgs args;
    args.chatId = chatId;
    args.messageId = messageId;
    args.emoji = emoji;
    const auto reactions = readReactions(member(result, "emojiReactions"));
    // The new reaction's id comes from the first entry of the returned list. With an empty list
    // the added event still goes out, without an id being set.
    if (!reactions.empty()) args.reactionId = reactions.front().id;
    m_events->emitEvent(records::messages::kMessageReactionAdded, args);
  } catch (const std::exception& error) {
    logFailure("onAsyncAddReaction", error);
    m_events->emitEvent(records::messages::kMessageReactionActionFailed, reactionFailure(chatId, messageId, emoji, "", true, error.what()));
  }
}

void Service::onAsyncRemoveReaction(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncRemoveReaction", [&] { handleRemoveReaction(response.toStdString()); }); };
}

// Follows the same scheme as handleAddReaction, but the reaction id is taken straight from the
// answer, and the failure event can therefore name it too.
void Service::handleRemoveReaction(const std::string& text) {
  std::string reactionId, chatId, messageId, emoji;
  try {
    const Json result = parseObject(text, "remove reaction response is not a json object");
    // Read ahead of the error check so the failure event can identify the reaction that is still
    // in place.
    reactionId = textMember(result, "reactionId");
    chatId = textMember(result, "chatId");
    messageId = textMember(result, "messageId");
    emoji = textMember(result, "emoji");
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    MessageReactionArgs args;
    args.chatId = chatId;
    args.messageId = messageId;
    args.emoji = emoji;
    args.reactionId = reactionId;
    m_events->emitEvent(records::messages::kMessageReactionRemoved, args);
  } catch (const std::exception& error) {
    logFailure("onAsyncRemoveReaction", error);
    m_events->emitEvent(records::messages::kMessageReactionActionFailed,
                        reactionFailure(chatId, messageId, emoji, reactionId, false, error.what()));
  }
}

// --- pins ---

void Service::setPinnedMessagesCount(const std::string& chatId, std::int64_t count) {
  // Overwrites any earlier count, and adds the chat if it has no entry yet.
  m_pinnedMessageCounts[chatId] = count;
}

std::int64_t Service::getPinnedMessagesCount(const std::string& chatId) const {
  // Uses find because operator[] would insert an entry and is not allowed in a const method. A
  // chat with no recorded count reads as 0, the same as one recorded with no pins.
  auto it = m_pinnedMessageCounts.find(chatId);
  return it == m_pinnedMessageCounts.end() ? 0 : it->second;
}

// Unlike the reaction calls, this one makes its RPC directly and goes on with the result, so the
// caller waits for the answer. The pinned count, the event and the chat service's update all
// depend on what comes back.
void Service::pinUnpinMessage(const std::string& chatId, const std::string& messageId, bool pin) {
  try {
    const auto response = callPrivateRPC(
        messengerMethodName("sendPinMessage"),
        Json::array({Json{{"message_id", messageId}, {"pinned", pin}, {"chat_id", chatId}}}));
    // A reference into response, which has to stay alive and unmoved because it is handed to the
    // chat service at the end.
    const Json& result = response.result;
    if (const std::string error = errorText(result); !error.empty()) throw RpcException(error);
    const Json* pins = member(result, "pinMessages");
    // Without a pin entry in the answer nothing is changed: no count, no event, and the chat
    // service is not given the response either.
    if (!pins || !pins->is_array() || pins->empty()) return;
    const Json& first = pins->front();
    MessagePinnedArgs args;
    // Chat and message ids come from the arguments; only the author of the change is read from the
    // answer, and only from its first pin entry.
    args.chatId = chatId;
    args.messageId = messageId;
    args.changedBy = textMember(first, "from");
    // A pin is confirmed by a "pinned" member that is true, an unpin by the member being absent.
    // Starting from a count of 2, a confirmed pin gives 3 and kMessagePinned, and a confirmed
    // unpin then gives 2 and kMessageUnpinned. Other combinations leave the count alone and emit
    // nothing here, but still reach the chat service below.
    if (const Json* pinned = member(first, "pinned")) {
      if (pin && pinned->is_boolean() && pinned->get<bool>()) {
        // The count is stored before the event is emitted, so a listener that calls
        // getPinnedMessagesCount in response sees the new number.
        setPinnedMessagesCount(chatId, getPinnedMessagesCount(chatId) + 1);
        m_events->emitEvent(records::messages::kMessagePinned, args);
      }
    } else if (!pin) {
      setPinnedMessagesCount(chatId, getPinnedMessagesCount(chatId) - 1);
      m_events->emitEvent(records::messages::kMessageUnpinned, args);
    }
    // The whole response goes on, not just the pins, once this service has updated its own count.
    // The chat service is optional here, hence the null check.
    if (m_chatService) m_chatService->processMessengerResponse(response);
  } catch (const std::exception& error) {
    // Failures end in the log; the caller gets neither a return value nor an event to tell it that
    // the pin did not change.
    logFailure("pinUnpinMessage", error);
  }
}

}  // namespace message
