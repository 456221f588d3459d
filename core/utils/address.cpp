/*
 * Converts addresses between hexadecimal text and 20 bytes, with the JSON reader passing its
 * string through the same parser.
 */
#include "core/utils/address.h"

#include "core/errors.h"
#include "core/utils/hex.h"

#include <nlohmann/json.hpp>

Address Address::fromHex(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  // Length is checked from below first, so the loop can index 40 characters; excess length is
  // reported only after those prove to be digits.
  if (text.size() < 40) throw ValueError("hex string too short");
  std::array<std::uint8_t, 20> bytes{};
  for (std::size_t i = 0; i < 40; ++i) {
    const int digit = hexDigitValue(text[i]);
    if (digit < 0) throw ValueError(std::string(1, text[i]) + " is not a hexadecimal character");
    // The high digit comes first: "a5" makes the byte 10, then 10 * 16 + 5 = 165.
    bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] << 4 | digit);
  }
  if (text.size() > 40) throw ValueError("hex string too long");
  return Address(bytes);
}

std::string Address::toHex() const { return "0x" + ::toHex(m_bytes); }

template <>
Address fromJson<Address>(const nlohmann::ordered_json& value, std::string_view fieldName) {
  if (!value.is_string()) throw ValueError(std::string(fieldName) + " should be a string");
  return Address::fromHex(value.get_ref<const std::string&>());
}
