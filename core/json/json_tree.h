// Value builders: a record as a JSON tree, for callers that place it inside a
// larger tree of their own. Members keep the record's writing order.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"

namespace records {

// A JSON text as a tree, read with the record rules: the depth limit, linear time
// in the members, unpaired surrogates and ill-formed UTF-8 as U+FFFD, repeated
// names an error. Text after the value is not looked at. Raises ReaderError.
nlohmann::ordered_json treeFromText(std::string_view text);

// The same for a backend reply or a card signal that may be anything: a text that does
// not read as JSON gives a discarded value (is_discarded()) instead of an error.
nlohmann::ordered_json treeOrDiscarded(std::string_view text);

// A tree as compact text with ill-formed UTF-8 replaced by U+FFFD instead of the
// exception a plain dump() raises; for trees that hold outside text.
std::string dumpText(const nlohmann::ordered_json& tree);

namespace detail {

// Whether the text is well-formed UTF-8 as the reader takes it (no surrogates, nothing
// above U+10FFFF, no overlong forms).
bool isWellFormedUtf8(std::string_view text);

// A text as the reader gives it back: itself when it is well-formed UTF-8, else with
// U+FFFD in place of each ill-formed sequence.
nlohmann::ordered_json textTree(const std::string& text);

template <class T>
nlohmann::ordered_json treeOf(const T& value);

template <class T>
struct Nullable : std::false_type {};
template <class T>
struct Nullable<std::optional<T>> : std::true_type {};
template <class T>
struct Nullable<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// A record's members, each as treeOf gives it, in the order its text has them.
template <class R>
struct RecordTree {
  using Fn = void (*)(nlohmann::ordered_json&, const R&);
  static constexpr auto& kT = kTable<R>;
  static constexpr std::size_t kSize = std::tuple_size_v<std::remove_cvref_t<decltype(kT.fields)>>;

  template <std::size_t I>
  static void member(nlohmann::ordered_json& tree, const R& record) {
    constexpr auto& f = std::get<I>(kT.fields);
    using F = std::remove_cvref_t<decltype(f)>;
    auto& slot = tree[std::string(f.key)];
    // A field with a codec of its own is taken as that codec writes it.
    if constexpr (std::is_same_v<typename F::CodecType, Codec<typename F::Member>>) {
      slot = treeOf(record.*(f.member));
    } else {
      std::string text;
      JsonWriter out(text);
      F::CodecType::write(out, record.*(f.member));
      slot = treeFromText(text);
    }
  }
  // The text's order: the fields of the most derived level of the table first.
  template <std::size_t... I>
  static constexpr std::array<Fn, kSize> members(std::index_sequence<I...>) {
    const std::array<Fn, kSize> byField{&member<I>...};
    const std::array<int, kSize> levelOf{std::get<I>(kT.fields).level...};
    std::array<Fn, kSize> byText{};
    std::size_t placed = 0;
    for (int level = kT.levels - 1; level >= 0; --level)
      for (std::size_t i = 0; i < kSize; ++i)
        if (levelOf[i] == level) byText[placed++] = byField[i];
    return byText;
  }
  static constexpr auto kMembers = members(std::make_index_sequence<kSize>{});
};

// The tree the value's text reads back as, built without the text: plain values,
// records, lists, optionals and shared records directly; a value with a codec of its
// own (raw trees, enums, big numbers) through its text.
template <class T>
nlohmann::ordered_json treeOf(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return textTree(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    // The reader reads an integer that is not negative as unsigned.
    if (value >= 0) return static_cast<std::uint64_t>(value);
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<std::uint64_t>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) return nullptr;
    return static_cast<double>(value);
  } else if constexpr (Record<T> && std::is_base_of_v<RecordCodec<T>, Codec<T>>) {
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    for (auto member : RecordTree<T>::kMembers) member(tree, value);
    return tree;
  } else if constexpr (IsList<T>::value) {
    nlohmann::ordered_json tree = nlohmann::ordered_json::array();
    for (const auto& element : value) tree.push_back(treeOf(element));
    return tree;
  } else if constexpr (Nullable<T>::value) {
    if (!value) return nullptr;
    return treeOf(*value);
  } else {
    return treeFromText(toJson(value));
  }
}

}  // namespace detail

// The value's tree: the same tree as its text read back, treeFromText(toJson(value)).
template <class T>
nlohmann::ordered_json toTree(const T& value) {
  return detail::treeOf(value);
}

}  // namespace records
