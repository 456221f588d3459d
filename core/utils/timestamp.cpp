/*
 * Turns timestamp text into whole seconds since 1970 in UTC. canonicalTimestamp rewrites the text
 * to one fixed layout, and secondsOfCanonical then walks it with a TimestampReader, whose position
 * moves on with each call, so the calls must follow the layout's order. A malformed field raises
 * ValueError, which parseTimestamp logs and turns into 0. Blank text and times before 1970 also
 * give 0, without a log line.
 */
#include "core/utils/timestamp.h"

#include "core/errors.h"
#include "core/log/log.h"

#include <string>

namespace {

const vlog::Logger kLog{""};

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

// Rewrites the accepted shapes into "yyyy-MM-ddTHH:mm:ss.ffffff+hh:mm".
std::string canonicalTimestamp(std::string_view input) {
  std::string text(input);
  if (text.ends_with('Z')) {
    text.pop_back();
    text += "+00:00";
  }
  for (char& c : text) {
    if (c == ' ') c = 'T';
  }
  const auto point = text.find('.');
  if (point == std::string::npos) {
    // The date's own dashes come first, so the last sign is taken as the zone's. Without a zone
    // this finds a dash of the date, and the rewritten text then fails in the reader.
    const auto sign = text.find_last_of("+-");
    if (sign != std::string::npos) text.insert(sign, ".000000");
  } else {
    const auto sign = text.find_first_of("+-", point + 1);
    if (sign != std::string::npos) {
      std::string fraction = text.substr(point + 1, sign - point - 1);
      // Pads or cuts to six digits: "5" becomes "500000" and "123456789" becomes "123456".
      fraction.resize(6, '0');
      text.replace(point + 1, sign - point - 1, fraction);
    }
  }
  return text;
}

class TimestampReader {
 public:
  // Keeps a view only, so the text must outlive the reader.
  explicit TimestampReader(std::string_view text) : m_text(text) {}

  int digits(int count, int min, int max, const char* field) {
    int value = 0;
    for (int i = 0; i < count; ++i, ++m_pos) {
      if (m_pos >= m_text.size() || m_text[m_pos] < '0' || m_text[m_pos] > '9') {
        fail("digit expected at position " + std::to_string(m_pos));
      }
      value = value * 10 + (m_text[m_pos] - '0');
    }
    if (value < min || value > max) fail(std::string(field) + " out of range: " + std::to_string(value));
    return value;
  }

  void literal(char expected) {
    if (m_pos >= m_text.size() || m_text[m_pos] != expected) {
      std::string message(1, expected);
      message += " expected at position ";
      message += std::to_string(m_pos);
      fail(message);
    }
    ++m_pos;
  }

  char sign() {
    if (m_pos >= m_text.size() || (m_text[m_pos] != '+' && m_text[m_pos] != '-')) {
      fail("zone offset expected at position " + std::to_string(m_pos));
    }
    return m_text[m_pos++];
  }

  void end() {
    if (m_pos != m_text.size()) fail("unexpected text at position " + std::to_string(m_pos));
  }

  [[noreturn]] static void fail(const std::string& message) { throw ValueError(message); }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  year -= month <= 2;
  // Division truncates towards zero, so negative years are shifted first: year -1 gives era -1,
  // not 0.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  // 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31, the length of March.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::int64_t secondsOfCanonical(std::string_view text) {
  TimestampReader in(text);
  const int year = in.digits(4, 0, 9999, "year");
  in.literal('-');
  const int month = in.digits(2, 1, 12, "month");
  in.literal('-');
  const int day = in.digits(2, 1, 31, "day");
  // 2023-02-29 passes the range of 1 to 31 and fails here.
  if (day > daysInMonth(year, month)) TimestampReader::fail("day out of range: " + std::to_string(day));
  in.literal('T');
  const int hour = in.digits(2, 0, 23, "hour");
  in.literal(':');
  const int minute = in.digits(2, 0, 59, "minute");
  in.literal(':');
  const int second = in.digits(2, 0, 59, "second");
  in.literal('.');
  // The fraction is checked for its shape and then dropped.
  in.digits(6, 0, 999999, "fraction");
  const char sign = in.sign();
  const int zoneHours = in.digits(2, 0, 23, "zone hours");
  in.literal(':');
  const int zoneMinutes = in.digits(2, 0, 59, "zone minutes");
  in.end();
  // A zone east of UTC is ahead of it, so its offset is subtracted below: 01:00:00+01:00 is
  // midnight UTC.
  const std::int64_t offset = (sign == '-' ? -1 : 1) * (zoneHours * 3600 + zoneMinutes * 60);
  return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
}

}  // namespace

std::int64_t parseTimestamp(std::string_view text) {
  if (isBlank(text)) return 0;
  const std::string canonical = canonicalTimestamp(text);
  try {
    const std::int64_t seconds = secondsOfCanonical(canonical);
    return seconds < 0 ? 0 : seconds;
  } catch (const ValueError& error) {
    kLog.warn("failed to parse timestamp: ",
              {{"data", canonical}, {"errName", "ValueError"}, {"errDesription", error.what()}});
    return 0;
  }
}
