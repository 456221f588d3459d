// Brings a list model's rows in line with a freshly computed list and tells Qt exactly what
// happened, so that QML views keep the delegates, scroll position and selection of the
// rows that survive.
//
//   bridge::syncListModel(model, m_items, newItems, key, changedRoles, done);
//
//   model         the BridgeListModel that owns `items`
//   items         its RowVector<T>, the sequence that rowCount and data read
//   newItems      any random-access sized range of T: the wanted rows in the wanted order
//   key           T -> key (QString, QByteArray, std::string or an integer): identity of a
//                 row across refreshes
//   changedRoles  (old T, new T) -> QList<int> of the roles that differ, ascending; or a
//                 RoleTable of the row type, which compares every role; or nullptr: an
//                 anchored row is then never updated
//   done          () -> void, called after a change of rows (usually emits countChanged);
//                 or nullptr
//
// T is a value record (copied) or a std::shared_ptr to an item (the model then holds the
// very objects of newItems for inserted and updated rows). A shared item is never changed
// in place once in a list: the very same item given again counts as unchanged.
//
// What Qt is told:
//   - old list empty, new not: one reset, then done; new list empty, old not: one reset,
//     then done; both empty: nothing.
//   - otherwise no reset. Rows are matched by key; the matched rows that keep their relative
//     order (a longest increasing subsequence of their old rows) stay in place ("anchored");
//     every other old row is removed and every other new row inserted, so a row that moved
//     is removed and inserted again. Notifications, in this order: removal runs of
//     consecutive rows, highest first; dataChanged for the anchored rows whose roles
//     changed, one per run of consecutive rows with identical role lists, rows numbered
//     after the removals; insertion runs, ascending; then done, if any row was inserted or
//     removed. An anchored row with no changed role keeps its old item.
//   - a key repeated in the old list matches its last row (earlier ones are removed); a key
//     repeated in the new list anchors its last occurrence (earlier ones are inserted). So
//     a list of repeated keys given again unchanged still removes and inserts the earlier
//     rows of each repeated key.
//
// newItems is read only before the first notification, so a caller may hand over a list
// that a view's handler can change (a data source's own list, read in place).
//
// Cost: O((n + m) log m) to compare, one move per row to apply; rows of shared items given
// again unchanged, once found free of repeated keys, one pointer comparison each. An error raised by key or
// changedRoles comes before any notification and leaves the model unchanged; an error
// raised by done reaches the caller after everything is applied. Main thread only; the
// callables must not change the model.
#pragma once

#include <QList>
#include <QtGlobal>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/list_model_sync_detail.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/row_vector.h"

