#include "qml_bridge/list_model_sync.h"

namespace bridge {

std::vector<qsizetype> longestIncreasingSubsequence(const std::vector<qint64>& values) {
  std::vector<qsizetype> result;
  if (values.empty()) return result;
  std::vector<qsizetype> predecessor(values.size(), -1);
  std::vector<qsizetype> tails;  // tails[t]: position of the smallest tail of a run of length t+1
  for (qsizetype position = 0; position < qsizetype(values.size()); ++position) {
    const qint64 value = values[std::size_t(position)];
    std::size_t low = 0;
    std::size_t high = tails.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (values[std::size_t(tails[middle])] < value) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    if (low > 0) predecessor[std::size_t(position)] = tails[low - 1];
    if (low == tails.size()) {
      tails.push_back(position);
    } else {
      tails[low] = position;
    }
  }
  for (qsizetype position = tails.back(); position != -1; position = predecessor[std::size_t(position)])
    result.push_back(position);
  std::reverse(result.begin(), result.end());
  return result;
}

std::vector<std::pair<qint64, qint64>> groupConsecutiveRows(const std::vector<qint64>& rows) {
  std::vector<qint64> sorted(rows);
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<qint64, qint64>> runs;
  for (qint64 row : sorted) {
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  return runs;
}

namespace detail {

std::size_t mixHash(std::size_t hash) {
  // The finaliser of MurmurHash3: spreads keys whose hashes differ only in high bits
  // (Qt's integer hashes are the identity) over the low bits the table uses.
  std::uint64_t h = hash;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return std::size_t(h);
}

int toQtInt(qint64 value) {
  if (value < INT_MIN || value > INT_MAX) throw std::out_of_range("row or role number does not fit an int");
  return int(value);
}

}  // namespace detail

}  // namespace bridge
