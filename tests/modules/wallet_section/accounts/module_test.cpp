// The accounts module on the fake backend with the real wallet account, token and
// currency services: the rows and their balances over the section's chains, the
// exact roles each service event changes, the rows that a full load removes and
// inserts, and what the user's rename, deletion and hide switch send and show.
#include "modules/wallet_section/accounts/module.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "core/utils/ascii_case.h"
#include "core/utils/keccak.h"
#include "modules/wallet_section/accounts/model.h"
#include "modules/wallet_section/accounts/view.h"
#include "modules/wallet_section/io_interface.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/qml_bridge/notification_log.h"
#include "tests/support/qt_printers.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;
using wallet_section::accounts::Model;
using AccountArgs = records::wallet::AccountArgs;

const std::string kEth = "0x0000000000000000000000000000000000000000";

// The wallet section as the accounts module sees it: it counts the loaded reports.
class SectionStub : public wallet_section::AccessInterface {
 public:
  void accountsModuleDidLoad() override { ++loaded; }
  int loaded = 0;
};

// One ether balance of an account on a chain, in wei.
std::string ether(std::int64_t chainId, const std::string& wei) {
  // The raw balance is a decimal text in wei, where 10^18 make one ether: "250000000000000000" is
  // a quarter ether.
  return R"({"tokenAddress":")" + kEth + R"(","tokenChainId":)" + std::to_string(chainId) + R"(,"rawBalance":")" +
         wei + R"(","hasError":false})";
}

// Builds on the wallet account fixture and adds real token and currency services, so a balance in
// a row has gone through the whole calculation. The model's notices and its itemChanged signals
// land in one log, which lets the tests check their order against each other.
class AccountsModuleTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    // One ether token on each of the chains 1 and 10, both under the same cross-chain id.
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode",
                         R"([{"crossChainId":"eth-native","address":")" + kEth +
                             R"(","symbol":"ETH","decimals":18,"chainId":1},{"crossChainId":"eth-native","address":")" +
                             kEth + R"(","symbol":"ETH","decimals":18,"chainId":10}])");
    for (const char* method : {"wallet_getAllTokens", "accounts_getTokenPreferences", "wallet_getAllTokenLists",
                               "wallet_getTokensByKeys"})
      fake_backend::script(method, "[]");
    for (const char* method : {"wallet_isChainSupportedForSwapViaParaswap", "wallet_isChainSupportedForSwapViaLiFi"})
      fake_backend::script(method, "false");
    fake_backend::script("wallet_fetchMarketValues", "{}");
    fake_backend::script("wallet_fetchTokenDetails", "{}");
    // Prices are keyed by chain id, a hyphen and the token address. Both chains get 2000, so the
    // expected balances are simply ether times 2000.
    fake_backend::script("wallet_fetchPrices", R"({"1-)" + kEth + R"(":{"USD":2000},"10-)" + kEth + R"(":{"USD":2000}})");
    fake_backend::script("accounts_updateAccount", "null");
    records::settings::SettingsDto dto;
    // The setting is in lower case, while the price answer and the balances' token key use "USD".
    dto.currency = "usd";
    settings->setSettings(std::move(dto));
    // The price and the end of the market value loading are both awaited, so the balances below do
    // not depend on when the token answers arrive.
    tokens->init();
    ASSERT_TRUE(runEventsUntil(
        [&] { return tokens->getTokenPrice("10-" + kEth) == 2000.0 && !tokens->getTokensMarketValuesLoading(); }));
    currency = std::make_shared<currency::Service>(events, pool, tokens, settings);
    // The base fixture's service member now holds one that has the token and currency services.
    service = std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, tokens, networks, currency);
    // Waits for the start-up build's answer (the fixture's start() keeps a handler on
    // a local flag, which later rebuilds would write to).
    const auto rebuilt = record<wallet_account::TokensRebuiltArgs>(wallet_account::kTokensRebuiltEvent);
    // The recorder above is in place before init, so the answer to the first build cannot slip by.
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return !rebuilt->empty(); }));
    module = std::make_unique<wallet_section::accounts::Module>(section, events, service, networks, currency);
    // Tester and log are attached before load, so whatever load does to the rows is checked too.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    log.follow(model(), "accounts");
    QObject::connect(&model(), &Model::itemChanged, [this](const QString& address) { log.lines << "item " + address; });
    module->load();
  }
  // The tester goes before the module, since the model it follows is reached through the module's
  // view. The token service is ended before the base fixture takes down the rest.
  void TearDown() override {
    tester.reset();
    module.reset();
    tokens->destroy();
    WalletAccountTest::TearDown();
  }

  // Usable only while the module has a view; after a destroy view() is null.
  Model& model() const { return module->view()->model(); }
  // The lookup ignores letter case and gives -1 for an address without a row, which makes value()
  // below return an invalid variant.
  int row(const std::string& address) const { return model().findIndexForAddress(QString::fromStdString(address)); }
  QVariant value(const std::string& address, int role) const { return model().data(model().index(row(address), 0), role); }
  // The address must have a row, because the amount pointer is used unchecked.
  double balance(const std::string& address) const {
    return value(address, Model::CurrencyBalance).value<wallet_common::CurrencyAmount*>()->amount();
  }
  QStringList names() const {
    QStringList out;
    for (int r = 0; r < model().rowCount(); ++r) out << model().data(model().index(r, 0), Model::Name).toString();
    return out;
  }
  // Hands a balance build's answer to the service as its task would.
  void answer(const std::string& result) {
    // The slot is called by name. The service lives in the test's own thread, so the call is
    // direct and the balances are stored when it returns.
    QMetaObject::invokeMethod(service.get(), "onAllTokensBuilt",
                              Q_ARG(QString, QString::fromStdString(R"({"result":)" + result + "}")));
  }
  // The filter goes first so that the rows are built with balances over both chains. Emptying the
  // log at the end means a test sees only the notices of its own steps.
  void loadAll() {
    module->filterChanged({1, 10});
    module->loadAllWalletAccounts();
    log.take();
  }

  // Built from the base fixture's members, which exist before those of this class.
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, networks, settings);
  std::shared_ptr<currency::Service> currency;
  SectionStub section;
  std::unique_ptr<wallet_section::accounts::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
  bridge_test::Log log;
};

