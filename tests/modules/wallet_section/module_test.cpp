// The wallet section module over the wallet account service on the fake backend: one
// completion when the last awaited sub-module reports, the filter changes and the
// fixed order in which the sub-modules hear of them, the account events, the reload
// state, and what delete releases.
#include "tests/modules/wallet_section/wallet_section_fixture.h"

#include "core/errors.h"
#include "core/utils/ascii_case.h"
#include "records/wallet/wallet_event_args.h"
#include "services/wallet_account/token_balances.h"

namespace {

using namespace wallet_section_test;

// Every interface operation the base does not answer raises a catchable error.
TEST(WalletSectionInterfaceTest, UnansweredOperationRaisesNoImplementation) {
  wallet_section::AccessInterface bare;
  try {
    bare.accountsModuleDidLoad();
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: accountsModuleDidLoad");
  }
  EXPECT_THROW(bare.networksModuleDidLoad(), ValueError);
  EXPECT_THROW((void)bare.getAddAccountModule(), ValueError);
}

TEST_F(WalletSectionTest, CompletesOnceWhenTheLastSubModuleReports) {
  makeSection();
  QSignalSpy ready(section->view(), &wallet_section::View::walletReadyChanged);
  section->load();
  EXPECT_EQ(mainModule.loadedReports, 1);
  EXPECT_TRUE(section->isLoaded());
  EXPECT_TRUE(view().getWalletReady());
  EXPECT_EQ(ready.count(), 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSection").value<QObject*>(), static_cast<QObject*>(section->view()));

  // Later reports (a sub-module loading again) do not complete the section again.
  log->clear();
  section->accountsModuleDidLoad();
  section->networksModuleDidLoad();
  section->sendModuleDidLoad();
  EXPECT_EQ(mainModule.loadedReports, 1);
  EXPECT_EQ(ready.count(), 1);
  EXPECT_TRUE(log->empty()) << joined(*log);
}

TEST_F(WalletSectionTest, WaitsForEveryAwaitedSubModuleButNotTheSelectorOrAssetsView) {
  for (const char* awaited : {"accounts", "networks", "sendNew", "buySell"}) {
    SCOPED_TRACE(awaited);
    makeSection(awaited);
    mainModule.loadedReports = 0;
    section->load();
    EXPECT_EQ(mainModule.loadedReports, 0);
    EXPECT_FALSE(view().getWalletReady());
    subs[awaited]->release();
    section->viewDidLoad();
    EXPECT_EQ(mainModule.loadedReports, 1);
    section->destroy();
    section.reset();
  }
  for (const char* notAwaited : {"tokenSelector", "assetsView"}) {
    makeSection(notAwaited);
    mainModule.loadedReports = 0;
    section->load();
    EXPECT_EQ(mainModule.loadedReports, 1) << notAwaited;
    section->destroy();
    section.reset();
  }
}

// The header starts on the first account (not all accounts), so the filter starts on it
// alone, as the account's row sets it: the header's balance is that account's.
TEST_F(WalletSectionTest, CompletionFillsTheFilterAndTellsTheSubModulesInOrder) {
  makeSection();
  section->load();
  // Imported (0), Account 1 (1), Seed B (2), Watched (3), Seed A (4): the chat account
  // is no wallet account.
  EXPECT_EQ(joined(section->filter().addresses()), kImported);
  EXPECT_EQ(view().getAddressFilters().toStdString(), kImported);
  EXPECT_EQ(section->filter().chainIds(), (std::vector<std::int64_t>{1, 10}));
  EXPECT_EQ(overview().getName().toString(), "Imported");
  EXPECT_FALSE(overview().getIsAllAccounts().toBool());
  const Log expected = {"collectibles:selected=" + kImported, "accounts:chains=1,10", "send=" + kImported + " changed",
                        "allTokens:addresses=" + kImported, "collectibles:refresh", "assets:changed",
                        "assetsView:both=" + kImported, "accounts:loadAll"};
  Log seen;
  for (const auto& entry : *log)
    if (entry.rfind("send:", 0) == 0)
      seen.push_back(entry.substr(5));
    else
      seen.push_back(entry);
  EXPECT_EQ(seen, expected);
}

TEST_F(WalletSectionTest, OneAccountThenAllAccounts) {
  makeSection();
  section->load();
  QSignalSpy filterChanged(section->view(), &wallet_section::View::filterChanged);
  QSignalSpy operability(section->view(), &wallet_section::View::keypairOperabilityForObservedAccountChanged);
  log->clear();

  section->setFilterAddress(QString::fromStdString(kImported));
  EXPECT_EQ(view().getAddressFilters().toStdString(), kImported);
  EXPECT_EQ(view().getKeypairOperabilityForObservedAccount(), "partially");
  ASSERT_EQ(filterChanged.count(), 1);
  EXPECT_EQ(filterChanged.at(0).at(0).toString().toStdString(), kImported);
  EXPECT_EQ(*log, (Log{"collectibles:selected=" + kImported, "accounts:chains=1,10", "send:send=" + kImported + " changed",
                       "allTokens:addresses=" + kImported, "collectibles:refresh", "assets:changed",
                       "assetsView:both=" + kImported}));
  EXPECT_EQ(overview().getName().toString(), "Imported");
  EXPECT_FALSE(overview().getIsAllAccounts().toBool());
  EXPECT_TRUE(overview().getCanSend());

  // A watch-only account: no keypair, no operability, no sending; the signal still comes.
  section->setFilterAddress(QString::fromStdString(kWatch));
  EXPECT_EQ(view().getKeypairOperabilityForObservedAccount(), "");
  EXPECT_EQ(operability.count(), 2);
  EXPECT_TRUE(overview().getIsWatchOnlyAccount());
  EXPECT_FALSE(overview().getCanSend());

  // A refresh without a change leaves the send module's selection alone.
  log->clear();
  events->emitEvent(records::wallet::kWalletAccountUpdatedEvent, records::wallet::AccountArgs());
  EXPECT_NE(std::find(log->begin(), log->end(), "send:send=" + kWatch), log->end()) << joined(*log);

  section->setFilterAllAddresses();
  const std::string all = joined({kImported, kDefault, kSeedB, kWatch, kSeedA});
  EXPECT_EQ(view().getAddressFilters().toStdString(), kImported + ":" + kDefault + ":" + kSeedB + ":" + kWatch + ":" + kSeedA);
  EXPECT_EQ(filterChanged.last().at(0).toString(), "");
  EXPECT_TRUE(overview().getIsAllAccounts().toBool());
  EXPECT_EQ(overview().getName().toString(), "");
  // The colour ids as read: upper-cased.
  EXPECT_EQ(overview().getColorIds().toString(), "PRIMARY;PRIMARY;PRIMARY;PRIMARY;PRIMARY");
  EXPECT_TRUE(overview().getCanSend());
}

TEST_F(WalletSectionTest, DeletingTheSelectedAccountShowsAllOthersKeepTheSelection) {
  makeSection();
  section->load();
  QSignalSpy removed(section->view(), &wallet_section::View::walletAccountRemoved);
  section->setFilterAddress(QString::fromStdString(kSeedB));

  records::wallet::AccountArgs other;
  other.account = std::make_shared<records::accounts::WalletAccountDto>();
  other.account->address = kSeedA;
  events->emitEvent(records::wallet::kAccountDeletedEvent, other);
  EXPECT_EQ(joined(section->filter().addresses()), kSeedB);
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed.at(0).at(0).toString().toStdString(), kSeedA);

  // The selected one, named in other letter case: the section shows all accounts.
  records::wallet::AccountArgs selected;
  selected.account = std::make_shared<records::accounts::WalletAccountDto>();
  selected.account->address = asciiUpper(kSeedB);
  events->emitEvent(records::wallet::kAccountDeletedEvent, selected);
  EXPECT_TRUE(overview().getIsAllAccounts().toBool());
  EXPECT_EQ(section->filter().addresses().size(), 5u);
}

TEST_F(WalletSectionTest, ReloadShowsReloadingUntilTheRebuiltBalances) {
  makeSection();
  section->load();
  QSignalSpy reloading(section->view(), &wallet_section::View::isAccountTokensReloadingChanged);
  QSignalSpy stamp(section->view(), &wallet_section::View::lastReloadTimestampChanged);
  section->reloadAccountTokens();
  section->reloadAccountTokens();
  EXPECT_TRUE(view().getIsAccountTokensReloading());
  EXPECT_EQ(reloading.count(), 1);
  ASSERT_TRUE(runEventsUntil([&] { return !view().getIsAccountTokensReloading(); }));
  EXPECT_EQ(reloading.count(), 2);
  EXPECT_GT(view().getLastReloadTimestamp().toLongLong(), 0);
  EXPECT_EQ(stamp.count(), 1);

  // The same time again: no time signal, but the reload state is still cleared.
  section->reloadAccountTokens();
  wallet_account::TokensRebuiltArgs same;
  same.timestamp = view().getLastReloadTimestamp().toLongLong();
  events->emitEvent(wallet_account::kTokensRebuiltEvent, same);
  EXPECT_FALSE(view().getIsAccountTokensReloading());
  EXPECT_EQ(stamp.count(), 1);
}

TEST_F(WalletSectionTest, DeleteReleasesTheViewSubModulesAndHandlers) {
  makeSection();
  section->load();
  section->destroy();
  EXPECT_EQ(section->view(), nullptr);
  // No handler of the section is reached any more.
  records::wallet::AccountArgs saved;
  saved.account = std::make_shared<records::accounts::WalletAccountDto>();
  saved.account->address = kSeedA;
  log->clear();
  events->emitEvent(records::wallet::kAccountSavedEvent, saved);
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs());
  EXPECT_TRUE(log->empty());
  section->destroy();
}

}  // namespace
