// Argument records of the messages service's background tasks: reactions, read
// marks, single messages, URL unfurling, member messages and message gaps. Each
// declares its own fields in the order of its argument text; "vptr" and "slot"
// follow. Task bodies read them with decodeTaskArg<T>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/tasks/task_arg.h"

namespace records::messages {

// Reactions of one message.
struct AsyncFetchReactionsForMessageTaskArg : QObjectTaskArg {
  std::string chatId;
  std::string messageId;
};

struct AsyncAddReactionTaskArg : QObjectTaskArg {
  std::string chatId;
  std::string messageId;
  std::string emoji;
};

struct AsyncRemoveReactionTaskArg : QObjectTaskArg {
  std::string reactionId;
  std::string chatId;
  std::string messageId;
  std::string emoji;
};

struct AsyncMarkMessageAsUnreadTaskArg : QObjectTaskArg {
  std::string messageId;
  std::string chatId;
};

struct AsyncMarkAllMessagesReadTaskArg : QObjectTaskArg {
  std::string chatId;
};

struct AsyncMarkCertainMessagesReadTaskArg : QObjectTaskArg {
  std::string chatId;
  std::vector<std::string> messagesIds;
};

struct AsyncGetFirstUnseenMessageIdForTaskArg : QObjectTaskArg {
  std::string chatId;
};

// One message by id; `requestId` comes back with the result.
struct AsyncGetMessageByMessageIdTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string messageId;
};

// Which URLs of a draft text are to be unfurled.
struct AsyncGetTextURLsToUnfurlTaskArg : QObjectTaskArg {
  std::string text;
  std::string requestUuid;
};

struct AsyncUnfurlUrlsTaskArg : QObjectTaskArg {
  std::vector<std::string> urls;
  std::string requestUuid;
};

struct AsyncLoadCommunityMemberAllMessagesTaskArg : QObjectTaskArg {
  std::string communityId;
  std::string memberPubKey;
};

// Asks the mailserver to fill the gaps at the given messages; started with an
// empty slot, it posts no result.
struct FillGapsTaskArg : QObjectTaskArg {
  std::string chatId;
  std::vector<std::string> messageIds;
};

constexpr auto recordFields(Of<AsyncFetchReactionsForMessageTaskArg>) {
  using R = AsyncFetchReactionsForMessageTaskArg;
  return table<R>("AsyncFetchReactionsForMessageTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("chatId", &R::chatId), field("messageId", &R::messageId));
}

constexpr auto recordFields(Of<AsyncAddReactionTaskArg>) {
  using R = AsyncAddReactionTaskArg;
  return table<R>("AsyncAddReactionTaskArg:ObjectType", extends<QObjectTaskArg>, field("chatId", &R::chatId),
                  field("messageId", &R::messageId), field("emoji", &R::emoji));
}

constexpr auto recordFields(Of<AsyncRemoveReactionTaskArg>) {
  using R = AsyncRemoveReactionTaskArg;
  return table<R>("AsyncRemoveReactionTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("reactionId", &R::reactionId), field("chatId", &R::chatId),
                  field("messageId", &R::messageId), field("emoji", &R::emoji));
}

constexpr auto recordFields(Of<AsyncMarkMessageAsUnreadTaskArg>) {
  using R = AsyncMarkMessageAsUnreadTaskArg;
  return table<R>("AsyncMarkMessageAsUnreadTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("messageId", &R::messageId), field("chatId", &R::chatId));
}

constexpr auto recordFields(Of<AsyncMarkAllMessagesReadTaskArg>) {
  using R = AsyncMarkAllMessagesReadTaskArg;
  return table<R>("AsyncMarkAllMessagesReadTaskArg:ObjectType", extends<QObjectTaskArg>, field("chatId", &R::chatId));
}

constexpr auto recordFields(Of<AsyncMarkCertainMessagesReadTaskArg>) {
  using R = AsyncMarkCertainMessagesReadTaskArg;
  return table<R>("AsyncMarkCertainMessagesReadTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("chatId", &R::chatId), field("messagesIds", &R::messagesIds));
}

constexpr auto recordFields(Of<AsyncGetFirstUnseenMessageIdForTaskArg>) {
  using R = AsyncGetFirstUnseenMessageIdForTaskArg;
  return table<R>("AsyncGetFirstUnseenMessageIdForTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("chatId", &R::chatId));
}

constexpr auto recordFields(Of<AsyncGetMessageByMessageIdTaskArg>) {
  using R = AsyncGetMessageByMessageIdTaskArg;
  return table<R>("AsyncGetMessageByMessageIdTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("messageId", &R::messageId));
}

constexpr auto recordFields(Of<AsyncGetTextURLsToUnfurlTaskArg>) {
  using R = AsyncGetTextURLsToUnfurlTaskArg;
  return table<R>("AsyncGetTextURLsToUnfurlTaskArg:ObjectType", extends<QObjectTaskArg>, field("text", &R::text),
                  field("requestUuid", &R::requestUuid));
}

constexpr auto recordFields(Of<AsyncUnfurlUrlsTaskArg>) {
  using R = AsyncUnfurlUrlsTaskArg;
  return table<R>("AsyncUnfurlUrlsTaskArg:ObjectType", extends<QObjectTaskArg>, field("urls", &R::urls),
                  field("requestUuid", &R::requestUuid));
}

constexpr auto recordFields(Of<AsyncLoadCommunityMemberAllMessagesTaskArg>) {
  using R = AsyncLoadCommunityMemberAllMessagesTaskArg;
  return table<R>("AsyncLoadCommunityMemberAllMessagesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("memberPubKey", &R::memberPubKey));
}

constexpr auto recordFields(Of<FillGapsTaskArg>) {
  using R = FillGapsTaskArg;
  return table<R>("FillGapsTaskArg:ObjectType", extends<QObjectTaskArg>, field("chatId", &R::chatId),
                  field("messageIds", &R::messageIds));
}

}  // namespace records::messages
