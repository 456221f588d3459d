#include "records/messages/message_dto.h"

namespace records::messages {

MessageDto toMessageDto(const nlohmann::ordered_json& value) { return fromTree<MessageDto>(value); }
PinnedMessageDto toPinnedMessageDto(const nlohmann::ordered_json& value) { return fromTree<PinnedMessageDto>(value); }
RemovedMessageDto toRemovedMessageDto(const nlohmann::ordered_json& value) {
  return fromTree<RemovedMessageDto>(value);
}
ReactionDto toReactionDto(const nlohmann::ordered_json& value) { return fromTree<ReactionDto>(value); }
ChatDto toChatDto(const nlohmann::ordered_json& value) { return fromTree<ChatDto>(value); }
ClearedHistoryDto toClearedHistoryDto(const nlohmann::ordered_json& value) {
  return fromTree<ClearedHistoryDto>(value);
}

}  // namespace records::messages
