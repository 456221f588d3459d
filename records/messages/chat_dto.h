// One chat as the backend describes it (one-to-one, private group or community
// channel), its members, and the small records that travel with chats and
// communities. Read by the lenient rules: a missing member or one of another kind
// leaves the default, and no member element fails the chat that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/communities/member_role.h"
#include "records/messages/chat_member_list.h"
#include "records/messages/message_dto.h"

namespace records::messages {

using records::communities::MemberRole;

// 0 to 6; 2, 4 and 5 are valid without a meaning here. Other numbers read as 0.
enum class ChatType : std::uint8_t {
  Unknown = 0,
  OneToOne = 1,
  PrivateGroupChat = 3,
  CommunityChat = 6,
};

struct ChatMember {
  std::string id;  // the member's public key
  bool joined = false;
  MemberRole role = MemberRole::None;
  std::string alias;
  std::int64_t colorId = 0;
  std::string compressedKey;
  std::string emojiHash;  // the compact JSON array text

  bool operator==(const ChatMember&) const = default;
};

// A chat's members; a community's channels share their community's list.
using ChatMemberList = SharedList<ChatMember>;

struct Permission {
  std::int64_t access = 0;
  bool ensOnly = false;
};

struct Category {
  std::string id;
  std::string name;
  std::int64_t position = 0;
  bool collapsed = false;
};

struct CommunityImages {
  std::string thumbnail;
  std::string large;
  std::string banner;
};

struct ClearedHistoryDto {
  std::string chatId;
  std::int64_t clearedAt = 0;
};

// The identity of a member, as the chat modules hand it to the contacts cache.
struct MemberContactInfo {
  std::string publicKey;
  std::string alias;
  std::int64_t colorId = 0;
  std::string compressedKey;
  std::string emojiHash;
};

struct ChatDto {
  std::string id;
  std::string name;
  std::string description;
  std::string color;
  std::string emoji;
  bool active = false;
  ChatType chatType = ChatType::Unknown;
  std::int64_t timestamp = 0;
  std::int64_t lastClockValue = 0;
  std::int64_t deletedAtClockValue = 0;
  std::int64_t readMessagesAtClockValue = 0;
  std::int64_t unviewedMessagesCount = 0;
  std::int64_t unviewedMentionsCount = 0;
  MessageDto lastMessage;
  ChatMemberList members;
  std::string alias;
  std::string icon;  // only a private group chat's image
  bool muted = false;
  std::string communityId;
  std::string profile;
  std::int64_t joined = 0;
  std::int64_t syncedTo = 0;
  std::int64_t syncedFrom = 0;
  std::int64_t firstMessageTimestamp = 0;
  bool canPost = true;
  bool canView = true;
  bool canPostReactions = true;
  bool viewersCanPostReactions = true;
  std::int64_t position = 0;
  std::string categoryId;
  bool highlight = false;
  Permission permissions;
  bool hideIfPermissionsNotMet = false;
  bool tokenGated = false;
  bool missingEncryptionKey = false;
};

// Chats by id, as the chat service keeps them.
using ChatTable = std::unordered_map<std::string, ChatDto>;

struct ChatTypeCodec {
  static void read(JsonReader& in, ChatType& value);
  static void write(JsonWriter& out, ChatType value);
};

// A member role number 0 to 5; any other value is None.
struct MemberRoleCodec {
  static void read(JsonReader& in, MemberRole& value);
  static void write(JsonWriter& out, MemberRole value);
};

// "members": an array of group members, or an object of member key to member.
struct ChatMembersCodec {
  static void read(JsonReader& in, ChatMemberList& value);
  static void write(JsonWriter& out, const ChatMemberList& value);
};

// "categoryId" wins when it is not empty; "categoryID" fills only an empty one.
template <bool Primary>
struct CategoryIdCodec {
  static void read(JsonReader& in, std::string& value);
  static void write(JsonWriter& out, const std::string& value);
};

constexpr auto recordFields(Of<Permission>) {
  return table<Permission>("Permission", lenient("access", &Permission::access),
                           lenient("ens_only", &Permission::ensOnly));
}
constexpr auto recordFields(Of<ClearedHistoryDto>) {
  using R = ClearedHistoryDto;
  return table<R>("ClearedHistoryDto", lenient("chatId", &R::chatId), lenient("clearedAt", &R::clearedAt));
}

}  // namespace records::messages

