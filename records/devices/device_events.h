// The events of the device pairing that are not a pairing's status: each one's name
// and the record its handlers get.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace devices {

// A pairing that fell back to the alternative path completed; nothing is read.
inline constexpr Event<Args> kPairingFallbackCompleted{"pairingFallbackCompleted"};

// A local backup export ended; `error` is empty when the backup was written.
struct BackupCompletedArgs : Args {
  std::string error;
};
inline constexpr Event<BackupCompletedArgs> kBackupCompleted{"backupCompleted"};

}  // namespace devices