// SetUp has already called load. It publishes the view but brings in no account; the rows come
// with loadAllWalletAccounts.
TEST_F(AccountsModuleTest, LoadReportsOnceAndPublishesTheView) {
  EXPECT_EQ(section.loaded, 1);
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(module->view()->getAccounts().value<QObject*>(), &model());
  EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(AccountsModuleTest, EveryWalletAccountInOrderWithItsBalanceOverTheFiltersChains) {
  // 1.5 ether on chain 1 and 0.25 on chain 10.
  answer("{\"" + kDefault + "\":[" + ether(1, "1500000000000000000") + "," + ether(10, "250000000000000000") + "]}");
  log.take();
  // Before the section's filter arrives no chain counts.
  module->loadAllWalletAccounts();
  EXPECT_EQ(names(), (QStringList{"Imported", "Account 1", "Seed B", "Watched", "Seed A"}));
  // The balances are known to the service, but with no chain in the filter the sum is over
  // nothing.
  EXPECT_EQ(balance(kDefault), 0.0);
  const auto amount = value(kDefault, Model::CurrencyBalance).value<wallet_common::CurrencyAmount*>();
  EXPECT_EQ(amount->tokenKey(), "USD");
  log.take();

  // 1.75 ether at 2000 is 3500. Only row 1 holds ether; the other balances stay 0 and send no
  // notice.
  module->filterChanged({1, 10});
  EXPECT_EQ(balance(kDefault), 3500.0);
  EXPECT_EQ(log.take(), QStringList{"accounts changed 1-1 [263]"});
  // The same chains give the same amounts, and an unchanged amount is not announced.
  module->filterChanged({1, 10});
  EXPECT_TRUE(log.take().isEmpty());
  // Chain 10 alone leaves 0.25 ether, which is 500.
  module->filterChanged({10});
  EXPECT_EQ(balance(kDefault), 500.0);
  EXPECT_EQ(log.take(), QStringList{"accounts changed 1-1 [263]"});

  // A watch-only account cannot send; the card's partially operable account can, and
  // its row reads "fully" like every other.
  EXPECT_FALSE(value(kWatch, Model::CanSend).toBool());
  EXPECT_TRUE(value(kImported, Model::CanSend).toBool());
  EXPECT_TRUE(value(kImported, Model::MigratedToColdWallet).toBool());
  EXPECT_EQ(model().items()[std::size_t(row(kImported))]->getOperability(), "fully");
}

TEST_F(AccountsModuleTest, ARebuildChangesTheBalanceAndLoadingOfTheRowsItChanged) {
  loadAll();
  // The start-up build named every account and its answer none: all still load.
  EXPECT_TRUE(value(kSeedA, Model::AssetsLoading).toBool());
  // The answer names Seed A only, in row 4: 2 ether give 4000, and loading ends. The other rows
  // get no notice.
  answer("{\"" + kSeedA + "\":[" + ether(1, "2000000000000000000") + "]}");
  EXPECT_EQ(log.take(), QStringList{"accounts changed 4-4 [263,269]"});
  EXPECT_EQ(balance(kSeedA), 4000.0);
  EXPECT_FALSE(value(kSeedA, Model::AssetsLoading).toBool());
  // As a build that names the account marks it.
  service->getAccountByAddress(kSeedA)->assetsLoading = true;
  // Setting the flag in the record tells no one. The event makes the module compare its rows with
  // the service's accounts, and just the loading role differs.
  events->emitEvent(token::kTokensMarketValuesUpdated, Args());
  EXPECT_EQ(log.take(), QStringList{"accounts changed 4-4 [269]"});
}

TEST_F(AccountsModuleTest, AFullLoadRemovesInsertsAndUpdatesInPlace) {
  loadAll();
  // The service loses Seed B and gains a watched account placed first.
  const std::string added = "0xadded00000000000000000000000000000000000";
  // With false the service does not announce the removal, so the row is still there until the full
  // load below.
  service->removeAccountFromLocalStoreAndNotify(kSeedB, false);
  // Position -1 sorts the new account ahead of the others.
  auto watched = records::accounts::toWalletAccountDto(
      Json::parse(account(added, "", "New", -1, R"("type":"watch","path":"")")));
  service->storeWatchOnlyAccount(watched);
  service->getAccountByAddress(kSeedA)->name = "Seed A renamed";
  module->loadAllWalletAccounts();
  // Rows are removed first, then inserted, then updated, and each number counts in the list as it
  // is at that step. Seed B leaves row 2, New enters at row 0, and Seed A, pushed back to row 4,
  // changes its name. The count is told once, after the rows. Then every account is announced in
  // row order, changed or not.
  EXPECT_EQ(log.take(), (QStringList{"accounts remove 2-2", "accounts insert 0-0", "accounts changed 4-4 [257]",
                                     "accounts count", "item " + QString::fromStdString(added),
                                     "item " + QString::fromStdString(kImported),
                                     "item " + QString::fromStdString(kDefault),
                                     "item " + QString::fromStdString(kWatch),
                                     "item " + QString::fromStdString(kSeedA)}));
  EXPECT_EQ(names(), (QStringList{"New", "Imported", "Account 1", "Watched", "Seed A renamed"}));

  // A row whose address differs only in letter case is taken out and put in again.
  service->getAccountByAddress(kDefault)->address = asciiLower(kDefault);
  // The account is in row 2, behind New and Imported. Matching rows to accounts is exact here,
  // unlike findIndexForAddress, so a new spelling counts as another account.
  module->loadAllWalletAccounts();
  const QStringList lines = log.take();
  // Only the row notices and the count are compared; the item lines that follow are left out.
  EXPECT_EQ(lines.mid(0, 3), (QStringList{"accounts remove 2-2", "accounts insert 2-2", "accounts count"}));
}

TEST_F(AccountsModuleTest, RenameRecolourAndEmojiChangeExactlyThoseRoles) {
  loadAll();
  module->view()->updateAccount(QString::fromStdString(kDefault), "Daily", "sky", "🌊");
  // Name, colour and emoji travel in a single notice, and the item signal comes after it, when the
  // row already has its new values.
  EXPECT_EQ(log.take(), (QStringList{"accounts changed 1-1 [257,261,264]", "item " + QString::fromStdString(kDefault)}));
  EXPECT_EQ(value(kDefault, Model::Name), "Daily");
  // The last request is the one this edit sent; its first parameter is the whole account.
  const Json sent = params(fake_backend::requests("accounts_updateAccount").back())[0];
  EXPECT_EQ(sent["name"], "Daily");
  EXPECT_EQ(sent["colorId"], "sky");
  EXPECT_EQ(sent["emoji"], "🌊");
  // The same values again: no role changed, the item is still announced.
  module->view()->updateAccount(QString::fromStdString(kDefault), "Daily", "sky", "🌊");
  EXPECT_EQ(log.take(), QStringList{"item " + QString::fromStdString(kDefault)});
  // A lookup by address works with the lower-case spelling as well.
  EXPECT_EQ(module->view()->getNameByAddress(QString::fromStdString(asciiLower(kDefault))), "Daily");
  EXPECT_EQ(module->view()->getColorByAddress(QString::fromStdString(kDefault)), "sky");
  EXPECT_EQ(module->view()->getEmojiByAddress(QString::fromStdString(kDefault)), "🌊");
}

// A refused change is told to the view with the account's address and the backend's
// reason, and the row keeps its values.
TEST_F(AccountsModuleTest, ARefusedEditIsToldWithItsReasonAndChangesNoRow) {
  loadAll();
  fake_backend::scriptError("accounts_updateAccount", -32000, "account not found");
  QSignalSpy refused(module->view(), &wallet_section::accounts::View::accountUpdateFailed);
  module->view()->updateAccount(QString::fromStdString(kDefault), "Daily", "sky", "");
  // Read without running the event loop: the refusal has reached the view before updateAccount
  // returns.
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused[0][0].toString(), QString::fromStdString(kDefault));
  EXPECT_TRUE(refused[0][1].toString().contains("account not found")) << refused[0][1].toString().toStdString();
  EXPECT_TRUE(log.take().isEmpty()) << "no row changed";
  EXPECT_NE(value(kDefault, Model::Name), "Daily");

  // The same edit goes through once the backend accepts it, so the refusal left nothing behind
  // that blocks a retry.
  fake_backend::script("accounts_updateAccount", "null");
  module->view()->updateAccount(QString::fromStdString(kDefault), "Daily", "sky", "");
  EXPECT_EQ(refused.count(), 1) << "a stored change is not refused";
  EXPECT_EQ(value(kDefault, Model::Name), "Daily");
}

