// Enums that travel as text: one table of value and text per enum, declared next to
// the enum and found by argument-dependent lookup.
//
//   enum class RpcProviderAuthType { NoAuth, BasicAuth };
//   constexpr auto enumTexts(records::Of<RpcProviderAuthType>) {
//     using enum RpcProviderAuthType;
//     return records::enumTable<RpcProviderAuthType>(
//         "RpcProviderAuthType", {{NoAuth, "no-auth"}, {BasicAuth, "basic-auth"}});
//   }
//
// Such an enum is read from and written as its text in every record; a text outside
// the table fails with "Invalid value for 'RpcProviderAuthType'".
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace records {

// The tag through which a type's field table or text table is found.
template <class T>
struct Of {};

template <class E, std::size_t N>
struct EnumTable {
  std::string_view name;
  std::array<std::pair<E, std::string_view>, N> entries;
};

template <class E, std::size_t N>
constexpr EnumTable<E, N> enumTable(std::string_view name,
                                    const std::pair<E, std::string_view> (&entries)[N]) {
  return {name, std::to_array(entries)};
}

template <class E>
concept TextEnum = std::is_enum_v<E> && requires { enumTexts(Of<E>{}); };

template <TextEnum E>
inline constexpr auto kEnumTexts = enumTexts(Of<E>{});

// The enum's own name, as its read failures quote it.
template <TextEnum E>
constexpr std::string_view enumName() {
  return kEnumTexts<E>.name;
}

// The value's text; empty for a value outside the table.
template <TextEnum E>
constexpr std::string_view enumText(E value) {
  for (const auto& [entry, text] : kEnumTexts<E>.entries)
    if (entry == value) return text;
  return {};
}

// The value whose text equals `text` byte for byte.
template <TextEnum E>
constexpr std::optional<E> enumFromText(std::string_view text) {
  for (const auto& [entry, entryText] : kEnumTexts<E>.entries)
    if (entryText == text) return entry;
  return std::nullopt;
}

}  // namespace records
