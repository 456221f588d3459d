// The browser's current account over the wallet account service: the first account in
// the user's order after load, a switch by address ignoring letter case, the fall back
// to the first account when the shown one leaves the wallet, the currency of its
// balance and the wallet's updates of it, and no handler left once it is gone.
#include "modules/browser_section/current_account/module.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <memory>
#include <string>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/wallet/network_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/currency/currency_events.h"
#include "services/global/qml_engine.h"
#include "services/settings/service.h"
#include "services/token/token_events.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/token_balances.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/browser_section/wallet_accounts_fixture.h"

namespace {

using browser_section::current_account::View;

class CurrentAccountModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("settings_saveSetting", "null");
    // Stored out of order: the wallet's list goes by position.
    storeWatchedAccount(*wallet, "Third", "0xCC", 2);
    storeWatchedAccount(*wallet, "First", "0xaa", 0);
    storeWatchedAccount(*wallet, "Second", "0xbb", 1);
    module = std::make_unique<browser_section::current_account::Module>(events, wallet, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    if (module) module->destroy();
    module.reset();
    global::destroyEngine();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  View& view() { return *module->view(); }
  std::string shown() { return view().getName().toString().toStdString(); }
  void removeFromWallet(const std::string& address) {
    records::wallet::AccountArgs args;
    args.account = wallet->getAccountByAddress(address);
    wallet->removeAccountFromLocalStoreAndNotify(address, false);
    events->emitEvent(records::wallet::kAccountDeletedEvent, args);
  }
  void keypairSynced() { events->emitEvent(records::wallet::kKeypairSyncedEvent, records::wallet::KeypairArgs{}); }
  wallet_common::CurrencyAmount* balance() {
    return qobject_cast<wallet_common::CurrencyAmount*>(view().getCurrencyBalance().value<QObject*>());
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, nullptr, settings, nullptr, nullptr, nullptr, nullptr);
  std::unique_ptr<browser_section::current_account::Module> module;
};

TEST_F(CurrentAccountModuleTest, LoadShowsTheFirstAccountWithEveryFieldAnnounced) {
  // Before an account is shown the balance is an empty amount, never a null object.
  ASSERT_NE(balance(), nullptr);
  EXPECT_EQ(balance()->amount(), 0.0);
  EXPECT_FALSE(module->isLoaded());
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const char* signal : {SIGNAL(nameChanged()), SIGNAL(addressChanged()), SIGNAL(pathChanged()),
                             SIGNAL(colorIdChanged()), SIGNAL(walletTypeChanged()), SIGNAL(currencyBalanceChanged()),
                             SIGNAL(emojiChanged())})
    spies.push_back(std::make_unique<QSignalSpy>(&view(), signal));
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("browserSectionCurrentAccount").value<QObject*>(),
            &view());
  EXPECT_EQ(shown(), "First");
  EXPECT_EQ(view().getAddress().toString(), "0xaa");
  EXPECT_EQ(view().getPath().toString(), "m/44'/60'/0'/0/0");
  EXPECT_EQ(view().getColorId().toString(), "color0");
  EXPECT_EQ(view().getWalletType().toString(), "watch");
  EXPECT_EQ(view().getEmoji().toString(), "e0");
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 1);
  // No currency chosen: the balance is in dollars.
  EXPECT_EQ(balance()->tokenKey(), "USD");
}

TEST_F(CurrentAccountModuleTest, SwitchByAddressIgnoresCaseAndFallsBackToTheFirst) {
  module->load();
  struct Case {
    const char* address;
    const char* expected;
  };
  for (const Case& c : {Case{"0xcc", "Third"}, Case{"0xBB", "Second"}, Case{"0xnone", "First"},
                        Case{"0xaa ", "First"}, Case{"0XcC", "Third"}, Case{"0xc", "First"}}) {
    view().switchAccountByAddress("0xbb");
    view().switchAccountByAddress(c.address);
    EXPECT_EQ(shown(), c.expected) << c.address;
  }
}

