// The ENS service's events and their records. The service emits them from its task
// results and the transaction service's events; the ENS usernames module follows them.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::ens {

// An empty status means the check failed. `ensUsername` is the name the check was
// asked for, as its caller gave it: checks run side by side and answer in the order
// they finish, so an answer says which name it is for.
struct EnsUsernameAvailabilityArgs : Args {
  std::string availabilityStatus;
  std::string ownerAddress;
  std::string ensUsername;
};

struct EnsUsernameDetailsArgs : Args {
  std::int64_t chainId = 0;
  std::string ensUsername;
  std::string address;
  std::string pubkey;
  bool isVeltrix = false;
  std::int64_t expirationTime = 0;
};

struct EnsRegisteredAddressArgs : Args {
  std::string address;
  std::string error;
};

struct EnsTransactionArgs : Args {
  std::string transactionType;
  std::int64_t chainId = 0;
  std::string ensUsername;
  std::string transactionHash;
  std::string error;
};

struct EnsTransactionResultArgs : Args {
  std::string transactionHash;
  std::string ensUsername;
  std::string transactionType;
};

inline constexpr Event<EnsUsernameAvailabilityArgs> kEnsUsernameAvailabilityChecked{"ensUsernameAvailabilityChecked"};
inline constexpr Event<EnsUsernameDetailsArgs> kEnsUsernameDetailsFetched{"ensUsernameDetailsFetched"};
inline constexpr Event<EnsRegisteredAddressArgs> kEnsRegisteredAddressFetched{"ensRegisteredAddressFetched"};
inline constexpr Event<EnsTransactionArgs> kEnsTransactionSent{"ensTransactionSent"};
inline constexpr Event<EnsTransactionResultArgs> kEnsTransactionConfirmed{"ensTransactionConfirmed"};
inline constexpr Event<EnsTransactionResultArgs> kEnsTransactionReverted{"ensTransactionReverted"};

}  // namespace records::ens
