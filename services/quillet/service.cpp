#include "services/quillet/service.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "records/quillet/channel_state_args.h"

namespace quillet {

namespace {
const vlog::Logger kLog{"quilletV2-service"};
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

void Service::destroy() {}

// Card signals are JSON texts {"type":..., "event":...}. The channel state goes
// to the card channel module; the card's own states come with the card work.
void Service::receiveQuilletSignalV2(const QString& signal) {
  BRIDGE_SLOT {
    try {
      const nlohmann::ordered_json root = records::treeOrDiscarded(signal.toStdString());
      if (!root.is_object() || root.value("type", "") != "channel-state-changed") return;
      const auto event = root.find("event");
      if (event == root.end() || !event->is_object()) return;
      m_events->emitEvent(records::quillet::kChannelStateUpdatedEvent, records::quillet::ChannelStateArgs(event->value("state", "")));
    } catch (const std::exception& error) {
      kLog.error("error handling a card signal", {{"err", error.what()}});
    }
  };
}

}  // namespace quillet
