/*
 * Links the card service to the module in both directions: after init() a state report goes to the
 * sink as plain text, and a cancel request goes to the service, or nowhere when there is none.
 */
#include "modules/quillet_channel/controller.h"

#include <utility>

#include "records/quillet/channel_state_args.h"
#include "services/quillet/service.h"

namespace quillet_channel {

Controller::Controller(StateSink sink, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<quillet::Service> quilletService)
    : m_sink(std::move(sink)), m_events(std::move(events)), m_quilletService(std::move(quilletService)) {}

void Controller::init() {
  // The sink is called unchecked, so it must hold a function.
  m_subscriptions.on(records::quillet::kChannelStateUpdatedEvent,
                     [this](const records::quillet::ChannelStateArgs& args) { m_sink(args.state); });
}

void Controller::cancelQuilletOperation() {
  if (m_quilletService) m_quilletService->cancelCurrentOperation();
}

}  // namespace quillet_channel
