// Records declared by field tables: member matching, the missing, null, duplicate
// and unknown-field rules, inheritance, enums, and writing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"
#include "tests/records/reader_error_of.h"
#include "core/json/json_tree.h"
#include "core/json/uint256_codec.h"

namespace sample {
// Declares sample records through field tables, then reads them from JSON text and trees, writes
// them back and compares the results. Each record pairs a plain struct with a recordFields
// overload; the table, not the struct, names the members, sets their written order and picks
// special forms such as enums as numbers or integers as hex text. The cases go from reading rules
// and their errors to writing, then check that a tree built directly from a record equals the
// parse of its text.
enum class Color { Red, Green, DarkBlue };
}  // namespace sample

// The texts stand in the order of the enumerators, whose values count from 0: DarkBlue is 2 and so
// pairs with "dark-blue". A new or moved enumerator needs the same change here.
template <>
struct EnumTexts<sample::Color> {
  // This name appears in the error for an unknown text: "Invalid value for 'Color'".
  static constexpr std::string_view kName = "Color";
  static constexpr std::array<std::string_view, 3> kTexts{"red", "green", "dark-blue"};
};

namespace sample {

// No EnumTexts exists for this enum, so it travels as its number: High is read from 7 and written
// as 7. The values are therefore part of the JSON form.
enum class Level : std::int32_t { Low = 1, High = 7 };

struct Inner {
  std::string a;
  std::int64_t b = 0;
};
// The parameter carries the record type as a template argument, so argument-dependent lookup also
// searches the record's own namespace for this overload.
constexpr auto recordFields(records::Of<Inner>) {
  return records::table<Inner>("Inner", records::field("a", &Inner::a), records::field("b", &Inner::b));
}

// Holds one member for each kind of value the reader and writer must handle. Color occurs twice so
// that its text form and its number form can be tested side by side.
struct Outer {
  std::string title;
  Inner inner;
  std::shared_ptr<Inner> shared;
  std::optional<std::int64_t> maybe;
  std::vector<Inner> list;
  Color color = Color::Red;
  Level level = Level::Low;
  Color colorNumber = Color::Red;
  std::map<std::string, std::int64_t> byName;
  std::map<std::int64_t, std::string> byChain;
  // The ordered variant keeps members as they came; a plain nlohmann::json would sort "z" behind
  // "a" and change the written text.
  nlohmann::ordered_json raw;
  std::uint32_t small = 0;
  float ratio = 0;
};
constexpr auto recordFields(records::Of<Outer>) {
  using R = Outer;
  return records::table<R>(
      "Outer", records::field("title", &R::title), records::field("inner", &R::inner),
      records::field("shared", &R::shared), records::field("maybe", &R::maybe),
      records::field("list", &R::list), records::field("color", &R::color),
      records::field("level", &R::level),
      records::field("colorNumber", &R::colorNumber, records::AsNumber{}),
      records::field("byName", &R::byName), records::field("byChain", &R::byChain),
      records::field("raw", &R::raw), records::field("small", &R::small),
      records::field("ratio", &R::ratio));
}

// The struct declares slot first, but its table lists vptr first. Written text follows the table,
// which the expected strings with vptr before slot rely on.
struct Base {
  std::string slot;
  std::uint64_t vptr = 0;
};
constexpr auto recordFields(records::Of<Base>) {
  return records::table<Base>("Base", records::field("vptr", &Base::vptr),
                              records::field("slot", &Base::slot));
}
struct Middle : Base {
  std::string topic;
};
// Inherited fields come in through the extends entry. Though it stands first here, the base's
// members are written after this record's own.
constexpr auto recordFields(records::Of<Middle>) {
  return records::table<Middle>("Middle", records::extends<Base>,
                                records::field("topic", &Middle::topic));
}
struct Leaf : Middle {
  std::int64_t chainId = 0;
};
// The table's name is free text rather than the C++ name, and it is what the "$type" tag shows.
constexpr auto recordFields(records::Of<Leaf>) {
  return records::table<Leaf>("LeafTaskArg:ObjectType", records::extends<Middle>,
                              records::field("chainId", &Leaf::chainId));
}

struct Price {
  UInt256 price;
  UInt256 tokenId;
};
// Both members have the same C++ type; only the form given in the table decides whether the string
// is hex with a 0x prefix or plain decimal.
constexpr auto recordFields(records::Of<Price>) {
  return records::table<Price>("Price", records::field("price", &Price::price, records::HexText{}),
                               records::field("tokenId", &Price::tokenId, records::DecimalText{}));
}

}  // namespace sample

