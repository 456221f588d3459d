// The owned-collectibles controller and its paged model on the fake backend: the page
// request text, a load of 120 in pages of 50, stale and foreign answers, unreadable
// pages, data updates, the ownership scans and the model's merge.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/wallet/accounts/module.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "modules/wallet_section/collectibles/paged_model.h"
#include "records/signals/wallet_signal.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "records/signals/signal_events.h"

namespace {

using namespace wallet_account_test;
using wallet_collectibles::CollectiblesController;
using wallet_collectibles::CollectiblesEntry;
using wallet_collectibles::CollectiblesPagedModel;
using wallet_collectibles::OwnershipState;

Json item(int token, const std::string& name = "", const std::string& thumbnail = "") {
  Json data = {{"name", name.empty() ? "Item " + std::to_string(token) : name},
               {"image_url", "https://img.test/" + std::to_string(token) + ".png"}};
  if (!thumbnail.empty()) data["thumbnail_url"] = thumbnail;
  return {{"data_type", 1},
          {"id", {{"contractID", {{"chainID", 1}, {"address", "0xC0"}}}, {"tokenID", std::to_string(token)}}},
          {"collectible_data", data}};
}

class CollectiblesControllerTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("wallet_getOwnedCollectiblesAsync", "null");
    networks->fetchNetworks();
    controller = std::make_unique<CollectiblesController>(2, networks, events, wallet_collectibles::FetchCriteria{});
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    tester.reset();
    controller.reset();
    WalletAccountTest::TearDown();
  }
  CollectiblesPagedModel& model() { return controller->model(); }

  void wallet(const std::string& type, const std::string& message, std::optional<std::int64_t> requestId = 2,
              std::vector<std::string> accounts = {}, std::int64_t chainId = 0) {
    auto signal = std::make_shared<signal_records::WalletSignal>(SignalType::Wallet);
    signal->eventType = type;
    signal->message = message;
    signal->requestId = requestId;
    signal->accounts = std::move(accounts);
    signal->chainId = chainId;
    events->emitEvent(signal_records::kWalletSignal, *signal);
  }
  // The answer to a page of `count` items from `first`.
  void page(int first, int count, std::int64_t offset, bool hasMore, std::int64_t requestId = 2, int code = 1) {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) list.push_back(item(i));
    wallet("wallet-owned-collectibles-filtering-done",
           Json{{"collectibles", list}, {"offset", offset}, {"hasMore", hasMore}, {"errorCode", code}}.dump(),
           requestId);
  }
  std::vector<std::int64_t> offsets() {
    std::vector<std::int64_t> out;
    for (const auto& request : fake_backend::requests("wallet_getOwnedCollectiblesAsync"))
      out.push_back(params(request)[4].get<std::int64_t>());
    return out;
  }
  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> out;
    for (const auto& line : consoleLines())
      if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
  }

  std::unique_ptr<CollectiblesController> controller;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(CollectiblesControllerTest, ALoadOf120ComesInThreePagesAndReachesTheModelOnce) {
  controller->setFilterAddressesAndChains({}, {});
  EXPECT_TRUE(fake_backend::requests("wallet_getOwnedCollectiblesAsync").empty());
  controller->setFilterAddressesAndChains({kDefault}, {1, 10});
  const auto first = fake_backend::requests("wallet_getOwnedCollectiblesAsync");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(params(first[0]).dump(),
            R"([2,[1,10],[")" + kDefault +
                R"("],{"collectible_ids":[],"community_ids":[],"community_privileges_levels":[],"filter_community":0},)"
                R"(0,50,1,{"fetch_type":0,"max_cache_age_seconds":0}])");
  EXPECT_TRUE(model().getIsFetching());
  // The same filter in another order asks for nothing.
  controller->setFilterAddressesAndChains({kDefault}, {10, 1});
  EXPECT_EQ(offsets().size(), 1u);

  QSignalSpy count(&model(), &CollectiblesPagedModel::countChanged);
  page(0, 50, 0, true);
  page(50, 50, 50, true);
  EXPECT_EQ(model().getCount(), 0);
  page(100, 20, 100, false);
  EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 50, 100}));
  EXPECT_EQ(model().getCount(), 120);
  EXPECT_EQ(count.count(), 1);
  EXPECT_FALSE(model().getHasMore());
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_EQ(model().data(model().index(119), CollectiblesPagedModel::Name).toString(), "Item 119");
  EXPECT_EQ(model().data(model().index(0), CollectiblesPagedModel::Uid).toString(), "1-0xC0-0");
  EXPECT_EQ(model().getUidForData("7", "0xc0", 1), "1-0xC0-7");
  EXPECT_EQ(model().getUidForData("7", "0xAbC", 1), "1-0xAbC-7");
  EXPECT_EQ(model().getUidForData("7", "0xAbC", 0), "");
  EXPECT_EQ(model().getName("1-0XC0-5"), "Item 5");

  // loadMore asks for nothing: every load fetches all its pages.
  model().loadMore();
  EXPECT_EQ(offsets().size(), 3u);
}

