// Small functions the token service and its tasks share.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace token {

// The whole days between the same local clock time one calendar month ago and now:
// the previous month's length, a day less where the clock was put forward meanwhile.
std::int64_t daysInLastMonth();
// The same, counted back from a local date and time given as seconds of Unix time.
std::int64_t daysInLastMonthBefore(std::int64_t unixSeconds);

// The keys of the list that the set lacks, in list order, duplicates kept.
std::vector<std::string> keysNotInSet(const std::vector<std::string>& keys,
                                      const std::unordered_set<std::string>& set);

}  // namespace token
