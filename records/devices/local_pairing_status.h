// The progress of a pairing with another device as the onboarding follows it: which
// kind of pairing, how far it got, the installation it pairs with, and the profile the
// other device sent (its password and chat key are secrets: never logged).
#pragma once

#include <cstdint>
#include <string>

#include "core/events/args.h"
#include "records/accounts/account_dto.h"

namespace devices {

inline constexpr const char* kLocalPairingStatusUpdateEvent = "localPairingStatusUpdate";

enum class LocalPairingType : std::uint8_t { DeviceSync = 0, KeypairSync = 1 };
// 0 before any event, 1 in progress, 2 failed (and stays so), 3 finished.
enum class LocalPairingState : std::uint8_t { Idle = 0, Transferring = 1, Error = 2, Finished = 3 };

struct LocalPairingStatus : Args {
  LocalPairingType pairingType = LocalPairingType::DeviceSync;
  LocalPairingState state = LocalPairingState::Idle;
  std::string installationId;  // of the installation record received, empty without one
  records::accounts::AccountDto account;
  std::string password;
  std::string chatKey;
};

}  // namespace devices
