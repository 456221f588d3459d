// The progress of one pairing with another device: which kind of pairing, which side
// this device is, how far it got, and what the other device sent (a profile with its
// password and chat key, an installation, keystore files). The devices service keeps
// one status per pairing, changes it with each step and emits that same object as
// "localPairingStatusUpdate"; listeners that keep it keep the service's object. The
// password and chat key are secrets: never logged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/accounts/account_dto.h"
#include "records/devices/local_pairing_types.h"

namespace signal_records {
struct InstallationDto;
struct LocalPairingAccountData;
}  // namespace signal_records

namespace devices {

// What moves: a whole profile, or the keystore files of keypairs.
enum class PairingType : std::uint8_t { AppSync = 0, KeypairSync = 1 };
enum class LocalPairingMode : std::uint8_t { Sender = 1, Receiver = 2 };
// 0 before any event, 1 in progress, 2 failed (and stays so), 3 finished.
enum class LocalPairingState : std::uint8_t { Idle = 0, Transferring = 1, Error = 2, Finished = 3 };

// One step of a pairing, from the backend's signal or made by the service itself.
struct LocalPairingEventArgs : Args {
  LocalPairingEventType eventType = LocalPairingEventType::EventUnknown;
  LocalPairingAction action = LocalPairingAction::ActionUnknown;
  std::string error;
  std::shared_ptr<const signal_records::LocalPairingAccountData> accountData;
  std::shared_ptr<const signal_records::InstallationDto> installation;
  std::vector<std::string> transferredKeypairs;
};

struct LocalPairingStatus : Args {
  // A status before any step: Idle, with an empty installation record.
  LocalPairingStatus(PairingType type, LocalPairingMode mode);
  LocalPairingStatus(const LocalPairingStatus&) = default;
  LocalPairingStatus& operator=(const LocalPairingStatus&) = default;
  ~LocalPairingStatus() override;

  // Applies one step: its error text (unless the pairing failed already: the reason
  // of the failure stays), its payload, then the state (an error state never changes
  // again, a finished one only to an error). In the error state the password and
  // chat key are wiped.
  void update(const LocalPairingEventArgs& event);
  // The id of the installation received, empty without one.
  std::string installationId() const;
  // Wipes the password and chat key received, once they were used to log in.
  void wipeSecrets();

  PairingType pairingType;
  LocalPairingMode mode;
  LocalPairingState state = LocalPairingState::Idle;
  records::accounts::AccountDto account;
  std::string password;
  std::string chatKey;
  std::shared_ptr<const signal_records::InstallationDto> installation;
  std::vector<std::string> transferredKeypairs;
  std::string error;
};

inline constexpr Event<LocalPairingStatus> kLocalPairingStatusUpdateEvent{"localPairingStatusUpdate"};

}  // namespace devices