TEST_F(CollectiblesControllerTest, APageOutOfSequenceIsAskedForAgain) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 50, 0, true);
  page(100, 50, 100, true);  // while 50 are pending: dropped, the load goes on from 50
  EXPECT_EQ(linesWith("invalid offset").size(), 1u);
  EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 50, 50}));
}

// Two controllers never take each other's pages: each answers only its own request id.
TEST_F(CollectiblesControllerTest, AnotherControllersPagesAreNotTaken) {
  CollectiblesController profile(1, networks, events, {3, 60});
  QAbstractItemModelTester profileTester(&profile.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  controller->setFilterAddressesAndChains({kDefault}, {1});
  profile.setFilterAddressesAndChains({kSeedA}, {1});
  EXPECT_EQ(params(fake_backend::requests("wallet_getOwnedCollectiblesAsync")[1])[7].dump(),
            R"({"fetch_type":3,"max_cache_age_seconds":60})");
  page(0, 3, 0, false, 1);
  EXPECT_EQ(profile.model().getCount(), 3);
  EXPECT_EQ(model().getCount(), 0);
  EXPECT_TRUE(model().getIsFetching());
  page(0, 2, 0, false, 2);
  EXPECT_EQ(model().getCount(), 2);
  EXPECT_EQ(profile.model().getCount(), 3);
}

// Two controllers with one request id hear each other's pages: one that asked for none
// takes none (it showed the other's collectibles as its own), and a page after the load
// has ended is no page out of place.
TEST_F(CollectiblesControllerTest, APageNoOneHereAskedForIsDroppedQuietly) {
  CollectiblesController accounts(1, networks, events, {});
  CollectiblesController showcase(1, networks, events, {3, 60});
  QAbstractItemModelTester accountsTester(&accounts.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester showcaseTester(&showcase.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  accounts.setFilterAddressesAndChains({kDefault}, {1});
  page(0, 3, 0, false, 1);
  EXPECT_EQ(accounts.model().getCount(), 3);
  EXPECT_EQ(showcase.model().getCount(), 0) << "the showcase took the accounts' page";
  page(3, 2, 50, false, 1);
  EXPECT_EQ(accounts.model().getCount(), 3);
  EXPECT_EQ(showcase.model().getCount(), 0);
  EXPECT_TRUE(linesWith("invalid offset").empty());
}

// The profile's two controllers, made as their pages make them, may both be loading at
// once (the accounts after a wallet change, a contact's showcase being opened): each
// page goes back with the request id it was asked with and reaches only the one that
// asked, in whichever order the answers come.
TEST_F(CollectiblesControllerTest, TheProfilesTwoControllersLoadingAtOnceEachGetTheirOwnPages) {
  const auto name = [](CollectiblesController& controller, int row) {
    CollectiblesPagedModel& model = controller.model();
    return model.data(model.index(row), CollectiblesPagedModel::Name).toString().toStdString();
  };
  const std::int32_t accountsId = profile_section::wallet::accounts::Module::kCollectiblesRequestId;
  const std::int32_t showcaseId = profile_contacts::Module::kCollectiblesRequestId;
  CollectiblesController accounts(accountsId, networks, events, {});
  CollectiblesController showcase(showcaseId, networks, events, {3, 60});
  QAbstractItemModelTester accountsTester(&accounts.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester showcaseTester(&showcase.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  accounts.setFilterAddressesAndChains({kDefault}, {1});
  showcase.setFilterAddressesAndChains({kSeedA}, {1});
  const auto asked = fake_backend::requests("wallet_getOwnedCollectiblesAsync");
  ASSERT_EQ(asked.size(), 2u);
  const std::int64_t accountsAsked = params(asked[0])[0].get<std::int64_t>();
  const std::int64_t showcaseAsked = params(asked[1])[0].get<std::int64_t>();
  EXPECT_NE(accountsAsked, showcaseAsked);
  for (const std::int64_t id : {accountsAsked, showcaseAsked})
    EXPECT_NE(id, 2) << "the wallet's own controller asks with 2";
  ASSERT_TRUE(accounts.model().getIsFetching());
  ASSERT_TRUE(showcase.model().getIsFetching());

  page(10, 2, 0, false, showcaseAsked);  // the showcase's answer comes first
  EXPECT_EQ(showcase.model().getCount(), 2);
  EXPECT_EQ(name(showcase, 0), "Item 10");
  EXPECT_EQ(accounts.model().getCount(), 0) << "the accounts took the showcase's page";
  EXPECT_TRUE(accounts.model().getIsFetching());
  page(0, 3, 0, false, accountsAsked);
  EXPECT_EQ(accounts.model().getCount(), 3);
  EXPECT_EQ(name(accounts, 0), "Item 0");
  EXPECT_EQ(showcase.model().getCount(), 2);
  EXPECT_FALSE(accounts.model().getIsFetching());
  EXPECT_FALSE(showcase.model().getIsFetching());
  EXPECT_TRUE(linesWith("invalid offset").empty());
}

// An answer that cannot be read ends the fetch as failed, so the next load is not
// left waiting, and a reload asked for meanwhile runs.
TEST_F(CollectiblesControllerTest, AnUnreadablePageEndsTheFetch) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 50, 0, true);
  wallet("wallet-owned-collectibles-filtering-done", R"({"collectibles":[],"offset":50,"errorCode":7})");
  EXPECT_EQ(linesWith("Error converting activity entries: ").size(), 1u);
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_TRUE(model().getIsError());
  controller->resetModel();
  EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 50, 0}));
  EXPECT_FALSE(model().getIsError());
}

