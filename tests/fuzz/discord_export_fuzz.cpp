// The local backend's reading of a Discord export file: any text is either read as a
// channel with an id and a name or refused with a reason, never both; the oldest
// message's time is one that a message of the file gives; the messages it would bring
// have a text and a time after the epoch, and are no more than the messages counted. A
// time text reads as seconds exactly when writing those seconds back (in UTC) gives
// the same instant, and as milliseconds within that second. The reader depends on the
// JSON library only, so its source is compiled into this target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "key_checks.h"
#include "platform/backend/local/discord_export.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace discord = local_backend::discord_export;
  const std::string_view text = fuzz::asText(data, size);
  const discord::Read read = discord::read(text);
  fuzz::require(read.channel.has_value() != !read.error.empty(), "a channel or a reason, never both", text);
  if (read.channel) {
    fuzz::require(!read.channel->id.empty() && !read.channel->name.empty(), "a channel has an id and a name", text);
    fuzz::require(read.channel->oldestMessageAt >= 0, "the oldest time is not before the epoch", text);
    fuzz::require(read.channel->messageCount >= 0, "the message count is not negative", text);
    fuzz::require(static_cast<std::int64_t>(read.channel->messages.size()) <= read.channel->messageCount,
                  "no more messages brought than counted", text);
    for (const auto& message : read.channel->messages) {
      fuzz::require(!message.content.empty(), "a message brought has a text", text);
      fuzz::require(message.atMs > 0 && message.editedAtMs >= 0, "a message brought has a time after the epoch", text);
    }
  }
  // The same text as a time: seconds that write back to a time of the same instant.
  const auto milliseconds = discord::millisecondsOf(text);
  fuzz::require(milliseconds.has_value() == discord::secondsOf(text).has_value(),
                "a time reads in milliseconds exactly when it reads in seconds", text);
  if (milliseconds) {
    const std::int64_t within = *milliseconds - *discord::secondsOf(text) * 1000;
    fuzz::require(within >= 0 && within < 1000, "the milliseconds lie within the second", text);
  }
  if (const auto seconds = discord::secondsOf(text)) {
    const std::time_t at = static_cast<std::time_t>(*seconds);
    std::tm utc{};
    fuzz::require(gmtime_r(&at, &utc) != nullptr, "the seconds name a time", text);
    // The year in four digits: strftime's %Y writes the year 422 as "422", which is no
    // time text.
    char written[32];
    const int year = utc.tm_year + 1900;
    const int length = std::snprintf(written, sizeof written, "%04d-%02d-%02dT%02d:%02d:%02dZ", year, utc.tm_mon + 1,
                                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    if (year >= 0 && year <= 9999 && length > 0 && length < static_cast<int>(sizeof written)) {
      const auto again = discord::secondsOf(std::string_view(written, static_cast<std::size_t>(length)));
      fuzz::require(again && *again == *seconds, "the written time reads back as the same seconds", text);
    }
  }
  return 0;
}
