// The market module's controller: follows the market service's events (and the
// currency formats' arrival) for the module and hands the module's requests to the
// service. It keeps no state of its own.
#pragma once

#include <cstdint>
#include <memory>

#include "core/events/event_subscriptions.h"
#include "services/market/service.h"

class EventEmitter;

namespace market_module {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<market::Service> marketService);

  // A loaded page reaches the module's loadPage, changed entries its updatePage.
  void init();
  // No more events reach the module.
  void release() { m_subscriptions.disconnectAll(); }

  const market::Service::Entries& entries() const;
  bool loading() const;
  std::int64_t totalCount() const;
  std::int64_t currentPage() const;
  const std::string& pageRequestError() const;
  void fetchMarketTokenPage(std::int64_t page, std::int64_t pageSize, std::int64_t sortOrder);
  void unsubscribeFromLeaderboard();

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<market::Service> m_marketService;
  EventSubscriptions m_subscriptions;
};

}  // namespace market_module
