// The kinds of notifications the notifications manager shows. Kept with the log
// writers until the notifications manager exists; move it beside the manager then.
#pragma once

#include <cstdint>
#include <string>

namespace notifications {

// What a notification is about.
enum class NotificationType : int {
  UnknownNotification = 0,
  TestNotification = 1,
  NewContactRequest = 2,
  AcceptedContactRequest = 3,
  ContactRemoved = 4,
  JoinCommunityRequest = 5,
  MyRequestToJoinCommunityAccepted = 6,
  MyRequestToJoinCommunityRejected = 7,
  NewMessage = 8,
  NewMessageWithPersonalMention = 9,
  NewMessageWithGlobalMention = 10,
  IdentityVerificationRequest = 11,
  CommunityTokenPermissionCreated = 12,
  CommunityTokenPermissionUpdated = 13,
  CommunityTokenPermissionDeleted = 14,
  CommunityTokenPermissionCreationFailed = 15,
  CommunityTokenPermissionUpdateFailed = 16,
  CommunityTokenPermissionDeletionFailed = 17,
  CommunityMemberKicked = 18,
  CommunityMemberBanned = 19,
  CommunityMemberUnbanned = 20,
  NewsFeedMessage = 21,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(NotificationType value);

}  // namespace notifications
