#include "services/collectible/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"

namespace collectible {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

namespace {

constexpr vlog::Logger kLog("collectible-service");
// The largest collectible media the backend handles: 10 MiB.
constexpr std::int64_t kMaxCollectibleAssetSize = 10 * 1024 * 1024;

void logError(const char* procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", std::string(procName)},
                         {"errName", exceptionTypeName(error)},
                         {"errDesription", std::string(error.what())}});
}

}  // namespace

// Once per login: the backend fetches no collectible image larger than this.
void Service::init() {
  try {
    callPrivateRPC("wallet_setMaxCollectibleAssetSize", nlohmann::ordered_json::array({kMaxCollectibleAssetSize}));
  } catch (const std::exception& error) {
    logError("setMaxCollectibleAssetSize", error);
  }
}

void Service::destroy() {}

std::string Service::getCollectiblePreferencesJson() const {
  try {
    const auto reply = callPrivateRPC("accounts_getCollectiblePreferences", nlohmann::ordered_json::array());
    if (!reply.hasResult) return "[]";
    return reply.result.dump();
  } catch (const std::exception& error) {
    logError("getCollectiblePreferences", error);
    return "[]";
  }
}

}  // namespace collectible
