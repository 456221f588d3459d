// The market leaderboard service: one page of the market leaderboard (currencies ranked
// with their price, market cap, volume and 24 h change). A page is asked of the backend,
// arrives later as a wallet signal, and is then kept current by whole-entry and
// price-only updates until the client unsubscribes. The service keeps the page last
// asked for, whether it is still on its way, the leaderboard's total count, the loaded
// entries and their currency, and announces a loaded page and changed entries on the
// event bus ("marketLeaderboardPageLoaded", "marketLeaderboardTokenUpdated").
//
// A request the backend refused ends the loading at once and keeps the failure's text
// (pageRequestError) until the next request, so the window can show it and offer a retry.
//
// A page is taken only when it is the one asked last: its number, size and sort order
// all as requested. Changing the sort or the page size asks for page 1 again, and the
// backend answers its requests as they finish, so the page 1 of the earlier request can
// come after the new one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace records::market { struct MarketItem; }
namespace settings { class Service; }
namespace signal_records { struct WalletSignal; }

namespace market {

class Service : public bridge::BridgeObject {
  Q_OBJECT
 public:
  using Entries = std::vector<std::shared_ptr<records::market::MarketItem>>;

  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // Follows the backend's wallet signal.
  void init();
  // The application controller's tear-down step: no more signals are followed.
  void destroy();

  // Asks the backend for a page ("wallet_fetchMarketTokenPageAsync" with the user's
  // currency in upper case); the page comes later. The arguments go through unchanged.
  void fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder);
  // Ends the backend's updates; no kept value changes.
  void unsubscribeFromLeaderboard();

  bool loading() const { return m_loading; }
  std::int64_t totalCount() const { return m_totalCount; }
  // The page last asked for; -1 before any request.
  std::int64_t currentPage() const { return m_currentPage; }
  const Entries& entries() const { return m_entries; }
  const std::string& currency() const { return m_currency; }
  // The user's display currency in upper case ("USD" when none is set): the one a page
  // is asked in.
  std::string displayCurrency() const;
  // Why the last page request failed; empty while none failed.
  const std::string& pageRequestError() const { return m_pageRequestError; }

 private:
  void onWalletSignal(const signal_records::WalletSignal& signal);
  void onPageLoaded(const std::string& message);
  void onPageDataUpdated(const std::string& message);
  void onPagePricesUpdated(const std::string& message);
  bool acceptsCurrency(const std::string& currency) const;
  // The position of each entry id, for the price updates.
  const std::unordered_map<std::string, std::size_t>& entryPositions();

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  Entries m_entries;
  bool m_loading = false;
  std::int64_t m_totalCount = 0;
  std::int64_t m_currentPage = -1;
  // The size and sort order of the request last made, which its page echoes.
  std::int64_t m_pageSize = 0;
  std::int64_t m_sortOrder = 0;
  std::string m_currency;
  std::string m_pageRequestError;
  std::unordered_map<std::string, std::size_t> m_positions;
  bool m_positionsStale = true;
  EventSubscriptions m_subscriptions;
};

}  // namespace market
