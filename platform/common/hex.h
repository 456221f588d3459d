// Hexadecimal digits, written once for every layer: one digit, a byte as two digits,
// bytes as text and an unsigned number as an Ethereum quantity ("0x", then its digits
// without leading zeros; "0x0" for zero).
#pragma once

#include <string>

namespace platform {

enum class HexCase { Lower, Upper };

constexpr char hexDigit(unsigned value, HexCase letterCase = HexCase::Lower) {
  return (letterCase == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF")[value & 0xF];
}

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
constexpr int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline void appendHexByte(std::string& out, unsigned char byte, HexCase letterCase = HexCase::Lower) {
  out += hexDigit(byte >> 4, letterCase);
  out += hexDigit(byte & 0xF, letterCase);
}

// Two digits for each byte of a range of bytes (or chars), in order.
template <class Bytes>
std::string hexOfBytes(const Bytes& bytes, HexCase letterCase = HexCase::Lower) {
  std::string out;
  out.reserve(std::size(bytes) * 2);
  for (const auto b : bytes) appendHexByte(out, static_cast<unsigned char>(b), letterCase);
  return out;
}

// Any unsigned integer type, the 128-bit one of the local backend's amounts included.
template <class Unsigned>
std::string hexQuantity(Unsigned value) {
  if (value == 0) return "0x0";
  std::string digits;
  for (; value != 0; value >>= 4) digits.insert(digits.begin(), hexDigit(static_cast<unsigned>(value & 0xF)));
  return "0x" + digits;
}

}  // namespace platform
