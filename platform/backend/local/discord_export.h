// The reading of one file of a Discord server export (a channel's messages as JSON):
// the channel, its category and the time of its oldest message, which is what the
// import's extraction reports. It depends on the JSON library alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace local_backend::discord_export {

struct Channel {
  std::string id;
  std::string name;
  std::string topic;
  std::string categoryId;
  std::string categoryName;
  // Seconds since the epoch of the oldest message; 0 when no message has a readable time.
  std::int64_t oldestMessageAt = 0;
  std::int64_t messageCount = 0;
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

}  // namespace local_backend::discord_export
