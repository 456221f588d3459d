// The tab bars and toolbars of the whole program on the local backend stay one row at
// every window width from 800 px: the Wallet's tabs and its actions, a community's
// channel toolbar and the personal chats' toolbar. What does not fit waits in the bar's
// More menu, whose entry does what the button does; the Wallet's tab bar stands at one
// place, with each tab at one place, whether one account or all accounts are shown.
#include <QQuickItem>
#include <QRectF>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

const int kWidths[] = {800, 922, 1280, 1920};

// The Wallet's tabs and the page each shows.
const struct {
  const char* tab;
  const char* page;
} kWalletTabs[] = {
    {"walletTabAccounts", "accountsList"},
    {"walletTabNetworks", "networksPageLoader"},
    {"walletTabAssets", "assetsViewLoader"},
    {"walletTabTokens", "tokenCatalogueLoader"},
    {"walletTabTokenSettings", "tokenPreferencesLoader"},
    {"walletTabSend", "sendViewLoader"},
    {"walletTabCollectibles", "collectiblesViewLoader"},
    {"walletTabActivity", "activityViewLoader"},
    {"walletTabSavedAddresses", "savedAddressesViewLoader"},
    {"walletTabFollowing", "followingViewLoader"},
    {"walletTabDapps", "connectedDappsViewLoader"},
    {"walletTabBuy", "buyViewLoader"},
};

class OneRowBars : public ui_test::ProgramWindow {
 protected:
  static QRectF sceneRect(const QQuickItem* target) {
    return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
  }
  // The shown controls standing in the bar: its buttons and its More button.
  static std::vector<QQuickItem*> shownControls(QQuickItem* bar) {
    std::vector<QQuickItem*> out;
    for (QQuickItem* child : bar->childItems())
      if (child->isVisible() && child->width() > 0 && child->height() > 0 && child->inherits("QQuickControl"))
        out.push_back(child);
    return out;
  }
  // "" when the bar stands in one row within the window: every shown control at one y
  // with the bar's height, none beside another or past the window's edge; else what is
  // wrong.
  std::string oneRow(const QString& barName) {
    QQuickItem* bar = waitFor(barName);
    if (!bar) return barName.toStdString() + " is not shown";
    if (!ui_test::waitUntilDrawnStill(global::getEngine(), bar)) return barName.toStdString() + " does not settle";
    const std::vector<QQuickItem*> controls = shownControls(bar);
    if (controls.empty()) return barName.toStdString() + " shows nothing";
    const QRectF barRect = sceneRect(bar);
    std::string wrong;
    std::vector<QRectF> rects;
    for (QQuickItem* control : controls) {
      const QRectF rect = sceneRect(control);
      const std::string name = control->objectName().toStdString();
      if (qAbs(rect.top() - barRect.top()) > 0.5 || qAbs(rect.height() - barRect.height()) > 0.5)
        wrong += " " + name + " at y " + std::to_string(rect.top()) + " h " + std::to_string(rect.height());
      if (rect.right() > window()->width() + 0.5 || rect.right() > barRect.right() + 0.5)
        wrong += " " + name + " past the edge";
      for (const QRectF& other : rects)
        if (other.intersects(rect.adjusted(0.5, 0.5, -0.5, -0.5))) wrong += " " + name + " over another";
      rects.push_back(rect);
    }
    if (!wrong.empty())
      return barName.toStdString() + " (y " + std::to_string(barRect.top()) + " h " +
             std::to_string(barRect.height()) + "):" + wrong;
    return {};
  }
  // Whether the entry's button stands in its bar, or else waits in the bar's menu.
  bool inRow(const QString& entry) const {
    QQuickItem* button = item(entry);
    return button && button->isVisible();
  }
  // Triggers an entry as a person does: by its button when it stands in the row, else
  // by the bar's More button and the entry in its menu (as click() does), which then
  // closes.
  void trigger(const QString& entry) {
    click(waitFor(entry));
    ASSERT_TRUE(until([&] { return !shown(entry + "MenuEntry"); })) << "the menu closes";
  }
  void resize(int width) {
    window()->resize(width, 800);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - width) < 1; }));
  }
  bool tabShows(const char* tab, const char* page) {
    return until([&] {
      QQuickItem* button = item(tab);
      return button && button->property("primary").toBool() && shown(page);
    });
  }
  // Where the tab bar and each of its shown tabs stand, as "x y w h".
  std::map<std::string, std::string> tabPlaces() {
    std::map<std::string, std::string> places;
    QQuickItem* bar = item("walletTabs");
    if (!bar) return places;
    const auto place = [](const QRectF& r) {
      return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    places["walletTabs"] = place(sceneRect(bar));
    for (QQuickItem* control : shownControls(bar)) places[control->objectName().toStdString()] = place(sceneRect(control));
    return places;
  }
};

