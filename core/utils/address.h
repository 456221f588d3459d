// A 20-byte account or contract address.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

class Address {
 public:
  constexpr Address() = default;
  explicit constexpr Address(const std::array<std::uint8_t, 20>& bytes) : m_bytes(bytes) {}

  // 40 hexadecimal digits after an optional "0x"/"0X". Fails with a ValueError:
  // "hex string too short", "<c> is not a hexadecimal character", "hex string too long".
  static Address fromHex(std::string_view text);

  const std::array<std::uint8_t, 20>& bytes() const { return m_bytes; }
  // "0x" and 40 lower-case hexadecimal digits.
  std::string toHex() const;

  friend constexpr bool operator==(const Address&, const Address&) = default;
  friend constexpr auto operator<=>(const Address&, const Address&) = default;

 private:
  std::array<std::uint8_t, 20> m_bytes{};
};

inline std::string logValueText(const Address& address) { return address.toHex(); }

// Reads a value of type T from a JSON value; `fieldName` names the value in errors.
template <class T>
T fromJson(const nlohmann::ordered_json& value, std::string_view fieldName);

// A JSON string holding an address; anything else fails with the ValueError
// "<fieldName> should be a string".
template <>
Address fromJson<Address>(const nlohmann::ordered_json& value, std::string_view fieldName);
