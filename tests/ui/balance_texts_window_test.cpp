// One balance, one text: the default account's balance reads alike in the Wallet's header,
// in its accounts list and in the Browser's account menu, and its ETH alike in the
// Wallet's assets and in the Send form's asset picker; all of them written by the wallet's
// texts in C++; and the price line of the token list puts the currency's sign where the
// header does ("$2,000.00", once "2,000.00 $"). The whole program on the local backend; any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <functional>

#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class BalanceTextsWalk : public ui_test::ProgramWindow {
 protected:
  // The text of the first shown item whose objectName starts with `prefix` and whose
  // text ends with `suffix`, once there is one.
  QString shownText(const QString& prefix, const QString& suffix) const {
    QString found;
    until([&] {
      std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        if (!found.isEmpty()) return;
        const QString shown = at->property("text").toString();
        if (at->objectName().startsWith(prefix) && at->isVisible() && shown.endsWith(suffix)) found = shown;
        for (QQuickItem* child : at->childItems()) walk(child);
      };
      if (QQuickWindow* w = window()) walk(w->contentItem());
      return !found.isEmpty();
    });
    return found;
  }
};

TEST_F(BalanceTextsWalk, TheSameBalanceReadsTheSameInTheWalletTheBrowserAndTheSendForm) {
  start();
  createProfile();
  openWallet();
  ASSERT_TRUE(until([&] { return text("walletHeaderBalance") == "$3,750.00"; }, 30000))
      << text("walletHeaderBalance").toStdString();
  const QString balance = text("walletHeaderBalance");
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  EXPECT_TRUE(showsText("accountBalance_" + account, balance)) << text("accountBalance_" + account).toStdString();

  click(waitFor("sectionButton_browser"));
  EXPECT_TRUE(showsText("currentAccountBalance", balance)) << text("currentAccountBalance").toStdString();

  // The account's ETH (1.5 on one chain, 0.25 on another) in the assets and in the
  // Send form's picker.
  openWallet();
  click(waitFor("walletTabAssets"));
  const QString ether = shownText("assetBalance_", " ETH");
  EXPECT_EQ(ether, "1.75 ETH");
  click(waitFor("walletTabSend"));
  ASSERT_NE(waitFor("sendView"), nullptr);
  click(waitFor("sendFromAccount_" + account));
  EXPECT_TRUE(showsText("tokenSelectorBalance_eth-native", ether))
      << text("tokenSelectorBalance_eth-native").toStdString();

  // ETH's price (3,500 dollars for 1.75) in the token list's details, opened by Enter.
  click(waitFor("walletTabTokens"));
  QQuickItem* ethRow = waitFor("tokenRow_eth-native");
  ASSERT_NE(ethRow, nullptr);
  ethRow->forceActiveFocus();
  ASSERT_TRUE(until([&] { return ethRow->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_TRUE(showsText("tokenDetailsPrice", "Price $2,000.00")) << text("tokenDetailsPrice").toStdString();
}

}  // namespace