TEST_F(OneRowBars, TheWalletsTabsAndActionsStayOneRowAndFoldWhatDoesNotFit) {
  start();
  createProfile();
  openWallet();
  ASSERT_TRUE(showsText("walletHeaderBalance", "$3,750.00")) << text("walletHeaderBalance").toStdString();
  click(waitFor("walletTabAccounts"));
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());

  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    resize(width);
    EXPECT_EQ(oneRow("walletTabs"), "");
    EXPECT_EQ(oneRow("walletActions"), "");
    const std::string name = "wallet_tabs_" + std::to_string(width);
    shot(name.c_str());

    // Each tab shows its page, from its button or from the menu.
    int folded = 0;
    for (const auto& tab : kWalletTabs) {
      SCOPED_TRACE(tab.tab);
      if (!inRow(tab.tab)) ++folded;
      trigger(tab.tab);
      EXPECT_TRUE(tabShows(tab.tab, tab.page));
      EXPECT_EQ(oneRow("walletTabs"), "") << "after choosing";
    }
    if (width == 800) EXPECT_GT(folded, 0) << "the tabs do not all fit 800 px";
    if (width == 1920) EXPECT_EQ(folded, 0) << "the tabs all fit 1920 px";

    // One account, then all accounts: the bar and each tab stay where they were.
    trigger("walletTabAccounts");
    ASSERT_TRUE(tabShows("walletTabAccounts", "accountsList"));
    clickFound([&] { return waitFor("accountRow_" + account); });
    ASSERT_TRUE(until([&] { return text("walletHeaderName") != "All accounts" && shown("walletHeaderAddress"); }));
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), item("walletTabs")));
    const auto oneAccount = tabPlaces();
    trigger("walletAllAccountsButton");
    ASSERT_TRUE(until([&] { return text("walletHeaderName") == "All accounts"; }));
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), item("walletTabs")));
    const auto allAccounts = tabPlaces();
    ASSERT_FALSE(oneAccount.empty());
    for (const auto& [tab, place] : oneAccount) {
      SCOPED_TRACE(tab);
      ASSERT_EQ(allAccounts.count(tab), 1u) << "shown for one account only";
      EXPECT_EQ(allAccounts.at(tab), place);
    }
    EXPECT_EQ(allAccounts.size(), oneAccount.size());
    // By keyboard: Space on More opens the menu, Down reaches the first tab that waits in
    // it, Enter shows its page and closes the menu.
    if (folded > 0) {
      const auto first = std::find_if(std::begin(kWalletTabs), std::end(kWalletTabs),
                                      [&](const auto& tab) { return !inRow(tab.tab); });
      ASSERT_NE(first, std::end(kWalletTabs));
      const QString entry = QString(first->tab) + "MenuEntry";
      QQuickItem* more = waitFor("walletTabsMore");
      ASSERT_NE(more, nullptr);
      window()->requestActivate();
      more->forceActiveFocus();
      ASSERT_TRUE(until([&] { return more->hasActiveFocus(); }));
      QTest::keyClick(window(), Qt::Key_Space);
      ASSERT_NE(waitFor(entry), nullptr);
      ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), item(entry)));
      QTest::keyClick(window(), Qt::Key_Down);
      EXPECT_TRUE(until([&] { return item(entry)->property("highlighted").toBool(); })) << "Down reaches " << first->tab;
      QTest::keyClick(window(), Qt::Key_Return);
      EXPECT_TRUE(tabShows(first->tab, first->page));
      EXPECT_TRUE(until([&] { return !shown(entry); })) << "the menu closes";
      EXPECT_TRUE(item("walletTabsMore")->property("primary").toBool()) << "More shows that the page is in its menu";
      click(waitFor("walletTabsMore"));
      ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor(entry)));
      shot((name + "_menu").c_str());
      QTest::keyClick(window(), Qt::Key_Escape);
      ASSERT_TRUE(until([&] { return !shown(entry); }));
      EXPECT_TRUE(until([&] { return item("walletTabsMore")->hasActiveFocus(); })) << "Escape gives the keyboard back to More";
      trigger("walletTabAccounts");
    }
    // The actions' entries from the row or the menu: Reload reloads.
    trigger("walletReloadButton");
    EXPECT_TRUE(until([&] { return item("walletReloadButton")->property("text").toString() == "Reload"; }));
    EXPECT_EQ(oneRow("walletActions"), "");
  }
}

