// The keys of the profile's other keypairs that this device holds: a keypair's
// recovery phrase or private key, each sealed with AES-256-GCM under a key made from
// the password text (as received) and a salt of its own. A keypair whose keys are
// not here is one this device cannot sign with.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/local/sqlite_db.h"
#include "platform/keykit/byte_codec.h"

namespace local_backend {

class KeypairSecrets {
 public:
  explicit KeypairSecrets(SqliteDb& db);

  // Seals the secret (a phrase, or a private key as hex) of the keypair under the password.
  void put(const std::string& keyUid, const std::string& secret, const std::string& password);
  // The secret in the clear; nothing when it is not held or the password does not open it.
  std::optional<std::string> open(const std::string& keyUid, const std::string& password);
  bool holds(const std::string& keyUid);
  // The private key of the held keypair's account under `path` ("m" for a keypair of
  // one private key); nothing when the keys are not held, the password does not open
  // them or the path gives no key.
  std::optional<keykit::Bytes> accountKey(const std::string& keyUid, const std::string& path, const std::string& password);

 private:
  SqliteDb& m_db;
};

// The key UID of a secret: a valid recovery phrase, or a private key as hex with or
// without "0x"; nothing for anything else.
std::optional<std::string> keyUidOfSecret(const std::string& secret);

}  // namespace local_backend
