/*
 * Filters one list by a linear search of the other, so the cost grows with the product of both
 * lengths.
 */
#include "core/utils/int_lists.h"

#include <algorithm>

std::vector<std::int64_t> intersectInts(const std::vector<std::int64_t>& first,
                                        const std::vector<std::int64_t>& second) {
  std::vector<std::int64_t> result;
  for (const auto value : first) {
    if (std::find(second.begin(), second.end(), value) != second.end()) result.push_back(value);
  }
  return result;
}
