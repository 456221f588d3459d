// Enum values as the JSON strings of request values: the value's text, or "" for a
// value that has none (request values never fail on their input).
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/utils/enum_text.h"

namespace records::values {

template <TextEnum E>
std::string_view enumTextOrEmpty(E value) {
  constexpr auto& texts = EnumTexts<E>::kTexts;
  const auto position = static_cast<std::int64_t>(value) - enum_detail::firstValue<E>();
  if (position < 0 || position >= static_cast<std::int64_t>(texts.size())) return {};
  return texts[static_cast<std::size_t>(position)];
}

template <TextEnum E>
nlohmann::ordered_json enumValueJson(E value) {
  return nlohmann::ordered_json(enumTextOrEmpty(value));
}

}  // namespace records::values
