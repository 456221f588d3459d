/*
 * Keeps JSON records in two SQLite tables and joins them again on reading. Writing a keypair
 * splits off its accounts and stores them one by one through putAccount; reading it looks up the
 * accounts by key UID and puts them back under "accounts". Writes are upserts, which leave a row's
 * rowid as it was, so lists ordered by rowid keep the order of first insertion even after an
 * update. The link between the tables is only the key_uid column, with no foreign key, so the
 * removing methods clear both sides themselves.
 */
#include "platform/backend/local/keypair_store.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace local_backend {

using nlohmann::ordered_json;

// One more than the highest position held, or 0 with no accounts: positions 0, 1 and 4 give 5, so
// gaps are not filled. An account whose record has no position counts as 0.
std::int64_t KeypairStore::nextPosition() {
  std::int64_t position = 0;
  for (const auto& keypair : keypairs())
    for (const auto& held : keypair.value("accounts", ordered_json::array()))
      position = std::max(position, held.value("position", std::int64_t{0}) + 1);
  for (const auto& watched : watchOnlyAccounts())
    position = std::max(position, watched.value("position", std::int64_t{0}) + 1);
  return position;
}

std::string lowerCase(std::string text) {
  // The cast through unsigned char is needed because tolower is undefined for negative char
  // values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool isAddress(const std::string& text) {
  // The size test comes first, so begin() + 2 is within the text when the digits are checked. The
  // prefix must be a lower-case "0x"; "0X" is refused.
  return text.size() == 42 && text.starts_with("0x") &&
         std::all_of(text.begin() + 2, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

KeypairStore::KeypairStore(SqliteDb& db) : m_db(db) {
  m_db.exec("CREATE TABLE IF NOT EXISTS keypairs (key_uid TEXT PRIMARY KEY, record TEXT NOT NULL)");
  m_db.exec("CREATE TABLE IF NOT EXISTS accounts (address TEXT PRIMARY KEY, key_uid TEXT NOT NULL, "
            "record TEXT NOT NULL)");
}

void KeypairStore::putKeypair(const ordered_json& keypair) {
  ordered_json record = keypair;
  // Taken out before the erase, so that accounts live only in their own table and keypair() can
  // rebuild the array from there.
  const ordered_json accounts = record.value("accounts", ordered_json::array());
  record.erase("accounts");
  m_db.run("INSERT INTO keypairs (key_uid, record) VALUES (?, ?) "
           "ON CONFLICT(key_uid) DO UPDATE SET record = excluded.record",
           {record.value("key-uid", ""), record.dump()});
  // Each account is filed under the key UID in its own record, not under the keypair's. Accounts
  // stored earlier but missing from this array stay.
  for (const auto& account : accounts) putAccount(account);
}

void KeypairStore::putAccount(const ordered_json& account) {
  m_db.run("INSERT INTO accounts (address, key_uid, record) VALUES (?, ?, ?) "
           "ON CONFLICT(address) DO UPDATE SET key_uid = excluded.key_uid, record = excluded.record",
           {lowerCase(account.value("address", "")), account.value("key-uid", ""), account.dump()});
}

std::optional<ordered_json> KeypairStore::account(const std::string& address) {
  std::optional<ordered_json> out;
  // The flags make unparsable text a discarded value instead of an exception, so the result is
  // filled whenever a row was found.
  m_db.run("SELECT record FROM accounts WHERE address = ?", {lowerCase(address)},
           [&](const SqliteDb::Row& row) { out = ordered_json::parse(row.text(0), nullptr, false); });
  return out;
}

ordered_json KeypairStore::accountsOf(const std::string& keyUid) {
  ordered_json out = ordered_json::array();
  m_db.run("SELECT record FROM accounts WHERE key_uid = ? ORDER BY rowid", {keyUid},
           [&](const SqliteDb::Row& row) { out.push_back(ordered_json::parse(row.text(0), nullptr, false)); });
  return out;
}

std::optional<ordered_json> KeypairStore::keypair(const std::string& keyUid) {
  std::optional<ordered_json> out;
  m_db.run("SELECT record FROM keypairs WHERE key_uid = ?", {keyUid},
           [&](const SqliteDb::Row& row) { out = ordered_json::parse(row.text(0), nullptr, false); });
  if (out) (*out)["accounts"] = accountsOf(keyUid);
  return out;
}

ordered_json KeypairStore::keypairs() {
  ordered_json out = ordered_json::array();
  std::vector<std::string> keyUids;
  // The UIDs are collected first, so that the queries of keypair() do not run inside this query's
  // row callback.
  m_db.run("SELECT key_uid FROM keypairs ORDER BY rowid", {},
           [&](const SqliteDb::Row& row) { keyUids.push_back(row.text(0)); });
  for (const auto& keyUid : keyUids)
    if (auto keypair = this->keypair(keyUid)) out.push_back(std::move(*keypair));
  return out;
}

bool KeypairStore::removeKeypair(const std::string& keyUid) {
  bool found = false;
  // Looked up before the deletes, since afterwards there is nothing left to tell whether the
  // keypair existed.
  m_db.run("SELECT 1 FROM keypairs WHERE key_uid = ?", {keyUid}, [&](const SqliteDb::Row&) { found = true; });
  m_db.run("DELETE FROM accounts WHERE key_uid = ?", {keyUid});
  m_db.run("DELETE FROM keypairs WHERE key_uid = ?", {keyUid});
  return found;
}

ordered_json KeypairStore::watchOnlyAccounts() { return accountsOf(""); }

void KeypairStore::removeAccount(const std::string& address) {
  const auto record = account(address);
  if (!record) return;
  const std::string keyUid = record->value("key-uid", "");
  m_db.run("DELETE FROM accounts WHERE address = ?", {lowerCase(address)});
  if (keyUid.empty()) return;
  bool left = false;
  // Runs after the delete, so any row found is another account that still needs the keypair.
  m_db.run("SELECT 1 FROM accounts WHERE key_uid = ? LIMIT 1", {keyUid}, [&](const SqliteDb::Row&) { left = true; });
  if (!left) m_db.run("DELETE FROM keypairs WHERE key_uid = ?", {keyUid});
}

}  // namespace local_backend
