// Small operations on community records: the loading replies turned into lists of
// communities and settings, a community's owner, its channels by id, and whether
// the user holds a privileged role. They keep no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/communities/community_dto.h"

namespace records::communities {

// The communities of a reply {"result": [community, ...]}, each category whose id
// is among the collapsed ones marked collapsed. "result" null or no array: none.
// A community that fails to read is skipped with a warning; the others load.
// Raises "key not found: result" for a reply without one.
std::vector<CommunityDto> parseCommunities(const nlohmann::ordered_json& reply,
                                           const std::vector<Category>& collapsedCategories);
// One element of a communities reply; none, with a warning, when it does not read.
std::optional<CommunityDto> readListedCommunity(const nlohmann::ordered_json& element);
// Marks collapsed each category whose id is among the collapsed ones.
void markCollapsedCategories(std::vector<CommunityDto>& communities, const std::vector<Category>& collapsedCategories);
// {"categoryId": id} as a collapsed category (the id only).
Category toCollapsedCategory(const nlohmann::ordered_json& node);
// The settings of a reply {"result": [settings, ...]}; "key not found: result" without one.
std::vector<CommunitySettingsDto> parseCommunitiesSettings(const nlohmann::ordered_json& reply);

// The first member whose role is Owner; raises "No owner found in members list".
ChatMember findOwner(const CommunityDto& community);
// The chat with that exact id, or a shared empty chat.
const ChatDto& findChatById(const std::vector<ChatDto>& chats, const std::string& chatId);
// The index of the community's channel with that id, or -1.
std::int64_t findChatIndex(const CommunityDto& community, const std::string& chatId);
// Copies of the channels of the ids, in the ids' order; unknown ids skipped.
std::vector<ChatDto> getCommunityChatsByIds(const CommunityDto& community, const std::vector<std::string>& chatIds);
// The control node, an Owner, an Admin or a TokenMaster.
bool hasPrivilegedRole(const CommunityDto& community);

}  // namespace records::communities