TEST_F(OneRowBars, TheChannelToolbarOfACommunityAndTheChatsToolbarStayOneRow) {
  start();
  createProfile();
  EXPECT_EQ(oneRow("chatListToolbar"), "");

  // A community of the user's own: every entry of its toolbar is offered.
  click(waitFor("openCreateCommunity"));
  typeInto("communityNameField", "Birds");
  typeInto("communityDescriptionField", "All about birds");
  click(waitFor("createCommunityButton"));
  ASSERT_NE(waitFor("communityCard"), nullptr);

  // Each entry and what it opens: a page of the community, or a dialog.
  const struct {
    const char* entry;
    const char* opens;
    const char* closer;
  } entries[] = {
      {"communityMembersButton", "communityMembersView", "closeCommunityMembers"},
      {"communityPermissionsButton", "tokenPermissionsView", "closeTokenPermissions"},
      {"communityTokensButton", "communityTokensPage", "closeCommunityTokens"},
      {"createChannelButton", "channelNameField", nullptr},
      {"createCategoryButton", "categoryNameField", nullptr},
  };
  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    resize(width);
    EXPECT_EQ(oneRow("chatListToolbar"), "");
    const std::string name = "community_toolbar_" + std::to_string(width);
    shot(name.c_str());
    for (const auto& e : entries) {
      SCOPED_TRACE(e.entry);
      trigger(e.entry);
      ASSERT_NE(waitFor(e.opens), nullptr);
      if (e.closer) {
        click(waitFor(e.closer));
      } else {
        QTest::keyClick(window(), Qt::Key_Escape);
      }
      ASSERT_TRUE(until([&] { return !shown(e.opens); }));
      EXPECT_EQ(oneRow("chatListToolbar"), "");
    }
    // The community's own menu stays behind the same More button.
    click(waitFor("communityMenuButton"));
    ASSERT_NE(waitFor("editCommunity"), nullptr);
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), item("editCommunity")));
    shot((name + "_menu").c_str());
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(until([&] { return !shown("editCommunity"); }));
  }
}

TEST_F(OneRowBars, TheNotificationGroupsStayOneRow) {
  start();
  createProfile();
  click(waitFor("activityCenterBell"));
  ASSERT_NE(waitFor("activityGroups"), nullptr);
  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    resize(width);
    EXPECT_EQ(oneRow("activityGroups"), "");
    const std::string picture = "activity_groups_" + std::to_string(width);
    shot(picture.c_str());
    // Each group from its button or from the menu, and the row stays as it was.
    for (int group = 0; group <= 10; ++group) {
      const QString name = "activityGroup_" + QString::number(group);
      SCOPED_TRACE(name.toStdString());
      trigger(name);
      EXPECT_TRUE(until([&] { return item(name)->property("primary").toBool(); }));
      EXPECT_EQ(oneRow("activityGroups"), "");
    }
    trigger("activityGroup_0");
  }
}

// The Wallet settings' groups of buttons, whose content column keeps one width.
TEST_F(OneRowBars, TheWalletSettingsButtonGroupsStayOneRow) {
  start();
  createProfile();
  click(waitFor("sectionButton_profileSettings"));
  for (const int width : kWidths) {
    SCOPED_TRACE(width);
    resize(width);
    reach("settingsPageEntry_wallet");
    EXPECT_EQ(oneRow("walletSettingsKeypairActions"), "");
    EXPECT_EQ(oneRow("walletSettingsNetworkActions"), "");
    const std::string picture = "settings_wallet_" + std::to_string(width);
    shot(picture.c_str());
  }
  // Show RPC statistics from the row or the menu shows them.
  trigger("walletSettingsRpcStatsButton");
  EXPECT_TRUE(until([&] { return !text("walletSettingsRpcStatsText").isEmpty(); }));
}

}  // namespace
