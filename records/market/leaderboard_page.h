// A page of the market leaderboard (tokens ranked by market data) and a price
// update of such a page, as the backend's wallet signal reports them. The keys
// are the backend's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

namespace records::market {

struct MarketItem {
  std::string id;
  std::string symbol;
  std::string name;
  std::string image;
  double current_price = 0;
  double market_cap = 0;
  double total_volume = 0;
  double price_change_percentage_24h = 0;
};

// A null entry of the list stays an empty slot.
struct LeaderboardPage {
  std::int64_t all_cryptocurrency_count = 0;
  std::int64_t page = 0;
  std::int64_t page_size = 0;
  std::int64_t sorting = 0;
  std::string currency;
  std::vector<std::shared_ptr<MarketItem>> cryptocurrencies;
};

struct PriceData {
  std::string id;
  double current_price = 0;
  double price_change_percentage_24h = 0;
};

struct LeaderboardPagePrices {
  std::int64_t page = 0;
  std::int64_t page_size = 0;
  std::int64_t sorting = 0;
  std::string currency;
  std::vector<std::shared_ptr<PriceData>> prices;
};

constexpr auto recordFields(Of<MarketItem>) {
  using R = MarketItem;
  return table<R>("MarketItem:ObjectType", field("id", &R::id), field("symbol", &R::symbol), field("name", &R::name),
                  field("image", &R::image), field("current_price", &R::current_price),
                  field("market_cap", &R::market_cap), field("total_volume", &R::total_volume),
                  field("price_change_percentage_24h", &R::price_change_percentage_24h));
}

constexpr auto recordFields(Of<LeaderboardPage>) {
  using R = LeaderboardPage;
  return table<R>("LeaderboardPage:ObjectType", field("all_cryptocurrency_count", &R::all_cryptocurrency_count),
                  field("page", &R::page), field("page_size", &R::page_size), field("sorting", &R::sorting),
                  field("currency", &R::currency), field("cryptocurrencies", &R::cryptocurrencies));
}

constexpr auto recordFields(Of<PriceData>) {
  using R = PriceData;
  return table<R>("PriceData:ObjectType", field("id", &R::id), field("current_price", &R::current_price),
                  field("price_change_percentage_24h", &R::price_change_percentage_24h));
}

constexpr auto recordFields(Of<LeaderboardPagePrices>) {
  using R = LeaderboardPagePrices;
  return table<R>("LeaderboardPagePrices:ObjectType", field("page", &R::page), field("page_size", &R::page_size),
                  field("sorting", &R::sorting), field("currency", &R::currency), field("prices", &R::prices));
}

// The data of the leaderboard events, read leniently; null gives no page.
std::shared_ptr<LeaderboardPage> readLeaderboardPage(std::string_view text);
std::shared_ptr<LeaderboardPagePrices> readLeaderboardPagePrices(std::string_view text);

}  // namespace records::market
