/*
 * Gives pairing event types and actions their names for the log, each looked up in a table that
 * follows the order of the enum's values.
 */
#include "records/devices/local_pairing_types.h"

#include "core/log/log_text.h"

namespace devices {

// The first entry belongs to -1, so a name stands one place after its number: EventReceivedAccount
// is 4 and has index 5. A name left out or moved would shift the ones after it.
std::string logValueText(LocalPairingEventType value) {
  static constexpr std::string_view kNames[] = {"EventUnknown",
                                                "EventConnectionError",
                                                "EventConnectionSuccess",
                                                "EventTransferError",
                                                "EventTransferSuccess",
                                                "EventReceivedAccount",
                                                "EventReceivedInstallation",
                                                "EventProcessSuccess",
                                                "EventProcessError",
                                                "EventReceivedKeystoreFiles",
                                                "EventCompletedAndNodeReady"};
  return std::string(vlog::enumName(static_cast<long long>(value), -1, kNames));
}

std::string logValueText(LocalPairingAction value) {
  static constexpr std::string_view kNames[] = {"ActionUnknown",
                                                "ActionConnect",
                                                "ActionPairingAccount",
                                                "ActionSyncDevice",
                                                "ActionPairingInstallation",
                                                "ActionKeystoreFilesTransfer"};
  // Actions start at 0, so number and index agree: ActionPairingInstallation is 4 and has index 4.
  return std::string(vlog::enumName(static_cast<long long>(value), 0, kNames));
}

}  // namespace devices
