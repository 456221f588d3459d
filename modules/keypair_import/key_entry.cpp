/*
 * Makes an account of a typed private key or recovery phrase through the accounts service and
 * compares its key UID with that of the keypair being imported. Key and phrase have their own
 * fields but share m_generatedKeyUid, so the last one entered decides it. The keypair's key UID
 * must be set before a check, because the comparison reads it at that moment.
 */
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
  platform::wipeSecret(account.privateKey);
  // An empty address is the sign that no account came out. The key UID is then emptied, so one
  // left by an earlier key cannot be paired with the key just stored.
  m_generatedKeyUid = account.address.empty() ? std::string() : account.keyUid;
  if (account.address.empty()) {
    m_log.error("ki_unable to resolve an address from the provided private key");
    return check;
  }
  check.checked = true;
  check.matches = m_keypairKeyUid == m_generatedKeyUid;
  if (!check.matches) {
    m_log.error("ki_entered private key doesn't refer to a keyapir being imported");
    return check;
  }
  check.address = account.address;
  check.publicKey = account.publicKey;
  return check;
}

// Wipes the account's copies of the key and the phrase before returning; only the key UID leaves.
std::string KeyEntry::keyUidOfPhrase(const std::string& seedPhrase) const {
  if (!m_accountsService) return {};
  records::accounts::GeneratedAccountDto account = m_accountsService->createAccountFromMnemonic(seedPhrase, false);
  platform::wipeSecret(account.privateKey);
  platform::wipeSecret(account.mnemonic);
  return account.address.empty() ? std::string() : account.keyUid;
}

void KeyEntry::changeSeedPhrase(const std::string& seedPhrase) {
  if (seedPhrase.empty()) return;
  platform::wipeSecret(m_seedPhrase);
  m_seedPhrase = seedPhrase;
  m_generatedKeyUid = keyUidOfPhrase(seedPhrase);
  if (m_generatedKeyUid.empty()) m_log.error("ki_unable to create an account from the provided seed phrase");
}

bool KeyEntry::validSeedPhrase(const std::string& seedPhrase) {
  platform::wipeSecret(m_seedPhrase);
  m_seedPhrase = seedPhrase;
  m_generatedKeyUid = keyUidOfPhrase(seedPhrase);
  return m_generatedKeyUid == m_keypairKeyUid;
}

std::string KeyEntry::nextDetailsRequestId() {
  m_detailsRequestId = shared_models::newAddressDetailsRequestId();
  return m_detailsRequestId;
}

bool KeyEntry::isLatestDetailsRequest(const std::string& uniqueId) const {
  // Before the first request the stored identity is empty; without the first test an answer with
  // an empty identity would pass as the latest.
  return !m_detailsRequestId.empty() && uniqueId == m_detailsRequestId;
}

}  // namespace keypair_import
