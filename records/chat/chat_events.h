// The events of the chats: each one's name and the record its handlers get. The chat
// service emits most of them (the community and message services a few); the chat
// section, the main module and the onboarding follow them.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/chat/chat_event_args.h"

namespace records::chat {

inline constexpr Event<Args> kActiveChatsLoaded{"activeChatsLoaded"};
inline constexpr Event<Args> kChatsLoadingFailed{"chatsLoadingFailed"};
inline constexpr Event<ChatCreatedArgs> kChatCreated{"chatCreated"};
inline constexpr Event<ChatRenamedArgs> kChatRenamed{"chatRenamed"};
inline constexpr Event<ChatUpdateArgs> kChatUpdate{"chatUpdate"};
inline constexpr Event<GroupChatDetailsUpdatedArgs> kGroupChatDetailsUpdated{"groupChatDetailsUpdated"};
inline constexpr Event<ChatMemberUpdatedArgs> kChatMemberUpdated{"chatMemberUpdated"};
inline constexpr Event<ChatMembersAddedArgs> kChatMemberAdded{"chatMemberAdded"};
inline constexpr Event<ChatMemberRemovedArgs> kChatMemberRemoved{"chatMemberRemoved"};
inline constexpr Event<ChatMembersChangedArgs> kChatMembersChanged{"chatMembersChanged"};
inline constexpr Event<ChatArgs> kChannelLeft{"channelLeft"};
inline constexpr Event<ChatArgs> kChatAddedOrUpdated{"chatAddedOrUpdated"};
inline constexpr Event<ChatArgs> kChatHistoryCleared{"chatHistoryCleared"};
inline constexpr Event<ChatArgs> kChatMuted{"chatMuted"};
inline constexpr Event<ChatArgs> kChatUnmuted{"chatUnmuted"};
inline constexpr Event<MessageSendingFailureArgs> kMessageSendingFailed{"messageSendingFailed"};
inline constexpr Event<MessageSendingSuccessArgs> kMessageSendingSuccess{"messageSendingSuccess"};
inline constexpr Event<CheckChannelPermissionsResponseArgs> kCheckChannelPermissionsResponse{
    "checkChannelPermissionsResponse"};
inline constexpr Event<CheckAllChannelsPermissionsResponseArgs> kCheckAllChannelsPermissionsResponse{
    "checkAllChannelsPermissionsResponse"};
inline constexpr Event<CheckChannelsPermissionsErrorArgs> kCheckAllChannelsPermissionsFailed{
    "checkAllChannelsPermissionsFailed"};
inline constexpr Event<OneToOneChatArgs> kSwitchToOrCreateOneToOneChat{"switchToOrCreateOneToOneChat"};

}  // namespace records::chat
