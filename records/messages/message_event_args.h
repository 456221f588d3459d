// Argument records of the messages service's events: received, loaded, edited,
// removed and deleted messages, pins, reactions, read marks, unfurled links and
// single fetched messages. Each is emitted under the event names its comment gives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/args.h"
#include "core/utils/uuid.h"
#include "records/messages/chat_dto.h"
#include "records/messages/link_preview.h"
#include "records/messages/message_dto.h"
#include "records/messages/url_unfurling_plan.h"

namespace records::messages {

// newMessageReceived, searchMessagesLoaded. `sectionId` is the chat's community,
// or the user's own key for chats outside communities.
struct MessagesArgs : Args {
  std::string sectionId;
  std::string chatId;
  ChatType chatType = ChatType::Unknown;
  std::int64_t lastMessageTimestamp = 0;
  std::int64_t unviewedMessagesCount = 0;
  std::int64_t unviewedMentionsCount = 0;
  std::vector<MessageDto> messages;
};

// searchMessagesLoaded as the messages service emits it: the found messages with the
// question they answer and the number the search was asked with (so that a caller can
// tell an old search's answer from the latest one's, also when both asked the same;
// none when the answer carried no number) and, for a search that failed, why; a failed
// search has no messages.
struct SearchMessagesArgs : MessagesArgs {
  std::optional<std::int64_t> searchNumber;
  std::string searchTerm;
  std::vector<std::string> communityIds;
  std::vector<std::string> chatIds;
  bool failed = false;
  std::string error;
};

// messagesLoaded: a page of a chat, or messages another service appended.
struct MessagesLoadedArgs : Args {
  std::string chatId;
  std::vector<MessageDto> messages;
  std::vector<ReactionDto> reactions;
};

// messageEdited.
struct MessageEditedArgs : Args {
  std::string chatId;
  MessageDto message;
};

// messageRemoved.
struct MessageRemovedArgs : Args {
  std::string chatId;
  std::string messageId;
  std::string deletedBy;
};

// messagesDeleted: chat id to the ids of its deleted messages.
struct MessagesDeletedArgs : Args {
  std::string communityId;
  std::map<std::string, std::vector<std::string>> deletedMessages;
};

// messageReactionFromOthers, messageReactionAdded, messageReactionRemoved.
struct MessageReactionArgs : Args {
  std::string chatId;
  std::string messageId;
  std::string emoji;
  std::string reactionId;
  std::string reactionFrom;
};

// messageReactionActionFailed.
struct MessageReactionActionFailedArgs : Args {
  std::string chatId;
  std::string messageId;
  std::string emoji;
  std::string reactionId;
  bool wasAddReaction = false;
  std::string error;
};

// signalReactionsForMessageLoaded.
struct ReactionsForMessageLoadedArgs : Args {
  std::string chatId;
  std::string messageId;
  std::vector<ReactionDto> reactions;
};

// messagePinned, messageUnpinned. `changedBy` is the key of who pinned or unpinned.
struct MessagePinnedArgs : Args {
  std::string chatId;
  std::string messageId;
  std::string changedBy;
};

// messageDelivered.
struct MessageDeliveredArgs : Args {
  std::string chatId;
  std::string messageId;
};

// envelopeSent.
struct EnvelopeSentArgs : Args {
  std::vector<std::string> messagesIds;
};

// envelopeExpired.
struct EnvelopeExpiredArgs : Args {
  std::vector<std::string> messagesIds;
};

// reloadMessages: a community's history was replaced, its chats load afresh.
struct ReloadMessagesArgs : Args {
  std::string communityId;
};

// One pinned message of a pinned page.
struct PinnedMessageEntry {
  std::int64_t pinnedAt = 0;
  std::string pinnedBy;
  MessageDto message;
};

// pinnedMessagesLoaded.
struct PinnedMessagesLoadedArgs : Args {
  std::string chatId;
  std::vector<PinnedMessageEntry> pinnedMessages;
  std::vector<ReactionDto> reactions;
};

// communityMemberAllMessages.
struct CommunityMemberAllMessagesArgs : Args {
  std::string communityId;
  std::vector<MessageDto> messages;
};

// firstUnseenMessageLoaded; `messageId` is empty when every message was seen.
struct FirstUnseenMessageLoadedArgs : Args {
  std::string chatId;
  std::string messageId;
};

// messagesMarkedAsRead: with allMessagesMarked the chat's counters clear, else they
// drop by the two counts.
struct MessagesMarkedAsReadArgs : Args {
  std::string chatId;
  bool allMessagesMarked = false;
  std::vector<std::string> messagesIds;
  std::int64_t messagesCount = 0;
  std::int64_t messagesWithMentionsCount = 0;
};

// messageMarkedAsUnread: the chat's unread counts after the change.
struct MessageMarkedAsUnreadArgs : Args {
  std::string chatId;
  std::string messageId;
  std::int64_t messagesCount = 0;
  std::int64_t messagesWithMentionsCount = 0;
};

// urlsUnfurlingPlanReady.
struct UrlsUnfurlingPlanReadyArgs : Args {
  std::shared_ptr<UrlUnfurlingPlan> plan = std::make_shared<UrlUnfurlingPlan>();
  std::string requestUuid;
};

// urlsUnfurled: every requested URL is a key.
struct UrlsUnfurledArgs : Args {
  std::unordered_map<std::string, std::shared_ptr<LinkPreview>> linkPreviews;
  std::string requestUuid;
};

// getMessageFinished; `requestId` is the zero UUID when the result could not be read.
struct GetMessageFinishedArgs : Args {
  Uuid requestId;
  std::string messageId;
  MessageDto message;
  std::string error;
};

}  // namespace records::messages
