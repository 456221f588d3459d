// The token service: token lists, token details and balances.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace network { class Service; }
namespace settings { class Service; }

namespace token {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<settings::Service> m_settingsService;
};

}  // namespace token
