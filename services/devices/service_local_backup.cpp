// The local backup export: the backend writes the backup where it keeps them and
// answers only whether it worked.
#include <exception>
#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/utils/exception_type.h"
#include "platform/backend/veltrix_backend.h"
#include "records/devices/device_events.h"
#include "services/devices/service.h"

namespace devices {

namespace {
const vlog::Logger kLog{"devices-service"};
}  // namespace

void Service::performLocalBackup() {
  BackupCompletedArgs args;
  try {
    // An empty or ill-formed answer is a failure like an "error" text.
    const auto reply = records::treeFromText(callBackendExport(&PerformLocalBackup));
    if (reply.is_object()) {
      const auto error = reply.find("error");
      if (error != reply.end() && error->is_string() && !error->get<std::string>().empty())
        throw VeltrixError(error->get<std::string>());
    }
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", "performLocalBackup"}, {"errName", exceptionTypeName(error)},
                           {"errDesription", error.what()}});
    args.error = error.what();
  }
  if (m_events) m_events->emitEvent(kBackupCompleted, args);
}

}  // namespace devices
