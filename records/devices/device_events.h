// The events of the devices service that are not a pairing's status: each one's name
// and the record its handlers get.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"

namespace signal_records {
struct InstallationDto;
}  // namespace signal_records

namespace devices {

// A pairing that fell back to the alternative path completed; nothing is read.
inline constexpr Event<Args> kPairingFallbackCompleted{"pairingFallbackCompleted"};

// A local backup export ended; `error` is empty when the backup was written.
struct BackupCompletedArgs : Args {
  std::string error;
};
inline constexpr Event<BackupCompletedArgs> kBackupCompleted{"backupCompleted"};
// The profile's installations as the backend listed them, in its order.
struct InstallationsArgs : Args {
  std::vector<std::shared_ptr<signal_records::InstallationDto>> installations;
};
inline constexpr Event<InstallationsArgs> kDevicesLoaded{"devicesLoaded"};
// The installations could not be listed; why is in the log.
inline constexpr Event<Args> kDevicesErrorLoading{"devicesErrorLoading"};

// One installation as another device announced it (shared with the signal's record).
struct UpdateInstallationArgs : Args {
  std::shared_ptr<const signal_records::InstallationDto> installation;
};
inline constexpr Event<UpdateInstallationArgs> kUpdateDevice{"updateDevice"};

// An installation renamed here: the id and the name as they were given.
struct UpdateInstallationNameArgs : Args {
  std::string installationId;
  std::string name;
};
inline constexpr Event<UpdateInstallationNameArgs> kInstallationNameUpdated{"installationNameUpdated"};

}  // namespace devices
