// The bookmarks service: the browser's bookmarks.
#pragma once

#include <memory>

class EventEmitter;

namespace bookmarks {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events);

  void init();

 private:
  std::shared_ptr<EventEmitter> m_events;
};

}  // namespace bookmarks
