#include "core/json/uint256_codec.h"

namespace records {

namespace {

// "0x" and 64 digits: every digit more would make the value wider than 256 bits.
constexpr std::size_t kMaxHexText = 66;
// The largest value in decimal; a longer or greater digit text does not fit.
constexpr std::string_view kMaxDecimal =
    "115792089237316195423570985008687907853269984665640564039457584007913129639935";

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool digitsOnly(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<UInt256> HexText::parse(std::string_view text) {
  if (text.size() > kMaxHexText || text.size() < 3 || text[0] != '0' || text[1] != 'x')
    return std::nullopt;
  for (char c : text.substr(2))
    if (!isHexDigit(c)) return std::nullopt;
  return UInt256::fromHex(text);
}

std::string HexText::format(const UInt256& value) { return "0x" + value.toHex(); }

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
  if (!digitsOnly(text)) return std::nullopt;
  const auto firstSignificant = text.find_first_not_of('0');
  const std::string_view significant =
      firstSignificant == std::string_view::npos ? std::string_view() : text.substr(firstSignificant);
  if (significant.size() > kMaxDecimal.size() ||
      (significant.size() == kMaxDecimal.size() && significant > kMaxDecimal))
    return std::nullopt;
  return parseUInt256(significant);
}

std::string DecimalText::format(const UInt256& value) { return value.toDecimal(); }

void DecimalText::read(JsonReader& in, UInt256& value) {
  const std::string_view text = in.readText();
  const auto parsed = parse(text);
  if (!parsed) in.fail(digitsOnly(text) ? "decimal value wider than 256 bits" : "decimal value expected");
  value = *parsed;
}

void DecimalText::write(JsonWriter& out, const UInt256& value) { out.string(format(value)); }

}  // namespace records
