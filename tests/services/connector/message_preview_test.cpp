// The start of a dapp's message as the log shows it: 201 bytes at most, never a part
// of a character, and no raw control character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/connector/message_preview.h"
#include "tests/services/connector/connector_fixture.h"

namespace {

TEST(MessagePreview, KeepsWholeCharactersAndEscapesControls) {
  const std::string euro = "\xe2\x82\xac";
  struct Case {
    std::string message;
    std::string preview;
  };
  const std::vector<Case> cases{
      {std::string(500, 'a'), std::string(201, 'a')},
      {"0123456789", "0123456789"},
      {std::string(201, 'b'), std::string(201, 'b')},
      // A two-byte character over the edge is left out whole.
      {std::string(200, 'c') + "\xc3\xa9" + "d", std::string(200, 'c')},
      {std::string(199, 'c') + "\xc3\xa9" + "d", std::string(199, 'c') + "\xc3\xa9"},
      {std::string(199, 'e') + euro, std::string(199, 'e')},
      {std::string(198, 'e') + euro + "f", std::string(198, 'e') + euro},
      {std::string(197, 'g') + "\xf0\x9f\x98\x80" + "h", std::string(197, 'g') + "\xf0\x9f\x98\x80"},
      {std::string(198, 'g') + "\xf0\x9f\x98\x80", std::string(198, 'g')},
      {"a\nb\r\tc\x1b[31md\x7f", "a\\nb\\r\\tc\\u001b[31md\\u007f"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.size());
    EXPECT_EQ(connector::messagePreview(c.message), c.preview);
  }
}

using connector_test::ConnectorTest;

TEST_F(ConnectorTest, AnUnreadableDappMessageIsLoggedByItsPreview) {
  service->connectorCallRPC(7, std::string(200, 'x') + "\xc3\xa9\n{");
  const auto lines = consoleLinesWith("connectorCallRPC: invalid JSON message");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(std::string(200, 'x')), std::string::npos);
  EXPECT_EQ(lines[0].find("\xc3"), std::string::npos);
}

}  // namespace
