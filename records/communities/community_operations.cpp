/*
 * Turns loading replies into community and settings records and answers lookups on those records.
 * Both list parsers fetch "result" through one helper and convert its elements one at a time, so
 * an element that raises VeltrixError costs only itself. The lookups scan linearly and report a
 * miss in different ways: an exception, a shared empty chat, -1 or an omission.
 */
#include "records/communities/community_operations.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "records/messages/tree_values.h"
#include "records/signals/signal_reading.h"

namespace records::communities {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"community-service"};

// The reference points into `reply`, so it must not outlive it. A missing key raises, whereas a
// value that is no array is left to the callers, which turn it into an empty list.
const Json& resultOf(const Json& reply) {
  const Json* result = records::tree::memberOf(reply, "result");
  if (!result) signal_records::failKeyNotFound("result");
  return *result;
}

}  // namespace

std::vector<CommunityDto> parseCommunities(const Json& reply, const std::vector<Category>& collapsedCategories) {
  std::vector<CommunityDto> communities;
  const Json& result = resultOf(reply);
  if (!result.is_array()) return communities;
  communities.reserve(result.size());
  for (const auto& element : result)
    if (std::optional<CommunityDto> community = readListedCommunity(element)) communities.push_back(std::move(*community));
  markCollapsedCategories(communities, collapsedCategories);
  return communities;
}

std::optional<CommunityDto> readListedCommunity(const Json& element) {
  try {
    // Only VeltrixError is caught below; an exception of another type would end the whole
    // parseCommunities call.
    return toCommunityDto(element);
  } catch (const VeltrixError& error) {
    // One community the backend describes badly does not cost the user the others.
    kLog.warn("community skipped: it does not read",
              {{"communityId", records::tree::textOf(element, "id")}, {"msg", error.what()}});
    return std::nullopt;
  }
}

// Only sets the flag: a category whose id is not listed keeps the value it was read with.
void markCollapsedCategories(std::vector<CommunityDto>& communities, const std::vector<Category>& collapsedCategories) {
  std::unordered_set<std::string> collapsed;
  for (const auto& category : collapsedCategories) collapsed.insert(category.id);
  for (auto& community : communities)
    for (auto& category : community.categories)
      if (collapsed.contains(category.id)) category.collapsed = true;
}

Category toCollapsedCategory(const Json& node) {
  Category category;
  category.id = records::tree::textOf(node, "categoryId");
  category.collapsed = true;
  return category;
}

std::vector<CommunitySettingsDto> parseCommunitiesSettings(const Json& reply) {
  std::vector<CommunitySettingsDto> settings;
  const Json& result = resultOf(reply);
  if (!result.is_array()) return settings;
  for (const auto& element : result) {
    try {
      settings.push_back(toCommunitySettingsDto(element));
    } catch (const VeltrixError& error) {
      kLog.warn("community settings skipped: they do not read", {{"msg", error.what()}});
    }
  }
  return settings;
}

ChatMember findOwner(const CommunityDto& community) {
  for (const auto& member : community.members)
    if (member.role == MemberRole::Owner) return member;
  throw ValueError("No owner found in members list");
}

const ChatDto& findChatById(const std::vector<ChatDto>& chats, const std::string& chatId) {
  // Static, so the reference returned on a miss outlives the call. A hit refers into `chats` and
  // lasts only while that vector's elements stay in place.
  static const ChatDto kEmpty;
  for (const auto& chat : chats)
    if (chat.id == chatId) return chat;
  return kEmpty;
}

std::int64_t findChatIndex(const CommunityDto& community, const std::string& chatId) {
  for (std::size_t i = 0; i < community.chats.size(); ++i)
    if (community.chats[i].id == chatId) return static_cast<std::int64_t>(i);
  return -1;
}

// A repeated id gives a repeated copy: channels a, b with ids b, x, b yield b, b.
std::vector<ChatDto> getCommunityChatsByIds(const CommunityDto& community, const std::vector<std::string>& chatIds) {
  std::vector<ChatDto> chats;
  for (const auto& id : chatIds) {
    const std::int64_t index = findChatIndex(community, id);
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index.
    if (index >= 0) chats.push_back(community.chats[static_cast<std::size_t>(index)]);
  }
  return chats;
}

// A control node passes whatever its role; ManageUsers and ModerateContent alone do not count.
bool hasPrivilegedRole(const CommunityDto& community) {
  if (community.isControlNode) return true;
  return community.memberRole == MemberRole::Owner || community.memberRole == MemberRole::Admin ||
         community.memberRole == MemberRole::TokenMaster;
}

}  // namespace records::communities
