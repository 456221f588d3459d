// The following-address service: addresses the user follows.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace network { class Service; }

namespace following_address {

class Service {
 public:
  Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<network::Service> networkService);

 private:
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<network::Service> m_networkService;
};

}  // namespace following_address
