#include "records/communities/community_dto.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "records/messages/tree_values.h"

namespace records::communities {

namespace {

using Json = nlohmann::ordered_json;
using records::tree::flagOf;
using records::tree::integerOf;
using records::tree::memberOf;
using records::tree::textOf;

const vlog::Logger kLog{"community-service"};

MemberRole roleOf(const Json& node) {
  const Json* role = memberOf(node, "memberRole");
  if (!role || !role->is_number_integer()) return MemberRole::None;
  const std::int64_t value = records::tree::integerValue(*role);
  // A number beyond the roles is no role the user holds.
  return value >= 0 && value <= 5 ? static_cast<MemberRole>(value) : MemberRole::None;
}

void readPendingAndBanned(const Json& node, CommunityDto& community) {
  const Json* table = memberOf(node, "pendingAndBannedMembers");
  if (!table || !table->is_object()) return;
  community.pendingAndBannedMembers.clear();
  for (const auto& [key, value] : table->items()) {
    std::int64_t state = 0;
    if (value.is_number_integer()) {
      state = records::tree::integerValue(value);
      if (state < 0 || state > 4 || (value.is_number_unsigned() && value.get<std::uint64_t>() > 4)) {
        kLog.warn("pending or banned member with an unknown state skipped",
                  {{"communityId", community.id}, {"pubKey", key}, {"state", vlog::jsonLogText(value)}});
        continue;
      }
    }
    community.pendingAndBannedMembers.insert_or_assign(key, static_cast<PendingOrBannedState>(state));
  }
}

}  // namespace

std::string_view memberRoleText(MemberRole role) {
  static constexpr std::string_view kTexts[] = {"None",  "Owner",      "ManageUsers", "ModerateContent",
                                                "Admin", "TokenMaster"};
  const auto index = static_cast<std::size_t>(role);
  return index < std::size(kTexts) ? kTexts[index] : std::string_view();
}

const CommunityTokenPermissionDto* CommunityDto::tokenPermission(const std::string& key) const {
  for (const auto& [name, permission] : tokenPermissions)
    if (name == key) return &permission;
  return nullptr;
}

CommunityDto toCommunityDto(const Json& node) {
  CommunityDto community;
  if (!node.is_object()) {
    community.tags = "[]";
    return community;
  }
  community.id = textOf(node, "id");
  community.memberRole = roleOf(node);
  community.isControlNode = flagOf(node, "isControlNode");
  community.verified = flagOf(node, "verified");
  community.joined = flagOf(node, "joined");
  community.spectated = flagOf(node, "spectated");
  community.requestedAccessAt = integerOf(node, "requestedAccessAt");
  community.name = textOf(node, "name");
  community.description = textOf(node, "description");
  community.introMessage = textOf(node, "introMessage");
  community.outroMessage = textOf(node, "outroMessage");
  community.encrypted = flagOf(node, "encrypted");
  community.isMember = flagOf(node, "isMember");
  // Categories and channels that are no object are none.
  if (const Json* categories = memberOf(node, "categories"); categories && categories->is_object())
    for (const auto& [key, value] : categories->items())
      community.categories.push_back(records::messages::toCategory(value));
  if (const Json* images = memberOf(node, "images")) community.images = records::messages::toCommunityImages(*images);
  if (const Json* permissions = memberOf(node, "permissions"))
    community.permissions = records::messages::toPermission(*permissions);
  if (const Json* permissions = memberOf(node, "tokenPermissions"); permissions && permissions->is_object()) {
    for (const auto& [key, value] : permissions->items()) {
      // A tree's member names are unique, so every member is an entry of its own.
      community.tokenPermissions.emplace_back(key, toCommunityTokenPermissionDto(value));
    }
  }
  if (const Json* settings = memberOf(node, "adminSettings"))
    community.adminSettings.pinMessageAllMembersEnabled = flagOf(*settings, "pinMessageAllMembersEnabled");
  if (const Json* members = memberOf(node, "members"); members && members->is_object()) {
    std::vector<ChatMember> list;
    list.reserve(members->size());
    // A member whose value is no object is the member with the defaults of its fields.
    for (const auto& [key, value] : members->items()) list.push_back(records::messages::toCommunityMember(key, value));
    community.members = std::move(list);
  }
  if (const Json* chats = memberOf(node, "chats"); chats && chats->is_object()) {
    community.chats.reserve(chats->size());
    for (const auto& [key, value] : chats->items())
      community.chats.push_back(records::messages::toCommunityChatDto(value, community.id, community.members));
  }
  if (const Json* tags = memberOf(node, "tags"))
    community.tags = records::dumpText(*tags);
  else
    community.tags = "[]";
  readPendingAndBanned(node, community);
  community.canRequestAccess = flagOf(node, "canRequestAccess");
  community.canManageUsers = flagOf(node, "canManageUsers");
  community.canJoin = flagOf(node, "canJoin");
  community.color = textOf(node, "color");
  community.requestedToJoinAt = integerOf(node, "requestedToJoinAt");
  community.muted = flagOf(node, "muted");
  community.activeMembersCount = integerOf(node, "activeMembersCount");
  if (const Json* metadata = memberOf(node, "communityTokensMetadata"); metadata && metadata->is_array())
    for (const auto& element : *metadata)
      community.communityTokensMetadata.push_back(toCommunityTokensMetadataDto(element));
  return community;
}

CommunitySettingsDto toCommunitySettingsDto(const Json& node) { return records::fromTree<CommunitySettingsDto>(node); }

namespace {

void writeCommunity(records::JsonWriter& out, const CommunityDto& community) {
  const auto text = [&](std::string_view key, const std::string& value) {
    out.key(key);
    out.string(value);
  };
  const auto flag = [&](std::string_view key, bool value) {
    out.key(key);
    out.boolean(value);
  };
  const auto integer = [&](std::string_view key, std::int64_t value) {
    out.key(key);
    out.integer(value);
  };
  const auto uri = [&](std::string_view key, const std::string& value) {
    out.key(key);
    out.beginObject();
    text("uri", value);
    out.endObject();
  };
  out.beginObject();
  text("id", community.id);
  integer("memberRole", static_cast<std::int64_t>(community.memberRole));
  flag("isControlNode", community.isControlNode);
  flag("verified", community.verified);
  flag("joined", community.joined);
  flag("spectated", community.spectated);
  integer("requestedAccessAt", community.requestedAccessAt);
  text("name", community.name);
  text("description", community.description);
  text("introMessage", community.introMessage);
  text("outroMessage", community.outroMessage);
  flag("encrypted", community.encrypted);
  flag("isMember", community.isMember);
  out.key("categories");
  out.beginObject();
  for (std::size_t i = 0; i < community.categories.size(); ++i) {
    const Category& category = community.categories[i];
    out.key(std::to_string(i));
    out.beginObject();
    text("category_id", category.id);
    text("name", category.name);
    integer("position", category.position);
    flag("collapsed", category.collapsed);
    out.endObject();
  }
  out.endObject();
  out.key("images");
  out.beginObject();
  uri("thumbnail", community.images.thumbnail);
  uri("large", community.images.large);
  uri("banner", community.images.banner);
  out.endObject();
  out.key("permissions");
  out.beginObject();
  integer("access", community.permissions.access);
  flag("ens_only", community.permissions.ensOnly);
  out.endObject();
  out.key("adminSettings");
  out.beginObject();
  flag("pinMessageAllMembersEnabled", community.adminSettings.pinMessageAllMembersEnabled);
  out.endObject();
  // Members and banned keys are written once each, as first listed: a repeated name
  // would make the text unreadable.
  out.key("members");
  out.beginObject();
  std::unordered_set<std::string_view> written;
  for (const ChatMember& member : community.members) {
    if (!written.insert(member.id).second) continue;
    out.key(member.id);
    out.beginObject();
    out.key("roles");
    out.beginArray();
    if (member.role != MemberRole::None) out.integer(static_cast<std::int64_t>(member.role));
    out.endArray();
    text("alias", member.alias);
    integer("colorId", member.colorId);
    text("compressedKey", member.compressedKey);
    const Json emojiHash = records::treeOrDiscarded(member.emojiHash);
    out.key("emojiHash");
    out.raw(emojiHash.is_array() ? emojiHash : Json::array());
    out.endObject();
  }
  out.endObject();
  const Json tags = records::treeOrDiscarded(community.tags);
  out.key("tags");
  out.raw(tags.is_discarded() ? Json::array() : tags);
  out.key("pendingAndBannedMembers");
  out.beginObject();
  for (const auto& [key, state] : community.pendingAndBannedMembers) integer(key, static_cast<std::int64_t>(state));
  out.endObject();
  flag("canRequestAccess", community.canRequestAccess);
  flag("canManageUsers", community.canManageUsers);
  flag("canJoin", community.canJoin);
  text("color", community.color);
  integer("requestedToJoinAt", community.requestedToJoinAt);
  flag("muted", community.muted);
  integer("activeMembersCount", community.activeMembersCount);
  out.endObject();
}

}  // namespace

Json communityToJson(const CommunityDto& community) {
  std::string text;
  records::JsonWriter out(text);
  writeCommunity(out, community);
  return records::treeFromText(text);
}

void CommunityCodec::read(records::JsonReader& in, CommunityDto& value) {
  Json node;
  in.readRaw(node);
  value = toCommunityDto(node);
}

void CommunityCodec::write(records::JsonWriter& out, const CommunityDto& value) { writeCommunity(out, value); }

}  // namespace records::communities
