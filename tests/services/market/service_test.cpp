// The market leaderboard service through the fake backend: the page request and its
// currency, the three leaderboard signals as the backend sends them, which of them are
// dropped, how updates merge into the kept entries, and what a failure leaves.
#include "services/market/service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/market/leaderboard_page.h"
#include "records/market/market_event_args.h"
#include "records/settings/settings_dto.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "records/signals/signal_events.h"

namespace {

using nlohmann::ordered_json;
using records::market::MarketLeaderboardTokenUpdatedArgs;

// One entry as the backend writes it.
ordered_json entry(const std::string& id, double price, double change = 0) {
  return {{"id", id},           {"symbol", id + "-sym"}, {"name", "Coin " + id}, {"image", "https://img/" + id},
          {"current_price", price}, {"market_cap", price * 1000}, {"total_volume", price * 10},
          {"price_change_percentage_24h", change}};
}

// The lists are vectors: a brace list of one JSON value would otherwise be that value
// itself for some compilers, not an array of it.
ordered_json page(std::int64_t number, const std::string& currency, std::vector<ordered_json> entries,
                  std::int64_t total = 30, std::int64_t pageSize = 3, std::int64_t sorting = 0) {
  return {{"all_cryptocurrency_count", total}, {"page", number},        {"page_size", pageSize},
          {"sorting", sorting},                {"currency", currency}, {"cryptocurrencies", std::move(entries)}};
}

ordered_json prices(std::int64_t number, const std::string& currency, std::vector<ordered_json> list) {
  return {{"page", number}, {"page_size", 3}, {"sorting", 0}, {"currency", currency}, {"prices", std::move(list)}};
}

ordered_json price(const std::string& id, double current, double change) {
  return {{"id", id}, {"current_price", current}, {"price_change_percentage_24h", change}};
}

// An update as the tests compare it: "index:role,role".
using Updates = std::vector<std::string>;

class MarketServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    connectSignalIntake(&m_manager);
    fake_backend::script("wallet_fetchMarketTokenPageAsync", "null");
    fake_backend::script("wallet_unsubscribeFromLeaderboard", "null");
    fake_backend::script("settings_saveSetting", "null");
    setCurrency("usd");
    m_service.init();
    events->on(signal_records::kWalletSignal, [this](const Args&) { ++m_handled; });
    events->on(records::market::kMarketLeaderboardPageLoadedEvent, [this](const Args&) { ++m_pagesLoaded; });
    events->on(records::market::kMarketLeaderboardTokenUpdatedEvent, [this](const Args& args) {
      std::string text;
      for (const auto& update : argsAs<MarketLeaderboardTokenUpdatedArgs>(args).updates) {
        std::string one = std::to_string(update.index) + ":";
        for (std::size_t i = 0; i < update.roles.size(); ++i) one += (i ? "," : "") + std::string(update.roles[i]);
        m_updates.push_back(one);
      }
      ++m_updateEvents;
    });
  }
  void TearDown() override {
    disconnectSignalIntake();
    LogCapture::TearDown();
  }

  void setCurrency(const std::string& currency) {
    records::settings::SettingsDto dto;
    dto.currency = currency;
    settings->setSettings(std::move(dto));
  }

  // Sends a wallet event of that type carrying `message` (its JSON text) and waits
  // until the service's handler, subscribed before the test's counter, has run.
  void deliver(const std::string& type, const std::string& message) {
    const ordered_json event = {{"type", type}, {"accounts", ordered_json::array()}, {"chainId", 0},
                                {"blockNumber", 0}, {"at", 0},                         {"message", message}};
    const int before = m_handled;
    fake_backend::emitEvent("wallet", event.dump());
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return m_handled > before; })) << type;
  }
  void deliverPage(const ordered_json& p) { deliver("wallet-fetch-leaderboard-page-done", p.dump()); }
  void deliverData(const ordered_json& p) { deliver("wallet-leaderboard-page-data-updated", p.dump()); }
  void deliverPrices(const ordered_json& p) { deliver("wallet-leaderboard-page-prices-updated", p.dump()); }

  std::vector<std::string> entryIds() const {
    std::vector<std::string> ids;
    for (const auto& e : m_service.entries()) ids.push_back(e->id);
    return ids;
  }

  // Requests page 2 and loads it with entries a, b, c (prices 1, 2, 3) in USD.
  void loadPageTwo() {
    m_service.fetchMarketTokenPage(2, 3, 0);
    deliverPage(page(2, "USD", {entry("a", 1), entry("b", 2), entry("c", 3)}));
    ASSERT_EQ(m_pagesLoaded, 1);
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  market::Service m_service{events, settings};
  SignalsManager m_manager{events};
  int m_handled = 0;
  int m_pagesLoaded = 0;
  int m_updateEvents = 0;
  Updates m_updates;
};

