// ENS names, table ens_usernames: the profile's usernames by chain, in the order
// added (adding one again keeps its place), and table ens_owned: the names the
// default account owns on the simulated chains, set by the action ensOwned {name}
// (a bare label is a product name under ".veltrix.eth"). Every other name has no
// owner, so it is free; a known name resolves through one fixed resolver. No address
// has a name (ens_getName answers null, as the registry does for an unknown address).
#include <cstdint>
#include <string>

#include "platform/backend/local/ens_names.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/wallet_balances.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Answered by resolver for a name in neither table and by ownerOf for a name without a row in
// ens_owned.
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";
constexpr const char* kResolver = "0x4976fb03c32e5b8cfe2b6ccb31c09ba78ebaba41";
constexpr const char* kRegistrar = "0xdb5ac1a559b02e12f29fc0ec0e37be8e046def49";
constexpr const char* kParentDomain = ".veltrix.eth";

// The functions here reach both tables through this one, so the tables exist before any statement
// names them; with IF NOT EXISTS a repeated call changes nothing.
SqliteDb& ensDb(MethodContext& c) {
  SqliteDb& db = c.profile().db();
  // The key is the pair, so one username may stand under several chains but once under each. The
  // table keeps its implicit rowid, which getEnsUsernames sorts by.
  db.exec("CREATE TABLE IF NOT EXISTS ens_usernames (chain_id INTEGER NOT NULL, username TEXT NOT NULL, "
          "PRIMARY KEY (chain_id, username))");
  // No chain column: a name has one owner, the same on every chain.
  db.exec("CREATE TABLE IF NOT EXISTS ens_owned (name TEXT PRIMARY KEY, owner TEXT NOT NULL)");
  return db;
}

// Takes JSON integers only: 1 passes, "1" and 1.0 fail.
std::int64_t chainParam(const ordered_json& params) {
  const ordered_json& value = param(params, 0);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter 0 is not a chain id");
  return value.get<std::int64_t>();
}

// "alice" becomes "alice.veltrix.eth", while "alice.eth" stays as it is. Both writers of ens_owned
// store names in this form; ownerOf and isKnown compare the name exactly as given.
std::string fullName(std::string name) {
  return name.ends_with(".eth") ? name : name + kParentDomain;
}

// A row in either table is enough, and a username added on one chain counts as known on all of
// them. The name is bound twice, once for each half of the UNION.
bool isKnown(SqliteDb& db, const std::string& name) {
  bool known = false;
  db.run("SELECT 1 FROM ens_usernames WHERE username = ? UNION SELECT 1 FROM ens_owned WHERE name = ?", {name, name},
         [&](const SqliteDb::Row&) { known = true; });
  return known;
}

ordered_json getEnsUsernames(MethodContext& c, const ordered_json&) {
  ordered_json names = ordered_json::array();
  ensDb(c).run("SELECT chain_id, username FROM ens_usernames ORDER BY rowid", {}, [&](const SqliteDb::Row& row) {
    names.push_back(ordered_json{{"chainId", row.integer(0)}, {"username", row.text(1)}});
  });
  return names;
}

ordered_json addUsername(MethodContext& c, const ordered_json& params) {
  const std::int64_t chainId = chainParam(params);
  const std::string username = stringParam(params, 1);
  if (username.empty()) throw RpcFailure(kInvalidParams, "an empty username");
  // A duplicate is ignored rather than replaced: a replaced row would get a new rowid and move to
  // the end of the list.
  ensDb(c).run("INSERT OR IGNORE INTO ens_usernames (chain_id, username) VALUES (?, ?)", {static_cast<long long>(chainId), username});
  return ordered_json();
}

ordered_json removeUsername(MethodContext& c, const ordered_json& params) {
  const std::int64_t chainId = chainParam(params);
  // Removes the username from this chain only; a pair that is not there deletes nothing and gets
  // the same null answer.
  ensDb(c).run("DELETE FROM ens_usernames WHERE chain_id = ? AND username = ?", {static_cast<long long>(chainId), stringParam(params, 1)});
  return ordered_json();
}

ordered_json resolver(MethodContext& c, const ordered_json& params) {
  // The chain id is checked but does not affect the answer.
  chainParam(params);
  return ordered_json(isKnown(ensDb(c), stringParam(params, 1)) ? kResolver : kZeroAddress);
}

ordered_json ownerOf(MethodContext& c, const ordered_json& params) {
  chainParam(params);
  // Stands unless the query finds a row; the name is the primary key, so at most one can replace
  // it.
  std::string owner = kZeroAddress;
  ensDb(c).run("SELECT owner FROM ens_owned WHERE name = ?", {stringParam(params, 1)},
               [&](const SqliteDb::Row& row) { owner = row.text(0); });
  return ordered_json(owner);
}

// {name}: the default account becomes the owner of the name.
void ensOwned(MethodContext& c, const ordered_json& args) {
  const auto it = args.find("name");
  // The type is tested before the text is read, so a name that is not a string gets this failure
  // instead of a JSON type error.
  if (it == args.end() || !it->is_string() || it->get<std::string>().empty())
    throw RpcFailure(kInvalidParams, "ensOwned needs a name");
  const std::string owner = wallet_balances::defaultAccount(c.profile());
  if (owner.empty()) throw RpcFailure(kDomainError, "the profile has no default account");
  // A name already owned passes to the new owner; its row is updated, not doubled.
  ensDb(c).run("INSERT INTO ens_owned (name, owner) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET owner = excluded.owner",
               {fullName(it->get<std::string>()), owner});
}

}  // namespace

// Unlike the action ensOwned, an empty name or owner is passed over silently, and the owner is the
// caller's choice rather than the default account.
void ensNameRegistered(MethodContext& c, const std::string& name, const std::string& owner) {
  if (name.empty() || owner.empty()) return;
  ensDb(c).run("INSERT INTO ens_owned (name, owner) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET owner = excluded.owner",
               {fullName(name), owner});
}

namespace {

const MethodRegistration kEns{
    {"ens_getName",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 1);
       return ordered_json();
     }},
    {"ens_getEnsUsernames", getEnsUsernames},
    {"ens_add", addUsername},
    {"ens_remove", removeUsername},
    {"ens_resolver", resolver},
    {"ens_ownerOf", ownerOf},
    {"ens_expireAt",
     [](MethodContext&, const ordered_json& params) {
       chainParam(params);
       stringParam(params, 1);
       // A hex string, not a number, and the same for owned and free names.
       return ordered_json("0x0");
     }},
    {"ens_getRegistrarAddress",
     [](MethodContext&, const ordered_json& params) {
       chainParam(params);
       return ordered_json(kRegistrar);
     }},
};

const ActionRegistration kEnsActions{{"ensOwned", ensOwned}};

}  // namespace
}  // namespace local_backend
