/*
 * Checks small independent helpers: password hashing, timestamps, token keys, signature splitting,
 * list intersection, text patterns and UUIDs. They report bad input in different ways, and callers
 * depend on which: parseTimestamp gives 0, splitSignature gives empty parts, and
 * communityKeyToTokenKey raises ValueError with a fixed text.
 */
#include "core/errors.h"
#include "core/rpc/method_names.h"
#include "core/utils/int_lists.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "core/utils/text_patterns.h"
#include "core/utils/timestamp.h"
#include "core/utils/token_keys.h"
#include "core/utils/uuid.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(Keccak, UsesKeccakPaddingNotSha3) {
  // Keccak-256 of the empty text; SHA3-256 would give a7ffc6f8bf1ed766...
  EXPECT_EQ(hashPassword(""), "0xcd5ec1dfd3d4787cb4ad81ea7820b564bf878ad23c60cb6efc797e65ce573df3");
  EXPECT_EQ(hashPassword("abc"), "0x435216b382271c01586ac06a4bef898edd6eaf9cef8d6092c09c3e5c20381b16");
  EXPECT_EQ(hashPassword("correct horse").size(), 66u);
}

TEST(ParseTimestamp, AcceptedShapes) {
  // The offset is taken off to reach UTC: 10:00 at +02:00 is 08:00, 7200 seconds earlier, and
  // -01:30 adds 5400. Fractions of a second are dropped. The last case lies one second before 1970
  // and gives 0 rather than -1.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"2024-05-01 10:00:00Z", 1714557600},
      {"2024-05-01T10:00:00.5+02:00", 1714550400},
      {"2024-05-01T10:00:00.123456789+00:00", 1714557600},
      {"2024-05-01T10:00:00-01:30", 1714557600 + 5400},
      {"2024-02-29T00:00:00Z", 1709164800},
      {"1970-01-01T00:00:00Z", 0},
      {"1969-12-31T23:59:59.000000+00:00", 0},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(parseTimestamp(text), seconds) << text;
}

TEST(ParseTimestamp, FailuresGiveZero) {
  // A time without a zone fails too: without a fraction, the fraction goes in before the
  // date's last "-"; with one, no sign follows it.
  for (const char* text : {"", "   \t\n", "2024-05-01", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z",
                           "2024-05-01T24:00:00Z", "yesterday", "2024-05-01T10:00:00+0200",
                           "2024-05-01T10:00:00Zjunk", "2024-05-01T10:00:00", "2024-05-01 10:00:00.25"}) {
    EXPECT_EQ(parseTimestamp(text), 0) << text;
  }
}

TEST(TokenKeys, Forms) {
  // The two key forms differ in their separator, "_" here and "-" below, so one can't be looked up
  // as the other. Both lower-case the address.
  EXPECT_EQ(contractUniqueKey(10, "0xAbC"), "10_0xabc");
  EXPECT_EQ(createTokenKey(1, "0xAbC"), "1-0xabc");
  EXPECT_TRUE(isAddressTokenKey("1-0XABC"));
  EXPECT_FALSE(isAddressTokenKey("ETH"));
  EXPECT_FALSE(isAddressTokenKey("  "));
  EXPECT_FALSE(isAddressTokenKey(""));
}