namespace {

using records::fromJson;
using records::Mode;
using records::ReaderError;
using records::toJson;
using sample::Outer;

TEST(FieldTableTest, EmptyObjectGivesDefaults) {
  // Strict mode objects to unknown members, not to missing ones, so an empty object leaves each
  // field at its default.
  const auto outer = fromJson<Outer>("{}", Mode::Strict);
  EXPECT_EQ(outer.title, "");
  EXPECT_EQ(outer.inner.b, 0);
  EXPECT_EQ(outer.shared, nullptr);
  EXPECT_FALSE(outer.maybe.has_value());
  EXPECT_TRUE(outer.list.empty());
  EXPECT_EQ(outer.color, sample::Color::Red);
  EXPECT_TRUE(outer.raw.is_null());
}

TEST(FieldTableTest, ReadsEveryKind) {
  const auto outer = fromJson<Outer>(R"({
    "title": "t", "inner": {"a": "x", "b": 2}, "shared": {"b": 3}, "maybe": 4,
    "list": [{"a": "l1"}, {"b": 9}], "color": "dark-blue", "level": 7, "colorNumber": 1,
    "byName": {"one": 1, "two": 2}, "byChain": {"1": "a", "11155111": "b"},
    "raw": {"k": [1, "v"]}, "small": 4294967295, "ratio": 0.5
  })",
                                     Mode::Strict);
  EXPECT_EQ(outer.title, "t");
  EXPECT_EQ(outer.inner.a, "x");
  EXPECT_EQ(outer.inner.b, 2);
  ASSERT_NE(outer.shared, nullptr);
  EXPECT_EQ(outer.shared->b, 3);
  EXPECT_EQ(outer.maybe, 4);
  ASSERT_EQ(outer.list.size(), 2u);
  EXPECT_EQ(outer.list[0].a, "l1");
  EXPECT_EQ(outer.list[1].b, 9);
  EXPECT_EQ(outer.color, sample::Color::DarkBlue);
  EXPECT_EQ(outer.level, sample::Level::High);
  EXPECT_EQ(outer.colorNumber, sample::Color::Green);
  EXPECT_EQ(outer.byName.at("two"), 2);
  // JSON member names are strings, so the key "11155111" has to be converted to the map's integer
  // key.
  EXPECT_EQ(outer.byChain.at(11155111), "b");
  EXPECT_EQ(outer.raw.dump(), R"({"k":[1,"v"]})");
  // 4294967295 is the largest 32-bit unsigned value; one more must be reported as an overflow
  // instead of wrapping to 0.
  EXPECT_EQ(outer.small, 4294967295u);
  // 0.5 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(outer.ratio, 0.5f);
  EXPECT_EQ(readerErrorOf<Outer>(R"({"small": 4294967296})").kind(), ReaderError::Kind::IntegerOverflow);
}

