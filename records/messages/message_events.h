// The events of the messages: each one's name and the record its handlers get. The
// message service emits them (the community service and the chat content a few); the
// chat section and its chat content follow them.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/messages/message_event_args.h"

namespace records::messages {

// Being inline, each constant is one object shared by all files that include this header.
inline constexpr Event<MessagesArgs> kNewMessageReceived{"newMessageReceived"};
// Declared with the base record: the messages service emits SearchMessagesArgs here, whose search
// number, term and error this type does not show.
inline constexpr Event<MessagesArgs> kSearchMessagesLoaded{"searchMessagesLoaded"};
inline constexpr Event<MessagesLoadedArgs> kMessagesLoaded{"messagesLoaded"};
inline constexpr Event<PinnedMessagesLoadedArgs> kPinnedMessagesLoaded{"pinnedMessagesLoaded"};
inline constexpr Event<ReloadMessagesArgs> kReloadMessages{"reloadMessages"};
// A zero requestId marks an unreadable result, which therefore cannot be matched to its request by
// id.
inline constexpr Event<GetMessageFinishedArgs> kGetMessageFinished{"getMessageFinished"};
inline constexpr Event<FirstUnseenMessageLoadedArgs> kFirstUnseenMessageLoaded{"firstUnseenMessageLoaded"};
inline constexpr Event<CommunityMemberAllMessagesArgs> kCommunityMemberAllMessages{"communityMemberAllMessages"};
inline constexpr Event<MessageDeliveredArgs> kMessageDelivered{"messageDelivered"};
inline constexpr Event<EnvelopeSentArgs> kEnvelopeSent{"envelopeSent"};
inline constexpr Event<EnvelopeExpiredArgs> kEnvelopeExpired{"envelopeExpired"};
inline constexpr Event<MessageEditedArgs> kMessageEdited{"messageEdited"};
inline constexpr Event<MessageRemovedArgs> kMessageRemoved{"messageRemoved"};
inline constexpr Event<MessagesDeletedArgs> kMessagesDeleted{"messagesDeleted"};
// Pinned and unpinned carry the same record with no flag for the direction; the event alone tells
// them apart.
inline constexpr Event<MessagePinnedArgs> kMessagePinned{"messagePinned"};
inline constexpr Event<MessagePinnedArgs> kMessageUnpinned{"messageUnpinned"};
// The counts here are the chat's new totals, while in kMessagesMarkedAsRead they are amounts to
// subtract: with 5 unread, a messagesCount of 2 means 2 remain here but 3 remain there, unless
// allMessagesMarked clears the counters.
inline constexpr Event<MessageMarkedAsUnreadArgs> kMessageMarkedAsUnread{"messageMarkedAsUnread"};
inline constexpr Event<MessagesMarkedAsReadArgs> kMessagesMarkedAsRead{"messagesMarkedAsRead"};
inline constexpr Event<MessageReactionArgs> kMessageReactionAdded{"messageReactionAdded"};
inline constexpr Event<MessageReactionArgs> kMessageReactionRemoved{"messageReactionRemoved"};
inline constexpr Event<MessageReactionArgs> kMessageReactionFromOthers{"messageReactionFromOthers"};
// One event covers failed adds and failed removals; wasAddReaction says which it was.
inline constexpr Event<MessageReactionActionFailedArgs> kMessageReactionActionFailed{"messageReactionActionFailed"};
inline constexpr Event<ReactionsForMessageLoadedArgs> kSignalReactionsForMessageLoaded{
    "signalReactionsForMessageLoaded"};
inline constexpr Event<UrlsUnfurlingPlanReadyArgs> kUrlsUnfurlingPlanReady{"urlsUnfurlingPlanReady"};
inline constexpr Event<UrlsUnfurledArgs> kUrlsUnfurled{"urlsUnfurled"};

}  // namespace records::messages
