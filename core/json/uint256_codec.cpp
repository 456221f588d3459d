#include "core/json/uint256_codec.h"

#include <cstdint>
#include <string>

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

// Why a text is not "0x" and one to 64 hex digits, checked in this order: a text
// longer than 66 characters is too long whatever it holds, and a bare "0x" counts
// as a missing prefix since no digit follows it.
enum class HexFault : std::uint8_t { None, TooLong, NoPrefix, NotHexDigit };

HexFault hexTextFault(std::string_view text) {
  if (text.size() > kMaxHexText) return HexFault::TooLong;
  if (text.size() < 3 || !text.starts_with("0x")) return HexFault::NoPrefix;
  for (char c : text.substr(2))
    if (!isHexDigit(c)) return HexFault::NotHexDigit;
  return HexFault::None;
}

// The kind of a JSON value as the failure of a 256-bit text names it.
std::string_view jsonKindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::Number:
    case TokenKind::NegativeNumber:
    case TokenKind::Unsigned: return "Number";
    case TokenKind::Boolean: return "Bool";
    case TokenKind::Object: return "Object";
    case TokenKind::Array: return "Array";
    case TokenKind::Null: return "Null";
    default: return tokenKindText(kind);
  }
}

}  // namespace

std::optional<UInt256> HexText::parse(std::string_view text) {
  if (hexTextFault(text) != HexFault::None) return std::nullopt;
  return UInt256::fromHex(text);
}

std::string HexText::format(const UInt256& value) { return "0x" + value.toHex(); }

void HexText::read(JsonReader& in, UInt256& value) {
  const TokenKind kind = in.peek();
  if (kind != TokenKind::String) in.fail("Expected string for UInt256, got=" + std::string(jsonKindName(kind)));
  const std::string_view text = in.readText();
  switch (hexTextFault(text)) {
    case HexFault::None: break;
    case HexFault::TooLong: in.fail("String value too long for UInt256: " + std::to_string(text.size()));
    case HexFault::NoPrefix: in.fail("UInt256 value has invalid leading 0");
    case HexFault::NotHexDigit: in.fail("UInt256 value has a character that is not a hex digit");
  }
  value = UInt256::fromHex(text);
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
