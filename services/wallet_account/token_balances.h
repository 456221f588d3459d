// The token balances of the wallet accounts, grouped by token group key, and the
// arguments of the wallet account service's events about them and its other
// background answers. Groups and balances are shared: the service's list, an
// event's list and any earlier holder see the same objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "core/utils/uint256.h"

namespace wallet_account {

struct AccountTokenBalance {
  // The account address letter for letter as the backend's answer gives it.
  std::string account;
  std::string groupKey;
  std::string tokenKey;
  std::int64_t chainId = 0;
  std::string tokenAddress;
  UInt256 balance;
  // The backend could not read this balance this time.
  bool loading = false;
};

struct TokenBalanceGroup {
  std::string key;
  std::vector<std::shared_ptr<AccountTokenBalance>> balances;
};

using TokenBalanceGroups = std::vector<std::shared_ptr<TokenBalanceGroup>>;

// "walletAccount/tokensRebuilt".
struct TokensRebuiltArgs : Args {
  std::vector<std::string> accounts;
  TokenBalanceGroups groupedTokenBalances;
  // Seconds since 1970-01-01 UTC.
  std::int64_t timestamp = 0;
};

struct DerivedAddressDto {
  std::string address;
  std::string publicKey;
  std::string path;
  bool hasActivity = false;
  bool alreadyCreated = false;
};

// "walletAccount/derivedAddressesFetched", "…FromMnemonicFetched",
// "walletAccount/addressDetailsFetched".
struct DerivedAddressesArgs : Args {
  std::string uniqueId;
  std::vector<DerivedAddressDto> derivedAddresses;
  std::string error;
};

// "walletAccount/addressAlreadyAddedFetched" and "walletAccount/addressDetailsFetched".
using AddressDetailsArgs = DerivedAddressesArgs;

// "walletAccount/chainIdForUrlFetched".
struct ChainIdForUrlArgs : Args {
  std::int64_t chainId = 0;
  bool success = false;
  std::string url;
  bool isMainUrl = false;
};

// "allQuilletsDeleted", "newQuilletSet".
struct QuilletMigrationArgs : Args {
  bool success = false;
  std::string keyUid;
};

inline constexpr Event<TokensRebuiltArgs> kTokensRebuiltEvent{"walletAccount/tokensRebuilt"};
inline constexpr Event<DerivedAddressesArgs> kDerivedAddressesFetchedEvent{"walletAccount/derivedAddressesFetched"};
inline constexpr Event<DerivedAddressesArgs> kDerivedAddressesFromMnemonicFetchedEvent{
    "walletAccount/derivedAddressesFromMnemonicFetched"};
inline constexpr Event<AddressDetailsArgs> kAddressDetailsFetchedEvent{"walletAccount/addressDetailsFetched"};
inline constexpr Event<AddressDetailsArgs> kAddressAlreadyAddedFetchedEvent{"walletAccount/addressAlreadyAddedFetched"};
inline constexpr Event<ChainIdForUrlArgs> kChainIdForUrlFetchedEvent{"walletAccount/chainIdForUrlFetched"};
inline constexpr Event<QuilletMigrationArgs> kAllQuilletsDeletedEvent{"allQuilletsDeleted"};
inline constexpr Event<QuilletMigrationArgs> kNewQuilletSetEvent{"newQuilletSet"};

}  // namespace wallet_account
