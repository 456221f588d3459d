// Text names of enumerations and their parsing.
//
// An enumeration gets its texts by specialising EnumTexts next to its definition:
//
//   enum class ProviderHealth { Unknown, Up, Down };
//   template <> struct EnumTexts<ProviderHealth> {
//     static constexpr std::string_view kName = "ProviderHealth";
//     static constexpr std::array<std::string_view, 3> kTexts{"unknown", "up", "down"};
//   };
//
// kTexts[i] is the text of the value kFirst + i; kFirst is 0 unless the
// specialisation declares `static constexpr int kFirst = -3;` or the like.
// kName is the enumeration's own name, quoted by the record readers' failures.
// Such an enumeration then has enumText, parseEnum, intToEnum and a log text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

template <class E>
struct EnumTexts;

template <class E>
concept TextEnum = requires { EnumTexts<E>::kTexts; };

namespace enum_detail {

template <class E>
constexpr int firstValue() {
  if constexpr (requires { EnumTexts<E>::kFirst; }) {
    return EnumTexts<E>::kFirst;
  } else {
    return 0;
  }
}

// Normalised texts of one enumeration mapped to their positions in its table.
class TextIndex {
 public:
  explicit TextIndex(std::span<const std::string_view> texts);
  std::optional<int> find(std::string_view text) const;

 private:
  std::unordered_map<std::string, int> m_positions;
};

[[noreturn]] void throwInvalidEnumValue(std::string_view text);
[[noreturn]] void throwIntNotInEnum();
[[noreturn]] void throwEnumValueWithoutText(std::int64_t value);

}  // namespace enum_detail

// The form in which enum texts are compared: the first character as it is, every
// later ASCII capital lowered and every later underscore dropped.
std::string normalizeEnumText(std::string_view text);

namespace enum_detail {

// The text of a value, none for a number outside the table.
template <TextEnum E>
constexpr std::optional<std::string_view> textOf(E value) {
  constexpr auto& texts = EnumTexts<E>::kTexts;
  const auto position = static_cast<std::int64_t>(value) - firstValue<E>();
  if (position < 0 || position >= static_cast<std::int64_t>(texts.size())) return std::nullopt;
  return texts[static_cast<std::size_t>(position)];
}

}  // namespace enum_detail

// The text of a value; a value outside the table is a programming error.
template <TextEnum E>
std::string_view enumText(E value) {
  if (const auto text = enum_detail::textOf(value)) return *text;
  enum_detail::throwEnumValueWithoutText(static_cast<std::int64_t>(value));
}

// The value whose text equals the given text after normalising both; otherwise a
// ValueError "Invalid enum value: " followed by the text as given.
template <TextEnum E>
E parseEnum(std::string_view text) {
  static const enum_detail::TextIndex index(EnumTexts<E>::kTexts);
  if (const auto position = index.find(text)) {
    return static_cast<E>(*position + enum_detail::firstValue<E>());
  }
  enum_detail::throwInvalidEnumValue(text);
}

// The value of that number; a number outside the table is a ValueError
// "Can't convert int to enum".
template <TextEnum E>
E intToEnum(std::int64_t value) {
  const auto first = enum_detail::firstValue<E>();
  const auto count = static_cast<std::int64_t>(EnumTexts<E>::kTexts.size());
  if (value < first || value >= first + count) enum_detail::throwIntNotInEnum();
  return static_cast<E>(value);
}

// Log properties show an enum value by its text.
template <TextEnum E>
std::string logValueText(E value) {
  return std::string(enumText(value));
}

// The log text of a value whose number may come from outside the program: its
// text, "" for a number outside the table. Enumerations logged that way define
// their logValueText with it.
template <TextEnum E>
std::string logTextOrEmpty(E value) {
  return std::string(enum_detail::textOf(value).value_or(std::string_view{}));
}
