/*
 * Keeps announced transactions in the profile's database until their confirmation time has passed,
 * and turns the rest back into signals. keep() stores the bare event with its wall-clock time;
 * stillToCome() first deletes what is due, then wraps each remaining event as a "wallet" signal
 * with the delay left.
 */
#include "platform/backend/local/pending_confirmations.h"

#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend::pending_confirmations {
namespace {

SqliteDb& confirmationsDb(SqliteDb& db) {
  db.exec("CREATE TABLE IF NOT EXISTS pending_confirmations (hash TEXT PRIMARY KEY, confirmed_at INTEGER NOT NULL, "
          "event TEXT NOT NULL)");
  return db;
}

}  // namespace

void keep(MethodContext& c, const std::string& hash, std::int64_t confirmedAtMs, const nlohmann::ordered_json& event) {
  confirmationsDb(c.profile().db())
      .run("INSERT OR REPLACE INTO pending_confirmations (hash, confirmed_at, event) VALUES (?, ?, ?)",
           {hash, static_cast<long long>(confirmedAtMs), event.dump()});
}

std::vector<Due> stillToCome(ProfileDb& profile) {
  SqliteDb& db = confirmationsDb(profile.db());
  const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  // Runs before the select and with the same `now`, so each row left lies in the future: at now =
  // 1000 a row at 1000 goes, and one at 1500 yields 500 ms.
  db.run("DELETE FROM pending_confirmations WHERE confirmed_at <= ?", {now});
  std::vector<Due> due;
  db.run("SELECT confirmed_at, event FROM pending_confirmations ORDER BY confirmed_at, hash", {},
         [&](const SqliteDb::Row& row) {
           auto event = nlohmann::ordered_json::parse(row.text(1), nullptr, false);
           // An event text that does not parse is skipped, so one bad row does not cost the others
           // their signals.
           if (event.is_discarded()) return;
           due.push_back({Backend::signalText("wallet", std::move(event)), std::chrono::milliseconds(row.integer(0) - now)});
         });
  return due;
}

}  // namespace local_backend::pending_confirmations
