#include "services/quillet/service.h"

#include <condition_variable>
#include <limits>
#include <optional>
#include <stdexcept>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_error.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "platform/common/secret_memory.h"
#include "records/quillet/channel_state_args.h"
#include "records/quillet/quillet_records.h"
#include "records/quillet/quillet_task_args.h"
#include "services/quillet/card_library.h"
#include "services/quillet/card_worker.h"

namespace quillet {

namespace {

using Json = nlohmann::ordered_json;
const vlog::Logger kLog{"quilletV2-service"};
constexpr const char* kEmptyReply = "empty reply from card library";

// The queued reply of one request: the library's text, or the failure that stopped
// the call. The params may hold a PIN, so nothing of the request is logged.
Json requestReply(const records::quillet::AsyncRequestArg& arg) {
  Json reply{{"requestId", arg.requestId}, {"response", ""}, {"error", ""}};
  try {
    reply["response"] = callQuilletRPC(arg.action, arg.params);
  } catch (const std::exception& error) {
    reply["response"] = "";
    reply["error"] = error.what();
  }
  return reply;
}

// The task pool's body for the requests that pass the card worker (Stop, cancel).
void asyncQuilletRequestTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::quillet::AsyncRequestArg>(argText);
  deliverTaskResult(arg, requestReply(arg));
}

std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

const Json& member(const Json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) throw ValueError(std::string("key '") + name + "' not found");
  return object[name];
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_cardWorker(std::make_unique<CardWorker>(kRequestTimeout)),
      m_answers(std::make_shared<Answers>()),
      m_receiver(taskReceiverHandle(this)) {}

Service::~Service() = default;

// The card library may still post signals until start-up's tear-down clears the
// receivers; from here on they are dropped unread.
void Service::destroy() { m_destroyed = true; }

void Service::setRequestTimeout(std::chrono::milliseconds timeout) { m_cardWorker->setTimeout(timeout); }

// Filled by the card worker (and its watchdog), emptied by the main thread.
struct Service::Answers {
  struct Answer {
    std::int64_t requestId;
    std::string error;
    std::string reply;
  };
  std::mutex mutex;
  std::vector<Answer> waiting;
};

void Service::asyncCallQuilletRPC(QuilletAction action, const Json& params, QuilletResponseCallback callback) {
  if (m_lastAsyncRequestId == std::numeric_limits<std::int64_t>::max())
    throw std::overflow_error("queued card request id overflow");
  const std::int64_t id = ++m_lastAsyncRequestId;
  m_pendingRequests[id] = std::move(callback);
  if (action == QuilletAction::Stop || action == QuilletAction::CancelCurrentOperation) {
    auto arg = taskArgFor<records::quillet::AsyncRequestArg>(this, asyncQuilletRequestTask, "onAsyncResponse");
    arg.requestId = id;
    arg.action = std::string(quilletActionText(action));
    arg.params = params;
    if (m_threadpool) {
      m_threadpool->start(arg);
    } else {
      std::thread([arg] { deliverTaskResult(arg, requestReply(arg)); }).detach();
    }
    return;
  }
  // The params go to the worker as their text, written here, so that one text rather
  // than a tree of them is made on this thread and released on the other. Params that
  // cannot be written go as they are, and fail there as they always have.
  std::string paramsText;
  std::optional<Json> unwritten;
  try {
    paramsText = params.dump();
  } catch (const nlohmann::ordered_json::exception&) {
    unwritten = params;
  }
  const std::string_view actionText = quilletActionText(action);
  m_cardWorker->submit(
      [actionText, paramsText = std::move(paramsText), unwritten = std::move(unwritten)]() mutable {
        if (unwritten) return callQuilletRPC(actionText, *unwritten);
        std::string reply = callQuilletRPCWithParamsText(actionText, paramsText);
        platform::wipeSecret(paramsText);
        return reply;
      },
      [answers = m_answers, receiver = m_receiver, id](std::optional<CardAnswer> answer) {
        bool first;
        {
          std::lock_guard lock(answers->mutex);
          first = answers->waiting.empty();
          if (answer) {
            answers->waiting.push_back({id, std::move(answer->failure), std::move(answer->reply)});
          } else {
            answers->waiting.push_back({id, "the card did not answer in time", std::string()});
          }
        }
        // The answers that follow before the main thread takes them go with this call.
        if (first) postToTaskReceiver(receiver, "onCardAnswers", QString());
      });
}

void Service::onCardAnswers(const QString&) {
  BRIDGE_SLOT {
    std::vector<Answers::Answer> taken;
    {
      std::lock_guard lock(m_answers->mutex);
      taken.swap(m_answers->waiting);
    }
    for (const Answers::Answer& answer : taken) {
      try {
        finishRequest(answer.requestId, answer.error, answer.reply);
      } catch (const std::exception& error) {
        kLog.error("onAsyncResponse", {{"err", error.what()}});
      }
    }
  };
}

void Service::onAsyncResponse(const QString& response) {
  BRIDGE_SLOT {
    try {
      const Json root = records::treeOrDiscarded(response.toStdString());
      if (root.is_discarded()) throw ValueError("queued card reply is not JSON");
      const Json& idValue = member(root, "requestId");
      const std::int64_t id = idValue.is_number_integer() ? idValue.get<std::int64_t>() : 0;
      const std::string error =
          root.contains("error") && !root["error"].is_null() ? textOf(root["error"]) : std::string();
      finishRequest(id, error, error.empty() ? textOf(member(root, "response")) : std::string());
    } catch (const std::exception& error) {
      kLog.error("onAsyncResponse", {{"err", error.what()}});
    }
  };
}

void Service::finishRequest(std::int64_t id, const std::string& error, const std::string& replyText) {
  const auto pending = m_pendingRequests.find(id);
  if (pending == m_pendingRequests.end()) throw ValueError("unexpected request id");
  const QuilletResponseCallback callback = std::move(pending->second);
  m_pendingRequests.erase(pending);
  if (!error.empty()) {
    callback(Json(), error);
    return;
  }
  const Json reply = records::treeOrDiscarded(replyText);
  if (reply.is_discarded()) {
    // Only the size: the reply may hold exported keys.
    kLog.error("onAsyncResponse", {{"err", kEmptyReply}, {"bytes", replyText.size()}});
    callback(Json(), kEmptyReply);
    return;
  }
  callback(reply, "");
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
      if (type == "status-changed") {
        records::quillet::QuilletStatusArgs args;
        args.status = records::quillet::toQuilletStatusDto(member(root, "event"));
        m_lastStatus = std::make_shared<const records::quillet::QuilletStatusDto>(args.status);
        m_events->emitEvent(records::quillet::kQuilletStateUpdatedEvent, args);
      } else if (type == "channel-state-changed") {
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
  // The call runs beside the caller, so that a library that never answers holds
  // the main thread for the stop wait at most.
  struct Outcome {
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    std::string reply;
    std::string failure;
  };
  auto outcome = std::make_shared<Outcome>();
  std::thread([outcome] {
    std::string reply;
    std::string failure;
    try {
      reply = callQuilletRPC(quilletActionText(QuilletAction::Stop), Json::object());
    } catch (const std::exception& error) {
      failure = error.what();
    }
    std::lock_guard lock(outcome->mutex);
    outcome->reply = std::move(reply);
    outcome->failure = std::move(failure);
    outcome->answered = true;
    outcome->done.notify_all();
  }).detach();
  try {
    std::unique_lock lock(outcome->mutex);
    if (!outcome->done.wait_for(lock, m_stopWait, [&] { return outcome->answered; }))
      throw RpcException("the card library did not answer the stop in time");
    if (!outcome->failure.empty()) throw RpcException(outcome->failure);
    const Json reply = records::treeFromText(outcome->reply);
    if (reply.is_object() && reply.contains("error") && reply["error"].is_string() &&
        !reply["error"].get<std::string>().empty()) {
      const auto error = records::rpc::readRpcError(reply["error"].get<std::string>());
      throw RpcException(error ? error->message : std::string());
    }
  } catch (const std::exception& error) {
    kLog.error("error stop", {{"err", error.what()}});
  }
}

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
                        if (!failed && reply.is_object() && reply.contains("error") && !reply["error"].is_null()) {
                          failed = true;
                          const Json& failure = reply["error"];
                          reason = failure.is_object() && failure.contains("message") ? textOf(failure["message"])
                                                                                       : records::dumpText(failure);
                        }
                        if (failed) kLog.error("error canceling current quillet operation", {{"reason", reason}});
                      });
}

}  // namespace quillet