TEST_F(CurrentAccountModuleTest, TheShownAccountDeletedFallsBackAndTellsQml) {
  module->load();
  view().switchAccountByAddress("0xbb");
  QSignalSpy deleted(&view(), &View::connectedAccountDeleted);
  // Another account, and the shown one's address in other letters, are not the shown one.
  removeFromWallet("0xCC");
  EXPECT_EQ(shown(), "Second");
  records::wallet::AccountArgs sameInOtherCase;
  sameInOtherCase.account = std::make_shared<records::accounts::WalletAccountDto>();
  sameInOtherCase.account->address = "0xBB";
  events->emitEvent(records::wallet::kAccountDeletedEvent, sameInOtherCase);
  EXPECT_EQ(deleted.count(), 0);
  // QML hears of it once the first account is shown.
  QObject::connect(&view(), &View::connectedAccountDeleted, &view(), [&] { EXPECT_EQ(shown(), "First"); });
  removeFromWallet("0xbb");
  EXPECT_EQ(deleted.count(), 1);
  EXPECT_EQ(shown(), "First");
}

TEST_F(CurrentAccountModuleTest, AKeypairSyncKeepsTheShownAccountWhileTheWalletHasIt) {
  module->load();
  view().switchAccountByAddress("0xCC");
  QSignalSpy deleted(&view(), &View::connectedAccountDeleted);
  // A sync of a keypair that does not hold the shown account leaves it, even when the
  // account moved in the list.
  wallet->removeAccountFromLocalStoreAndNotify("0xbb", false);
  keypairSynced();
  EXPECT_EQ(shown(), "Third");
  EXPECT_EQ(deleted.count(), 0);
  EXPECT_EQ(module->currentAccountIndex(), 1);
  // Once the wallet has it no more, the first account is shown and QML told.
  wallet->removeAccountFromLocalStoreAndNotify("0xCC", false);
  keypairSynced();
  EXPECT_EQ(shown(), "First");
  EXPECT_EQ(deleted.count(), 1);
}

TEST_F(CurrentAccountModuleTest, WithoutAccountsNothingIsShownAndASyncIsQuiet) {
  for (const char* address : {"0xaa", "0xbb", "0xCC"}) wallet->removeAccountFromLocalStoreAndNotify(address, false);
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(shown(), "");
  QSignalSpy deleted(&view(), &View::connectedAccountDeleted);
  keypairSynced();
  EXPECT_EQ(deleted.count(), 0);
  view().switchAccountByAddress("0xaa");
  EXPECT_EQ(shown(), "");
}

TEST_F(CurrentAccountModuleTest, TheBalanceIsInTheUsersCurrencyInUpperCase) {
  ASSERT_TRUE(settings->saveCurrency("eur"));
  module->load();
  EXPECT_EQ(balance()->tokenKey(), "EUR");
}

// The wallet's balance updates reach the shown account, wherever it sits in the list
// by then; the currency of a changed setting shows with the formats' update.
TEST_F(CurrentAccountModuleTest, TheShownAccountFollowsTheWalletsBalanceUpdates) {
  module->load();
  view().switchAccountByAddress("0xCC");
  QSignalSpy balanceChanged(&view(), &View::currencyBalanceChanged);
  ASSERT_TRUE(settings->saveCurrency("eur"));
  EXPECT_EQ(balance()->tokenKey(), "USD") << "shown as loaded until an update";
  events->emitEvent(currency::kCurrencyFormatsUpdated, Args{});
  EXPECT_EQ(balanceChanged.count(), 1);
  EXPECT_EQ(balance()->tokenKey(), "EUR");
  wallet->removeAccountFromLocalStoreAndNotify("0xbb", false);
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{});
  events->emitEvent(token::kTokensMarketValuesUpdated, Args{});
  events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args{});
  EXPECT_EQ(balanceChanged.count(), 4);
  EXPECT_EQ(shown(), "Third");
  EXPECT_EQ(module->currentAccountIndex(), 1);
}

TEST_F(CurrentAccountModuleTest, NoHandlerIsLeftOnceDestroyed) {
  module->load();
  module->destroy();
  module.reset();
  keypairSynced();
  removeFromWallet("0xaa");
}

}  // namespace
