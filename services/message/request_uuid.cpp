/*
 * Splits the text at each "-", reads the five groups as hexadecimal numbers and packs them into
 * the two 64-bit halves of a Uuid. Any deviation in the number, length or digits of the groups
 * raises ValueError.
 */
#include "services/message/request_uuid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/utils/hex.h"

namespace message {

namespace {

std::uint64_t readGroup(std::string_view part, std::size_t maxDigits) {
  if (part.empty()) throw ValueError("UUID part is empty");
  // The longest group has 12 digits, or 48 bits, so the shifts below cannot overflow the 64-bit
  // value.
  if (part.size() > maxDigits) throw ValueError("UUID part is longer than expected");
  std::uint64_t value = 0;
  for (char c : part) {
    const int digit = hexDigitValue(c);
    if (digit < 0) throw ValueError("Invalid hex string: " + std::string(part));
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace

Uuid parseRequestUuid(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find('-', from);
    // The piece after the last "-" is added too, even when it is empty, so empty text gives one
    // part and a trailing "-" counts as one more.
    parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  if (parts.size() != 5) throw ValueError("UUID must consist of 5 parts separated with `-`");
  static constexpr std::array<std::size_t, 5> kDigits{8, 4, 4, 4, 12};
  std::array<std::uint64_t, 5> group{};
  for (std::size_t i = 0; i < parts.size(); ++i) group[i] = readGroup(parts[i], kDigits[i]);
  // Groups shorter than their field are filled with zeros on the left: "1-2-3-4-5" gives high
  // 0x0000000100020003 and low 0x0004000000000005.
  const std::uint64_t high = (group[0] << 32) | (group[1] << 16) | group[2];
  const std::uint64_t low = (group[3] << 48) | group[4];
  return Uuid(high, low);
}

}  // namespace message
