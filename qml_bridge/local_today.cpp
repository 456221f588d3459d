/*
 * Keeps a local day number current by re-arming a single-shot timer: each check reads the clock,
 * signals a changed day and schedules the next check.
 */
#include "qml_bridge/local_today.h"

#include <algorithm>

namespace bridge {

namespace {

constexpr qint64 kLongestWaitMs = 60 * 60 * 1000;
// After midnight rather than on it: a timer may wake a little early.
constexpr qint64 kPastMidnightMs = 500;

}  // namespace

LocalToday::LocalToday(Clock clock, QObject* parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::CoarseTimer);
  connect(&m_timer, &QTimer::timeout, this, &LocalToday::check);
  // Set before the first check, so that check normally finds an equal day and only starts the
  // timer.
  m_day = static_cast<int>(m_clock().toLocalTime().date().toJulianDay());
  check();
}

void LocalToday::check() {
  const QDateTime now = m_clock().toLocalTime();
  const int day = static_cast<int>(now.date().toJulianDay());
  if (day != m_day) {
    m_day = day;
    emit dayChanged();
  }
  const qint64 untilMidnight = now.msecsTo(now.date().addDays(1).startOfDay()) + kPastMidnightMs;
  // At 23:59:50 the wait is 10,500 ms.
  m_timer.start(static_cast<int>(std::clamp<qint64>(untilMidnight, kPastMidnightMs, kLongestWaitMs)));
}

}  // namespace bridge
