// The network connection module's controller: passes the service's connection
// updates to the module and the module's retries and chain lookup to the service.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/event_subscriptions.h"

class EventEmitter;
namespace network_connection { class Service; }

namespace network_connection_module {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<network_connection::Service> networkConnectionService);

  // Every "signalConnectionUpdate" reaches the module's networkConnectionStatusUpdate.
  void init();
  // No more events reach the module.
  void release() { m_subscriptions.disconnectAll(); }

  std::vector<std::int64_t> getUnsupportedCollectibleChainIds();
  void blockchainsRetry();
  void marketRetry();
  void collectiblesRetry();

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<network_connection::Service> m_networkConnectionService;
  EventSubscriptions m_subscriptions;
};

}  // namespace network_connection_module
