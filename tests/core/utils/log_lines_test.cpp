// The log lines of the utilities that turn failures into defaults.
#include "core/utils/amounts.h"
#include "core/utils/timestamp.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// Adds nothing to LogCapture; it only gives these tests a group name of their own.
class UtilityLogLines : public LogCapture {};

TEST_F(UtilityLogLines, UnreadableTimestampWarnsWithTheRewrittenText) {
  EXPECT_EQ(parseTimestamp("2024-05-01 10:00"), 0);
  const auto lines = consoleLines();
  // Stops on any other count, since lines[0] would not exist if nothing had been logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("WRN"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("failed to parse timestamp: "), std::string::npos) << lines[0];
  // Without a zone the fraction goes in before the last sign, the date's "-".
  EXPECT_NE(lines[0].find("data=2024-05.000000-01T10:00 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
}

// Blank text gives 0 just as unreadable text does, but without a warning. The one check at the end
// covers both calls, so neither may write anything.
TEST_F(UtilityLogLines, BlankTimestampAndGoodOnesLogNothing) {
  EXPECT_EQ(parseTimestamp(" \t"), 0);
  EXPECT_EQ(parseTimestamp("2024-05-01T10:00:00Z"), 1714557600);
  EXPECT_EQ(console(), "");
}

// The caller sees only "0"; the log must therefore hold both the text as given and the reason it
// was refused.
TEST_F(UtilityLogLines, UnreadableWeiTextLogsAnError) {
  EXPECT_EQ(weiTextToDecimalString("1.5e+21", 18), "0");
  const auto lines = consoleLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("ERR"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Error parsing this wei value"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("1.5e+21"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("[.] is not a decimal character"), std::string::npos) << lines[0];
}

}  // namespace
