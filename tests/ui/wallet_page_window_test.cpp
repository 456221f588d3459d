// The Wallet section in the logged-in window on the local backend: after login the
// header of all accounts, then of the default account, with its balance in the display
// currency; Reload showing that it reloads until the new balances are in; the page's
// body in place for the accounts, networks and banners; all by mouse and keyboard.
#include <QTest>

#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/wallet_window_fixture.h"

namespace {

using ui_test::kWalletDefaultMixedcase;

class WalletPageWindow : public ui_test::WalletWindow {
 protected:
  WalletPageWindow() : WalletWindow("veltrix-wallet-page", "0x" + std::string(64, 'd'), "wallet-page-test") {}

  QObject* walletSection() const { return published("walletSection"); }
};

TEST_F(WalletPageWindow, HeaderOfTheDefaultAccountWithItsBalanceAndReload) {
  // A fresh profile opens on the Wallet section.
  ASSERT_EVENTUALLY(drawn("walletPage"));
  ASSERT_EVENTUALLY(drawn("walletPageBody"));
  const auto accounts = m_wallet->getWalletAccounts();
  ASSERT_EQ(accounts.size(), 1u);
  const auto account = accounts.front();

  // The first account's header: 1.5 ETH and 0.25 ETH at $2,000 and 250 USDX.
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName"), QString("Account 1"));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderBalance"), QString("$3,750.00"));
  EXPECT_EQ(text("walletHeaderAddress").toStdString(), kWalletDefaultMixedcase);
  EXPECT_FALSE(item("walletHeaderWatchOnly")->isVisible());
  EXPECT_FALSE(item("walletHeaderCannotSend")->isVisible());
  EXPECT_EQ(text("walletHeaderEmoji"), QString::fromUtf8("\xF0\x9F\x90\xB3"));
  shot("wallet_default_account");

  // All accounts by mouse: their colours instead of a name and address.
  click(item("walletAllAccountsButton"));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName"), QString("All accounts"));
  EXPECT_EQ(text("walletHeaderBalance"), QString("$3,750.00"));
  EXPECT_FALSE(item("walletHeaderAddress")->isVisible());
  EXPECT_TRUE(item("walletHeaderColors")->isVisible());
  ASSERT_EVENTUALLY(!item("walletAllAccountsButton")->isEnabled());
  shot("wallet_all_accounts");

  // The default account again, as its row in the accounts list selects it.
  QMetaObject::invokeMethod(walletSection(), "setFilterAddress", Q_ARG(QString, QString::fromStdString(account->address)));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName"), QString::fromStdString(account->name));
  EXPECT_EQ(text("walletHeaderBalance"), QString("$3,750.00"));

  // Reload by mouse: reloading until the rebuilt balances, then enabled again.
  QQuickItem* reload = item("walletReloadButton");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->property("text").toString(), "Reload");
  click(reload);
  EXPECT_EQ(reload->property("text").toString(), QString("Reloading…"));
  EXPECT_FALSE(reload->isEnabled());
  shot("wallet_reloading");
  ASSERT_EVENTUALLY_EQ(reload->property("text").toString(), QString("Reload"));
  ASSERT_EVENTUALLY(reload->isEnabled());
  EXPECT_EQ(text("walletHeaderBalance"), QString("$3,750.00"));

  // By keyboard: Enter on All accounts shows all accounts; Tab moves on to Reload,
  // whose Enter reloads.
  m_window->requestActivate();
  ASSERT_EVENTUALLY(m_window->isActive());
  QQuickItem* all = item("walletAllAccountsButton");
  ASSERT_EVENTUALLY(all->isEnabled());
  all->forceActiveFocus();
  ASSERT_EVENTUALLY(all->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(reload->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_EQ(reload->property("text").toString(), QString("Reloading…"));
  ASSERT_EVENTUALLY_EQ(reload->property("text").toString(), QString("Reload"));
  QTest::keyClick(m_window.get(), Qt::Key_Backtab);
  ASSERT_EVENTUALLY(all->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName"), QString("All accounts"));
}

}  // namespace
