/*
 * Joins three sides: signals coming from the backend, tasks on the thread pool, and the
 * application's event emitter. init() subscribes the signals once and passes their records on, for
 * nine of the ten only while a controller handler is set. An Async method fills a task argument
 * that names a result slot, and startWC puts it on the pool; the answer returns as text to that
 * slot, which emits it through resolveWC and emitWCResult. connectorCallRPC takes the same road
 * with an integer request id and its own slot. Nothing is remembered between a start and its
 * answer, so the answer itself has to carry the request id.
 */
#include "services/connector/service.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/thread_pool.h"
#include "records/connector/connector_task_args.h"
#include "records/signals/signal_events.h"
#include "services/connector/async_tasks.h"
#include "services/connector/async_tasks_wc.h"
#include "services/connector/connector_events.h"
#include "services/connector/message_preview.h"

namespace connector {

namespace {

using nlohmann::ordered_json;
using namespace records::connector;

// The same logger name as kConnectorLog in task_pattern.h, so a task body's failure lines and the
// lines written here appear under one name.
constexpr vlog::Logger kLog("connector-service");

// typeid on a reference to a polymorphic class gives the dynamic type, so a std::logic_error
// caught as std::exception is still named std::logic_error. When demangling fails, the raw type
// name is returned instead.
std::string typeNameOf(const std::exception& error) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(error).name();
  // __cxa_demangle allocates its result with malloc, so it is released with free, and only after
  // the text has been copied. On failure the pointer is null, which free accepts.
  std::free(name);
  return text;
}

// Hands a signal's record on under its event, through the event's route; a failing
// subscriber is logged here and goes no further.
template <class Record>
void forwardCaught(EventEmitter& events, Event<Record> event, const EventEmitter::DeclaredRoute<Record>& route,
                   const Record& record) {
  try {
    events.emitEvent(route, record);
  } catch (const std::exception& error) {
    kLog.error("failed to process " + std::string(event.name()),
               {{"error", std::string(error.what())}, {"exceptionName", typeNameOf(error)}});
  }
}

}  // namespace

// Only stores its collaborators; nothing is subscribed before init(). A null thread pool is
// allowed, since the task starts check for it and treat it as a failed start.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool, QObject* parent)
    : BridgeObject(parent), m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

// Defined here because the header only forward-declares EventSubscriptions, and the unique_ptr
// member needs the complete type to destroy it. Members go in reverse order of declaration, so the
// subscriptions are released while m_events still holds the emitter.
Service::~Service() = default;

