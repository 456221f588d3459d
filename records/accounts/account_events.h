// Event arguments of the accounts and general services.
#pragma once

#include <string>

#include <unordered_map>

#include "core/events/args.h"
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

// "derivedAddressesFromNotImportedMnemonicFetched": the accounts of a phrase by path.
struct DerivedAddressesFromNotImportedMnemonicArgs : Args {
  std::string error;
  std::unordered_map<std::string, DerivedAccountDetails> derivations;
};

inline constexpr const char* kDerivedAddressesFetchedEvent = "derivedAddressesFromNotImportedMnemonicFetched";
inline constexpr const char* kErrorWhileLoginEvent = "errorWhileLogin";
inline constexpr const char* kConvertingProfileKeypairEvent = "convertingProfileKeypair";
inline constexpr const char* kMessengerStartedEvent = "messengerStartedSignal";
inline constexpr const char* kLocalBackupImportCompletedEvent = "localBackupImportCompletedSignal";

}  // namespace records::accounts
