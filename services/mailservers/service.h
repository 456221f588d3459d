// The mailservers service: the history nodes of the messaging network. It asks them
// for the history missing at a chat's gaps.
#pragma once

#include <memory>
#include <string>
#include <vector>

class EventEmitter;
class ThreadPool;
namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace mailservers {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<node_configuration::Service> nodeConfigurationService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // Starts the background request for the chat's history at the gap rows with these
  // ids; no result comes back (the messages arrive as any others), a failure is
  // logged by the task.
  void fillGaps(const std::string& chatId, const std::vector<std::string>& messageIds);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
};

}  // namespace mailservers