TEST(FieldTableTest, NullRule) {
  // Null is a value for a shared pointer, an optional and a raw tree. The other kinds tried below
  // treat it as a wrong token and name the token they expected.
  const auto outer = fromJson<Outer>(R"({"shared": null, "maybe": null, "raw": null})");
  EXPECT_EQ(outer.shared, nullptr);
  EXPECT_FALSE(outer.maybe.has_value());
  EXPECT_TRUE(outer.raw.is_null());
  EXPECT_EQ(readerErrorOf<Outer>(R"({"inner": null})").message(), "'{' expected");
  EXPECT_EQ(readerErrorOf<Outer>(R"({"list": null})").message(), "'[' expected");
  EXPECT_EQ(readerErrorOf<Outer>(R"({"ratio": null})").message(), "number expected");
  // Besides its message the error carries both token kinds, so a caller can tell null from, say, a
  // number where a text was due.
  const ReaderError color = readerErrorOf<Outer>(R"({"color": null})");
  EXPECT_EQ(color.kind(), ReaderError::Kind::UnexpectedToken);
  EXPECT_EQ(color.found(), records::TokenKind::Null);
  EXPECT_EQ(color.expected(), records::TokenKind::String);
  // The rule also holds at the top level: a shared record may be null, a plain one may not.
  EXPECT_EQ(fromJson<std::shared_ptr<sample::Inner>>("null"), nullptr);
  EXPECT_EQ(readerErrorOf<sample::Inner>("null").message(), "'{' expected");
}

TEST(FieldTableTest, EnumTextsAreExact) {
  // Three near misses: wrong case, an empty text, and an underscore in place of the hyphen.
  for (const char* text : {R"({"color": "Red"})", R"({"color": ""})", R"({"color": "dark_blue"})"})
    EXPECT_EQ(readerErrorOf<Outer>(text).message(), "Invalid value for 'Color'") << text;
  // 1 would be valid for colorNumber, but a field without AsNumber takes only the text.
  EXPECT_EQ(readerErrorOf<Outer>(R"({"color": 1})").kind(), ReaderError::Kind::UnexpectedToken);
}

TEST(FieldTableTest, LookupOrderAndRepeatedMembers) {
  const auto reversed = fromJson<sample::Inner>(R"({"b": 5, "a": "x"})", Mode::Strict);
  EXPECT_EQ(reversed.a, "x");
  EXPECT_EQ(reversed.b, 5);
  // The later member wins whole: a nested record or list is replaced, not merged.
  const auto repeated = fromJson<Outer>(
      R"({"inner": {"a": "x", "b": 1}, "list": [{}, {}], "title": "one",
          "inner": {"b": 2}, "list": [{"a": "only"}], "title": "two"})");
  // The first "inner" had set a to "x". The second one leaves a out, and the empty text shows that
  // nothing of the first survived.
  EXPECT_EQ(repeated.inner.a, "");
  EXPECT_EQ(repeated.inner.b, 2);
  ASSERT_EQ(repeated.list.size(), 1u);
  EXPECT_EQ(repeated.title, "two");
}

TEST(FieldTableTest, UnknownMembersByMode) {
  const std::string text = R"({"a": "x", "deep": {"q": [1, {"r": [true, null]}], "s": "t"}, "b": 3})";
  // The default mode skips "deep" with all its nested values and must land exactly behind it, or
  // "b" would not be read as 3.
  const auto lenient = fromJson<sample::Inner>(text);
  EXPECT_EQ(lenient.a, "x");
  EXPECT_EQ(lenient.b, 3);
  const ReaderError strict = readerErrorOf<sample::Inner>(text, Mode::Strict);
  EXPECT_EQ(strict.kind(), ReaderError::Kind::UnexpectedField);
  EXPECT_EQ(strict.fieldName(), "deep");
  EXPECT_EQ(strict.typeName(), "Inner");
  // The opening quote of "deep" is the twelfth character of the text, so the error points at the
  // member's name and not at its value.
  EXPECT_EQ(strict.column(), 12);
  // A type tag is an unknown member like any other.
  EXPECT_EQ(readerErrorOf<sample::Inner>(R"({"$type": "Inner"})", Mode::Strict).fieldName(), "$type");
  EXPECT_NO_THROW(fromJson<sample::Inner>(R"({"$type": "Other"})"));
  // Skipped values are still checked.
  EXPECT_EQ(readerErrorOf<sample::Inner>(R"({"deep": [1 2]})").message(), "',' expected");
}

