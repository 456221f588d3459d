#include "core/utils/enum_text.h"

#include "core/errors.h"

#include <stdexcept>

std::string normalizeEnumText(std::string_view text) {
  std::string out;
  if (text.empty()) return out;
  out.reserve(text.size());
  out.push_back(text.front());
  for (const char c : text.substr(1)) {
    if (c == '_') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

namespace enum_detail {

TextIndex::TextIndex(std::span<const std::string_view> texts) {
  m_positions.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Two texts that normalise alike: the earlier one wins.
    m_positions.emplace(normalizeEnumText(texts[i]), static_cast<int>(i));
  }
}

std::optional<int> TextIndex::find(std::string_view text) const {
  const auto it = m_positions.find(normalizeEnumText(text));
  if (it == m_positions.end()) return std::nullopt;
  return it->second;
}

void throwInvalidEnumValue(std::string_view text) {
  throw ValueError("Invalid enum value: " + std::string(text));
}

void throwIntNotInEnum() { throw ValueError("Can't convert int to enum"); }

void throwEnumValueWithoutText(std::int64_t value) {
  throw std::out_of_range("enum value without a text: " + std::to_string(value));
}

}  // namespace enum_detail
