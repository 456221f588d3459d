// The node service: the state of the messaging node, of which the wallet's
// connection state reads whether the node is online.
#pragma once

#include <memory>

class EventEmitter;
class EventSubscriptions;
namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace node {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);
  ~Service();

  // Asks the node whether it is online ("zephelext_connectionStatus"), then follows
  // its connection signal. A failed question leaves the flag as it was (logged).
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // False until the node said it is online.
  bool isOnline() const { return m_online; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
  bool m_online = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace node
