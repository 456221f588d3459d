// The kinds of local-pairing events and actions that the backend signals while two
// devices pair.
#pragma once

#include <cstdint>
#include <string>

namespace devices {

// What happened in a pairing session.
enum class LocalPairingEventType : std::int32_t {
  EventUnknown = -1,
  EventConnectionError = 0,
  EventConnectionSuccess = 1,
  EventTransferError = 2,
  EventTransferSuccess = 3,
  EventReceivedAccount = 4,
  EventReceivedInstallation = 5,
  EventProcessSuccess = 6,
  EventProcessError = 7,
  EventReceivedKeystoreFiles = 8,
  EventCompletedAndNodeReady = 9,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(LocalPairingEventType value);

// The pairing step an event belongs to.
enum class LocalPairingAction : std::uint8_t {
  ActionUnknown = 0,
  ActionConnect = 1,
  ActionPairingAccount = 2,
  ActionSyncDevice = 3,
  ActionPairingInstallation = 4,
  ActionKeystoreFilesTransfer = 5,
};

// Log property text: the value's name, "" for a number outside the enum.
std::string logValueText(LocalPairingAction value);

}  // namespace devices
