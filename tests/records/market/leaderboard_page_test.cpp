/*
 * Checks how a leaderboard page and a price update are read from JSON text. Both readers turn the
 * text `null` into a null pointer and keep null list elements as null slots, so callers must test
 * both the result and each element.
 */
#include "records/market/leaderboard_page.h"

#include <gtest/gtest.h>

namespace {

using namespace records::market;

// Unknown members are skipped whatever they hold, here an object and a number. A price written as
// the integer 2 reads as 2.0.
TEST(LeaderboardPageTest, ReadsAPageWithEmptySlotsAndSkipsUnknownMembers) {
  EXPECT_EQ(readLeaderboardPage("null"), nullptr);
  const auto page = readLeaderboardPage(
      R"({"all_cryptocurrency_count":12000,"page":2,"page_size":100,"sorting":1,"currency":"usd","extra":{"x":[]},)"
      R"("cryptocurrencies":[null,{"id":"bitcoin","symbol":"btc","name":"Bitcoin","image":"i","current_price":2,)"
      R"("market_cap":1.5e12,"total_volume":3.25,"price_change_percentage_24h":-1.5,"ath":9}]})");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->all_cryptocurrency_count, 12000);
  EXPECT_EQ(page->page, 2);
  EXPECT_EQ(page->currency, "usd");
  ASSERT_EQ(page->cryptocurrencies.size(), 2u);
  EXPECT_EQ(page->cryptocurrencies[0], nullptr);
  EXPECT_EQ(page->cryptocurrencies[1]->current_price, 2.0);
  EXPECT_EQ(page->cryptocurrencies[1]->market_cap, 1.5e12);
  EXPECT_EQ(page->cryptocurrencies[1]->price_change_percentage_24h, -1.5);

  // A missing list reads as empty, but an explicit null list throws. So does 2.0 for the integer
  // page, or a top level that is no object.
  EXPECT_TRUE(readLeaderboardPage(R"({"page":1})")->cryptocurrencies.empty());
  EXPECT_THROW(readLeaderboardPage(R"({"cryptocurrencies":null})"), records::ReaderError);
  EXPECT_THROW(readLeaderboardPage(R"({"page":2.0})"), records::ReaderError);
  EXPECT_THROW(readLeaderboardPage("[]"), records::ReaderError);
}

// A repeated "prices" replaces the earlier list instead of adding to it: [a] and then [b, null]
// leaves two slots, with b first.
TEST(LeaderboardPageTest, ReadsPriceUpdatesTheLastListWinning) {
  EXPECT_EQ(readLeaderboardPagePrices("null"), nullptr);
  const auto prices = readLeaderboardPagePrices(
      R"({"page":1,"page_size":50,"sorting":0,"currency":"eur","prices":[{"id":"a"}],)"
      R"("prices":[{"id":"b","current_price":7,"price_change_percentage_24h":0.5},null]})");
  ASSERT_TRUE(prices);
  ASSERT_EQ(prices->prices.size(), 2u);
  EXPECT_EQ(prices->prices[0]->id, "b");
  EXPECT_EQ(prices->prices[0]->current_price, 7.0);
  EXPECT_EQ(prices->prices[1], nullptr);
  EXPECT_EQ(prices->page_size, 50);
}

}  // namespace
