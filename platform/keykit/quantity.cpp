#include "platform/keykit/quantity.h"

namespace keykit {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// word = word * base + digit; false when the result does not fit.
bool multiplyAdd(Word& word, unsigned base, unsigned digit) {
  unsigned carry = digit;
  for (std::size_t i = word.size(); i-- > 0;) {
    const unsigned next = word[i] * base + carry;
    word[i] = static_cast<std::uint8_t>(next & 0xff);
    carry = next >> 8;
  }
  return carry == 0;
}

}  // namespace

std::optional<Word> parseUnsigned(std::string_view text) {
  Word word{};
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  if (hex) text.remove_prefix(2);
  else if (text.empty()) return std::nullopt;
  for (const char c : text) {
    const int digit = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (digit < 0 || !multiplyAdd(word, hex ? 16 : 10, static_cast<unsigned>(digit))) return std::nullopt;
  }
  return word;
}

Bytes shortest(std::span<const std::uint8_t> bigEndian) {
  std::size_t first = 0;
  while (first < bigEndian.size() && bigEndian[first] == 0) ++first;
  return Bytes(bigEndian.begin() + static_cast<long>(first), bigEndian.end());
}

std::string quantityText(std::span<const std::uint8_t> bigEndian) {
  std::string digits = toHex(shortest(bigEndian));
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
  for (; value; value >>= 8) out.insert(out.begin(), static_cast<std::uint8_t>(value & 0xff));
  return out;
}

}  // namespace keykit
