// The market service: market data of the tokens.
#pragma once

#include <memory>

class EventEmitter;
namespace settings { class Service; }

namespace market {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService);

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
};

}  // namespace market