TEST(TokenKeys, CommunityKeyToTokenKey) {
  EXPECT_EQ(communityKeyToTokenKey("5-0xAB"), "5-0xab");
  // Whatever follows the second "-" is dropped.
  EXPECT_EQ(communityKeyToTokenKey("5-0xAB-x"), "5-0xab");
  const std::pair<const char*, const char*> failures[] = {
      {"abc", "unsupported community token format"},
      {"x-0xab", "invalid integer: x"},
      {"-0xab", "invalid integer: "},
  };
  for (const auto& [key, message] : failures) {
    try {
      communityKeyToTokenKey(key);
      // Without this line, a call that returned normally would let the test pass.
      ADD_FAILURE() << key;
    } catch (const ValueError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(MessengerMethodName, Prefixes) { EXPECT_EQ(messengerMethodName("editCommunity"), "zephelext_editCommunity"); }

// After an optional "0x" the text must have exactly 130 characters: 64 for r, 64 for s and 2 for
// v. A v of 1b or 1c, in either case, becomes "00" or "01"; other values, even "zz", pass through
// unchanged.
TEST(SplitSignature, PartsAndV) {
  const std::string r(64, 'a');
  const std::string s(64, 'b');
  EXPECT_EQ(splitSignature("0x" + r + s + "1b"), (SignatureParts{r, s, "00"}));
  EXPECT_EQ(splitSignature(r + s + "1b"), (SignatureParts{r, s, "00"}));
  EXPECT_EQ(splitSignature(r + s + "1B"), (SignatureParts{r, s, "00"}));
  EXPECT_EQ(splitSignature(r + s + "1c"), (SignatureParts{r, s, "01"}));
  EXPECT_EQ(splitSignature(r + s + "01"), (SignatureParts{r, s, "01"}));
  EXPECT_EQ(splitSignature(r + s + "zz"), (SignatureParts{r, s, "zz"}));
  EXPECT_EQ(splitSignature(r + s + "1"), SignatureParts{});
  EXPECT_EQ(splitSignature(r + s + "1b0"), SignatureParts{});
  // "0X" is not taken as a prefix, so the text counts 132 characters and gives empty parts.
  EXPECT_EQ(splitSignature("0X" + r + s + "1b").r, "");
}

TEST(IntersectInts, KeepsOrderAndRepeatsOfTheFirst) {
  EXPECT_EQ(intersectInts({3, 1, 3, 2}, {3, 2}), (std::vector<std::int64_t>{3, 3, 2}));
  EXPECT_TRUE(intersectInts({1}, {}).empty());
}

TEST(TextPatterns, HexMatchesWholeTexts) {
  const auto hex = makeHexRegex();
  EXPECT_TRUE(hex.match(QStringLiteral("0x04aF")).hasMatch());
  // The text ending in a newline matters: a plain "$" also matches just before a final newline, so
  // the pattern has to end more strictly.
  for (const char* text : {"0x", "0X04", "04", "0x04g", " 0x04", "0x04\n"}) {
    EXPECT_FALSE(hex.match(QString::fromUtf8(text)).hasMatch()) << text;
  }
}

TEST(TextPatterns, ImageDataUrl) {
  const auto url = makeImageDataUrlRegex();
  for (const char* text : {"data:image/png;base64,iVBO", "DATA:;BASE64,AA"}) {
    EXPECT_TRUE(url.match(QString::fromUtf8(text)).hasMatch()) << text;
  }
  // Refused in turn: no base64 mark, a comma within the media type, no data, and text before the
  // scheme.
  for (const char* text : {"data:image/png,AA", "data:a,b;base64,AA", "data:image/png;base64,", "x data:;base64,AA"}) {
    EXPECT_FALSE(url.match(QString::fromUtf8(text)).hasMatch()) << text;
  }
}

TEST(Uuid, RandomVersionFourComparedByValue) {
  std::unordered_set<Uuid> seen;
  for (int i = 0; i < 1000; ++i) {
    const Uuid id = Uuid::random();
    const std::string text = id.toString();
    // Stops the test here, as the next lines index into the text.
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[14], '4');
    // Position 19 opens the fourth group. Its top two bits are 10, which leaves 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
    EXPECT_TRUE(seen.insert(id).second);
  }
  const Uuid a(1, 2);
  EXPECT_EQ(a, Uuid(1, 2));
  EXPECT_NE(a, Uuid(1, 3));
  EXPECT_EQ(Uuid(0x0123456789abcdefULL, 0xfedcba9876543210ULL).toString(), "01234567-89ab-cdef-fedc-ba9876543210");
  EXPECT_TRUE(Uuid().isNull());
}

}  // namespace
