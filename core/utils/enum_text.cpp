#include "core/utils/enum_text.h"

#include "core/errors.h"

#include <stdexcept>

namespace {

// Writes the normalised form of `text` from `out` on (room for text.size() characters)
// and gives its end.
char* normalizeInto(std::string_view text, char* out) {
  if (text.empty()) return out;
  *out++ = text.front();
  for (const char c : text.substr(1)) {
    if (c == '_') continue;
    *out++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

}  // namespace

std::string normalizeEnumText(std::string_view text) {
  std::string out(text.size(), '\0');
  out.resize(static_cast<std::size_t>(normalizeInto(text, out.data()) - out.data()));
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
  // Enum texts are short: one of a usual length is normalised into a text kept per
  // thread, so that a lookup (a signal's type, say) allocates nothing; a long one from
  // outside gets a text of its own, which the thread does not keep.
  constexpr std::size_t kKeptLength = 128;
  thread_local std::string kept;
  std::string longer;
  std::string& normalized = text.size() <= kKeptLength ? kept : longer;
  normalized.resize(text.size());
  normalized.resize(static_cast<std::size_t>(normalizeInto(text, normalized.data()) - normalized.data()));
  const auto it = m_positions.find(normalized);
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
