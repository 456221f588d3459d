// What the user types into the keypair import popup to make a keypair fully operable:
// its private key or recovery phrase, each checked against the keypair being imported
// by the key UID of the account the accounts service makes of it. The last key and
// the last phrase entered or checked are kept, with the key UID of the account made
// of the last of them, for the authenticated step. Secrets are wiped with the entry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/log/log.h"

namespace accounts { class Service; }

namespace keypair_import {

class KeyEntry {
 public:
  // `ownerTopic` is the log topic of the module's owner (a text that lives for good).
  KeyEntry(std::shared_ptr<accounts::Service> accountsService, std::string_view ownerTopic);
  ~KeyEntry();
  KeyEntry(const KeyEntry&) = delete;
  KeyEntry& operator=(const KeyEntry&) = delete;

  // The key UID of the keypair being imported (the selected keypair's).
  void setKeypairKeyUid(const std::string& keyUid) { m_keypairKeyUid = keyUid; }
  const std::string& keypairKeyUid() const { return m_keypairKeyUid; }

  // What a typed private key shows: whether it was checked at all (an empty key, or
  // one no account comes from, is not: the match mark keeps its value), whether it
  // is the keypair's, and then its account's address and public key.
  struct PrivateKeyCheck {
    bool checked = false;
    bool matches = false;
    std::string address;
    std::string publicKey;
  };
  PrivateKeyCheck changePrivateKey(const std::string& privateKey);
  // Keeps a non-empty phrase, with the key UID of its account.
  void changeSeedPhrase(const std::string& seedPhrase);
  // Keeps the phrase (an empty one too) with the key UID of its account, and tells
  // whether that is the keypair's.
  bool validSeedPhrase(const std::string& seedPhrase);

  // What the authenticated step sends: the last key and phrase kept, and the key UID
  // of the account made of the last secret entered (empty when none came of it).
  const std::string& privateKey() const { return m_privateKey; }
  const std::string& seedPhrase() const { return m_seedPhrase; }
  const std::string& generatedKeyUid() const { return m_generatedKeyUid; }

  // The identity of a new address-details request (the current second, so requests
  // within one second share it); and whether an answer's identity is the latest
  // request's.
  std::string nextDetailsRequestId();
  bool isLatestDetailsRequest(const std::string& uniqueId) const;

 private:
  std::string keyUidOfPhrase(const std::string& seedPhrase) const;

  std::shared_ptr<accounts::Service> m_accountsService;
  vlog::Logger m_log;
  std::string m_keypairKeyUid;
  std::string m_privateKey;
  std::string m_seedPhrase;
  // Of the account made of the last key or phrase kept.
  std::string m_generatedKeyUid;
  std::string m_detailsRequestId;
};

}  // namespace keypair_import
