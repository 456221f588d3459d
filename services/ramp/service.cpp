/*
 * Fetches on-ramp providers and purchase links on pool workers and announces the outcomes as
 * events. Each fetch packs its input and the name of an answering slot into a task argument; the
 * task calls the backend and delivers a JSON result, which the slot reads and emits. No request
 * state is held in the service, so the uuid travels through the task and back to tie a link to its
 * request.
 */
#include "services/ramp/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/messages/tree_values.h"
#include "services/backend_calls/ramp_calls.h"
#include "services/ramp/ramp_events.h"

namespace ramp {

namespace {

using nlohmann::ordered_json;

constexpr vlog::Logger kLog("ramp-service");

// What a link request carries to the worker; the parameters travel as JSON, with unset ones left
// out.
struct GetCryptoRampUrlTaskArg : QObjectTaskArg {
  std::string uuid;
  std::string providerID;
  ordered_json parameters;
};

constexpr auto recordFields(records::Of<GetCryptoRampUrlTaskArg>) {
  using A = GetCryptoRampUrlTaskArg;
  return records::table<A>("GetCryptoRampUrlTaskArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("uuid", &A::uuid), records::field("providerID", &A::providerID),
                           records::field("parameters", &A::parameters));
}

// Runs on a pool worker; a failure answers an empty list.
void getCryptoServicesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<QObjectTaskArg>(argText);
  // The empty list is in place before the call, so a failed call still delivers {"result": []},
  // which reads as no providers.
  ordered_json result{{"result", ordered_json::array()}};
  try {
    result["result"] = backend_calls::rpcGetCryptoOnRamps().result;
  } catch (const std::exception& error) {
    kLog.error("Error fetching crypto services", {{"message", std::string(error.what())}});
  }
  deliverTaskResult(arg, result);
}

// Runs on a pool worker; a failure answers the uuid alone.
void getCryptoRampUrlTask(std::string_view argText) {
  const auto arg = decodeTaskArg<GetCryptoRampUrlTaskArg>(argText);
  // The uuid is set before the backend call, so a failed request can still be matched by its
  // handler; "url" is added only on success.
  ordered_json result{{"uuid", arg.uuid}};
  try {
    const auto response =
        Service::getCryptoOnRampURL(arg.providerID, cryptoRampParametersFromJson(arg.parameters));
    result["url"] = response.result;
  } catch (const std::exception& error) {
    kLog.error("Error fetching crypto ramp url", {{"message", std::string(error.what())}});
  }
  deliverTaskResult(arg, result);
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

Service::~Service() = default;

// There is nothing to undo here: the service makes no subscriptions, and its shared pointers are
// released with the object.
void Service::destroy() {}

void Service::fetchCryptoRampProviders() {
  // Without a pool no task starts, so no event follows either.
  if (!m_threadpool) return;
  // The slot is named by a string, which the compiler does not check against the method: renaming
  // one means changing the other.
  m_threadpool->start(taskArgFor<QObjectTaskArg>(this, getCryptoServicesTask, "onFetchCryptoRampProviders"));
}

void Service::fetchCryptoRampUrl(const std::string& uuid, const std::string& providerID,
                                 const CryptoRampParametersDto& parameters) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<GetCryptoRampUrlTaskArg>(this, getCryptoRampUrlTask, "onFetchCryptoRampURL");
  arg.uuid = uuid;
  arg.providerID = providerID;
  // Converted before the task starts, so the worker does not depend on the caller's parameters
  // object staying alive.
  arg.parameters = cryptoRampParametersToJson(parameters);
  m_threadpool->start(arg);
}

// Waits for the backend's answer and catches nothing, so a caller handles exceptions itself, as
// getCryptoRampUrlTask does.
records::rpc::RpcResponse Service::getCryptoOnRampURL(const std::string& providerID,
                                                     const CryptoRampParametersDto& parameters) {
  return backend_calls::rpcGetCryptoOnRampUrl(providerID, cryptoRampParametersToJson(parameters));
}

void Service::onFetchCryptoRampProviders(const QString& response) {
  BRIDGE_SLOT {
    CryptoRampArgs args;
    // A reply that does not read as providers still ends the fetch, with none: the
    // buying screens wait for this event to stop showing that they are fetching.
    try {
      args.data = readCryptoRampProviders(response.toStdString());
    } catch (const std::exception& error) {
      kLog.error("onFetchCryptoRampProviders: malformed providers reply", {{"error", std::string(error.what())}});
      args.data.clear();
    }
    if (m_events) m_events->emitEvent(kCryptoRampProvidersReady, args);
  };
}

// A failed request arrives here as a readable result without "url", and is announced with its uuid
// and an empty link.
void Service::onFetchCryptoRampURL(const QString& response) {
  BRIDGE_SLOT {
    CryptoRampUrlArgs args;
    try {
      const ordered_json result = records::treeFromText(response.toStdString());
      args.uuid = records::tree::textOf(result, "uuid");
      args.url = records::tree::textOf(result, "url");
    } catch (const std::exception& error) {
      kLog.error("onFetchCryptoRampURL: unreadable result", {{"error", std::string(error.what())}});
      return;
    }
    if (m_events) m_events->emitEvent(kCryptoRampUrlReady, args);
  };
}

}  // namespace ramp
