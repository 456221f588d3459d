// The whole program: Settings → Advanced → Debug logging on makes the program's own
// log outputs write debug lines (a DBG line reaches the log file), and off again brings
// them back to info; the node keeps the level. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;

// Drives the settings page in a running program window and compares the places where the log level
// shows: the process-wide console and file levels, the node's config and the text of a log file.
// The fixture saves the process-wide levels before the test body runs and puts them back
// afterwards. The test writes one debug line before, one during and one after the switch is on,
// then reads the file back.
constexpr vlog::Logger kLog("profile-section-advanced-module");

class DebugLoggingProgram : public ui_test::ProgramWindow {
 protected:
  // The window goes down first, so nothing done while it closes can overwrite the restored levels.
  void TearDown() override {
    ui_test::ProgramWindow::TearDown();
    vlog::exchangeConsoleLevel(m_consoleBefore);
    vlog::exchangeFileLevel(m_fileBefore);
  }
  // Each call flips the switch, so the result depends on its state before. Space reaches the
  // switch only once it has the focus.
  void toggleDebug() {
    QQuickItem* toggle = waitFor("debugLoggingSwitch");
    ASSERT_NE(toggle, nullptr);
    toggle->forceActiveFocus();
    ASSERT_TRUE(ui_test::until([&] { return toggle->hasActiveFocus(); }));
    QTest::keyClick(window(), Qt::Key_Space);
  }
  // A config without the key gives an empty string, which matches neither expected level.
  static std::string nodeLevel() {
    return json::parse(local_backend_test::take(GetNodeConfig())).value("LogLevel", std::string());
  }

  vlog::Level m_consoleBefore = vlog::consoleLevel();
  vlog::Level m_fileBefore = vlog::fileLevel();
};

TEST_F(DebugLoggingProgram, TheSwitchSetsTheProgramsLogLevel) {
  start();
  ASSERT_NE(waitFor("createProfileButton", 30000), nullptr);
  createProfile();
  if (HasFatalFailure()) return;
  // Both levels start at info whatever the run uses; at debug, the first line would be written
  // too.
  vlog::exchangeConsoleLevel(vlog::Level::Info);
  vlog::exchangeFileLevel(vlog::Level::Info);
  click(waitFor("sectionButton_profileSettings"));
  click(waitFor("settingsPageEntry_advanced"));
  ASSERT_NE(waitFor("debugLoggingSwitch"), nullptr);
  EXPECT_FALSE(item("debugLoggingSwitch")->property("checked").toBool());

  // A log file of the test's own stands for the run's.
  const std::string fileBefore = vlog::logFilePath();
  const std::string logFile = (m_data.path() + "/debug-switch.log").toStdString();
  ASSERT_TRUE(vlog::openLogFile(logFile));
  kLog.debug("a debug line before the switch");

  toggleDebug();
  // Only the console level is waited for; the file and node levels are read once after it.
  ASSERT_TRUE(ui_test::until([&] { return vlog::consoleLevel() == vlog::Level::Debug; }));
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Debug);
  EXPECT_TRUE(item("debugLoggingSwitch")->property("checked").toBool());
  EXPECT_EQ(nodeLevel(), "DEBUG");
  kLog.debug("a debug line after the switch");

  toggleDebug();
  ASSERT_TRUE(ui_test::until([&] { return vlog::consoleLevel() == vlog::Level::Info; }));
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Info);
  EXPECT_EQ(nodeLevel(), "INFO");
  kLog.debug("a debug line once it is off again");

  if (fileBefore.empty())
    vlog::closeLogFile();
  else
    vlog::openLogFile(fileBefore);
  std::ifstream in(logFile);
  std::vector<std::string> debugLines;
  for (std::string line; std::getline(in, line);)
    if (line.find("a debug line") != std::string::npos) debugLines.push_back(line);
  // Stops here on any other count, since the checks below index the first element.
  ASSERT_EQ(debugLines.size(), 1u) << ::testing::PrintToString(debugLines);
  EXPECT_NE(debugLines[0].find("after the switch"), std::string::npos) << debugLines[0];
  EXPECT_NE(debugLines[0].find("DBG"), std::string::npos) << debugLines[0];
}

}  // namespace
