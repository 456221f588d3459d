// The machinery behind syncListModel (list_model_sync.h): the key tables, hashes and
// fingerprints that match old rows to new ones, the processor prefetches that keep those
// look-ups from waiting on memory, and the per-stretch comparison. Nothing here is for a
// model author; list_model_sync.h is the interface and states the contract.
#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/byte_words.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/row_vector.h"

namespace bridge {

template <class T>
struct ListModelDiff;

namespace detail {

// Whether the rows are std::shared_ptr to items, so that one object in both lists is
// one row unchanged.
template <class T>
inline constexpr bool kSharedItem = false;
template <class T>
inline constexpr bool kSharedItem<std::shared_ptr<T>> = true;

// Row values of the range, whether it is a std::vector, QList, RowVector or span.
template <class Range>
decltype(auto) rowAt(const Range& range, qsizetype row) {
  return *(std::ranges::begin(range) + row);
}

template <class Range>
qsizetype rowCountOf(const Range& range) {
  return qsizetype(std::ranges::size(range));
}

// The item behind a row: the row itself, or what a (smart) pointer row points at.
template <class Row>
decltype(auto) itemOf(Row& row) {
  if constexpr (requires { typename std::remove_cvref_t<Row>::element_type; } ||
                std::is_pointer_v<std::remove_cvref_t<Row>>) {
    return *row;
  } else {
    return (row);
  }
}

template <class K>
std::size_t hashKey(const K& key) {
  if constexpr (std::is_same_v<K, QString>) {
    return hashBytes(key.constData(), std::size_t(key.size()) * sizeof(QChar));
  } else if constexpr (std::is_same_v<K, QByteArray> || std::is_same_v<K, std::string>) {
    return hashBytes(key.data(), std::size_t(key.size()));
  } else if constexpr (requires { { key.hash() } -> std::convertible_to<std::size_t>; }) {
    return key.hash();  // a key type that hashes itself, well mixed, equal for equal keys
  } else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
    return mixHash(std::size_t(key));
  } else if constexpr (requires { qHash(key, std::size_t(0)); }) {
    return mixHash(std::size_t(qHash(key, std::size_t(0))));
  } else {
    return mixHash(std::hash<K>{}(key));
  }
}

// Asks the processor for the bytes of a text a little before they are read.
template <class V>
void prefetchText(const V& value) {
  if constexpr (std::is_same_v<V, QString> || std::is_same_v<V, QByteArray>) {
    __builtin_prefetch(value.constData());
  } else if constexpr (requires { value.prefetch(); }) {
    value.prefetch();
  }
}

// The keys of the old rows: the values the key callable gives, or pointers to them when it
// gives a reference into the row (no copy then).
template <class KeyResult>
class OldKeys {
 public:
  using Key = std::remove_cvref_t<KeyResult>;
  static constexpr bool kByReference = std::is_lvalue_reference_v<KeyResult>;

  void reserve(std::size_t count) { m_keys.reserve(count); }
  void add(KeyResult key) {
    if constexpr (kByReference) {
      m_keys.push_back(&key);
    } else {
      m_keys.push_back(std::move(key));
    }
  }
  std::size_t size() const { return m_keys.size(); }
  void prefetchEntry(std::size_t row) const { __builtin_prefetch(&m_keys[row]); }
  const Key& operator[](std::size_t row) const {
    if constexpr (kByReference) {
      return *m_keys[row];
    } else {
      return m_keys[row];
    }
  }

 private:
  std::vector<std::conditional_t<kByReference, const Key*, Key>> m_keys;
};

// Key -> old row, open addressing over the keys of the old rows. A key that occurs on
// several rows maps to the last of them; isLast(row) tells whether a row is the one its
// key maps to. The slots hold rows only (4 bytes each, about 1.5 slots per row) so that
// the table stays in the processor's cache; the hashes of the old rows are kept beside
// the keys, in row order.
template <class Keys>
class KeyIndex {
 public:
  explicit KeyIndex(const Keys& keys) : m_keys(keys), m_hashes(keys.size()), m_last(keys.size(), 1) {
    m_capacity = std::max<std::size_t>(64, keys.size() + keys.size() / 2 + 1);
    m_slots.assign(m_capacity, -1);
    for (std::size_t row = 0; row < keys.size(); ++row) m_hashes[row] = hashKey(keys[row]);
    // The slots are visited in random order; fetching a few rows ahead hides the wait.
    constexpr std::size_t kAhead = 16;
    for (std::size_t row = 0; row < keys.size(); ++row) {
      if (row + kAhead < keys.size()) __builtin_prefetch(&m_slots[slotOf(m_hashes[row + kAhead])], 1);
      insert(std::int32_t(row));
    }
  }

