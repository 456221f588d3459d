// The row sequence of a list model: a vector with the usual operations, indexed by row.
//
// While syncListModel applies a diff, the sequence carries a gap at the row being worked
// on: removing or inserting a run moves only the rows between the previous run and this
// one, so a synchronisation costs one move per row however many runs it has (a plain vector
// would shift the whole tail for each run). Indexing and size() see the gap at every
// moment, so a view that reads rows inside a notification reads the current state. Outside
// a synchronisation the gap is closed and the sequence is a plain vector.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bridge {

namespace detail {
struct RowVectorEditor;
}

template <class T>
class RowVector {
 public:
  using value_type = T;
  using size_type = qsizetype;

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;
    using Owner = std::conditional_t<Const, const RowVector, RowVector>;

    Iterator() = default;
    Iterator(Owner* owner, qsizetype row) : m_owner(owner), m_row(row) {}
    operator Iterator<true>() const { return {m_owner, m_row}; }

    reference operator*() const { return (*m_owner)[m_row]; }
    pointer operator->() const { return &(*m_owner)[m_row]; }
    reference operator[](difference_type n) const { return (*m_owner)[m_row + n]; }
    Iterator& operator++() { ++m_row; return *this; }
    Iterator operator++(int) { Iterator old = *this; ++m_row; return old; }
    Iterator& operator--() { --m_row; return *this; }
    Iterator operator--(int) { Iterator old = *this; --m_row; return old; }
    Iterator& operator+=(difference_type n) { m_row += n; return *this; }
    Iterator& operator-=(difference_type n) { m_row -= n; return *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.m_row - b.m_row; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_row == b.m_row; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_row <=> b.m_row; }

   private:
    Owner* m_owner = nullptr;
    qsizetype m_row = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  RowVector() = default;
  RowVector(std::initializer_list<T> rows) : m_data(rows) {}
  template <std::ranges::input_range Range>
    requires(!std::is_same_v<std::remove_cvref_t<Range>, RowVector>)
  explicit RowVector(const Range& rows) : m_data(std::ranges::begin(rows), std::ranges::end(rows)) {}

  qsizetype size() const { return qsizetype(m_data.size()) - m_gapLength; }
  bool empty() const { return size() == 0; }

  // Every member that can change a row, a writable accessor included, counts as an edit.
  const T& operator[](qsizetype row) const { return m_data[physical(row)]; }
  T& operator[](qsizetype row) { ++m_edits; return m_data[physical(row)]; }
  const T& at(qsizetype row) const { return m_data[physical(checked(row))]; }
  T& at(qsizetype row) { ++m_edits; return m_data[physical(checked(row))]; }
  const T& front() const { return at(0); }
  const T& back() const { return at(size() - 1); }

