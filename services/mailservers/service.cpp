/*
 * Relays three backend signals about history nodes as application events, and starts background
 * requests that fill gaps in a chat's history. The relay runs from init to destroy. A gap request
 * is packed into a task argument, handed to the thread pool and carried out by a free function
 * that uses nothing of the service object.
 */
#include "services/mailservers/service.h"

#include <exception>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/thread_pool.h"
#include "records/messages/message_task_args.h"
#include "records/signals/signal_events.h"
#include "services/mailservers/mailservers_events.h"

namespace mailservers {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"mailservers-service"};
// The task writes its request and its failure under the first topic and the backend's reply under
// this one.
const vlog::Logger kMailserverLog{"mailserver"};

}  // namespace

// Runs on a pool worker; posts nothing. An argument that does not decode goes on to
// the task runner: no request is made and nothing is logged here.
void fillGapsTask(std::string_view argText) {
  // Decoding stands outside the try block on purpose of scope: the catch below covers only the
  // request itself.
  const auto arg = decodeTaskArg<records::messages::FillGapsTaskArg>(argText);
  try {
    // Parentheses matter here: with braces, nlohmann::json can take the list as one element and
    // wrap it in a second array.
    const Json messageIds(arg.messageIds);
    const std::string idsText = messageIds.dump();
    kLog.info("Requesting fill gaps", {{"chatId", arg.chatId}, {"messageIds", idsText}});
    const std::string method = messengerMethodName("fillGaps");
    // The parameters are the chat id and a nested list of ids, for example ["chat", ["msg"]].
    const auto response = callPrivateRPC(method, Json::array({arg.chatId, messageIds}));
    // The reply is logged but not inspected, so an error it carries shows up only in this line's
    // result.
    kMailserverLog.info("fillGaps", {{"rpc_method", method},
                                     {"chatId", arg.chatId},
                                     {"messageIds", idsText},
                                     {"result", records::toJson(response)}});
  } catch (const std::exception& error) {
    kLog.warn("Could not fill gaps due to error", {{"errDescription", error.what()}});
  }
}

// The subscriptions are built from m_events, not from the moved-from parameter, so m_events must
// stay declared before m_subscriptions.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<node_configuration::Service> nodeConfigurationService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_nodeConfigurationService(std::move(nodeConfigurationService)) {}

Service::~Service() = default;

// Each handler logs first, then emits; the batch count stays in the log.
void Service::init() {
  // The handlers capture this, so they must be disconnected before the service goes away.
  m_subscriptions.on(signal_records::kMailserverNotWorkingSignal, [this](const Signal&) {
    kLog.info("mailserver not working");
    m_events->emitEvent(kMailserverNotWorking, Args{});
  });
  m_subscriptions.on(signal_records::kHistoryRequestStartedSignal,
                     [this](const signal_records::HistoryRequestStartedSignal& signal) {
                       kLog.info("history request started", {{"numBatches", signal.numBatches}});
                       m_events->emitEvent(kHistoryRequestStarted, Args{});
                     });
  m_subscriptions.on(signal_records::kHistoryRequestCompletedSignal, [this](const HistoryRequestCompletedSignal&) {
    kLog.info("history request completed");
    m_events->emitEvent(kHistoryRequestCompleted, Args{});
  });
}

// After this the signals are no longer relayed; a gap task already started is not affected.
void Service::destroy() { m_subscriptions.disconnectAll(); }

// The task posts nothing back: it is addressed to this service with no slot.
void Service::fillGaps(const std::string& chatId, const std::string& messageId) {
  // The task takes a list of ids, but each call sends one: "msg" becomes ["msg"].
  auto arg = taskArgFor<records::messages::FillGapsTaskArg>(this, fillGapsTask, "");
  arg.chatId = chatId;
  arg.messageIds = {messageId};
  m_threadpool->start(arg);
}

}  // namespace mailservers
