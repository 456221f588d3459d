// A community as the backend describes it and as the whole client holds it: its
// identity and texts, the user's standing in it, its channels, categories, members
// and images, its access settings, token permissions and token metadata, the
// banned and pending members, and the lists the community service fills after
// reading (requests to join, settings, the curated-list flags).
//
// Read by the lenient rules: a member that is missing or of another kind leaves
// its default. Only a nested reader fails the community (a chain id that is not an
// integer in a token permission or token metadata: "invalid integer: <name>").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/communities/channel_permissions.h"
#include "records/communities/member_role.h"
#include "records/communities/membership_request_dto.h"
#include "records/communities/token_permission_dto.h"
#include "records/messages/chat_dto.h"

namespace records::communities {

using records::messages::Category;
using records::messages::ChatDto;
using records::messages::ChatMember;
using records::messages::ChatMemberList;
using records::messages::Permission;

// The text of a role: its name ("None", "Owner", ...); "" outside the enum.
std::string_view memberRoleText(MemberRole role);

// 0 and 4: banned; 1, 2 and 3: a change of the member's standing is pending.
enum class PendingOrBannedState : std::uint8_t {
  Banned = 0,
  BanPending = 1,
  UnbanPending = 2,
  KickPending = 3,
  BannedWithAllMessagesDelete = 4,
};

struct CommunityAdminSettingsDto {
  bool pinMessageAllMembersEnabled = false;
};

struct CommunitySettingsDto {
  std::string communityId;
  bool historyArchiveSupportEnabled = false;
};

struct CommunityDto {
  std::string id;
  MemberRole memberRole = MemberRole::None;
  bool isControlNode = false;
  bool verified = false;
  bool joined = false;
  bool spectated = false;
  std::int64_t requestedAccessAt = 0;
  std::string name;
  std::string description;
  std::string introMessage;
  std::string outroMessage;
  std::vector<ChatDto> chats;  // the channels, each sharing `members` unless token-gated
  std::vector<Category> categories;
  records::messages::CommunityImages images;
  Permission permissions;
  ChatMemberList members;  // in the order of the backend's "members" object
  bool canRequestAccess = false;
  bool canManageUsers = false;
  bool canJoin = false;
  std::string color;
  std::string tags;  // the tag list as compact JSON text
  std::int64_t requestedToJoinAt = 0;
  bool isMember = false;
  bool muted = false;
  bool listed = false;                                                         // set by the curated-list loading
  bool featured = false;                                                       // set by the curated-list loading
  std::vector<CommunityMembershipRequestDto> pendingRequestsToJoin;            // states 1, 5, 6
  std::vector<CommunityMembershipRequestDto> declinedRequestsToJoin;           // state 2
  std::vector<CommunityMembershipRequestDto> canceledRequestsToJoin;           // state 4
  std::vector<CommunityMembershipRequestDto> awaitingAddressesRequestsToJoin;  // state 7
  CommunitySettingsDto settings;
  CommunityAdminSettingsDto adminSettings;
  std::map<std::string, PendingOrBannedState> pendingAndBannedMembers;
  bool encrypted = false;
  // Keyed by the member names of the backend's object, in their order.
  std::vector<std::pair<std::string, CommunityTokenPermissionDto>> tokenPermissions;
  std::vector<CommunityTokensMetadataDto> communityTokensMetadata;
  CheckAllChannelsPermissionsResponseDto channelPermissions;  // never read: filled by the modules
  std::int64_t activeMembersCount = 0;

  // The permission stored under a key, or null.
  const CommunityTokenPermissionDto* tokenPermission(const std::string& key) const;
};

// The reader. A value that is not an object is the default record with tags "[]".
// A "pendingAndBannedMembers" state outside 0..4 drops that entry with a warning.
CommunityDto toCommunityDto(const nlohmann::ordered_json& node);
CommunitySettingsDto toCommunitySettingsDto(const nlohmann::ordered_json& node);

// The fields the reader takes, in the backend's form: reads back to the same record
// (less the fields the reader never fills).
nlohmann::ordered_json communityToJson(const CommunityDto& community);

// The pull reader's form of the community, for the records that carry one.
struct CommunityCodec {
  static void read(records::JsonReader& in, CommunityDto& value);
  static void write(records::JsonWriter& out, const CommunityDto& value);
};

constexpr auto recordFields(records::Of<CommunitySettingsDto>) {
  using R = CommunitySettingsDto;
  return records::table<R>("CommunitySettingsDto", signal_records::lenient("communityId", &R::communityId),
                           signal_records::lenient("historyArchiveSupportEnabled", &R::historyArchiveSupportEnabled));
}

}  // namespace records::communities

template <>
struct records::Codec<records::communities::CommunityDto> : records::communities::CommunityCodec {};
template <>
struct records::Codec<records::communities::CommunitySettingsDto>
    : signal_records::LenientRecordCodec<records::communities::CommunitySettingsDto> {};
template <>
struct signal_records::Lenient<records::communities::CommunityDto> : records::communities::CommunityCodec {};