namespace bridge {

template <class T>
struct ListModelDiff {
  struct Insert {
    qint64 row;  // row in the new list
    T item;
  };
  struct Update {
    qint64 row;  // old row
    T item;
    QList<int> roles;  // never empty
  };
  std::vector<Insert> inserts;   // ascending new rows
  std::vector<qint64> removals;  // old rows, highest first
  std::vector<Update> updates;   // in new-list order
  bool changed = false;
};

// The positions of a longest strictly increasing subsequence of `values`, ascending. Among
// equally long ones, the one whose chain ends at the last tail of patience sorting, so of
// equal values the later one is kept.
std::vector<qsizetype> longestIncreasingSubsequence(const std::vector<qint64>& values);

// The rows sorted ascending and collapsed into maximal runs of consecutive numbers, each
// given as (first, last).
std::vector<std::pair<qint64, qint64>> groupConsecutiveRows(const std::vector<qint64>& rows);

// For changedRoles callables that list their checks one by one: appends `role` when the
// field's two values differ (valuesDiffer: texts by bytes, a NaN always differs).
template <class V>
void appendIfDiffers(QList<int>& roles, const V& before, const V& after, int role) {
  if (valuesDiffer(before, after)) roles.append(role);
}

// The diff phase: compares the current rows with the new list. Changes nothing.
//
// Most refreshes keep most rows in place, so the rows are first walked in step from both
// ends while their keys match. When that common head and tail cover much of the lists and
// no key occurs twice in either list, their rows are anchored as they stand (the general
// steps would anchor exactly these: every other match lies between them) and only the
// stretch in between goes through the key table and the subsequence search. Repeated keys
// take the general road over the whole lists, which gives them their rules.
template <class T, class NewRange, class Key, class Changed = std::nullptr_t>
ListModelDiff<T> computeListModelDiff(const RowVector<T>& items, const NewRange& newItems, Key&& key,
                                      Changed&& changedRoles = nullptr) {
  ListModelDiff<T> diff;
  const qsizetype oldCount = items.size();
  const qsizetype newCount = detail::rowCountOf(newItems);
  if (oldCount > INT_MAX || newCount > INT_MAX) throw std::length_error("syncListModel: more rows than Qt can show");

  // Rows not edited since a synchronisation found their keys distinct, given again as the
  // very same items in the same order: nothing differs, and only the two lists of pointers
  // are read.
  if constexpr (detail::kSharedItem<T>) {
    if (oldCount == newCount && detail::RowVectorEditor::keysDistinctSinceLastEdit(items)) {
      qsizetype row = 0;
      while (row < oldCount && items[row] == detail::rowAt(newItems, row)) ++row;
      if (row == oldCount) return diff;
    }
  }

  const int keyRole = oldCount > 0 ? detail::keyRoleOf(items[0], key, changedRoles) : -1;
  using Comparer = detail::RowComparer<T, std::remove_reference_t<Changed>>;
  const Comparer comparer(changedRoles, oldCount > 0 ? &items[0] : nullptr, keyRole);
  auto compare = [&](qsizetype oldRow, qsizetype newRow) {
    if constexpr (!Comparer::kNone) {
      const auto& after = detail::rowAt(newItems, newRow);
      QList<int> roles = comparer.changedRoles(items[oldRow], after);
      if (!roles.isEmpty()) {
        diff.updates.push_back({qint64(oldRow), after, std::move(roles)});
        diff.changed = true;
      }
    }
  };

  // Common head, by key, compared on the way while its rows are in the cache. The rows'
  // texts lie elsewhere on the heap; waiting for each in turn would cost more than the
  // comparisons, so they are fetched kAhead rows before their use.
  const qsizetype shorter = std::min(oldCount, newCount);
  auto oldKeyAt = [&](qsizetype row) -> decltype(auto) { return key(items[row]); };
  auto newKeyAt = [&](qsizetype row) -> decltype(auto) { return key(detail::rowAt(newItems, row)); };
  constexpr qsizetype kAhead = 8;
  auto fetchTexts = [&](qsizetype row) {
    const T& oldRow = items[row];
    const auto& newRow = detail::rowAt(newItems, row);
    comparer.prefetch(oldRow, key(oldRow));
    comparer.prefetch(newRow, key(newRow));
  };
  for (qsizetype row = 0; row < std::min(shorter, kAhead); ++row) fetchTexts(row);
  // The head's keys are the same in both lists, so each is hashed here, while its text is
  // in the cache for the walk, and the hashes serve whichever road follows: the fingerprint
  // set that tells whether an unchanged list repeats a key, or the fingerprint sets of both
  // lists.
  detail::KeptHashes headHashes{std::size_t(shorter)};
  qsizetype head = 0;
  for (; head < shorter; ++head) {
    // The very same item in both lists: same key, and no role of it differs from itself.
    // Only its key is read, for its hash. The items ahead are fetched on the way, and the
    // key texts of those already fetched, when the key is a reference into the item (a key
    // copied would wait for its text to count the copy).
    if constexpr (detail::kSharedItem<T>) {
      if (items[head] == detail::rowAt(newItems, head)) {
        if (head + 2 * kAhead < shorter) __builtin_prefetch(items[head + 2 * kAhead].get());
        if constexpr (std::is_lvalue_reference_v<decltype(oldKeyAt(head))>)
          if (head + kAhead < shorter) detail::prefetchText(oldKeyAt(head + kAhead));
        headHashes.push_back(detail::hashKey(oldKeyAt(head)));
        continue;
      }
    }
    if (head + kAhead < shorter) fetchTexts(head + kAhead);
    decltype(auto) oldKey = oldKeyAt(head);
    if (valuesDiffer(oldKey, newKeyAt(head))) break;
    headHashes.push_back(detail::hashKey(oldKey));
    compare(head, head);
  }
  auto generalRoad = [&] {
    diff.updates.clear();
    diff.changed = false;
    detail::diffStretch(items, newItems, key, 0, oldCount, 0, newCount, diff, compare);
    return std::move(diff);
  };

  // Every key in its old place (an unchanged list, or one whose rows changed only in their
  // values): when no key repeats, every row stays where it is and the walk was the whole
  // comparison. A repeated key takes the general road, which gives it its rules: of the
  // rows sharing a key only the last stays, the earlier ones are removed and inserted again.
  // Keys whose hashes are all those of the last list found free of repeats, row by row, are
  // free of repeats too: the rows given again unchanged skip the hash set.
  if (head == oldCount && head == newCount) {
    std::vector<std::size_t>& proven = detail::RowVectorEditor::distinctKeyHashes(items);
    if (proven.size() == headHashes.size() && std::equal(proven.begin(), proven.end(), headHashes.data())) {
      if constexpr (detail::kSharedItem<T>) detail::RowVectorEditor::markKeysDistinct(items);
      return diff;
    }
    detail::FingerprintSet prints(oldCount);
    if (!detail::hashesSurelyDistinct(prints, headHashes.data(), headHashes.size())) return generalRoad();
    proven.assign(headHashes.data(), headHashes.data() + headHashes.size());
    if constexpr (detail::kSharedItem<T>) detail::RowVectorEditor::markKeysDistinct(items);
    return diff;
  }

  // Common tail, by key; the stretch between head and tail is diffed when head and tail
  // cover much of the lists and neither list repeats a key.
  qsizetype tail = 0;
  while (head + tail < shorter && !valuesDiffer(oldKeyAt(oldCount - 1 - tail), newKeyAt(newCount - 1 - tail))) ++tail;
  if ((head + tail) * 2 < std::max(oldCount, newCount)) return generalRoad();

  // The head's hashes go into the fingerprint sets of both lists; each set is visited in
  // random order, in a pass of its own.
  detail::FingerprintSet oldPrints(oldCount);
  if (!detail::hashesSurelyDistinct(oldPrints, headHashes.data(), headHashes.size()) ||
      !detail::keysSurelyDistinct(oldPrints, head, oldCount, oldKeyAt))
    return generalRoad();
  detail::FingerprintSet newPrints(newCount);
  if (!detail::hashesSurelyDistinct(newPrints, headHashes.data(), headHashes.size()) ||
      !detail::keysSurelyDistinct(newPrints, head, newCount, newKeyAt))
    return generalRoad();
  if (head < oldCount - tail || head < newCount - tail)
    detail::diffStretch(items, newItems, key, head, oldCount - tail, head, newCount - tail, diff, compare);
  for (qsizetype i = tail; i > 0; --i) compare(oldCount - i, newCount - i);
  return diff;
}

// The apply phase: carries a diff out on the model's rows with the Qt notifications. The
// diff's items are moved into `items`.
template <class T>
void applyListModelDiff(BridgeListModel& model, RowVector<T>& items, ListModelDiff<T>& diff) {
  if (!diff.changed) return;
  struct GapCloser {
    RowVector<T>& rows;
    ~GapCloser() { detail::RowVectorEditor::closeGap(rows); }
  } closer{items};

  // A2: removal runs, highest first.
  const auto removalRuns = groupConsecutiveRows(diff.removals);
  for (auto run = removalRuns.rbegin(); run != removalRuns.rend(); ++run) {
    if (run->first < 0 || run->second >= items.size())
      throw std::out_of_range("applyListModelDiff: removal outside the rows");
    model.notifyBeginRemove(detail::toQtInt(run->first), detail::toQtInt(run->second));
    detail::RowVectorEditor::removeRows(items, run->first, run->second);
    model.notifyEndRemove();
  }

  // A3: updates, numbered as after the removals, grouped by consecutive rows and equal roles.
  if (!diff.updates.empty()) {
    std::vector<qint64> removed(diff.removals);
    std::stable_sort(removed.begin(), removed.end());
    std::vector<std::size_t> byOldRow(diff.updates.size());
    for (std::size_t i = 0; i < byOldRow.size(); ++i) byOldRow[i] = i;
    std::stable_sort(byOldRow.begin(), byOldRow.end(), [&](std::size_t a, std::size_t b) {
      return diff.updates[a].row < diff.updates[b].row;
    });
    std::vector<qint64> rowAfter(diff.updates.size());
    std::size_t below = 0;
    for (std::size_t i : byOldRow) {
      while (below < removed.size() && removed[below] < diff.updates[i].row) ++below;
      rowAfter[i] = diff.updates[i].row - qint64(below);
    }
    struct Entry {
      qint64 row;
      std::size_t update;
    };
    std::vector<Entry> entries;
    entries.reserve(diff.updates.size());
    for (std::size_t i = 0; i < diff.updates.size(); ++i)
      if (rowAfter[i] >= 0 && rowAfter[i] < items.size()) entries.push_back({rowAfter[i], i});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.row < b.row; });

