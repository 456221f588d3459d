// The whole program: Settings → Advanced → Debug logging on makes the program's own
// log outputs write debug lines, and off again brings them back to info; the node
// keeps the level. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/log/log_outputs.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"
#include "tests/ui/program_window.h"

namespace {

using json = nlohmann::ordered_json;

class DebugLoggingProgram : public ui_test::ProgramWindow {
 protected:
  void TearDown() override {
    ui_test::ProgramWindow::TearDown();
    vlog::exchangeConsoleLevel(m_consoleBefore);
    vlog::exchangeFileLevel(m_fileBefore);
  }
  void toggleDebug() {
    QQuickItem* toggle = waitFor("debugLoggingSwitch");
    ASSERT_NE(toggle, nullptr);
    toggle->forceActiveFocus();
    ASSERT_TRUE(ui_test::until([&] { return toggle->hasActiveFocus(); }));
    QTest::keyClick(window(), Qt::Key_Space);
  }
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
  vlog::exchangeConsoleLevel(vlog::Level::Info);
  vlog::exchangeFileLevel(vlog::Level::Info);
  click(waitFor("sectionButton_profileSettings"));
  click(waitFor("settingsPageEntry_advanced"));
  ASSERT_NE(waitFor("debugLoggingSwitch"), nullptr);
  EXPECT_FALSE(item("debugLoggingSwitch")->property("checked").toBool());

  toggleDebug();
  ASSERT_TRUE(ui_test::until([&] { return vlog::consoleLevel() == vlog::Level::Debug; }));
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Debug);
  EXPECT_TRUE(item("debugLoggingSwitch")->property("checked").toBool());
  EXPECT_EQ(nodeLevel(), "DEBUG");

  toggleDebug();
  ASSERT_TRUE(ui_test::until([&] { return vlog::consoleLevel() == vlog::Level::Info; }));
  EXPECT_EQ(vlog::fileLevel(), vlog::Level::Info);
  EXPECT_EQ(nodeLevel(), "INFO");
}

}  // namespace
