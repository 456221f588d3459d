// The list of profiles: <root>/standin/profiles.sqlite, one row per profile holding
// its account record (the AccountDto form) beside its key UID.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

class ProfileStore {
 public:
  explicit ProfileStore(const std::string& path);

  nlohmann::ordered_json accounts();  // in creation order
  std::optional<nlohmann::ordered_json> account(const std::string& keyUid);
  void put(const std::string& keyUid, const nlohmann::ordered_json& account);
  bool remove(const std::string& keyUid);
  SqliteDb& db() { return m_db; }

 private:
  SqliteDb m_db;
};

// True for "0x" followed by 64 hex digits: the only key UIDs that name files.
bool isKeyUid(const std::string& text);

}  // namespace local_backend
