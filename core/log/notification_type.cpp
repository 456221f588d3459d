/*
 * Gives a NotificationType the text it has in the log, by looking its number up in a table of
 * names.
 */
#include "core/log/notification_type.h"

#include "core/log/log_text.h"

namespace notifications {

// The result is a std::string of its own, so the caller may keep it without regard to the table.
std::string logValueText(NotificationType value) {
  // A name's position is its enum number, counted from 0: NewMessage is 8 and stands ninth. A
  // value inserted in the enum needs its name at the same position here, or each later number
  // would be logged under its neighbour's name. The array takes its length from the list, so there
  // is no count to update.
  static constexpr std::string_view kNames[] = {"UnknownNotification",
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
  // Widening to long long keeps the number as it is, negative ones included.
  return std::string(vlog::enumName(static_cast<long long>(value), 0, kNames));
}

}  // namespace notifications
