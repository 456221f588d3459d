// The node service: the state of the messaging node. So far it keeps whether the
// node is online, from the backend's connection status and its change signal.
#pragma once

#include <memory>

#include "core/events/event_subscriptions.h"

class EventEmitter;
namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace node {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);

  // Follows the connection signal, then asks the backend for the current status.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // False until the backend reports the node online.
  bool isOnline() const { return m_isOnline; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
  bool m_isOnline = false;
  EventSubscriptions m_subscriptions;
};

}  // namespace node
