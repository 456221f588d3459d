// The network service: the chains the wallet knows and their RPC providers.
#pragma once

#include <memory>

class EventEmitter;
namespace settings { class Service; }

namespace network {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService);

  void init();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
};

}  // namespace network
