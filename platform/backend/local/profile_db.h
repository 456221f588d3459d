// One profile's own database, <root>/standin/<keyUid>.sqlite, open from login to
// logout. Each domain keeps its tables here; this class holds the settings.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

class ProfileDb {
 public:
  ProfileDb(const std::string& path, std::string keyUid);

  const std::string& keyUid() const { return m_keyUid; }
  SqliteDb& db() { return m_db; }
  // Runs `read` on a read-only connection to the same file, one of its own while it runs
  // (an idle one, or one opened for it and kept for the next read): what it reads is
  // the last committed state, and it waits for no transaction of db() nor other read.
  std::string read(const std::function<std::string(SqliteDb&)>& read);

  // The settings as one object, in the order the keys were first stored.
  nlohmann::ordered_json settings();
  void saveSetting(const std::string& key, const nlohmann::ordered_json& value);

 private:
  SqliteDb m_db;
  std::string m_keyUid;
  std::mutex m_readersMutex;
  std::vector<std::unique_ptr<SqliteDb>> m_idleReaders;  // closed before m_db
};

// Where the profile of that key UID keeps its database in the folder.
std::string profileDbPath(const std::string& folder, const std::string& keyUid);

}  // namespace local_backend
