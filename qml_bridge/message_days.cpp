/*
 * Turns message times into local calendar days, compares them, and names a day relative to the
 * caller's now.
 */
#include "qml_bridge/message_days.h"

#include <QCoreApplication>
#include <QLocale>

namespace bridge {

namespace {

QDate localDay(std::int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date(); }

}  // namespace

bool onSameLocalDay(std::int64_t firstMs, std::int64_t secondMs) { return localDay(firstMs) == localDay(secondMs); }

QString dayLabel(std::int64_t timestampMs, const QDateTime& now) {
  const QDate day = localDay(timestampMs);
  const QDate today = now.toLocalTime().date();
  const qint64 daysAgo = day.daysTo(today);
  if (daysAgo == 0) return QCoreApplication::translate("MessageDays", "Today");
  if (daysAgo == 1) return QCoreApplication::translate("MessageDays", "Yesterday");
  const QLocale locale;
  // Six days ago is the last to get a weekday; seven days ago would repeat today's weekday name. A
  // day ahead gives a negative count and falls through to the date.
  if (daysAgo > 1 && daysAgo < 7) return locale.dayName(day.dayOfWeek(), QLocale::LongFormat);
  return locale.toString(day, day.year() == today.year() ? QStringLiteral("dddd d MMMM") : QStringLiteral("d MMMM yyyy"));
}

}  // namespace bridge
