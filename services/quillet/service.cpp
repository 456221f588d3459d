/*
 * Carries card requests to pool workers and brings each reply back to the callback waiting for it.
 * asyncCallQuilletRPC files the callback under a fresh id and starts a task; the worker calls the
 * library and delivers a JSON text with that id to onAsyncResponse, which takes the callback out
 * of the table and runs it. stop goes to the library directly, without id or table.
 * receiveQuilletSignalV2 is a separate way in, turning signals into events and keeping the last
 * status. The table, the id counter and the last status have no lock, so they belong to the main
 * thread.
 */
#include "services/quillet/service.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_error.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/quillet/channel_state_args.h"
#include "records/quillet/quillet_records.h"
#include "records/quillet/quillet_task_args.h"
#include "services/quillet/card_library.h"

namespace quillet {

namespace {

using Json = nlohmann::ordered_json;
const vlog::Logger kLog{"quilletV2-service"};

// The queued reply of one request: the library's text, or the failure that stopped
// the call. The params may hold a PIN, so nothing of the request is logged.
Json requestReply(const records::quillet::AsyncRequestArg& arg) {
  // "error" tells only that the call itself failed; an error the library reports travels inside
  // "response" and is left to the callback.
  Json reply{{"requestId", arg.requestId}, {"response", ""}, {"error", ""}};
  try {
    reply["response"] = callQuilletRPC(arg.action, arg.params);
  } catch (const std::exception& error) {
    reply["response"] = "";
    reply["error"] = error.what();
  }
  return reply;
}

// The task body of every queued request, on a pool worker.
void asyncQuilletRequestTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::quillet::AsyncRequestArg>(argText);
  deliverTaskResult(arg, requestReply(arg));
}

std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// Looking up a missing key on a const tree is undefined in the JSON library, so absence is checked
// and raised here. The reference leads into `object`, which must outlive it.
const Json& member(const Json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) throw ValueError(std::string("key '") + name + "' not found");
  return object[name];
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)) {}

Service::~Service() = default;

// The card library may still post signals until start-up's tear-down clears the
// receivers; from here on they are dropped unread.
void Service::destroy() { m_destroyed = true; }

void Service::asyncCallQuilletRPC(QuilletAction action, const Json& params, QuilletResponseCallback callback) {
  // Checked before the increment, since signed overflow is undefined; nothing has been filed yet
  // when this raises.
  if (m_lastAsyncRequestId == std::numeric_limits<std::int64_t>::max())
    throw std::overflow_error("queued card request id overflow");
  // The first id is 1, so 0 is never given out and can stand for an unreadable id in
  // onAsyncResponse.
  const std::int64_t id = ++m_lastAsyncRequestId;
  // Filed before the task starts, so even the quickest reply finds its callback.
  m_pendingRequests[id] = std::move(callback);
  // The slot is named by text, so renaming onAsyncResponse means changing this string too.
  auto arg = taskArgFor<records::quillet::AsyncRequestArg>(this, asyncQuilletRequestTask, "onAsyncResponse");
  arg.requestId = id;
  arg.action = std::string(quilletActionText(action));
  arg.params = params;
  m_threadpool->start(arg);
}

void Service::onAsyncResponse(const QString& response) {
  BRIDGE_SLOT {
    try {
      const Json root = records::treeFromText(response.toStdString());
      const Json& idValue = member(root, "requestId");
      // An id that is no integer becomes 0, which matches no request and ends in the error below,
      // as does a second reply to the same id.
      const std::int64_t id = idValue.is_number_integer() ? idValue.get<std::int64_t>() : 0;
      const auto pending = m_pendingRequests.find(id);
      if (pending == m_pendingRequests.end()) throw ValueError("unexpected request id");
      // Gone from the table whatever follows: a reply that does not read, a failing callback.
      const QuilletResponseCallback callback = std::move(pending->second);
      // The callback now lives in a local and `pending` is not used again, so the callback may
      // queue a further request, which changes this table.
      m_pendingRequests.erase(pending);
      const std::string error =
          root.contains("error") && !root["error"].is_null() ? textOf(root["error"]) : std::string();
      // The error is looked at first because a failed call leaves "response" as "", which is no
      // JSON text to read.
      if (!error.empty()) {
        callback(Json(), error);
      } else {
        // The reader's message says where the text broke, never what it holds: the
        // reply may carry exported keys.
        callback(records::treeFromText(textOf(member(root, "response"))), "");
      }
    } catch (const std::exception& error) {
      kLog.error("onAsyncResponse", {{"err", error.what()}});
    }
  };
}

