// The node service: the state of the messaging node.
#pragma once

#include <memory>

class EventEmitter;
namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace node {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
};

}  // namespace node
