// Argument records of the community service's events.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/tasks/task_arg_enums.h"
#include "records/communities/community_dto.h"
#include "records/communities/permission_check_dto.h"

namespace records::communities {

// A member's standing as the member lists show it: the request states 1 to 7 and
// these.
enum class MembershipRequestState : std::uint8_t {
  None = 0,
  Accepted = 3,
  AwaitingAddress = 7,
  Banned = 8,
  Kicked = 9,
  BannedPending = 10,
  UnbannedPending = 11,
  KickedPending = 12,
  Unbanned = 13,
  BannedWithAllMessagesDelete = 14,
};

// communityLoadDataFailed, communityImported, communityDataImported, communityEdited,
// communityJoined, communityCreated, communitySpectated.
struct CommunityArgs : Args {
  CommunityDto community;
  std::string communityId;
  std::string error;
  bool fromUserAction = false;
  // Spectating: the community's ownership is being handed to this device.
  bool isPendingOwnershipRequest = false;
};

// communityUpdated.
struct CommunitiesArgs : Args {
  std::vector<CommunityDto> communities;
};

// communityMembersChanged: the community's whole member list after a change.
struct CommunityMembersArgs : Args {
  std::string communityId;
  std::vector<records::messages::ChatMember> members;
};

// communityMetricsUpdated.
struct CommunityMetricsArgs : Args {
  std::string communityId;
  CommunityMetricsType metricsType = CommunityMetricsType::MessagesTimestamps;
};

// checkPermissionsToJoinResponse. `checkNumber` is the number the service gave the check
// (from 1 on).
struct CheckPermissionsToJoinResponseArgs : Args {
  std::string communityId;
  CheckPermissionsToJoinResponseDto checkPermissionsToJoinResponse;
  std::int64_t checkNumber = 0;
};

// checkPermissionsToJoinFailed.
struct CheckPermissionsToJoinFailedArgs : Args {
  std::string communityId;
  std::string error;
  std::int64_t checkNumber = 0;
};

// communityMyRequestAdded; newRequestToJoinCommunity and requestToJoinCommunityAccepted:
// another user's request to a community the user manages.
struct CommunityRequestArgs : Args {
  CommunityMembershipRequestDto communityRequest;
};

// communityMyRequestFailed, communityEditSharedAddressesFailed.
struct CommunityRequestFailedArgs : Args {
  std::string communityId;
  std::string error;
};

// communityEditSharedAddressesSucceded, waitingOnNewCommunityOwnerToConfirmRequestToRejoin,
// communityLeft.
struct CommunityIdArgs : Args {
  std::string communityId;
};

// acceptRequestToJoinFailed(NoPermission), communityMemberApproved, the loading events
// of accepting and declining, declineRequestToJoinSuccess and declineRequestToJoinFailed.
struct CommunityMemberArgs : Args {
  std::string communityId;
  std::string pubKey;
  std::string requestId;
};
using RequestToJoinArgs = CommunityMemberArgs;

// communityMemberStatusChanged: a request state or a MembershipRequestState.
struct CommunityMemberStateArgs : Args {
  std::string communityId;
  std::string memberPubkey;
  std::uint8_t state = 0;
};

// requestToJoinCommunityCanceled.
struct CanceledCommunityRequestArgs : Args {
  std::string communityId;
  std::string requestId;
  std::string pubKey;
};

// categoryMuted, categoryUnmuted.
struct CategoryMutedArgs : Args {
  std::string communityId;
  std::string categoryId;
};

// communityMuted.
struct CommunityMutedArgs : Args {
  std::string communityId;
  bool muted = false;
};

// communityChannelCreated, communityChannelEdited, communityChannelDeleted.
struct CommunityChannelArgs : Args {
  ChatDto chat;
};

// communityChannelReordered, communityChannelCategoryChanged: one channel of a pushed
// update whose place changed; read as a CommunityChannelArgs too.
struct CommunityChatOrderArgs : CommunityChannelArgs {
  std::string communityId;
};

// communityTokenMetadataAdded: a token the community's update brought.
struct CommunityTokenMetadataArgs : Args {
  std::string communityId;
  CommunityTokensMetadataDto tokenMetadata;
};

// communityChannelsReordered: the channels a move changed, as the backend gave them.
struct CommunityChatsOrderArgs : Args {
  std::string communityId;
  std::vector<ChatDto> chats;
};

// communityCategoryCreated, communityCategoryEdited, communityCategoryDeleted,
// communityCategoryNameEdited.
struct CategoryChangeArgs : Args {
  std::string communityId;
  Category category;
  std::vector<ChatDto> chats;
};

// communityTokenPermissionCreationOrUpdateSucceeded, communityTokenPermissionCreationFailed,
// communityTokenPermissionUpdateFailed, communityTokenPermissionDeletionFailed.
struct CommunityTokenPermissionArgs : Args {
  std::string communityId;
  CommunityTokenPermissionDto tokenPermission;
};

// communityCategoryReordered.
struct CategoryPositionArgs : Args {
  std::string communityId;
  std::string categoryId;
  std::int64_t position = 0;
};

// communityMemberRevealedAccountsLoaded: the accounts one member revealed, in the
// backend's order.
struct CommunityMemberRevealedAccountsArgs : Args {
  std::string communityId;
  std::string memberPubkey;
  std::vector<RevealedAccount> memberRevealedAccounts;
};

// communityMembersRevealedAccountsLoaded: each member's revealed accounts, by public key.
struct CommunityMembersRevealedAccountsArgs : Args {
  std::string communityId;
  std::map<std::string, std::vector<RevealedAccount>> membersRevealedAccounts;
};

}  // namespace records::communities
