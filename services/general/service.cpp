/*
 * Queues the messenger start and the backup import on the thread pool, and calls the backend
 * directly for logout, connection changes and password scores. Both queued operations have three
 * parts: a method that queues an argument, a task function that makes the call and delivers a JSON
 * result, and a slot that reads the result and emits an event. A failed call travels in the result
 * as an "error" text, so it surfaces in the slot. startMessenger sets m_messengerStartRequested; a
 * start that could not be queued or failed, or a completed logout, clears it.
 */
#include "services/general/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/exception_type.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/account_events.h"
#include "records/activity_center/activity_center_notifications_response.h"
#include "services/global/utils.h"

namespace general {

// Adds no field to the base, because the start call is made with an empty parameter list.
struct AsyncStartMessengerTaskArg : QObjectTaskArg {};

constexpr auto recordFields(records::Of<AsyncStartMessengerTaskArg>) {
  return records::table<AsyncStartMessengerTaskArg>("AsyncStartMessengerTaskArg:ObjectType",
                                                    records::extends<QObjectTaskArg>);
}

struct AsyncImportLocalBackupFileTaskArg : QObjectTaskArg {
  std::string filePath;
};

// The base's fields come in through records::extends, so this table lists just the one field added
// here.
constexpr auto recordFields(records::Of<AsyncImportLocalBackupFileTaskArg>) {
  return records::table<AsyncImportLocalBackupFileTaskArg>(
      "AsyncImportLocalBackupFileTaskArg:ObjectType", records::extends<QObjectTaskArg>,
      records::field("filePath", &AsyncImportLocalBackupFileTaskArg::filePath));
}

namespace {

const vlog::Logger kLog{"general-app-service"};
using Tree = nlohmann::ordered_json;

// Turns a failed call into an "error" result instead of letting it escape, because the slot must
// hear of the failure to clear the start request and announce it.
void asyncStartMessengerTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncStartMessengerTaskArg>(argText);
  try {
    const auto response = callPrivateRPC("zephelext_startMessenger", Tree::array());
    Tree passed = Tree::object();
    // A reply without notifications still counts as a start: "response" is then an empty object
    // and the slot skips the notifications event.
    if (response.result.is_object() && response.result.contains("activityCenterNotifications")) {
      passed["activityCenterNotifications"] = response.result["activityCenterNotifications"];
    }
    // The empty "error" marks success, since failOnErrorMember throws on non-empty text alone.
    deliverTaskResult(arg, Tree{{"response", passed}, {"error", ""}});
  } catch (const std::exception& error) {
    deliverTaskResult(arg, Tree{{"error", error.what()}});
  }
}

void asyncImportLocalBackupFileTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncImportLocalBackupFileTaskArg>(argText);
  try {
    // The backend's reply is passed on as unparsed text, so the result holds JSON inside JSON,
    // which onImportLocalBackupFileDone parses in a second step.
    const std::string reply = callBackendExport(&LoadLocalBackup, Tree{{"filePath", arg.filePath}}.dump());
    deliverTaskResult(arg, Tree{{"response", reply}, {"error", ""}});
  } catch (const std::exception& error) {
    deliverTaskResult(arg, Tree{{"error", error.what()}});
  }
}

