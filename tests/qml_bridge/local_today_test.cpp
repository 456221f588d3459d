// Today's date as the day lines see it: taken from the clock at once, and announced
// when the clock passes midnight while the window stays open.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <memory>

#include "qml_bridge/local_today.h"
#include "qml_bridge/message_days.h"

namespace {

struct SettableClock {
  std::shared_ptr<std::atomic<qint64>> ms = std::make_shared<std::atomic<qint64>>(0);
  bridge::LocalToday::Clock clock() const {
    return [ms = ms] { return QDateTime::fromMSecsSinceEpoch(ms->load()); };
  }
  void set(const QDateTime& at) { ms->store(at.toMSecsSinceEpoch()); }
};

QDateTime localAt(QDate date, QTime time) { return QDateTime(date, time, Qt::LocalTime); }

TEST(LocalToday, TheDayTurnsAtLocalMidnightAndRelabelsYesterday) {
  const QDate monday(2026, 12, 28);
  SettableClock clock;
  clock.set(localAt(monday, QTime(23, 59, 59, 900)));
  bridge::LocalToday today(clock.clock());
  ASSERT_EQ(today.day(), monday.toJulianDay());
  const qint64 sundayNoon = localAt(monday.addDays(-1), QTime(12, 0)).toMSecsSinceEpoch();
  EXPECT_EQ(bridge::dayLabel(sundayNoon, QDate::fromJulianDay(today.day()).startOfDay()), "Yesterday");

  QSignalSpy turned(&today, &bridge::LocalToday::dayChanged);
  clock.set(localAt(monday.addDays(1), QTime(0, 0, 0, 100)));
  ASSERT_TRUE(turned.wait(10'000));
  EXPECT_EQ(turned.count(), 1);
  EXPECT_EQ(today.day(), monday.addDays(1).toJulianDay());
  // Seen from Tuesday, Sunday is two days back: its weekday, no longer "Yesterday".
  EXPECT_NE(bridge::dayLabel(sundayNoon, QDate::fromJulianDay(today.day()).startOfDay()), "Yesterday");
}

TEST(LocalToday, NothingIsAnnouncedWhileTheDayStays) {
  SettableClock clock;
  clock.set(localAt(QDate(2026, 12, 28), QTime(23, 59, 59, 300)));
  bridge::LocalToday today(clock.clock());
  QSignalSpy turned(&today, &bridge::LocalToday::dayChanged);
  // The timer wakes after midnight by the clock's reckoning; the clock stands still, so
  // the check finds the same day and waits again.
  EXPECT_FALSE(turned.wait(2'000));
  EXPECT_EQ(today.day(), QDate(2026, 12, 28).toJulianDay());
}

}  // namespace
