// The key data of the card flows: the accounts of a keypair completed from an
// extended public key, the account paths of the card's metadata, and the keypair
// record the backend stores for a keypair kept on a card.
#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "modules/quillet_management/controller.h"
#include "modules/quillet_management/module.h"
#include "records/accounts/generated_account_dto.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/quillet/quillet_records.h"

namespace quillet_management {

namespace {

using Json = nlohmann::ordered_json;
const vlog::Logger kLog{"app-controller"};

constexpr std::string_view kWalletRootPath = "m/44'/60'/0'";
constexpr std::string_view kWalletRootPrefix = "m/44'/60'/0'/";

std::string withoutRootPrefix(std::string path) {
  for (auto at = path.find(kWalletRootPrefix); at != std::string::npos; at = path.find(kWalletRootPrefix))
    path.erase(at, kWalletRootPrefix.size());
  return path;
}

}  // namespace

std::string buildMetadataWalletAccountsJson(const std::vector<records::quillet::QuilletWalletDto>& wallets) {
  return records::quillet::metadataWalletAccountsJson(wallets);
}

MetadataPaths parseMetadataAccountsPaths(const std::string& json) {
  MetadataPaths result;
  Json value;
  try {
    // The record reader: its depth limit, and ill-formed UTF-8 read as U+FFFD.
    value = records::treeFromText(json);
  } catch (const std::exception& error) {
    result.error = std::string("failed to parse quillet metadata accounts json: ") + error.what();
    return result;
  }
  if (!value.is_array()) return result;
  for (const auto& element : value) {
    if (!element.is_object()) continue;
    const auto path = element.find("path");
    if (path != element.end() && path->is_string()) result.paths.push_back(path->get<std::string>());
  }
  return result;
}

// The derivation answers by path relative to the wallet root; each answer completes
// the account of exactly that full path ("0/1" is m/44'/60'/0'/0/1, never .../10/1).
bool Module::prepareAccountsData(const std::string& extendedPublicKey, const std::string& accountsJson) {
  m_accountsData.clear();
  if (accountsJson.empty()) return true;
  try {
    m_accountsData = records::accounts::readAccountDataSeq(accountsJson);
  } catch (const std::exception& error) {
    kLog.error("error parsing account data json", {{"err", error.what()}});
    return false;
  }
  std::vector<std::string> relativePaths;
  for (const auto& account : m_accountsData)
    if (account.path.starts_with(kWalletRootPath)) relativePaths.push_back(withoutRootPrefix(account.path));
  const auto derived = m_controller->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(extendedPublicKey, relativePaths);
  if (derived.derivations.empty()) {
    kLog.error("failed to derive accounts");
    return false;
  }
  for (const auto& [relative, account] : derived.derivations) {
    const std::string fullPath = std::string(kWalletRootPrefix) + relative;
    auto entry = std::find_if(m_accountsData.begin(), m_accountsData.end(),
                              [&](const auto& data) { return data.path == fullPath; });
    if (entry == m_accountsData.end()) {
      kLog.error("account data not found for path", {{"path", relative}});
      return false;
    }
    entry->address = account.address;
    entry->publicKey = account.publicKey;
  }
  return true;
}

std::string Module::addKeyPairStoredOnQuillet() {
  std::vector<records::accounts::WalletAccountDto> accounts;
  accounts.reserve(m_accountsData.size());
  for (const auto& entry : m_accountsData) {
    records::accounts::WalletAccountDto account;
    account.name = entry.name;
    account.address = entry.address;
    account.keyUid = m_keyUid;
    account.path = entry.path;
    account.colorId = entry.colorId;
    account.publicKey = entry.publicKey;
    account.walletType = "seed";
    account.emoji = entry.emoji;
    accounts.push_back(std::move(account));
  }
  return m_controller->addNewColdWalletStoredKeypair(m_keyUid, m_keyPairName, m_extendedPublicKey, "veltrix-quillet",
                                                     m_masterKeyAddress, accounts);
}

}  // namespace quillet_management
