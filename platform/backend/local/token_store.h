// The tokens the wallet knows and their figures, in the profile's database: tables
// tokens (token key, chain, record), token_prices (token key, figures per currency),
// token_market_values (token key and currency, record) and token_details (token key,
// record). Seeded on first use: ETH on the four chains, USDX on 1 and 10 and the
// Veltrix token where the client's configuration puts it, priced in USD and in EUR
// (0.9 times USD). Token keys are "<chain>-<lower-case address>".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class SqliteDb;

// USDX's contract on chains 1 and 10; empty elsewhere.
std::string_view usdxAddress(std::int64_t chainId);
// "<chain>-<address lower-cased>".
std::string tokenKeyOf(std::int64_t chainId, std::string_view address);

class TokenStore {
 public:
  // Creates and seeds the tables when they are not there yet.
  explicit TokenStore(SqliteDb& db);
  ~TokenStore();
  TokenStore(TokenStore&&) noexcept;

  // The token records in seed order as one JSON array text, each as it is stored (a
  // registry of many thousand tokens is neither read into trees nor written out again);
  // with `testNetworks` set only those of test chains (or only of main chains when it is
  // false), unless `allChains`. Read on any connection, also a read-only one of its own
  // (neither made nor seeded here): it throws while the tables hold no token yet.
  static std::string tokensText(SqliteDb& db, bool allChains, bool testNetworks);
  std::vector<nlohmann::ordered_json> tokensOfChain(std::int64_t chainId);
  // The records whose key is one of the keys, in the order of the keys.
  std::vector<nlohmann::ordered_json> tokensByKeys(const std::vector<std::string>& keys);
  // Every stored key, in seed order.
  std::vector<std::string> keys();
  // {"USD":2000,"EUR":1800} of a key; null when the key has none.
  nlohmann::ordered_json prices(const std::string& key);
  // The market values record of a key in an upper-case currency; null when none.
  nlohmann::ordered_json marketValues(const std::string& key, const std::string& currency);
  nlohmann::ordered_json details(const std::string& key);
  // Reads what prices, marketValues and details look up for every stored token in one
  // pass over each table, for a call that asks for the figures of every token: they then
  // answer from memory what they would read from the tables, which with a registry of
  // many thousand tokens took seconds of queries, a few a key, under the store's lock.
  // Holds until the store goes; nothing may write the tables meanwhile.
  void readAllFigures();
  // After readAllFigures: the stored keys that have a figure of any kind, in seed order
  // (the keys a call for every token answers with; the others have none to give).
  std::vector<std::string> keysWithFigures();
  // The details of every stored key that has them, by key in seed order: what details
  // gives each of the keysWithFigures, read in one query that makes nothing for the
  // tokens without details (a registry of many thousand tokens has few).
  nlohmann::ordered_json allDetails();
  // Files a community token that came to one of the profile's accounts beside the
  // registry's tokens, under its key, on the main or test side of its chain as the
  // chain's other tokens are (main when the chain has none). A token filed already
  // keeps its place and takes the new record.
  void addCommunityToken(std::int64_t chainId, const nlohmann::ordered_json& record);
  // Files the own currency of an added main chain, priced in USD (and in EUR).
  void addNativeToken(std::int64_t chainId, const std::string& symbol, const std::string& name, double priceUsd);

 private:
  // The market leaderboard's record of the key's currency, when it lists it.
  std::optional<nlohmann::ordered_json> marketRecordOf(const std::string& key);

  // The record text of a key in a table of figures, through the figures read at once
  // when there are; empty when the key has none.
  std::string figuresText(const char* sql, const std::string& key, const std::string& currency);

  struct AllFigures;
  SqliteDb& m_db;
  std::unique_ptr<AllFigures> m_all;
};

}  // namespace local_backend