void Service::init() {
  // m_subscriptions doubles as the mark that init() has run: a second call returns here, so no
  // signal is subscribed twice. Without an emitter there is nothing to subscribe to.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  auto& s = *m_subscriptions;
  // The handlers below capture this reference and not the shared pointer; m_events keeps the
  // emitter alive for as long as the service holds it.
  EventEmitter& events = *m_events;
  // Each record is handed on through its event's route, found here once.
  s.on(kConnectorSendRequestAccountsSignal, [this, &events, route = events.route(kConnectorSendRequestAccounts)](const ConnectorSendRequestAccountsSignal& signal) {
    // Asked when the signal arrives, not when it is subscribed, so a controller may attach itself
    // after init(). A signal that comes earlier is dropped, not queued.
    if (!attached()) return;
    // A request without an id could not be matched to its answer later, so it stops here with a
    // log line instead of reaching the controller.
    if (signal.requestId.empty()) {
      kLog.error("ConnectorSendRequestAccountsSignal failed, requestId is empty");
      return;
    }
    events.emitEvent(route, signal);
  });
  s.on(kConnectorSendTransactionSignal, [this, &events, route = events.route(kConnectorSendTransaction)](const ConnectorSendTransactionSignal& signal) {
    if (!attached()) return;
    if (signal.requestId.empty()) {
      kLog.error("ConnectorSendTransactionSignal failed, requestId is empty");
      return;
    }
    events.emitEvent(route, signal);
  });
  s.on(kConnectorDAppPermissionGrantedSignal, [this, &events, route = events.route(kConnectorGrantDAppPermission)](const ConnectorDAppPermissionGrantedSignal& signal) {
    // The permission records are not checked for a request id. An exception from the emission is
    // not caught here, in contrast to the handlers that go through forwardCaught.
    if (attached()) events.emitEvent(route, signal);
  });
  s.on(kConnectorDAppPermissionRevokedSignal, [this, &events, route = events.route(kConnectorRevokeDAppPermission)](const ConnectorDAppPermissionRevokedSignal& signal) {
    if (attached()) events.emitEvent(route, signal);
  });
  s.on(kConnectorSignSignal, [this, &events, route = events.route(kConnectorSign)](const ConnectorSignSignal& signal) {
    if (!attached()) return;
    // Logged before the check for an empty id, so that a rejected request also leaves a trace,
    // with requestIdLen 0.
    kLog.debug("ConnectorSign received",
               {{"requestId", signal.requestId}, {"requestIdLen", static_cast<std::int64_t>(signal.requestId.size())}});
    if (signal.requestId.empty()) {
      kLog.error("ConnectorSignSignal failed, requestId is empty");
      return;
    }
    kLog.debug("ConnectorSign emitting signal", {{"requestId", signal.requestId}});
    events.emitEvent(route, signal);
  });
  s.on(kConnectorDAppChainIdSwitchedSignal, [this, &events, route = events.route(kConnectorDAppChainIdSwitched)](const ConnectorDAppChainIdSwitchedSignal& signal) {
    // From here on the records go through forwardCaught, so a failing subscriber ends in a log
    // line and the exception does not travel back into the emission of the signal.
    if (attached()) forwardCaught(events, kConnectorDAppChainIdSwitched, route, signal);
  });
  s.on(kConnectorDAppAccountChangedSignal, [this, &events, route = events.route(kConnectorAccountChanged)](const ConnectorDAppAccountChangedSignal& signal) {
    if (attached()) forwardCaught(events, kConnectorAccountChanged, route, signal);
  });
  s.on(kConnectorWcSessionProposalSignal, [this, &events, route = events.route(kWCSessionProposal)](const WalletConnectSessionProposalSignal& signal) {
    if (attached()) forwardCaught(events, kWCSessionProposal, route, signal);
  });
  s.on(kConnectorWcSessionRequestSignal, [this, &events, route = events.route(kWCSessionRequest)](const WalletConnectSessionRequestSignal& signal) {
    if (attached()) forwardCaught(events, kWCSessionRequest, route, signal);
  });
  // A deleted session is handed on also before a controller is attached.
  s.on(kConnectorWcSessionDeleteSignal,
       [&events, route = events.route(kWCSessionDelete)](const WalletConnectSessionDeleteSignal& signal) {
         forwardCaught(events, kWCSessionDelete, route, signal);
       });
}

// An answer that is no object, or whose "requestId" is missing or not text, is still emitted: the
// payload is complete and only args.requestId keeps its default.
void Service::emitWCResult(const std::string& eventName, const ordered_json& answer) {
  WCResultArgs args;
  if (answer.is_object()) {
    const auto it = answer.find("requestId");
    if (it != answer.end() && it->is_string()) args.requestId = it->get<std::string>();
  }
  // dump() without arguments writes one line without indentation, and it throws on text that is
  // not valid UTF-8. resolveWC catches that together with a subscriber's error.
  args.payload = answer.dump();
  m_events->emitEvent(eventName, args);
}

void Service::deleteEphemeralDApps() {
  try {
    // The reply is not used; only an exception tells that the call failed.
    callPrivateRPC("connector_deleteEphemeralDApps", ordered_json::array());
  } catch (const std::exception& error) {
    kLog.error("deleteEphemeralDAppsRpc failed: ", {{"err", std::string(error.what())}});
  }
}

