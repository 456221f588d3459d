/*
 * Keeps the connector's lasting state in two tables of the profile's database and its recent
 * answers in a list in memory. openRequest writes a row with an empty outcome, and closeRequest
 * checks that row, fills in the outcome, adds a line to the list and hands back the stored event.
 * noteRead adds to the same list without touching a table. The tables are created on access, so no
 * separate setup call has to come first.
 */
#include "platform/backend/local/connector_store.h"

#include <deque>
#include <mutex>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend::connector_store {
namespace {

using nlohmann::ordered_json;

constexpr std::size_t kKeptAnswers = 50;

// Guards g_answers, which belongs to the process and not to a profile: its lines stay when another
// profile logs in and are gone when the process ends.
std::mutex g_answersMutex;
std::deque<std::string> g_answers;

// The empty default of outcome marks a request as open; closeRequest reads any other text as
// already answered.
SqliteDb& requestsDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS connector_requests (requestId TEXT PRIMARY KEY, kind TEXT NOT NULL, "
          "request TEXT NOT NULL, outcome TEXT NOT NULL DEFAULT '')");
  return db;
}

void noteAnswer(const std::string& line) {
  std::lock_guard lock(g_answersMutex);
  g_answers.push_back(line);
  while (g_answers.size() > kKeptAnswers) g_answers.pop_front();
}

}  // namespace

SqliteDb& dappsDb(MethodContext& c) {
  auto& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS connector_dapps (url TEXT NOT NULL, clientId TEXT NOT NULL, "
          "name TEXT NOT NULL, iconUrl TEXT NOT NULL, chains TEXT NOT NULL, sharedAccount TEXT NOT NULL, "
          "PRIMARY KEY (url, clientId))");
  return db;
}

// The primary key on url and client allows one row at most, so the callback runs once or not at
// all.
std::optional<ordered_json> permission(MethodContext& c, const std::string& url, const std::string& clientId) {
  std::optional<ordered_json> dapp;
  dappsDb(c).run("SELECT url, name, iconUrl, chains, sharedAccount, clientId FROM connector_dapps "
                 "WHERE url = ? AND clientId = ?",
                 {url, clientId}, [&](const SqliteDb::Row& row) {
                   // With exceptions turned off, text that does not parse gives a discarded value.
                   // That is no array either, so the dapp keeps its permission with an empty chain
                   // list.
                   ordered_json chains = ordered_json::parse(row.view(3), nullptr, false);
                   if (!chains.is_array()) chains = ordered_json::array();
                   dapp = ordered_json{{"url", row.text(0)},          {"name", row.text(1)},
                                       {"iconUrl", row.text(2)},      {"chains", chains},
                                       {"sharedAccount", row.text(4)}, {"clientId", row.text(5)}};
                 });
  return dapp;
}

bool permitted(MethodContext& c, const std::string& url, const std::string& clientId) {
  return permission(c, url, clientId).has_value();
}

// An event without a text "requestId" is dropped silently. Opening an id again replaces its kind
// and event and empties the outcome, so it can be answered once more.
void openRequest(MethodContext& c, const std::string& kind, const ordered_json& event) {
  const auto id = event.find("requestId");
  if (id == event.end() || !id->is_string()) return;
  requestsDb(c).run(
      "INSERT INTO connector_requests (requestId, kind, request, outcome) VALUES (?, ?, ?, '') "
      "ON CONFLICT (requestId) DO UPDATE SET kind = excluded.kind, request = excluded.request, outcome = ''",
      {id->get<std::string>(), kind, event.dump()});
}

// Both checks stand before the UPDATE, so a refused call changes neither the row nor the answer
// list. The outcome has to be non-empty, since an empty one would leave the request open.
ordered_json closeRequest(MethodContext& c, const std::string& requestId, const std::string& kind,
                          const std::string& outcome) {
  SqliteDb& db = requestsDb(c);
  bool found = false;
  std::string storedKind;
  std::string request;
  std::string previous;
  db.run("SELECT kind, request, outcome FROM connector_requests WHERE requestId = ?", {requestId},
         [&](const SqliteDb::Row& row) {
           found = true;
           storedKind = row.text(0);
           request = row.text(1);
           previous = row.text(2);
         });
  // An id stored under another kind gets the same error as an unknown id.
  if (!found || storedKind != kind) throw RpcFailure(kDomainError, "no open dapp request " + requestId);
  if (!previous.empty()) throw RpcFailure(kDomainError, "dapp request " + requestId + " was answered already");
  db.run("UPDATE connector_requests SET outcome = ? WHERE requestId = ?", {outcome, requestId});
  noteAnswer(requestId + ": " + outcome);
  // The event was stored by dump and normally parses back; anything but an object is answered as
  // an empty object.
  ordered_json parsed = ordered_json::parse(request, nullptr, false);
  return parsed.is_object() ? parsed : ordered_json::object();
}

void noteRead(const std::string& id, const std::string& what) { noteAnswer(id + ": " + what); }

std::vector<std::string> answers() {
  std::lock_guard lock(g_answersMutex);
  // The copy is made while the lock is held, so the caller can walk it while other threads add
  // answers.
  return {g_answers.begin(), g_answers.end()};
}

}  // namespace local_backend::connector_store
