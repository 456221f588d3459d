/*
 * Turns wallet signals into the kept state of one leaderboard page and into events about it.
 * fetchMarketTokenPage records what was asked and sends the request; the answer comes back through
 * onWalletSignal, which picks a handler by event type. A loaded page replaces the entries, while
 * the two update handlers merge into them and announce only the roles that changed. The handlers
 * compare an incoming page with m_currentPage, so a request has to be recorded before its signals
 * can match. Price updates find their rows through an id index that is rebuilt lazily.
 */
#include "services/market/service.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <unordered_map>
#include <utility>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/ascii_case.h"
#include "records/market/leaderboard_page.h"
#include "records/market/market_event_args.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "services/settings/service.h"

namespace market {

namespace {

using nlohmann::ordered_json;
using records::market::MarketItem;
using records::market::MarketItemUpdate;

const vlog::Logger kLog{"market-service"};

constexpr const char* kPageDone = "wallet-fetch-leaderboard-page-done";
constexpr const char* kPageDataUpdated = "wallet-leaderboard-page-data-updated";
constexpr const char* kPagePricesUpdated = "wallet-leaderboard-page-prices-updated";

// Floats differ unless equal, so a NaN on either side is always a change.
bool differs(double a, double b) { return !(a == b); }
bool differs(const std::string& a, const std::string& b) { return a != b; }

template <class T>
void mergeField(T& stored, const T& update, std::string_view role, std::vector<std::string_view>& changed) {
  if (!differs(stored, update)) return;
  stored = update;
  changed.push_back(role);
}

}  // namespace

// `events` is copied into m_events and moved only into m_subscriptions. That order holds because
// members initialise in declaration order and m_subscriptions is declared last.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService)
    : m_events(events), m_settingsService(std::move(settingsService)), m_subscriptions(std::move(events)) {}

Service::~Service() = default;

void Service::init() {
  // The handler holds a plain `this`, so the subscription has to end before the service does;
  // destroy() ends it.
  m_subscriptions.on(
      signal_records::kWalletSignal, [this](const signal_records::WalletSignal& signal) { onWalletSignal(signal); });
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

std::string Service::displayCurrency() const {
  const std::string currency = m_settingsService ? asciiUpper(m_settingsService->getCurrency()) : std::string();
  return currency.empty() ? std::string("USD") : currency;
}

// Two currencies pass: the one the kept entries are in and the one the user has set now. With
// entries in USD and the setting changed to EUR, updates in either are taken and one in GBP is
// dropped.
bool Service::acceptsCurrency(const std::string& currency) const {
  return equalsIgnoringAsciiCase(currency, m_currency) || equalsIgnoringAsciiCase(currency, displayCurrency());
}

void Service::fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder) {
  // Recorded before the call because the page is matched against these three values when it comes.
  // From here on, the page of an earlier request with other values no longer matches.
  m_currentPage = page;
  m_pageSize = pageSize;
  m_sortOrder = sortOrder;
  m_loading = true;
  m_pageRequestError.clear();
  try {
    callPrivateRPC("wallet_fetchMarketTokenPageAsync", ordered_json::array({page, pageSize, sortOrder, displayCurrency()}));
  } catch (const VeltrixError& error) {
    kLog.error("error when calling fetchMarketTokenPage ", {{"msg", error.what()}});
    // No page comes for a refused request: the loading ends here, and the failure
    // stays for the window to show until the next request.
    m_loading = false;
    m_pageRequestError = error.what();
  }
}

// The page number and entries stay, so an update that was already on its way is still merged when
// it matches them.
void Service::unsubscribeFromLeaderboard() {
  try {
    callPrivateRPC("wallet_unsubscribeFromLeaderboard", ordered_json::array());
  } catch (const VeltrixError& error) {
    kLog.error("error when calling unsubscribeFromLeaderboard ", {{"msg", error.what()}});
  }
}

// Each handler reads its whole payload before it touches a member, so a payload that fails to read
// leaves the kept page as it was. Signals of other types are ignored.
void Service::onWalletSignal(const signal_records::WalletSignal& signal) {
  const std::string& type = signal.eventType;
  if (type == kPageDone) {
    try {
      onPageLoaded(signal.message);
    } catch (const VeltrixError&) {
      kLog.error("Error parsing page loaded leaderboard data");
    }
  } else if (type == kPageDataUpdated) {
    try {
      onPageDataUpdated(signal.message);
    } catch (const VeltrixError&) {
      kLog.error("Error parsing leaderboard page update data");
    }
  } else if (type == kPagePricesUpdated) {
    try {
      onPagePricesUpdated(signal.message);
    } catch (const VeltrixError&) {
      kLog.error("Error parsing leaderboard prices update data");
    }
  }
}

void Service::onPageLoaded(const std::string& message) {
  const auto page = records::market::readLeaderboardPage(message);
  // A null payload is no page; a page for another request (another number, or the same
  // number under an earlier size or sort order) is dropped.
  if (!page || page->page != m_currentPage || page->page_size != m_pageSize || page->sorting != m_sortOrder) return;
  // Only the page last asked for gets here. When size 100 was asked and then size 50, the page of
  // 100 is dropped above and the loading flag stays on for the other.
  m_loading = false;
  m_pageRequestError.clear();
  m_totalCount = page->all_cryptocurrency_count;
  m_entries = std::move(page->cryptocurrencies);
  // A null entry of the list is no currency: it takes no row.
  std::erase(m_entries, nullptr);
  // The index still describes the replaced list. It is rebuilt at the next price update, not here.
  m_positionsStale = true;
  m_currency = page->currency;
  // Emitted last, so that a listener reading the entries, count or currency back finds the new
  // page.
  m_events->emitEvent(records::market::kMarketLeaderboardPageLoadedEvent, Args());
}

void Service::onPageDataUpdated(const std::string& message) {
  const auto update = records::market::readLeaderboardPage(message);
  if (!update || update->page != m_currentPage || !acceptsCurrency(update->currency)) return;
  // After a switch from USD to EUR, the first accepted update in EUR moves the kept currency along
  // with the values.
  m_currency = update->currency;
  records::market::MarketLeaderboardTokenUpdatedArgs args;
  // Entries pair by position; positions past the stored list have nothing to update
  // and a null entry updates nothing.
  const std::size_t paired = std::min(update->cryptocurrencies.size(), m_entries.size());
  for (std::size_t i = 0; i < paired; ++i) {
    const MarketItem* from = update->cryptocurrencies[i].get();
    if (!from) continue;
    // onPageLoaded removed the null entries, so a stored pointer can be dereferenced without a
    // check.
    MarketItem& to = *m_entries[i];
    MarketItemUpdate changed;
    // The id has to be merged first: the next line takes a non-empty role list to mean that the id
    // changed, and only that makes the index stale.
    mergeField(to.id, from->id, "key", changed.roles);
    if (!changed.roles.empty()) m_positionsStale = true;
    mergeField(to.name, from->name, "name", changed.roles);
    mergeField(to.symbol, from->symbol, "symbol", changed.roles);
    mergeField(to.image, from->image, "image", changed.roles);
    mergeField(to.current_price, from->current_price, "currentPrice", changed.roles);
    mergeField(to.market_cap, from->market_cap, "marketCap", changed.roles);
    mergeField(to.total_volume, from->total_volume, "totalVolume", changed.roles);
    mergeField(to.price_change_percentage_24h, from->price_change_percentage_24h, "priceChangePercentage24h",
               changed.roles);
    if (changed.roles.empty()) continue;
    // Unchanged rows were skipped, so the indexes may have gaps: when rows 0 and 3 change, two
    // updates go out, with index 0 and 3.
    changed.index = std::int64_t(i);
    args.updates.push_back(std::move(changed));
  }
  if (!args.updates.empty()) m_events->emitEvent(records::market::kMarketLeaderboardTokenUpdatedEvent, args);
}

// One pass over the entries, again only after their ids changed; of two entries with
// one id the later one wins.
const std::unordered_map<std::string, std::size_t>& Service::entryPositions() {
  if (!m_positionsStale) return m_positions;
  m_positions.clear();
  m_positions.reserve(m_entries.size());
  for (std::size_t i = 0; i < m_entries.size(); ++i) m_positions[m_entries[i]->id] = i;
  m_positionsStale = false;
  return m_positions;
}

void Service::onPagePricesUpdated(const std::string& message) {
  const auto update = records::market::readLeaderboardPagePrices(message);
  if (!update || update->page != m_currentPage || !acceptsCurrency(update->currency)) return;
  // Prices are matched by id, so they may come in any order and cover only some rows. The loop
  // changes no id, which keeps this reference and its positions valid throughout.
  const auto& positions = entryPositions();
  records::market::MarketLeaderboardTokenUpdatedArgs args;
  args.updates.reserve(update->prices.size());
  for (const auto& price : update->prices) {
    if (!price) continue;
    const auto found = positions.find(price->id);
    if (found == positions.end()) continue;
    MarketItem& entry = *m_entries[found->second];
    MarketItemUpdate changed;
    mergeField(entry.current_price, price->current_price, "currentPrice", changed.roles);
    mergeField(entry.price_change_percentage_24h, price->price_change_percentage_24h, "priceChangePercentage24h",
               changed.roles);
    if (changed.roles.empty()) continue;
    changed.index = std::int64_t(found->second);
    args.updates.push_back(std::move(changed));
  }
  if (!args.updates.empty()) m_events->emitEvent(records::market::kMarketLeaderboardTokenUpdatedEvent, args);
}

}  // namespace market
