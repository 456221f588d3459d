// The profile's installations: the list, naming, pairing, unpairing and deleting one,
// and the calls that reach the paired devices (nothing to send to here). An id
// the profile has no installation of is an error to every call that names one.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/local/installations.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/profile_seed.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr const char* kUnknownInstallation = "installation not found";

// A missing setting and one that is not a string both give an empty text, which installationsTable
// takes as "not set yet".
std::string settingText(const ordered_json& settings, const char* key) {
  const auto it = settings.find(key);
  return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Harmless to repeat. The text primary key leaves SQLite's implicit rowid in place, and the list
// order relies on it.
void createTable(SqliteDb& db) {
  db.exec("CREATE TABLE IF NOT EXISTS installations (id TEXT PRIMARY KEY, record TEXT NOT NULL)");
}

// The table, with this device's row made on first use.
SqliteDb& installationsTable(MethodContext& c) {
  // The method handlers reach the table through here, so even a plain read may create the table,
  // the id setting and this device's row.
  SqliteDb& db = c.profile().db();
  createTable(db);
  const ordered_json settings = c.profile().settings();
  std::string ownId = settingText(settings, "installation-id");
  if (ownId.empty()) {
    // A profile stored without one (an older one) gets its id now, for good.
    ownId = randomUuid();
    c.profile().saveSetting("installation-id", ownId);
  }
  // The id can be in the settings while its row is missing, for example when the table was only
  // just created, so the row is checked apart from the setting.
  bool known = false;
  db.run("SELECT 1 FROM installations WHERE id = ?", {ownId}, [&](const SqliteDb::Row&) { known = true; });
  if (!known) {
    const ordered_json own = ownInstallation(ownId, settingText(settings, "public-key"), "");
    db.run("INSERT INTO installations (id, record) VALUES (?, ?)", {ownId, own.dump()});
  }
  return db;
}

// An unknown id leaves the record null and an unreadable text parses to a discarded value. Neither
// is an object, so both end in the same error and callers always get an object.
ordered_json storedInstallation(SqliteDb& db, const std::string& id) {
  ordered_json record;
  db.run("SELECT record FROM installations WHERE id = ?", {id},
         [&](const SqliteDb::Row& row) { record = ordered_json::parse(row.text(0), nullptr, false); });
  if (!record.is_object()) throw RpcFailure(kDomainError, kUnknownInstallation);
  return record;
}

// An UPDATE changes nothing when the id has no row, so callers load the record with
// storedInstallation first. The row keeps its rowid, and so its place in the list.
void store(SqliteDb& db, const ordered_json& record) {
  db.run("UPDATE installations SET record = ? WHERE id = ?", {record.dump(), record["id"].get<std::string>()});
}

// Builds the handler for both enabling and disabling, with the flag captured by value because the
// handler outlives this call. Setting the state a record already has is no error.
Method setEnabled(bool enabled) {
  return [enabled](MethodContext& c, const ordered_json& params) {
    SqliteDb& db = installationsTable(c);
    ordered_json record = storedInstallation(db, stringParam(params, 0));
    record["enabled"] = enabled;
    store(db, record);
    return ordered_json();
  };
}

ordered_json setName(MethodContext& c, const ordered_json& params) {
  SqliteDb& db = installationsTable(c);
  ordered_json record = storedInstallation(db, stringParam(params, 0));
  // A paired record is only guaranteed to have an id. Indexing a metadata value that is, say, a
  // string would throw, so anything but an object is replaced before the name is set.
  if (!record["metadata"].is_object()) record["metadata"] = ordered_json::object();
  record["metadata"]["name"] = stringParam(params, 1);
  store(db, record);
  return ordered_json();
}

ordered_json deleteInstallation(MethodContext& c, const ordered_json& params) {
  SqliteDb& db = installationsTable(c);
  const std::string id = stringParam(params, 0);
  // Called only for its error on an unknown id; the record itself is not needed.
  storedInstallation(db, id);
  // This device's row has to stay: installationsTable would make it again on the next call, with
  // an empty name and at the end of the list.
  if (id == settingText(c.profile().settings(), "installation-id"))
    throw RpcFailure(kDomainError, "this device's installation cannot be deleted");
  db.run("DELETE FROM installations WHERE id = ?", {id});
  return ordered_json();
}

// This device's own enabled row counts too, hence more than one: itself plus a disabled paired
// device gives 1 and false, itself plus an enabled one gives 2 and true. A record without the flag
// counts as disabled.
bool hasPairedDevices(MethodContext& c) {
  int enabled = 0;
  for (const auto& installation : installationsOf(c))
    if (installation.value("enabled", false)) ++enabled;
  return enabled > 1;
}

const MethodRegistration kInstallations{
    {"zephelext_getOurInstallations", [](MethodContext& c, const ordered_json&) { return installationsOf(c); }},
    {"zephelext_setInstallationName", setName},
    {"zephelext_enableInstallation", setEnabled(true)},
    {"zephelext_disableInstallation", setEnabled(false)},
    {"zephelext_deleteInstallation", deleteInstallation},
    // Other devices are reached only by a pairing here: nothing to send.
    {"zephelext_syncDevices",
     [](MethodContext& c, const ordered_json& params) {
       // The value is not used; reading it only checks the parameter.
       stringParam(params, 0);
       installationsTable(c);
       return ordered_json();
     }},
    {"zephelext_sendPairInstallation",
     [](MethodContext& c, const ordered_json&) {
       installationsTable(c);
       return ordered_json();
     }},
    {"accounts_hasPairedDevices", [](MethodContext& c, const ordered_json&) { return ordered_json(hasPairedDevices(c)); }},
};

}  // namespace

