// The shared reading rules: syntax, limits, numbers, texts and the failure texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"
#include "tests/records/reader_error_of.h"

namespace {

using records::fromJson;
using records::Mode;
using records::ReaderError;

struct Sample {
  std::int64_t id = 0;
  std::string name;
  bool enabled = false;
  double ratio = 0;
  std::vector<std::int64_t> values;
};
constexpr auto recordFields(records::Of<Sample>) {
  return records::table<Sample>("Sample", records::field("id", &Sample::id),
                                records::field("name", &Sample::name),
                                records::field("enabled", &Sample::enabled),
                                records::field("ratio", &Sample::ratio),
                                records::field("values", &Sample::values));
}

struct FailureCase {
  const char* text;
  const char* message;
};

TEST(JsonReaderTest, SyntaxFailuresCarryTheirTexts) {
  const FailureCase cases[] = {
      {"", "unknown character"},
      {"   \n\t ", "unknown character"},
      {"x", "unknown character"},
      {"null", "'{' expected"},
      {"[]", "'{' expected"},
      {"{", "'}' expected"},
      {"{\"id\":1", "'}' expected"},
      {"{,}", "first array/table element missing"},
      {"{\"id\":1,,\"name\":\"a\"}", "json value expected, got comma"},
      {"{\"id\":1 \"name\":\"a\"}", "',' expected"},
      {"{\"id\" 1}", "':' expected"},
      {"{1:2}", "string expected"},
      {"{\"values\":[1,2}", "',' expected"},
      {"{\"values\":[1", "']' expected"},
      {"{\"values\":[,1]}", "first array/table element missing"},
      {"{\"values\":[1,,2]}", "json value expected, got comma"},
      {"{\"values\":{}}", "'[' expected"},
      {"{\"values\":null}", "'[' expected"},
      {"{\"name\":5}", "string expected"},
      {"{\"name\":null}", "string expected"},
      {"{\"id\":\"5\"}", "number expected"},
      {"{\"id\":null}", "number expected"},
      {"{\"id\":-}", "number expected"},
      {"{\"id\":+x}", "number expected"},
      {"{\"enabled\":1}", "boolean value expected"},
      {"{\"enabled\":null}", "boolean value expected"},
      {"{\"enabled\":tru}", "invalid boolean value"},
      {"{\"enabled\":fals}", "invalid boolean value"},
      {"{\"other\":nul}", "invalid null value"},
      {"{\"name\":\"a\nb\"}", "'\"' or \"'\" expected"},
      {"{\"name\":\"a\rb\"}", "'\"' or \"'\" expected"},
      {"{\"name\":\"a\x01\"}", "control character x00-x1F must be escaped"},
      {"{\"name\":\"abc", "unexpected end of file"},
      {"{\"name\":\"\\u12g4\"}", "hex char expected (part of escape sequence)"},
      {"{\"name\":\"\\ud800x\"}", "unicode surrogates must be followed by another unicode character"},
      {"{\"name\":\"\\x41\"}", "please set `escapeHex` flag to allow \\xHH escape mode"},
      {"{\"name\":\"\\q\"}", "unsupported escape char, set `relaxedEscape` flag to override"},
      {"{/ \"id\":1}", "comment expected"},
      {"{/* open \"id\":1}", "unexpected end of file"},
      {"{\"id\":05}", "leading zero is not allowed in integer"},
      {"{\"ratio\":5.}", "fraction number should have at least one fractional digit"},
      {"{\"id\":18446744073709551616}", "uint64 overflow detected"},
      {"{\"ratio\":1e23}", "exponent too large"},
      {"{\"ratio\":1e000000000000000000000000000000001}", "max number of exponent digits reached"},
      {"{\"id\":1.5}", "invalid integer value"},
  };
  for (const auto& c : cases) {
    const ReaderError error = readerErrorOf<Sample>(c.text);
    EXPECT_EQ(error.kind(), ReaderError::Kind::Value) << c.text;
    EXPECT_EQ(error.message(), c.message) << c.text;
  }
}

// Raw members check duplicates; Sample has none, so use a raw-holding record.
struct WithRaw {
  nlohmann::ordered_json other;
};
constexpr auto recordFields(records::Of<WithRaw>) {
  return records::table<WithRaw>("WithRaw", records::field("other", &WithRaw::other));
}

TEST(JsonReaderTest, DuplicateNameInsideRawValueFails) {
  EXPECT_EQ(readerErrorOf<WithRaw>("{\"other\":{\"a\":1,\"b\":{\"a\":1},\"a\":2}}").message(),
            "Unexpected duplicated field name");
  EXPECT_EQ(readerErrorOf<WithRaw>("{\"other\":{\"a\":1,\"a\":2}}").column(), 17);
  // A skipped member is checked for syntax only.
  EXPECT_NO_THROW(fromJson<Sample>("{\"other\":{\"a\":1,\"a\":2}}"));
}

TEST(JsonReaderTest, LineAndColumnPointAtTheFailingToken) {
  const ReaderError error = readerErrorOf<Sample>("{\n  \"id\": 1,\r\n  \"name\": 7\n}");
  EXPECT_EQ(error.message(), "string expected");
  EXPECT_EQ(error.line(), 3);
  EXPECT_EQ(error.column(), 11);
  EXPECT_NE(std::string(error.what()).find("string expected at line 3, column 11"), std::string::npos);

  const ReaderError afterComment = readerErrorOf<Sample>("/* one\ntwo */ {\"id\": x}");
  EXPECT_EQ(afterComment.line(), 2);
  EXPECT_EQ(afterComment.column(), 15);
}

TEST(JsonReaderTest, RelaxedSyntaxReads) {
  const auto sample = fromJson<Sample>(
      "// leading\n{\"id\" /* here */ : +5, \"ratio\": .5, \"values\": [1, 2,], \"name\": \"x\",}"
      " trailing text is not looked at {");
  EXPECT_EQ(sample.id, 5);
  EXPECT_EQ(sample.ratio, 0.5);
  EXPECT_EQ(sample.values, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(sample.name, "x");
}

TEST(JsonReaderTest, Floats) {
  EXPECT_EQ(fromJson<double>("-3"), -3.0);
  EXPECT_EQ(fromJson<double>("2e2"), 200.0);
  EXPECT_EQ(fromJson<double>("2E+2"), 200.0);
  EXPECT_EQ(fromJson<double>("1.25e-2"), 0.0125);
  EXPECT_EQ(fromJson<double>("0.1"), 0.1);
  EXPECT_EQ(fromJson<double>("1234567890123.4567890123e-3"), 1234567890.1234567890123);
  EXPECT_EQ(fromJson<double>("-12345678901234567.5"), -12345678901234567.5);
  EXPECT_EQ(fromJson<double>("1e22"), 1e22);
}

TEST(JsonReaderTest, IntegerRangesAndForms) {
  EXPECT_EQ(fromJson<std::int64_t>("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(fromJson<std::int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(fromJson<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(fromJson<std::int64_t>("0"), 0);
  EXPECT_EQ(fromJson<std::int64_t>("-0"), 0);

  const ReaderError positive = readerErrorOf<std::int64_t>("9223372036854775808");
  EXPECT_EQ(positive.kind(), ReaderError::Kind::IntegerOverflow);
  EXPECT_EQ(positive.magnitude(), 9223372036854775808ull);
  EXPECT_FALSE(positive.negative());
  const ReaderError negative = readerErrorOf<std::int64_t>("-9223372036854775809");
  EXPECT_EQ(negative.kind(), ReaderError::Kind::IntegerOverflow);
  EXPECT_TRUE(negative.negative());
  EXPECT_EQ(readerErrorOf<std::int32_t>("2147483648").kind(), ReaderError::Kind::IntegerOverflow);
  EXPECT_EQ(fromJson<std::int32_t>("-2147483648"), INT32_MIN);

  const ReaderError minus = readerErrorOf<std::uint64_t>("-1");
  EXPECT_EQ(minus.kind(), ReaderError::Kind::UnexpectedToken);
  EXPECT_EQ(minus.found(), records::TokenKind::NegativeNumber);
}

// An exponent or a fraction never turns into a wrong integer.
TEST(JsonReaderTest, IntegerFieldRejectsFractionAndExponent) {
  for (const char* text : {"5e2", "5E0", "1.0", ".5", "5e+2", "+5e2"}) {
    EXPECT_EQ(readerErrorOf<std::int64_t>(text).message(), "invalid integer value") << text;
    EXPECT_EQ(readerErrorOf<std::uint64_t>(text).message(), "invalid integer value") << text;
  }
  EXPECT_EQ(readerErrorOf<std::int64_t>("-2e-1").message(), "invalid integer value");
}

TEST(JsonReaderTest, DigitLimits) {
  const std::string fraction129 = "0." + std::string(129, '1');
  EXPECT_EQ(readerErrorOf<double>(fraction129).message(), "max number of fraction digits reached");
  const std::string fraction128 = "0." + std::string(128, '1');
  EXPECT_NO_THROW(fromJson<double>(fraction128));
}

TEST(JsonReaderTest, TextEscapes) {
  EXPECT_EQ(fromJson<std::string>(R"("a\"b\\c\/d\'e")"), "a\"b\\c/d'e");
  EXPECT_EQ(fromJson<std::string>(R"("\b\f\n\r\t\v")"), "\b\f\n\r\t\v");
  EXPECT_EQ(fromJson<std::string>(R"("x\0y")"), std::string("x\0y", 3));
  EXPECT_EQ(fromJson<std::string>(R"("\u00e9\u20AC")"), "\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(fromJson<std::string>(R"("\ud83d\ude00")"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(fromJson<std::string>("\"caf\xC3\xA9\""), "caf\xC3\xA9");
}

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonReaderTest, NestingLimit) {
  const std::string ok = "{\"other\":" + nested(511) + "}";
  EXPECT_NO_THROW(fromJson<WithRaw>(ok));
  EXPECT_NO_THROW(fromJson<Sample>(ok));  // skipped as unknown
  const std::string deep = "{\"other\":" + nested(512) + "}";
  const char* message = "max depth of nested structure reached, please set `nestedDepthLimit` to override";
  EXPECT_EQ(readerErrorOf<WithRaw>(deep).message(), message);
  EXPECT_EQ(readerErrorOf<Sample>(deep).message(), message);
}

TEST(JsonReaderTest, RawValuesKeepEveryKindAndOrder) {
  const auto raw = fromJson<nlohmann::ordered_json>(
      R"({"z":1,"a":-2,"m":[true,false,null,"t",1.5,18446744073709551615],"o":{}})");
  EXPECT_EQ(raw.dump(), R"({"z":1,"a":-2,"m":[true,false,null,"t",1.5,18446744073709551615],"o":{}})");
  EXPECT_TRUE(raw["z"].is_number_unsigned());
  EXPECT_TRUE(raw["a"].is_number_integer());
  EXPECT_TRUE(fromJson<nlohmann::ordered_json>("null").is_null());
}

// Objects inside objects keep their own members in their order, also right after
// readings that failed inside nested objects: nothing of a failed reading shows in the
// next one.
TEST(JsonReaderTest, NestedRawObjectsKeepTheirOwnMembersAfterAFailedReading) {
  EXPECT_THROW(fromJson<nlohmann::ordered_json>(R"({"a":{"b":1,"c":{"d":2,"d":3}}})"), ReaderError);
  EXPECT_THROW(fromJson<nlohmann::ordered_json>(R"({"w":{"x":[1,{"y":2,"z":}]}})"), ReaderError);
  const std::string text = R"({"p":{"q":{"r":1,"s":{}},"t":[{"u":2},{}]},"v":{"b":"c"},"w":3})";
  EXPECT_EQ(fromJson<nlohmann::ordered_json>(text).dump(), text);
  EXPECT_EQ(fromJson<nlohmann::ordered_json>(R"({"only":{}})").dump(), R"({"only":{}})");
}

}  // namespace