  // The old row of the key, or -1; `hash` is hashKey(key).
  template <class K>
  std::int32_t find(const K& key, std::size_t hash) const {
    for (std::size_t i = slotOf(hash);; i = next(i)) {
      const std::int32_t row = m_slots[i];
      if (row < 0) return -1;
      if (m_hashes[std::size_t(row)] == hash && !valuesDiffer<K>(m_keys[std::size_t(row)], key)) return row;
    }
  }

  bool isLast(std::size_t row) const { return m_last[row] != 0; }

  // A look-up reads the slot of the hash, then the hash and the key of the old row in that
  // slot, then (for a key held by reference) the key itself, then the key's text: dependent
  // reads at random places. A batch of look-ups fetches them in stages, each a few look-ups
  // ahead of the one that reads what the stage before it fetched.
  static constexpr bool kText = std::is_same_v<typename Keys::Key, QString> ||
                                std::is_same_v<typename Keys::Key, QByteArray>;
  static constexpr int kStages = 2 + int(Keys::kByReference) + int(kText);
  void prefetchStage(int stage, std::size_t hash) const {
    if (stage == 0) {
      __builtin_prefetch(&m_slots[slotOf(hash)]);
      return;
    }
    const std::int32_t row = m_slots[slotOf(hash)];
    if (row < 0) return;
    if (stage == 1) {
      __builtin_prefetch(&m_hashes[std::size_t(row)]);
      m_keys.prefetchEntry(std::size_t(row));
    } else if (Keys::kByReference && stage == 2) {
      __builtin_prefetch(&m_keys[std::size_t(row)]);
    } else {
      prefetchText(m_keys[std::size_t(row)]);
    }
  }


 private:
  std::size_t slotOf(std::size_t hash) const {
    return std::size_t((__uint128_t(hash) * m_capacity) >> 64);  // hash scaled to the capacity
  }
  std::size_t next(std::size_t slot) const { return slot + 1 == m_capacity ? 0 : slot + 1; }

  void insert(std::int32_t row) {
    const auto& key = m_keys[std::size_t(row)];
    const std::size_t hash = m_hashes[std::size_t(row)];
    for (std::size_t i = slotOf(hash);; i = next(i)) {
      std::int32_t& slot = m_slots[i];
      if (slot < 0) {
        slot = row;
        return;
      }
      if (m_hashes[std::size_t(slot)] == hash && !valuesDiffer(m_keys[std::size_t(slot)], key)) {
        m_last[std::size_t(slot)] = 0;
        slot = row;
        return;
      }
    }
  }

  const Keys& m_keys;
  std::vector<std::size_t> m_hashes;
  std::vector<char> m_last;
  std::vector<std::int32_t> m_slots;
  std::size_t m_capacity = 0;
};

// Marks the positions of longestIncreasingSubsequence in `chosen` (one flag per value).
void markLongestIncreasingSubsequence(const std::int32_t* values, std::size_t count, std::vector<char>& chosen);

// The position of the role that shows the key, when `changedRoles` is a RoleTable and the
// key is a text field of the row: anchored rows have equal keys, so it needs no comparison.
template <class T, class Key, class Changed>
int keyRoleOf(const T& row, Key& key, const Changed& changedRoles) {
  if constexpr (requires { changedRoles.textRoleAt(itemOf(row), nullptr); } &&
                std::is_same_v<std::invoke_result_t<Key&, const T&>, const QString&>) {
    return changedRoles.textRoleAt(itemOf(row), &key(row));
  } else {
    return -1;
  }
}

// The change test of one synchronisation: the prepared comparison of a RoleTable, the
// caller's changedRoles callable, or none (nullptr).
template <class T, class Changed>
class RowComparer {
 public:
  static constexpr bool kNone = std::is_null_pointer_v<Changed>;
  static constexpr bool kTable = requires(const Changed& table, const T& row) { table.comparison(itemOf(row), 0); };

  // `sample` is any row of the old list (or null when it is empty); `keyRole` the position
  // of a role that needs no comparison, or -1.
  RowComparer(Changed& changed, const T* sample, int keyRole) : m_changed(changed) {
    if constexpr (kTable) {
      if (sample) m_comparison.emplace(changed.comparison(itemOf(*sample), keyRole));
    }
  }

  // The roles that differ between two versions of a row.
  QList<int> changedRoles(const T& before, const T& after) const {
    if constexpr (kNone) {
      return {};
    } else if constexpr (kTable) {
      return m_comparison->changedRoles(itemOf(before), itemOf(after));
    } else {
      const auto roles = m_changed(before, after);
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(roles)>, QList<int>>) {
        return roles;
      } else {
        return QList<int>(std::ranges::begin(roles), std::ranges::end(roles));
      }
    }
  }

