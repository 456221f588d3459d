/*
 * Checks unsigned 256-bit arithmetic and the text and amount conversions around it, then the
 * reading of addresses and the recognition of chat keys. Two policies for bad or oversized input
 * stand side by side: parseUInt256OrZero turns unreadable text into zero and lets large values
 * wrap, while parseUInt256Exact and multiplyExact raise ValueError past 256 bits. Error texts are
 * compared whole through errorMessageOf, which gives "no error" when nothing is raised, so
 * rewording a message breaks a test here. The tests share only the constant kMax, and one of them
 * changes the process locale for a moment.
 */
#include "core/errors.h"
#include "core/utils/address.h"
#include "core/utils/amounts.h"
#include "core/utils/chat_key_checks.h"
#include "core/utils/uint256.h"

#include "tests/core/utils/error_message.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Limbs go lowest first, so {0, 1, 0, 0} is 2^64 and four full limbs make 2^256 - 1, the largest
// value.
const UInt256 kMax = UInt256::fromLimbs({~0ULL, ~0ULL, ~0ULL, ~0ULL});

TEST(UInt256, ArithmeticWrapsModulo2To256) {
  EXPECT_EQ(kMax + 1, UInt256(0));
  EXPECT_EQ(UInt256(0) - 1, kMax);
  // kMax acts as -1 modulo 2^256, and -1 times -1 is 1.
  EXPECT_EQ(kMax * kMax, UInt256(1));
  // 10^78 does not fit: about 7.4 * 10^76 is left after wrapping, less than 10^77, so both
  // quotients are 0 and not 10.
  EXPECT_EQ(UInt256::pow10(77) * 10 / UInt256::pow10(77), (UInt256::pow10(78) / UInt256::pow10(77)));
  // The borrow has to cross from the second limb into the first.
  EXPECT_EQ(UInt256::fromLimbs({0, 1, 0, 0}) - 1, UInt256(~0ULL));
  EXPECT_EQ(UInt256::fromLimbs({5, 0, 0, 3}) % UInt256::fromLimbs({0, 0, 0, 1}), UInt256(5));
  EXPECT_LT(UInt256(~0ULL), UInt256::fromLimbs({0, 1, 0, 0}));
  EXPECT_THROW(UInt256(1) / UInt256(0), std::domain_error);
}

// Division by a one-limb divisor runs limb by limb, by a wider one through the wide
// type: both must give the quotient and remainder that multiply back to the dividend.
TEST(UInt256, DivisionByNarrowAndWideDivisorsMultipliesBack) {
  const UInt256 dividends[] = {0, 1, 999, ~0ULL, UInt256::fromLimbs({7, 1, 0, 0}), UInt256::pow10(40) + 12345, kMax};
  // The divisors sit on both sides of the limb border: ~0ULL is the largest that fits one limb,
  // 2^64 the smallest that needs two.
  const UInt256 divisors[] = {1, 3, 10, UInt256::pow10(18), ~0ULL, UInt256::fromLimbs({0, 1, 0, 0}),
                              UInt256::pow10(30) + 7, kMax};
  for (const UInt256& a : dividends)
    for (const UInt256& d : divisors) {
      UInt256 q;
      UInt256 r;
      UInt256::divMod(a, d, q, r);
      // Multiplying back is not enough alone: q = 0 with r = a would pass that check, so the
      // remainder must also stay below the divisor.
      EXPECT_LT(r, d) << a.toDecimal() << " / " << d.toDecimal();
      EXPECT_EQ(q * d + r, a) << a.toDecimal() << " / " << d.toDecimal();
      EXPECT_EQ(a / d, q);
      EXPECT_EQ(a % d, r);
      UInt256 same = a;
      UInt256::divMod(same, d, same, r);  // the dividend may take the quotient
      EXPECT_EQ(same, q);
    }
  UInt256 q;
  UInt256 r;
  EXPECT_THROW(UInt256::divMod(1, 0, q, r), std::domain_error);
  // Powers past 10^77 wrap as repeated products do.
  EXPECT_EQ(UInt256::pow10(80), UInt256::pow10(77) * 1000);
  EXPECT_EQ(UInt256::pow10(0), UInt256(1));
  // A double holds 53 significant bits, so 2^64 - 1 rounds to 2^64 and this line and the next
  // expect the same number.
  EXPECT_DOUBLE_EQ(UInt256(~0ULL).toDouble(), 18446744073709551615.0);
  EXPECT_DOUBLE_EQ(UInt256::fromLimbs({0, 1, 0, 0}).toDouble(), 18446744073709551616.0);
}

