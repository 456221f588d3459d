// ASCII case folding: only A to Z and a to z change; bytes of other scripts, digits and
// signs stay, and never fold into a letter.
#include <gtest/gtest.h>

#include <string>

#include "core/utils/ascii_case.h"

TEST(AsciiCase, OnlyAsciiLettersFold) {
  const std::string mixed = "0xAbC-\xC3\x84\xC3\xA4[@`{";  // "Ää" in UTF-8 and the signs beside A-Z and a-z
  EXPECT_EQ(asciiLower(mixed), "0xabc-\xC3\x84\xC3\xA4[@`{");
  EXPECT_EQ(asciiUpper(mixed), "0XABC-\xC3\x84\xC3\xA4[@`{");

  EXPECT_TRUE(equalsIgnoringAsciiCase("0xAbCdEf", "0xabcDEF"));
  EXPECT_TRUE(equalsIgnoringAsciiCase("", ""));
  EXPECT_FALSE(equalsIgnoringAsciiCase("usd", "usd "));
  EXPECT_FALSE(equalsIgnoringAsciiCase("@", "`"));  // one apart from A and a, not letters
  EXPECT_FALSE(equalsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä differ outside ASCII
}
