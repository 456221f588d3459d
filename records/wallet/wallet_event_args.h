// Argument records of the wallet account and network services' events that the
// main window turns into toasts, and of the addresses shown to the user.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "records/accounts/wallet_account_dto.h"

namespace records::wallet {

// "walletAccount/accountSaved", "walletAccount/walletAccountUpdated",
// "walletAccount/accountDeleted", "walletAccount/accountHiddenChanged": the
// record of the wallet account service's store (or the one just removed from it).
struct AccountArgs : Args {
  std::shared_ptr<accounts::WalletAccountDto> account;
};

// "keypairNameChanged" (the keypair with its new name, oldKeypairName the name it
// had), "keypairDeleted" (no keypair, keyPairName the removed one's name) and
// "keypairSynced" (the keypair as another device sent it).
struct KeypairArgs : Args {
  std::optional<accounts::KeypairDto> keypair;
  std::string keyPairName;
  std::string oldKeypairName;
};

// "passwordProvided": the user typed the password of a keypair (the authentication
// and signing dialogs). The password is never logged.
struct PasswordProvidedArgs : Args {
  std::string keyUid;
  std::string password;
};

// "importedKeypairs".
struct KeypairsArgs : Args {
  std::vector<std::shared_ptr<accounts::KeypairDto>> keypairs;
  std::string error;
};

// "networkEndPointUpdated".
struct NetworkEndpointArgs : Args {
  bool isTest = false;
  std::string networkName;
};

// "markWalletAddressesAsShown".
struct WalletAddressesArgs : Args {
  std::vector<std::string> addresses;
};

inline constexpr const char* kAccountSavedEvent = "walletAccount/accountSaved";
inline constexpr const char* kAccountDeletedEvent = "walletAccount/accountDeleted";
inline constexpr const char* kWalletAccountUpdatedEvent = "walletAccount/walletAccountUpdated";
inline constexpr const char* kAccountHiddenChangedEvent = "walletAccount/accountHiddenChanged";
inline constexpr const char* kPositionUpdatedEvent = "walletAccount/positionUpdated";
inline constexpr const char* kKeypairNameChangedEvent = "keypairNameChanged";
inline constexpr const char* kKeypairDeletedEvent = "keypairDeleted";
inline constexpr const char* kImportedKeypairsEvent = "importedKeypairs";
inline constexpr const char* kKeypairSyncedEvent = "keypairSynced";
inline constexpr const char* kPasswordProvidedEvent = "passwordProvided";
inline constexpr const char* kNetworkEndPointUpdatedEvent = "networkEndPointUpdated";
inline constexpr const char* kMarkWalletAddressesAsShownEvent = "markWalletAddressesAsShown";

}  // namespace records::wallet
