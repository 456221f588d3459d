/*
 * Runs the messages service's tasks: each decodes its argument text, calls the backend and hands
 * one JSON object to deliverTaskResult. The calls sit in a try block, so a failure becomes an
 * "error" member and a result is still delivered, with the values that tie it to its request.
 * Decoding lies outside that block, so an argument that does not decode raises out of the task.
 * Calls that return message lists go through callLeavingOutTooDeepMessages, which reads the reply
 * as it came and only when that is nested too deep reads it again with the offending messages cut
 * out.
 */
#include "services/message/message_tasks.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/json/value_spans.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "records/app_search/app_search_task_args.h"
#include "records/messages/message_task_args.h"
#include "records/messages/seen_unseen_messages.h"
#include "services/backend_calls/messages_calls.h"
#include "services/message/error_kind.h"

namespace message {

namespace {

using Json = nlohmann::ordered_json;
using namespace records::messages;

const vlog::Logger kLog{"messages-service"};

// A member of the backend's result object; null when the result is no object or
// lacks it.
Json resultMember(const Json& result, const char* key) {
  if (!result.is_object()) return nullptr;
  auto it = result.find(key);
  return it == result.end() ? Json() : *it;
}

// The result's "error" text; any other kind of "error" counts as none.
std::string resultError(const Json& result) {
  const Json error = resultMember(result, "error");
  return error.is_string() ? error.get<std::string>() : std::string();
}

// The notifications a read-state reply carries, an empty object without them.
Json activityCenterNotifications(const Json& result) {
  // A member that is present is returned as it is, null included; the empty object stands in only
  // for a missing one.
  if (result.is_object())
    if (auto it = result.find("activityCenterNotifications"); it != result.end()) return *it;
  return Json::object();
}

Json seenAndUnseenMessages(const Json& result) {
  if (result.is_object())
    if (auto it = result.find("seenAndUnseenMessages"); it != result.end()) return *it;
  return Json::object();
}

}  // namespace

// Works on the reply's text, because a reply nested too deep cannot be read into a tree. An empty
// listMember means that the result itself is the list; otherwise it names the member of the result
// that holds it. Names and kept values are copied as they came. Text that does not scan as
// expected is returned unchanged, which leaves it to the caller's next read to raise the error.
std::string withoutTooDeepMessages(std::string_view reply, std::string_view listMember) {
  using records::ValueSpans;
  // Copies an object member by member, passing each value through valueOf. Names arrive with their
  // quotes, which is why they are compared with quoted text below. When the scan fails part of the
  // way, the half-built copy is dropped and the input returned.
  const auto rebuilt = [](std::string_view object, auto&& valueOf) {
    std::string out = "{";
    const bool whole = ValueSpans(object).members(0, [&](std::string_view name, std::string_view value) {
      if (out.size() > 1) out += ',';
      out.append(name).append(":").append(valueOf(name, value));
    }) != ValueSpans::kNone;
    return whole ? out + "}" : std::string(object);
  };
  // The reply, its result object (where the list is a member of it) and the list open
  // around each message: a message is read inside as many brackets, so that one that
  // reads on its own but not at its place in the reply is left out too.
  const std::size_t enclosing = listMember.empty() ? 2 : 3;
  const auto keptMessages = [enclosing](std::string_view list) {
    std::string out = "[";
    std::string placed;
    const bool whole = ValueSpans(list).elements(0, [&](std::string_view element) {
      // With an empty listMember an element E is tried as [[E]], otherwise as [[[E]]], which gives
      // it the depth it has in the reply.
      placed.assign(enclosing, '[').append(element).append(enclosing, ']');
      try {
        (void)records::treeFromText(placed);
      } catch (const records::ReaderError& error) {
        // Excess depth is the only reason to leave a message out. Another read error goes on to
        // the caller.
        if (error.message() != records::kTooDeep) throw;
        kLog.warn("a message nested too deep to read is left out of the page", {{"bytes", element.size()}});
        return;
      }
      // Goes by what was written, not by the element's number, since elements may have been left
      // out: [A,B,C] with A too deep becomes [B,C], without a leading comma.
      if (out.size() > 1) out += ',';
      out.append(element);
    }) != ValueSpans::kNone;
    return whole ? out + "]" : std::string(list);
  };
  // A reply followed by more than blanks and comments does not read, with or without its
  // messages: it stays as it came.
  const ValueSpans spans(reply);
  const std::size_t end = spans.endOfValue(0);
  if (end == ValueSpans::kNone || spans.blanksFrom(end) != reply.size()) return std::string(reply);
  const std::string quotedList = "\"" + std::string(listMember) + "\"";
  // Only the list under "result" is filtered. The reply's other members, an "error" among them,
  // are copied as they are.
  return rebuilt(reply, [&](std::string_view name, std::string_view value) {
    if (name != "\"result\"") return std::string(value);
    if (listMember.empty()) return keptMessages(value);
    return rebuilt(value, [&](std::string_view member, std::string_view inner) {
      return member == quotedList ? keptMessages(inner) : std::string(inner);
    });
  });
}

// One message nested too deep costs only itself, as in a signal.
records::rpc::RpcResponse callLeavingOutTooDeepMessages(std::string_view method, const Json& params,
                                                        std::string_view listMember) {
  records::rpc::RpcResponse page;
  // The reader fills `page` by reference and hands only the reply's error back to
  // callPrivateRPCWith, so the caller of this function gets the whole response.
  callPrivateRPCWith(method, params, [&](std::string_view text) {
    try {
      page = records::rpc::readRpcResponse(text);
    } catch (const records::ReaderError& error) {
      if (error.message() != records::kTooDeep) throw;
      // The scan of single messages runs only after a first read failed on depth. When the excess
      // lies outside the message list, nothing there is cut, and this second read raises again for
      // the caller to catch.
      page = records::rpc::readRpcResponse(withoutTooDeepMessages(text, listMember));
    }
    return page.error;
  });
  return page;
}

void asyncFetchChatMessagesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncFetchChatMessagesTaskArg>(argText);
  Json response{{"chatId", arg.chatId}};
  try {
    const auto page = callLeavingOutTooDeepMessages(messengerMethodName("chatMessages"), Json::array({arg.chatId, arg.msgCursor, arg.limit}));
    // A missing member is stored as null, so a successful result has the key either way.
    response["messages"] = resultMember(page.result, "messages");
    response["messagesCursor"] = resultMember(page.result, "cursor");
    // Asked with the same cursor and limit as the messages, so that the reactions belong to the
    // same page.
    response["reactions"] = backend_calls::getEmojiReactionsByChatID(arg.chatId, arg.msgCursor, arg.limit).result;
  } catch (const std::exception& error) {
    // Replaces the whole object. When the reactions call fails after the messages were read, those
    // messages are dropped too, and no half-filled page goes out beside an error.
    response = Json{{"chatId", arg.chatId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncFetchPinnedChatMessagesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncFetchChatMessagesTaskArg>(argText);
  Json response{{"chatId", arg.chatId}};
  try {
    // The list's name is passed because the filter has to look under "pinnedMessages" in this
    // reply.
    const auto page = callLeavingOutTooDeepMessages(messengerMethodName("chatPinnedMessages"),
                                                    Json::array({arg.chatId, arg.msgCursor, arg.limit}), "pinnedMessages");
    const Json pinned = resultMember(page.result, "pinnedMessages");
    response["pinnedMessages"] = pinned;
    response["pinnedMessagesCursor"] = resultMember(page.result, "cursor");
    std::vector<std::string> ids;
    if (pinned.is_array()) {
      for (const auto& element : pinned) {
        // A pinned entry wraps its message, as in {"message": {"id": "x"}}. An entry without the
        // wrapper is skipped, while a wrapped message that lacks the "id" member makes at() throw
        // and fails the whole page.
        if (!element.is_object() || !element.contains("message")) continue;
        // A message without an id is no message the reactions can be asked for.
        const Json& id = element.at("message").at("id");
        ids.push_back(id.is_string() ? id.get<std::string>() : std::string());
      }
    }
    Json reactions = Json::array();
    for (const auto& id : ids) {
      // Reactions are asked by message id, one call for each pinned message: three pinned messages
      // cost three calls after the page itself. The replies are flattened into one array, and a
      // reply that is no array adds nothing.
      const Json result = backend_calls::getEmojiReactionsByChatIDMessageID(arg.chatId, id).result;
      if (result.is_array())
        for (const auto& reaction : result) reactions.push_back(reaction);
    }
    response["reactions"] = std::move(reactions);
  } catch (const std::exception& error) {
    response = Json{{"chatId", arg.chatId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncLoadCommunityMemberAllMessagesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncLoadCommunityMemberAllMessagesTaskArg>(argText);
  Json response{{"communityId", arg.communityId}, {"error", ""}};
  try {
    const auto reply = callLeavingOutTooDeepMessages(
        messengerMethodName("getCommunityMemberAllMessages"),
        Json::array({Json{{"communityId", arg.communityId}, {"memberPublicKey", arg.memberPubKey}}}), kResultList);
    // The whole result is passed on as the messages, so the call above gives kResultList where the
    // pinned task gives a member name.
    response["messages"] = reply.result;
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "asyncLoadCommunityMemberAllMessagesTask"},
                           {"errName", errorKindName(error)},
                           {"errDesription", error.what()},
                           {"communityId", arg.communityId},
                           {"memberPubKey", arg.memberPubKey}});
    response = Json{{"communityId", arg.communityId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncSearchMessagesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::app_search::AsyncSearchMessagesInChatsAndCommunitiesTaskArg>(argText);
  Json response;
  try {
    const auto reply = callLeavingOutTooDeepMessages(
        messengerMethodName("allMessagesFromChatsAndCommunitiesWhichMatchTerm"),
        Json::array({arg.communityIds, arg.chatIds, arg.searchTerm, arg.caseSensitive}));
    // The search number and terms are echoed on success and on failure, so the receiver can tell
    // which search is answered. Success is a null "error" here, where several other tasks send an
    // empty text.
    response = Json{{"searchNumber", arg.searchNumber}, {"communityIds", arg.communityIds}, {"chatIds", arg.chatIds},
                    {"searchTerm", arg.searchTerm}, {"messages", reply.result}, {"error", nullptr}};
  } catch (const std::exception& error) {
    response = Json{{"searchNumber", arg.searchNumber}, {"communityIds", arg.communityIds}, {"chatIds", arg.chatIds},
                    {"searchTerm", arg.searchTerm}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncFetchReactionsForMessageTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncFetchReactionsForMessageTaskArg>(argText);
  Json response{{"chatId", arg.chatId}, {"messageId", arg.messageId}};
  try {
    response["reactions"] = backend_calls::getEmojiReactionsByChatIDMessageID(arg.chatId, arg.messageId).result;
  } catch (const std::exception& error) {
    response = Json{{"chatId", arg.chatId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncAddReactionTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncAddReactionTaskArg>(argText);
  Json response{{"chatId", arg.chatId}, {"messageId", arg.messageId}, {"emoji", arg.emoji}, {"error", ""}};
  try {
    const Json result = backend_calls::sendEmojiReaction(arg.chatId, arg.messageId, arg.emoji).result;
    // The backend can report a failure inside the result of a call that went through. Raising it
    // here sends both kinds of failure through the one catch below.
    if (const std::string error = resultError(result); !error.empty()) throw RpcException(error);
    // Added only when the backend sent it, so the receiver cannot count on this member even when
    // "error" is empty.
    if (result.is_object() && result.contains("emojiReactions")) response["emojiReactions"] = result.at("emojiReactions");
  } catch (const std::exception& error) {
    // Only this member changes: chat, message and emoji stay, so the receiver knows which reaction
    // failed.
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

void asyncRemoveReactionTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncRemoveReactionTaskArg>(argText);
  Json response{{"reactionId", arg.reactionId}, {"chatId", arg.chatId}, {"messageId", arg.messageId},
                {"emoji", arg.emoji}, {"error", ""}};
  try {
    // The backend needs only the reaction's id; the chat, message and emoji are carried through
    // for the receiver.
    const Json result = backend_calls::sendEmojiReactionRetraction(arg.reactionId).result;
    if (const std::string error = resultError(result); !error.empty()) throw RpcException(error);
  } catch (const std::exception& error) {
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

void asyncGetFirstUnseenMessageIdForTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetFirstUnseenMessageIdForTaskArg>(argText);
  Json response{{"messageId", ""}, {"chatId", arg.chatId}, {"error", ""}};
  try {
    const Json result = callPrivateRPC(messengerMethodName("firstUnseenMessageID"), Json::array({arg.chatId})).result;
    // A result that is no text, such as null, gives an empty id with an empty "error", which is
    // not a failure.
    response["messageId"] = result.is_string() ? result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "getFirstUnseenMessageIdFor"},
                           {"errName", errorKindName(error)},
                           {"errDesription", error.what()},
                           {"chatId", arg.chatId}});
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

void asyncMarkAllMessagesReadTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncMarkAllMessagesReadTaskArg>(argText);
  Json response;
  try {
    const Json result = callPrivateRPC(messengerMethodName("markAllRead"), Json::array({arg.chatId})).result;
    response = Json{{"chatId", arg.chatId}, {"activityCenterNotifications", activityCenterNotifications(result)}, {"error", nullptr}};
  } catch (const std::exception& error) {
    response = Json{{"chatId", arg.chatId}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncMarkCertainMessagesReadTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncMarkCertainMessagesReadTaskArg>(argText);
  Json response;
  try {
    const Json result =
        callPrivateRPC(messengerMethodName("markMessagesRead"), Json::array({arg.chatId, arg.messagesIds})).result;
    const auto [count, countWithMentions] = seenUnseenCountsForChat(arg.chatId, seenAndUnseenMessages(result));
    // A call that went through but updated nothing is reported as an error as well: a count of 2
    // gives an empty "error", a count of 0 gives the text below.
    response = Json{{"chatId", arg.chatId},
                    {"messagesIds", arg.messagesIds},
                    {"count", count},
                    {"countWithMentions", countWithMentions},
                    {"activityCenterNotifications", activityCenterNotifications(result)},
                    {"error", count == 0 ? "no message has updated" : ""}};
  } catch (const std::exception& error) {
    response = Json{{"chatId", arg.chatId}, {"messagesIds", arg.messagesIds}, {"error", error.what()}};
  }
  deliverTaskResult(arg, response);
}

void asyncMarkMessageAsUnreadTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncMarkMessageAsUnreadTaskArg>(argText);
  // Both counts start at 0, so a failed call still delivers them beside its error.
  Json response{{"chatId", arg.chatId}, {"messageId", arg.messageId}, {"messagesCount", 0},
                {"messagesWithMentionsCount", 0}, {"error", ""}};
  try {
    const Json result = backend_calls::rpcMarkMessageAsUnread(arg.chatId, arg.messageId).result;
    // Members are stored one at a time and the catch replaces only "error", so notifications
    // stored here stay in the result even if reading the counts raises.
    response["activityCenterNotifications"] = activityCenterNotifications(result);
    const auto [count, countWithMentions] = seenUnseenCountsForChat(arg.chatId, seenAndUnseenMessages(result));
    response["messagesCount"] = count;
    response["messagesWithMentionsCount"] = countWithMentions;
  } catch (const std::exception& error) {
    kLog.error("asyncMarkMessageAsUnreadTask failed", {{"message", error.what()}});
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

void asyncGetTextURLsToUnfurlTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetTextURLsToUnfurlTaskArg>(argText);
  // On failure "response" is still this empty text and not what the backend would send, so a
  // receiver has to look at "error" first. The requestUuid comes back unchanged to match the
  // result with its request.
  Json response{{"error", ""}, {"response", ""}, {"requestUuid", arg.requestUuid}};
  try {
    response["response"] = callPrivateRPC("linkpreview_getTextURLsToUnfurl", Json::array({arg.text})).result;
  } catch (const std::exception& error) {
    kLog.error("asyncGetTextURLsToUnfurlTask failed:", {{"msg", error.what()}});
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

void unfurlUrlsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncUnfurlUrlsTaskArg>(argText);
  // The URLs are echoed as well, so a failed request can still be tied to the links it was for.
  Json response{{"error", ""}, {"response", ""}, {"requestedUrls", arg.urls}, {"requestUuid", arg.requestUuid}};
  try {
    response["response"] = callPrivateRPC("linkpreview_unfurlURLs", Json::array({arg.urls})).result;
  } catch (const std::exception& error) {
    kLog.error("unfurlUrlsTask failed", {{"message", error.what()}});
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

void asyncGetMessageByMessageIdTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetMessageByMessageIdTaskArg>(argText);
  Json response{{"error", ""}, {"message", ""}, {"requestId", arg.requestId}, {"messageId", arg.messageId}};
  try {
    // The result goes out as it came. Service::getMessageByMessageId turns an empty message id
    // into a "doesn't exist" error, but this task does not, so that check is left to the receiver.
    response["message"] = backend_calls::getMessageByMessageID(arg.messageId).result;
  } catch (const std::exception& error) {
    kLog.error("asyncGetMessageByMessageIdTask failed", {{"message", error.what()}});
    response["error"] = error.what();
  }
  deliverTaskResult(arg, response);
}

}  // namespace message
