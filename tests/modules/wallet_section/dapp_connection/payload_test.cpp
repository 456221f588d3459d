// The controller's payload writer against the record writer it stands in for: for any
// member texts, the payload QML gets is the text the record writer writes, converted
// as QString::fromStdString converts it. The cases mix what the writer tells apart:
// plain ASCII, every kind of escape, escapes on either side of an eight-byte word,
// UTF-8 and ill-formed bytes, integers, no members, long texts, and a member that
// needs the longer way before, among and after plain ones.
#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/json/json_writer.h"
#include "modules/wallet_section/dapp_connection/payload.h"

namespace {

using dapps_connector::IntegerMember;
using dapps_connector::payloadOf;
using dapps_connector::TextMember;

// The payload as the record writer writes it.
QString expectedPayload(const std::vector<std::pair<std::string, std::string>>& members,
                        const std::vector<std::int64_t>& integers = {}) {
  std::string text;
  records::JsonWriter writer(text);
  writer.beginObject();
  for (const auto& member : members) {
    writer.key(member.first);
    writer.string(member.second);
  }
  for (const std::int64_t value : integers) {
    writer.key("n");
    writer.integer(value);
  }
  writer.endObject();
  return QString::fromStdString(text);
}

TEST(ConnectorPayload, EveryTextReadsAsTheRecordWriterWritesIt) {
  std::vector<std::string> values = {
      "",
      "https://dapp.example/i.png",
      "Dapp",
      "http://127.0.0.1/dapp?q=<b>&x",
      "say \"hi\"",
      "back\\slash",
      "line\nbreak\ttab\r\b\f",
      std::string("nul\0byte", 8),
      "\x01\x1f\x7f",
      "Zo\xc3\xab",
      "\xe2\x82\xac 12",
      "bad \xff byte",
      "cut \xc3",
      "\xe2\x82 then ascii",
      "\xf0\x9f\x98\x80 emoji",
      std::string(1000, 'a'),
      std::string(500, '"') + "\xc3\xab",
  };
  // One escape or one byte beyond ASCII at every place in and around two words.
  for (std::size_t at = 0; at < 17; ++at) {
    for (const char* odd : {"\"", "\\", "\n", "\x1f", "\xc3\xab", "\x80"}) {
      std::string value(17, 'x');
      value.replace(at, 1, odd);
      values.push_back(value);
    }
  }
  for (const std::string& value : values) {
    SCOPED_TRACE(testing::PrintToString(value));
    EXPECT_EQ(payloadOf(TextMember<"icon">(value)), expectedPayload({{"icon", value}}));
    EXPECT_EQ(payloadOf(TextMember<"url">("u"), TextMember<"name">(value), TextMember<"clientId">(value)),
              expectedPayload({{"url", "u"}, {"name", value}, {"clientId", value}}));
    // The member that needs the longer way first and last, after and before plain ones.
    EXPECT_EQ(payloadOf(TextMember<"name">(value), TextMember<"url">("https://dapp.example")),
              expectedPayload({{"name", value}, {"url", "https://dapp.example"}}));
    EXPECT_EQ(payloadOf(TextMember<"url">("https://dapp.example"), TextMember<"chains">("[1]"),
                        TextMember<"name">(value), IntegerMember<"n">(11155111)),
              expectedPayload({{"url", "https://dapp.example"}, {"chains", "[1]"}, {"name", value}}, {11155111}));
  }
}

TEST(ConnectorPayload, IntegersAndTheEmptyObject) {
  EXPECT_EQ(payloadOf(), QString("{}"));
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{1}, std::int64_t{-3}, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(payloadOf(IntegerMember<"n">(value)), expectedPayload({}, {value}));
    EXPECT_EQ(payloadOf(TextMember<"txArgs">(std::string(400, 'z')), IntegerMember<"n">(value)),
              expectedPayload({{"txArgs", std::string(400, 'z')}}, {value}));
    EXPECT_EQ(payloadOf(TextMember<"txArgs">("say \"hi\""), IntegerMember<"n">(value)),
              expectedPayload({{"txArgs", "say \"hi\""}}, {value}));
  }
}

}  // namespace
