// An unsigned 256-bit integer whose arithmetic wraps modulo 2^256.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

class UInt256 {
 public:
  constexpr UInt256() = default;
  constexpr UInt256(std::uint64_t value) : m_limbs{value, 0, 0, 0} {}  // NOLINT: integers convert
  // From four 64-bit limbs, least significant first.
  static constexpr UInt256 fromLimbs(const std::array<std::uint64_t, 4>& limbs) {
    UInt256 v;
    v.m_limbs = limbs;
    return v;
  }

  // 10^exponent, wrapped.
  static UInt256 pow10(unsigned exponent);
  // A hexadecimal text with or without "0x"/"0X", wrapped; anything else is a
  // ValueError "[c] is not a hexadecimal character".
  static UInt256 fromHex(std::string_view text);
  // The same, where every "_" and blank right after a digit is skipped ("1_000" is
  // 0x1000), and more than 64 significant digits are a ValueError "value wider than 256
  // bits" rather than a wrapped value. Nothing may come before the first digit.
  static UInt256 fromSeparatedHex(std::string_view text);

  const std::array<std::uint64_t, 4>& limbs() const { return m_limbs; }
  bool isZero() const { return (m_limbs[0] | m_limbs[1] | m_limbs[2] | m_limbs[3]) == 0; }

  std::string toDecimal() const;
  // Lower-case hexadecimal without prefix and leading zeros ("0" for zero).
  std::string toHex() const;
  // The nearest double (the low digits of large values are lost).
  double toDouble() const;

  UInt256& operator+=(const UInt256& other);
  UInt256& operator-=(const UInt256& other);
  UInt256& operator*=(const UInt256& other);
  // Division by zero is a programming error (std::domain_error).
  UInt256& operator/=(const UInt256& other);
  UInt256& operator%=(const UInt256& other);
  // Quotient and remainder of one division (the dividend may be either output).
  static void divMod(const UInt256& dividend, const UInt256& divisor, UInt256& quotient, UInt256& remainder);

  friend UInt256 operator+(UInt256 a, const UInt256& b) { return a += b; }
  friend UInt256 operator-(UInt256 a, const UInt256& b) { return a -= b; }
  friend UInt256 operator*(UInt256 a, const UInt256& b) { return a *= b; }
  friend UInt256 operator/(UInt256 a, const UInt256& b) { return a /= b; }
  friend UInt256 operator%(UInt256 a, const UInt256& b) { return a %= b; }

  friend constexpr bool operator==(const UInt256&, const UInt256&) = default;
  friend constexpr std::strong_ordering operator<=>(const UInt256& a, const UInt256& b) {
    for (int i = 3; i >= 0; --i) {
      if (a.m_limbs[i] != b.m_limbs[i]) return a.m_limbs[i] <=> b.m_limbs[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  std::array<std::uint64_t, 4> m_limbs{};  // least significant first
};

// A decimal text: digits, where a "_" or a blank right after a digit is skipped;
// the value wraps modulo 2^256. The empty text is 0. Any other character is a
// ValueError "[c] is not a decimal character".
UInt256 parseUInt256(std::string_view text);

// parseUInt256 without wrapping: a value of more than 256 bits is a ValueError
// "value wider than 256 bits".
UInt256 parseUInt256Exact(std::string_view text);

// a * b without wrapping: a product of more than 256 bits is the same ValueError.
UInt256 multiplyExact(const UInt256& a, const UInt256& b);

// a + b, stopping at the largest value instead of wrapping: totals of amounts must
// not show less than their parts.
UInt256 saturatingAdd(const UInt256& a, const UInt256& b);

// parseUInt256, with every failure read as 0.
UInt256 parseUInt256OrZero(std::string_view text);

inline std::string logValueText(const UInt256& value) { return value.toDecimal(); }

