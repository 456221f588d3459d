// The messaging records that the "messages.new" signal carries: messages, pinned,
// removed and reacted-to messages, chats and cleared chat histories. They are read
// by the record reader's own rules, so a value of the wrong kind fails the reading.
// The messaging services extend them with the fields they show.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::messages {

struct MessageDto {
  std::string id;
};

struct PinnedMessageDto {};

struct RemovedMessageDto {
  std::string chatId;
  std::string messageId;
  std::string deletedBy;
};

// One emoji reaction.
struct ReactionDto {};

struct ChatDto {
  std::string id;
};

struct ClearedHistoryDto {
  std::string chatId;
  std::int64_t clearedAt = 0;
};

constexpr auto recordFields(Of<MessageDto>) { return table<MessageDto>("MessageDto", field("id", &MessageDto::id)); }
constexpr auto recordFields(Of<PinnedMessageDto>) { return table<PinnedMessageDto>("PinnedMessageDto"); }
constexpr auto recordFields(Of<RemovedMessageDto>) {
  using R = RemovedMessageDto;
  return table<R>("RemovedMessageDto", field("chatId", &R::chatId), field("messageId", &R::messageId),
                  field("deletedBy", &R::deletedBy));
}
constexpr auto recordFields(Of<ReactionDto>) { return table<ReactionDto>("ReactionDto"); }
constexpr auto recordFields(Of<ChatDto>) { return table<ChatDto>("ChatDto", field("id", &ChatDto::id)); }
constexpr auto recordFields(Of<ClearedHistoryDto>) {
  using R = ClearedHistoryDto;
  return table<R>("ClearedHistoryDto", field("chatId", &R::chatId), field("clearedAt", &R::clearedAt));
}

MessageDto toMessageDto(const nlohmann::ordered_json& value);
PinnedMessageDto toPinnedMessageDto(const nlohmann::ordered_json& value);
RemovedMessageDto toRemovedMessageDto(const nlohmann::ordered_json& value);
ReactionDto toReactionDto(const nlohmann::ordered_json& value);
ChatDto toChatDto(const nlohmann::ordered_json& value);
ClearedHistoryDto toClearedHistoryDto(const nlohmann::ordered_json& value);

}  // namespace records::messages