  // Asks the processor for the texts of a row a few rows before they are compared;
  // `key` is the row's key. A table knows every text field of the row, the key's too.
  template <class K>
  void prefetch(const T& row, const K& key) const {
    if constexpr (kTable) {
      m_comparison->prefetchTexts(itemOf(row));
    } else {
      prefetchText(key);
    }
  }

 private:
  template <bool Table, class = void>
  struct ComparisonOf {
    struct type {};
  };
  template <class Unused>
  struct ComparisonOf<true, Unused> {
    using type = decltype(std::declval<const Changed&>().comparison(itemOf(std::declval<const T&>()), 0));
  };
  using Comparison = typename ComparisonOf<kTable>::type;

  Changed& m_changed;
  std::optional<Comparison> m_comparison;
};

// A row or role number as Qt takes it.
int toQtInt(qint64 value);

}  // namespace detail

namespace detail {

// A set of 32-bit fingerprints of key hashes, in a table of about two slots per key, that
// tells whether a list may repeat a key: insert answers false when the fingerprint is
// already in its probe chain. A false "repeated" only sends the caller down the general
// road, which is exact for every list; the answer "distinct" is never wrong.
class FingerprintSet {
 public:
  explicit FingerprintSet(qsizetype count) : m_prints(takeTable()) {
    std::size_t capacity = 64;
    while (capacity < std::size_t(count) * 2) {
      capacity <<= 1;
      ++m_bits;
    }
    m_mask = capacity - 1;
    m_prints.assign(capacity, 0);
  }
  ~FingerprintSet() { giveBack(std::move(m_prints)); }
  FingerprintSet(const FingerprintSet&) = delete;
  FingerprintSet& operator=(const FingerprintSet&) = delete;

  bool insert(std::size_t hash) {
    const std::uint32_t print = std::uint32_t(hash) | 1u;
    for (std::size_t i = slotOf(hash);; i = (i + 1) & m_mask) {
      if (m_prints[i] == 0) {
        m_prints[i] = print;
        return true;
      }
      if (m_prints[i] == print) return false;
    }
  }
  void prefetch(std::size_t hash) const { __builtin_prefetch(&m_prints[slotOf(hash)], 1); }

 private:
  // Tables of earlier synchronisations on this thread, kept up to a size so that a large
  // list does not pay for fresh memory on every refresh.
  static std::vector<std::uint32_t> takeTable();
  static void giveBack(std::vector<std::uint32_t> table);

  std::size_t slotOf(std::size_t hash) const { return std::size_t(std::uint64_t(hash) >> (64 - m_bits)); }
  int m_bits = 6;
  std::size_t m_mask = 0;
  std::vector<std::uint32_t> m_prints;
};

// The hashes of a list's keys in row order, in a buffer of earlier synchronisations on this
// thread: a large list then pays neither for fresh memory (whose pages the system hands
// out one fault at a time) nor for zeroing it on every refresh.
class KeptHashes {
 public:
  explicit KeptHashes(std::size_t capacity) : m_hashes(take()) {
    m_hashes.clear();
    m_hashes.reserve(capacity);
  }
  ~KeptHashes() { giveBack(std::move(m_hashes)); }
  KeptHashes(const KeptHashes&) = delete;
  KeptHashes& operator=(const KeptHashes&) = delete;

  void push_back(std::size_t hash) { m_hashes.push_back(hash); }
  const std::size_t* data() const { return m_hashes.data(); }
  std::size_t size() const { return m_hashes.size(); }

 private:
  static std::vector<std::size_t> take();
  static void giveBack(std::vector<std::size_t> hashes);

  std::vector<std::size_t> m_hashes;
};

// Whether keys of these hashes are surely distinct (FingerprintSet), the set already
// holding those of the keys before them. The set is visited in random order: the slots are
// fetched a few hashes ahead.
inline bool hashesSurelyDistinct(FingerprintSet& prints, const std::size_t* hashes, std::size_t count) {
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < std::min(count, kAhead); ++i) prints.prefetch(hashes[i]);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) prints.prefetch(hashes[i + kAhead]);
    if (!prints.insert(hashes[i])) return false;
  }
  return true;
}

// The same for the keys of rows [first, end) of a list.
template <class KeyAt>
bool keysSurelyDistinct(FingerprintSet& prints, qsizetype first, qsizetype end, KeyAt&& keyAt) {
  std::vector<std::size_t> hashes;
  hashes.reserve(std::size_t(std::max<qsizetype>(end - first, 0)));
  for (qsizetype row = first; row < end; ++row) hashes.push_back(hashKey(keyAt(row)));
  return hashesSurelyDistinct(prints, hashes.data(), hashes.size());
}