// The common second half of the WalletConnect result slots. Text that does not parse emits nothing
// and is logged under failureLine, and an error raised during the emission is logged under the
// same line.
void Service::resolveWC(const QString& response, const char* eventName, const char* failureLine) {
  try {
    emitWCResult(eventName, records::treeFromText(response.toStdString()));
  } catch (const std::exception& error) {
    kLog.error(failureLine, {{"error", std::string(error.what())}});
  }
}

void Service::onConnectorCallRPCResolved(const QString& response) {
  BRIDGE_SLOT {
    try {
      // The text is kept beside the parsed tree because the payload is the answer exactly as it
      // arrived. Parsing serves to reject malformed text and to find the request id; emitWCResult,
      // by contrast, writes the tree out again.
      const std::string text = response.toStdString();
      const auto answer = records::treeFromText(text);
      ConnectorCallRPCResultArgs args;
      if (answer.is_object()) {
        const auto it = answer.find("requestId");
        // connectorCallRPC works with integer ids, so only a JSON integer is taken: {"requestId":
        // 7} gives 7, while {"requestId": "7"} leaves the default.
        if (it != answer.end() && it->is_number_integer()) args.requestId = it->get<std::int64_t>();
      }
      args.payload = text;
      m_events->emitEvent(kConnectorCallRPCResult, args);
    } catch (const std::exception& error) {
      kLog.error("onConnectorCallRPCResolved failed", {{"error", std::string(error.what())}});
    }
  };
}

void Service::onPairWalletConnectResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCPairResult", "onPairWalletConnectResolved failed"); };
}
void Service::onApproveWCSessionResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCApproveSessionResult", "onApproveWCSessionResolved failed"); };
}
void Service::onRejectWCSessionResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCRejectSessionResult", "onRejectWCSessionResolved failed"); };
}
// Approving and rejecting a session request report on the same event,
// WCSessionRequestAnswerResult. Only the log line differs between this slot and the reject slot.
void Service::onApproveWCSessionRequestResolved(const QString& response) {
  BRIDGE_SLOT {
    resolveWC(response, "WCSessionRequestAnswerResult", "onApproveWCSessionRequestResolved failed");
  };
}
void Service::onRejectWCSessionRequestResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCSessionRequestAnswerResult", "onRejectWCSessionRequestResolved failed"); };
}
void Service::onEmitWCSessionEventResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCEmitEventResult", "onEmitWCSessionEventResolved failed"); };
}
void Service::onGetWCActiveSessionsResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCGetActiveSessionsResult", "onGetWCActiveSessionsResolved failed"); };
}
void Service::onDisconnectWCSessionResolved(const QString& response) {
  BRIDGE_SLOT { resolveWC(response, "WCDisconnectSessionResult", "onDisconnectWCSessionResolved failed"); };
}

namespace {

// Starts a WalletConnect task; when that fails (no task pool either) the failure
// answer goes out at once.
template <class Arg>
void startWC(Service& service, ThreadPool* pool, Arg& arg, const char* startFailed, const char* eventName,
             const std::function<ordered_json(const std::string&)>& failureAnswer) {
  try {
    // Thrown so that a missing pool takes the same path as a start that fails: one log line and
    // one failure answer.
    if (!pool) throw std::logic_error("no task pool");
    pool->start(arg);
  } catch (const std::exception& error) {
    kLog.error(startFailed, {{"requestId", arg.requestId}, {"error", std::string(error.what())}});
    // The answer goes out inside the caller's own call, so a subscriber may see the result before
    // the Async method returns. The failureAnswer lambdas capture the caller's parameters by
    // reference, which holds because they are used only here, before startWC returns. An exception
    // from the emission reaches the caller.
    service.emitWCResult(eventName, failureAnswer(error.what()));
  }
}

// Takes the answer by value and adds the outcome behind the members it already has, since
// ordered_json keeps insertion order. With requestId "7" and no pool the result is
// {"requestId":"7","ok":false,"error":"no task pool"}.
ordered_json failureWith(ordered_json answer, const std::string& message) {
  answer["ok"] = false;
  answer["error"] = message;
  return answer;
}

}  // namespace