TEST(FieldTableTest, EscapedMemberNamesMatch) {
  EXPECT_EQ(fromJson<sample::Inner>(R"({"\u0061": "x"})", Mode::Strict).a, "x");
}

TEST(FieldTableTest, InheritedFieldsReadFirstAndWriteLast) {
  const auto leaf = fromJson<sample::Leaf>(
      R"({"vptr": 140000000000, "slot": "onDone", "topic": "t", "chainId": 5})", Mode::Strict);
  // The value needs more than 32 bits, so a narrowing on the way would show.
  EXPECT_EQ(leaf.vptr, 140000000000u);
  EXPECT_EQ(leaf.slot, "onDone");
  EXPECT_EQ(leaf.topic, "t");
  EXPECT_EQ(leaf.chainId, 5);
  // With tags on, "$type" comes before all fields. Own fields follow, then those of each base in
  // turn: chainId, topic, then vptr and slot.
  EXPECT_EQ(toJson(leaf, records::TypeTags::On),
            R"({"$type":"LeafTaskArg:ObjectType","chainId":5,"topic":"t","vptr":140000000000,"slot":"onDone"})");
  EXPECT_EQ(toJson(leaf), R"({"chainId":5,"topic":"t","vptr":140000000000,"slot":"onDone"})");
}

TEST(FieldTableTest, WritesCompactInDeclarationOrder) {
  Outer outer;
  outer.title = "q\"\\/\x01\x1f\b\t\n\f\r\xC3\xA9";
  outer.inner = {"i", -1};
  // The shared pointer is left empty on purpose: it is written as null, not omitted.
  outer.maybe = 3;
  outer.list = {{"a", 1}};
  outer.color = sample::Color::DarkBlue;
  outer.level = sample::Level::High;
  outer.colorNumber = sample::Color::Green;
  outer.byName = {{"k", 1}};
  outer.byChain = {{10, "x"}};
  outer.raw = nlohmann::ordered_json::parse(R"({"z":1,"a":[2.5,"s"]})");
  // A whole number in a float field is written as 1.0, so it reads back as a floating-point number
  // and not as an integer.
  outer.ratio = 1;
  EXPECT_EQ(toJson(outer),
            "{\"title\":\"q\\\"\\\\/\\u0001\\u001f\\b\\t\\n\\f\\r\xC3\xA9\",\"inner\":{\"a\":\"i\",\"b\":-1},"
            "\"shared\":null,\"maybe\":3,\"list\":[{\"a\":\"a\",\"b\":1}],\"color\":\"dark-blue\","
            "\"level\":7,\"colorNumber\":1,\"byName\":{\"k\":1},\"byChain\":{\"10\":\"x\"},"
            "\"raw\":{\"z\":1,\"a\":[2.5,\"s\"]},\"small\":0,\"ratio\":1.0}");
  // Type tags reach nested records too.
  EXPECT_EQ(toJson(std::vector<sample::Inner>{{"a", 1}}, records::TypeTags::On),
            R"([{"$type":"Inner","a":"a","b":1}])");
}

TEST(FieldTableTest, WrittenRecordsReadBack) {
  Outer outer;
  outer.title = "line\nbreak \x02 and \xF0\x9F\x98\x80";
  outer.shared = std::make_shared<sample::Inner>(sample::Inner{"s", 7});
  outer.list = {{"a", 1}, {"b", 2}};
  outer.raw = nlohmann::ordered_json::parse(R"([null,{"x":-3}])");
  // Strict mode also proves that the writer emits no member the table does not know.
  const auto back = fromJson<Outer>(toJson(outer), Mode::Strict);
  // Outer declares no equality operator, so the two records are compared through their written
  // text.
  EXPECT_EQ(toJson(back), toJson(outer));
  EXPECT_EQ(back.title, outer.title);
  EXPECT_EQ(back.shared->b, 7);
}

