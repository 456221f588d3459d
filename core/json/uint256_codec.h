// The two JSON forms of an unsigned 256-bit field; each record names the form it
// uses: records::field("price", &StickerPackDto::price, records::HexText{}).
#pragma once

#include <string>
#include <string_view>

#include "core/json/field_table.h"
#include "core/utils/uint256.h"

namespace records {

// "0x" and one to 64 hexadecimal digits of either case, leading zeros allowed;
// written "0x" and lower-case digits without leading zeros ("0x0" for zero).
// read fails with a value error: "Expected string for UInt256, got=<kind>" for a
// value that is not a string, "String value too long for UInt256: <length>" for a
// text over 66 characters, "UInt256 value has invalid leading 0" for a text without
// the "0x" prefix or with nothing after it, and "UInt256 value has a character
// that is not a hex digit" for anything else after the prefix.
struct HexText {
  static void read(JsonReader& in, UInt256& value);
  static void write(JsonWriter& out, const UInt256& value);
  // Empty when `text` is not such a text (a value wider than 256 bits included).
  static std::optional<UInt256> parse(std::string_view text);
  static std::string format(const UInt256& value);
};

// Decimal digits, no sign; written without leading zeros ("0" for zero).
struct DecimalText {
  static void read(JsonReader& in, UInt256& value);
  static void write(JsonWriter& out, const UInt256& value);
  static std::optional<UInt256> parse(std::string_view text);
  static std::string format(const UInt256& value);
};

}  // namespace records
