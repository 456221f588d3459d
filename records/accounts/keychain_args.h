// Argument records of the keychain exchange between the window and the services.
#pragma once

#include <string>

#include "core/events/args.h"

namespace records::accounts {

// "keychainStoreCredential": the credential to store (a secret: never logged).
struct KeychainCredentialArgs : Args {
  std::string data;
};

// "keychainServiceSuccess": the secret read, or empty after a store.
struct KeychainSuccessArgs : Args {
  std::string data;
};

// "keychainServiceError".
struct KeychainErrorArgs : Args {};

inline constexpr const char* kKeychainGetCredentialEvent = "keychainGetCredential";
inline constexpr const char* kKeychainStoreCredentialEvent = "keychainStoreCredential";
inline constexpr const char* kKeychainServiceSuccessEvent = "keychainServiceSuccess";
inline constexpr const char* kKeychainServiceErrorEvent = "keychainServiceError";

}  // namespace records::accounts
