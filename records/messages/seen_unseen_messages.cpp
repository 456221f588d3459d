#include "records/messages/seen_unseen_messages.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace records::messages {

SeenUnseenMessagesDto toSeenUnseenMessagesDto(const nlohmann::ordered_json& node) {
  SeenUnseenMessagesDto dto;
  if (!node.is_object()) return dto;
  if (auto it = node.find("chatId"); it != node.end() && it->is_string()) dto.chatId = it->get<std::string>();
  if (auto it = node.find("count"); it != node.end() && it->is_number_integer()) dto.count = it->get<std::int64_t>();
  if (auto it = node.find("countWithMentions"); it != node.end() && it->is_number_integer())
    dto.countWithMentions = it->get<std::int64_t>();
  if (auto it = node.find("seen"); it != node.end() && it->is_boolean()) dto.seen = it->get<bool>();
  return dto;
}

std::pair<std::int64_t, std::int64_t> seenUnseenCountsForChat(std::string_view chatId,
                                                              const nlohmann::ordered_json& node) {
  if (!node.is_array() && !node.is_object()) return {0, 0};
  if (node.empty()) return {0, 0};
  if (!node.is_array()) throw ValueError("seenAndUnseenMessages is not an array");
  for (const auto& element : node) {
    const SeenUnseenMessagesDto dto = toSeenUnseenMessagesDto(element);
    if (dto.chatId == chatId) return {dto.count, dto.countWithMentions};
  }
  return {0, 0};
}

}  // namespace records::messages
