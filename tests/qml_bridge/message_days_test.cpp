// The days of a message list in local time: which messages share a day and the line that
// opens a day, under a time zone the test sets (one far from UTC, so that a day in UTC
// and a local day differ).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <cstdlib>
#include <optional>
#include <ctime>
#include <string>

#include "qml_bridge/message_days.h"
#include "tests/support/environment.h"

namespace {

class MessageDays : public ::testing::Test {
 protected:
  void SetUp() override {
    // Auckland: UTC+13 in (southern) summer, so its day starts at 11:00 UTC the day before.
    m_zone.emplace("TZ", "Pacific/Auckland");
    ::tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  }
  void TearDown() override {
    m_zone.reset();
    ::tzset();
    QLocale::setDefault(QLocale::c());
  }
  // Milliseconds of a local wall-clock time in the test's zone.
  static std::int64_t local(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime).toMSecsSinceEpoch();
  }
  std::optional<test_env::Scoped> m_zone;
};

TEST_F(MessageDays, TheLineOfADayCountsCalendarDaysInLocalTime) {
  // Monday 28 December 2026, 00:30 local (27 December, 11:30 UTC).
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(local(2026, 12, 28, 0, 30));
  ASSERT_EQ(now.toUTC().date(), QDate(2026, 12, 27));
  const struct {
    std::int64_t at;
    const char* label;
  } cases[] = {
      {local(2026, 12, 28, 0, 0), "Today"},
      {local(2026, 12, 28, 23, 59), "Today"},  // later today (a clock set ahead)
      {local(2026, 12, 27, 23, 59), "Yesterday"},
      {local(2026, 12, 27, 0, 0), "Yesterday"},
      {local(2026, 12, 26, 12, 0), "Saturday"},
      {local(2026, 12, 22, 12, 0), "Tuesday"},
      {local(2026, 12, 21, 12, 0), "Monday 21 December"},  // a week ago: the date
      {local(2026, 1, 1, 12, 0), "Thursday 1 January"},
      {local(2025, 12, 31, 12, 0), "31 December 2025"},
      {local(2026, 12, 29, 9, 0), "Tuesday 29 December"},  // tomorrow
  };
  for (const auto& c : cases)
    EXPECT_EQ(bridge::dayLabel(c.at, now).toStdString(), c.label) << QDateTime::fromMSecsSinceEpoch(c.at).toString().toStdString();
}

TEST_F(MessageDays, TwoTimesShareADayByTheLocalCalendar) {
  // 23:59 and 00:01 local are one minute and two days apart; 00:01 and 23:59 of one day
  // are one day although the UTC dates differ.
  EXPECT_FALSE(bridge::onSameLocalDay(local(2026, 12, 27, 23, 59), local(2026, 12, 28, 0, 1)));
  EXPECT_TRUE(bridge::onSameLocalDay(local(2026, 12, 28, 0, 1), local(2026, 12, 28, 23, 59)));
  EXPECT_NE(QDateTime::fromMSecsSinceEpoch(local(2026, 12, 28, 0, 1)).toUTC().date(),
            QDateTime::fromMSecsSinceEpoch(local(2026, 12, 28, 23, 59)).toUTC().date());
  // Across the change to summer time (27 September 2026, 02:00 becomes 03:00).
  EXPECT_TRUE(bridge::onSameLocalDay(local(2026, 9, 27, 1, 0), local(2026, 9, 27, 23, 0)));
  EXPECT_FALSE(bridge::onSameLocalDay(local(2026, 9, 26, 23, 30), local(2026, 9, 27, 0, 30)));
}

}  // namespace
