// The Wallet section walked in the whole program on the local backend: a new profile's
// default account with its balance in the header and in the accounts list, a transfer
// that arrives while the window is open, and the networks page.
#include <QQuickItem>

#include <functional>

#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class WalletWalk : public ui_test::ProgramWindow {
 protected:
  QString text(const QString& objectName) const {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  void openWallet() {
    click(waitFor("sectionButton_wallet"));
    ASSERT_NE(waitFor("walletPage"), nullptr);
  }
  // The address of the first account row that shows, by its row's objectName.
  QString shownAccountRow() const {
    QString address;
    until([&] {
      QQuickItem* list = item("accountsListView");
      std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        if (!address.isEmpty()) return;
        if (at->objectName().startsWith("accountRow_") && at->isVisible())
          address = at->objectName().mid(QStringLiteral("accountRow_").size());
        for (QQuickItem* child : at->childItems()) walk(child);
      };
      if (list) walk(list);
      return !address.isEmpty();
    });
    return address;
  }
};

TEST_F(WalletWalk, TheDefaultAccountTakesATransferThatArrivesWhileTheWindowIsOpen) {
  start();
  createProfile();
  openWallet();
  ASSERT_TRUE(until([&] { return text("walletHeaderBalance") == "$3,750.00"; }, 30000))
      << text("walletHeaderBalance").toStdString();
  EXPECT_EQ(text("walletHeaderName"), "Account 1");
  const QString address = shownAccountRow();
  ASSERT_FALSE(address.isEmpty());
  EXPECT_TRUE(until([&] { return text("accountBalance_" + address) == "$3,750.00"; }))
      << text("accountBalance_" + address).toStdString();
  shot("wallet_default_account");

  // Echo pays 0.5 ETH (1,000 USD at the stored price) into the default account.
  openMessagesSection();
  startChatWithEcho();
  send("/incomingTransfer 0.5 ETH");
  openWallet();
  EXPECT_TRUE(until([&] { return text("walletHeaderBalance") == "$4,750.00"; }, 30000))
      << text("walletHeaderBalance").toStdString();
  EXPECT_TRUE(until([&] { return text("accountBalance_" + address) == "$4,750.00"; }))
      << text("accountBalance_" + address).toStdString();

  // The networks page, by its tab, and back.
  click(waitFor("walletTabNetworks"));
  ASSERT_NE(waitFor("networksPage"), nullptr);
  shot("wallet_networks");
  click(waitFor("walletTabAccounts"));
  ASSERT_NE(waitFor("accountsListView"), nullptr);
  EXPECT_FALSE(shown("networksPage"));
}

}  // namespace
