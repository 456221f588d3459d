// The days of a message list: which messages stand on one day in local time, and the
// line that opens each day ("Today", "Yesterday", then the weekday within the week and
// the date before).
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace bridge {

// Whether two message times (milliseconds since the epoch) fall on the same local day.
bool onSameLocalDay(std::int64_t firstMs, std::int64_t secondMs);

// The separator above the first message of a day, as seen at `now`: "Today",
// "Yesterday", the weekday for the five days before, else the date (the year only when it
// is not the year of `now`). Days are counted in local time, by the calendar, so a
// message of 23:59 yesterday is "Yesterday" at 00:01. A time after `now` (a clock set
// ahead) is "Today" when on the same day, else its date.
QString dayLabel(std::int64_t timestampMs, const QDateTime& now);

}  // namespace bridge
