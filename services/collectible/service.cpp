#include "services/collectible/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"

namespace collectible {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

// Telling the backend the largest collectible image to fetch comes with the
// collectibles work; the service keeps no state to load.
void Service::init() {}

void Service::destroy() {}

std::string Service::getCollectiblePreferencesJson() const {
  static constexpr vlog::Logger kLog("collectible-service");
  try {
    const auto reply = callPrivateRPC("accounts_getCollectiblePreferences", nlohmann::ordered_json::array());
    if (!reply.hasResult) return "[]";
    return reply.result.dump();
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", std::string("getCollectiblePreferences")},
                           {"errName", exceptionTypeName(error)},
                           {"errDesription", std::string(error.what())}});
    return "[]";
  }
}

}  // namespace collectible
