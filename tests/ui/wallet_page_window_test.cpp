// The Wallet section in the logged-in window on the local backend: after login the
// header of the default account with its balance in the display currency over the
// accounts list that holds it and counts it, then of all accounts with their number;
// with a second account funded, the header's balance after login is the
// first account's own, as its row reads it; Reload showing that it reloads until the
// new balances are in; all by mouse and keyboard.
#include <QTest>

#include <nlohmann/json.hpp>

#include "platform/backend/local/wallet_balances.h"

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

const QString kSavings = QStringLiteral("0x5a7e000000000000000000000000000000000001");

// A second account, watched, that holds 0.5 ETH ($1,000.00) before the login.
class FundedSecondAccountWindow : public WalletPageWindow {
 protected:
  void beforeStart() override {
    WalletPageWindow::beforeStart();
    local_backend::ProfileDb& profile = local_backend::Backend::instance().activeProfile();
    local_backend::KeypairStore(profile.db())
        .putAccount(nlohmann::ordered_json{{"address", kSavings.toStdString()}, {"key-uid", ""}, {"wallet", false},
                                           {"chat", false}, {"type", "watch"}, {"path", ""}, {"public-key", ""},
                                           {"name", "Savings"}, {"emoji", ""}, {"colorId", "sky"}, {"hidden", false},
                                           {"operable", "fully"}, {"position", 1}, {"createdAt", 2}, {"removed", false}});
    local_backend::wallet_balances::add(profile, kSavings.toStdString(), 1,
                                        "0x0000000000000000000000000000000000000000", "500000000000000000");
  }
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
  // Under it the accounts list counts the one account its row shows.
  const QString own = QString::fromStdString(ui_test::kWalletDefault);
  ASSERT_EVENTUALLY(drawn("accountRow_" + own));
  EXPECT_EQ(text("accountName_" + own), QString("Account 1"));
  ASSERT_EVENTUALLY_EQ(text("accountBalance_" + own), QString("$3,750.00"));
  EXPECT_EQ(text("accountsTitle"), QString("1 account"));
  shot("wallet_default_account");

  // All accounts by mouse: their colours instead of a name and address.
  click(item("walletAllAccountsButton"));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName"), QString("All accounts"));
  EXPECT_EQ(text("walletHeaderBalance"), QString("$3,750.00"));
  EXPECT_FALSE(item("walletHeaderAddress")->isVisible());
  EXPECT_TRUE(item("walletHeaderColors")->isVisible());
  ASSERT_EVENTUALLY(drawn("walletHeaderAccountCount"));
  EXPECT_EQ(text("walletHeaderAccountCount"), QString("1 account"));
  EXPECT_EQ(text("accountsTitle"), QString("1 account"));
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

// The header names the first account after login and reads its balance, the one its
// row reads, not the total of both accounts; all accounts read the total.
TEST_F(FundedSecondAccountWindow, AfterLoginTheHeaderReadsTheBalanceOfTheAccountItNames) {
  ASSERT_EVENTUALLY(drawn("walletPage"));
  const QString own = QString::fromStdString(ui_test::kWalletDefault);
  ASSERT_EVENTUALLY_EQ(text("accountBalance_" + kSavings).toStdString(), "$1,000.00");
  ASSERT_EVENTUALLY_EQ(text("accountBalance_" + own).toStdString(), "$3,750.00");
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName").toStdString(), "Account 1");
  ASSERT_EVENTUALLY_EQ(text("walletHeaderBalance").toStdString(), text("accountBalance_" + own).toStdString());
  shot("wallet_header_after_login_two_accounts");

  click(item("walletAllAccountsButton"));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderName").toStdString(), "All accounts");
  ASSERT_EVENTUALLY_EQ(text("walletHeaderBalance").toStdString(), "$4,750.00");
}

}  // namespace
