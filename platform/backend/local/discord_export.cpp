/*
 * Reads one exported channel from JSON text into a Channel, or gives a reason why it cannot. The
 * file is refused only for a missing object, channel, id or name; a flawed message is merely left
 * out of the list while still being counted. Times pass through instantOf, which checks the text
 * by fixed positions and turns the date into days since the epoch. The public time functions and
 * the message reading share that parser, so they accept the same forms.
 */
#include "platform/backend/local/discord_export.h"

#include <nlohmann/json.hpp>

namespace local_backend::discord_export {

namespace {

using nlohmann::ordered_json;

// An id written as a JSON number reads as empty, like a missing one.
std::string textAt(const ordered_json& object, const char* key) {
  const auto member = object.find(key);
  return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// The digits of text[at, at + count) as a number; none when one is no digit.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
  // This check lets instantOf ask for positions beyond a short text and get none instead of
  // reading past its end.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // The year is counted from March, which puts the leap day last. For 1970-01-01 the year becomes
  // 1969, era 4, year of era 369 and day of year 306; the day of era is then 135080, and 584388 +
  // 135080 - 719468 gives 0.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is shifted first: January of year 0 counts
  // as year -1 and has to land in era -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // The fraction yields the days before each month counted from March: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The month has to be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

namespace {

struct Instant {
  std::int64_t seconds = 0;
  int milliseconds = 0;  // the fraction's first three digits
};

std::optional<Instant> instantOf(std::string_view text) {
  const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The seconds' digits were found at 17 and 18, so the text has at least 19 characters and these
  // positions exist.
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // The month is tested before daysInMonth uses it. Second 60 is let through for leap seconds and
  // counts as the first second of the next minute.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
      *second > 60)
    return std::nullopt;
  std::size_t at = 19;
  int milliseconds = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Digits after the third are skipped, not rounded: ".1239" gives 123.
      if (at - first < 3) milliseconds = milliseconds * 10 + (text[at] - '0');
      ++at;
    }
    if (at == first) return std::nullopt;
    // A short fraction is padded to thousandths, so ".5" becomes 500 and ".05" becomes 50.
    for (std::size_t shown = at - first; shown < 3; ++shown) milliseconds *= 10;
  }
  std::int64_t offset = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    // Minutes found at at + 4 also prove that the colon's position lies inside the text.
    const auto offsetHours = digits(text, at + 1, 2), offsetMinutes = digits(text, at + 4, 2);
    if (!offsetHours || !offsetMinutes || text[at + 3] != ':' || *offsetHours > 23 || *offsetMinutes > 59)
      return std::nullopt;
    // A zone ahead of UTC has a positive offset that is subtracted below: 12:00 at +02:00 is 10:00
    // UTC. A text without a zone is read as UTC.
    offset = (text[at] == '+' ? 1 : -1) * (*offsetHours * 3600 + *offsetMinutes * 60);
    at += 6;
  }
  if (at != text.size()) return std::nullopt;
  return Instant{daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second - offset,
                 milliseconds};
}

// A message as the import brings it, or none for one without a text or a time after
// the epoch.
std::optional<Message> messageOf(const ordered_json& message, std::int64_t atMs) {
  Message read;
  read.content = textAt(message, "content");
  if (read.content.empty() || atMs <= 0) return std::nullopt;
  read.id = textAt(message, "id");
  read.type = textAt(message, "type");
  read.atMs = atMs;
  // A missing or unreadable edit time leaves editedAtMs at 0, the mark of a message never edited.
  if (const auto edited = millisecondsOf(textAt(message, "timestampEdited")); edited && *edited > 0)
    read.editedAtMs = *edited;
  const auto author = message.find("author");
  if (author != message.end() && author->is_object()) {
    read.author.id = textAt(*author, "id");
    read.author.name = textAt(*author, "name");
    read.author.nickname = textAt(*author, "nickname");
  }
  return read;
}

}  // namespace

std::optional<std::int64_t> secondsOf(std::string_view text) {
  const auto instant = instantOf(text);
  if (!instant) return std::nullopt;
  return instant->seconds;
}

std::optional<std::int64_t> millisecondsOf(std::string_view text) {
  const auto instant = instantOf(text);
  if (!instant) return std::nullopt;
  return instant->seconds * 1000 + instant->milliseconds;
}

Read read(std::string_view text) {
  const ordered_json doc = ordered_json::parse(text, nullptr, false);
  if (!doc.is_object()) return {std::nullopt, "the file is no export: it holds no JSON object"};
  const auto channelMember = doc.find("channel");
  if (channelMember == doc.end() || !channelMember->is_object())
    return {std::nullopt, "the file is no export: it names no channel"};
  Channel channel;
  channel.id = textAt(*channelMember, "id");
  channel.name = textAt(*channelMember, "name");
  if (channel.id.empty() || channel.name.empty())
    return {std::nullopt, "the file is no export: its channel has no id or name"};
  channel.topic = textAt(*channelMember, "topic");
  channel.categoryId = textAt(*channelMember, "categoryId");
  channel.categoryName = textAt(*channelMember, "category");
  const auto guild = doc.find("guild");
  if (guild != doc.end() && guild->is_object()) channel.guildName = textAt(*guild, "name");
  const auto messages = doc.find("messages");
  if (messages != doc.end() && messages->is_array()) {
    for (const ordered_json& message : *messages) {
      if (!message.is_object()) continue;
      // Counted before any check of text or time, so the count can exceed the list's size.
      ++channel.messageCount;
      const auto instant = instantOf(textAt(message, "timestamp"));
      const std::int64_t at = instant ? instant->seconds : 0;
      // The minimum is searched because the order in the file is not relied on. Messages without a
      // text take part as well, and 0 means none found yet.
      if (at > 0 && (channel.oldestMessageAt == 0 || at < channel.oldestMessageAt)) channel.oldestMessageAt = at;
      if (auto brought = messageOf(message, instant ? instant->seconds * 1000 + instant->milliseconds : 0))
        channel.messages.push_back(std::move(*brought));
    }
  }
  return {channel, {}};
}

}  // namespace local_backend::discord_export
