#include "qml_bridge/list_model_sync.h"

#include <cstring>

namespace bridge {

namespace {

// Patience sorting with predecessors; gives the chain's positions from the last one back.
template <class Value, class Visit>
void walkLongestIncreasingSubsequence(const Value* values, std::size_t count, Visit&& visit) {
  if (count == 0) return;
  std::vector<std::int32_t> predecessor(count, -1);
  std::vector<std::int32_t> tails;  // tails[t]: position of the smallest tail of a run of length t+1
  for (std::size_t position = 0; position < count; ++position) {
    const Value value = values[position];
    if (tails.empty() || values[std::size_t(tails.back())] < value) {
      // Above every tail: the search below would end past the last slot.
      if (!tails.empty()) predecessor[position] = tails.back();
      tails.push_back(std::int32_t(position));
      continue;
    }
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
    if (low > 0) predecessor[position] = tails[low - 1];
    tails[low] = std::int32_t(position);
  }
  for (std::int32_t position = tails.back(); position != -1; position = predecessor[std::size_t(position)])
    visit(std::size_t(position));
}

}  // namespace

std::vector<qsizetype> longestIncreasingSubsequence(const std::vector<qint64>& values) {
  std::vector<qsizetype> result;
  walkLongestIncreasingSubsequence(values.data(), values.size(),
                                   [&](std::size_t position) { result.push_back(qsizetype(position)); });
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

void markLongestIncreasingSubsequence(const std::int32_t* values, std::size_t count, std::vector<char>& chosen) {
  walkLongestIncreasingSubsequence(values, count, [&](std::size_t position) { chosen[position] = 1; });
}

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

std::size_t hashBytes(const void* data, std::size_t size) {
  // 8 bytes at a time, each word multiplied in and folded (in the manner of wyhash).
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ (size * 0xff51afd7ed558ccdULL);
  auto fold = [&h](std::uint64_t word) {
    const __uint128_t product = __uint128_t(h ^ word) * 0xc4ceb9fe1a85ec53ULL;
    h = std::uint64_t(product) ^ std::uint64_t(product >> 64);
  };
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    fold(word);
  }
  if (i < size) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    fold(word ^ 0x8000000000000000ULL);
  }
  return std::size_t(mixHash(h));
}

int toQtInt(qint64 value) {
  if (value < INT_MIN || value > INT_MAX) throw std::out_of_range("row or role number does not fit an int");
  return int(value);
}

}  // namespace detail

}  // namespace bridge
