// The node service: follows the messaging network's connection state as the backend
// reports it and turns each change into "messagingNetworkConnected" or
// "messagingNetworkDisconnected". The wallet's connection state reads whether the
// node is online.
#pragma once

#include <memory>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace node {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);
  ~Service() override;

  // Follows the connection signal, then asks for the current state. Because the
  // state starts offline, an online answer emits "messagingNetworkConnected".
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // Records the state; a change is logged and emitted, a repeat is not.
  void setConnected(bool connected);
  // The backend's answer to "zephelext_connectionStatus": true only for an
  // "isOnline" of true; a failed call is logged and answers false.
  bool getConnectionStatus();

  // False until the node said it is online.
  bool isOnline() const { return m_connected; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
  bool m_connected = false;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace node
