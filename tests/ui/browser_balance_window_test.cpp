// The Browser section's start page in the whole program on the local backend: the
// account it offers to dapps shows the balance the Wallet shows for that account, in
// the wallet's own form, from the first build of the balances after login and again
// after a transfer arrives; its activity names the networks. Any QML warning or error fails the test.
#include <gtest/gtest.h>

#include <QQuickItem>

#include "services/global/qml_engine.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class BrowserBalanceWalk : public ui_test::ProgramWindow {
 protected:
  void openBrowser() {
    click(waitFor("sectionButton_browser"));
    ASSERT_NE(waitFor("currentAccountBalance"), nullptr);
  }
  // The Wallet comes to show that balance, then the browser's start page shows it too.
  void bothShow(const QString& balance) {
    openWallet();
    ASSERT_TRUE(until([&] { return text("walletHeaderBalance") == balance; }, 30000))
        << text("walletHeaderBalance").toStdString();
    openBrowser();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(until([&] { return text("currentAccountBalance") == balance; }))
        << text("currentAccountBalance").toStdString();
  }
};

TEST_F(BrowserBalanceWalk, TheStartPageShowsTheBalanceTheWalletShows) {
  start();
  createProfile();
  // The browser first, while the wallet's balances may still be on their way.
  openBrowser();
  if (HasFatalFailure()) return;
  EXPECT_EQ(text("currentAccountName"), "Account 1");
  bothShow("$3,750.00");
  if (HasFatalFailure()) return;
  shot("browser_start_page_balance");

  // Echo pays 0.5 ETH (1,000 USD at the stored price) into the account.
  openMessagesSection();
  startChatWithEcho();
  send("/incomingTransfer 0.5 ETH");
  bothShow("$4,750.00");
  if (HasFatalFailure()) return;
  // The start page's activity names the transfer's network as the wallet does.
  ASSERT_NE(waitFor("browserActivityView"), nullptr);
  EXPECT_TRUE(showsText("activityRowChain_0", "Mainnet")) << text("activityRowChain_0").toStdString();
}

}  // namespace
