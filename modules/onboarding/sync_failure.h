// Why a profile could not be received from another device, told from the pairing's
// error text, so that the sync screen says it in plain words and what to do next
// instead of the backend's wording.
#pragma once

#include <string_view>

namespace onboarding {

enum class SyncFailure : int {
  None = 0,
  // Any other ending: the screen says the profile did not come.
  Other = 1,
  // The string does not read, or what came does not open with it (mistyped, tampered
  // or replaced by a newer one on the other device).
  WrongOrExpiredString = 2,
  // No device answered the string, or it stopped answering in time.
  Unreachable = 3,
  // The profile sent is stored on this device already.
  ProfileAlreadyHere = 4,
};

// The kind of an error text of the pairing, matched without regard to case.
SyncFailure syncFailureOf(std::string_view error);

}  // namespace onboarding
