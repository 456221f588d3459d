// A model's rows handed out read only: each row of a vector of shared pointers read as a
// pointer to const, so that a caller can look at a row but change it only through the
// model, which announces what changed. A plain class rather than a ranges view, which
// not every compiler the program builds with takes over the standard library's ranges.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace bridge {

template <class Row>
class ReadOnlyRows {
 public:
  using Stored = std::shared_ptr<Row>;
  using value_type = std::shared_ptr<const Row>;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::shared_ptr<const Row>;
    using difference_type = std::ptrdiff_t;
    using reference = value_type;
    using pointer = void;

    const_iterator() = default;
    explicit const_iterator(typename std::vector<Stored>::const_iterator at) : m_at(at) {}

    value_type operator*() const { return *m_at; }
    value_type operator[](difference_type n) const { return m_at[n]; }
    const_iterator& operator++() { ++m_at; return *this; }
    const_iterator operator++(int) { const_iterator before = *this; ++m_at; return before; }
    const_iterator& operator--() { --m_at; return *this; }
    const_iterator operator--(int) { const_iterator before = *this; --m_at; return before; }
    const_iterator& operator+=(difference_type n) { m_at += n; return *this; }
    const_iterator& operator-=(difference_type n) { m_at -= n; return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.m_at - b.m_at; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_at == b.m_at; }
    friend bool operator!=(const const_iterator& a, const const_iterator& b) { return a.m_at != b.m_at; }
    friend bool operator<(const const_iterator& a, const const_iterator& b) { return a.m_at < b.m_at; }
    friend bool operator>(const const_iterator& a, const const_iterator& b) { return a.m_at > b.m_at; }
    friend bool operator<=(const const_iterator& a, const const_iterator& b) { return a.m_at <= b.m_at; }
    friend bool operator>=(const const_iterator& a, const const_iterator& b) { return a.m_at >= b.m_at; }

   private:
    typename std::vector<Stored>::const_iterator m_at;
  };
  using iterator = const_iterator;

  explicit ReadOnlyRows(const std::vector<Stored>& rows) : m_rows(&rows) {}

  const_iterator begin() const { return const_iterator(m_rows->begin()); }
  const_iterator end() const { return const_iterator(m_rows->end()); }
  std::size_t size() const { return m_rows->size(); }
  bool empty() const { return m_rows->empty(); }
  value_type operator[](std::size_t row) const { return (*m_rows)[row]; }
  value_type front() const { return m_rows->front(); }
  value_type back() const { return m_rows->back(); }

 private:
  const std::vector<Stored>* m_rows;
};

}  // namespace bridge
