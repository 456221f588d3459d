/*
 * Does 256-bit arithmetic on four 64-bit limbs, least significant first, with 128-bit
 * intermediates where a product or sum carries over. Texts are read one digit at a time through
 * mulAddSmall, and decimal text is written by repeated divModSmall. Boost takes over only for
 * divisors wider than one limb and for turning values wider than one limb into a double. The
 * operators wrap silently, so the helpers that must not wrap find an overflow from the carry or by
 * comparing the wrapped result with the inputs.
 */
#include "core/utils/uint256.h"

#include "core/errors.h"
#include "core/utils/hex.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <stdexcept>

namespace {

using BigUnsigned = boost::multiprecision::uint256_t;
using u128 = unsigned __int128;

BigUnsigned toBig(const UInt256& value) {
  BigUnsigned big;
  const auto& limbs = value.limbs();
  // import_bits reads the most significant chunk first by default, hence the reverse iterators
  // over the limbs.
  boost::multiprecision::import_bits(big, limbs.rbegin(), limbs.rend(), 64);
  return big;
}

UInt256 fromBig(const BigUnsigned& big) {
  std::array<std::uint64_t, 4> mostFirst{};
  std::array<std::uint64_t, 4> limbs{};
  auto end = boost::multiprecision::export_bits(big, mostFirst.begin(), 64);
  const auto count = static_cast<std::size_t>(end - mostFirst.begin());
  // export_bits writes the most significant limb first and leaves out leading zero limbs, so the
  // order is turned round over count entries only: 2^64 arrives as {1, 0} and becomes {0, 1, 0,
  // 0}.
  for (std::size_t i = 0; i < count; ++i) limbs[i] = mostFirst[count - 1 - i];
  return UInt256::fromLimbs(limbs);
}

// value = value * factor + addend, wrapped; answers whether the result wrapped.
bool mulAddSmall(std::array<std::uint64_t, 4>& limbs, std::uint64_t factor, std::uint64_t addend) {
  u128 carry = addend;
  for (auto& limb : limbs) {
    // Cannot overflow 128 bits: with every operand at 2^64-1 the sum is (2^64-1) * 2^64, so the
    // carry again fits in 64 bits.
    const u128 product = static_cast<u128>(limb) * factor + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
  return carry != 0;
}

[[noreturn]] void throwTooWide() { throw ValueError("value wider than 256 bits"); }

// Divides in place by a non-zero divisor and returns the remainder.
std::uint64_t divModSmall(std::array<std::uint64_t, 4>& limbs, std::uint64_t divisor) {
  u128 remainder = 0;
  // Long division from the top limb down. The remainder stays below the divisor, so each partial
  // quotient fits in one limb.
  for (int i = 3; i >= 0; --i) {
    const u128 current = (remainder << 64) | limbs[i];
    limbs[i] = static_cast<std::uint64_t>(current / divisor);
    remainder = current % divisor;
  }
  return static_cast<std::uint64_t>(remainder);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

UInt256 UInt256::pow10(unsigned exponent) {
  // The powers that fit in 256 bits are worked out once; the larger ones wrap.
  static const std::array<UInt256, 78> kPowers = [] {
    // 10^77 is the largest power of ten below 2^256, which makes 78 entries with 10^0.
    std::array<UInt256, 78> powers;
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
      powers[i] = powers[i - 1];
      mulAddSmall(powers[i].m_limbs, 10, 0);
    }
    return powers;
  }();
  if (exponent < kPowers.size()) return kPowers[exponent];
  UInt256 value = kPowers.back();
  // Starts from 10^77 and multiplies exponent - 77 times, so an exponent of 78 takes one wrapped
  // step.
  for (unsigned i = kPowers.size() - 1; i < exponent; ++i) mulAddSmall(value.m_limbs, 10, 0);
  return value;
}

UInt256 UInt256::fromHex(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  UInt256 value;
  for (const char c : text) {
    const int digit = hexDigitValue(c);
    if (digit < 0) throw ValueError("[" + std::string(1, c) + "] is not a hexadecimal character");
    // The carry is ignored, so of a longer text only the last 64 digits count. An empty text or a
    // bare "0x" gives 0.
    mulAddSmall(value.m_limbs, 16, static_cast<std::uint64_t>(digit));
  }
  return value;
}

std::string UInt256::toDecimal() const {
  if (isZero()) return "0";
  // Nineteen decimal digits at a time.
  constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ULL;
  auto rest = m_limbs;
  std::string digits;
  while (rest != std::array<std::uint64_t, 4>{}) {
    std::uint64_t chunk = divModSmall(rest, kChunk);
    const bool last = rest == std::array<std::uint64_t, 4>{};
    // Digits come out lowest first. Every chunk but the last must give all nineteen, zeros
    // included, while the last stops at its top digit: 10^19 gives a chunk 0 written as nineteen
    // zeros, then a chunk 1 written as "1", and the reversal puts the 1 in front.
    for (int i = 0; i < 19 && (!last || chunk != 0); ++i) {
      digits.push_back(static_cast<char>('0' + chunk % 10));
      chunk /= 10;
    }
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string UInt256::toHex() const {
  std::array<std::uint8_t, 32> bytes{};
  // Byte 0 is the top byte of limb 3 and byte 31 the low byte of limb 0, the order in which
  // hexadecimal is written.
  for (int i = 0; i < 32; ++i) bytes[i] = static_cast<std::uint8_t>(m_limbs[3 - i / 8] >> (56 - 8 * (i % 8)));
  std::string hex = ::toHex(bytes);
  const auto first = hex.find_first_not_of('0');
  return first == std::string::npos ? "0" : hex.substr(first);
}

double UInt256::toDouble() const {
  // A value of one limb converts exactly as the wide conversion rounds it.
  if ((m_limbs[1] | m_limbs[2] | m_limbs[3]) == 0) return static_cast<double>(m_limbs[0]);
  return toBig(*this).convert_to<double>();
}

UInt256& UInt256::operator+=(const UInt256& other) {
  u128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 sum = static_cast<u128>(m_limbs[i]) + other.m_limbs[i] + carry;
    m_limbs[i] = static_cast<std::uint64_t>(sum);
    carry = sum >> 64;
  }
  return *this;
}

UInt256& UInt256::operator-=(const UInt256& other) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t a = m_limbs[i];
    const std::uint64_t b = other.m_limbs[i];
    m_limbs[i] = a - b - borrow;
    // With equal limbs an incoming borrow still takes the result below zero: 0 - 0 - 1 leaves
    // 2^64-1 and borrows again.
    borrow = (a < b || (a == b && borrow)) ? 1 : 0;
  }
  return *this;
}

UInt256& UInt256::operator*=(const UInt256& other) {
  std::array<std::uint64_t, 4> product{};
  for (int i = 0; i < 4; ++i) {
    u128 carry = 0;
    // Terms with i + j of 4 or more are multiples of 2^256 and drop out. The sum is gathered in a
    // separate array because the limbs are still being read, also when a value is multiplied by
    // itself.
    for (int j = 0; i + j < 4; ++j) {
      const u128 term = static_cast<u128>(m_limbs[i]) * other.m_limbs[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(term);
      carry = term >> 64;
    }
  }
  m_limbs = product;
  return *this;
}

void UInt256::divMod(const UInt256& dividend, const UInt256& divisor, UInt256& quotient, UInt256& remainder) {
  if (divisor.isZero()) throw std::domain_error("UInt256 division by zero");
  // A divisor of one limb (every power of ten up to 10^19) divides limb by limb.
  if ((divisor.m_limbs[1] | divisor.m_limbs[2] | divisor.m_limbs[3]) == 0) {
    // The dividend is copied before the remainder is written, so operator/= may pass itself as the
    // quotient and operator%= itself as the remainder.
    quotient = dividend;
    remainder = divModSmall(quotient.m_limbs, divisor.m_limbs[0]);
    return;
  }
  BigUnsigned q;
  BigUnsigned r;
  // Both inputs are converted and the results held in q and r before an output is touched, so
  // aliasing does no harm on this path either.
  boost::multiprecision::divide_qr(toBig(dividend), toBig(divisor), q, r);
  quotient = fromBig(q);
  remainder = fromBig(r);
}

UInt256& UInt256::operator/=(const UInt256& other) {
  UInt256 remainder;
  divMod(*this, other, *this, remainder);
  return *this;
}

UInt256& UInt256::operator%=(const UInt256& other) {
  UInt256 quotient;
  divMod(*this, other, quotient, *this);
  return *this;
}

namespace {

// A separator is taken only directly after a digit: "1_000" is 1000 and "1_" is 1, while "_1" and
// "1__0" throw.
UInt256 readDecimal(std::string_view text, bool exact) {
  std::array<std::uint64_t, 4> limbs{};
  bool afterDigit = false;
  for (const char c : text) {
    if (isDigit(c)) {
      // The multiplication must stay the left operand of &&, since it has to run whether or not
      // exact is set.
      if (mulAddSmall(limbs, 10, static_cast<std::uint64_t>(c - '0')) && exact) throwTooWide();
      afterDigit = true;
    } else if ((c == '_' || c == ' ') && afterDigit) {
      afterDigit = false;
    } else {
      throw ValueError("[" + std::string(1, c) + "] is not a decimal character");
    }
  }
  return UInt256::fromLimbs(limbs);
}

}  // namespace

UInt256 parseUInt256(std::string_view text) { return readDecimal(text, false); }

UInt256 parseUInt256Exact(std::string_view text) { return readDecimal(text, true); }

UInt256 multiplyExact(const UInt256& a, const UInt256& b) {
  if (a.isZero() || b.isZero()) return 0;
  const UInt256 product = a * b;
  // A wrapped product is at least 2^256 smaller than the true one, so dividing it by b gives less
  // than a. The zero test above keeps b from being a zero divisor here.
  if (product / b != a) throwTooWide();
  return product;
}

// A number that is too wide is no failure here: it wraps as in parseUInt256. Only a ValueError
// becomes 0; other exceptions pass through.
UInt256 parseUInt256OrZero(std::string_view text) {
  try {
    return parseUInt256(text);
  } catch (const ValueError&) {
    return 0;
  }
}

UInt256 saturatingAdd(const UInt256& a, const UInt256& b) {
  const UInt256 sum = a + b;
  // A wrapped sum equals a + b - 2^256, which is below a because b is less than 2^256.
  if (sum >= a) return sum;
  constexpr std::uint64_t kMax = ~std::uint64_t(0);
  return UInt256::fromLimbs({kMax, kMax, kMax, kMax});
}

UInt256 UInt256::fromSeparatedHex(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  constexpr std::size_t kMaxSignificantDigits = 64;
  std::array<std::uint64_t, 4> limbs{};
  std::size_t significant = 0;
  std::size_t i = 0;
  // Each round starts on a digit and then skips the whole run of separators after it, so "1__0"
  // reads as 0x10, although the decimal reader refuses such a run.
  while (i < text.size()) {
    const char c = text[i];
    const int digit = hexDigitValue(c);
    if (digit < 0) throw ValueError("[" + std::string(1, c) + "] is not a hexadecimal character");
    // Leading zeros are not counted, so a text padded beyond 64 digits still reads when its value
    // fits.
    if (significant > 0 || digit != 0) {
      // A wider value would lose its top digits to the wrap-around.
      if (++significant > kMaxSignificantDigits) throw ValueError("value wider than 256 bits");
    }
    mulAddSmall(limbs, 16, static_cast<std::uint64_t>(digit));
    ++i;
    while (i < text.size() && (text[i] == '_' || text[i] == ' ')) ++i;
  }
  return UInt256::fromLimbs(limbs);
}
