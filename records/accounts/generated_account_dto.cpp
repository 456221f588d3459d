/*
 * Reads derived keys from a parsed backend answer. Text members are read leniently, while the
 * container of derived accounts must be an object or the read throws. Each derived account is
 * stored under its path, and the five well-known paths are also copied to named fields.
 */
#include "records/accounts/generated_account_dto.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace records::accounts {

namespace {

// A missing member or one of another kind leaves the field as it was, so callers pass freshly
// reset records.
void readText(const nlohmann::ordered_json& object, const char* name, std::string& field) {
  const auto it = object.find(name);
  if (it != object.end() && it->is_string()) field = it->get<std::string>();
}

}  // namespace

DerivedAccountDetails toDerivedAccountDetails(const nlohmann::ordered_json& value, const std::string& path) {
  DerivedAccountDetails details;
  details.derivationPath = path;
  // An entry that is not an object still yields a record, holding only its path.
  if (!value.is_object()) return details;
  readText(value, "privateKey", details.privateKey);
  readText(value, "publicKey", details.publicKey);
  readText(value, "address", details.address);
  return details;
}

DerivedAccounts toDerivedAccounts(const nlohmann::ordered_json& value) {
  if (!value.is_object()) throw ValueError(std::string("derived accounts: expected an object, found ") + value.type_name());
  DerivedAccounts accounts;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const DerivedAccountDetails details = toDerivedAccountDetails(it.value(), it.key());
    accounts.derivations[it.key()] = details;
    const std::string& path = it.key();
    // For example, "m/44'/60'/0'/0/0" fills both derivations and defaultWallet, while an unlisted
    // path is found in derivations only. A named field whose path is absent stays empty.
    if (path == kWhisperPath) accounts.whisper = details;
    else if (path == "m/44'/60'/0'/0") accounts.walletRoot = details;
    else if (path == "m/44'/60'/0'/0/0") accounts.defaultWallet = details;
    else if (path == "m/43'/60'/1581'") accounts.eip1581 = details;
    else if (path == kEncryptionPath) accounts.encryption = details;
  }
  return accounts;
}

void readGeneratedAccountDto(const nlohmann::ordered_json& value, GeneratedAccountDto& into) {
  // Clears what an earlier read left, so a reused record never mixes two answers.
  into = {};
  if (!value.is_object()) return;
  readText(value, "id", into.id);
  readText(value, "privateKey", into.privateKey);
  readText(value, "publicKey", into.publicKey);
  readText(value, "address", into.address);
  readText(value, "keyUid", into.keyUid);
  readText(value, "mnemonic", into.mnemonic);
  const auto derived = value.find("derived");
  // Absent is accepted, but a null "derived" throws. The texts read above then remain in the
  // record, with derivedAccounts still empty.
  if (derived != value.end()) into.derivedAccounts = toDerivedAccounts(*derived);
}

GeneratedAccountDto toGeneratedAccountDto(const nlohmann::ordered_json& value) {
  GeneratedAccountDto account;
  readGeneratedAccountDto(value, account);
  return account;
}

}  // namespace records::accounts
