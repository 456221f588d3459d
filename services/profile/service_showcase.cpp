// The profile service's showcase: the user's showcase preferences loaded and saved as
// tasks on the pool, whose results come back to the two slots, and the backend's limits.
#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/profile/profile_events.h"
#include "records/profile/profile_task_args.h"
#include "records/profile/showcase_preferences_json.h"
#include "services/profile/service.h"

namespace profile {

namespace {

using json = nlohmann::ordered_json;
namespace rp = records::profile;

const vlog::Logger kLog{"profile-service"};

// The reply as {"response", "error": ""}, or {"error": M} when the call failed.
json callForTask(const char* method, const json& params) {
  try {
    return json{{"response", records::rpc::responseTree(callPrivateRPC(method, params))}, {"error", ""}};
  } catch (const std::exception& error) {
    return json{{"error", error.what()}};
  }
}

void loadTask(std::string_view argText) {
  const auto arg = decodeTaskArg<QObjectTaskArg>(argText);
  deliverTaskResult(arg, callForTask("zephelext_getProfileShowcasePreferences", json::array()));
}

void saveTask(std::string_view argText) {
  const auto arg = decodeTaskArg<rp::SaveProfileShowcasePreferencesTaskArg>(argText);
  const rp::ProfileShowcasePreferencesDto none;
  const json preferences = rp::writeShowcasePreferences(arg.preferences ? *arg.preferences : none);
  deliverTaskResult(arg, callForTask("zephelext_setProfileShowcasePreferences", json::array({preferences})));
}

// The result's non-empty "error" text, else none.
std::string errorOf(const json& result) {
  const auto error = result.find("error");
  return error != result.end() && error->is_string() ? error->get<std::string>() : std::string();
}

std::int64_t limit(const char* method) {
  try {
    const json result = callPrivateRPC(method, json::array()).result;
    return result.is_number_integer() ? result.get<std::int64_t>() : 0;
  } catch (const std::exception& error) {
    kLog.error("error reading a showcase limit", {{"msg", error.what()}});
    return 0;
  }
}

}  // namespace

void Service::requestProfileShowcasePreferences() {
  if (!m_threadpool) return;
  m_threadpool->start(taskArgFor<QObjectTaskArg>(this, loadTask, "asyncProfileShowcasePreferencesLoaded"));
}

void Service::saveProfileShowcasePreferences(const rp::ProfileShowcasePreferencesDto& preferences) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<rp::SaveProfileShowcasePreferencesTaskArg>(this, saveTask, "asyncProfileShowcasePreferencesSaved");
  arg.preferences = std::make_shared<rp::ProfileShowcasePreferencesDto>(preferences);
  m_threadpool->start(arg);
}

std::int64_t Service::getProfileShowcaseEntriesLimit() { return limit("zephelext_getProfileShowcaseEntriesLimit"); }

std::int64_t Service::getProfileShowcaseSocialLinksLimit() {
  return limit("zephelext_getProfileShowcaseSocialLinksLimit");
}

// A load that fails is announced as well, so that a page waiting on it can offer to
// load again; a handler that fails on the loaded showcase is only logged.
void Service::asyncProfileShowcasePreferencesLoaded(const QString& rpcResponse) {
  BRIDGE_SLOT {
    bool announced = false;
    try {
      const json result = records::treeFromText(rpcResponse.toStdString());
      if (const std::string error = errorOf(result); !error.empty()) {
        kLog.error("Error requesting profile showcase preferences", {{"msg", error}});
        announced = true;
        m_events->emitEvent(rp::kProfileShowcasePreferencesLoadFailed, Args());
        return;
      }
      const json& response = result.at("response");
      if (!response.is_object()) throw ValueError("\"response\" is not an object");
      rp::ProfileShowcasePreferencesArgs args;
      *args.preferences = rp::readShowcasePreferences(response.at("result"));
      announced = true;
      m_events->emitEvent(rp::kProfileShowcasePreferencesLoaded, args);
    } catch (const std::exception& error) {
      kLog.error("Error requesting profile showcase preferences", {{"msg", error.what()}});
      if (!announced) m_events->emitEvent(rp::kProfileShowcasePreferencesLoadFailed, Args());
    }
  };
}

// A result that cannot be read, or a handler that fails, is only logged: a failed save
// is what the task reports as its error.
void Service::asyncProfileShowcasePreferencesSaved(const QString& rpcResponse) {
  BRIDGE_SLOT {
    try {
      const json result = records::treeFromText(rpcResponse.toStdString());
      if (const std::string error = errorOf(result); !error.empty()) {
        kLog.error("Error saving profile showcase preferences", {{"msg", error}});
        m_events->emitEvent(rp::kProfileShowcasePreferencesSaveFailed, Args());
        return;
      }
      m_events->emitEvent(rp::kProfileShowcasePreferencesSaveSucceeded, Args());
      requestProfileShowcasePreferences();
    } catch (const std::exception& error) {
      kLog.error("Error saving profile showcase preferences", {{"msg", error.what()}});
    }
  };
}

}  // namespace profile
