#include "services/wallet_common/quantity_conversions.h"

#include <cmath>
#include <cstdint>

#include "core/errors.h"

namespace wallet_common {

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char lowerHex(char c) { return (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view withoutHexPrefix(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  return text;
}

constexpr std::size_t kMaxHexDigits = 64;

}  // namespace

std::string stripLeadingZeros(std::string_view digits) {
  std::size_t start = 0;
  while (start + 1 < digits.size() && digits[start] == '0') ++start;
  return std::string(digits.substr(start));
}

std::string normalizedWeiHexValue(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    throw ValueError("expected a 0x-prefixed hex quantity with at least one digit");
  const std::string_view digits = text.substr(2);
  for (const char c : digits)
    if (!isHexDigit(c)) throw ValueError("invalid hex digit in quantity");
  std::string significant = stripLeadingZeros(digits);
  if (significant.size() > kMaxHexDigits) throw ValueError("hex quantity exceeds 256 bits");
  for (char& c : significant) c = lowerHex(c);
  return "0x" + significant;
}

std::string gweiToWeiHex(double gwei) {
  const double wei = gwei * 1e9;
  if (!std::isfinite(wei)) throw ValueError("gwei amount is not a finite number");
  if (wei < 0) throw ValueError("gwei amount is negative");
  // 2^63 is exactly representable; anything from there on has no signed 64-bit form.
  if (wei >= 9223372036854775808.0) throw ValueError("gwei amount is too large");
  const auto truncated = static_cast<std::int64_t>(wei);
  return "0x" + stripLeadingZeros(UInt256(static_cast<std::uint64_t>(truncated)).toHex());
}

UInt256 uint256FromHex(std::string_view text) {
  const std::string_view digits = withoutHexPrefix(text);
  // Checked before the width, so that a bad character is named whatever the length.
  for (const char c : digits)
    if (!isHexDigit(c)) throw ValueError("[" + std::string(1, c) + "] is not a hexadecimal character");
  std::size_t start = 0;
  while (start < digits.size() && digits[start] == '0') ++start;
  if (digits.size() - start > kMaxHexDigits) throw ValueError("value wider than 256 bits");
  return UInt256::fromHex(digits);
}

}  // namespace wallet_common