void Service::pairWalletConnectAsync(const std::string& requestId, const std::string& uri) {
  // The result slot is passed as text, so the compiler does not compare it with the slots declared
  // in the header. A slot that is renamed has to be renamed here too; the same goes for the other
  // task starts.
  auto arg = taskArgFor<PairWalletConnectTaskArg>(this, pairWalletConnectTask, "onPairWalletConnectResolved");
  arg.requestId = requestId;
  arg.uri = uri;
  startWC(*this, m_threadpool.get(), arg, "pairWalletConnectAsync failed to enqueue", "WCPairResult",
          [&](const std::string& m) { return failureWith({{"requestId", requestId}}, m); });
}

void Service::approveWCSessionAsync(const std::string& requestId, const std::string& proposalId,
                                    const std::string& account, const std::string& dappUrl,
                                    const std::string& dappName, const std::string& dappIcon,
                                    const std::string& supportedChainsJson) {
  auto arg = taskArgFor<ApproveWCSessionTaskArg>(this, approveWCSessionTask, "onApproveWCSessionResolved");
  arg.requestId = requestId;
  arg.proposalId = proposalId;
  arg.account = account;
  arg.dappUrl = dappUrl;
  arg.dappName = dappName;
  arg.dappIcon = dappIcon;
  // Passed on as the text it came in; nothing here checks that it is JSON.
  arg.supportedChainsJson = supportedChainsJson;
  startWC(*this, m_threadpool.get(), arg, "approveWCSessionAsync failed to enqueue", "WCApproveSessionResult",
          [&](const std::string& m) {
            // The failure answer repeats the ids, so a subscriber can tell which proposal failed,
            // and carries sessionJson as empty text because no session exists.
            return failureWith({{"requestId", requestId}, {"proposalId", proposalId}, {"sessionJson", ""}}, m);
          });
}

void Service::rejectWCSessionAsync(const std::string& requestId, const std::string& proposalId) {
  auto arg = taskArgFor<RejectWCSessionTaskArg>(this, rejectWCSessionTask, "onRejectWCSessionResolved");
  arg.requestId = requestId;
  arg.proposalId = proposalId;
  startWC(*this, m_threadpool.get(), arg, "rejectWCSessionAsync failed to enqueue", "WCRejectSessionResult",
          [&](const std::string& m) { return failureWith({{"requestId", requestId}, {"proposalId", proposalId}}, m); });
}

void Service::approveWCSessionRequestAsync(const std::string& requestId, const std::string& topic,
                                           const std::string& sessionRequestId, const std::string& signature) {
  auto arg = taskArgFor<ApproveWCSessionRequestTaskArg>(this, approveWCSessionRequestTask,
                                                        "onApproveWCSessionRequestResolved");
  arg.requestId = requestId;
  arg.topic = topic;
  arg.sessionRequestId = sessionRequestId;
  arg.signature = signature;
  startWC(*this, m_threadpool.get(), arg, "approveWCSessionRequestAsync failed to enqueue", "WCSessionRequestAnswerResult",
          [&](const std::string& m) {
            // "accept" records which of the two answers was being sent. The event name is shared
            // with rejectWCSessionRequestAsync, whose failure answer has false here.
            return failureWith(
                {{"requestId", requestId}, {"topic", topic}, {"sessionRequestId", sessionRequestId}, {"accept", true}},
                m);
          });
}

void Service::rejectWCSessionRequestAsync(const std::string& requestId, const std::string& topic,
                                          const std::string& sessionRequestId) {
  auto arg =
      taskArgFor<RejectWCSessionRequestTaskArg>(this, rejectWCSessionRequestTask, "onRejectWCSessionRequestResolved");
  arg.requestId = requestId;
  arg.topic = topic;
  arg.sessionRequestId = sessionRequestId;
  startWC(*this, m_threadpool.get(), arg, "rejectWCSessionRequestAsync failed to enqueue", "WCSessionRequestAnswerResult",
          [&](const std::string& m) {
            return failureWith(
                {{"requestId", requestId}, {"topic", topic}, {"sessionRequestId", sessionRequestId}, {"accept", false}},
                m);
          });
}

