// Argument records of the wallet account, following-address and on-ramp services'
// background tasks. (ENS names of addresses and saved addresses: core/tasks.)
//
// Several carry a password or a recovery phrase: argument texts are never logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/tasks/task_arg.h"

namespace records::wallet {

// The chain id an RPC endpoint reports; `url` and `isMainUrl` come back with it.
struct FetchChainIdForUrlTaskArg : QObjectTaskArg {
  std::string url;
  bool isMainUrl = false;
};

// The derivation paths whose addresses are asked for.
struct FetchAddressesTaskArg : QObjectTaskArg {
  std::vector<std::string> paths;
};

// Addresses derived from the account `derivedFrom`, unlocked by `password`;
// `uniqueId` comes back with the result.
struct FetchDerivedAddressesTaskArg : FetchAddressesTaskArg {
  std::string password;
  std::string derivedFrom;
  std::string uniqueId;
};

// Addresses derived from a recovery phrase that is not imported.
struct FetchAddressesFromNotImportedMnemonicArg : FetchAddressesTaskArg {
  std::string mnemonic;
};

// Whether the address is already an account, its path and its activity;
// `uniqueId` comes back with the result.
struct FetchDetailsForAddressTaskArg : QObjectTaskArg {
  std::string uniqueId;
  std::string address;
};

struct MigrateNonProfileKeypairToColdWalletTaskArg : QObjectTaskArg {
  std::string keyUid;
  std::string password;
  std::string coldWallet;
};

struct MigrateNonProfileColdWalletKeypairToAppTaskArg : QObjectTaskArg {
  std::string keyUid;
  std::string seedPhrase;
  std::string password;
};

// One page of the addresses that `userAddress` follows.
struct FetchFollowingAddressesTaskArg : QObjectTaskArg {
  std::string userAddress;
  std::string search;
  std::int64_t limit = 0;
  std::int64_t offset = 0;
};

// The purchase page of an on-ramp provider; `parameters` holds "isRecurrent",
// "destAddress", "chainID" and "symbol"; `uuid` comes back with the result.
struct GetCryptoRampUrlTaskArg : QObjectTaskArg {
  std::string uuid;
  std::string providerID;
  nlohmann::ordered_json parameters;
};

constexpr auto recordFields(Of<FetchChainIdForUrlTaskArg>) {
  using R = FetchChainIdForUrlTaskArg;
  return table<R>("FetchChainIdForUrlTaskArg:ObjectType", extends<QObjectTaskArg>, field("url", &R::url),
                  field("isMainUrl", &R::isMainUrl));
}

constexpr auto recordFields(Of<FetchAddressesTaskArg>) {
  using R = FetchAddressesTaskArg;
  return table<R>("FetchAddressesTaskArg:ObjectType", extends<QObjectTaskArg>, field("paths", &R::paths));
}

constexpr auto recordFields(Of<FetchDerivedAddressesTaskArg>) {
  using R = FetchDerivedAddressesTaskArg;
  return table<R>("FetchDerivedAddressesTaskArg:ObjectType", extends<FetchAddressesTaskArg>,
                  field("password", &R::password), field("derivedFrom", &R::derivedFrom),
                  field("uniqueId", &R::uniqueId));
}

constexpr auto recordFields(Of<FetchAddressesFromNotImportedMnemonicArg>) {
  using R = FetchAddressesFromNotImportedMnemonicArg;
  return table<R>("FetchAddressesFromNotImportedMnemonicArg:ObjectType", extends<FetchAddressesTaskArg>,
                  field("mnemonic", &R::mnemonic));
}

constexpr auto recordFields(Of<FetchDetailsForAddressTaskArg>) {
  using R = FetchDetailsForAddressTaskArg;
  return table<R>("FetchDetailsForAddressTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("uniqueId", &R::uniqueId), field("address", &R::address));
}

constexpr auto recordFields(Of<MigrateNonProfileKeypairToColdWalletTaskArg>) {
  using R = MigrateNonProfileKeypairToColdWalletTaskArg;
  return table<R>("MigrateNonProfileKeypairToColdWalletTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("keyUid", &R::keyUid), field("password", &R::password), field("coldWallet", &R::coldWallet));
}

constexpr auto recordFields(Of<MigrateNonProfileColdWalletKeypairToAppTaskArg>) {
  using R = MigrateNonProfileColdWalletKeypairToAppTaskArg;
  return table<R>("MigrateNonProfileColdWalletKeypairToAppTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("keyUid", &R::keyUid), field("seedPhrase", &R::seedPhrase), field("password", &R::password));
}

constexpr auto recordFields(Of<FetchFollowingAddressesTaskArg>) {
  using R = FetchFollowingAddressesTaskArg;
  return table<R>("FetchFollowingAddressesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("userAddress", &R::userAddress), field("search", &R::search), field("limit", &R::limit),
                  field("offset", &R::offset));
}

constexpr auto recordFields(Of<GetCryptoRampUrlTaskArg>) {
  using R = GetCryptoRampUrlTaskArg;
  return table<R>("GetCryptoRampUrlTaskArg:ObjectType", extends<QObjectTaskArg>, field("uuid", &R::uuid),
                  field("providerID", &R::providerID), field("parameters", &R::parameters));
}

}  // namespace records::wallet
