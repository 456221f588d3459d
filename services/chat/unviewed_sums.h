// The unviewed message and mention sums of every section (a community, or the
// personal chats under the empty community id), kept as chats enter, change and leave
// the chat table, so that a section's badge reads its sums instead of adding up every
// chat each time one of them changes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace records::messages {
struct ChatDto;
}

namespace chat {

class UnviewedSums {
 public:
  // The chat enters the sums of its section; `remove` takes the same record out again.
  void add(const records::messages::ChatDto& chat);
  void remove(const records::messages::ChatDto& chat);
  void clear() { m_sections.clear(); }

  // (unviewed messages, unviewed mentions) of the section. Mentions always count; the
  // messages of a chat without mentions count only when neither it nor its section is
  // muted.
  std::pair<std::int64_t, std::int64_t> counts(const std::string& communityId, bool sectionMuted) const;

 private:
  struct Sums {
    std::int64_t mentions = 0;
    std::int64_t messagesWithMentions = 0;  // of chats that have mentions, muted or not
    std::int64_t messagesOfUnmuted = 0;     // of chats without mentions that are not muted
    std::int64_t chats = 0;
  };
  void apply(const records::messages::ChatDto& chat, std::int64_t sign);

  std::unordered_map<std::string, Sums> m_sections;
};

}  // namespace chat
