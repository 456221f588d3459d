// Wallet accounts and keypairs as the backend keeps them ("accounts_getAccounts",
// "accounts_getKeypairs", the keypairs and accounts of "messages.new"), shared by
// reference: the wallet account service hands out the records it stores, so a
// holder sees the changes it makes. Read leniently wherever they come from: a member of
// the wrong kind keeps its field empty instead of failing the keypair or account, the
// colour id is kept upper-cased, and a keypair's "accounts" may be null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"
#include "records/messages/lenient_record.h"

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
  using signal_records::lenient;
  return table<R>("WalletAccountDto", lenient("name", &R::name), lenient("wallet", &R::isWallet),
                  lenient("address", &R::address), lenient("mixedcase-address", &R::mixedcaseAddress),
                  lenient("chat", &R::isChat), lenient("key-uid", &R::keyUid), lenient("public-key", &R::publicKey),
                  lenient("type", &R::walletType), lenient("path", &R::path), lenient("emoji", &R::emoji),
                  lenient("colorId", &R::colorId), lenient("removed", &R::removed), lenient("operable", &R::operable),
                  lenient("createdAt", &R::createdAt), lenient("position", &R::position),
                  lenient("hidden", &R::hideFromTotalBalance));
}

// A keypair's accounts: null is no account; an element that is not an object is an
// all-empty account. Anything else but an array is no keypair at all.
struct KeypairAccountsCodec {
  static void read(JsonReader& in, std::vector<std::shared_ptr<WalletAccountDto>>& value);
  static void write(JsonWriter& out, const std::vector<std::shared_ptr<WalletAccountDto>>& value);
};
constexpr auto recordFields(Of<KeypairDto>) {
  using R = KeypairDto;
  using signal_records::lenient;
  return table<R>("KeypairDto", lenient("key-uid", &R::keyUid), lenient("name", &R::name),
                  lenient("type", &R::keypairType), lenient("derived-from", &R::derivedFrom),
                  lenient("last-used-derivation-index", &R::lastUsedDerivationIndex),
                  lenient("synced-from", &R::syncedFrom), lenient("removed", &R::removed), lenient("xpub", &R::xpub),
                  lenient("cold-wallet", &R::coldWallet), field("accounts", &R::accounts, KeypairAccountsCodec{}));
}

// The colour id upper-cased, code point by code point, after every read.
void completeWalletAccount(WalletAccountDto& account);

// Never fail on a member: one of the wrong kind keeps the field empty.
std::shared_ptr<WalletAccountDto> toWalletAccountDto(const nlohmann::ordered_json& value);
// Logs "unknown keypair type" (error level) for a keypair that is not removed and
// whose type is none of "profile", "seed" and "key"; the keypair is still read.
std::shared_ptr<KeypairDto> toKeypairDto(const nlohmann::ordered_json& value);

}  // namespace records::accounts

template <>
struct records::Codec<records::accounts::WalletAccountDto>
    : records::CompletingRecordCodec<records::accounts::WalletAccountDto, &records::accounts::completeWalletAccount> {};
VELTRIX_LENIENT_RECORD(records::accounts::KeypairDto);