  iterator begin() { ++m_edits; return {this, 0}; }
  iterator end() { ++m_edits; return {this, size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Ordinary changes; callers tell Qt about them (a reset, or the row notifications).
  void reserve(qsizetype rows) { m_data.reserve(std::size_t(rows + m_gapLength)); }
  // A row is copied or moved straight into its slot: taking it by value would make a
  // copy and then move that into the slot, a second pass over every field of the row.
  void append(const T& row) { emplace_back(row); }
  void append(T&& row) { emplace_back(std::move(row)); }
  void push_back(const T& row) { emplace_back(row); }
  void push_back(T&& row) { emplace_back(std::move(row)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    closeGap();
    ++m_edits;
    return m_data.emplace_back(std::forward<Args>(args)...);
  }
  void insert(qsizetype row, T value) {
    closeGap();
    ++m_edits;
    if (row < 0 || row > size()) throw std::out_of_range("RowVector::insert: row out of range");
    m_data.insert(m_data.begin() + row, std::move(value));
  }
  void erase(qsizetype row) {
    closeGap();
    ++m_edits;
    checked(row);
    m_data.erase(m_data.begin() + row);
  }
  void clear() {
    ++m_edits;
    m_data.clear();
    m_gapBegin = m_gapLength = 0;
  }
  template <std::ranges::input_range Range>
  void assign(const Range& rows) {
    clear();
    m_data.assign(std::ranges::begin(rows), std::ranges::end(rows));
  }

  // The rows as a plain vector (a copy).
  std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

  friend bool operator==(const RowVector& a, const RowVector& b) {
    return std::ranges::equal(a, b);
  }

 private:
  friend struct detail::RowVectorEditor;

  std::size_t physical(qsizetype row) const {
    return std::size_t(row + (row >= m_gapBegin ? m_gapLength : 0));
  }
  qsizetype checked(qsizetype row) const {
    if (row < 0 || row >= size()) throw std::out_of_range("RowVector: row out of range");
    return row;
  }

  // Moves the gap so that it starts at `row`; only the rows between the old and the new
  // place move. Slots inside the gap hold no data (default or moved-from values).
  void moveGapTo(qsizetype row) {
    if (m_gapLength > 0 && row < m_gapBegin) {
      std::move_backward(m_data.begin() + row, m_data.begin() + m_gapBegin,
                         m_data.begin() + m_gapBegin + m_gapLength);
    } else if (m_gapLength > 0 && row > m_gapBegin) {
      std::move(m_data.begin() + m_gapBegin + m_gapLength, m_data.begin() + row + m_gapLength,
                m_data.begin() + m_gapBegin);
    }
    m_gapBegin = row;
  }

  // Removes rows first..last (valid rows), releasing them.
  void removeRows(qsizetype first, qsizetype last) {
    ++m_edits;
    moveGapTo(last + 1);
    for (qsizetype row = first; row <= last; ++row) m_data[std::size_t(row)] = T{};
    m_gapBegin = first;
    m_gapLength += last - first + 1;
  }

  // Makes room for `rows` insertions without further allocation.
  void reserveGap(qsizetype rows) {
    if (m_gapLength >= rows) return;
    std::vector<T> data;
    data.reserve(std::size_t(size() + rows));
    auto gapStart = m_data.begin() + m_gapBegin;
    data.insert(data.end(), std::make_move_iterator(m_data.begin()), std::make_move_iterator(gapStart));
    data.resize(data.size() + std::size_t(rows));
    data.insert(data.end(), std::make_move_iterator(gapStart + m_gapLength),
                std::make_move_iterator(m_data.end()));
    m_data = std::move(data);
    m_gapLength = rows;
  }

  // Inserts one row at `row` (0..size()); the gap must have room (reserveGap).
  void insertRow(qsizetype row, T value) {
    if (m_gapLength == 0) reserveGap(1);
    ++m_edits;
    moveGapTo(row);
    m_data[std::size_t(row)] = std::move(value);
    ++m_gapBegin;
    --m_gapLength;
  }

  void closeGap() {
    if (m_gapLength == 0) return;
    moveGapTo(size());
    m_data.erase(m_data.begin() + size(), m_data.end());
    m_gapBegin = m_gapLength = 0;
  }

  std::vector<T> m_data;
  qsizetype m_gapBegin = 0;   // first row behind the gap
  qsizetype m_gapLength = 0;  // empty slots at m_data[m_gapBegin ...]
  // The key hashes, row by row, of the last list a synchronisation found free of repeated
  // keys: a later list whose hashes are these very ones repeats no key either, so an
  // unchanged list is told apart from one that repeats a key without a hash set. It is a
  // check against the rows' current keys, never a claim about them, so no change of the
  // rows needs to clear it.
  mutable std::vector<std::size_t> m_distinctKeyHashes;
  // The edits so far, and their count when a synchronisation last found the rows, as they
  // stood, free of repeated keys. Rows not edited since, given again as the very same shared
  // items, repeat no key: an item in a list is never changed in place, the rule that lets
  // the very same item skip its comparison.
  std::uint64_t m_edits = 0;
  mutable std::optional<std::uint64_t> m_distinctKeysAtEdit;
};

namespace detail {

// The gap operations, for applyListModelDiff only, and the key hashes a synchronisation
// keeps.
struct RowVectorEditor {
  template <class T>
  static void removeRows(RowVector<T>& rows, qsizetype first, qsizetype last) {
    rows.removeRows(first, last);
  }
  template <class T>
  static void reserveGap(RowVector<T>& rows, qsizetype count) {
    rows.reserveGap(count);
  }
  template <class T>
  static void insertRow(RowVector<T>& rows, qsizetype row, T value) {
    rows.insertRow(row, std::move(value));
  }
  template <class T>
  static void closeGap(RowVector<T>& rows) {
    rows.closeGap();
  }
  template <class T>
  static std::vector<std::size_t>& distinctKeyHashes(const RowVector<T>& rows) {
    return rows.m_distinctKeyHashes;
  }
  template <class T>
  static void markKeysDistinct(const RowVector<T>& rows) {
    rows.m_distinctKeysAtEdit = rows.m_edits;
  }
  template <class T>
  static bool keysDistinctSinceLastEdit(const RowVector<T>& rows) {
    return rows.m_distinctKeysAtEdit == rows.m_edits;
  }
};

}  // namespace detail

}  // namespace bridge
