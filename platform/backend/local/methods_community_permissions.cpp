// A community's token permissions: who manages the community creates, edits and deletes
// them. Each is kept in the community record's "tokenPermissions" table under its id,
// in the form the client reads: {"id","type","token_criteria","chat_ids","is_private",
// "state"}. The reply is {}; the changed community goes out as "messages.new", as the
// community's own node would publish it, so the client's permission list follows.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/local/community_records.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using namespace community_records;

// The grants that apply to channels: view only, view and post.
constexpr std::int64_t kCanView = 3;
constexpr std::int64_t kCanViewAndPost = 4;
constexpr std::int64_t kHighestType = 6;

ordered_json& permissionsOf(ordered_json& community) {
  ordered_json& permissions = community["tokenPermissions"];
  if (!permissions.is_object()) permissions = ordered_json::object();
  return permissions;
}

// The chat ids a request names, each a channel of the community; a channel grant names
// at least one. Other grants apply to the whole community and keep none.
ordered_json channelsOf(const ordered_json& community, const ordered_json& asked, std::int64_t type) {
  if (type != kCanView && type != kCanViewAndPost) return ordered_json::array();
  const auto listed = asked.find("chat_ids");
  if (listed == asked.end() || !listed->is_array() || listed->empty())
    throw RpcFailure(kInvalidParams, "a channel permission needs at least one channel");
  const std::vector<std::string> channels = CommunityStore::channelChatIds(community);
  ordered_json ids = ordered_json::array();
  for (const auto& id : *listed) {
    const std::string text = id.is_string() ? id.get<std::string>() : std::string();
    if (std::find(channels.begin(), channels.end(), text) == channels.end())
      throw RpcFailure(kDomainError, "channel not found in community: " + text);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// The permission a create or edit request describes, under `id`.
ordered_json permissionOf(const ordered_json& community, const ordered_json& asked, const std::string& id) {
  const auto type = asked.find("type");
  if (type == asked.end() || !type->is_number_integer() || type->get<std::int64_t>() < 0 ||
      type->get<std::int64_t>() > kHighestType)
    throw RpcFailure(kInvalidParams, "token permission type must be 0 to 6");
  const std::int64_t kind = type->get<std::int64_t>();
  const auto criteria = asked.find("tokenCriteria");
  return ordered_json{{"id", id},
                      {"type", kind},
                      {"token_criteria", criteria != asked.end() && criteria->is_array() ? *criteria : ordered_json::array()},
                      {"chat_ids", channelsOf(community, asked, kind)},
                      {"is_private", flagOf(asked, "isPrivate", false)},
                      {"state", 0}};
}

// Stores the changed community and has it sent to the client.
ordered_json publish(MethodContext& c, CommunityStore& store, const ordered_json& community) {
  store.put(community);
  c.signal("messages.new", withSettings(store, community));
  return ordered_json::object();
}

// The stored permission of the request's "permissionId"; -32000 for an id the community lacks.
std::string existingId(ordered_json& community, const ordered_json& asked) {
  const std::string id = textOf(asked, "permissionId");
  if (id.empty() || !permissionsOf(community).contains(id))
    throw RpcFailure(kDomainError, "token permission not found: " + id);
  return id;
}

ordered_json createPermission(MethodContext& c, const ordered_json& params) {
  CommunityCall call(c, params, CommunityCall::Managed);
  ordered_json& community = call.community;
  const std::string communityId = textOf(community, "id");
  ordered_json& permissions = permissionsOf(community);
  std::int64_t clock = nowMs();
  std::string id = uuidFor(communityId, "token-permission", clock);
  while (permissions.contains(id)) id = uuidFor(communityId, "token-permission", ++clock);
  permissions[id] = permissionOf(community, call.asked, id);
  return publish(c, call.store, community);
}

ordered_json editPermission(MethodContext& c, const ordered_json& params) {
  CommunityCall call(c, params, CommunityCall::Managed);
  ordered_json& community = call.community;
  const std::string id = existingId(community, call.asked);
  ordered_json permission = permissionOf(community, call.asked, id);
  permissionsOf(community)[id] = std::move(permission);
  return publish(c, call.store, community);
}

ordered_json deletePermission(MethodContext& c, const ordered_json& params) {
  CommunityCall call(c, params, CommunityCall::Managed);
  ordered_json& community = call.community;
  permissionsOf(community).erase(existingId(community, call.asked));
  return publish(c, call.store, community);
}

const MethodRegistration kCommunityPermissions{
    {"zephelext_createCommunityTokenPermission", createPermission},
    {"zephelext_editCommunityTokenPermission", editPermission},
    {"zephelext_deleteCommunityTokenPermission", deletePermission},
};

}  // namespace
}  // namespace local_backend
