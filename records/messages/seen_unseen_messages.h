// The per-chat read counters that the backend returns when messages turn read or
// unread ("seenAndUnseenMessages"), and the lookup of one chat's counts in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace records::messages {

struct SeenUnseenMessagesDto {
  std::string chatId;
  std::int64_t count = 0;
  std::int64_t countWithMentions = 0;
  bool seen = false;
};

// A member of another kind, or a node that is not an object, leaves the default.
SeenUnseenMessagesDto toSeenUnseenMessagesDto(const nlohmann::ordered_json& node);

// (count, countWithMentions) of the first entry of the array whose chat id is
// chatId; (0, 0) without one, and for an empty array or object, null or a scalar.
// A non-empty object is no list of entries: ValueError.
std::pair<std::int64_t, std::int64_t> seenUnseenCountsForChat(std::string_view chatId,
                                                              const nlohmann::ordered_json& node);

}  // namespace records::messages
