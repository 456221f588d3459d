// The kinds of notifications the notifications manager shows. Kept with the log
// writers until the notifications manager exists; move it beside the manager then.
#pragma once

#include <cstdint>
#include <string>

#include "core/utils/enum_text.h"

namespace notifications {

// What a notification is about.
enum class NotificationType : int {
  // The numbers run from 0 without gaps because each one is also the index of its text in kTexts
  // below. This one is a real value with a text of its own, unlike a number outside the enum,
  // which logs as "". It is also what a value-initialised NotificationType{} holds.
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
  // Three outcomes that succeeded, 12 to 14, are followed by their three failures, 15 to 17, in
  // the same order. A failure is therefore its success plus 3: Updated is 13 and UpdateFailed is
  // 16.
  CommunityTokenPermissionCreated = 12,
  CommunityTokenPermissionUpdated = 13,
  CommunityTokenPermissionDeleted = 14,
  CommunityTokenPermissionCreationFailed = 15,
  CommunityTokenPermissionUpdateFailed = 16,
  CommunityTokenPermissionDeletionFailed = 17,
  CommunityMemberKicked = 18,
  CommunityMemberBanned = 19,
  CommunityMemberUnbanned = 20,
  // The highest number, so kTexts has 21 + 1 = 22 entries. A value added after it needs a text at
  // the end of kTexts and a size of 23. As the underlying type is int, a cast can still produce 22
  // or -1, which name no enumerator.
  NewsFeedMessage = 21,
};

}  // namespace notifications

// A specialisation has to stand in the namespace of its template, so notifications is closed here
// and reopened afterwards. It must also come before logValueText, whose call to logTextOrEmpty is
// the first use for this enum.
template <>
struct EnumTexts<notifications::NotificationType> {
  static constexpr std::string_view kName = "NotificationType";
  // Too many texts for the stated size fail to compile, but too few do not: the entries left over
  // at the end become empty texts.
  static constexpr std::array<std::string_view, 22> kTexts{"UnknownNotification",
                                                           "TestNotification",
                                                           "NewContactRequest",
                                                           "AcceptedContactRequest",
                                                           "ContactRemoved",
                                                           "JoinCommunityRequest",
                                                           "MyRequestToJoinCommunityAccepted",
                                                           "MyRequestToJoinCommunityRejected",
                                                           "NewMessage",
                                                           "NewMessageWithPersonalMention",
                                                           "NewMessageWithGlobalMention",
                                                           "IdentityVerificationRequest",
                                                           "CommunityTokenPermissionCreated",
                                                           "CommunityTokenPermissionUpdated",
                                                           "CommunityTokenPermissionDeleted",
                                                           "CommunityTokenPermissionCreationFailed",
                                                           "CommunityTokenPermissionUpdateFailed",
                                                           "CommunityTokenPermissionDeletionFailed",
                                                           "CommunityMemberKicked",
                                                           "CommunityMemberBanned",
                                                           "CommunityMemberUnbanned",
                                                           "NewsFeedMessage"};
};

namespace notifications {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(NotificationType value) { return logTextOrEmpty(value); }

}  // namespace notifications