// Card signals are JSON texts {"type":..., "event":...}: a status change becomes a
// card state, a channel state goes on as the library's text.
void Service::receiveQuilletSignalV2(const QString& signal) {
  BRIDGE_SLOT {
    if (m_destroyed) return;
    const std::string text = signal.toStdString();
    try {
      const Json root = records::treeOrDiscarded(text);
      if (root.is_discarded()) throw ValueError("card signal is not JSON");
      const std::string type = textOf(member(root, "type"));
      // A signal of any other type is passed over without a log.
      if (type == "status-changed") {
        records::quillet::QuilletStatusArgs args;
        args.status = records::quillet::toQuilletStatusDto(member(root, "event"));
        // Set before the event goes out, so a listener that asks lastQuilletStatus gets the new
        // status. Each report makes a new constant object, so a pointer handed out earlier keeps
        // its old contents.
        m_lastStatus = std::make_shared<const records::quillet::QuilletStatusDto>(args.status);
        m_events->emitEvent(records::quillet::kQuilletStateUpdatedEvent, args);
      } else if (type == "channel-state-changed") {
        // A missing "event" or "state" raises and ends in the log; a state that is not text goes
        // on as "".
        const std::string state = textOf(member(member(root, "event"), "state"));
        kLog.debug("quilletV2 service: emitting channel state update",
                   {{"state", state}, {"signal", std::string(records::quillet::kChannelStateUpdatedEvent.name())}});
        m_events->emitEvent(records::quillet::kChannelStateUpdatedEvent, records::quillet::ChannelStateArgs(state));
      }
    } catch (const std::exception& error) {
      kLog.error("error receiving a quillet signal", {{"err", error.what()}, {"data", text}});
    }
  };
}

void Service::stop() {
  try {
    const Json reply = records::treeFromText(callQuilletRPC(quilletActionText(QuilletAction::Stop), Json::object()));
    // A missing, empty or non-text error counts as stopped.
    if (reply.is_object() && reply.contains("error") && reply["error"].is_string() &&
        !reply["error"].get<std::string>().empty()) {
      // The error text is itself read as an RPC error. Throwing it brings a reported failure to
      // the same log line as a call that raised.
      const auto error = records::rpc::readRpcError(reply["error"].get<std::string>());
      throw RpcException(error ? error->message : std::string());
    }
  } catch (const std::exception& error) {
    kLog.error("error stop", {{"err", error.what()}});
  }
}

// Bound to the main thread like every queued call, because it files a callback in the table.
void Service::stopAsync() {
  asyncCallQuilletRPC(QuilletAction::Stop, Json::object(), [](const Json&, const std::string& error) {
    if (!error.empty()) {
      kLog.error("error stopping quillet", {{"err", error}});
      return;
    }
    kLog.debug("quillet stopped");
  });
}

void Service::cancelCurrentOperation() {
  asyncCallQuilletRPC(QuilletAction::CancelCurrentOperation, Json::object(),
                      [](const Json& reply, const std::string& error) {
                        bool failed = !error.empty();
                        std::string reason = error;
                        // There are two ways to fail: the call itself, with its text in `error`
                        // and a null reply, or an error inside a reply that did arrive.
                        if (!failed && reply.is_object() && reply.contains("error") && !reply["error"].is_null()) {
                          failed = true;
                          const Json& failure = reply["error"];
                          // {"message":"busy"} is logged as busy; an error of another shape is
                          // logged whole, so its content is not lost.
                          reason = failure.is_object() && failure.contains("message") ? textOf(failure["message"])
                                                                                       : records::dumpText(failure);
                        }
                        if (failed) kLog.error("error canceling current quillet operation", {{"reason", reason}});
                      });
}

}  // namespace quillet