// A reload the refresh timer asks for while a page is in flight waits for that page;
// when the page cannot be read, the fetch ends and the waiting reload runs from 0.
TEST_F(CollectiblesControllerTest, AnUnreadablePageRunsTheReloadAskedForMeanwhile) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 50, 0, true);  // the page from 50 is now in flight
  wallet("wallet-collectibles-ownership-update-finished",
         R"({"added":[{"contractID":{"chainID":1,"address":"0xC0"},"tokenID":"9"}],"updated":[],"removed":[]})", 2,
         {kDefault}, 1);
  ASSERT_TRUE(controller->timerRunning());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->timerRunning(); }, 10000));
  EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 50}));
  EXPECT_TRUE(model().getIsFetching());

  wallet("wallet-owned-collectibles-filtering-done", R"({"collectibles":[],"offset":50,"errorCode":7})");
  EXPECT_EQ(linesWith("Error converting activity entries: ").size(), 1u);
  EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 50, 0}));
  EXPECT_TRUE(model().getIsFetching());
  EXPECT_FALSE(model().getIsError());
  page(0, 3, 0, false);
  EXPECT_EQ(model().getCount(), 3);
  EXPECT_FALSE(model().getIsFetching());
  EXPECT_EQ(offsets().size(), 3u);
}

// Messages this controller cannot read are logged and stop only their own delivery:
// whoever subscribed to the wallet signal after the controller still gets each one,
// and the controller goes on with the next good message.
TEST_F(CollectiblesControllerTest, ABadMessageStopsOnlyItsOwnDelivery) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 1, 0, false);
  ASSERT_TRUE(model().getIsUpdating());
  int later = 0;
  events->on(signal_records::kWalletSignal, [&](const Args&) { ++later; });
  const struct {
    const char* type;
    const char* message;
  } bad[] = {
      {"wallet-collectibles-ownership-update-partial", "{not json"},
      {"wallet-collectibles-ownership-update-finished", R"({"added":[1],"updated":[],"removed":[]})"},
      {"wallet-collectibles-ownership-update-finished", R"({"updated":[],"removed":[]})"},
      {"wallet-owned-collectibles-filtering-done", "[1,2"},
      {"wallet-collectibles-data-updated", R"([{"data_type":1}])"},
  };
  for (const auto& [type, message] : bad) {
    SCOPED_TRACE(std::string(type) + " " + message);
    const int before = later;
    EXPECT_NO_THROW(wallet(type, message, 2, {kDefault}, 1));
    EXPECT_EQ(later, before + 1);
  }
  EXPECT_EQ(linesWith("error handling wallet event").size(), std::size(bad));
  EXPECT_TRUE(model().getIsUpdating());
  EXPECT_EQ(model().getCount(), 1);

  wallet("wallet-collectibles-ownership-update-finished", R"({"added":[],"updated":[],"removed":[]})", 2, {kDefault},
         1);
  EXPECT_EQ(later, int(std::size(bad)) + 1);
  EXPECT_FALSE(model().getIsUpdating());
}

