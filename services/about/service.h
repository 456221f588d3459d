// The about service: asks the backend whether a newer release of the program exists
// and relays every answer as "versionFetched"; reads the version of the node's
// Ethereum client.
#pragma once

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class ThreadPool;

namespace about {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  ~Service() override;

  // Follows the backend's update signal, then runs one check.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // Asks for a release check; the answer comes as the update signal. A check that
  // fails is logged, and no answer follows from it.
  void checkForUpdates();
  // The Ethereum client's version text; empty when the answer is no text or the call
  // failed (logged).
  std::string getNodeVersion();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  EventSubscriptions m_subscriptions{m_events};
};

// The name under which the program's release information is published.
inline constexpr const char* kReleaseInfoEnsName = "desktop.veltrix.eth";

// The address when it is an https URL with a host, else the empty text.
std::string httpsUrlOrEmpty(const std::string& url);

}  // namespace about
