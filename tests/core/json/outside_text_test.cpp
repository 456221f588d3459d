// What the reader and writer do with text from outside: very deep and very wide
// values, ill-formed UTF-8 and surrogate escapes, names that hold a NUL, numbers
// beyond the range of a double, and large floats written and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"
#include "core/json/json_tree.h"
#include "tests/records/reader_error_of.h"

namespace {

using records::fromJson;
using records::Mode;
using records::ReaderError;
using Json = nlohmann::ordered_json;

constexpr const char* kDepthMessage =
    "max depth of nested structure reached, please set `nestedDepthLimit` to override";

struct Holder {
  std::string name;
  Json other;
  std::vector<std::string> names;
  std::map<std::string, std::int64_t> counts;
};
constexpr auto recordFields(records::Of<Holder>) {
  return records::table<Holder>("Holder", records::field("name", &Holder::name),
                                records::field("other", &Holder::other),
                                records::field("names", &Holder::names),
                                records::field("counts", &Holder::counts));
}

struct Nested {
  std::vector<Nested> children;
};
constexpr auto recordFields(records::Of<Nested>) {
  return records::table<Nested>("Nested", records::field("children", &Nested::children));
}

std::string deepArray(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string wideObject(int members, const std::string& last = "") {
  std::string text = "{";
  for (int i = 0; i < members; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += last;
  text += "}";
  return text;
}

// A tree nested `depth` lists deep, built without recursion.
Json deepTree(int depth) {
  Json root = Json::array();
  Json* inner = &root;
  for (int i = 1; i < depth; ++i) {
    inner->push_back(Json::array());
    inner = &inner->back();
  }
  return root;
}

ReaderError treeError(std::string_view text) {
  try {
    records::treeFromText(text);
  } catch (const ReaderError& error) {
    return error;
  }
  ADD_FAILURE() << "no reader error";
  return ReaderError::value("", 0, 0);
}

bool validUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

TEST(OutsideTextTest, EveryPathStopsADeepValueAtTheDepthLimit) {
  const std::string deep = deepArray(100'000);
  const std::string member = "{\"other\":" + deep + "}";
  EXPECT_EQ(readerErrorOf<Holder>(member).message(), kDepthMessage);  // raw field
  EXPECT_EQ(readerErrorOf<Nested>("{\"skipped\":" + deep + "}").message(), kDepthMessage);
  EXPECT_EQ(readerErrorOf<Json>(deep).message(), kDepthMessage);
  EXPECT_EQ(treeError(deep).message(), kDepthMessage);
  std::string records;
  for (int i = 0; i < 100'000; ++i) records += "{\"children\":[";
  EXPECT_EQ(readerErrorOf<Nested>(records).message(), kDepthMessage);

  records::JsonReader reader(member, Mode::Lenient);
  reader.beginObject();
  records::JsonReader::ObjectCursor cursor;
  std::string_view name;
  ASSERT_TRUE(reader.nextMember(cursor, name));
  try {
    reader.readRawText();
    ADD_FAILURE() << "no reader error";
  } catch (const ReaderError& error) {
    EXPECT_EQ(error.message(), kDepthMessage);
  }
}

TEST(OutsideTextTest, WriterTakesATreeDeeperThanTheStack) {
  const Json tree = deepTree(100'000);
  const std::string text = records::compactText(tree);
  EXPECT_EQ(text, deepArray(100'000));
  // Read back, it meets the depth limit like any other text.
  try {
    records::fromTree<Json>(tree);
    ADD_FAILURE() << "no reader error";
  } catch (const ReaderError& error) {
    EXPECT_EQ(error.message(), kDepthMessage);
  }
}

TEST(OutsideTextTest, WriterKeepsMembersAndNestingOfATree) {
  const Json tree = Json::parse(R"({"a":[1,{"b":[],"c":{}},[[]]],"d":{"e":null,"f":"x"},"g":[]})");
  EXPECT_EQ(records::compactText(tree), R"({"a":[1,{"b":[],"c":{}},[[]]],"d":{"e":null,"f":"x"},"g":[]})");
  EXPECT_EQ(records::compactText(Json::array()), "[]");
  EXPECT_EQ(records::compactText(Json::object()), "{}");
  EXPECT_EQ(records::compactText(Json(5)), "5");
}

TEST(OutsideTextTest, WideObjectsRead) {
  const std::string wide = wideObject(100'000);
  const auto tree = fromJson<Json>(wide);
  ASSERT_EQ(tree.size(), 100'000u);
  EXPECT_EQ(tree.begin().key(), "m0");
  auto last = tree.end();
  --last;
  EXPECT_EQ(last.key(), "m99999");
  EXPECT_EQ(tree["m512"], 512);
  EXPECT_EQ(records::treeFromText(wide).size(), 100'000u);
  EXPECT_NO_THROW(fromJson<Nested>(wide));                                    // skipped
  EXPECT_NO_THROW(fromJson<Holder>("{\"counts\":" + wide + "}"));             // a table
  EXPECT_EQ(fromJson<Holder>("{\"counts\":" + wide + "}").counts.size(), 100'000u);

  // The repeated-name check still holds far into a wide object, for names in the
  // input and for decoded ones.
  for (const std::string last : {"\"m1\":1", "\"\\u006d1\":1"}) {
    EXPECT_EQ(readerErrorOf<Json>(wideObject(100'000, last)).message(), "Unexpected duplicated field name")
        << last;
    EXPECT_EQ(readerErrorOf<Holder>("{\"other\":" + wideObject(100, last) + "}").message(),
              "Unexpected duplicated field name")
        << last;
    EXPECT_EQ(readerErrorOf<Holder>("{\"other\":" + wideObject(3, last) + "}").message(),
              "Unexpected duplicated field name")
        << last;
  }
}

struct TextCase {
  const char* json;
  std::string expected;
};

TEST(OutsideTextTest, IllFormedTextBecomesReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  const TextCase cases[] = {
      {R"("\udc00")", r},
      {R"("\ud800\u0041")", r + "A"},
      {R"("\udbff\udbff\udfff")", r + "\xF4\x8F\xBF\xBF"},
      {R"("\udc00\ud83d\ude00")", r + "\xF0\x9F\x98\x80"},
      {R"("x\udfffy")", "x" + r + "y"},
      {"\"a\xFF" "b\"", "a" + r + "b"},
      {"\"\xC3\"", r},
      {"\"\xE2\x82x\"", r + "x"},
      {"\"\xC0\xAF\"", r + r},
      {"\"\xED\xA0\x80\"", r + r + r},
      {"\"\xF4\x90\x80\x80\"", r + r + r + r},
      {"\"\x80\"", r},
      {"\"\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC\"", "\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC"},
      {"\"\xF0\x9F\x98\"", r},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromJson<std::string>(c.json), c.expected) << c.json;
    EXPECT_EQ(fromJson<Json>(c.json).get<std::string>(), c.expected) << c.json;
    // As a member name, where texts without escapes are looked at in place.
    const auto tree = fromJson<Json>(std::string("{") + c.json + ":1}");
    EXPECT_EQ(tree.begin().key(), c.expected) << c.json;
    EXPECT_TRUE(validUtf8(tree.begin().key())) << c.json;
    const auto holder = fromJson<Holder>(std::string("{\"names\":[") + c.json + "],\"counts\":{" + c.json + ":2}}");
    ASSERT_EQ(holder.names.size(), 1u);
    EXPECT_EQ(holder.names[0], c.expected) << c.json;
    EXPECT_EQ(holder.counts.begin()->first, c.expected) << c.json;
  }
  // A high surrogate with no escape after it stays an error.
  EXPECT_EQ(readerErrorOf<std::string>(R"("\ud800x")").message(),
            "unicode surrogates must be followed by another unicode character");
  EXPECT_EQ(readerErrorOf<std::string>(R"("\ud800\ud800x")").message(),
            "unicode surrogates must be followed by another unicode character");
}

TEST(OutsideTextTest, ANulInAFieldNameKeepsThePositionInTheErrorText) {
  const ReaderError error = readerErrorOf<Nested>(std::string("{\n \"a\\u0000b\":1}"), Mode::Strict);
  EXPECT_EQ(error.kind(), ReaderError::Kind::UnexpectedField);
  EXPECT_EQ(error.fieldName(), std::string("a\0b", 3));
  EXPECT_STREQ(error.what(), "unexpected field 'a\\u0000b' in Nested at line 2, column 2");
}

TEST(OutsideTextTest, NumbersBeyondTheRangeOfADoubleFail) {
  for (const char* text : {"1e400", "-1e400", "[1.5e309]", "{\"a\":123456789e303}", "0.001e312"}) {
    EXPECT_EQ(readerErrorOf<Json>(text).message(), "number overflow") << text;
  }
  EXPECT_EQ(readerErrorOf<Holder>("{\"other\":1e400}").message(), "number overflow");
  // Too small for a double is zero; the largest double still reads.
  for (const char* text : {"1e-400", "-1e-400", "0.000001e-330", "123e-500"}) {
    EXPECT_EQ(fromJson<Json>(text).get<double>(), 0.0) << text;
    EXPECT_EQ(fromJson<double>(text), 0.0) << text;
  }
  EXPECT_EQ(fromJson<Json>("1.7976931348623157e308").get<double>(), std::numeric_limits<double>::max());
  EXPECT_EQ(fromJson<Json>("0.001e310").get<double>(), 1e307);
}

TEST(OutsideTextTest, LargeFloatsReadBackAsWritten) {
  EXPECT_EQ(records::toJson(1e23), "10e22");
  EXPECT_EQ(records::toJson(-1.5e30), "-150000000e22");
  EXPECT_EQ(records::toJson(1.2345678901234567e23), "12.345678901234567e22");
  EXPECT_EQ(records::toJson(1e22), "1e+22");
  // An integer part beyond 64 bits gets an exponent.
  EXPECT_EQ(records::toJson(-18446744073709551616.0), "-1.8446744073709552e+19");
  const double values[] = {1e23,     9.999999999999999e22, 1.2345678901234567e23, 1e30,
                           -7.25e33, 1.7976931348e40,      9.999999999999999e40,  1e21,
                           0.1,      123.456,              -1e-300,               5e-324,
                           1.8446744073709552e19, -3.4e21,     12345678901234567890.0, 1e19};
  for (const double value : values) {
    const std::string text = records::toJson(value);
    EXPECT_EQ(fromJson<double>(text), value) << text;
    EXPECT_EQ(fromJson<Json>(text).get<double>(), value) << text;
  }
  // A raw integer below the signed range is a float, and stays one.
  const Json below = fromJson<Json>("[-18446744073709551615]");
  EXPECT_EQ(fromJson<Json>(records::compactText(below)), below);
  // Raw values know no exponent limit.
  for (const double value : {1e23, 1e300, -2.5e250}) {
    EXPECT_EQ(fromJson<Json>(records::compactText(Json(value))).get<double>(), value) << value;
  }
}

}  // namespace
