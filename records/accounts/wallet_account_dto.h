// Wallet accounts and keypairs as the backend keeps them ("accounts_getAccounts",
// "accounts_getKeypairs", the keypairs and accounts of "messages.new"), shared by
// reference: the wallet account service hands out the records it stores, so a
// holder sees the changes it makes. Read by the record reader's own rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::accounts {

struct WalletAccountDto {
  std::string name;
  std::string address;
  std::string mixedcaseAddress;
  // Empty for a watch-only account.
  std::string keyUid;
  std::string path;
  std::string colorId;
  std::string publicKey;
  // "type": "generated", "seed", "key", "watch"…
  std::string walletType;
  bool isWallet = false;
  bool isChat = false;
  std::string emoji;
  // Not sent by the backend: the account's ENS name, looked up by the service.
  std::string ens;
  // Not sent by the backend: true while a balance build that names it runs.
  bool assetsLoading = false;
  bool removed = false;
  // "no", "partially" or "fully".
  std::string operable;
  std::int64_t createdAt = 0;
  std::int64_t position = 0;
  bool hideFromTotalBalance = false;
};

// One keypair with its accounts, in the backend's order.
struct KeypairDto {
  std::string keyUid;
  std::string name;
  // "profile", "seed" or "key".
  std::string keypairType;
  std::string derivedFrom;
  std::int64_t lastUsedDerivationIndex = 0;
  std::string syncedFrom;
  std::vector<std::shared_ptr<WalletAccountDto>> accounts;
  bool removed = false;
  std::string xpub;
  // The cold wallet holding the keys ("veltrix-quillet" for the card); empty while
  // they are in the app.
  std::string coldWallet;
};

constexpr auto recordFields(Of<WalletAccountDto>) {
  using R = WalletAccountDto;
  return table<R>("WalletAccountDto", field("name", &R::name), field("wallet", &R::isWallet),
                  field("address", &R::address), field("mixedcase-address", &R::mixedcaseAddress),
                  field("chat", &R::isChat), field("key-uid", &R::keyUid), field("public-key", &R::publicKey),
                  field("type", &R::walletType), field("path", &R::path), field("emoji", &R::emoji),
                  field("colorId", &R::colorId), field("removed", &R::removed), field("operable", &R::operable),
                  field("createdAt", &R::createdAt), field("position", &R::position),
                  field("hidden", &R::hideFromTotalBalance));
}
constexpr auto recordFields(Of<KeypairDto>) {
  using R = KeypairDto;
  return table<R>("KeypairDto", field("key-uid", &R::keyUid), field("name", &R::name),
                  field("type", &R::keypairType), field("derived-from", &R::derivedFrom),
                  field("last-used-derivation-index", &R::lastUsedDerivationIndex),
                  field("synced-from", &R::syncedFrom), field("removed", &R::removed), field("xpub", &R::xpub),
                  field("cold-wallet", &R::coldWallet), field("accounts", &R::accounts));
}

// Raise records' ReaderError on a value of the wrong shape.
std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value);
// Logs "unknown keypair type" (error level) for a keypair that is not removed and
// whose type is none of "profile", "seed" and "key"; the keypair is still read.
std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value);

}  // namespace records::accounts
