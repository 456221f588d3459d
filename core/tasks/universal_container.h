// A small positional list of typed values: the pending arguments of a Debouncer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

enum class ValueKind : std::uint8_t { vkInt, vkString, vkFloat, vkBool, vkSeqInt, vkSeqString };

std::string_view valueKindName(ValueKind kind);

// One value; the variant's index is its ValueKind.
class Item {
 public:
  using Value = std::variant<std::int64_t, std::string, double, bool, std::vector<std::int64_t>,
                             std::vector<std::string>>;

  Item(std::int64_t value) : m_value(value) {}
  Item(std::string value) : m_value(std::move(value)) {}
  Item(double value) : m_value(value) {}
  Item(bool value) : m_value(value) {}
  Item(std::vector<std::int64_t> value) : m_value(std::move(value)) {}
  Item(std::vector<std::string> value) : m_value(std::move(value)) {}

  ValueKind kind() const { return static_cast<ValueKind>(m_value.index()); }
  const Value& value() const { return m_value; }

 private:
  Value m_value;
};

class UniversalContainer {
 public:
  // Appends a value (an Item or any payload an Item is made from), built in place.
  template <class V>
  void add(V&& value) {
    m_items.emplace_back(std::forward<V>(value));
  }
  void clear() { m_items.clear(); }
  std::size_t size() const { return m_items.size(); }

  // The value at the position as T (a copy). A position out of range or a value of
  // another kind is a programming error (std::logic_error), e.g. "Expected bool but
  // got vkString".
  template <class T>
  T get(std::size_t position) const;

 private:
  const Item& at(std::size_t position) const;
  [[noreturn]] static void wrongKind(std::string_view expected, ValueKind found);

  std::vector<Item> m_items;
};

template <class T>
T UniversalContainer::get(std::size_t position) const {
  const Item& item = at(position);
  if (const T* value = std::get_if<T>(&item.value())) return *value;
  if constexpr (std::is_same_v<T, bool>) wrongKind("bool", item.kind());
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) wrongKind("seq[string]", item.kind());
  else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) wrongKind("seq[int]", item.kind());
  else if constexpr (std::is_same_v<T, std::string>) wrongKind("string", item.kind());
  else if constexpr (std::is_same_v<T, double>) wrongKind("float", item.kind());
  else wrongKind("int", item.kind());
}