TEST_F(CollectiblesControllerTest, FailedRequestsAndCodesSetTheError) {
  fake_backend::scriptError("wallet_getOwnedCollectiblesAsync", -32000, "down");
  controller->setFilterAddressesAndChains({kDefault}, {1});
  EXPECT_TRUE(model().getIsError());
  EXPECT_FALSE(model().getIsFetching());
  fake_backend::script("wallet_getOwnedCollectiblesAsync", "null");
  controller->resetModel();
  page(0, 50, 0, true, 2, 2);
  EXPECT_TRUE(model().getIsError());
  EXPECT_EQ(offsets().size(), 2u);
  EXPECT_EQ(linesWith("ErrorCodeTaskCanceled").size(), 1u);
}

TEST_F(CollectiblesControllerTest, AResetWhileAPageIsInFlightDropsItsAnswer) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 2, 0, false);
  EXPECT_EQ(model().getCount(), 2);
  controller->resetModel();
  controller->resetModel();
  EXPECT_EQ(model().getCount(), 0);
  page(0, 5, 0, false);  // the answer to the request before the second reset
  EXPECT_EQ(model().getCount(), 0);
  EXPECT_EQ(offsets(), (std::vector<std::int64_t>{0, 0, 0}));
  page(0, 4, 0, false);
  EXPECT_EQ(model().getCount(), 4);
}

// A newer record reaches its row's entry; the row announces the compared roles that
// changed, and a newer thumbnail alone is not among them.
TEST_F(CollectiblesControllerTest, DataUpdatesReachTheRowsWithTheirRoles) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 3, 0, false);
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  QSignalSpy updated(&model(), &CollectiblesPagedModel::itemsDataUpdated);
  wallet("wallet-collectibles-data-updated", Json::array({item(1, "", "https://img.test/t.png")}).dump(), std::nullopt);
  EXPECT_EQ(model().items()[1]->getThumbnailURL(), "https://img.test/t.png");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(updated.count(), 0);
  wallet("wallet-collectibles-data-updated", Json::array({item(2, "Renamed")}).dump(), std::nullopt);
  EXPECT_EQ(model().data(model().index(2), CollectiblesPagedModel::Name).toString(), "Renamed");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 2);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{CollectiblesPagedModel::Name});
  EXPECT_EQ(updated.count(), 1);
}

