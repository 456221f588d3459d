// The showcase tab of the profile page in the logged-in window on the local backend: a
// community made from the bar, shown to contacts, is saved beside the account the
// showcase held and both read back in order. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>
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
  click(waitFor("saveShowcaseButton"));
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

// A community token the wallet holds is listed once per chain it is held on, under its
// contract there (the profile module's keys), beside the listed tokens; one held
// nowhere is not listed; a saved choice shows, and a new one is saved after the saved
// entries under that key.
TEST_F(ProfileShowcaseWindow, HeldCommunityTokensAreListedByTheirContractOnEachChain) {
  const QByteArray stubs = R"(
import QtQuick
QtObject {
    id: stubs
    property string saved: ""
    component Rows: QtObject {
        property var rows: []
        signal modelReset()
        signal rowsInserted()
        signal rowsRemoved()
        signal dataChanged()
        function rowCount() { return rows.length }
        function roleValue(i, role) { return rows[i][role] }
    }
    property QtObject assetsView: QtObject {
        property QtObject assetsModel: Rows {
            rows: [
                { key: "eth-native", symbol: "ETH", name: "Ether", communityId: "", communityName: "" },
                { key: "guild-coin", symbol: "GLD", name: "Guild coin", communityId: "0xc1", communityName: "Guild" },
                { key: "gone-coin", symbol: "GON", name: "Gone", communityId: "0xc2", communityName: "" }
            ]
        }
    }
    property QtObject profile: QtObject {
        signal profileShowcasePreferencesSaveSucceeded()
        signal profileShowcasePreferencesSaveFailed()
        property QtObject showcasePreferencesCommunitiesModel: Rows {}
        property QtObject showcasePreferencesAccountsModel: Rows {}
        property QtObject showcasePreferencesCollectiblesModel: Rows {}
        property QtObject showcasePreferencesAssetsModel: Rows {
            rows: [ { showcaseKey: "10+0xc0ffee", showcaseVisibility: 2, showcasePosition: 0 } ]
        }
        property QtObject showcasePreferencesSocialLinksModel: Rows {}
        function communityTokenShowcaseKeys(groupKey) {
            return groupKey === "guild-coin" ? ["1+0xbeef", "10+0xc0ffee"] : []
        }
        function requestProfileShowcasePreferences() {}
        function getProfileShowcaseSocialLinksLimit() { return 20 }
        function getProfileShowcaseEntriesLimit() { return 100 }
        function saveProfileShowcasePreferences(text) { stubs.saved = text }
    }
}
)";
  QQmlComponent stubComponent(m_window->engine());
  stubComponent.setData(stubs, QUrl("qrc:/tests/showcase_stubs.qml"));
  std::unique_ptr<QObject> stub(stubComponent.create());
  ASSERT_NE(stub, nullptr) << stubComponent.errorString().toStdString();
  QQmlComponent pageComponent(m_window->engine(), QUrl("qrc:/settings/ShowcaseSettings.qml"));
  std::unique_ptr<QObject> made(pageComponent.createWithInitialProperties(
      {{"profile", stub->property("profile")}, {"assetsView", stub->property("assetsView")},
       {"collectiblesView", QVariant::fromValue<QObject*>(nullptr)}, {"accounts", QVariant::fromValue<QObject*>(nullptr)},
       {"width", 600}}));
  ASSERT_NE(made, nullptr) << pageComponent.errorString().toStdString();
  auto* page = qobject_cast<QQuickItem*>(made.get());
  page->setParentItem(m_window->contentItem());

  ASSERT_NE(waitFor("showcaseAsset_ETH"), nullptr) << "a listed token goes by its symbol";
  ASSERT_NE(waitFor("showcaseAsset_1+0xbeef"), nullptr);
  ASSERT_NE(waitFor("showcaseAsset_10+0xc0ffee"), nullptr);
  EXPECT_EQ(item("showcaseAsset_1+0xbeef")->property("text").toString(), "Guild coin  GLD  Guild  chain 1");
  EXPECT_EQ(item("showcaseAsset_eth-native"), nullptr);
  EXPECT_EQ(item("showcaseAsset_guild-coin"), nullptr) << "a community token is not known by its group";
  EXPECT_EQ(item("showcaseAsset_gone-coin"), nullptr);
  EXPECT_EQ(item("showcaseAsset_GON"), nullptr) << "held nowhere, not listed";
  QQuickItem* saved = item("showcaseAsset_10+0xc0ffeeBox");
  ASSERT_NE(saved, nullptr);
  ASSERT_EVENTUALLY(saved->property("currentValue").toLongLong() == 2);

  QQuickItem* fresh = item("showcaseAsset_1+0xbeefBox");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->property("currentValue").toLongLong(), 0);
  QMetaObject::invokeMethod(fresh, "activated", Q_ARG(int, 3));
  ASSERT_EVENTUALLY(fresh->property("currentValue").toLongLong() == 3);
  QMetaObject::invokeMethod(page, "save");
  ASSERT_EVENTUALLY(!stub->property("saved").toString().isEmpty());
  const json data = json::parse(stub->property("saved").toString().toStdString());
  EXPECT_EQ(data["assets"].dump(), json::array({json{{"showcaseKey", "10+0xc0ffee"}, {"showcaseVisibility", 2},
                                                     {"showcasePosition", 0}},
                                                json{{"showcaseKey", "1+0xbeef"}, {"showcaseVisibility", 3},
                                                     {"showcasePosition", 1}}})
                                       .dump());
  made.reset();
}

}  // namespace
