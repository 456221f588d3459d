// The wallet's saved addresses, table saved_addresses: one named address per address
// and network kind (main or test), kept in the order first saved. Saving again
// replaces the entry in place; deleting takes it out. Each change is told as
// "messages.new" with the changed entry ("removed" true for a deletion), as a paired
// device's sync would be. Twenty entries fit each kind.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Applied per is_test value, so main and test entries do not use up each other's room.
constexpr long long kCapacity = 20;

// Every handler reaches the table through here, so it exists before the first query whichever
// method is called first; IF NOT EXISTS makes the repeated calls harmless.
SqliteDb& savedDb(MethodContext& c) {
  SqliteDb& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS saved_addresses (address TEXT NOT NULL, is_test INTEGER NOT NULL, "
          "record TEXT NOT NULL, PRIMARY KEY (address, is_test))");
  return db;
}

// Strict, unlike the flag reading in remainingCapacity: a value that is not a boolean is refused,
// so a deletion does not fall back to one kind by default.
bool flagParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_boolean()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not a boolean");
  return value.get<bool>();
}

// A missing key or a value of another type gives an empty string instead of an error.
std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The entry as stored and answered: the eight keys of a saved address.
ordered_json entryOf(const ordered_json& asked) {
  const auto flag = [&](const char* key) {
    const auto it = asked.find(key);
    return it != asked.end() && it->is_boolean() && it->get<bool>();
  };
  const auto created = asked.find("createdAt");
  // Built key by key, so unknown keys in the request are not stored. "removed" starts as false
  // whatever the caller sent, and a createdAt that is not an integer, such as 1.5 or "5", becomes
  // 0.
  return ordered_json{{"name", textOf(asked, "name")},
                      {"address", textOf(asked, "address")},
                      {"mixedcaseAddress", textOf(asked, "mixedcaseAddress")},
                      {"ens", textOf(asked, "ens")},
                      {"colorId", textOf(asked, "colorId")},
                      {"isTest", flag("isTest")},
                      {"createdAt", created != asked.end() && created->is_number_integer() ? created->get<std::int64_t>() : 0},
                      {"removed", false}};
}

ordered_json getSavedAddresses(MethodContext& c, const ordered_json&) {
  ordered_json entries = ordered_json::array();
  // The upsert updates a row in place and keeps its rowid, which is what holds an entry's position
  // here when it is saved again.
  savedDb(c).run("SELECT record FROM saved_addresses ORDER BY rowid", {},
                 [&](const SqliteDb::Row& row) { entries.push_back(ordered_json::parse(row.text(0))); });
  return entries;
}

ordered_json upsertSavedAddress(MethodContext& c, const ordered_json& params) {
  const ordered_json& asked = param(params, 0);
  if (!asked.is_object()) throw RpcFailure(kInvalidParams, "a saved address object expected");
  ordered_json entry = entryOf(asked);
  // Only the key column is lowercased, so two spellings differing in case meet in one row; the
  // record keeps the address as it was sent.
  const std::string address = lowerCase(entry["address"].get<std::string>());
  // 42 is "0x" plus 40 characters. A missing address arrives here as an empty string and is
  // refused too.
  if (address.size() != 42 || !address.starts_with("0x")) throw RpcFailure(kInvalidParams, "not an address: " + address);
  const long long test = entry["isTest"].get<bool>() ? 1 : 0;
  SqliteDb& db = savedDb(c);
  bool known = false;
  long long stored = 0;
  db.run("SELECT 1 FROM saved_addresses WHERE address = ? AND is_test = ?", {address, test},
         [&](const SqliteDb::Row&) { known = true; });
  db.run("SELECT COUNT(*) FROM saved_addresses WHERE is_test = ?", {test},
         [&](const SqliteDb::Row& row) { stored = row.integer(0); });
  // Only a new address needs room: with 20 stored, saving one of them again passes and a 21st is
  // refused. Throwing before the insert leaves the table unchanged and sends no signal.
  if (!known && stored >= kCapacity) throw RpcFailure(kDomainError, "no room for another saved address");
  db.run("INSERT INTO saved_addresses (address, is_test, record) VALUES (?, ?, ?) "
         "ON CONFLICT(address, is_test) DO UPDATE SET record = excluded.record",
         {address, test, entry.dump()});
  // Sent after the write, so a failed insert announces nothing.
  c.signal("messages.new", ordered_json{{"savedAddresses", ordered_json::array({entry})}});
  return ordered_json();
}

ordered_json deleteSavedAddress(MethodContext& c, const ordered_json& params) {
  const std::string address = lowerCase(stringParam(params, 0));
  const long long test = flagParam(params, 1) ? 1 : 0;
  SqliteDb& db = savedDb(c);
  // Read before the DELETE, because the signal carries the whole entry and the row is gone
  // afterwards.
  std::optional<ordered_json> entry;
  db.run("SELECT record FROM saved_addresses WHERE address = ? AND is_test = ?", {address, test},
         [&](const SqliteDb::Row& row) { entry = ordered_json::parse(row.text(0)); });
  // Deleting an address that is not stored succeeds with a null result and no signal.
  if (!entry) return ordered_json();
  db.run("DELETE FROM saved_addresses WHERE address = ? AND is_test = ?", {address, test});
  (*entry)["removed"] = true;
  c.signal("messages.new", ordered_json{{"savedAddresses", ordered_json::array({*entry})}});
  return ordered_json();
}

ordered_json remainingCapacity(MethodContext& c, const ordered_json& params) {
  // Missing or non-boolean parameters count as false, the main kind.
  const long long test = params.is_array() && !params.empty() && params[0].is_boolean() && params[0].get<bool>() ? 1 : 0;
  long long stored = 0;
  savedDb(c).run("SELECT COUNT(*) FROM saved_addresses WHERE is_test = ?", {test},
                 [&](const SqliteDb::Row& row) { stored = row.integer(0); });
  // With 3 test entries stored, a call with [true] gives 20 - 3 = 17.
  return kCapacity - stored;
}

const MethodRegistration kSavedAddresses{
    {"zephelext_getSavedAddresses", getSavedAddresses},
    {"zephelext_upsertSavedAddress", upsertSavedAddress},
    {"zephelext_deleteSavedAddress", deleteSavedAddress},
    {"zephelext_remainingCapacityForSavedAddresses", remainingCapacity},
};

}  // namespace
}  // namespace local_backend
