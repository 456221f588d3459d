// The activity controller's filter session on the fake backend: the first session's
// request text, loading flags and paging by offset; pages of other sessions; the
// filter slots' lenient and strict lists; live updates inserting at positions and
// removing entries; a failing handler, a deleted controller and the status counters.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "core/events/args.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/entry.h"
#include "modules/wallet_section/activity/events_handler.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "modules/wallet_section/activity/model.h"
#include "records/signals/wallet_signal.h"
#include "services/currency/service.h"
#include "services/saved_address/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "records/signals/signal_events.h"

namespace {

using namespace wallet_account_test;
using wallet_activity::Controller;

const std::string kPeer = "0x7e57a11ce0000000000000000000000000000001";
const std::string kAccount = "0xaaaa000000000000000000000000000000000001";

// One backend entry; `extra` members replace or add to the defaults.
Json entry(const std::string& key, std::int64_t timestamp, const Json& extra = Json::object()) {
  Json e{{"payloadType", 2},
         {"key", key},
         {"transaction", {{"chainId", 1}, {"hash", "0x" + key}, {"address", kAccount}}},
         {"id", timestamp},
         {"timestamp", timestamp},
         {"activityType", 0},
         {"activityStatus", 2},
         {"amountOut", "0x16345785d8a0000"},
         {"tokenOut", {{"tokenType", 0}, {"chainId", 1}}},
         {"symbolOut", "ETH"},
         {"sender", kAccount},
         {"recipient", kPeer},
         {"chainIdOut", 1},
         {"isNew", false}};
  e.update(extra);
  return e;
}

Json entries(int first, int count) {
  Json list = Json::array();
  for (int i = first; i < first + count; ++i) list.push_back(entry("k" + std::to_string(i), 1000 - i));
  return list;
}

class ActivitySessionTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    networks->fetchNetworks();
    fake_backend::script("wallet_startActivityFilterSessionV2", "1");
    for (const char* method : {"wallet_stopActivityFilterSession", "wallet_updateActivityFilterForSession",
                               "wallet_resetActivityFilterSession", "wallet_getMoreForActivityFilterSession"})
      fake_backend::script(method, "null");
    controller = std::make_unique<Controller>(nullptr, nullptr, nullptr, networks, events);
    tester = std::make_unique<QAbstractItemModelTester>(&controller->model(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    tester.reset();
    controller.reset();
    WalletAccountTest::TearDown();
  }
  void wallet(const std::string& type, const Json& message, std::optional<std::int64_t> requestId = 1) {
    walletText(type, message.dump(), requestId);
  }
  void walletText(const std::string& type, const std::string& message, std::optional<std::int64_t> requestId) {
    auto signal = std::make_shared<signal_records::WalletSignal>(SignalType::Wallet);
    signal->eventType = type;
    signal->message = message;
    signal->requestId = requestId;
    events->emitEvent(signal_records::kWalletSignal, *signal);
  }
  void page(const Json& activities, std::int64_t offset, bool hasMore, std::optional<std::int64_t> requestId = 1,
            int code = 1) {
    wallet(wallet_activity::kFilteringDone,
           Json{{"activities", activities}, {"offset", offset}, {"hasMore", hasMore}, {"errorCode", code}}, requestId);
  }
  void open() {
    controller->setFilterAddressesAndChains({kDefault}, {1, 10});
    page(entries(0, 10), 0, true);
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& e : controller->model().entries()) out.push_back(e ? e->metadata().key : "");
    return out;
  }
  static std::string paramsText(const std::string& request) {
    return request.substr(request.find("\"params\":") + 9, std::string::npos);
  }
  std::unique_ptr<Controller> controller;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ActivitySessionTest, TheFirstSessionsRequestLoadingAndPaging) {
  QSignalSpy loading(&controller->status(), &wallet_activity::FilterStatus::loadingDataChanged);
  controller->setFilterAddressesAndChains({kDefault}, {1, 10});
  EXPECT_TRUE(fake_backend::requests("wallet_stopActivityFilterSession").empty());
  const auto starts = fake_backend::requests("wallet_startActivityFilterSessionV2");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(paramsText(starts[0]),
            R"([["0xAaAa000000000000000000000000000000000001"],[1,10],{"period":{"startTimestamp":0,"endTimestamp":0},)"
            R"("types":[],"statuses":[],"counterpartyAddresses":[],"assets":[],"collectibles":[],)"
            R"("filterOutAssets":false,"filterOutCollectibles":false},10]})");
  EXPECT_EQ(controller->eventsHandler().sessionId, 1);
  EXPECT_TRUE(controller->status().getLoadingData());
  EXPECT_EQ(controller->sessionState(), Controller::SessionState::AwaitingFirstPage);

  page(entries(0, 10), 0, true);
  EXPECT_FALSE(controller->status().getLoadingData());
  EXPECT_EQ(controller->model().getCount(), 10);
  EXPECT_TRUE(controller->model().getHasMore());

  // More: the request carries the session id; the page at the row count is appended.
  controller->loadMoreItems();
  EXPECT_TRUE(controller->status().getLoadingData());
  EXPECT_EQ(controller->sessionState(), Controller::SessionState::AwaitingMore);
  EXPECT_EQ(paramsText(fake_backend::requests("wallet_getMoreForActivityFilterSession").back()), "[1]}");
  page(entries(10, 3), 10, false);
  EXPECT_EQ(controller->model().getCount(), 13);
  EXPECT_FALSE(controller->model().getHasMore());
  EXPECT_EQ(keys()[10], "k10");

  // A page at another offset is dropped; loading still ends.
  page(entries(20, 2), 5, true);
  EXPECT_EQ(controller->model().getCount(), 13);
  EXPECT_FALSE(controller->model().getHasMore());
  EXPECT_NE(console().find("offset != self.entries.len"), std::string::npos);
  EXPECT_EQ(loading.count(), 5);

  // A second session stops the first.
  fake_backend::script("wallet_startActivityFilterSessionV2", "2");
  controller->setFilterAddressesAndChains({kDefault}, {1});
  EXPECT_EQ(paramsText(fake_backend::requests("wallet_stopActivityFilterSession").back()), "[1]}");
  EXPECT_EQ(controller->eventsHandler().sessionId, 2);
  EXPECT_EQ(controller->model().getCount(), 0);
}

