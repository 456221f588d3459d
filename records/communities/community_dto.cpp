#include "records/communities/community_dto.h"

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
  static constexpr std::string_view kTexts[] = {"None", "Owner", "ManageUsers", "ModerateContent", "Admin",
                                                "TokenMaster"};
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
    for (const auto& [key, value] : categories->items()) community.categories.push_back(records::messages::toCategory(value));
  if (const Json* images = memberOf(node, "images")) community.images = records::messages::toCommunityImages(*images);
  if (const Json* permissions = memberOf(node, "permissions"))
    community.permissions = records::messages::toPermission(*permissions);
  if (const Json* permissions = memberOf(node, "tokenPermissions"); permissions && permissions->is_object()) {
    for (const auto& [key, value] : permissions->items()) {
      CommunityTokenPermissionDto permission = toCommunityTokenPermissionDto(value);
      bool replaced = false;
      for (auto& entry : community.tokenPermissions)
        if (entry.first == key) entry.second = permission, replaced = true;
      if (!replaced) community.tokenPermissions.emplace_back(key, std::move(permission));
    }
  }
  if (const Json* settings = memberOf(node, "adminSettings"))
    community.adminSettings.pinMessageAllMembersEnabled = flagOf(*settings, "pinMessageAllMembersEnabled");
  if (const Json* members = memberOf(node, "members"); members && members->is_object()) {
    std::vector<ChatMember> list;
    list.reserve(members->size());
    for (const auto& [key, value] : members->items()) {
      if (!value.is_object()) {
        kLog.warn("community member of another kind skipped", {{"communityId", community.id}, {"pubKey", key}});
        continue;
      }
      list.push_back(records::messages::toCommunityMember(key, value));
    }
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
    for (const auto& element : *metadata) community.communityTokensMetadata.push_back(toCommunityTokensMetadataDto(element));
  return community;
}

CommunitySettingsDto toCommunitySettingsDto(const Json& node) { return records::fromTree<CommunitySettingsDto>(node); }

Json communityToJson(const CommunityDto& community) {
  Json out = Json::object();
  out["id"] = community.id;
  out["memberRole"] = static_cast<std::int64_t>(community.memberRole);
  out["isControlNode"] = community.isControlNode;
  out["verified"] = community.verified;
  out["joined"] = community.joined;
  out["spectated"] = community.spectated;
  out["requestedAccessAt"] = community.requestedAccessAt;
  out["name"] = community.name;
  out["description"] = community.description;
  out["introMessage"] = community.introMessage;
  out["outroMessage"] = community.outroMessage;
  out["encrypted"] = community.encrypted;
  out["isMember"] = community.isMember;
  Json categories = Json::object();
  for (std::size_t i = 0; i < community.categories.size(); ++i) {
    const Category& category = community.categories[i];
    categories[std::to_string(i)] = Json{{"category_id", category.id}, {"name", category.name},
                                         {"position", category.position}, {"collapsed", category.collapsed}};
  }
  out["categories"] = std::move(categories);
  out["images"] = Json{{"thumbnail", {{"uri", community.images.thumbnail}}},
                       {"large", {{"uri", community.images.large}}},
                       {"banner", {{"uri", community.images.banner}}}};
  out["permissions"] = Json{{"access", community.permissions.access}, {"ens_only", community.permissions.ensOnly}};
  out["adminSettings"] = Json{{"pinMessageAllMembersEnabled", community.adminSettings.pinMessageAllMembersEnabled}};
  Json members = Json::object();
  for (const ChatMember& member : community.members) {
    if (members.contains(member.id)) continue;
    Json roles = Json::array();
    if (member.role != MemberRole::None) roles.push_back(static_cast<std::int64_t>(member.role));
    Json entry = Json{{"roles", std::move(roles)}, {"alias", member.alias}, {"colorId", member.colorId},
                      {"compressedKey", member.compressedKey}};
    entry["emojiHash"] = records::treeOrDiscarded(member.emojiHash);
    if (entry["emojiHash"].is_discarded()) entry["emojiHash"] = Json::array();
    members[member.id] = std::move(entry);
  }
  out["members"] = std::move(members);
  Json tags = records::treeOrDiscarded(community.tags);
  out["tags"] = tags.is_discarded() ? Json::array() : std::move(tags);
  Json banned = Json::object();
  for (const auto& [key, state] : community.pendingAndBannedMembers) banned[key] = static_cast<std::int64_t>(state);
  out["pendingAndBannedMembers"] = std::move(banned);
  out["canRequestAccess"] = community.canRequestAccess;
  out["canManageUsers"] = community.canManageUsers;
  out["canJoin"] = community.canJoin;
  out["color"] = community.color;
  out["requestedToJoinAt"] = community.requestedToJoinAt;
  out["muted"] = community.muted;
  out["activeMembersCount"] = community.activeMembersCount;
  return out;
}

void CommunityCodec::read(records::JsonReader& in, CommunityDto& value) {
  Json node;
  in.readRaw(node);
  value = toCommunityDto(node);
}

void CommunityCodec::write(records::JsonWriter& out, const CommunityDto& value) { out.raw(communityToJson(value)); }

}  // namespace records::communities