// The service refuses an address it does not hold and logs it; the module adds no
// line of its own.
TEST_F(AccountsModuleTest, EditingAnUnknownAddressIsLoggedAndShowsNothing) {
  loadAll();
  // Counted beforehand, so the check below shows that this edit sent no request of its own.
  const std::size_t before = fake_backend::requests("accounts_updateAccount").size();
  QSignalSpy refused(module->view(), &wallet_section::accounts::View::accountUpdateFailed);
  module->view()->updateAccount("0xunknown", "Name", "sky", "");
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(fake_backend::requests("accounts_updateAccount").size(), before);
  EXPECT_NE(console().find("account's address is not among known addresses: "), std::string::npos);
  EXPECT_EQ(console().find("getAccountByAddress result is nil"), std::string::npos);
  // The view hears of the refusal although the backend was never asked.
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused[0][0].toString(), "0xunknown");
  // For an unknown address the view's getters answer with an empty name, not owned, and the JSON
  // text null.
  EXPECT_EQ(module->view()->getNameByAddress("0xunknown"), "");
  EXPECT_FALSE(module->view()->isOwnedAccount("0xunknown"));
  EXPECT_EQ(module->view()->getWalletAccountAsJson("0xunknown"), "null");
}

TEST_F(AccountsModuleTest, DeletingTakesThePasswordAndAnnouncesTheCount) {
  loadAll();
  const std::string password = "correct horse battery";
  // A refused deletion must leave both the row and the service's account in place.
  fake_backend::scriptError("accounts_deleteAccount", -32000, "invalid password");
  module->view()->deleteAccount(QString::fromStdString(kSeedB), QString::fromStdString(password));
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(module->view()->getNameByAddress(QString::fromStdString(kSeedB)), "Seed B");
  fake_backend::script("accounts_deleteAccount", "null");
  module->view()->deleteAccount(QString::fromStdString(kSeedB), QString::fromStdString(password));
  // A deletion announces the row and the new count but, unlike a full load, no item.
  EXPECT_EQ(log.take(), (QStringList{"accounts remove 2-2", "accounts count"}));
  EXPECT_EQ(model().getCount(), 4);
  // The password leaves hashed, after the address.
  EXPECT_EQ(params(fake_backend::requests("accounts_deleteAccount").back()),
            Json::array({kSeedB, hashPassword(password)}));
  // Covers both attempts, the refused one included: the plain password must not show up in the log
  // output.
  EXPECT_EQ(console().find(password), std::string::npos);
}

