// Hexadecimal text of bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

enum class HexCase { Lower, Upper };

std::string toHex(std::span<const std::uint8_t> bytes, HexCase letterCase = HexCase::Lower);

// The value of one hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
constexpr int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
