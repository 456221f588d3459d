// The activity center in the whole program: Echo's "/news" and "/mention" reach the
// bell, one is marked read from the panel, and after the program stops and starts again
// on the same folder the bell counts one unread and the panel shows which is read.
#include <gtest/gtest.h>

#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class ActivityCenterRestart : public ui_test::ProgramWindow {
 protected:
  int unread() const {
    QQuickItem* bell = item("activityCenterBell");
    return bell ? bell->property("unread").toInt() : -1;
  }
  QString rowText(int row) const {
    QQuickItem* label = item("activityText_" + QString::number(row));
    return label ? label->property("text").toString() : QString();
  }
  void openCenter() {
    click(waitFor("activityCenterBell"));
    ASSERT_NE(waitFor("activityNotificationList"), nullptr);
  }
};

TEST_F(ActivityCenterRestart, TheReadStateIsKeptWhenTheProgramStartsOnTheSameFolder) {
  start();
  createProfile();
  startChatWithEcho();
  send("/mention over here");
  send("/news Kept across starts");
  ASSERT_TRUE(until([&] { return unread() == 2; }, 15000)) << unread();
  openCenter();
  ASSERT_TRUE(until([&] { return rowText(0) == "Kept across starts"; }));
  click(waitFor("toggleActivityRead_0"));
  ASSERT_TRUE(until([&] { return unread() == 1; }));
  shot("activity_center_before_restart");

  stop();
  start();
  logIn();
  ASSERT_TRUE(until([&] { return unread() == 1; }, 15000)) << unread();
  openCenter();
  ASSERT_TRUE(until([&] { return rowText(0) == "Kept across starts"; }));
  QQuickItem* toggle = waitFor("toggleActivityRead_0");
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->property("text").toString(), "Mark as unread") << "the news is still read";
  EXPECT_EQ(waitFor("toggleActivityRead_1")->property("text").toString(), "Mark as read");
  shot("activity_center_after_restart");
}

}  // namespace
