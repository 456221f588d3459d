// One profile's own database, <root>/standin/<keyUid>.sqlite, open from login to
// logout. Each domain keeps its tables here; this class holds the settings.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

class ProfileDb {
 public:
  ProfileDb(const std::string& path, std::string keyUid);

  const std::string& keyUid() const { return m_keyUid; }
  SqliteDb& db() { return m_db; }

  // The settings as one object, in the order the keys were first stored.
  nlohmann::ordered_json settings();
  void saveSetting(const std::string& key, const nlohmann::ordered_json& value);

 private:
  SqliteDb m_db;
  std::string m_keyUid;
};

// Where the profile of that key UID keeps its database in the folder.
std::string profileDbPath(const std::string& folder, const std::string& keyUid);

}  // namespace local_backend
