#include "services/general/service.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"

namespace general {

namespace {
const vlog::Logger kLog{"general-app-service"};
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

void Service::logout() {
  const std::string reply = callBackendExport(&Logout);
  const nlohmann::json status = nlohmann::json::parse(reply, nullptr, false);
  const auto error = status.is_object() ? status.find("error") : status.end();
  if (status.is_object() && error != status.end() && error->is_string() &&
      error->get<std::string>().empty()) {
    kLog.info("logout succeeded");
    return;
  }
  const std::string reason = status.is_object() && error != status.end() && error->is_string()
                                 ? error->get<std::string>()
                                 : "invalid response: no error field found";
  kLog.error("logout failed", {{"error", reason}});
}

void Service::destroy() {}

}  // namespace general