TEST_F(AccountsModuleTest, HidingAWatchedAccountFromTheTotal) {
  loadAll();
  // A watched account is not owned, whereas one made from a seed is.
  EXPECT_FALSE(module->view()->isOwnedAccount(QString::fromStdString(kWatch)));
  EXPECT_TRUE(module->view()->isOwnedAccount(QString::fromStdString(kSeedA)));
  module->view()->updateWatchAccountHiddenFromTotalBalance(QString::fromStdString(kWatch), true);
  EXPECT_EQ(log.take(), QStringList{"accounts changed 3-3 [271]"});
  EXPECT_TRUE(value(kWatch, Model::HideFromTotalBalance).toBool());
  // In the request the flag is called "hidden", not hideFromTotalBalance as in the account's JSON
  // for the view.
  EXPECT_EQ(params(fake_backend::requests("accounts_updateAccount").back())[0]["hidden"], true);
  // The flag as it is already: nothing.
  events->emitEvent(records::wallet::kAccountHiddenChangedEvent, [&] {
    // The event carries the service's own account, whose flag already equals the row's, so there
    // is nothing to announce.
    AccountArgs args;
    args.account = service->getAccountByAddress(kWatch);
    return args;
  }());
  EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(AccountsModuleTest, PositionsChangeInPlaceAndSavedAccountsAppend) {
  loadAll();
  // A full load would sort -5 to the front. The position event only updates the position role, and
  // Seed A stays in row 4.
  service->getAccountByAddress(kSeedA)->position = -5;
  events->emitEvent(records::wallet::kPositionUpdatedEvent, Args());
  EXPECT_EQ(log.take(), QStringList{"accounts changed 4-4 [267]"});
  EXPECT_EQ(names().back(), "Seed A");

  const std::string added = "0xadded00000000000000000000000000000000000";
  auto watched = records::accounts::toWalletAccountDto(
      Json::parse(account(added, "", "New", -9, R"("type":"watch","path":"")")));
  service->storeWatchOnlyAccount(watched);
  AccountArgs args;
  args.account = watched;
  // A saved account goes after the last row whatever its position: -9 still lands in row 5. The
  // count and the item follow the insert.
  events->emitEvent(records::wallet::kAccountSavedEvent, args);
  EXPECT_EQ(log.take(), (QStringList{"accounts insert 5-5", "accounts count", "item " + QString::fromStdString(added)}));
  // An account the service no longer holds gives no row and no signal.
  service->removeAccountFromLocalStoreAndNotify(added, false);
  // The event still carries the account, but what counts is whether the service holds it.
  events->emitEvent(records::wallet::kWalletAccountUpdatedEvent, args);
  EXPECT_TRUE(log.take().isEmpty());
}

TEST_F(AccountsModuleTest, TheAccountAsJson) {
  loadAll();
  // Compared as text, so the order of the keys is part of the check. Loading is true because no
  // balance answer has named the account yet.
  EXPECT_EQ(module->view()->getWalletAccountAsJson(QString::fromStdString(kWatch)).toStdString(),
            R"({"name":"Watched","address":")" + kWatch +
                R"(","mixedcaseAddress":"","keyUid":"","path":"","colorId":"PRIMARY","publicKey":"0x04Watched",)"
                R"("walletType":"watch","isWallet":false,"isChat":false,"emoji":"","ens":"","assetsLoading":true,)"
                R"("removed":false,"operable":"fully","createdAt":0,"position":3,"hideFromTotalBalance":false})");
}

TEST_F(AccountsModuleTest, AfterDestroyNoEventReachesTheModule) {
  loadAll();
  // The view goes with the destroy, so model() and the helpers built on it must not be used from
  // here on.
  module->destroy();
  EXPECT_EQ(module->view(), nullptr);
  // No check follows the two events: the test passes when they run through without touching the
  // destroyed module.
  events->emitEvent(token::kTokensMarketValuesUpdated, Args());
  events->emitEvent(records::wallet::kPositionUpdatedEvent, Args());
}

}  // namespace
