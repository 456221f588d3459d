/*
 * Checks how a Qt message, passed as a type number and C strings, becomes one log line under the
 * topic qt. The type picks the level and the wording, while category, file and text become
 * properties. Each test calls the handler directly and reads the captured console.
 */
#include "core/log/qt_message_handler.h"

#include <gtest/gtest.h>

#include "platform/components/veltrixq.h"
#include "tests/core/log/log_capture_fixture.h"

// The handler is what the component library installs.
[[maybe_unused]] static constexpr VeltrixqMessageHandler kInstallable = &qtMessageHandler;

using QtMessageHandler = LogCapture;

// The text starts with the file name, so that name and the ":12:5: " after it are dropped.
TEST_F(QtMessageHandler, PositionAfterTheFileNameIsCut) {
  qtMessageHandler(1, "qrc:/main.qml:12:5: Unable to assign", "qml", "qrc:/main.qml", "f", 12);
  const auto line = console();
  EXPECT_NE(line.find("WRN "), std::string::npos);
  EXPECT_NE(line.find("qt warning"), std::string::npos);
  EXPECT_NE(line.find(" category=qml file=qrc:/main.qml:12 text=\"Unable to assign\" topic=qt "),
            std::string::npos)
      << line;
  EXPECT_EQ(line.find("messageType"), std::string::npos);
}

// Cutting stops after ":3: ", because "TypeError" is not a number.
TEST_F(QtMessageHandler, ColonAfterLettersStays) {
  qtMessageHandler(2, "file.qml:3: TypeError: Cannot read property", "js", "file.qml", nullptr, 3);
  const auto line = console();
  EXPECT_NE(line.find("ERR "), std::string::npos);
  EXPECT_NE(line.find("qt error"), std::string::npos);
  EXPECT_NE(line.find("text=\"TypeError: Cannot read property\""), std::string::npos) << line;
}

TEST_F(QtMessageHandler, MessageNotStartingWithTheFileIsUntouched) {
  qtMessageHandler(0, "at 12:30: noon", "default", "other.qml", nullptr, 1);
  EXPECT_NE(console().find("text=\"at 12:30: noon\""), std::string::npos) << console();
}

TEST_F(QtMessageHandler, LevelsByType) {
  const struct {
    int type;
    const char* level;
    const char* message;
  } cases[] = {{0, "DBG", "qt message"}, {1, "WRN", "qt warning"},     {2, "ERR", "qt error"},
               {3, "FAT", "qt fatal error"}, {4, "INF", "qt message"}, {7, "WRN", "qt message of unknown type"}};
  for (const auto& c : cases) {
    clearConsole();
    qtMessageHandler(c.type, "m", "c", "", nullptr, 0);
    const auto line = console();
    // rfind with position 0 matches only at the start of the line.
    EXPECT_EQ(line.rfind(c.level, 0), 0u) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << line;
  }
  // Reads the line of the last case, type 7, which no later clearConsole has removed. Only an
  // unknown type adds messageType.
  EXPECT_NE(console().find(" messageType=7 category=c file=:0 text=m "), std::string::npos) << console();
}

// Null pointers read as empty texts, which are quoted; the file is followed by its line number and
// stays bare.
TEST_F(QtMessageHandler, NullTextsAreEmpty) {
  qtMessageHandler(1, nullptr, nullptr, nullptr, nullptr, 4);
  EXPECT_NE(console().find("category=\"\" file=:4 text=\"\""), std::string::npos) << console();
}
