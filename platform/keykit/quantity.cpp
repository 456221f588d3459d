/*
 * Reads number texts into 32-byte big-endian words and converts big-endian bytes to and from
 * shortest form, hex text and 64-bit integers. quantityText and toUint64 both strip zero bytes
 * through shortest, so padded and unpadded input give the same result.
 */
#include "platform/keykit/quantity.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/common/hex.h"

namespace keykit {

std::optional<Word> parseUnsigned(std::string_view text) {
  using Unsigned = boost::multiprecision::uint256_t;
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  if (hex) text.remove_prefix(2);
  else if (text.empty()) return std::nullopt;
  const unsigned base = hex ? 16 : 10;
  const Unsigned largest = std::numeric_limits<Unsigned>::max();
  Unsigned value = 0;
  for (const char c : text) {
    const int digit = hex ? platform::hexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    // Tests before multiplying, as uint256_t would wrap. With a limit of 255, value 25 and digit 6
    // in base 10, (255 - 6) / 10 = 24 is less than 25, so 256 is refused.
    if (digit < 0 || value > (largest - unsigned(digit)) / base) return std::nullopt;
    value = value * base + unsigned(digit);
  }
  Bytes bytes;  // most significant first, at least one
  boost::multiprecision::export_bits(value, std::back_inserter(bytes), 8);
  Word word{};
  // Right-aligns the bytes: 256 exports as 01 00 and fills word[30] and word[31].
  std::copy(bytes.begin(), bytes.end(), word.end() - static_cast<long>(bytes.size()));
  return word;
}

Bytes shortest(std::span<const std::uint8_t> bigEndian) {
  std::size_t first = 0;
  while (first < bigEndian.size() && bigEndian[first] == 0) ++first;
  return Bytes(bigEndian.begin() + static_cast<long>(first), bigEndian.end());
}

std::string quantityText(std::span<const std::uint8_t> bigEndian) {
  std::string digits = toHex(shortest(bigEndian));
  // shortest removes whole bytes, so one zero digit can remain: 0x0f becomes "0f" and then "0xf".
  const auto nonZero = digits.find_first_not_of('0');
  return nonZero == std::string::npos ? "0x0" : "0x" + digits.substr(nonZero);
}

std::optional<std::uint64_t> toUint64(std::span<const std::uint8_t> bigEndian) {
  const Bytes bytes = shortest(bigEndian);
  if (bytes.size() > 8) return std::nullopt;
  std::uint64_t value = 0;
  for (const std::uint8_t b : bytes) value = value << 8 | b;
  return value;
}

Bytes fromUint64(std::uint64_t value) {
  Bytes out;
  // Zero skips the loop and gives no bytes.
  for (; value; value >>= 8) out.insert(out.begin(), static_cast<std::uint8_t>(value & 0xff));
  return out;
}

}  // namespace keykit
