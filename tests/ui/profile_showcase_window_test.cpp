// The showcase tab of the profile page in the logged-in window on the local backend: a
// community made from the bar, shown to contacts, is saved beside the account the
// showcase held and both read back in order; a failed load is said and Retry loads it.
// Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/main_module/view.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/profile/service.h"
#include "services/settings/service.h"
#include "tests/support/eventually.h"
#include "tests/ui/profile_services.h"
#include "tests/ui/community_window.h"

namespace {

using json = nlohmann::ordered_json;

class ProfileShowcaseWindow : public ui_test::CommunityWindow {
 protected:
  void addServices(main_module::Services& services) override {
    m_services.addTo(services, m_events, m_pool);
  }
  void TearDown() override {
    CommunityWindow::TearDown();
    m_services.destroy();
  }
  void openShowcaseTab() {
    QQmlContext* root = m_window->rootContext();
    root->setContextProperty("userProfile", QVariant::fromValue(static_cast<QObject*>(global::getUserProfile())));
    root->setContextProperty("profileSectionModule",
                             global::getEngine().rootContext()->contextProperty("profileSectionModule"));
    m_module->view()->setActiveSectionById("profileSettings");
    QQuickItem* tab = waitFor("showcaseTab");
    ASSERT_NE(tab, nullptr);
    click(tab);
    ASSERT_NE(waitFor("showcaseSettings"), nullptr);
  }
  static json stored() { return callPrivateRPC("zephelext_getProfileShowcasePreferences", json::array()).result; }

  ui_test::ProfileServices m_services;
};

TEST_F(ProfileShowcaseWindow, ACommunityShownToContactsIsSavedBesideTheAccountAndReadsBackInOrder) {
  // The showcase already shows an account to contacts.
  callPrivateRPC("zephelext_setProfileShowcasePreferences",
                 json::array({json{{"accounts", json::array({json{{"address", "0xa1"}, {"showcaseVisibility", 2}, {"order", 0}}})}}}));
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  openShowcaseTab();
  if (HasFatalFailure()) return;

  QQuickItem* choice = waitFor("showcaseCommunity_" + id + "Box");
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->property("currentValue").toLongLong(), 0) << "not shown yet";
  choice->forceActiveFocus();
  ASSERT_EVENTUALLY(choice->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  ASSERT_EVENTUALLY(choice->property("currentValue").toLongLong() == 2);
  // Save waits for the saved showcase (the account) to have loaded.
  QQuickItem* saveButton = waitFor("saveShowcaseButton");
  ASSERT_NE(saveButton, nullptr);
  ASSERT_EVENTUALLY(saveButton->isEnabled());
  click(saveButton);
  ASSERT_EVENTUALLY(item("showcaseSaveStatus")->property("text").toString() == "Saved");

  const json kept = stored();
  EXPECT_EQ(kept["communities"].dump(),
            json::array({json{{"communityId", id.toStdString()}, {"showcaseVisibility", 2}, {"order", 0}}}).dump());
  EXPECT_EQ(kept["accounts"].dump(), json::array({json{{"address", "0xa1"}, {"showcaseVisibility", 2}, {"order", 0}}}).dump());
  // The page reads the saved showcase back: the community shown to contacts, first.
  ASSERT_EVENTUALLY(choice->property("currentValue").toLongLong() == 2);
  QObject* profilePage = global::getEngine().rootContext()->contextProperty("profileSectionModule").value<QObject*>();
  ASSERT_NE(profilePage, nullptr);
  auto* communities = profilePage->property("profileModule").value<QObject*>()
                          ->property("showcasePreferencesCommunitiesModel").value<QAbstractItemModel*>();
  ASSERT_NE(communities, nullptr);
  ASSERT_EVENTUALLY(communities->rowCount() == 1);
  EXPECT_EQ(communities->data(communities->index(0, 0), 0).toString(), id);
  EXPECT_EQ(communities->data(communities->index(0, 0), 1).toLongLong(), 2);
  EXPECT_EQ(communities->data(communities->index(0, 0), 2).toLongLong(), 0);
}

// A first load that fails leaves Save off; the tab says so and Retry (by keyboard) loads
// the saved showcase, after which it saves.
TEST_F(ProfileShowcaseWindow, AFailedLoadIsSaidAndRetryLoadsTheShowcaseSoThatItSaves) {
  callPrivateRPC("zephelext_setProfileShowcasePreferences",
                 json::array({json{{"accounts", json::array({json{{"address", "0xa1"}, {"showcaseVisibility", 2}, {"order", 0}}})}}}));
  ui_test::runAction("failShowcaseLoad", json::object());
  openShowcaseTab();
  if (HasFatalFailure()) return;

  QQuickItem* retry = waitFor("retryShowcaseLoadButton");
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(retry->isVisible()) << "the failed load is not said";
  EXPECT_EQ(item("showcaseLoadError")->property("text").toString(), "Your saved showcase could not be loaded.");
  QQuickItem* saveButton = item("saveShowcaseButton");
  ASSERT_NE(saveButton, nullptr);
  EXPECT_FALSE(saveButton->isEnabled());
  EXPECT_EQ(item("showcaseSaveStatus")->property("text").toString(), "") << "no loading message beside the error";

  retry->forceActiveFocus();
  ASSERT_EVENTUALLY(retry->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(saveButton->isEnabled());
  ASSERT_EVENTUALLY(!retry->isVisible());
  click(saveButton);
  ASSERT_EVENTUALLY(item("showcaseSaveStatus")->property("text").toString() == "Saved");
  // What was saved before is kept: the account the page did not list.
  EXPECT_EQ(stored()["accounts"].dump(),
            json::array({json{{"address", "0xa1"}, {"showcaseVisibility", 2}, {"order", 0}}}).dump());
}

}  // namespace
