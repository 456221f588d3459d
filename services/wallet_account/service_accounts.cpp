// The store's lookups and the backend reads that copy into it.
#include "services/wallet_account/service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/utils/ascii_case.h"
#include "qml_bridge/debouncer.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kDefaultWalletPath = "m/44'/60'/0'/0/";
constexpr std::string_view kQuilletColdWallet = "veltrix-quillet";

std::size_t countOf(std::string_view text, char c) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), c)); }

}  // namespace

AccountRef Service::getAccountByAddress(const std::string& address) const {
  if (const auto it = m_watchOnlyAccounts.find(address); it != m_watchOnlyAccounts.end()) return it->second;
  for (const auto& [keyUid, keypair] : m_keypairs) {
    AccountRef found;
    int matches = 0;
    for (const AccountRef& account : keypair->accounts) {
      if (!equalsIgnoringAsciiCase(account->address, address)) continue;
      found = account;
      ++matches;
    }
    if (matches == 1) return found;
  }
  return nullptr;
}

void Service::clearAssetsLoading(const std::string& address) {
  if (const AccountRef account = getAccountByAddress(address)) account->assetsLoading = false;
}

KeypairRef Service::getKnownKeypairByKeyUid(const std::string& keyUid) {
  if (!m_keypairsRead)
    for (const KeypairRef& keypair : readKeypairs())
      if (!m_keypairs.contains(keypair->keyUid)) storeKeypair(keypair);
  const auto it = m_keypairs.find(keyUid);
  return it == m_keypairs.end() ? nullptr : it->second;
}

std::vector<KeypairRef> Service::getKnownKeypairs() const {
  std::vector<KeypairRef> keypairs;
  keypairs.reserve(m_keypairs.size());
  for (const auto& [keyUid, keypair] : m_keypairs) keypairs.push_back(keypair);
  return keypairs;
}

KeypairRef Service::getKeypairByKeyUid(const std::string& keyUid) const {
  if (keyUid.empty()) return nullptr;
  try {
    const auto response = callPrivateRPC("accounts_getKeypairByKeyUID", Json::array({keyUid}));
    return records::accounts::toKeypairDto(response.result);
  } catch (const std::exception& error) {
    log().info("no known keypair", {{"keyUid", keyUid},
                                    {"procName", std::string("getKeypairByKeyUid")},
                                    {"errName", exceptionTypeName(error)},
                                    {"errDesription", std::string(error.what())}});
    return nullptr;
  }
}

void Service::replaceKeypair(const KeypairDto& keypair) {
  if (keypair.keyUid.empty()) {
    log().error("trying to replace a keypair with empty keyUid");
    return;
  }
  const auto it = m_keypairs.find(keypair.keyUid);
  if (it == m_keypairs.end()) {
    log().error("trying to replace a non existing keypair");
    return;
  }
  KeypairDto& stored = *it->second;
  stored.name = keypair.name;
  stored.lastUsedDerivationIndex = keypair.lastUsedDerivationIndex;
  stored.syncedFrom = keypair.syncedFrom;
  stored.removed = keypair.removed;
  stored.xpub = keypair.xpub;
  stored.coldWallet = keypair.coldWallet;
  for (const AccountRef& account : stored.accounts) {
    const auto match = std::find_if(keypair.accounts.begin(), keypair.accounts.end(), [&](const AccountRef& given) {
      return given && equalsIgnoringAsciiCase(given->address, account->address);
    });
    if (match == keypair.accounts.end()) continue;
    account->name = (*match)->name;
    account->colorId = (*match)->colorId;
    account->emoji = (*match)->emoji;
    account->operable = (*match)->operable;
    account->removed = (*match)->removed;
  }
}

void Service::updateAccountsPositions() {
  std::vector<AccountRef> accounts;
  try {
    const Json result = callPrivateRPC("accounts_getAccounts", Json::array()).result;
    if (result.is_array())
      for (const Json& element : result) {
        AccountRef account = records::accounts::toWalletAccountDto(element);
        if (!account->isChat) accounts.push_back(std::move(account));
      }
  } catch (const std::exception& error) {
    logFailure("getAccounts", error);
    accounts.clear();
  }
  for (const AccountRef& read : accounts)
    if (const AccountRef stored = getAccountByAddress(read->address)) stored->position = read->position;
}

std::vector<AccountRef> Service::getWalletAccounts() const {
  std::vector<AccountRef> accounts;
  for (const auto& [keyUid, keypair] : m_keypairs) {
    const bool profile = keypair->keypairType == "profile";
    for (const AccountRef& account : keypair->accounts)
      if (!profile || !account->isChat) accounts.push_back(account);
  }
  for (const auto& [address, account] : m_watchOnlyAccounts) accounts.push_back(account);
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](const AccountRef& a, const AccountRef& b) { return a->position < b->position; });
  return accounts;
}

std::vector<std::string> Service::getWalletAddresses() const {
  std::vector<std::string> addresses;
  for (const AccountRef& account : getWalletAccounts()) addresses.push_back(account->address);
  return addresses;
}

KeypairRef Service::getKeypairByAccountAddress(const std::string& address) const {
  for (const auto& [keyUid, keypair] : m_keypairs)
    for (const AccountRef& account : keypair->accounts)
      if (equalsIgnoringAsciiCase(account->address, address)) return keypair;
  return nullptr;
}

std::vector<AccountRef> Service::getAccountsByAddresses(const std::vector<std::string>& addresses) const {
  std::vector<AccountRef> accounts;
  for (const std::string& address : addresses)
    if (AccountRef account = getAccountByAddress(address)) accounts.push_back(std::move(account));
  return accounts;
}

bool Service::isQuilletAccount(const AccountRef& account) const {
  if (!account || account->keyUid.empty() || account->path.empty()) return false;
  const std::string_view path = account->path;
  if (!path.starts_with(kDefaultWalletPath) || countOf(path, '\'') != 3 || countOf(path, '/') != 5) return false;
  const auto it = m_keypairs.find(account->keyUid);
  return it != m_keypairs.end() && it->second->coldWallet == kQuilletColdWallet;
}

void Service::buildAllTokens(const std::vector<std::string>& addresses) { buildAllTokens(addresses, true); }

void Service::buildAllTokens(const std::vector<std::string>& addresses, bool forceRefresh) {
  if (m_buildTokensDebouncer) m_buildTokensDebouncer->callMergingStrings(addresses, forceRefresh);
}

}  // namespace wallet_account