TEST(UInt256, ExactReadingAndProductsRefuseMoreThan256Bits) {
  EXPECT_EQ(parseUInt256Exact(kMax.toDecimal()), kMax);
  // Leading zeros carry no value: 81 digits are read here, so the limit is on the number and not
  // on the length of its text.
  EXPECT_EQ(parseUInt256Exact("000" + kMax.toDecimal()), kMax);
  for (const char* text : {"115792089237316195423570985008687907853269984665640564039457584007913129639936",
                           "1000000000000000000000000000000000000000000000000000000000000000000000000000000"})
    EXPECT_EQ(errorMessageOf<ValueError>([&] { parseUInt256Exact(text); }), "value wider than 256 bits") << text;
  EXPECT_EQ(multiplyExact(kMax, 1), kMax);
  EXPECT_EQ(multiplyExact(0, kMax), UInt256(0));
  // 10^77 still fits, as 2^256 is about 1.158 * 10^77; one more factor of ten, as in the last case
  // below, does not.
  EXPECT_EQ(multiplyExact(UInt256::pow10(38), UInt256::pow10(39)), UInt256::pow10(77));
  EXPECT_EQ(errorMessageOf<ValueError>([] { multiplyExact(kMax, 2); }), "value wider than 256 bits");
  EXPECT_EQ(errorMessageOf<ValueError>([] { multiplyExact(UInt256::pow10(39), UInt256::pow10(39)); }),
            "value wider than 256 bits");
}

TEST(UInt256, TextForms) {
  EXPECT_EQ(kMax.toDecimal(), "115792089237316195423570985008687907853269984665640564039457584007913129639935");
  EXPECT_EQ(UInt256::pow10(19).toDecimal(), "10000000000000000000");
  EXPECT_EQ(UInt256(0).toDecimal(), "0");
  EXPECT_EQ(UInt256(255).toHex(), "ff");
  EXPECT_EQ(UInt256(0).toHex(), "0");
  EXPECT_EQ(kMax.toHex(), std::string(64, 'f'));
  EXPECT_EQ(UInt256::fromHex("0xFF"), UInt256(255));
  // A 1 and 64 zeros is 2^256. Unlike the exact decimal reader, fromHex drops the bits above 256
  // and gives 0.
  EXPECT_EQ(UInt256::fromHex("1" + std::string(64, '0')), UInt256(0));
  EXPECT_EQ(errorMessageOf<ValueError>([] { UInt256::fromHex("0x1g"); }), "[g] is not a hexadecimal character");
  EXPECT_DOUBLE_EQ(UInt256::pow10(30).toDouble(), 1e30);
}

TEST(UInt256, ParseOrZero) {
  // A single underscore or blank may separate digits, but a leading or doubled underscore makes
  // the text unreadable. Prefixes of other bases are refused, and leading zeros stay decimal, so
  // "007" is 7.
  const std::pair<const char*, UInt256> cases[] = {
      {"1_000", 1000}, {"1 000", 1000}, {"12a", 0}, {"0x10", 0}, {"0o7", 0}, {"0B1", 0}, {"", 0},
      {"_1", 0},       {"1__0", 0},     {"-1", 0},  {"007", 7},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseUInt256OrZero(text), value) << text;
  EXPECT_EQ(parseUInt256OrZero(kMax.toDecimal()), kMax);
  // 2^256 + 1 wraps to 1.
  EXPECT_EQ(parseUInt256OrZero("115792089237316195423570985008687907853269984665640564039457584007913129639937"),
            UInt256(1));
  // The plain parser raises and names the first character it can't read, where the OrZero form
  // would give 0.
  EXPECT_EQ(errorMessageOf<ValueError>([] { parseUInt256("1.5"); }), "[.] is not a decimal character");
}

// Rounds to the nearest whole number, and gives 0 for negatives and NaN. Infinity raises instead:
// the message complains of "i", the first letter of its text form.
TEST(Amounts, FloatToUInt256) {
  EXPECT_EQ(floatToUInt256(2.4), UInt256(2));
  EXPECT_EQ(floatToUInt256(2.6), UInt256(3));
  EXPECT_EQ(floatToUInt256(-1.5), UInt256(0));
  EXPECT_EQ(floatToUInt256(-0.0), UInt256(0));
  EXPECT_EQ(floatToUInt256(std::nan("")), UInt256(0));
  // The nearest double to 10^25 is this number, and the conversion keeps its exact value instead
  // of a tidied 1 and zeros.
  EXPECT_EQ(floatToUInt256(1e25).toDecimal(), "10000000000000000905969664");
  EXPECT_EQ(errorMessageOf<ValueError>([] { floatToUInt256(std::numeric_limits<double>::infinity()); }),
            "[i] is not a decimal character");
}

TEST(Amounts, FloatToUInt256UnderACommaLocale) {
  // A null locale only asks for the current one. The name is copied into a string because a later
  // setlocale call may overwrite the returned text.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // A failed setlocale changes nothing, so skipping here leaves no locale to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale";
  EXPECT_EQ(floatToUInt256(2.6), UInt256(3));
  // The locale belongs to the whole process; left in place, it would reach the tests that run
  // afterwards.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Amounts, ToBaseUnits) {
  EXPECT_EQ(toBaseUnits(1.5, 18).toDecimal(), "1500000000000000000");
  EXPECT_EQ(toBaseUnits(7, 0), UInt256(7));
  EXPECT_EQ(toBaseUnits(-2, 6), UInt256(0));
}