// The scan callbacks get the account that matched the filter, not the signal's first.
TEST_F(CollectiblesControllerTest, OwnershipScansOfTheFilteredAccounts) {
  controller->setFilterAddressesAndChains({kDefault}, {1});
  page(0, 1, 0, false);
  EXPECT_TRUE(model().getIsUpdating());
  wallet("wallet-collectibles-ownership-update-finished", R"({"added":[],"updated":[],"removed":[]})", 2,
         {"0xOther", kDefault}, 1);
  EXPECT_FALSE(model().getIsUpdating());
  EXPECT_FALSE(controller->timerRunning());
  wallet("wallet-collectibles-ownership-update-finished-with-error", "", 2, {kDefault}, 10);  // chain not filtered
  EXPECT_FALSE(model().getIsError());
  wallet("wallet-collectibles-ownership-update-partial",
         R"({"added":[{"contractID":{"chainID":1,"address":"0xC0"},"tokenID":"9"}],"updated":[],"removed":[]})", 2,
         {"0xOther", kDefault}, 1);
  EXPECT_TRUE(model().getIsUpdating());
  EXPECT_TRUE(controller->timerRunning());
  wallet("wallet-collectibles-ownership-update-finished-with-error", "", 2, {"0xOther", kDefault}, 1);
  EXPECT_TRUE(model().getIsError());
  EXPECT_FALSE(model().getIsUpdating());
  // The timer's reload keeps the rows until the new load is complete.
  ASSERT_TRUE(QTest::qWaitFor([&] { return offsets().size() == 2u; }, 10000));
  EXPECT_EQ(model().getCount(), 1);
}

TEST(CollectiblesPagedModelTest, MergeKeepsUpdatesRemovesAndAppends) {
  CollectiblesPagedModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const auto entries = [](std::vector<int> tokens, const std::string& name = "") {
    CollectiblesPagedModel::Entries out;
    for (int t : tokens)
      out.push_back(std::make_shared<CollectiblesEntry>(collectibles::toCollectibleDto(item(t, name)),
                                                        wallet_collectibles::CollectibleExtraData{}));
    return out;
  };
  QSignalSpy count(&model, &CollectiblesPagedModel::countChanged);
  QSignalSpy more(&model, &CollectiblesPagedModel::hasMoreChanged);
  model.setItems(entries({0, 1, 2, 3, 4}), 0, true);
  EXPECT_EQ(more.count(), 0);
  model.setItems(entries({9}), 3, false);
  EXPECT_EQ(model.getCount(), 5);
  EXPECT_TRUE(model.getHasMore());
  count.clear();
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy updated(&model, &CollectiblesPagedModel::itemsDataUpdated);
  model.mergeItems(entries({0, 2, 4, 7, 7}));
  ASSERT_EQ(removed.count(), 2);
  EXPECT_EQ(removed[0][1].toInt(), 1);
  EXPECT_EQ(removed[1][1].toInt(), 2);
  EXPECT_EQ(count.count(), 4);  // two removals, once more after them, one append
  EXPECT_EQ(updated.count(), 0);
  EXPECT_EQ(model.getCount(), 4);
  EXPECT_EQ(model.data(model.index(3), CollectiblesPagedModel::TokenId).toString(), "7");
  EXPECT_FALSE(model.getHasMore());
  EXPECT_EQ(more.count(), 1);
  model.mergeItems(entries({0, 2, 4, 7}, "Same"));
  EXPECT_EQ(updated.count(), 1);
  model.mergeItems({});
  EXPECT_EQ(model.getCount(), 0);
  EXPECT_FALSE(model.data(model.index(0), CollectiblesPagedModel::Name).isValid());
}

// The collectibles a merge brings in are appended in the order they first occur in the
// list, not in sorted or hashed order; one named twice comes once, with its later data.
TEST(CollectiblesPagedModelTest, MergeAppendsNewRowsInTheListsOrder) {
  CollectiblesPagedModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const auto entry = [](int token, const std::string& name = "") {
    return std::make_shared<CollectiblesEntry>(collectibles::toCollectibleDto(item(token, name)),
                                               wallet_collectibles::CollectibleExtraData{});
  };
  model.setItems({entry(0), entry(1)}, 0, false);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  model.mergeItems({entry(0), entry(90), entry(3), entry(17), entry(90, "Later"), entry(52), entry(4), entry(61)});
  EXPECT_EQ(inserted.count(), 1);
  QStringList tokens;
  for (int row = 0; row < model.getCount(); ++row)
    tokens << model.data(model.index(row), CollectiblesPagedModel::TokenId).toString();
  EXPECT_EQ(tokens.join(' ').toStdString(), "0 90 3 17 52 4 61");
  EXPECT_EQ(model.data(model.index(1), CollectiblesPagedModel::Name).toString().toStdString(), "Later");
}

}  // namespace