// Pages reach only the controller whose session they belong to; a controller
// without a session takes none of another session's.
TEST_F(ActivitySessionTest, OnlyTheControllersOwnPagesAreTaken) {
  open();
  struct Case {
    const char* what;
    std::optional<std::int64_t> requestId;
    bool taken;
  } cases[] = {{"another session", 2, false}, {"no request id", std::nullopt, false}, {"none (-1)", -1, false},
               {"its own", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    page(entries(50, 1), 0, false, c.requestId);
    EXPECT_EQ(controller->model().getCount(), c.taken ? 1 : 10);
  }

  // Without a session (the start failed): another controller's session pages stay out,
  // while answers to its own requests (id -1) come in.
  fake_backend::scriptError("wallet_startActivityFilterSessionV2", -32000, "down");
  Controller idle(nullptr, nullptr, nullptr, networks, events);
  QAbstractItemModelTester idleTester(&idle.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  idle.newFilterSession();
  EXPECT_FALSE(idle.eventsHandler().sessionId);
  EXPECT_FALSE(idle.status().getLoadingData());
  EXPECT_EQ(idle.sessionState(), Controller::SessionState::NoSession);
  page(entries(0, 4), 0, false, 1);
  EXPECT_EQ(idle.model().getCount(), 0);
  page(entries(0, 4), 0, false, -1);
  EXPECT_EQ(idle.model().getCount(), 4);
  // Requests without a session carry -1.
  idle.loadMoreItems();
  EXPECT_EQ(paramsText(fake_backend::requests("wallet_getMoreForActivityFilterSession").back()), "[-1]}");
}

TEST_F(ActivitySessionTest, AStartWithoutAnIntegerIdIsAFailedStart) {
  for (const char* result : {R"("7")", "null", "4294967296", "1.5"}) {
    SCOPED_TRACE(result);
    fake_backend::script("wallet_startActivityFilterSessionV2", result);
    controller->newFilterSession();
    EXPECT_FALSE(controller->eventsHandler().sessionId);
    EXPECT_FALSE(controller->status().getLoadingData());
  }
  EXPECT_NE(console().find("activity filter session start gave no session id"), std::string::npos) << console();
}

TEST_F(ActivitySessionTest, ABadPageEndsLoadingAndKeepsTheRows) {
  open();
  struct Case {
    const char* what;
    std::string message;
  } cases[] = {{"not an object", "[1]"},
               {"no offset", R"({"activities":[],"errorCode":1})"},
               {"error code 4", R"({"activities":[],"offset":0,"errorCode":4})"},
               {"an entry without activityType", R"({"activities":[{"payloadType":2,"key":"x","timestamp":1,"activityStatus":1}],"offset":0,"errorCode":1})"},
               {"a sender that is no address", R"({"activities":[{"payloadType":2,"key":"x","sender":5}],"offset":0,"errorCode":1})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller->loadMoreItems();
    walletText(wallet_activity::kFilteringDone, c.message, 1);
    EXPECT_EQ(controller->model().getCount(), 10);
    EXPECT_FALSE(controller->status().getLoadingData());
  }
  // A canceled page keeps the rows and sets the code.
  page(Json(), 0, false, 1, 2);
  EXPECT_EQ(controller->model().getCount(), 10);
  EXPECT_EQ(controller->status().getErrorCode(), 2);
  // Null activities at offset 0 empty the list.
  page(Json(), 0, false);
  EXPECT_EQ(controller->model().getCount(), 0);
  EXPECT_EQ(controller->status().getErrorCode(), 1);
}

TEST_F(ActivitySessionTest, LiveUpdatesInsertAtPositionsRemoveAndChangeStatus) {
  controller->setFilterAddressesAndChains({kDefault}, {1, 10});
  page(Json::array({entry("A", 10), entry("B", 5)}), 0, false);
  QSignalSpy count(&controller->model(), &wallet_activity::ActivityModel::countChanged);
  QSignalSpy newData(&controller->status(), &wallet_activity::FilterStatus::newDataAvailableChanged);

  wallet(wallet_activity::kSessionUpdated,
         Json{{"hasNewOnTop", true},
              {"new", Json::array({{{"pos", 0}, {"entry", entry("X", 20, {{"isNew", true}, {"activityStatus", 1}})}},
                                   {{"pos", 1}, {"entry", entry("Y", 7)}}})}});
  EXPECT_EQ(keys(), (std::vector<std::string>{"X", "A", "Y", "B"}));
  EXPECT_EQ(count.count(), 1);
  EXPECT_TRUE(controller->status().getNewDataAvailable());
  EXPECT_EQ(newData.count(), 1);
  const auto top = controller->model().entries()[0];
  EXPECT_TRUE(top->getHighlight());
  EXPECT_EQ(top->getStatus(), 1);

  // Confirmed: the status of the matching row alone.
  QSignalSpy status(top.get(), &wallet_activity::ActivityEntry::statusChanged);
  wallet(wallet_activity::kEntriesUpdated, Json::array({{{"payloadType", 2}, {"key", "X"}, {"activityStatus", 2}}}));
  EXPECT_EQ(top->getStatus(), 2);
  EXPECT_EQ(status.count(), 1);

  // Removed entries leave the list (the address in another case); a position past the
  // end is skipped and logged, the others go in.
  wallet(wallet_activity::kSessionUpdated,
         Json{{"removed", Json::array({{{"chainId", 1}, {"hash", "0xA"}, {"address", "0xAAAA000000000000000000000000000000000001"}}})},
              {"new", Json::array({{{"pos", 9}, {"entry", entry("Z", 1)}}, {{"pos", 3}, {"entry", entry("W", 2)}}})}});
  EXPECT_EQ(keys(), (std::vector<std::string>{"X", "Y", "B", "W"}));
  EXPECT_FALSE(controller->status().getNewDataAvailable());
  EXPECT_NE(console().find("activity entry position out of range"), std::string::npos);

  // The next page's offset is the row count the backend counts.
  page(Json::array({entry("V", 0)}), 4, false);
  EXPECT_EQ(controller->model().getCount(), 5);
}

// A handler that fails is logged with the event type and the error, not the message,
// and the later subscribers of the signal still run.
TEST_F(ActivitySessionTest, AFailingHandlerDoesNotBlockTheSignal) {
  open();
  int later = 0;
  events->on(signal_records::kWalletSignal, [&](const Args&) { ++later; });
  EXPECT_NO_THROW(walletText(wallet_activity::kEntriesUpdated, R"([{"key":"secret-text"}])", 1));
  EXPECT_NO_THROW(walletText(wallet_activity::kSessionUpdated, "{not json", 1));
  EXPECT_EQ(later, 2);
  EXPECT_NE(console().find("wallet-activity-filtering-entries-updated"), std::string::npos) << console();
  EXPECT_EQ(console().find("secret-text"), std::string::npos) << console();
}

// A deleted controller asks nothing of the backend, its session left as it was, and
// hears nothing more.
TEST_F(ActivitySessionTest, ADeletedControllerStopsNothingAndHearsNothing) {
  open();
  tester.reset();
  const std::size_t stops = fake_backend::requests("wallet_stopActivityFilterSession").size();
  controller.reset();
  EXPECT_EQ(fake_backend::requests("wallet_stopActivityFilterSession").size(), stops);
  EXPECT_NO_THROW(page(entries(0, 2), 0, false));
  EXPECT_NO_THROW(events->emitEvent(records::saved_addresses::kSavedAddressUpdated, saved_address::SavedAddressArgs{}));
}

TEST_F(ActivitySessionTest, TheFilterSlotsListsLenientAndStrict) {
  open();
  const auto& filter = controller->filter();
  struct TypeCase {
    const char* text;
    std::vector<std::uint8_t> types;
  } typeCases[] = {{"[1, \"x\", 3]", {1, 0, 3}}, {"{}", {1, 0, 3}}, {"[10]", {1, 0, 3}},
                   {"[-1]", {1, 0, 3}},          {"no json", {1, 0, 3}}, {"[]", {}}};
  for (const auto& c : typeCases) {
    SCOPED_TRACE(c.text);
    controller->setFilterType(c.text);
    EXPECT_EQ(filter.types, c.types);
  }
  controller->setFilterStatus("[3, 2]");
  EXPECT_EQ(filter.statuses, (std::vector<std::uint8_t>{3, 2}));
  controller->setFilterStatus("[4]");
  EXPECT_EQ(filter.statuses, (std::vector<std::uint8_t>{3, 2}));
  controller->setFilterToAddresses(R"(["0xab", 5])");
  EXPECT_EQ(filter.counterpartyAddresses, (std::vector<std::string>{"0xab", ""}));
  controller->setFilterTime(100, 200);
  EXPECT_EQ(filter.period.startTimestamp, 100);
  EXPECT_EQ(filter.period.endTimestamp, 200);

  // Strict lists: one element of the wrong kind changes nothing and starts nothing.
  const auto starts = fake_backend::requests("wallet_startActivityFilterSessionV2").size();
  controller->setFilterAddressesJson(R"(["0xa", 1])");
  controller->setFilterChainsJson("[1, 1.0]", false);
  EXPECT_EQ(fake_backend::requests("wallet_startActivityFilterSessionV2").size(), starts);
  EXPECT_EQ(controller->addresses(), (std::vector<std::string>{kDefault}));
  EXPECT_NE(console().find("not string entry in the addresses json array for index "), std::string::npos);
  EXPECT_NE(console().find("not int entry in the chains json array for index "), std::string::npos);
  controller->setFilterChainsJson("[10]", true);
  EXPECT_EQ(controller->chainIds(), (std::vector<std::int64_t>{10}));
  EXPECT_EQ(fake_backend::requests("wallet_startActivityFilterSessionV2").size(), starts + 1);

  // The updated filter is what the update sends.
  controller->updateFilter();
  const Json sent = params(fake_backend::requests("wallet_updateActivityFilterForSession").back());
  EXPECT_EQ(sent[1]["statuses"], Json::array({3, 2}));
  EXPECT_EQ(sent[1]["period"]["endTimestamp"], 200);
  controller->resetFilter();
  EXPECT_TRUE(filter.types.empty() && filter.statuses.empty() && filter.period.endTimestamp == 0);
}

TEST_F(ActivitySessionTest, TheCollectiblesCounterNeverGoesBelowNone) {
  auto& status = controller->status();
  QSignalSpy changed(&status, &wallet_activity::FilterStatus::loadingCollectiblesChanged);
  status.setLoadingCollectibles(false);
  EXPECT_EQ(status.loadingCollectibles(), 0);
  status.setLoadingCollectibles(true);
  status.setLoadingCollectibles(true);
  status.setLoadingCollectibles(false);
  EXPECT_EQ(status.loadingCollectibles(), 1);
  EXPECT_EQ(changed.count(), 4);
}

}  // namespace

namespace {

// A new token list recomputes the amounts and announces the rows, so that QML, which
// reads an item's amounts as constants, shows the new ones.
TEST_F(ActivitySessionTest, ANewTokenListAnnouncesTheRecomputedAmounts) {
  auto currencies = std::make_shared<currency::Service>(events, pool, nullptr, settings);
  Controller withAmounts(currencies, nullptr, nullptr, networks, events);
  QAbstractItemModelTester amountsTester(&withAmounts.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  withAmounts.newFilterSession();
  page(entries(0, 3), 0, false);
  ASSERT_EQ(withAmounts.model().getCount(), 3);
  const auto first = withAmounts.model().entries()[0];
  // No token known: the raw amount in whole units of a token without decimals.
  EXPECT_DOUBLE_EQ(first->getAmount(), 1e17);
  QSignalSpy changed(&withAmounts.model(), &wallet_activity::ActivityModel::dataChanged);
  events->emitEvent(token::kTokensListUpdated, Args{});
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 2);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>({257}));
}

// Before the first token list the page's amounts are converted all the same, with
// what the currency service knows then (no token: whole units of a token without
// decimals), and so is a live entry; the list's arrival converts the rows again.
TEST_F(ActivitySessionTest, BeforeTheFirstTokenListThePageIsConvertedAsItComes) {
  fake_backend::script("wallet_getTokensByKeys", "[]");
  auto tokens = std::make_shared<token::Service>(events, pool, networks, settings);
  auto currencies = std::make_shared<currency::Service>(events, pool, tokens, settings);
  Controller early(currencies, tokens, nullptr, networks, events);
  QAbstractItemModelTester earlyTester(&early.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  early.newFilterSession();
  page(entries(0, 3), 0, false);
  ASSERT_EQ(early.model().getCount(), 3);
  EXPECT_DOUBLE_EQ(early.model().entries()[0]->getAmount(), 1e17);
  wallet(wallet_activity::kSessionUpdated, Json{{"new", Json::array({{{"pos", 0}, {"entry", entry("k9", 2000)}}})}});
  ASSERT_EQ(early.model().getCount(), 4);
  EXPECT_DOUBLE_EQ(early.model().entries()[0]->getAmount(), 1e17);

  // The list's arrival converts the rows shown.
  QSignalSpy changed(&early.model(), &wallet_activity::ActivityModel::dataChanged);
  events->emitEvent(token::kTokensListUpdated, Args{});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_DOUBLE_EQ(early.model().entries()[1]->getAmount(), 1e17);
}

}  // namespace
