// A text key with its hash taken once, for a key that one change looks up in several hash
// tables in turn: a public key is 132 bytes, and hashing it costs more than the rest of a
// lookup. Tables keyed by text with KeyHash and KeyEqual find a HashedKey, a std::string or
// a std::string_view without copying it.
//
// KeyHash gives the values std::hash gives the text, so a table that moves to it keeps its
// buckets and the order it is walked in.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

class HashedKey {
 public:
  // The text is not copied: the key is valid while the text is.
  HashedKey(std::string_view text) : m_text(text), m_hash(std::hash<std::string_view>{}(text)) {}
  HashedKey(const std::string& text) : HashedKey(std::string_view(text)) {}
  HashedKey(const char* text) : HashedKey(std::string_view(text)) {}

  std::string_view text() const { return m_text; }
  std::size_t hash() const { return m_hash; }

 private:
  std::string_view m_text;
  std::size_t m_hash;
};

namespace hashed_key_detail {

template <class Key>
std::string_view textOf(const Key& key) {
  if constexpr (std::is_same_v<Key, HashedKey>) {
    return key.text();
  } else {
    return std::string_view(key);
  }
}

}  // namespace hashed_key_detail

struct KeyHash {
  using is_transparent = void;
  // Deliberately not noexcept: the standard library's tables then keep each key's hash in
  // its node, so that a lookup passing other keys of its bucket compares their hashes
  // instead of hashing each of them again.
  template <class Key>
  std::size_t operator()(const Key& key) const {
    if constexpr (std::is_same_v<Key, HashedKey>) {
      return key.hash();
    } else {
      return std::hash<std::string_view>{}(std::string_view(key));
    }
  }
};

struct KeyEqual {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const noexcept {
    return hashed_key_detail::textOf(a) == hashed_key_detail::textOf(b);
  }
};
