// The logged-in window on the local backend with the wallet's services: the profile
// keypair with its chat account and the default account (whose balances the backend
// seeds on their first read: 1.5 ETH on chain 1, 0.25 ETH on chain 10, 250 USDX), the
// display currency USD, and the wallet section's views handed to the window's engine.
#pragma once

#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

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
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/support/window_shot.h"

namespace ui_test {

inline const std::string kWalletDefault = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
inline const std::string kWalletDefaultMixedcase = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";

// The profile keypair of `keyUid` stored in the active profile, with its chat account
// and the default wallet account "Account 1" at kWalletDefault.
inline void storeProfileKeypair(const std::string& keyUid) {
  using json = nlohmann::ordered_json;
  local_backend::ProfileDb& profile = local_backend::Backend::instance().activeProfile();
  auto account = [&](const std::string& address, const std::string& name, bool chat, const std::string& path) {
    return json{{"address", address},  {"mixedcase-address", chat ? address : kWalletDefaultMixedcase}, {"key-uid", keyUid}, {"name", name},
                {"chat", chat},        {"wallet", !chat},              {"type", "generated"},   {"path", path},
                {"colorId", "primary"}, {"operable", "fully"},         {"position", 0},        {"hidden", false},
                {"emoji", chat ? "" : "\xF0\x9F\x90\xB3"}, {"removed", false}, {"createdAt", 1}};
  };
  local_backend::KeypairStore(profile.db())
      .putKeypair(json{{"key-uid", keyUid},
                       {"type", "profile"},
                       {"name", "Calm Red Heron"},
                       {"derived-from", "0x" + std::string(40, '3')},
                       {"last-used-derivation-index", 0},
                       {"cold-wallet", ""},
                       {"removed", false},
                       {"accounts", json::array({account("0x" + std::string(40, '4'), "Calm Red Heron", true,
                                                         "m/43'/60'/1581'/0'/0"),
                                                 account(kWalletDefault, "Account 1", false, "m/44'/60'/0'/0/0")})}});
}

class WalletWindow : public LoggedInWindow {
 protected:
  using LoggedInWindow::LoggedInWindow;

  // The context properties the window gets from the wallet section, beside its
  // accounts' view, which it always gets (see addContextProperties).
  virtual std::vector<const char*> walletViews() const { return {"walletSection", "walletSectionOverview"}; }

  void beforeStart() override {
    local_backend::Backend::instance().activeProfile().saveSetting("address", kWalletDefault);
    storeProfileKeypair(m_keyUid);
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
  // The accounts' view comes with them whatever a test chooses: the section publishes it
  // in the same load as its own view and the header's, so the program never shows the
  // page without it, and a page without it read "0 accounts" with no rows under the
  // header of the account it names.
  void addContextProperties(QQmlContext& context) override {
    std::vector<const char*> names = walletViews();
    names.push_back("walletSectionAccounts");
    for (const char* name : names)
      context.setContextProperty(name, global::getEngine().rootContext()->contextProperty(name));
  }
  void TearDown() override {
    LoggedInWindow::TearDown();
    m_wallet->destroy();
    m_currency->destroy();
    m_tokens->destroy();
  }

  void shot(const char* name) {
    keepShot(*m_window, name);
  }
  QString text(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // A view the wallet section published.
  static QObject* published(const char* name) {
    return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
  }

  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_network = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<token::Service> m_tokens = std::make_shared<token::Service>(m_events, m_pool, m_network, m_settings);
  std::shared_ptr<currency::Service> m_currency =
      std::make_shared<currency::Service>(m_events, m_pool, m_tokens, m_settings);
  std::shared_ptr<wallet_account::Service> m_wallet = std::make_shared<wallet_account::Service>(
      m_events, m_pool, m_settings, nullptr, m_tokens, m_network, m_currency);
};

}  // namespace ui_test
