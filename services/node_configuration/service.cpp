#include "services/node_configuration/service.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/backend/backend_text.h"
#include "core/config/process_state.h"
#include "core/json/json_tree.h"
#include "platform/backend/veltrix_backend.h"

namespace node_configuration {

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

void Service::init() {
  const nlohmann::ordered_json config = records::treeOrDiscarded(callBackendExport(&GetNodeConfig));
  if (!config.is_object()) return;
  if (const auto it = config.find("LogLevel"); it != config.end() && it->is_string()) m_logLevel = *it;
  if (const auto it = config.find("LogMaxBackups"); it != config.end() && it->is_number_integer())
    m_logMaxBackups = it->get<long long>();
}

bool Service::isDebugEnabled() const {
  const std::string& level = startup::isRuntimeLogLevelSet() ? startup::appConfig().LOG_LEVEL : m_logLevel;
  return level == "DEBUG" || level == "TRACE";
}

}  // namespace node_configuration
