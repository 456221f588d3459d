// Argument records of the wallet account and network services' events that the
// main window turns into toasts, and of the addresses shown to the user.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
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

inline constexpr Event<AccountArgs> kAccountSavedEvent{"walletAccount/accountSaved"};
inline constexpr Event<AccountArgs> kAccountDeletedEvent{"walletAccount/accountDeleted"};
inline constexpr Event<AccountArgs> kWalletAccountUpdatedEvent{"walletAccount/walletAccountUpdated"};
inline constexpr Event<AccountArgs> kAccountHiddenChangedEvent{"walletAccount/accountHiddenChanged"};
inline constexpr Event<Args> kPositionUpdatedEvent{"walletAccount/positionUpdated"};
inline constexpr Event<KeypairArgs> kKeypairNameChangedEvent{"keypairNameChanged"};
inline constexpr Event<KeypairArgs> kKeypairDeletedEvent{"keypairDeleted"};
inline constexpr Event<KeypairsArgs> kImportedKeypairsEvent{"importedKeypairs"};
inline constexpr Event<KeypairArgs> kKeypairSyncedEvent{"keypairSynced"};
inline constexpr Event<PasswordProvidedArgs> kPasswordProvidedEvent{"passwordProvided"};
inline constexpr Event<NetworkEndpointArgs> kNetworkEndPointUpdatedEvent{"networkEndPointUpdated"};
inline constexpr Event<WalletAddressesArgs> kMarkWalletAddressesAsShownEvent{"markWalletAddressesAsShown"};

}  // namespace records::wallet