TEST_F(MarketServiceTest, ARequestSendsItsArgumentsWithTheCurrencyInUpperCaseAndSetsThePageAtOnce) {
  EXPECT_EQ(m_service.currentPage(), -1);
  EXPECT_FALSE(m_service.loading());
  m_service.fetchMarketTokenPage(3, 100, 1);
  EXPECT_EQ(m_service.currentPage(), 3);
  EXPECT_TRUE(m_service.loading());
  setCurrency("");  // a profile without a currency asks in USD
  m_service.fetchMarketTokenPage(1, 250, 0);
  const auto sent = fake_backend::requests("wallet_fetchMarketTokenPageAsync");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(ordered_json::parse(sent[0])["params"], ordered_json::parse(R"([3,100,1,"USD"])"));
  EXPECT_EQ(ordered_json::parse(sent[1])["params"], ordered_json::parse(R"([1,250,0,"USD"])"));
}

TEST_F(MarketServiceTest, OnlyThePageLastAskedForLoads) {
  // Before any request every leaderboard signal is dropped.
  deliverPage(page(0, "USD", {entry("x", 1)}));
  deliverPrices(prices(0, "USD", {price("x", 5, 1)}));
  EXPECT_EQ(m_pagesLoaded, 0);
  EXPECT_TRUE(m_service.entries().empty());

  m_service.fetchMarketTokenPage(1, 3, 0);
  m_service.fetchMarketTokenPage(2, 3, 0);
  deliverPage(page(1, "USD", {entry("x", 1)}));  // the first request's page comes late
  EXPECT_EQ(m_pagesLoaded, 0);
  EXPECT_TRUE(m_service.loading());
  // The right number loads whatever its currency; null entries take no row.
  deliverPage(page(2, "EUR", {entry("a", 1), nullptr, entry("b", 2)}, 42));
  EXPECT_EQ(m_pagesLoaded, 1);
  EXPECT_FALSE(m_service.loading());
  EXPECT_EQ(m_service.totalCount(), 42);
  EXPECT_EQ(m_service.currency(), "EUR");
  EXPECT_EQ(entryIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(m_service.entries()[1]->name, "Coin b");
  EXPECT_EQ(m_service.entries()[1]->total_volume, 20);
  // A null payload is no page: nothing changes and nothing is announced.
  deliverPage(nullptr);
  EXPECT_EQ(m_pagesLoaded, 1);
  EXPECT_EQ(entryIds(), (std::vector<std::string>{"a", "b"}));
}

// Changing the sort or the page size asks for page 1 again while the earlier page 1
// may still be on its way; the backend answers as its fetches finish. The earlier
// page, before or after the new one, is not the list asked for.
TEST_F(MarketServiceTest, APageAskedUnderAnEarlierSizeOrSortOrderIsDropped) {
  struct Case {
    const char* change;
    std::int64_t size, sorting;  // of the earlier request; the later one asks 3, 0
  };
  for (const Case& c : {Case{"sort order", 3, 1}, Case{"page size", 25, 0}, Case{"both", 25, 1}}) {
    SCOPED_TRACE(c.change);
    const int loaded = m_pagesLoaded;
    m_service.fetchMarketTokenPage(1, c.size, c.sorting);
    m_service.fetchMarketTokenPage(1, 3, 0);
    const auto earlier = page(1, "USD", {entry("old", 1)}, 30, c.size, c.sorting);
    deliverPage(earlier);  // before the new page: the loading goes on
    EXPECT_EQ(m_pagesLoaded, loaded);
    EXPECT_TRUE(m_service.loading());
    deliverPage(page(1, "USD", {entry("a", 1), entry("b", 2)}, 30, 3, 0));
    EXPECT_EQ(m_pagesLoaded, loaded + 1);
    EXPECT_FALSE(m_service.loading());
    deliverPage(earlier);  // after it: the new page stays
    EXPECT_EQ(m_pagesLoaded, loaded + 1);
    EXPECT_EQ(entryIds(), (std::vector<std::string>{"a", "b"}));
  }
}

TEST_F(MarketServiceTest, WholeEntryUpdatesPairByPositionAndReportTheChangedFields) {
  loadPageTwo();
  const auto* kept = m_service.entries()[0].get();
  ordered_json moved = entry("z", 1);  // another id at position 0, the same figures
  moved["name"] = "Coin a";
  moved["symbol"] = "a-sym";
  moved["image"] = "https://img/a";
  ordered_json pricier = entry("b", 2.5);
  pricier["total_volume"] = 20;  // only the price and the market cap change
  // Entries past the stored list and null entries change nothing; the currency differs
  // from the kept one only in letter case.
  deliverData(page(2, "usd", {moved, pricier, nullptr, entry("d", 4), entry("e", 5)}));
  EXPECT_EQ(m_updates, (Updates{"0:key", "1:currentPrice,marketCap"}));
  EXPECT_EQ(m_updateEvents, 1);
  EXPECT_EQ(entryIds(), (std::vector<std::string>{"z", "b", "c"}));  // no entry added
  EXPECT_EQ(m_service.entries()[0].get(), kept);                      // changed in place
  EXPECT_EQ(m_service.entries()[1]->market_cap, 2500);
  EXPECT_EQ(m_service.currency(), "usd");
  EXPECT_EQ(m_service.totalCount(), 30);

  // An update that changes nothing announces nothing.
  m_updates.clear();
  deliverData(page(2, "USD", {moved, pricier}));
  EXPECT_TRUE(m_updates.empty());
  EXPECT_EQ(m_updateEvents, 1);
}

TEST_F(MarketServiceTest, UpdatesOfAnotherPageOrCurrencyAreDropped) {
  loadPageTwo();
  deliverData(page(3, "USD", {entry("a", 9)}));
  deliverPrices(prices(3, "USD", {price("a", 9, 9)}));
  deliverData(page(2, "GBP", {entry("a", 9)}));
  deliverPrices(prices(2, "GBP", {price("a", 9, 9)}));
  EXPECT_TRUE(m_updates.empty());
  EXPECT_EQ(m_service.entries()[0]->current_price, 1);
  EXPECT_EQ(m_service.currency(), "USD");
  // The settings currency is accepted besides the page's own.
  setCurrency("gbp");
  deliverPrices(prices(2, "GBP", {price("a", 9, 0)}));
  EXPECT_EQ(m_updates, (Updates{"0:currentPrice"}));
  EXPECT_EQ(m_service.currency(), "USD");  // a price update keeps the currency
}

TEST_F(MarketServiceTest, PriceUpdatesFindTheirEntriesById) {
  loadPageTwo();
  deliverPrices(prices(2, "USD",
                       {price("c", 3, 1.5), price("unknown", 7, 7), nullptr, price("a", 1.25, 0), price("a", 1.5, 2)}));
  // c changes its 24 h figure only; the unknown id and the null price are skipped; an
  // id named twice gives two records of one index in one event.
  EXPECT_EQ(m_updates, (Updates{"2:priceChangePercentage24h", "0:currentPrice", "0:currentPrice,priceChangePercentage24h"}));
  EXPECT_EQ(m_updateEvents, 1);
  EXPECT_EQ(m_service.entries()[0]->current_price, 1.5);
  EXPECT_EQ(m_service.entries()[2]->price_change_percentage_24h, 1.5);

  // A NaN price is a change every time (the backend never writes one; a record can).
  m_updates.clear();
  auto& b = *m_service.entries()[1];
  b.current_price = std::nan("");
  deliverPrices(prices(2, "USD", {price("b", 2, 0)}));
  EXPECT_EQ(m_updates, (Updates{"1:currentPrice"}));
}

TEST_F(MarketServiceTest, OfTwoEntriesWithOneIdOnlyTheLaterTakesPrices) {
  m_service.fetchMarketTokenPage(1, 3, 0);
  deliverPage(page(1, "USD", {entry("a", 1), entry("a", 1)}));
  deliverPrices(prices(1, "USD", {price("a", 4, 0)}));
  EXPECT_EQ(m_updates, (Updates{"1:currentPrice"}));
  EXPECT_EQ(m_service.entries()[0]->current_price, 1);
}

TEST_F(MarketServiceTest, UnreadableSignalsAreLoggedAndChangeNothing) {
  loadPageTwo();
  deliver("wallet-fetch-leaderboard-page-done", "not json");
  deliver("wallet-leaderboard-page-data-updated", R"({"page":"two"})");
  deliver("wallet-leaderboard-page-prices-updated", R"({"page":2,"prices":{"a":1}})");
  deliver("wallet-tick-reload", "");  // another wallet event: no effect
  EXPECT_NE(console().find("Error parsing page loaded leaderboard data"), std::string::npos);
  EXPECT_NE(console().find("Error parsing leaderboard page update data"), std::string::npos);
  EXPECT_NE(console().find("Error parsing leaderboard prices update data"), std::string::npos);
  EXPECT_EQ(entryIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(m_pagesLoaded, 1);
  EXPECT_TRUE(m_updates.empty());
}

// A refused request would leave the leaderboard loading for good: no page ever comes
// for it. The loading ends with the failure kept, and asking again works.
TEST_F(MarketServiceTest, ARefusedRequestEndsTheLoadingAndCanBeAskedAgain) {
  fake_backend::scriptError("wallet_fetchMarketTokenPageAsync", -32602, "page size out of range");
  m_service.fetchMarketTokenPage(1, 500, 0);
  EXPECT_FALSE(m_service.loading());
  EXPECT_EQ(m_service.currentPage(), 1);
  EXPECT_NE(m_service.pageRequestError().find("page size out of range"), std::string::npos);
  EXPECT_NE(console().find("error when calling fetchMarketTokenPage"), std::string::npos);

  fake_backend::script("wallet_fetchMarketTokenPageAsync", "null");
  m_service.fetchMarketTokenPage(1, 100, 0);
  EXPECT_TRUE(m_service.loading());
  EXPECT_TRUE(m_service.pageRequestError().empty());
  deliverPage(page(1, "USD", {entry("a", 1)}, 30, 100));
  EXPECT_FALSE(m_service.loading());
  EXPECT_EQ(entryIds(), (std::vector<std::string>{"a"}));
}

TEST_F(MarketServiceTest, UnsubscribingKeepsThePageAndItsUpdates) {
  loadPageTwo();
  m_service.unsubscribeFromLeaderboard();
  EXPECT_EQ(fake_backend::requests("wallet_unsubscribeFromLeaderboard").size(), 1u);
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("wallet_unsubscribeFromLeaderboard")[0])["params"],
            ordered_json::array());
  EXPECT_EQ(m_service.currentPage(), 2);
  EXPECT_EQ(m_service.totalCount(), 30);
  EXPECT_EQ(m_service.entries().size(), 3u);
  deliverPrices(prices(2, "USD", {price("b", 7, 0)}));  // still applied
  EXPECT_EQ(m_updates, (Updates{"1:currentPrice"}));
  fake_backend::scriptError("wallet_unsubscribeFromLeaderboard", -32000, "offline");
  m_service.unsubscribeFromLeaderboard();
  EXPECT_NE(console().find("error when calling unsubscribeFromLeaderboard"), std::string::npos);
}

}  // namespace