VELTRIX_LENIENT_RECORD(records::messages::Permission);
VELTRIX_LENIENT_RECORD(records::messages::ClearedHistoryDto);

namespace records::messages {

constexpr auto recordFields(Of<ChatDto>) {
  using R = ChatDto;
  return table<R>(
      "ChatDto", lenient("id", &R::id), lenient("name", &R::name), lenient("description", &R::description),
      lenient("color", &R::color), lenient("emoji", &R::emoji), lenient("active", &R::active),
      field("chatType", &R::chatType, ChatTypeCodec{}), lenient("timestamp", &R::timestamp),
      lenient("lastClockValue", &R::lastClockValue), lenient("deletedAtClockValue", &R::deletedAtClockValue),
      lenient("readMessagesAtClockValue", &R::readMessagesAtClockValue),
      lenient("unviewedMessagesCount", &R::unviewedMessagesCount),
      lenient("unviewedMentionsCount", &R::unviewedMentionsCount), lenient("lastMessage", &R::lastMessage),
      field("members", &R::members, ChatMembersCodec{}), lenient("alias", &R::alias), lenient("image", &R::icon),
      lenient("muted", &R::muted), lenient("communityId", &R::communityId), lenient("profile", &R::profile),
      lenient("joined", &R::joined), lenient("syncedTo", &R::syncedTo), lenient("syncedFrom", &R::syncedFrom),
      lenient("firstMessageTimestamp", &R::firstMessageTimestamp), lenient("canPost", &R::canPost),
      lenient("canView", &R::canView), lenient("canPostReactions", &R::canPostReactions),
      lenient("viewersCanPostReactions", &R::viewersCanPostReactions), lenient("position", &R::position),
      field("categoryId", &R::categoryId, CategoryIdCodec<true>{}),
      field("categoryID", &R::categoryId, CategoryIdCodec<false>{}), lenient("highlight", &R::highlight),
      lenient("permissions", &R::permissions), lenient("hideIfPermissionsNotMet", &R::hideIfPermissionsNotMet),
      lenient("tokenGated", &R::tokenGated), lenient("missingEncryptionKey", &R::missingEncryptionKey));
}

// The rules that look at several members: the image only for a group chat, and
// a community chat's id prefixed with the community id.
void completeChat(ChatDto& chat);

}  // namespace records::messages

template <>
struct records::Codec<records::messages::ChatDto>
    : records::CompletingRecordCodec<records::messages::ChatDto, &records::messages::completeChat> {};

namespace records::messages {

ChatDto toChatDto(const nlohmann::ordered_json& node);
// A one-to-one chat's id is the peer's chat key. One whose id is no chat key (or has the
// form of one but names no point on the curve) names no peer: it cannot be opened,
// answered or shown with a contact. False for such a chat,
// with one warning that names where it came from; true for every other chat (group
// and community chats keep their own ids, a chat without an id is left to its readers).
bool takesChat(const ChatDto& chat, std::string_view from);
// A channel inside a community's JSON: typed a community chat of that community,
// its id prefixed once, and the community's members (the same list, not a copy)
// unless it is token-gated.
ChatDto toCommunityChatDto(const nlohmann::ordered_json& node, const std::string& communityId,
                           const ChatMemberList& communityMembers);
// The same for a channel already read as a chat.
void makeCommunityChannel(ChatDto& chat, const std::string& communityId, const ChatMemberList& communityMembers);
// Copies position, canPostReactions, viewersCanPostReactions, categoryId and members.
void copyCommunityChannelFields(ChatDto& target, const ChatDto& source);

Category toCategory(const nlohmann::ordered_json& node);
CommunityImages toCommunityImages(const nlohmann::ordered_json& node);
Permission toPermission(const nlohmann::ordered_json& node);
ClearedHistoryDto toClearedHistoryDto(const nlohmann::ordered_json& node);

// A group chat member: joined, Owner when "admin" is true, else None (also without "admin").
ChatMember toGroupChatMember(const nlohmann::ordered_json& node);
ChatMember toChatMember(const std::string& key, const nlohmann::ordered_json& node);
ChatMember toCommunityMember(const std::string& key, const nlohmann::ordered_json& node);

std::vector<MemberContactInfo> toMemberContactInfos(const std::vector<ChatMember>& members);

}  // namespace records::messages
