// One profile's own database, <root>/standin/<keyUid>.sqlite, open from login to
// logout. Each domain keeps its tables here; this class holds the settings.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

class ProfileDb {
 public:
  ProfileDb(const std::string& path, std::string keyUid);

  const std::string& keyUid() const { return m_keyUid; }
  SqliteDb& db() { return m_db; }
  // A read-only connection to the same file, opened on first use: what it reads is the
  // last committed state, and reading it waits for no transaction of db(). One caller
  // at a time (the backend's reads lock).
  SqliteDb& reader();

  // The settings as one object, in the order the keys were first stored.
  nlohmann::ordered_json settings();
  void saveSetting(const std::string& key, const nlohmann::ordered_json& value);

 private:
  SqliteDb m_db;
  std::string m_keyUid;
  std::unique_ptr<SqliteDb> m_reader;  // closed before m_db
};

// Where the profile of that key UID keeps its database in the folder.
std::string profileDbPath(const std::string& folder, const std::string& keyUid);

}  // namespace local_backend
