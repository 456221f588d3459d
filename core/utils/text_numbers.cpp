/*
 * Wraps std::from_chars, treating leftover characters, overflow and empty text alike as failures.
 */
#include "core/utils/text_numbers.h"

#include "core/errors.h"

#include <charconv>
#include <string>

std::int64_t parseInt64(std::string_view text) {
  // digits may lose a leading plus, while text stays whole for the message. "+-5" keeps its plus
  // and so fails.
  std::string_view digits = text;
  // from_chars takes a '-' but not a '+'.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
    throw ValueError("invalid integer: " + std::string(text));
  }
  return value;
}
