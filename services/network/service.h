// The network service: the chains the wallet knows and their RPC providers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class EventEmitter;
namespace settings { class Service; }

namespace network {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService);

  void init();

  // The chain id of the app network (11155111 with test networks, else 1) when the
  // network list holds it; none, after a log line, otherwise. The list is not kept
  // yet, so for now there is none.
  std::optional<std::int64_t> resolveAppNetwork() const;

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
};

}  // namespace network
