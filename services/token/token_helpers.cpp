/*
 * Works out the length of the last calendar month and filters key lists against a set.
 */
#include "services/token/token_helpers.h"

#include <QDateTime>

namespace token {

std::int64_t daysInLastMonthBefore(std::int64_t unixSeconds) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::LocalTime);
  const QDate previousMonth = now.date().addMonths(-1);
  // On 15 March 2023 the previous month has 28 days, so `back` is 15 February; the division drops
  // any part of a day.
  const QDateTime back = now.addDays(-previousMonth.daysInMonth());
  constexpr std::int64_t kSecondsPerDay = 86400;
  return back.secsTo(now) / kSecondsPerDay;
}

std::int64_t daysInLastMonth() { return daysInLastMonthBefore(QDateTime::currentSecsSinceEpoch()); }

std::vector<std::string> keysNotInSet(const std::vector<std::string>& keys,
                                      const std::unordered_set<std::string>& set) {
  std::vector<std::string> missing;
  for (const auto& key : keys)
    if (!set.contains(key)) missing.push_back(key);
  return missing;
}

}  // namespace token
