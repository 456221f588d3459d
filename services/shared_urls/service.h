// The shared URLs service: parsing and sharing the program's own links.
#pragma once

#include <memory>

class EventEmitter;

namespace shared_urls {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events);

 private:
  std::shared_ptr<EventEmitter> m_events;
};

}  // namespace shared_urls
