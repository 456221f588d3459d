// A small owner of one SQLite connection in WAL mode, with bound-parameter queries
// only (no text of the caller ever becomes SQL).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace local_backend {

class SqliteDb {
 public:
  using Value = std::variant<std::nullptr_t, long long, std::string>;
  // Columns of a result row, read as text.
  struct Row {
    sqlite3_stmt* stmt;
    std::string text(int column) const;
    // The column's text in place, valid until the statement steps on.
    std::string_view view(int column) const;
    long long integer(int column) const;
  };

  // A read-only connection opens a file another connection made and keeps in WAL mode: it
  // reads the last committed state, beside that connection's open transaction.
  enum class Access { ReadWrite, ReadOnly };
  explicit SqliteDb(const std::string& path, Access access = Access::ReadWrite);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void exec(const char* sql);
  void run(const char* sql, std::initializer_list<Value> binds, const std::function<void(const Row&)>& onRow = {});
  // The same with binds counted at run time (a query built from a filter's lists).
  void run(const char* sql, const std::vector<Value>& binds, const std::function<void(const Row&)>& onRow = {});
  // Steps through the rows while onRow answers true: a reader that has what it needs
  // leaves the rest unread.
  void runWhile(const char* sql, const std::vector<Value>& binds, const std::function<bool(const Row&)>& onRow);
  const std::string& path() const { return m_path; }
  // Gives back the pages the connection keeps cached (they are read again when needed).
  void releaseMemory();
  // The bytes of the pages the connection keeps cached now.
  long long cachedBytes() const;

 private:
  [[noreturn]] void fail(const char* what) const;
  void runBound(const char* sql, const Value* binds, size_t count, const std::function<bool(const Row&)>& onRow);

  sqlite3* m_db = nullptr;
  std::string m_path;
};

// Runs the body in one transaction, rolled back when it throws.
class Transaction {
 public:
  explicit Transaction(SqliteDb& db) : m_db(db) { m_db.exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!m_done) try { m_db.exec("ROLLBACK"); } catch (...) {}
  }
  void commit() {
    m_db.exec("COMMIT");
    m_done = true;
  }

 private:
  SqliteDb& m_db;
  bool m_done = false;
};

}  // namespace local_backend
