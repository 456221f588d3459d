/*
 * Supplies the non-template steps of the list diff. Matched old rows go through a longest
 * increasing subsequence search, whose members stay in place, and the removed rows are collapsed
 * into runs for Qt. The fingerprint and hash buffers are borrowed from thread-local storage and
 * handed back when their owners are destroyed, so later synchronisations on that thread reuse the
 * memory.
 */
#include "qml_bridge/list_model_sync.h"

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
    // The comparison is strict, so an equal value goes to the search and replaces the equal tail:
    // the later position wins.
    if (tails.empty() || values[std::size_t(tails.back())] < value) {
      // Above every tail: the search below would end past the last slot.
      if (!tails.empty()) predecessor[position] = tails.back();
      tails.push_back(std::int32_t(position));
      continue;
    }
    // Finds the first tail not below the value. For 2, 5, 3 the value 3 takes slot 1 from 5 with
    // position 0 as predecessor, so the walk visits positions 2, then 0.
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
  std::vector<qint64> sorted;
  if (std::is_sorted(rows.rbegin(), rows.rend())) {
    sorted.assign(rows.rbegin(), rows.rend());  // a diff lists its removals from the highest down
  } else {
    sorted = rows;
    std::sort(sorted.begin(), sorted.end());
  }
  std::vector<std::pair<qint64, qint64>> runs;
  for (qint64 row : sorted) {
    // Rows 5, 4, 2 become the runs (2, 2) and (4, 5).
    if (!runs.empty() && runs.back().second + 1 == row) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  return runs;
}

namespace detail {

// Only sets flags: the caller provides at least `count` entries, already zeroed.
void markLongestIncreasingSubsequence(const std::int32_t* values, std::size_t count, std::vector<char>& chosen) {
  walkLongestIncreasingSubsequence(values, count, [&](std::size_t position) { chosen[position] = 1; });
}

namespace {
constexpr std::size_t kKeptTables = 2;  // the old and the new list of one synchronisation
constexpr std::size_t kKeptSlots = std::size_t(1) << 18;
thread_local std::vector<std::vector<std::uint32_t>> keptTables;
}  // namespace

std::vector<std::uint32_t> FingerprintSet::takeTable() {
  if (keptTables.empty()) return {};
  // The old contents come along; the FingerprintSet constructor overwrites them with zeros.
  std::vector<std::uint32_t> table = std::move(keptTables.back());
  keptTables.pop_back();
  return table;
}

void FingerprintSet::giveBack(std::vector<std::uint32_t> table) {
  // A table that is too large, or finds both places taken, is freed on return.
  if (table.capacity() <= kKeptSlots && keptTables.size() < kKeptTables) keptTables.push_back(std::move(table));
}

namespace {
constexpr std::size_t kKeptHashes = std::size_t(1) << 17;  // hashes of 131,072 rows, 1 MB
thread_local std::vector<std::size_t> keptHashes;
}  // namespace

// Leaves the kept buffer empty, so a second holder on this thread starts with its own.
std::vector<std::size_t> KeptHashes::take() { return std::move(keptHashes); }

void KeptHashes::giveBack(std::vector<std::size_t> hashes) {
  // Of two returned buffers the roomier stays.
  if (hashes.capacity() <= kKeptHashes && hashes.capacity() > keptHashes.capacity()) keptHashes = std::move(hashes);
}

int toQtInt(qint64 value) {
  if (value < INT_MIN || value > INT_MAX) throw std::out_of_range("row or role number does not fit an int");
  return int(value);
}

}  // namespace detail

}  // namespace bridge