TEST(FieldTableTest, TreesInAndOut) {
  const auto tree = nlohmann::ordered_json::parse(R"({"b": 4, "a": "x"})");
  const auto inner = records::fromTree<sample::Inner>(tree, Mode::Strict);
  EXPECT_EQ(inner.a, "x");
  EXPECT_EQ(inner.b, 4);
  const nlohmann::ordered_json built = records::toTree(inner);
  // The input tree had "b" first; the built one follows the table's order instead.
  EXPECT_EQ(built.dump(), R"({"a":"x","b":4})");
  EXPECT_TRUE(records::toTree(std::shared_ptr<sample::Inner>()).is_null());
}

// The same tree, member order and number kinds included (a count that is not negative
// reads back unsigned), as the record's text read back.
void expectSameTree(const nlohmann::ordered_json& built, const nlohmann::ordered_json& read, const std::string& at) {
  // The kind is checked apart from the value because nlohmann's comparison treats signed, unsigned
  // and floating numbers of equal value as equal. A fatal assertion returns only from this call,
  // so an outer level of the recursion goes on with its next member.
  ASSERT_EQ(built.type(), read.type()) << at << ": " << built.dump() << " against " << read.dump();
  if (built.is_object()) {
    // Equal sizes must be settled first: the loop advances b along with r and tests only r against
    // its end.
    ASSERT_EQ(built.size(), read.size()) << at;
    auto b = built.begin();
    for (auto r = read.begin(); r != read.end(); ++r, ++b) {
      // Members are compared pairwise by position, so the same members in another order fail here.
      ASSERT_EQ(b.key(), r.key()) << at;
      expectSameTree(*b, *r, at + "." + r.key());
    }
  } else if (built.is_array()) {
    ASSERT_EQ(built.size(), read.size()) << at;
    for (std::size_t i = 0; i < read.size(); ++i) expectSameTree(built[i], read[i], at + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(built, read) << at;
  }
}

TEST(FieldTableTest, ARecordsTreeIsItsTextReadBack) {
  using sample::Outer;
  // Builds a fresh record for each case from common values and applies the change last, so a case
  // can override what it needs without affecting the others.
  auto outer = [](auto change) {
    Outer o;
    o.title = "plain";
    o.inner = {"in", -4};
    o.list = {{"one", 1}, {"two", 0}};
    o.byName = {{"b", 2}, {"a", -1}};
    o.byChain = {{10, "ten"}, {1, "one"}};
    change(o);
    return o;
  };
  struct Case {
    const char* name;
    Outer value;
  };
  const std::vector<Case> cases{
      {"defaults", Outer{}},
      {"filled", outer([](Outer&) {})},
      {"shared and optional set",
       outer([](Outer& o) {
         o.shared = std::make_shared<sample::Inner>(sample::Inner{"s", 7});
         o.maybe = -9;
         o.color = sample::Color::DarkBlue;
         o.colorNumber = sample::Color::Green;
         o.level = sample::Level::High;
         // Above the signed 32-bit range, so a detour through a signed int would show.
         o.small = 4000000000u;
         o.raw = nlohmann::ordered_json::parse(R"([null,{"x":-3,"y":[1.5,"t"]}])");
       })},
      {"ill-formed texts",
       outer([](Outer& o) {
         // The literal is split because a hex escape takes every hex digit that follows: without
         // the gap, \xff and b would be read as one escape. The bytes are a stray 0xff, a
         // surrogate encoded as UTF-8, and a two-byte sequence cut off after its first byte.
         o.title = "a\xff" "b\xed\xa0\x80" "c\xc3";
         // The length is given because a plain literal would end at the embedded nul; all 14
         // characters count, the closing quote included.
         o.inner.a = std::string("nul\0tab\tquote\"", 14);
         o.byName = {{"k\xfe", 1}};
       })},
      {"numbers at the edges",
       outer([](Outer& o) {
         // The smallest value has no positive counterpart in 64 bits, so code that negates before
         // writing digits would break on it.
         o.inner.b = std::numeric_limits<std::int64_t>::min();
         o.list = {{"max", std::numeric_limits<std::int64_t>::max()}};
         // NaN does not equal itself, so the final comparison can pass only if both ways turn it
         // into the same other value.
         o.ratio = std::numeric_limits<float>::quiet_NaN();
       })},
      {"large and tiny floats", outer([](Outer& o) { o.ratio = 1.5e30f; })},
      {"negative zero", outer([](Outer& o) { o.ratio = -0.0f; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameTree(records::toTree(c.value), records::treeFromText(records::toJson(c.value)), "$");
  }
  // Derived records keep their text's order; a list of them and a null shared record too.
  sample::Leaf leaf;
  leaf.slot = "onDone";
  // A positive and a negative number together cover the unsigned and the signed kind that the
  // comparison tells apart.
  leaf.vptr = 42;
  leaf.topic = "t";
  leaf.chainId = -1;
  const std::vector<sample::Leaf> leaves{leaf, leaf};
  expectSameTree(records::toTree(leaves), records::treeFromText(records::toJson(leaves)), "leaves");
  EXPECT_TRUE(records::toTree(std::shared_ptr<Outer>()).is_null());
}

TEST(FieldTableTest, UInt256Forms) {
  // All four 64-bit limbs full gives 2^256 - 1, the largest value, which is also the long decimal
  // ending in 935 below.
  const UInt256 kMax256 = UInt256::fromLimbs({UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX});
  const auto price = fromJson<sample::Price>(
      R"({"price": "0x00DE0B6B3A7640000", "tokenId": "115792089237316195423570985008687907853269984665640564039457584007913129639935"})");
  // Leading zeros and capital digits are accepted on reading; the same value is written without
  // the zeros and in lower case.
  EXPECT_EQ(price.price, UInt256::pow10(18));
  EXPECT_EQ(price.tokenId, kMax256);
  EXPECT_EQ(toJson(price),
            R"({"price":"0xde0b6b3a7640000","tokenId":"115792089237316195423570985008687907853269984665640564039457584007913129639935"})");
  EXPECT_EQ(toJson(sample::Price{}), R"({"price":"0x0","tokenId":"0"})");

  // 64 hex digits of 4 bits each fill exactly 256 bits. The next check has 65 digits, and its
  // message counts the prefix as well: 2 + 65 = 67.
  const std::string max64 = "0x" + std::string(64, 'f');
  EXPECT_EQ(fromJson<sample::Price>(R"({"price": ")" + max64 + "\"}").price, kMax256);
  // Wider than 256 bits is an error, never a wrapped value.
  EXPECT_EQ(readerErrorOf<sample::Price>(R"({"price": "0x1)" + std::string(64, '0') + "\"}").message(),
            "String value too long for UInt256: 67");
  // One more than the largest value: the last digits go from 935 to 936.
  EXPECT_EQ(readerErrorOf<sample::Price>(
                R"({"tokenId": "115792089237316195423570985008687907853269984665640564039457584007913129639936"})")
                .message(),
            "decimal value wider than 256 bits");
  // In turn: an empty text, a prefix without digits, digits without a prefix, a digit outside hex,
  // and a prefix with a capital X.
  for (const char* bad : {R"({"price": ""})", R"({"price": "0x"})", R"({"price": "12"})",
                          R"({"price": "0xfg"})", R"({"price": "0X1"})"})
    EXPECT_EQ(readerErrorOf<sample::Price>(bad).kind(), ReaderError::Kind::Value) << bad;
  EXPECT_EQ(readerErrorOf<sample::Price>(R"({"price": 5})").message(), "Expected string for UInt256, got=Number");
  EXPECT_EQ(readerErrorOf<sample::Price>(R"({"tokenId": "-1"})").message(), "decimal value expected");
}

}  // namespace