void Service::disconnectWCSessionAsync(const std::string& requestId, const std::string& topic) {
  auto arg = taskArgFor<DisconnectWCSessionTaskArg>(this, disconnectWCSessionTask, "onDisconnectWCSessionResolved");
  arg.requestId = requestId;
  arg.topic = topic;
  startWC(*this, m_threadpool.get(), arg, "disconnectWCSessionAsync failed to enqueue", "WCDisconnectSessionResult",
          [&](const std::string& m) { return failureWith({{"requestId", requestId}, {"topic", topic}}, m); });
}

void Service::getWCActiveSessionsAsync(const std::string& requestId, std::int64_t validAtTimestamp) {
  auto arg = taskArgFor<GetWCActiveSessionsTaskArg>(this, getWCActiveSessionsTask, "onGetWCActiveSessionsResolved");
  arg.requestId = requestId;
  arg.validAtTimestamp = validAtTimestamp;
  startWC(*this, m_threadpool.get(), arg, "getWCActiveSessionsAsync failed to enqueue", "WCGetActiveSessionsResult",
          [&](const std::string& m) {
            // sessionsJson is the text "[]" and not a JSON array, so a subscriber that parses the
            // member finds an empty list after a failed start as well.
            return failureWith(
                {{"requestId", requestId}, {"validAtTimestamp", validAtTimestamp}, {"sessionsJson", "[]"}}, m);
          });
}

void Service::emitWCSessionEventAsync(const std::string& requestId, const std::string& topic, const std::string& name,
                                      const std::string& dataJson, const std::string& chainId) {
  auto arg = taskArgFor<EmitWCSessionEventTaskArg>(this, emitWCSessionEventTask, "onEmitWCSessionEventResolved");
  arg.requestId = requestId;
  arg.topic = topic;
  arg.name = name;
  arg.dataJson = dataJson;
  arg.chainId = chainId;
  startWC(*this, m_threadpool.get(), arg, "emitWCSessionEventAsync failed to enqueue", "WCEmitEventResult",
          [&](const std::string& m) {
            // Only the identifying members are repeated; dataJson and chainId are left out of the
            // failure answer.
            return failureWith({{"requestId", requestId}, {"topic", topic}, {"name", name}}, m);
          });
}

void Service::connectorCallRPC(std::int64_t requestId, const std::string& message) {
  ordered_json parsed;
  try {
    // Parsed before a task argument exists, so malformed text ends with the log line and no task.
    // The line carries messagePreview(message) instead of the message, which bounds its length and
    // escapes control characters.
    parsed = records::treeFromText(message);
  } catch (const std::exception& error) {
    kLog.error("connectorCallRPC: invalid JSON message",
               {{"requestId", requestId}, {"error", std::string(error.what())}, {"messagePreview", messagePreview(message)}});
    return;
  }
  auto arg = taskArgFor<ConnectorCallRPCTaskArg>(this, connectorCallRPCTask, "onConnectorCallRPCResolved");
  arg.requestId = requestId;
  // The parsed tree moves into the argument, so the worker gets JSON and parsed must not be read
  // after this line.
  arg.message = std::move(parsed);
  try {
    // As in startWC, a missing pool is turned into an exception so that it shares the handler
    // below. That handler only logs: for this kind of request no result event is emitted when the
    // start fails.
    if (!m_threadpool) throw std::logic_error("no task pool");
    m_threadpool->start(arg);
  } catch (const std::exception& error) {
    kLog.error("connectorCallRPC: starting async background task failed", {{"requestId", requestId}, {"error", std::string(error.what())}});
  }
}

}  // namespace connector
