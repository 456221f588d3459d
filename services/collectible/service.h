// The collectible service: collectibles, their details and ownership.
#pragma once

#include <memory>
#include <string>

class EventEmitter;
class ThreadPool;

namespace collectible {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  void init();
  // The user's collectible preferences as the backend keeps them, a JSON text; "[]"
  // when the reply has no result or the call fails (logged).
  std::string getCollectiblePreferencesJson() const;
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace collectible