// Fails with the member "error" when it is a non-empty text.
void failOnErrorMember(const Tree& object) {
  // Lets through whatever carries no error text: a non-object, {"error": ""} and {"error": null}
  // all pass, while {"error": "x"} throws with the message "x".
  if (!object.is_object()) return;
  const auto error = object.find("error");
  if (error != object.end() && error->is_string() && !error->get<std::string>().empty()) {
    throw VeltrixError(error->get<std::string>());
  }
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

void Service::startMessenger() {
  if (m_messengerStartRequested) return;
  // Set before queueing, so a second call made while the start is still running returns at the
  // check above.
  m_messengerStartRequested = true;
  try {
    // The slot is named by text, so renaming onAsyncStartMessengerDone means changing this string
    // as well.
    auto arg = taskArgFor<AsyncStartMessengerTaskArg>(this, asyncStartMessengerTask, "onAsyncStartMessengerDone");
    m_threadpool->start(arg);
  } catch (...) {
    m_messengerStartRequested = false;
    throw;
  }
}

// Emits the messenger-started event on success and failure alike; the event's error is empty when
// all went well. Notifications found in the result are announced before it.
void Service::onAsyncStartMessengerDone(const QString& response) {
  BRIDGE_SLOT {
    std::string failure;
    bool started = false;
    try {
      const Tree result = records::treeFromText(response.toStdString());
      if (!result.is_object()) throw ValueError("messenger start result is not an object");
      // Has to come before started is set: an error text from the task then leaves started false,
      // and the request is withdrawn below.
      failOnErrorMember(result);
      started = true;
      const auto passed = result.find("response");
      if (passed != result.end() && passed->is_object() && passed->contains("activityCenterNotifications")) {
        // Rewraps the notifications under the key "notifications", as the converter is given a
        // page rather than the bare value.
        const Tree page{{"notifications", (*passed)["activityCenterNotifications"]}};
        activity_center::ActivityCenterNotificationsArgs args;
        args.activityCenterNotifications = activity_center::toActivityCenterNotificationsResponse(page).notifications;
        m_events->emitEvent(activity_center::kActivityCenterNotificationsReceivedEvent, args);
      }
    } catch (const std::exception& error) {
      kLog.error("error:", {{"procName", "startMessenger"}, {"errName", exceptionTypeName(error)},
                            {"errDesription", error.what()}});
      failure = error.what();
    }
    // A start that failed is withdrawn, so that the next login starts the messenger
    // anew; one that ran (a notifications handler failed after it) is not repeated.
    if (!started) m_messengerStartRequested = false;
    records::accounts::MessengerStartedArgs args;
    args.error = failure;
    m_events->emitEvent(records::accounts::kMessengerStartedEvent, args);
  };
}

void Service::importLocalBackupFile(const std::string& filePath) {
  auto arg = taskArgFor<AsyncImportLocalBackupFileTaskArg>(this, asyncImportLocalBackupFileTask, "onImportLocalBackupFileDone");
  // The path is converted before queueing, so the task sends it to the backend as it stands.
  arg.filePath = global::fromPathUri(filePath);
  m_threadpool->start(arg);
}

// Checks two layers. The outer object tells whether the call itself threw in the task; the text
// under "response" is the backend's own reply and may report an error too. Either one ends in the
// completed event with its error filled.
void Service::onImportLocalBackupFileDone(const QString& response) {
  BRIDGE_SLOT {
    records::accounts::LocalBackupImportCompletedArgs args;
    try {
      const Tree outer = records::treeFromText(response.toStdString());
      if (!outer.is_object()) throw ValueError("backup import result is not an object");
      failOnErrorMember(outer);
      const auto inner = outer.find("response");
      if (inner == outer.end()) throw ValueError("key 'response' not found");
      const Tree reply = records::treeFromText(inner->is_string() ? inner->get<std::string>() : std::string());
      // For an outer {"response": "{\"error\":\"bad file\"}", "error": ""} the first check passes
      // and this one throws "bad file".
      failOnErrorMember(reply);
      m_events->emitEvent(records::accounts::kLocalBackupImportCompletedEvent, args);
    } catch (const std::exception& error) {
      kLog.error("error:", {{"procName", "asyncImportLocalBackupFile"}, {"errName", exceptionTypeName(error)},
                            {"errDesription", error.what()}});
      args.error = error.what();
      m_events->emitEvent(records::accounts::kLocalBackupImportCompletedEvent, args);
    }
  };
}

void Service::connectionChange(const std::string& connectionType, bool expensive) {
  try {
    const Tree request{{"type", connectionType}, {"expensive", expensive}};
    const Tree reply = records::treeFromText(callBackendExport(&ConnectionChange, request.dump()));
    // The reply is an object with an "error" member; another reply is a failure.
    if (!reply.is_object()) throw ValueError("invalid response: not an object");
    // Stricter than failOnErrorMember: the member must exist and be null or an empty string.
    // {"error": "x"} fails with "x", {"error": 5} with "invalid response: error is 5", and {} with
    // "no error member".
    const auto error = reply.find("error");
    if (error == reply.end()) throw ValueError("invalid response: no error member");
    if (error->is_string() && !error->get<std::string>().empty()) throw ValueError(error->get<std::string>());
    if (!error->is_string() && !error->is_null()) throw ValueError("invalid response: error is " + error->dump());
  } catch (const std::exception& error) {
    kLog.error("error:", {{"procName", std::string("connectionChange")},
                          {"errName", exceptionTypeName(error)},
                          {"errDesription", std::string(error.what())}});
  }
}

void Service::logout() {
  try {
    const Tree reply = records::treeFromText(callBackendExport(&Logout));
    // Only a non-empty "error" text refuses a logout; a reply without one, an answer
    // that is no object included, is a logout that happened.
    if (reply.is_object()) {
      const auto error = reply.find("error");
      if (error != reply.end() && error->is_string() && !error->get<std::string>().empty()) {
        kLog.error("logout failed", {{"errDescription", error->get<std::string>()}});
        // A refused logout emits no event and leaves the start request set, so startMessenger
        // still does nothing.
        return;
      }
    }
    kLog.debug("logout succeeded");
    // Cleared before the event goes out, so a handler that asks messengerStartRequested() gets
    // false and the next login can start the messenger.
    m_messengerStartRequested = false;
    m_events->emitEvent(records::accounts::kLoggedOutEvent, Args());
  } catch (const std::exception& error) {
    kLog.error("logout failed", {{"errName", exceptionTypeName(error)}, {"errDescription", error.what()}});
  }
}

std::int64_t Service::getPasswordStrengthScore(const std::string& password,
                                               const std::vector<std::string>& userInputs) {
  try {
    const Tree request{{"password", password}, {"userInputs", userInputs}};
    const Tree reply = records::treeFromText(callBackendExport(&GetPasswordStrengthScore, request.dump()));
    if (!reply.is_object()) throw ValueError("password score reply is not an object");
    const auto error = reply.find("error");
    // The mere presence of "error" means failure here, even when it is empty or not a string; the
    // score is then not read.
    if (error != reply.end()) {
      const std::string text = error->is_string() ? error->get<std::string>() : std::string();
      kLog.error("error: ", {{"methodName", "getPasswordStrengthScore"}, {"errDesription", text}});
      return 0;
    }
    const auto score = reply.find("score");
    if (score == reply.end()) throw ValueError("key 'score' not found");
    // Takes integers alone: a score of 3 is returned as 3, while 3.5 or "3" gives 0. A caller
    // therefore cannot tell a real score of 0 from a failure.
    return score->is_number_integer() ? score->get<std::int64_t>() : 0;
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"methodName", "getPasswordStrengthScore"}, {"errName", exceptionTypeName(error)},
                           {"errDesription", error.what()}});
    return 0;
  }
}

// Does no work; the emitter and the pool are held by shared pointers, which let go when the
// service itself is destroyed.
void Service::destroy() {}

}  // namespace general