ordered_json ownInstallation(const std::string& id, const std::string& identity, const std::string& name) {
  return {{"id", id},
          {"identity", identity},
          {"version", 1},
          {"enabled", true},
          {"timestamp", nowMs()},
          {"metadata", {{"name", name}, {"deviceType", "linux"}, {"fcmToken", ""}}}};
}

// Rebuilds the table, since the list follows rowid and a row can only come first by being inserted
// first. Rows A, own, B become own, A, B. The rows are read into memory before the DELETE, and a
// stored row with this device's id gives way to `own`.
void putOwnInstallationFirst(SqliteDb& db, const ordered_json& own) {
  createTable(db);
  std::vector<std::pair<std::string, std::string>> brought;
  db.run("SELECT id, record FROM installations ORDER BY rowid", {},
         [&](const SqliteDb::Row& row) { brought.emplace_back(row.text(0), row.text(1)); });
  db.run("DELETE FROM installations", {});
  db.run("INSERT INTO installations (id, record) VALUES (?, ?)", {own["id"].get<std::string>(), own.dump()});
  for (const auto& [id, record] : brought)
    if (id != own["id"].get<std::string>())
      db.run("INSERT INTO installations (id, record) VALUES (?, ?)", {id, record});
}

// Oldest row first. A record that does not parse to an object is left out, so one damaged row does
// not make the whole list fail.
ordered_json installationsOf(MethodContext& c) {
  SqliteDb& db = installationsTable(c);
  ordered_json list = ordered_json::array();
  db.run("SELECT record FROM installations ORDER BY rowid", {}, [&](const SqliteDb::Row& row) {
    auto record = ordered_json::parse(row.text(0), nullptr, false);
    if (record.is_object()) list.push_back(std::move(record));
  });
  return list;
}

void addPairedInstallation(MethodContext& c, const ordered_json& installation) {
  if (!installation.is_object() || !installation.contains("id") || !installation["id"].is_string() ||
      installation["id"].get<std::string>().empty())
    throw RpcFailure(kInvalidParams, "an installation without an id");
  // Opening the table this way gives this device its row before the paired one is inserted.
  SqliteDb& db = installationsTable(c);
  // Pairing again with a known id replaces its whole record, including a name set here, but keeps
  // its place in the list.
  db.run("INSERT INTO installations (id, record) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET record = excluded.record",
         {installation["id"].get<std::string>(), installation.dump()});
  // The signal carries just this installation, in an array, not the full list.
  c.signal("messages.new", ordered_json{{"installations", ordered_json::array({installation})}});
}

}  // namespace local_backend
