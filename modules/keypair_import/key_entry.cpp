#include "modules/keypair_import/key_entry.h"

#include "modules/shared_models/address_details_request.h"
#include "platform/common/secret_memory.h"
#include "records/accounts/generated_account_dto.h"
#include "services/accounts/service.h"

namespace keypair_import {

KeyEntry::KeyEntry(std::shared_ptr<accounts::Service> accountsService, std::string_view ownerTopic)
    : m_accountsService(std::move(accountsService)), m_log(ownerTopic) {}

KeyEntry::~KeyEntry() {
  platform::wipeSecret(m_privateKey);
  platform::wipeSecret(m_seedPhrase);
}

KeyEntry::PrivateKeyCheck KeyEntry::changePrivateKey(const std::string& privateKey) {
  PrivateKeyCheck check;
  if (privateKey.empty()) return check;
  platform::wipeSecret(m_privateKey);
  m_privateKey = privateKey;
  records::accounts::GeneratedAccountDto account;
  if (m_accountsService) account = m_accountsService->createAccountFromPrivateKey(privateKey);
  m_privateKeyUid = account.keyUid;
  platform::wipeSecret(account.privateKey);
  if (account.address.empty()) {
    m_privateKeyUid.clear();
    m_log.error("ki_unable to resolve an address from the provided private key");
    return check;
  }
  check.checked = true;
  check.matches = !m_keypairKeyUid.empty() && m_keypairKeyUid == m_privateKeyUid;
  if (!check.matches) {
    m_log.error("ki_entered private key doesn't refer to a keyapir being imported");
    return check;
  }
  check.address = account.address;
  check.publicKey = account.publicKey;
  return check;
}

std::string KeyEntry::keyUidOfPhrase(const std::string& seedPhrase) const {
  if (!m_accountsService || seedPhrase.empty()) return {};
  records::accounts::GeneratedAccountDto account = m_accountsService->createAccountFromMnemonic(seedPhrase, false);
  platform::wipeSecret(account.privateKey);
  platform::wipeSecret(account.mnemonic);
  return account.address.empty() ? std::string() : account.keyUid;
}

void KeyEntry::changeSeedPhrase(const std::string& seedPhrase) {
  if (seedPhrase.empty()) return;
  platform::wipeSecret(m_seedPhrase);
  m_seedPhrase = seedPhrase;
  m_seedPhraseUid = keyUidOfPhrase(seedPhrase);
  if (m_seedPhraseUid.empty()) m_log.error("ki_unable to create an account from the provided seed phrase");
}

bool KeyEntry::validSeedPhrase(const std::string& seedPhrase) const {
  const std::string keyUid = keyUidOfPhrase(seedPhrase);
  return !keyUid.empty() && keyUid == m_keypairKeyUid;
}

std::optional<std::string> KeyEntry::seedPhraseToImport() const {
  if (m_seedPhrase.empty() || m_keypairKeyUid.empty() || m_seedPhraseUid != m_keypairKeyUid) return std::nullopt;
  return m_seedPhrase;
}

std::optional<std::string> KeyEntry::privateKeyToImport() const {
  if (m_privateKey.empty() || m_keypairKeyUid.empty() || m_privateKeyUid != m_keypairKeyUid) return std::nullopt;
  return m_privateKey;
}

std::string KeyEntry::nextDetailsRequestId() {
  m_detailsRequestId = shared_models::nextAddressDetailsRequestId("keypair-import-");
  return m_detailsRequestId;
}

bool KeyEntry::isLatestDetailsRequest(const std::string& uniqueId) const {
  return !m_detailsRequestId.empty() && uniqueId == m_detailsRequestId;
}

}  // namespace keypair_import
