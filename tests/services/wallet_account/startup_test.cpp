// The wallet account service's start-up and what it follows: the requests of init in
// order, a backend wallet that fails to start, the wallet signals and the currency
// change through the one debouncer, and a watch-only account the backend retrieved.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/rpc/signal_type.h"
#include "records/signals/wallet_signal.h"
#include "records/settings/settings_events.h"
#include "records/signals/signal_events.h"

namespace {

using namespace wallet_account_test;
using records::wallet::AccountArgs;

signal_records::WalletSignal walletSignal(const std::string& eventType, const std::string& message = "") {
  signal_records::WalletSignal signal(SignalType::Wallet);
  signal.eventType = eventType;
  signal.message = message;
  return signal;
}

std::size_t builds() { return fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").size(); }

TEST_F(WalletAccountTest, InitAsksInOrderThenBuildsOnce) {
  start();
  // The watch-only accounts, the keypairs, the backend's wallet, then (in the
  // background) the names of every address and one forced build of them all.
  // The names are looked up on a worker, so they may be asked before the wallet starts.
  std::vector<std::string> asked = methods();
  EXPECT_NE(std::find(asked.begin(), asked.end(), "ens_getName"), asked.end());
  std::erase(asked, "ens_getName");
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 3),
            (std::vector<std::string>{"accounts_getWatchOnlyAccounts", "accounts_getKeypairs", "wallet_startWallet"}));
  EXPECT_EQ(params(fake_backend::requests("wallet_startWallet")[0]), Json::array());
  EXPECT_EQ(builds(), 1u);
  EXPECT_EQ(params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances")[0])[1], true);
}

TEST_F(WalletAccountTest, AWalletThatFailsToStartIsLoggedAndTheServiceStillFollows) {
  fake_backend::scriptError("wallet_startWallet", -32000, "no chain");
  start();  // the first build comes all the same
  EXPECT_NE(console().find("procName=startWallet"), std::string::npos) << console();
  EXPECT_NE(console().find("no chain"), std::string::npos);
  EXPECT_NE(service->getAccountByAddress(kWatch), nullptr);
  // And the currency change is followed.
  events->emitEvent(records::settings::kCurrencyUpdated, records::settings::SettingsTextValueArgs());
  ASSERT_TRUE(runEventsUntil([&] { return builds() == 2; }));
  EXPECT_EQ(params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances")[1])[1], false);
}

// A burst of triggers within the delay starts one build, with the first one's flag.
TEST_F(WalletAccountTest, TicksAndCurrencyChangesGoThroughOneDebouncer) {
  start();
  const auto rebuilt = record<wallet_account::TokensRebuiltArgs>(wallet_account::kTokensRebuiltEvent);
  struct Case {
    const char* first;
    const char* second;
    bool forced;
  };
  const Case cases[] = {{"tick", "currency", true}, {"currency", "tick", false}};
  for (const Case& c : cases) {
    const std::size_t before = builds();
    const std::size_t answered = rebuilt->size();
    for (const char* trigger : {c.first, c.second}) {
      if (std::string(trigger) == "tick")
        events->emitEvent(signal_records::kWalletSignal, walletSignal("wallet-tick-reload"));
      else
        events->emitEvent(records::settings::kCurrencyUpdated, records::settings::SettingsTextValueArgs());
    }
    ASSERT_TRUE(runEventsUntil([&] { return builds() == before + 1; })) << c.first;
    const Json sent = params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").back());
    EXPECT_EQ(sent[1], c.forced) << c.first;
    EXPECT_EQ(sent[0].size(), service->getWalletAddresses().size());
    // Once that build is answered, the next case starts clean.
    ASSERT_TRUE(runEventsUntil([&] { return rebuilt->size() == answered + 1; }));
  }
}

TEST_F(WalletAccountTest, AWatchOnlyAccountTheBackendRetrieved) {
  start();
  const auto saved = record<AccountArgs>(records::wallet::kAccountSavedEvent);
  const auto updated = record<AccountArgs>(records::wallet::kWalletAccountUpdatedEvent);
  const std::string before = console();
  // Messages that say nothing readable change nothing and log nothing.
  for (const char* message : {"not json", "[]", R"({"Other":{}})"})
    events->emitEvent(signal_records::kWalletSignal, walletSignal("wallet-watch-only-account-retrieved", message));
  events->emitEvent(signal_records::kWalletSignal, walletSignal("wallet-some-other-event"));
  EXPECT_EQ(console(), before);
  // A known one is updated and announced.
  events->emitEvent(signal_records::kWalletSignal, walletSignal("wallet-watch-only-account-retrieved",
                                                  R"({"WatchOnlyAccount":)" +
                                                      account(kWatch, "", "Renamed", 3, R"("type":"watch")") + "}"));
  ASSERT_EQ(updated->size(), 1u);
  EXPECT_EQ(service->getAccountByAddress(kWatch)->name, "Renamed");
  // An unknown one makes the store read the backend, and what is new is announced.
  const std::string fresh = "0xf7e5000000000000000000000000000000000001";
  fake_backend::script("accounts_getWatchOnlyAccounts",
                       "[" + account(kWatch, "", "Watched", 3) + "," + account(fresh, "", "Fresh", 5) + "]");
  events->emitEvent(signal_records::kWalletSignal, walletSignal("wallet-watch-only-account-retrieved",
                                                  R"({"WatchOnlyAccount":)" + account(fresh, "", "Fresh", 5) + "}"));
  ASSERT_EQ(saved->size(), 1u);
  EXPECT_EQ((*saved)[0].account->address, fresh);
  EXPECT_EQ(service->getAccountByAddress(fresh), (*saved)[0].account);
  // Its balances are asked for.
  ASSERT_TRUE(runEventsUntil([&] {
    return params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").back())[0] == Json::array({fresh});
  }));
}

}  // namespace
