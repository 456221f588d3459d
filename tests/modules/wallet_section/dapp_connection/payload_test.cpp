// The controller's payload writer against the record writer it stands in for: for any
// member texts, the payload QML gets is the text the record writer writes, converted
// as QString::fromStdString converts it. The cases mix what the writer tells apart:
// plain ASCII, every kind of escape, escapes on either side of an eight-byte word,
// UTF-8 and ill-formed bytes, integers, no members, and texts that outgrow the room
// on the stack.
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

using dapps_connector::Payload;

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
    EXPECT_EQ(Payload().text("icon", value).done(), expectedPayload({{"icon", value}}));
    EXPECT_EQ(Payload().text("url", "u").text("name", value).text("clientId", value).done(),
              expectedPayload({{"url", "u"}, {"name", value}, {"clientId", value}}));
  }
}

TEST(ConnectorPayload, IntegersAndTheEmptyObject) {
  EXPECT_EQ(Payload().done(), QString("{}"));
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{1}, std::int64_t{-3}, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Payload().integer("n", value).done(), expectedPayload({}, {value}));
    EXPECT_EQ(Payload().text("txArgs", std::string(400, 'z')).integer("n", value).done(),
              expectedPayload({{"txArgs", std::string(400, 'z')}}, {value}));
  }
}

}  // namespace
