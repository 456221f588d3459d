// The token registry and the tokens' figures (token_store.h): token lists by network
// mode, chain or key, prices and market values in the asked currencies, details and
// the hourly and daily values. No token list is kept and no chain supports swaps.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/token_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

TokenStore storeOf(MethodContext& c) { return TokenStore(c.profile().db()); }

bool testNetworksEnabled(SqliteDb& db) {
  bool enabled = false;
  db.run("SELECT value FROM settings WHERE key = ?", {std::string("test-networks-enabled?")},
         [&](const SqliteDb::Row& row) {
           const ordered_json flag = ordered_json::parse(row.text(0), nullptr, false);
           enabled = flag.is_boolean() && flag.get<bool>();
         });
  return enabled;
}

ordered_json arrayOf(std::vector<ordered_json> records) {
  ordered_json out = ordered_json::array();
  for (auto& record : records) out.push_back(std::move(record));
  return out;
}

// The token list of the active network mode (or of every chain) as its stored texts.
std::string tokensRead(SqliteDb& db, bool allChains) {
  return TokenStore::tokensText(db, allChains, allChains ? false : testNetworksEnabled(db));
}

// The same with the store lock, the tables made and seeded first.
ordered_json answerWithTokens(MethodContext& c, bool allChains) {
  storeOf(c);
  c.answerWithText(tokensRead(c.profile().db(), allChains));
  return nullptr;
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// params[index] as a list of texts; an empty list stands for every stored token key with
// a figure of any kind, the figures of every token then read at once.
std::vector<std::string> keysParam(TokenStore& store, const ordered_json& params, size_t index) {
  const ordered_json& list = param(params, index);
  if (!list.is_array()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an array");
  std::vector<std::string> keys;
  for (const auto& key : list) {
    if (!key.is_string()) throw RpcFailure(kInvalidParams, "a token key is not a text");
    keys.push_back(key.get<std::string>());
  }
  if (!keys.empty()) return keys;
  store.readAllFigures();
  return store.keysWithFigures();
}

std::int64_t integerParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

// `count` points `stepSeconds` apart ending now, swinging a few percent around the
// token's price in the currency.
ordered_json historyOf(MethodContext& c, const ordered_json& params, std::int64_t count, std::int64_t stepSeconds) {
  TokenStore store = storeOf(c);
  const std::string key = stringParam(params, 0);
  const std::string currency = upper(stringParam(params, 1));
  const ordered_json prices = store.prices(key);
  ordered_json points = ordered_json::array();
  if (!prices.is_object() || !prices.contains(currency)) return points;
  const double price = prices[currency].get<double>();
  constexpr std::int64_t kMostPoints = 1000;
  count = std::clamp<std::int64_t>(count, 0, kMostPoints);
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (std::int64_t i = count - 1; i >= 0; --i) {
    const double swing = 1.0 + 0.03 * std::sin(static_cast<double>(i) / 5.0);
    points.push_back({{"time", now - i * stepSeconds}, {"close", price * swing}});
  }
  return points;
}

// The token lists read beside the calls made meanwhile: a registry of many thousand tokens,
// which the wallet's models read as the logged-in window starts, holds up none of the
// calls the start makes on the main thread (kTokens answers them until the tables are
// seeded).
const ReadMethodRegistration kTokenReads{
    {"wallet_getTokensOfInterestForActiveNetworksMode", [](SqliteDb& db) { return tokensRead(db, false); }},
    {"wallet_getTokensForActiveNetworksMode", [](SqliteDb& db) { return tokensRead(db, false); }},
    {"wallet_getAllTokens", [](SqliteDb& db) { return tokensRead(db, true); }},
};

const MethodRegistration kTokens{
    {"wallet_getTokensOfInterestForActiveNetworksMode",
     [](MethodContext& c, const ordered_json&) { return answerWithTokens(c, false); }},
    {"wallet_getTokensForActiveNetworksMode",
     [](MethodContext& c, const ordered_json&) { return answerWithTokens(c, false); }},
    {"wallet_getAllTokens", [](MethodContext& c, const ordered_json&) { return answerWithTokens(c, true); }},
    {"wallet_getTokensByChain",
     [](MethodContext& c, const ordered_json& params) {
       return arrayOf(storeOf(c).tokensOfChain(integerParam(params, 0)));
     }},
    {"wallet_getTokensByKeys",
     [](MethodContext& c, const ordered_json& params) {
       TokenStore store = storeOf(c);
       const ordered_json& list = param(params, 0);
       if (!list.is_array()) throw RpcFailure(kInvalidParams, "parameter 0 is not an array");
       return list.empty() ? ordered_json::array() : arrayOf(store.tokensByKeys(keysParam(store, params, 0)));
     }},
    {"wallet_getAllTokenLists", [](MethodContext&, const ordered_json&) { return ordered_json::array(); }},
    {"wallet_isChainSupportedForSwapViaParaswap",
     [](MethodContext&, const ordered_json& params) {
       integerParam(params, 0);
       return ordered_json(false);
     }},
    {"wallet_isChainSupportedForSwapViaLiFi",
     [](MethodContext&, const ordered_json& params) {
       integerParam(params, 0);
       return ordered_json(false);
     }},
    {"wallet_fetchPrices",
     [](MethodContext& c, const ordered_json& params) {
       TokenStore store = storeOf(c);
       const auto keys = keysParam(store, params, 0);
       const ordered_json& currencies = param(params, 1);
       if (!currencies.is_array()) throw RpcFailure(kInvalidParams, "parameter 1 is not an array");
       ordered_json out = ordered_json::object();
       for (const auto& key : keys) {
         const ordered_json prices = store.prices(key);
         if (!prices.is_object()) continue;
         ordered_json asked = ordered_json::object();
         for (const auto& currency : currencies)
           if (currency.is_string())
             if (const auto price = prices.find(upper(currency.get<std::string>())); price != prices.end())
               asked[price.key()] = *price;
         if (!asked.empty()) out[key] = std::move(asked);
       }
       return out;
     }},
    {"wallet_fetchMarketValues",
     [](MethodContext& c, const ordered_json& params) {
       TokenStore store = storeOf(c);
       const auto keys = keysParam(store, params, 0);
       const std::string currency = upper(stringParam(params, 1));
       ordered_json out = ordered_json::object();
       for (const auto& key : keys)
         if (ordered_json values = store.marketValues(key, currency); !values.is_null()) out[key] = std::move(values);
       return out;
     }},
    {"wallet_fetchTokenDetails",
     [](MethodContext& c, const ordered_json& params) {
       TokenStore store = storeOf(c);
       // Asked for every token (as at each login), only the few with details are read:
       // the figures of all the others, read and dropped on a worker while the login's
       // token list is shown, held the allocator against the main thread.
       const ordered_json& list = param(params, 0);
       if (list.is_array() && list.empty()) return store.allDetails();
       ordered_json out = ordered_json::object();
       for (const auto& key : keysParam(store, params, 0))
         if (ordered_json details = store.details(key); !details.is_null()) out[key] = std::move(details);
       return out;
     }},
    {"wallet_getHourlyMarketValues",
     [](MethodContext& c, const ordered_json& params) {
       constexpr std::int64_t kHour = 3600;
       return historyOf(c, params, integerParam(params, 2) / std::max<std::int64_t>(1, integerParam(params, 3)),
                        kHour * std::max<std::int64_t>(1, integerParam(params, 3)));
     }},
    {"wallet_getDailyMarketValues",
     [](MethodContext& c, const ordered_json& params) {
       constexpr std::int64_t kDay = 86400;
       constexpr std::int64_t kAllTimeDays = 365 * 3;
       const ordered_json& allData = param(params, 3);
       if (!allData.is_boolean()) throw RpcFailure(kInvalidParams, "parameter 3 is not a bool");
       const std::int64_t step = std::max<std::int64_t>(1, integerParam(params, 4));
       const std::int64_t days = allData.get<bool>() ? kAllTimeDays : integerParam(params, 2);
       return historyOf(c, params, days / step, kDay * step);
     }},
};

}  // namespace
}  // namespace local_backend
