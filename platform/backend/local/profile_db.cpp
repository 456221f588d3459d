#include "platform/backend/local/profile_db.h"

#include <filesystem>

namespace local_backend {

using nlohmann::ordered_json;

ProfileDb::ProfileDb(const std::string& path, std::string keyUid) : m_db(path), m_keyUid(std::move(keyUid)) {
  m_db.exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

std::string ProfileDb::read(const std::function<std::string(SqliteDb&)>& read) {
  std::unique_ptr<SqliteDb> reader;
  {
    std::lock_guard lock(m_readersMutex);
    if (!m_idleReaders.empty()) {
      reader = std::move(m_idleReaders.back());
      m_idleReaders.pop_back();
    }
  }
  if (!reader) reader = std::make_unique<SqliteDb>(m_db.path(), SqliteDb::Access::ReadOnly);
  // Given back also when the read throws: the connection stays sound. An idle one keeps
  // no cached pages: the reads are few and long (the chats of a login), and each
  // connection's cache of the large tables it read stayed resident beside the writer's.
  struct GiveBack {
    ProfileDb& profile;
    std::unique_ptr<SqliteDb>& reader;
    ~GiveBack() {
      reader->releaseMemory();
      std::lock_guard lock(profile.m_readersMutex);
      profile.m_idleReaders.push_back(std::move(reader));
    }
  } giveBack{*this, reader};
  return read(*reader);
}

ordered_json ProfileDb::settings() {
  ordered_json out = ordered_json::object();
  m_db.run("SELECT key, value FROM settings ORDER BY rowid", {},
           [&](const SqliteDb::Row& row) { out[row.text(0)] = ordered_json::parse(row.text(1)); });
  return out;
}

void ProfileDb::saveSetting(const std::string& key, const ordered_json& value) {
  m_db.run("INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
           {key, value.dump()});
}

std::string profileDbPath(const std::string& folder, const std::string& keyUid) {
  return (std::filesystem::path(folder) / (keyUid + ".sqlite")).string();
}

}  // namespace local_backend
