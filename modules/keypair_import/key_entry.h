// What the user types into the keypair import popup to make a keypair fully operable:
// its private key or recovery phrase, each checked against the keypair being
// imported by the key UID of the account the accounts service makes of it. The
// authenticated step takes a secret only when it is that keypair's own, and checking
// a phrase never replaces the one entered to import. Secrets are wiped with the entry.
#pragma once

#include <memory>
#include <optional>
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
  // Keeps a non-empty phrase as the one to import, with the key UID of its account.
  void changeSeedPhrase(const std::string& seedPhrase);
  // Whether the phrase is the keypair's; the phrase to import stays as it was.
  bool validSeedPhrase(const std::string& seedPhrase) const;

  // The secret the authenticated step may send: the last one entered, when it is
  // the keypair's own; nothing otherwise.
  std::optional<std::string> seedPhraseToImport() const;
  std::optional<std::string> privateKeyToImport() const;

  // The identity of a new address-details request: a process-wide counter, so that
  // no two requests (of this popup or another) share one; and whether an answer's
  // identity is the latest request's.
  std::string nextDetailsRequestId();
  bool isLatestDetailsRequest(const std::string& uniqueId) const;

 private:
  std::string keyUidOfPhrase(const std::string& seedPhrase) const;

  std::shared_ptr<accounts::Service> m_accountsService;
  vlog::Logger m_log;
  std::string m_keypairKeyUid;
  std::string m_privateKey;
  std::string m_privateKeyUid;  // of the account made of m_privateKey
  std::string m_seedPhrase;
  std::string m_seedPhraseUid;  // of the account made of m_seedPhrase
  std::string m_detailsRequestId;
};

}  // namespace keypair_import
