// The wallet's keypairs and accounts in a profile's database: one row per keypair
// (its record without the accounts) and one per account (address in lower case),
// assembled into the keypair records the wallet reads.
#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

class KeypairStore {
 public:
  explicit KeypairStore(SqliteDb& db);

  // Stores a keypair record with its "accounts" array.
  void putKeypair(const nlohmann::ordered_json& keypair);
  void putAccount(const nlohmann::ordered_json& account);
  std::optional<nlohmann::ordered_json> account(const std::string& address);
  std::optional<nlohmann::ordered_json> keypair(const std::string& keyUid);
  nlohmann::ordered_json keypairs();
  // Removes the keypair and its accounts; false when there was none.
  bool removeKeypair(const std::string& keyUid);
  // The accounts of no keypair, in the order they were added.
  nlohmann::ordered_json watchOnlyAccounts();
  // The position after every stored account's, watch-only ones included.
  std::int64_t nextPosition();
  // Removes the account; its keypair goes with its last account.
  void removeAccount(const std::string& address);

 private:
  nlohmann::ordered_json accountsOf(const std::string& keyUid);
  SqliteDb& m_db;
};

std::string lowerCase(std::string text);
// "0x" and 40 hexadecimal digits, in either case: the form of an account's address.
bool isAddress(const std::string& text);

}  // namespace local_backend
