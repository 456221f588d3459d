// The mailservers service: the history nodes of the messaging network. It relays the
// backend's signals about them as "mailserverNotWorking", "historyRequestStarted" and
// "historyRequestCompleted", and asks them for the history missing at a chat's gaps.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class ThreadPool;
namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace mailservers {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);

  ~Service() override;

  // Follows the three signals of the history nodes.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // Starts the background request for the chat's history at the gap row with this id;
  // no result comes back (the messages arrive as any others), a failure is logged by
  // the task.
  void fillGaps(const std::string& chatId, const std::string& messageId);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
  EventSubscriptions m_subscriptions{m_events};
};

// The body of the task fillGaps starts, given its argument text.
void fillGapsTask(std::string_view argText);

}  // namespace mailservers
