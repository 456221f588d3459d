#include "platform/backend/local/profile_db.h"

#include <filesystem>

namespace local_backend {

using nlohmann::ordered_json;

ProfileDb::ProfileDb(const std::string& path, std::string keyUid) : m_db(path), m_keyUid(std::move(keyUid)) {
  m_db.exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

SqliteDb& ProfileDb::reader() {
  if (!m_reader) m_reader = std::make_unique<SqliteDb>(m_db.path(), SqliteDb::Access::ReadOnly);
  return *m_reader;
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
