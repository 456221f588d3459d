#include "services/quillet/service.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "records/quillet/channel_state_args.h"
#include "records/quillet/quillet_records.h"
#include "records/quillet/quillet_task_args.h"
#include "core/backend/backend_text.h"
#include "core/config/derived_config.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "platform/card/quillet.h"

namespace quillet {

namespace {
const vlog::Logger kLog{"quilletV2-service"};
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

void Service::destroy() {}

namespace {

// Sends one request to the card library and hands its reply text back; the params
// may hold a PIN, so neither they nor the request are logged.
void quilletRequestTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::quillet::AsyncRequestArg>(argText);
  const nlohmann::ordered_json request{
      {"id", arg.requestId}, {"method", "quillet." + arg.action}, {"params", nlohmann::ordered_json::array({arg.params})}};
  const std::string text = request.dump();
  deliverTaskResultText(arg, takeBackendText(QuilletCallRPC(text.c_str())));
}

}  // namespace

void Service::login(const std::string& keyUid, const std::string& pin, const std::string& xPubPath,
                    bool extendedResponse, const std::string& pairingPassword) {
  auto arg = taskArgFor<records::quillet::AsyncRequestArg>(this, quilletRequestTask, "onLoginDone");
  arg.requestId = ++m_lastRequestId;
  arg.action = "Login";
  const auto& folders = startup::folders();
  arg.params = nlohmann::ordered_json{{"storageFilePath", folders.quilletPairingsPath},
                                      {"pairingPassword", pairingPassword},
                                      {"logEnabled", true},
                                      {"logFilePath", config::joinPath(folders.logsFolder, "quillet.log")},
                                      {"keyUid", keyUid},
                                      {"pin", pin},
                                      {"xPubPath", xPubPath},
                                      {"extendedResponse", extendedResponse}};
  m_threadpool->start(arg);
}

// A reply with an error object is a refused login; one whose result holds "keys"
// carries the exported keys; anything else is a failed one.
void Service::onLoginDone(const QString& response) {
  BRIDGE_SLOT {
    records::quillet::QuilletLoginKeysArgs args;
    const nlohmann::ordered_json reply = records::treeOrDiscarded(response.toStdString());
    const auto error = reply.is_object() ? reply.find("error") : reply.end();
    const auto result = reply.is_object() ? reply.find("result") : reply.end();
    if (error != reply.end() && error->is_object()) {
      args.error = error->value("message", std::string());
      if (args.error.empty()) args.error = "the card refused the login";
    } else if (error != reply.end() && error->is_string() && !error->get<std::string>().empty()) {
      args.error = error->get<std::string>();
    } else if (result != reply.end() && result->is_object() && result->contains("keys")) {
      args.keys = records::quillet::toQuilletExportedKeysDto((*result)["keys"]);
    } else {
      args.error = "the card gave no login keys";
    }
    if (!args.error.empty()) kLog.warn("card login failed", {{"err", args.error}});
    m_events->emitEvent(records::quillet::kQuilletLoginFinishedEvent, args);
  };
}

// Card signals are JSON texts {"type":..., "event":...}. The channel state goes
// to the card channel module; the card's own states come with the card work.
void Service::receiveQuilletSignalV2(const QString& signal) {
  BRIDGE_SLOT {
    try {
      const nlohmann::ordered_json root = records::treeOrDiscarded(signal.toStdString());
      if (!root.is_object()) return;
      const auto type = root.find("type");
      if (type != root.end() && type->is_string() && type->get<std::string>() == "status-changed") {
        const auto status = root.find("event");
        if (status == root.end()) throw ValueError("key 'event' not found");
        records::quillet::QuilletStatusArgs args;
        args.status = records::quillet::toQuilletStatusDto(*status);
        m_events->emitEvent(records::quillet::kQuilletStateUpdatedEvent, args);
        return;
      }
      if (root.value("type", "") != "channel-state-changed") return;
      const auto event = root.find("event");
      if (event == root.end() || !event->is_object()) return;
      m_events->emitEvent(records::quillet::kChannelStateUpdatedEvent, records::quillet::ChannelStateArgs(event->value("state", "")));
    } catch (const std::exception& error) {
      kLog.error("error handling a card signal", {{"err", error.what()}});
    }
  };
}

}  // namespace quillet
