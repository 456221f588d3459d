/*
 * Turns three events into calls on the market module: a loaded page, changed leaderboard tokens
 * and updated currency formats. In the other direction it passes the module's reads and requests
 * straight to the market service. Events carry little or no data onward, so the module reads the
 * current state back through the getters here.
 */
#include "modules/market/controller.h"

#include <utility>
#include <vector>

#include "modules/market/io_interface.h"
#include "records/market/market_event_args.h"
#include "services/currency/currency_events.h"

namespace market_module {

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<market::Service> marketService)
    : m_delegate(delegate), m_marketService(std::move(marketService)), m_subscriptions(std::move(events)) {}

// The handlers capture this, so they have to be disconnected, as release() does, before the
// controller goes away.
void Controller::init() {
  m_subscriptions.on(records::market::kMarketLeaderboardPageLoadedEvent, [this](const Args&) { m_delegate.loadPage(); });
  m_subscriptions.on<records::market::MarketLeaderboardTokenUpdatedArgs>(
      records::market::kMarketLeaderboardTokenUpdatedEvent,
      [this](const records::market::MarketLeaderboardTokenUpdatedArgs& changed) {
        // Passes positions and not the new values. Updates with indexes 4, 0 and 4 give the rows
        // 4, 0, 4, neither sorted nor freed of repeats.
        std::vector<std::int64_t> rows;
        rows.reserve(changed.updates.size());
        for (const auto& update : changed.updates) rows.push_back(update.index);
        m_delegate.updatePage(rows);
      });
  // The formats come from the backend after the start: the sign may come after the page.
  m_subscriptions.on(currency::kCurrencyFormatsUpdated, [this](const Args&) { m_delegate.refreshCurrencySymbol(); });
}

// Returned by reference without a copy.
const market::Service::Entries& Controller::entries() const { return m_marketService->entries(); }
bool Controller::loading() const { return m_marketService->loading(); }
std::int64_t Controller::totalCount() const { return m_marketService->totalCount(); }
std::int64_t Controller::currentPage() const { return m_marketService->currentPage(); }
const std::string& Controller::pageRequestError() const { return m_marketService->pageRequestError(); }

void Controller::fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder) {
  m_marketService->fetchMarketTokenPage(page, pageSize, sortOrder);
}

void Controller::unsubscribeFromLeaderboard() { m_marketService->unsubscribeFromLeaderboard(); }

}  // namespace market_module
