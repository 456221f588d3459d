// The kinds of local-pairing events and actions that the backend signals while two
// devices pair.
#pragma once

#include <cstdint>
#include <string>

#include "core/utils/enum_text.h"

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

}  // namespace devices

template <>
struct EnumTexts<devices::LocalPairingEventType> {
  static constexpr std::string_view kName = "LocalPairingEventType";
  static constexpr int kFirst = -1;
  static constexpr std::array<std::string_view, 11> kTexts{
      "EventUnknown",         "EventConnectionError",       "EventConnectionSuccess",    "EventTransferError",
      "EventTransferSuccess", "EventReceivedAccount",       "EventReceivedInstallation", "EventProcessSuccess",
      "EventProcessError",    "EventReceivedKeystoreFiles", "EventCompletedAndNodeReady"};
};

namespace devices {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(LocalPairingEventType value) { return logTextOrEmpty(value); }

// The pairing step an event belongs to.
enum class LocalPairingAction : std::uint8_t {
  ActionUnknown = 0,
  ActionConnect = 1,
  ActionPairingAccount = 2,
  ActionSyncDevice = 3,
  ActionPairingInstallation = 4,
  ActionKeystoreFilesTransfer = 5,
};

}  // namespace devices

template <>
struct EnumTexts<devices::LocalPairingAction> {
  static constexpr std::string_view kName = "LocalPairingAction";
  static constexpr std::array<std::string_view, 6> kTexts{"ActionUnknown",
                                                          "ActionConnect",
                                                          "ActionPairingAccount",
                                                          "ActionSyncDevice",
                                                          "ActionPairingInstallation",
                                                          "ActionKeystoreFilesTransfer"};
};

namespace devices {

// Log property text: the value's name, "" for a number outside the enum.
inline std::string logValueText(LocalPairingAction value) { return logTextOrEmpty(value); }

}  // namespace devices