TEST(Amounts, ToDecimalString) {
  // The fraction has exactly as many digits as the decimals ask for, padded with zeros on the left
  // and never trimmed on the right: 5 with 3 decimals is "0.005", 1000 is "1.000". With 0 decimals
  // there is no point at all.
  const std::tuple<UInt256, int, const char*> cases[] = {
      {1234500, 6, "1.234500"}, {5, 3, "0.005"}, {0, 2, "0.00"}, {1, 18, "0.000000000000000001"},
      {42, 0, "42"},            {1000, 3, "1.000"},
  };
  for (const auto& [amount, decimals, text] : cases) EXPECT_EQ(toDecimalString(amount, decimals), text);
  EXPECT_THROW(toDecimalString(1, -1), std::out_of_range);
}

TEST(Amounts, WeiTextToDecimalString) {
  // The text is a whole number with an optional "e+" exponent: "1e+21" is 10^21, which 18 decimals
  // turn into 1000. In "15e+2e+9" the second exponent is ignored, so 1500 with 2 decimals gives
  // "15.00". A failure gives a bare "0", while a true zero keeps its decimals, as "0.00".
  const std::tuple<const char*, int, const char*> cases[] = {
      {"1e+21", 18, "1000.000000000000000000"},
      {"1500000000000000000", 18, "1.500000000000000000"},
      {"15e+2e+9", 2, "15.00"},
      {"1e+300", 2, "0"},     // wider than 256 bits: an error, not a wrapped product
      {"0e+300", 2, "0.00"},
      {"12e+76", 0, "0"},
      {"1.5e+21", 18, "0"},
      {"abc", 18, "0"},
      {"1e+-2", 2, "0"},
      {"1e+", 2, "0"},
  };
  for (const auto& [text, decimals, result] : cases) {
    EXPECT_EQ(weiTextToDecimalString(text, decimals), result) << text;
  }
}

TEST(Address, FromHexAndJson) {
  const std::string digits = "00112233445566778899aAbBcCdDeEfF00112233";
  const Address address = Address::fromHex("0x" + digits);
  EXPECT_EQ(address.toHex(), "0x00112233445566778899aabbccddeeff00112233");
  EXPECT_EQ(Address::fromHex(digits), address);
  EXPECT_EQ(Address::fromHex("0X" + digits), address);
  EXPECT_EQ(fromJson<Address>(nlohmann::ordered_json(digits), "to"), address);

  // Each text breaks one rule only: 39 digits, 41 digits, then the right length with one wrong
  // character.
  const std::pair<std::string, const char*> failures[] = {
      {digits.substr(0, 39), "hex string too short"},
      {digits + "0", "hex string too long"},
      {"0x" + digits.substr(0, 39) + "g", "g is not a hexadecimal character"},
  };
  for (const auto& [text, message] : failures) {
    const std::string& hex = text;  // clang 14 does not capture structured bindings
    EXPECT_EQ(errorMessageOf<ValueError>([&] { Address::fromHex(hex); }), message) << text;
  }
  EXPECT_EQ(errorMessageOf<ValueError>([] { fromJson<Address>(nlohmann::ordered_json(12), "to"); }), "to should be a string");
}

TEST(ChatKeyChecks, CompressedChatKey) {
  // The prefix and 43 characters make 48, the shortest key accepted; two more still pass, and a
  // third is too many.
  const std::string key = "zQ3sh" + std::string(43, 'a');
  EXPECT_TRUE(isCompressedChatKey(key));
  EXPECT_TRUE(isCompressedChatKey(key + "09"));
  EXPECT_FALSE(isCompressedChatKey(key + "123"));
  EXPECT_FALSE(isCompressedChatKey(key.substr(0, 47)));
  // One added character keeps the length within bounds, so only the character itself can cause the
  // refusal.
  for (const char bad : {'O', 'I', 'l', '_'}) EXPECT_FALSE(isCompressedChatKey(key + bad)) << bad;
  EXPECT_FALSE(isCompressedChatKey("zQ3sH" + std::string(43, 'a')));
}

// Either form of a chat key: "0x" and 130 hexadecimal digits, or a compressed key.
TEST(ChatKeyChecks, ChatKeyInEitherForm) {
  // This makes 132 characters: "0x" and 130 digits in mixed case. The cases below show that the
  // prefix, unlike the digits, must be lower case.
  const std::string hex = "0x04" + std::string(127, 'a') + "F";
  const struct {
    std::string text;
    bool key;
  } cases[] = {
      {hex, true},
      {"zQ3sh" + std::string(43, 'a'), true},
      {hex.substr(0, 131), false},
      {hex + "0", false},
      {"0X04" + std::string(128, 'a'), false},
      {"0x04" + std::string(127, 'a') + "g", false},
      {"not-a-key", false},
      {"c", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isChatKey(c.text), c.key) << c.text;
}

// Only decimal digits may follow the prefix, so "0xab" is refused; no digits at all is accepted.
TEST(ChatKeyChecks, ZeroXNumber) {
  EXPECT_TRUE(isZeroXNumber("0x12"));
  EXPECT_TRUE(isZeroXNumber("0x"));
  EXPECT_FALSE(isZeroXNumber("0xab"));
  EXPECT_FALSE(isZeroXNumber("12"));
}

}  // namespace
