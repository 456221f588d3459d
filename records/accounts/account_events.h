// Event arguments of the accounts and general services.
#pragma once

#include <string>

#include <unordered_map>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/accounts/generated_account_dto.h"

namespace records::accounts {

// "errorWhileLogin": why the backend refused or failed a login.
struct LoginErrorArgs : Args {
  std::string error;
};

// "convertingProfileKeypair": the outcome of moving the profile keypair to or from the card.
struct ConvertingProfileKeypairArgs : Args {
  bool success = false;
};

// "messengerStartedSignal": empty error when the messenger started.
struct MessengerStartedArgs : Args {
  std::string error;
};

// "localBackupImportCompletedSignal": empty error when the import succeeded.
struct LocalBackupImportCompletedArgs : Args {
  std::string error;
};

// "derivedAddressesFromNotImportedMnemonicFetched": the accounts of a phrase by path,
// with the identity of the request they answer.
struct DerivedAddressesFromNotImportedMnemonicArgs : Args {
  std::string error;
  std::unordered_map<std::string, DerivedAccountDetails> derivations;
  std::string uniqueId;
};

inline constexpr Event<DerivedAddressesFromNotImportedMnemonicArgs> kDerivedAddressesFetchedEvent{
    "derivedAddressesFromNotImportedMnemonicFetched"};
inline constexpr Event<LoginErrorArgs> kErrorWhileLoginEvent{"errorWhileLogin"};
inline constexpr Event<ConvertingProfileKeypairArgs> kConvertingProfileKeypairEvent{"convertingProfileKeypair"};
inline constexpr Event<MessengerStartedArgs> kMessengerStartedEvent{"messengerStartedSignal"};
inline constexpr Event<LocalBackupImportCompletedArgs> kLocalBackupImportCompletedEvent{
    "localBackupImportCompletedSignal"};
// "loggedOut": the backend ended the login, and with it everything the login had
// opened there (the wallet's activity filter sessions among them).
inline constexpr Event<Args> kLoggedOutEvent{"loggedOut"};

}  // namespace records::accounts
