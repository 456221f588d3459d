/*
 * Passes collectible settings to the backend over private RPC: a size limit at login, and the
 * user's display preferences, read and written as JSON text. Failures are caught and logged here,
 * and callers see them as a default, an empty optional or false. Preferences are checked and
 * rebuilt field by field before they are sent.
 */
#include "services/collectible/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"

namespace collectible {

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

Service::~Service() = default;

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
  // A failure is logged and the login goes on without the limit being set.
  try {
    callPrivateRPC("wallet_setMaxCollectibleAssetSize", nlohmann::ordered_json::array({kMaxCollectibleAssetSize}));
  } catch (const std::exception& error) {
    logError("setMaxCollectibleAssetSize", error);
  }
}

void Service::destroy() {}

std::string Service::getCollectiblePreferencesJson() const {
  // A failed read looks like an empty list here; readCollectiblePreferences keeps the two apart.
  return readCollectiblePreferences().value_or("[]");
}

std::optional<std::string> Service::readCollectiblePreferences() const {
  try {
    const auto reply = callPrivateRPC("accounts_getCollectiblePreferences", nlohmann::ordered_json::array());
    // A reply without a result means no preferences, which is not a failure, so it gives "[]" and
    // not nullopt.
    if (!reply.hasResult) return std::string("[]");
    return reply.result.dump();
  } catch (const std::exception& error) {
    logError("getCollectiblePreferences", error);
    return std::nullopt;
  }
}

bool Service::updateCollectiblePreferences(const std::string& preferencesJson) {
  using Json = nlohmann::ordered_json;
  try {
    const Json given = Json::parse(preferencesJson);
    Json list = Json::array();
    if (given.is_array()) {
      for (const Json& element : given) {
        const auto type = element.is_object() ? element.find("type") : element.end();
        // One element without a whole-number type from 1 to 4 rejects the entire list, and nothing
        // is sent.
        if (!element.is_object() || type == element.end() || !type->is_number_integer() ||
            type->get<std::int64_t>() < 1 || type->get<std::int64_t>() > 4)
          throw ValueError("a preference needs a type from 1 to 4");
        const auto key = element.find("key");
        const auto position = element.find("position");
        const auto visible = element.find("visible");
        // Missing or mistyped fields get defaults and unknown ones are dropped: {"type": 2} is
        // sent with an empty key, position 0 and visible false.
        list.push_back(Json{{"type", type->get<std::int64_t>()},
                            {"key", key != element.end() && key->is_string() ? key->get<std::string>() : ""},
                            {"position", position != element.end() && position->is_number_integer()
                                             ? position->get<std::int64_t>()
                                             : 0},
                            {"visible", visible != element.end() && visible->is_boolean() && visible->get<bool>()}});
      }
    }
    // The list is wrapped once more, since the outer array holds the call's parameters and the
    // list is the single one.
    callPrivateRPC("accounts_updateCollectiblePreferences", Json::array({list}));
    return true;
  } catch (const std::exception& error) {
    logError("updateCollectiblePreferences", error);
    return false;
  }
}

}  // namespace collectible
