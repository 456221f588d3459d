// Prices and market values of the tokens, kept with the currency they were asked in.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/args.h"
#include "core/events/event_emitter.h"
#include "core/json/field_table.h"
#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "records/wallet/token_slot_responses.h"
#include "records/wallet/token_task_args.h"
#include "services/settings/service.h"
#include "services/token/async_tasks.h"
#include "services/token/service_start.h"
#include "services/token/token_events.h"
#include "services/token/token_helpers.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

using Json = nlohmann::ordered_json;

// The "result" object of an answer's reply member; null when there is none to store.
// A "result" that is not an object fails.
const Json* resultObject(const Json& reply) {
  // A reply that is no object at all, such as null, counts as nothing to store and is not an
  // error.
  if (!reply.is_object()) return nullptr;
  const auto result = reply.find("result");
  if (result == reply.end() || result->is_null()) return nullptr;
  if (!result->is_object()) throw ValueError("the result is not an object");
  // The pointer leads into the caller's reply, so the decoded answer must outlive its use; both
  // slots keep it in scope around their loop.
  return &*result;
}

}  // namespace

// Starts two independent tasks, each answered in its own slot, in whichever order they finish.
// Each loading flag is raised after its task is started, with the other flag passed on unchanged.
void Service::fetchMarketValuesAndPrices() {
  records::wallet::FetchTokensMarketValuesTaskArg marketValues;
  marketValues.currency = getCurrency();
  startTask(marketValues, fetchTokensMarketValuesTask, "tokensMarketValuesRetrieved");
  setMarketDataLoading(m_tokensPricesLoading, true);
  records::wallet::FetchTokensPricesTaskArg prices;
  prices.currencies = {getCurrency()};
  startTask(prices, fetchTokensPricesTask, "tokensPricesRetrieved");
  // The market values flag is already up, so this call only records that prices are awaited too
  // and emits nothing.
  setMarketDataLoading(true, m_tokensMarketValuesLoading);
}

// Joins the two flags into one loading period with one event at each end. From (false, false) to
// (false, true) announces the update; going on to (true, true) and, once prices arrive, back to
// (false, true) is silent; reaching (false, false) reports it finished.
void Service::setMarketDataLoading(bool pricesLoading, bool marketValuesLoading) {
  const bool before = m_tokensPricesLoading || m_tokensMarketValuesLoading;
  const bool after = pricesLoading || marketValuesLoading;
  // Both flags are stored before either event is emitted, so a handler that leads back here
  // compares against the new state.
  m_tokensPricesLoading = pricesLoading;
  m_tokensMarketValuesLoading = marketValuesLoading;
  if (!before && after) m_events->emitEvent(kTokensMarketValuesAboutToBeUpdated, Args());
  if (before && !after) m_events->emitEvent(kTokensMarketValuesUpdated, Args());
}

// Figures are kept with the currency they were asked in, so that after a change of
// the wallet currency the former currency's figures read as absent until the new
// ones arrive.
void Service::tokensMarketValuesRetrieved(const QString& response) {
  BRIDGE_SLOT {
    try {
      const auto answer = records::fromJson<records::wallet::TokensMarketValuesSlotResponse>(response.toStdString());
      if (!isBlank(answer.error)) throw VeltrixError("Error getting tokens market values: " + answer.error);
      // An answer that names no currency is taken to be in the present one. Upper case is needed
      // because getTokenMarketValues compares exactly: "usd" is stored as "USD".
      const std::string currency = answer.currency.empty() ? getCurrency() : asciiUpper(answer.currency);
      if (const Json* result = resultObject(answer.tokenMarketValues)) {
        for (const auto& [key, value] : result->items()) {
          // Entries stored before the bad one stay, but the cache flag below is not set by this
          // answer.
          if (!value.is_object()) throw ValueError("market values of " + key + " are not an object");
          m_tokenMarketValues.insert_or_assign(
              key, MarketValuesEntry{records::fromTree<TokenMarketValuesDto>(value), currency});
        }
        // An empty result object sets this too, while a missing or null result leaves it as it
        // was.
        m_hasMarketValuesCache = true;
      }
    } catch (const VeltrixError& error) {
      // The error stops here so that the flag below is still lowered; otherwise a failed fetch
      // would leave the loading period open.
      kLog.error("error: ", {{"errDesription", error.what()}});
    }
    setMarketDataLoading(m_tokensPricesLoading, false);
  };
}

void Service::tokensPricesRetrieved(const QString& response) {
  BRIDGE_SLOT {
    try {
      const auto answer = records::fromJson<records::wallet::TokensPricesSlotResponse>(response.toStdString());
      if (!isBlank(answer.error)) throw VeltrixError("Error getting tokens prices: " + answer.error);
      const std::string currency = answer.currency.empty() ? getCurrency() : asciiUpper(answer.currency);
      if (const Json* result = resultObject(answer.tokensPrices)) {
        for (const auto& [key, perCurrency] : result->items()) {
          if (!perCurrency.is_object()) throw ValueError("prices of " + key + " are not an object");
          // Of the prices listed per currency code, only the one in the answer's currency is kept.
          // With "USD" asked for, {"usd": 1.5, "eur": 1.4} stores 1.5; a token without that code
          // keeps its former entry.
          for (const auto& [code, price] : perCurrency.items()) {
            if (!equalsIgnoringAsciiCase(code, currency)) continue;
            // A price that is not a number, null included, is stored as 0.0 and replaces the
            // former price.
            const double value = price.is_number() ? price.get<double>() : 0.0;
            m_tokenPrices.insert_or_assign(key, PriceEntry{value, currency});
          }
        }
        m_hasPriceValuesCache = true;
      }
    } catch (const VeltrixError& error) {
      kLog.error("error: ", {{"errDesription", error.what()}});
    }
    setMarketDataLoading(false, m_tokensMarketValuesLoading);
  };
}

// The settings service puts "USD" in place of a currency never chosen.
std::string Service::getCurrency() const {
  // Every currency compared with a stored one passes through here, which keeps both sides in upper
  // case. Without a settings service the answer is "USD" as well.
  return asciiUpper(m_settingsService ? m_settingsService->getCurrency() : std::string("USD"));
}

// Returns a copy, or default values when the token has no entry or its entry was asked in another
// currency than the present one.
TokenMarketValuesDto Service::getTokenMarketValues(const std::string& key) const {
  const auto found = m_tokenMarketValues.find(key);
  if (found == m_tokenMarketValues.end() || found->second.currency != getCurrency()) return {};
  return found->second.values;
}

// Returns whether the stored entry changed, so that a caller can tell a repeated price from a new
// one.
bool Service::setTokenPrice(const std::string& key, double price) {
  PriceEntry entry{price, getCurrency()};
  // The entry is passed as an lvalue and so copied, which leaves it whole for the comparison and
  // the assignment below.
  auto [at, fresh] = m_tokenPrices.try_emplace(key, entry);
  if (fresh) return true;
  // The same number in another currency is a change: 1.0 stored under "EUR" and set again under
  // "USD" returns true.
  if (at->second.price == price && at->second.currency == entry.currency) return false;
  at->second = std::move(entry);
  return true;
}

}  // namespace token
