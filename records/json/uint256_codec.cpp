/*
 * Carries 256-bit unsigned integers through JSON as text, in a hex and a decimal form. In both,
 * parse answers nullopt for bad text, and read turns that into a reader failure that tells a too
 * wide value from a malformed one.
 */
#include "records/json/uint256_codec.h"

namespace records {

namespace {

// "0x" and 64 digits: every digit more would make the value wider than 256 bits.
constexpr std::size_t kMaxHexText = 66;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Needs a lower-case "0x" and at least one digit, so "0x" alone is refused. Leading zeros are
// accepted but count towards the length limit.
std::optional<UInt256> HexText::parse(std::string_view text) {
  if (text.size() > kMaxHexText || text.size() < 3 || text[0] != '0' || text[1] != 'x')
    return std::nullopt;
  UInt256 value = 0;
  for (char c : text.substr(2)) {
    const int digit = hexDigit(c);
    if (digit < 0) return std::nullopt;
    // Each digit adds four bits: "0x1f" goes from 1 to 1 * 16 + 15 = 31. The length limit keeps
    // the shift from pushing bits out.
    value = (value << 4) | static_cast<unsigned>(digit);
  }
  return value;
}

std::string HexText::format(const UInt256& value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "0x";
  bool leading = true;
  for (int shift = 252; shift >= 0; shift -= 4) {
    const auto digit = static_cast<unsigned>((value >> shift) & 0xF);
    // Leading zeros are dropped, but the last digit is kept, so zero gives "0x0" and not a bare
    // "0x".
    if (leading && digit == 0 && shift != 0) continue;
    leading = false;
    text.push_back(kDigits[digit]);
  }
  return text;
}

void HexText::read(JsonReader& in, UInt256& value) {
  const std::string_view text = in.readText();
  const auto parsed = parse(text);
  if (!parsed) {
    if (text.size() > kMaxHexText && text.starts_with("0x")) in.fail("hex value wider than 256 bits");
    in.fail("hex value expected");
  }
  value = *parsed;
}

void HexText::write(JsonWriter& out, const UInt256& value) { out.string(format(value)); }

std::optional<UInt256> DecimalText::parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const UInt256 max = ~UInt256(0);
  UInt256 value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Tested before multiplying, because this type wraps silently on overflow. With a maximum of
    // 255, value 25 and digit 6 give (255 - 6) / 10 = 24, so 256 is refused, while digit 5 gives
    // 25 and passes.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::string DecimalText::format(const UInt256& value) { return value.str(); }

void DecimalText::read(JsonReader& in, UInt256& value) {
  const std::string_view text = in.readText();
  const auto parsed = parse(text);
  if (!parsed) {
    // Parsing refuses a non-empty text of digits only when it is too large, so this test picks the
    // message.
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    in.fail(digitsOnly ? "decimal value wider than 256 bits" : "decimal value expected");
  }
  value = *parsed;
}

void DecimalText::write(JsonWriter& out, const UInt256& value) { out.string(format(value)); }

}  // namespace records
