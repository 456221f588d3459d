// Argument records of the keychain exchange between the window and the services.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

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

inline constexpr Event<Args> kKeychainGetCredentialEvent{"keychainGetCredential"};
inline constexpr Event<KeychainCredentialArgs> kKeychainStoreCredentialEvent{"keychainStoreCredential"};
inline constexpr Event<KeychainSuccessArgs> kKeychainServiceSuccessEvent{"keychainServiceSuccess"};
inline constexpr Event<KeychainErrorArgs> kKeychainServiceErrorEvent{"keychainServiceError"};

}  // namespace records::accounts
