// The market leaderboard of a profile: thirty currencies with their price in USD, the
// coins in circulation, the day's volume and the 24 h change, seeded on first use, and
// the page the client follows while it is subscribed. Figures in another currency are
// the USD ones times that currency's rate. The subscription lives in a temporary table,
// so that it ends with the login.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace local_backend {

class SqliteDb;

class MarketStore {
 public:
  // The page the client asked for last, while it follows it.
  struct Subscription {
    std::int64_t page = 1;
    std::int64_t pageSize = 0;
    std::int64_t sorting = 0;
    std::string currency;
  };

  explicit MarketStore(SqliteDb& db);

  // The rate of a currency code against USD (any letter case); none for a currency
  // without market figures.
  static std::optional<double> rate(const std::string& currency);

  // The page as the leaderboard signals carry it: page counts from 1, sorting 0 by
  // market cap and 1 by 24 h change, highest first (ties in seed order).
  nlohmann::ordered_json page(const Subscription& request);
  // The leaderboard's ids in the order of that sorting.
  std::vector<std::string> rankedIds(std::int64_t sorting);
  // Stores a currency's new USD price (and 24 h change, when given); false for an
  // unknown id.
  bool setPrice(const std::string& id, double priceUsd, std::optional<double> change24h);
  // One entry's price figures in a currency, as a prices update lists them.
  nlohmann::ordered_json priceOf(const std::string& id, const std::string& currency);
  // The stored record of an id ({"priceUsd","supply","volumeUsd","change24h",...}), or none.
  std::optional<nlohmann::ordered_json> record(const std::string& id);

  void subscribe(const Subscription& subscription);
  void unsubscribe();
  std::optional<Subscription> subscription();

 private:
  std::vector<nlohmann::ordered_json> records();

  SqliteDb& m_db;
};

}  // namespace local_backend