// The general diff of old rows [oldFirst, oldEnd) against new rows [newFirst, newEnd),
// appended to `diff` with the rows of the whole lists: D1 to D6 on that stretch. `compare`
// (old row, new row) records an anchored pair.
template <class T, class NewRange, class Key, class Compare>
void diffStretch(const RowVector<T>& items, const NewRange& newItems, Key& key, qsizetype oldFirst,
                 qsizetype oldEnd, qsizetype newFirst, qsizetype newEnd, ListModelDiff<T>& diff,
                 Compare&& compare) {
  using Keys = OldKeys<std::invoke_result_t<Key&, const T&>>;
  const qsizetype oldCount = oldEnd - oldFirst;
  const qsizetype newCount = newEnd - newFirst;

  // D1: key table over the old rows (numbered from oldFirst).
  Keys oldKeys;
  oldKeys.reserve(std::size_t(oldCount));
  for (qsizetype row = oldFirst; row < oldEnd; ++row) oldKeys.add(key(items[row]));
  const KeyIndex<Keys> table(oldKeys);

  // D2: matches (old row, new row) in new-row order; partner[j] is new row j's old row.
  // A new row whose key equals that of the old row at the same place, where that old row
  // is the last with its key, is that row's partner without a look-up.
  std::vector<std::int32_t> partner(std::size_t(newCount), -1);
  std::vector<std::size_t> hashes;  // of the new rows that need a look-up, in row order
  std::vector<std::int32_t> lookups;
  for (qsizetype row = 0; row < newCount; ++row) {
    const auto& newKey = key(rowAt(newItems, newFirst + row));
    if (row < oldCount && table.isLast(std::size_t(row)) &&
        !valuesDiffer<typename Keys::Key>(oldKeys[std::size_t(row)], newKey)) {
      partner[std::size_t(row)] = std::int32_t(row);
    } else {
      hashes.push_back(hashKey(newKey));
      lookups.push_back(std::int32_t(row));
    }
  }
  // The look-ups visit the table and the old keys in random order; their reads are
  // fetched in stages ahead of use (KeyIndex).
  constexpr std::size_t kStage = 6;  // look-ups between two stages
  constexpr auto kStages = std::size_t(KeyIndex<Keys>::kStages);
  const std::size_t lookupCount = lookups.size();
  for (std::size_t i = 0; i < lookupCount + kStages * kStage; ++i) {
    for (std::size_t stage = 0; stage < kStages; ++stage) {
      const std::size_t ahead = i - stage * kStage;  // the look-up this stage serves now
      if (i >= stage * kStage && ahead < lookupCount) table.prefetchStage(int(stage), hashes[ahead]);
    }
    if (i < kStages * kStage) continue;
    const std::size_t lookup = i - kStages * kStage;
    const qsizetype row = lookups[lookup];
    partner[std::size_t(row)] = table.find(key(rowAt(newItems, newFirst + row)), hashes[lookup]);
  }
  std::vector<std::int32_t> matchedOldRows;
  matchedOldRows.reserve(std::size_t(std::min(oldCount, newCount)));
  for (std::int32_t old : partner)
    if (old >= 0) matchedOldRows.push_back(old);

  // D3, D4: anchors among the matches, anchored flags of the old rows.
  std::vector<char> isAnchor(matchedOldRows.size(), 0);
  markLongestIncreasingSubsequence(matchedOldRows.data(), matchedOldRows.size(), isAnchor);
  std::vector<char> anchored(std::size_t(oldCount), 0);
  const auto anchorCount = qsizetype(std::count(isAnchor.begin(), isAnchor.end(), char(1)));
  diff.inserts.reserve(diff.inserts.size() + std::size_t(newCount - anchorCount));
  diff.removals.reserve(diff.removals.size() + std::size_t(oldCount - anchorCount));

  // D5: classification of the new rows.
  std::size_t match = 0;
  for (qsizetype row = 0; row < newCount; ++row) {
    const std::int32_t old = partner[std::size_t(row)];
    if (old < 0 || !isAnchor[match++]) {
      diff.inserts.push_back({qint64(newFirst + row), rowAt(newItems, newFirst + row)});
      diff.changed = true;
      continue;
    }
    anchored[std::size_t(old)] = 1;
    compare(oldFirst + old, newFirst + row);
  }

  // D6: removals, highest old row first.
  for (qsizetype row = oldCount - 1; row >= 0; --row) {
    if (!anchored[std::size_t(row)]) {
      diff.removals.push_back(qint64(oldFirst + row));
      diff.changed = true;
    }
  }
}

}  // namespace detail

}  // namespace bridge
