#include "platform/backend/local/sqlite_db.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/common/owner_only.h"

namespace local_backend {

namespace {

// A person's chats and keys are theirs alone: the database is made owner-only before
// SQLite opens it (its journal and shared-memory files take the database's rights),
// and files an earlier run left open to others are closed.
void closeToOthers(const std::string& path) {
  if (!makeOwnerOnlyFile(path)) throw std::runtime_error("cannot open database: cannot make it owner-only");
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::error_code error;
    if (std::filesystem::exists(path + suffix, error)) makeOwnerOnlyFile(path + suffix);
  }
}

// SQLite counts every allocation of every connection under one process-wide mutex
// unless told not to; nothing reads the count, and a worker reading many thousand rows
// made the main thread's own queries wait on that mutex at each malloc and free. Set
// once, before the first connection initialises the library (later it has no effect).
void countNoAllocations() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path, Access access) : m_path(path) {
  countNoAllocations();
  const bool readOnly = access == Access::ReadOnly;
  if (!readOnly) closeToOthers(path);
  // A constructor that throws runs no destructor: every failure from here on closes
  // the connection itself, so that neither it nor its file descriptor is left open.
  const int flags =
      (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
    std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    sqlite3_close(m_db);
    m_db = nullptr;
    throw std::runtime_error("cannot open database: " + message);
  }
  try {
    sqlite3_busy_timeout(m_db, 5000);
    if (readOnly) return;
    // The first statement reads the file: a file that is no database fails here.
    // NORMAL is set first so that turning a new file to WAL already syncs no more
    // than WAL needs: with WAL, NORMAL keeps the file sound through a crash, and
    // only the last commits before a power loss may be missing.
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA journal_mode=WAL");
    // Closing leaves the log for the next opening to replay instead of copying it
    // into the file and syncing both: a logout or an exit does not wait on the disk.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  } catch (...) {
    sqlite3_close(m_db);
    m_db = nullptr;
    throw;
  }
}

SqliteDb::~SqliteDb() { sqlite3_close(m_db); }

void SqliteDb::releaseMemory() { sqlite3_db_release_memory(m_db); }

long long SqliteDb::cachedBytes() const {
  int used = 0;
  int highest = 0;
  sqlite3_db_status(m_db, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
  return used;
}

void SqliteDb::fail(const char* what) const {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db));
}

void SqliteDb::exec(const char* sql) {
  if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("database error");
}

void SqliteDb::run(const char* sql, std::initializer_list<Value> binds, const std::function<void(const Row&)>& onRow) {
  runBound(sql, binds.begin(), binds.size(), [&onRow](const Row& row) {
    if (onRow) onRow(row);
    return true;
  });
}

void SqliteDb::run(const char* sql, const std::vector<Value>& binds, const std::function<void(const Row&)>& onRow) {
  runBound(sql, binds.data(), binds.size(), [&onRow](const Row& row) {
    if (onRow) onRow(row);
    return true;
  });
}

void SqliteDb::runWhile(const char* sql, const std::vector<Value>& binds, const std::function<bool(const Row&)>& onRow) {
  runBound(sql, binds.data(), binds.size(), onRow);
}

void SqliteDb::runBound(const char* sql, const Value* binds, size_t count, const std::function<bool(const Row&)>& onRow) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(m_db, sql, -1, &raw, nullptr) != SQLITE_OK) fail("database error");
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
  int index = 1;
  for (const Value* bind = binds; bind != binds + count; ++bind) {
    const Value& value = *bind;
    if (const auto* i = std::get_if<long long>(&value)) {
      sqlite3_bind_int64(raw, index, *i);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(raw, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(raw, index);
    }
    ++index;
  }
  for (;;) {
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) fail("database error");
    if (!onRow(Row{raw})) return;
  }
}

std::string SqliteDb::Row::text(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string_view SqliteDb::Row::view(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string_view();
}

long long SqliteDb::Row::integer(int column) const { return sqlite3_column_int64(stmt, column); }

}  // namespace local_backend
