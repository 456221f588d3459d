// Argument records of the chat service's events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "records/communities/channel_permissions.h"
#include "records/messages/chat_dto.h"

namespace records::chat {

// chatAddedOrUpdated, channelLeft, chatHistoryCleared, chatMuted, chatUnmuted.
struct ChatArgs : Args {
  std::string communityId;
  std::string chatId;
};

// switchToOrCreateOneToOneChat.
struct OneToOneChatArgs : ChatArgs {
  std::string ensName;
};

// chatCreated.
struct ChatCreatedArgs : Args {
  messages::ChatDto chat;
};

// messageSendingSuccess.
struct MessageSendingSuccessArgs : Args {
  messages::ChatDto chat;
  messages::MessageDto message;
};

// messageSendingFailed, for texts and images alike.
struct MessageSendingFailureArgs : Args {
  std::string chatId;
  std::string error;
};

// chatUpdate.
struct ChatUpdateArgs : Args {
  std::vector<messages::ChatDto> chats;
};

// chatMembersChanged.
struct ChatMembersChangedArgs : Args {
  std::string chatId;
  std::vector<messages::ChatMember> members;
};

// chatMemberAdded.
struct ChatMembersAddedArgs : Args {
  std::string chatId;
  std::vector<std::string> ids;
};

// chatMemberRemoved.
struct ChatMemberRemovedArgs : Args {
  std::string chatId;
  std::string id;
};

// checkChannelPermissionsResponse.
struct CheckChannelPermissionsResponseArgs : Args {
  std::string communityId;
  std::string chatId;
  communities::CheckChannelPermissionsResponse checkChannelPermissionsResponse;
};

// checkAllChannelsPermissionsResponse.
struct CheckAllChannelsPermissionsResponseArgs : Args {
  std::string communityId;
  communities::CheckAllChannelsPermissionsResponseDto checkAllChannelsPermissionsResponse;
  std::int64_t checkNumber = 0;  // the number the service gave the check (from 1 on)
};

// checkAllChannelsPermissionsFailed.
struct CheckChannelsPermissionsErrorArgs : Args {
  std::string communityId;
  std::string error;
  std::int64_t checkNumber = 0;
};

}  // namespace records::chat

namespace records::chat {

// chatRenamed.
struct ChatRenamedArgs : Args {
  std::string chatId;
  std::string newName;
};

// groupChatDetailsUpdated; newImage is the chat's icon as stored after the update.
struct GroupChatDetailsUpdatedArgs : Args {
  std::string chatId;
  std::string newName;
  std::string newColor;
  std::string newImage;
};

// chatMemberUpdated.
struct ChatMemberUpdatedArgs : Args {
  std::string chatId;
  std::string memberId;
  messages::MemberRole role = messages::MemberRole::None;
  bool joined = false;
};

}  // namespace records::chat
