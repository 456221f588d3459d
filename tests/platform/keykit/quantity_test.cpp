// Unsigned quantities of up to 256 bits read from hex and decimal texts: the 32-byte
// word of each, the edges of the range, and the texts refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keykit/quantity.h"

namespace {

using keykit::parseUnsigned;

// This is 2^256 - 1, the largest value a 32-byte word holds. It has 78 digits, and the refused row
// for 2^256 differs from it in the last digit alone.
const std::string kMaxDecimal = "115792089237316195423570985008687907853269984665640564039457584007913129639935";
const std::string kMaxHex = "0x" + std::string(64, 'f');

TEST(Quantity, TextsReadAsTheirShortestQuantity) {
  struct Case {
    std::string text;
    std::optional<std::string> quantity;  // nothing: refused
  };
  // The limit is on the value, not on the length of the text: extra zeros in front are fine, while
  // 78 nines are refused though they are no longer than the maximum. A bare 0x reads as zero, but
  // an empty text is refused.
  const Case cases[] = {
      {"0", "0x0"},
      {"0x", "0x0"},
      {"0x0", "0x0"},
      {"000", "0x0"},
      {"255", "0xff"},
      {"256", "0x100"},
      {"0X1F", "0x1f"},
      {"0xDeadBeef", "0xdeadbeef"},
      {"100000000000000000", "0x16345785d8a0000"},
      {"18446744073709551616", "0x10000000000000000"},  // 2^64: beyond one 64-bit limb
      {kMaxDecimal, kMaxHex},
      {"0" + kMaxDecimal, kMaxHex},
      {"0x00" + std::string(64, 'f'), kMaxHex},  // leading zeros do not count
      {"115792089237316195423570985008687907853269984665640564039457584007913129639936", std::nullopt},  // 2^256
      {"999999999999999999999999999999999999999999999999999999999999999999999999999999", std::nullopt},
      {"0x1" + std::string(64, '0'), std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"12a", std::nullopt},
      {"0xg", std::nullopt},
      {"0x-1", std::nullopt},
      {" 1", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto word = parseUnsigned(c.text);
    // An assertion, because the next line reads both optionals and they have to be filled or empty
    // together.
    ASSERT_EQ(word.has_value(), c.quantity.has_value()) << c.text;
    if (word) EXPECT_EQ(keykit::quantityText(*word), *c.quantity) << c.text;
  }
}

TEST(Quantity, TheWordIsBigEndianAndRightAligned) {
  // Two different bytes show the order: 0x0102 is 1·256 + 2 = 258, and a little-endian word would
  // read as 513.
  const auto word = parseUnsigned("0x0102");
  ASSERT_TRUE(word);
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ((*word)[i], 0) << i;
  EXPECT_EQ((*word)[30], 1);
  EXPECT_EQ((*word)[31], 2);
  EXPECT_EQ(keykit::toUint64(*word), 258u);
  // The leading zero bytes go, leaving two of 32, and fromUint64 gives that same short form
  // directly.
  EXPECT_EQ(keykit::shortest(*word), (keykit::Bytes{1, 2}));
  EXPECT_EQ(keykit::fromUint64(258), (keykit::Bytes{1, 2}));
  // 2^64 has 64 zero bits at its low end, so cutting it off would give a believable 0. It has to
  // give nothing instead.
  EXPECT_FALSE(keykit::toUint64(*parseUnsigned("18446744073709551616")));
}

}  // namespace
