// The profile's installations: listing them on a worker, renaming, pairing,
// unpairing and deleting one, and the two calls that reach every paired device.
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/devices/device_events.h"
#include "records/devices/device_task_args.h"
#include "records/signals/payload_dtos.h"
#include "services/devices/installations_reply.h"
#include "services/devices/service.h"
#include "services/settings/service.h"

namespace devices {

namespace {

const vlog::Logger kLog{"devices-service"};
using Tree = nlohmann::ordered_json;

void loadDevicesTask(std::string_view argText) {
  AsyncLoadDevicesTaskArg arg;
  try {
    arg = decodeTaskArg<AsyncLoadDevicesTaskArg>(argText);
    const auto reply = callPrivateRPC("zephelext_getOurInstallations", Tree::array());
    deliverTaskResult(arg, Tree{{"response", reply.result}, {"error", nullptr}});
  } catch (const std::exception& error) {
    deliverTaskResult(arg, Tree{{"error", error.what()}});
  }
}

}  // namespace

void Service::loadDevices() {
  AsyncLoadDevicesTaskArg arg;
  m_threadpool->start(addressTask(arg, loadDevicesTask, this, "asyncDevicesLoaded"));
  ++m_unansweredDeviceLoads;
}

// The listing runs beside the user's renames, pairings and deletions and the
// installations other devices announce; one asked before such a change may have been
// read before it, and its answer must not take the change back (a renamed device
// showing its old name again). The changes made since the earliest listing still out
// are made again on each answer; once every listing is in, the next one is read after
// all of them.
void Service::asyncDevicesLoaded(const QString& response) {
  BRIDGE_SLOT {
    if (m_unansweredDeviceLoads > 0) --m_unansweredDeviceLoads;
    const InstallationChanges changes = m_unansweredDeviceLoads == 0 ? std::exchange(m_changesDuringDeviceLoads, {})
                                                                     : m_changesDuringDeviceLoads;
    InstallationsReply reply = readInstallationsReply(response.toStdString());
    if (!reply.succeeded) {
      kLog.error("Erorr load devices async", {{"msg", reply.failure}});
      m_events->emitEvent(kDevicesErrorLoading, Args());
      return;
    }
    changes.applyTo(reply.installations);
    InstallationsArgs loaded;
    loaded.installations = std::move(reply.installations);
    m_events->emitEvent(kDevicesLoaded, loaded);
  };
}

void Service::setInstallationName(const std::string& installationId, const std::string& name) {
  try {
    callPrivateRPC("zephelext_setInstallationName", Tree::array({installationId, name}));
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"desription", error.what()}});
    return;
  }
  if (InstallationChanges* changes = changesForDeviceLoads()) changes->renamed(installationId, name);
  UpdateInstallationNameArgs renamed;
  renamed.installationId = installationId;
  renamed.name = name;
  m_events->emitEvent(kInstallationNameUpdated, renamed);
}

std::string Service::changeInstallation(const char* method, const char* failureMessage,
                                        const std::string& installationId,
                                        const std::function<void(InstallationChanges&)>& keepChange) {
  try {
    callPrivateRPC(method, Tree::array({installationId}));
  } catch (const std::exception& error) {
    kLog.error(failureMessage, {{"desription", error.what()}});
    return error.what();
  }
  if (InstallationChanges* changes = changesForDeviceLoads()) keepChange(*changes);
  return {};
}

std::string Service::enableInstallation(const std::string& installationId) {
  return changeInstallation("zephelext_enableInstallation", "error in pairDevice: ", installationId,
                            [&](InstallationChanges& changes) { changes.enabled(installationId, true); });
}

std::string Service::disableInstallation(const std::string& installationId) {
  return changeInstallation("zephelext_disableInstallation", "error in unpairDevice: ", installationId,
                            [&](InstallationChanges& changes) { changes.enabled(installationId, false); });
}

std::string Service::deleteInstallation(const std::string& installationId) {
  return changeInstallation("zephelext_deleteInstallation", "error in deleteDevice: ", installationId,
                            [&](InstallationChanges& changes) { changes.removed(installationId); });
}

bool Service::hasPairedDevices() const {
  try {
    const auto reply = callPrivateRPC("accounts_hasPairedDevices", Tree::array());
    return reply.result.is_boolean() && reply.result.get<bool>();
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", std::string("hasPairedDevices")}, {"errDesription", std::string(error.what())}});
    return false;
  }
}

void Service::syncAllDevices() {
  const std::string preferredName = m_settingsService ? m_settingsService->settings().preferredName : std::string();
  callPrivateRPC("zephelext_syncDevices", Tree::array({preferredName, ""}));
}

void Service::advertise() { callPrivateRPC("zephelext_sendPairInstallation", Tree::array()); }

}  // namespace devices
