// The record of the backend's "localPairing" signal: one step of pairing this
// device with another over the local network (connection, transfer of a profile,
// an installation or keystore files, processing), with what the step received.
#pragma once

#include "core/signals/signal.h"
#include "records/devices/local_pairing_types.h"
#include "records/signals/payload_dtos.h"
#include "records/accounts/account_dto.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace signal_records {

// The profile received from the other device. It holds the profile's password
// and chat key: never log it.
struct LocalPairingAccountData {
  records::accounts::AccountDto account;
  std::string password;
  std::string chatKey;
  std::string quilletPairings;
};

struct LocalPairingSignal : Signal {
  using Signal::Signal;
  devices::LocalPairingEventType eventType = devices::LocalPairingEventType::EventConnectionError;
  devices::LocalPairingAction action = devices::LocalPairingAction::ActionUnknown;
  std::string error;
  std::shared_ptr<LocalPairingAccountData> accountData;
  std::shared_ptr<InstallationDto> installation;
  std::vector<std::string> keystoreFiles;
};

// The event's "type" text, compared byte for byte; any other text is EventUnknown.
devices::LocalPairingEventType localPairingEventType(std::string_view text);
// The event's "action" number: 0 to 4 are themselves, anything else ActionUnknown.
// A keystore files transfer is never announced by its number: 5 reads as unknown.
devices::LocalPairingAction localPairingAction(std::int64_t number);

std::shared_ptr<Signal> decodeLocalPairingSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
