#include "services/message/message_cursor.h"

namespace message {

void MessageCursor::setValue(const std::string& value) {
  if (value.empty() || value == m_value) {
    m_exhausted = true;
  } else {
    m_value = value;
  }
  m_pending = false;
}

bool MessageCursor::isOlderThan(std::string_view value) const {
  // std::string_view compares as unsigned bytes through char_traits<char>::compare.
  return std::string_view(m_value).compare(value) < 0;
}

std::string cursorValueOf(std::string_view id, std::int64_t clock) {
  constexpr std::size_t kWidth = 64;
  const bool negative = clock < 0;
  // The magnitude as unsigned, so the most negative clock has one too.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(clock) + 1 : static_cast<std::uint64_t>(clock);
  const std::string digits = std::to_string(magnitude);
  std::string text;
  text.reserve(kWidth + id.size());
  if (negative) text.push_back('-');
  text.append(kWidth - text.size() - digits.size(), '0');
  text.append(digits);
  text.append(id);
  return text;
}

}  // namespace message
