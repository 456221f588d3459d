/*
 * Adds or subtracts a chat's whole share in its section's totals, so a changed chat has to be
 * removed with its old values before it is added with the new ones.
 */
#include "services/chat/unviewed_sums.h"

#include <algorithm>

#include "records/messages/chat_dto.h"

namespace chat {

void UnviewedSums::add(const records::messages::ChatDto& chat) { apply(chat, 1); }

void UnviewedSums::remove(const records::messages::ChatDto& chat) { apply(chat, -1); }

void UnviewedSums::apply(const records::messages::ChatDto& chat, std::int64_t sign) {
  Sums& sums = m_sections[chat.communityId];
  // A count below zero adds no messages, as a sum over the chats never did.
  const std::int64_t messages = std::max<std::int64_t>(0, chat.unviewedMessagesCount);
  sums.mentions += sign * chat.unviewedMentionsCount;
  if (chat.unviewedMentionsCount != 0)
    sums.messagesWithMentions += sign * messages;
  else if (!chat.muted)
    sums.messagesOfUnmuted += sign * messages;
  sums.chats += sign;
  // The section goes with its last chat; counts answers zeros for it from then on.
  if (sums.chats == 0) m_sections.erase(chat.communityId);
}

std::pair<std::int64_t, std::int64_t> UnviewedSums::counts(const std::string& communityId, bool sectionMuted) const {
  const auto it = m_sections.find(communityId);
  if (it == m_sections.end()) return {0, 0};
  const Sums& sums = it->second;
  // Sums of 3 and 5 messages give 8, or 3 in a muted section.
  return {sums.messagesWithMentions + (sectionMuted ? 0 : sums.messagesOfUnmuted), sums.mentions};
}

}  // namespace chat
