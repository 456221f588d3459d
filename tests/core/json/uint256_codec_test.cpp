// The JSON reader of a 256-bit value in the "0x" hex form: what it accepts and the
// exact failure of each text or value it refuses.
#include <gtest/gtest.h>

#include <string>

#include "core/json/field_table.h"
#include "core/json/uint256_codec.h"
#include "tests/records/reader_error_of.h"

namespace sample {

struct Amount {
  UInt256 value;
};
constexpr auto recordFields(records::Of<Amount>) {
  return records::table<Amount>("Amount", records::field("value", &Amount::value, records::HexText{}));
}

}  // namespace sample

namespace {

using records::ReaderError;

std::string member(const std::string& json) { return R"({"value": )" + json + "}"; }
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(HexTextReadTest, AcceptsZeroXAndUpToSixtyFourDigits) {
  const struct {
    std::string text;
    UInt256 value;
  } cases[] = {
      {"0x0", UInt256(0)},
      {"0x3e8", UInt256(1000)},
      {"0x3E8", UInt256(1000)},
      {"0x00003e8", UInt256(1000)},
      {"0x" + std::string(64, 'f'), UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull})},
      {"0x" + std::string(63, '0') + "1", UInt256(1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(records::fromJson<sample::Amount>(member(quoted(c.text))).value, c.value) << c.text;
}

TEST(HexTextReadTest, EachRefusalHasItsExactText) {
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      // Values that are not strings name their kind.
      {"5", "Expected string for UInt256, got=Number"},
      {"-5", "Expected string for UInt256, got=Number"},
      {"1.5e3", "Expected string for UInt256, got=Number"},
      {"true", "Expected string for UInt256, got=Bool"},
      {"false", "Expected string for UInt256, got=Bool"},
      {R"({"hex": "0x1"})", "Expected string for UInt256, got=Object"},
      {R"(["0x1"])", "Expected string for UInt256, got=Array"},
      {"null", "Expected string for UInt256, got=Null"},
      // Longer than "0x" and 64 digits, whatever the text holds.
      {quoted("0x" + std::string(65, '0')), "String value too long for UInt256: 67"},
      {quoted("0x1" + std::string(64, '0')), "String value too long for UInt256: 67"},
      {quoted(std::string(100, 'z')), "String value too long for UInt256: 100"},
      // No "0x" prefix, or nothing after it.
      {quoted("0x"), "UInt256 value has invalid leading 0"},
      {quoted("12"), "UInt256 value has invalid leading 0"},
      {quoted(""), "UInt256 value has invalid leading 0"},
      {quoted("0X1"), "UInt256 value has invalid leading 0"},
      {quoted("x12"), "UInt256 value has invalid leading 0"},
      {quoted(" 0x1"), "UInt256 value has invalid leading 0"},
      {quoted(std::string(66, '1')), "UInt256 value has invalid leading 0"},
      // The prefix, then a character that is no hex digit.
      {quoted("0xfg"), "UInt256 value has a character that is not a hex digit"},
      {quoted("0x-1"), "UInt256 value has a character that is not a hex digit"},
      {quoted("0x1 "), "UInt256 value has a character that is not a hex digit"},
      {quoted("0x0x1"), "UInt256 value has a character that is not a hex digit"},
  };
  for (const auto& c : cases) {
    const ReaderError error = readerErrorOf<sample::Amount>(member(c.json));
    EXPECT_EQ(error.kind(), ReaderError::Kind::Value) << c.json;
    EXPECT_EQ(error.message(), c.message) << c.json;
  }
}

TEST(HexTextReadTest, TheLengthIsThatOfTheDecodedText) {
  // "\u0030" is one character '0' once decoded: 66 characters in all, a valid value.
  const std::string escaped = R"("0x\u0030)" + std::string(62, '0') + "1\"";
  EXPECT_EQ(records::fromJson<sample::Amount>(member(escaped)).value, UInt256(1));
  EXPECT_EQ(readerErrorOf<sample::Amount>(member(R"("0x\u0030)" + std::string(64, '0') + "\"")).message(),
            "String value too long for UInt256: 67");
}

TEST(HexTextReadTest, AFailureIsReportedWhereTheValueStands) {
  const ReaderError error = readerErrorOf<sample::Amount>("{\n  \"value\": 12\n}");
  EXPECT_EQ(error.line(), 2);
  EXPECT_EQ(error.column(), 12);
}

}  // namespace
