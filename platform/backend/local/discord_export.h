// The reading of one file of a Discord server export (a channel's messages as JSON):
// the server's name, the channel, its category and the time of its oldest message,
// which is what the import's extraction reports, and the messages with their authors
// and times, which the import brings into the channel. It depends on the JSON library
// alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace local_backend::discord_export {

struct Author {
  std::string id;
  std::string name;
  std::string nickname;
};

// A message the import can bring: one with a text and a readable time after the epoch.
struct Message {
  std::string id;
  std::string type;
  std::string content;
  Author author;
  // Milliseconds since the epoch; editedAtMs is 0 for a message never edited.
  std::int64_t atMs = 0;
  std::int64_t editedAtMs = 0;
};

struct Channel {
  std::string id;
  std::string name;
  std::string topic;
  std::string categoryId;
  std::string categoryName;
  // Seconds since the epoch of the oldest message; 0 when no message has a readable time.
  std::int64_t oldestMessageAt = 0;
  std::int64_t messageCount = 0;
  // The name of the server the channel belongs to, empty when the file names none.
  std::string guildName;
  // The messages that can be brought, in the file's order; messageCount counts the
  // others too (no text, or no readable time), which the import leaves out.
  std::vector<Message> messages;
};

// The channel of an export file's text, or a reason it is none: text that is no JSON
// object, or an object without a "channel" object naming an "id" and a "name".
struct Read {
  std::optional<Channel> channel;
  std::string error;
};
Read read(std::string_view text);

// An ISO 8601 time as the exports write it ("2020-09-13T12:26:40.123+00:00", "Z" or
// an offset, the fraction optional) in seconds since the epoch; none for anything else.
std::optional<std::int64_t> secondsOf(std::string_view text);
// The same in milliseconds, the fraction's first three digits counted.
std::optional<std::int64_t> millisecondsOf(std::string_view text);

}  // namespace local_backend::discord_export
