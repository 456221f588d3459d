// The communities page of Settings in the logged-in window on the local backend: a
// community made from the bar is muted and unmuted by its switch, and left by its
// button only after the question, which gives the focus back to the button when it is
// cancelled; with none left, the page says so. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/main_module/view.h"
#include "services/global/qml_engine.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/ui/community_window.h"
#include "tests/ui/profile_services.h"

namespace {

class CommunitiesSettingsWindow : public ui_test::CommunityWindow {
 protected:
  void addServices(main_module::Services& services) override { m_services.addTo(services, m_events, m_pool); }
  void TearDown() override {
    CommunityWindow::TearDown();
    m_services.destroy();
  }
  void showCommunitiesPage() {
    m_window->rootContext()->setContextProperty(
        "profileSectionModule", global::getEngine().rootContext()->contextProperty("profileSectionModule"));
    m_module->view()->setActiveSectionById("profileSettings");
    QQuickItem* entry = waitFor("settingsPageEntry_communities");
    ASSERT_NE(entry, nullptr);
    click(entry);
    ASSERT_NE(waitFor("communitiesSettings"), nullptr);
  }
  void showNotificationsPage() {
    m_window->rootContext()->setContextProperty(
        "profileSectionModule", global::getEngine().rootContext()->contextProperty("profileSectionModule"));
    m_module->view()->setActiveSectionById("profileSettings");
    click(waitFor("settingsPageEntry_notifications"));
  }
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
  bool muted(const QString& id) { return sections().getSectionItemById(id).muted; }
  // What the page says above its rows, empty while it says nothing.
  QString pageHint() {
    QQuickItem* hint = item("communitiesSettingsHint");
    return hint && hint->isVisible() ? hint->property("text").toString() : QString();
  }

  ui_test::ProfileServices m_services;
};

TEST_F(CommunitiesSettingsWindow, ACommunityIsMutedByItsSwitchAndLeftAfterTheQuestion) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  showCommunitiesPage();
  if (HasFatalFailure()) return;
  EXPECT_EQ(item("communityName_" + id)->property("text").toString(), "Birds");
  EXPECT_EQ(pageHint(), "Mute a community to keep its messages quiet, or leave it.");

  QQuickItem* mute = waitFor("muteCommunity_" + id);
  ASSERT_NE(mute, nullptr);
  EXPECT_FALSE(mute->property("checked").toBool());
  press(mute, Qt::Key_Space);
  ASSERT_EVENTUALLY(muted(id));
  ASSERT_EVENTUALLY(mute->property("checked").toBool());
  press(mute, Qt::Key_Space);
  ASSERT_EVENTUALLY(!muted(id));
  ASSERT_EVENTUALLY(!mute->property("checked").toBool());

  QQuickItem* leave = waitFor("leaveCommunity_" + id);
  press(leave, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmLeaveCommunity") && item("confirmLeaveCommunity")->hasActiveFocus());
  ASSERT_EVENTUALLY(centredInWindow("confirmLeaveCommunity"));
  EXPECT_EQ(item("leaveCommunityQuestion")->property("text").toString(), "Leave Birds?");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("confirmLeaveCommunity"));
  EXPECT_EQ(sections().getSectionItemById(id).id, id) << "Escape keeps the community";
  // The keyboard goes on from the leave button.
  ASSERT_EVENTUALLY(leave->hasActiveFocus());

  press(leave, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmLeaveCommunity") && item("confirmLeaveCommunity")->hasActiveFocus());
  // An ordinary leave warns of nothing: the community, which had only the user as its
  // member, is left with none.
  ConsoleCapture console;
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(sections().getSectionItemById(id).id.isEmpty());
  ASSERT_EVENTUALLY(item("leaveCommunity_" + id) == nullptr);
  EXPECT_EQ(console.linesWith("WRN"), std::vector<std::string>{}) << console.text();
  // With no community left, the page says so and where to find one, instead of a hint
  // about rows it does not show.
  ASSERT_EVENTUALLY(pageHint().startsWith("You have not joined a community yet.")) << pageHint().toStdString();
}

}  // namespace

namespace {

// The notifications page lists the community made from the bar; its switch mutes the
// community's notifications and the backend keeps that; leaving takes the row away.
TEST_F(CommunitiesSettingsWindow, TheNotificationsPageMutesACommunityApart) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  showNotificationsPage();
  QQuickItem* mute = waitFor("exemptionMute_" + id);
  ASSERT_NE(mute, nullptr);
  EXPECT_FALSE(mute->property("checked").toBool());
  press(mute, Qt::Key_Space);
  ASSERT_EVENTUALLY(mute->property("checked").toBool());
  const auto stored = [&] {
    return callPrivateRPC("settings_notificationsGetExMuteAllMessages", nlohmann::ordered_json::array({id.toStdString()})).result;
  };
  EXPECT_EQ(stored(), true);
  // Leaving the community takes its row away and deletes its exemptions.
  m_community->leaveCommunity(id.toStdString());
  ASSERT_EVENTUALLY(item("exemptionMute_" + id) == nullptr);
  EXPECT_EQ(stored(), false) << "the left community's exemptions are deleted";
}

}  // namespace

namespace {

// Each row says how each kind of message arrives: choosing "Deliver quietly" for other
// messages is stored, and muting everything turns the three choices off.
TEST_F(CommunitiesSettingsWindow, TheNotificationsPageSetsEachKindOfMessageApart) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  showNotificationsPage();
  QQuickItem* other = waitFor("exemptionOther_" + id);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->property("value").toString(), "TurnOff");
  QQuickItem* box = waitFor("exemptionOther_" + id + "Box");
  ASSERT_NE(box, nullptr);
  // The list's choices follow the order "Send alerts", "Deliver quietly", "Turn off".
  QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 1));
  ASSERT_EVENTUALLY(other->property("value").toString() == "DeliverQuietly");
  const auto stored = [&] {
    return callPrivateRPC("settings_notificationsGetExOtherMessages", nlohmann::ordered_json::array({id.toStdString()}))
        .result;
  };
  EXPECT_EQ(stored(), "DeliverQuietly");
  EXPECT_TRUE(other->isEnabled());

  press(waitFor("exemptionMute_" + id), Qt::Key_Space);
  ASSERT_EVENTUALLY(!other->isEnabled());
  EXPECT_FALSE(item("exemptionPersonal_" + id)->isEnabled());
  EXPECT_FALSE(item("exemptionGlobal_" + id)->isEnabled());
  EXPECT_EQ(stored(), "DeliverQuietly") << "muting keeps the kinds' choices for later";
}

}  // namespace
