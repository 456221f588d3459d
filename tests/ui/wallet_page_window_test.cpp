// The Wallet section in the logged-in window on the local backend: after login the
// header of all accounts, then of the default account, with its balance in the display
// currency; Reload showing that it reloads until the new balances are in; the page's
// body in place for the accounts, networks and banners; all by mouse and keyboard.
#include <QQmlApplicationEngine>
#include <QTest>

#include <nlohmann/json.hpp>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/profile_db.h"
#include "services/currency/service.h"
#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace {

const std::string kDefault = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kDefaultMixedcase = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";

class WalletPageWindow : public ui_test::LoggedInWindow {
 protected:
  WalletPageWindow() : LoggedInWindow("veltrix-wallet-page", "0x" + std::string(64, 'd'), "wallet-page-test") {}

  // The profile keypair with its chat account and the default account, whose balances
  // the backend seeds on their first read.
  void beforeStart() override {
    using json = nlohmann::ordered_json;
    local_backend::ProfileDb& profile = local_backend::Backend::instance().activeProfile();
    profile.saveSetting("address", kDefault);
    auto account = [&](const std::string& address, const std::string& name, bool chat, const std::string& path) {
      return json{{"address", address},  {"mixedcase-address", chat ? address : kDefaultMixedcase}, {"key-uid", m_keyUid}, {"name", name},
                  {"chat", chat},        {"wallet", !chat},              {"type", "generated"},   {"path", path},
                  {"colorId", "primary"}, {"operable", "fully"},         {"position", 0},        {"hidden", false},
                  {"emoji", chat ? "" : "\xF0\x9F\x90\xB3"}, {"removed", false}, {"createdAt", 1}};
    };
    local_backend::KeypairStore(profile.db())
        .putKeypair(json{{"key-uid", m_keyUid},
                         {"type", "profile"},
                         {"name", "Calm Red Heron"},
                         {"derived-from", "0x" + std::string(40, '3')},
                         {"last-used-derivation-index", 0},
                         {"cold-wallet", ""},
                         {"removed", false},
                         {"accounts", json::array({account("0x" + std::string(40, '4'), "Calm Red Heron", true,
                                                           "m/43'/60'/1581'/0'/0"),
                                                   account(kDefault, "Account 1", false, "m/44'/60'/0'/0/0")})}});
  }
  void addServices(main_module::Services& services) override {
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    m_settings->setSettings(std::move(dto));
    m_network->init();
    m_tokens->init();
    m_currency->init();
    m_wallet->init();
    services.settings = m_settings;
    services.network = m_network;
    services.token = m_tokens;
    services.currency = m_currency;
    services.walletAccount = m_wallet;
  }
  // The window's engine is the test's own: it gets the views the wallet section published.
  void addContextProperties(QQmlContext& context) override {
    for (const char* name : {"walletSection", "walletSectionOverview"})
      context.setContextProperty(name, global::getEngine().rootContext()->contextProperty(name));
  }
  void TearDown() override {
    LoggedInWindow::TearDown();
    m_wallet->destroy();
    m_currency->destroy();
    m_tokens->destroy();
  }

  void shot(const char* name) {
    const QString dir = qEnvironmentVariable("VELTRIX_UI_SHOT_DIR");
    if (dir.isEmpty()) return;
    runEventsFor(100);
    m_window->grabWindow().save(dir + "/" + name + ".png");
  }
  QString text(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  QObject* walletSection() const { return global::getEngine().rootContext()->contextProperty("walletSection").value<QObject*>(); }

  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_network = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<token::Service> m_tokens = std::make_shared<token::Service>(m_events, m_pool, m_network, m_settings);
  std::shared_ptr<currency::Service> m_currency =
      std::make_shared<currency::Service>(m_events, m_pool, m_tokens, m_settings);
  std::shared_ptr<wallet_account::Service> m_wallet = std::make_shared<wallet_account::Service>(
      m_events, m_pool, m_settings, nullptr, m_tokens, m_network, m_currency);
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
  EXPECT_EQ(text("walletHeaderAddress").toStdString(), kDefaultMixedcase);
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
