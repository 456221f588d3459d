// The card channel module's link to the card service: it hands the channel state
// reports to the module and sends the cancel request when the user dismisses a prompt.
#pragma once

#include <memory>
#include <functional>
#include <string>

#include "core/events/event_subscriptions.h"

namespace quillet { class Service; }

namespace quillet_channel {

class Controller {
 public:
  using StateSink = std::function<void(const std::string& state)>;

  Controller(StateSink sink, std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService);

  // Follows the channel state reports from now on.
  void init();
  // Asks the card library to give up the operation in progress; a failure is only
  // logged by the card service.
  void cancelQuilletOperation();

 private:
  StateSink m_sink;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<quillet::Service> m_quilletService;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace quillet_channel
