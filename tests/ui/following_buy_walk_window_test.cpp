// The wallet's Following and Buy tabs walked in the whole program on the local backend:
// the stand-in followed addresses with their names and tags, ten a page with Next and
// Previous, narrowed by a search; the two on-ramp providers with what they sell, and a
// provider's purchase link for the default account handed to the browser, which a
// stand-in takes here.
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "tests/ui/program_window.h"
#include "tests/ui/recording_url_handler.h"


namespace {

using ui_test::until;

QString followed(int n) { return QString("0xf0110000000000000000000000000000000000%1").arg(n, 2, 16, QChar('0')); }

class FollowingBuyWalk : public ui_test::ProgramWindow {
 protected:
  // A control after the last row of a list, reached by scrolling the list to its end.
  // The list scrolls by the rows' estimated heights and lays the last rows out after,
  // which can leave the control below the window: it scrolls again, once the control
  // stands still, until the control's centre lies in the window and in the list.
  void clickAtEnd(const char* list, const QString& control) {
    QQuickItem* view = waitFor(list);
    ASSERT_NE(view, nullptr);
    QQuickItem* target = waitFor(control);
    ASSERT_NE(target, nullptr) << control.toStdString();
    ASSERT_TRUE(until([&] {
      QMetaObject::invokeMethod(view, "positionViewAtEnd");
      return ui_test::waitUntilSettled(global::getEngine(), target) && inView(target);
    })) << control.toStdString() << " stays out of view";
    click(target);
  }

  InstalledUrlHandler m_browser;
};

TEST_F(FollowingBuyWalk, FollowingListsTheFollowedAddressesWithTheirTags) {
  start();
  createProfile();
  openWallet();
  shot("wallet_tabs");
  click(waitFor("walletTabFollowing"));
  ASSERT_NE(waitFor("followingView"), nullptr);

  // The list's rows come one by one, so each row read is waited for.
  ASSERT_TRUE(showsText("followingRowName_0", "amber.eth"));
  EXPECT_TRUE(showsText("followingRowAddress_0", followed(1)));
  EXPECT_TRUE(showsText("followingRowTag_0_0", "friend"));
  EXPECT_TRUE(showsText("followingRowTag_1_0", "work"));
  EXPECT_TRUE(showsText("followingRowTag_1_1", "defi"));
  // Without an ENS name the address stands as the name.
  EXPECT_TRUE(showsText("followingRowName_2", followed(3)));
  EXPECT_TRUE(showsText("followingTotal", "Following 12 addresses"));
  EXPECT_TRUE(showsText("followingPageLabel", "1–10 of 12"));
  EXPECT_FALSE(item("followingPrevious")->isEnabled());
  shot("following_first_page");

  // The next page replaces the rows; the last has no Next.
  clickAtEnd("followingList", "followingNext");
  ASSERT_TRUE(showsText("followingRowName_0", "isle.eth"));
  EXPECT_TRUE(showsText("followingRowName_1", "juniper.eth"));
  EXPECT_TRUE(showsText("followingPageLabel", "11–12 of 12"));
  EXPECT_TRUE(until([&] { return !item("followingNext")->isEnabled(); }));
  EXPECT_FALSE(shown("followingRow_2"));
  clickAtEnd("followingList", "followingPrevious");
  ASSERT_TRUE(showsText("followingRowName_0", "amber.eth"));

  // A search by tag, typed and applied with Enter, from the first page.
  typeKeys("followingSearchField", "friend");
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(showsText("followingRowName_1", "dune.veltrix.eth"));
  EXPECT_TRUE(showsText("followingRowName_0", "amber.eth"));
  EXPECT_TRUE(showsText("followingRowName_2", "grove.eth"));
  EXPECT_TRUE(showsText("followingRowName_3", "juniper.eth"));
  EXPECT_FALSE(shown("followingRow_4"));
  EXPECT_TRUE(showsText("followingTotal", "Following 12 addresses"));
  shot("following_search_friend");
}

TEST_F(FollowingBuyWalk, BuyListsTheProvidersAndOpensAnHttpsLink) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  click(waitFor("walletTabBuy"));
  ASSERT_NE(waitFor("buyView"), nullptr);

  ASSERT_TRUE(showsText("buyProviderName_northwind", "Northwind Pay"));
  EXPECT_TRUE(showsText("buyProviderName_lumen", "Lumen Exchange"));
  EXPECT_EQ(text("buyProviderFees_northwind"), "Fees: 1.49% - 2.9%");
  EXPECT_EQ(text("buyProviderKinds_lumen"), "One-off and recurring purchases");
  EXPECT_TRUE(showsText("buyProviderAsset_northwind_0", "ETH on Mainnet"));
  EXPECT_TRUE(showsText("buyProviderAsset_northwind_2", "ETH on Optimism"));
  EXPECT_TRUE(showsText("buyProviderAsset_lumen_1", "ETH on Optimism"));
  EXPECT_FALSE(shown("buyLoading"));
  shot("buy_providers");

  // Buy by keyboard: the link for the receiving account goes to the browser.
  QQuickItem* buy = waitFor("buyProvider_northwind");
  ASSERT_NE(buy, nullptr);
  ASSERT_TRUE(until([&] { return buy->isEnabled(); }));
  buy->forceActiveFocus();
  ASSERT_TRUE(until([&] { return buy->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return m_browser.opened.size() == 1; }));
  EXPECT_EQ(m_browser.opened[0].toString(),
            "https://veltrix.invalid/ramp/northwind/buy?address=" + account + "&recurrent=false");
  EXPECT_TRUE(showsText("buyOutcome", "Northwind Pay opens in your browser"));

  clickAtEnd("buyProviderList", "buyProvider_lumen");
  ASSERT_TRUE(until([&] { return m_browser.opened.size() == 2; }));
  EXPECT_EQ(m_browser.opened[1].toString(),
            "https://veltrix.invalid/ramp/lumen/buy?address=" + account + "&recurrent=false");
  shot("buy_opened");
}

}  // namespace
