// Damaged files in the backend's data folder: a file that is no database and a
// profile row that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

#include "platform/backend/local/profile_store.h"
#include "platform/backend/local/sqlite_db.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

std::size_t openDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

class StoreFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("veltrix-store-faults-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
};

TEST_F(StoreFaultsTest, AFileThatIsNoDatabaseFailsToOpenAndLeavesNoDescriptorOpen) {
  const fs::path garbage = m_dir / "garbage.sqlite";
  std::ofstream(garbage) << std::string(8192, 'x');
  const std::size_t before = openDescriptors();
  for (int i = 0; i < 20; ++i)
    EXPECT_THROW(local_backend::SqliteDb{garbage.string()}, std::runtime_error);
  EXPECT_EQ(openDescriptors(), before);
}

// No connection keeps the process-wide count of SQLite's allocations, whose mutex every
// malloc and free of every thread's queries took: with a database open and read, the
// count stays at nothing.
TEST_F(StoreFaultsTest, SqliteCountsNoAllocations) {
  local_backend::SqliteDb db((m_dir / "counted.sqlite").string());
  db.exec("CREATE TABLE t (v TEXT)");
  db.run("INSERT INTO t (v) VALUES (?)", {std::string(5000, 'v')});
  std::string read;
  db.run("SELECT v FROM t", {}, [&](const local_backend::SqliteDb::Row& row) { read = row.text(0); });
  EXPECT_EQ(read.size(), 5000u);
  sqlite3_int64 used = -1;
  sqlite3_int64 highest = -1;
  ASSERT_EQ(sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &highest, 0), SQLITE_OK);
  EXPECT_EQ(used, 0);
  EXPECT_EQ(highest, 0);
}

TEST_F(StoreFaultsTest, AnUnreadableProfileRowIsSkippedAndTheOthersListed) {
  local_backend::ProfileStore store((m_dir / "profiles.sqlite").string());
  const std::string first = "0x" + std::string(64, '1'), broken = "0x" + std::string(64, '2'),
                    last = "0x" + std::string(64, '3');
  for (const auto& keyUid : {first, broken, last}) store.put(keyUid, json{{"name", keyUid.substr(0, 4)}, {"key-uid", keyUid}});
  store.db().run("UPDATE profiles SET record = ? WHERE key_uid = ?", {std::string("{\"name\":"), broken});

  const json accounts = store.accounts();
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0]["key-uid"], first);
  EXPECT_EQ(accounts[1]["key-uid"], last);
  EXPECT_FALSE(store.account(broken).has_value());
  EXPECT_TRUE(store.remove(broken));  // the damaged row can still be deleted
}

}  // namespace