    std::vector<T> replaced;
    for (std::size_t start = 0; start < entries.size();) {
      const QList<int>& roles = diff.updates[entries[start].update].roles;
      std::size_t end = start + 1;
      while (end < entries.size() && entries[end].row == entries[end - 1].row + 1 &&
             diff.updates[entries[end].update].roles == roles)
        ++end;
      for (std::size_t i = start; i < end; ++i)
        replaced.push_back(std::exchange(items[entries[i].row], std::move(diff.updates[entries[i].update].item)));
      QList<int> qtRoles;
      qtRoles.reserve(roles.size());
      for (int role : roles) qtRoles.append(detail::toQtInt(role));
      model.notifyDataChanged(detail::toQtInt(entries[start].row), detail::toQtInt(entries[end - 1].row),
                              qtRoles);
      replaced.clear();  // the replaced items live until their notification is out
      start = end;
    }
  }

  // A4: insertion runs of consecutive new rows, ascending.
  if (!diff.inserts.empty()) {
    // The diff lists its insertions in ascending order as a rule: the sort is then skipped.
    auto byRow = [](const auto& a, const auto& b) { return a.row < b.row; };
    if (!std::is_sorted(diff.inserts.begin(), diff.inserts.end(), byRow))
      std::stable_sort(diff.inserts.begin(), diff.inserts.end(), byRow);
    detail::RowVectorEditor::reserveGap(items, qsizetype(diff.inserts.size()));
    for (std::size_t start = 0; start < diff.inserts.size();) {
      std::size_t end = start + 1;
      while (end < diff.inserts.size() && diff.inserts[end].row == diff.inserts[end - 1].row + 1) ++end;
      const qint64 count = qint64(end - start);
      const qint64 first = std::clamp<qint64>(diff.inserts[start].row, 0, items.size());
      model.notifyBeginInsert(detail::toQtInt(first), detail::toQtInt(first + count - 1));
      for (std::size_t i = start; i < end; ++i)
        detail::RowVectorEditor::insertRow(items, first + qint64(i - start), std::move(diff.inserts[i].item));
      model.notifyEndInsert();
      start = end;
    }
  }
}

// The routine: see the top of this file.
template <class T, class NewRange, class Key, class Changed = std::nullptr_t, class Done = std::nullptr_t>
void syncListModel(BridgeListModel& model, RowVector<T>& items, const NewRange& newItems, Key&& key,
                   Changed&& changedRoles = nullptr, Done&& done = nullptr) {
  auto finish = [&] {
    if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<Done>>) done();
  };
  const bool oldEmpty = items.empty();
  const bool newEmpty = detail::rowCountOf(newItems) == 0;
  if (oldEmpty && newEmpty) return;
  if (oldEmpty || newEmpty) {
    RowVector<T> rows(newItems);  // taken before the views are told
    model.notifyBeginReset();
    items = std::move(rows);
    model.notifyEndReset();
    finish();
    return;
  }
  ListModelDiff<T> diff = computeListModelDiff(items, newItems, key, changedRoles);
  if (!diff.changed) return;
  applyListModelDiff(model, items, diff);
  if (!diff.inserts.empty() || !diff.removals.empty()) finish();
}

}  // namespace bridge
