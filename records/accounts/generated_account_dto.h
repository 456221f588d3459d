// The keys the backend derives from a recovery phrase, a private key or an
// extended public key: the master account and the accounts under chosen paths.
// Private keys and the phrase are secrets: never logged.
#pragma once

#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace records::accounts {

struct DerivedAccountDetails {
  std::string privateKey;
  std::string publicKey;
  std::string address;
  std::string derivationPath;  // the path the answer listed it under
};

struct DerivedAccounts {
  DerivedAccountDetails whisper;        // m/43'/60'/1581'/0'/0
  DerivedAccountDetails walletRoot;     // m/44'/60'/0'/0
  DerivedAccountDetails defaultWallet;  // m/44'/60'/0'/0/0
  DerivedAccountDetails eip1581;        // m/43'/60'/1581'
  DerivedAccountDetails encryption;     // m/43'/60'/1581'/1'/0
  std::unordered_map<std::string, DerivedAccountDetails> derivations;  // every path of the answer
};

struct GeneratedAccountDto {
  std::string id;
  std::string privateKey;
  std::string publicKey;
  std::string address;
  std::string keyUid;
  std::string mnemonic;
  DerivedAccounts derivedAccounts;
};

inline constexpr const char* kEncryptionPath = "m/43'/60'/1581'/1'/0";
inline constexpr const char* kWhisperPath = "m/43'/60'/1581'/0'/0";

DerivedAccountDetails toDerivedAccountDetails(const nlohmann::ordered_json& value, const std::string& path);
// Fails (ValueError naming the kind found) for anything but an object.
DerivedAccounts toDerivedAccounts(const nlohmann::ordered_json& value);
// The six texts first; a "derived" member that is no object then fails, so the
// caller may keep the record as far as it was read (see the overload).
GeneratedAccountDto toGeneratedAccountDto(const nlohmann::ordered_json& value);
void readGeneratedAccountDto(const nlohmann::ordered_json& value, GeneratedAccountDto& into);

}  // namespace records::accounts
