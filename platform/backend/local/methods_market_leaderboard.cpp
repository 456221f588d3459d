// The market leaderboard: a page is asked for and comes back as a wallet signal, and
// while the client follows its page each price a peer moves ("marketPrice") comes as
// a prices update of that page. The currency formats of the wallet's currencies.
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "platform/backend/local/market_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr std::int64_t kMaxPageSize = 250;
// The market data answer a moment after the request, as the real service does.
constexpr std::chrono::milliseconds kPageDelay{100};

std::int64_t integerParam(const ordered_json& params, std::size_t index, const char* what) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, std::string("parameter ") + what + " is not an integer");
  return value.get<std::int64_t>();
}

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A "wallet" signal of that event type whose message is the JSON text of `message`.
void walletEvent(MethodContext& c, const char* type, const ordered_json& message, std::chrono::milliseconds delay) {
  c.signal("wallet",
           {{"type", type}, {"accounts", ordered_json::array()}, {"chainId", 0}, {"blockNumber", 0},
            {"at", nowSeconds()}, {"message", message.dump()}},
           delay);
}

ordered_json fetchPage(MethodContext& c, const ordered_json& params) {
  MarketStore::Subscription request;
  request.page = integerParam(params, 0, "page");
  request.pageSize = integerParam(params, 1, "pageSize");
  request.sorting = integerParam(params, 2, "sortOrder");
  request.currency = stringParam(params, 3);
  if (request.page < 1) throw RpcFailure(kInvalidParams, "page counts from 1");
  if (request.pageSize < 1 || request.pageSize > kMaxPageSize)
    throw RpcFailure(kInvalidParams, "page size must lie between 1 and 250");
  if (request.sorting != 0 && request.sorting != 1) throw RpcFailure(kInvalidParams, "unknown sort order");
  if (!MarketStore::rate(request.currency)) throw RpcFailure(kInvalidParams, "no market figures in " + request.currency);
  MarketStore store(c.profile().db());
  store.subscribe(request);
  walletEvent(c, "wallet-fetch-leaderboard-page-done", store.page(request), kPageDelay);
  return nullptr;
}

ordered_json unsubscribe(MethodContext& c, const ordered_json&) {
  MarketStore(c.profile().db()).unsubscribe();
  return nullptr;
}

std::optional<double> numberArg(const ordered_json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end()) return std::nullopt;
  if (!it->is_number() || !std::isfinite(it->get<double>()))
    throw RpcFailure(kInvalidParams, std::string(key) + " is not a number");
  return it->get<double>();
}

// {id, price, change24h?}: the currency's new USD price, sent to a client that follows
// a page holding it.
void marketPriceAction(MethodContext& c, const ordered_json& args) {
  const std::string id = args.contains("id") && args["id"].is_string() ? args["id"].get<std::string>() : "";
  const std::optional<double> price = numberArg(args, "price");
  if (!price || *price < 0) throw RpcFailure(kInvalidParams, "a market price is a number of 0 or more");
  MarketStore store(c.profile().db());
  if (!store.setPrice(id, *price, numberArg(args, "change24h")))
    throw RpcFailure(kInvalidParams, "no currency " + id + " on the leaderboard");
  const auto followed = store.subscription();
  if (!followed) return;
  const ordered_json page = store.page(*followed);
  bool onPage = false;
  for (const auto& entry : page["cryptocurrencies"]) onPage = onPage || entry["id"] == id;
  if (!onPage) return;
  walletEvent(c, "wallet-leaderboard-page-prices-updated",
              {{"page", followed->page},
               {"page_size", followed->pageSize},
               {"sorting", followed->sorting},
               {"currency", page["currency"]},
               {"prices", ordered_json::array({store.priceOf(id, followed->currency)})}},
              std::chrono::milliseconds(0));
}

// The display formats of the wallet's currencies, under the codes in both letter cases
// (the client looks them up exactly).
ordered_json currencyFormats(MethodContext& c, const ordered_json&) {
  c.profile();
  ordered_json formats = ordered_json::object();
  const auto add = [&](std::initializer_list<const char*> keys, const char* symbol, std::int64_t decimals, bool strip) {
    for (const char* key : keys)
      formats[key] = {{"key", key}, {"symbol", symbol}, {"displayDecimals", decimals}, {"stripTrailingZeroes", strip}};
  };
  add({"usd", "USD"}, "$", 2, false);
  add({"eur", "EUR"}, "€", 2, false);
  add({"eth", "ETH"}, "ETH", 4, true);
  return formats;
}

const MethodRegistration kMarketLeaderboard{
    {"wallet_fetchMarketTokenPageAsync", fetchPage},
    {"wallet_unsubscribeFromLeaderboard", unsubscribe},
    {"wallet_fetchAllCurrencyFormats", currencyFormats},
    {"wallet_getCachedCurrencyFormats", currencyFormats},
};

const ActionRegistration kMarketActions{{"marketPrice", marketPriceAction}};

}  // namespace
}  // namespace local_backend
