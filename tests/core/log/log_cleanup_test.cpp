/*
 * Checks how old log files are named, counted, deleted and moved. The name tests pass texts
 * straight to the naming functions. The fixture tests plant files with chosen modification times
 * in a logs and a data folder under a fresh temp root, run a clean-up or a relocation against the
 * start time, and then look at the folders and the result counts. A file's modification time, not
 * the date in its name, decides its age, so files are planted through the fixture's helpers, which
 * set it.
 */
#include "core/log/log_cleanup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/tasks/thread_pool.h"
#include "tests/core/log/log_capture_fixture.h"

namespace fs = std::filesystem;
using vlog::LogFileTime;

namespace {

// 2024-03-05 10:20:30 UTC
constexpr std::int64_t kOld = 1709634030;
// The start of this run, 100000 seconds (about 28 hours) after kOld: a file stamped kOld is from
// an earlier run, one stamped kStart or later belongs to this run and stays.
const LogFileTime kStart{kOld + 100000, 0};

// Derives from LogCapture so that a test can also read the console line the clean-up task writes.
class LogCleanup : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    m_root = freshTempDir("vlog_cleanup_test");
    m_logs = m_root / "logs";
    m_data = m_root / "data";
    fs::create_directories(m_logs);
    fs::create_directories(m_data);
  }
  void TearDown() override {
    fs::remove_all(m_root);
    LogCapture::TearDown();
  }

  // Creates a file last written at the given time.
  static fs::path file(const fs::path& path, LogFileTime modified) {
    // Lets a test plant a file in a nested folder, or in a logs folder it has just removed,
    // without creating the folder first.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so no later write can move the
    // time set below.
    std::ofstream(path) << "x";
    // The first entry is the access time, the second the modification time.
    const timespec times[2] = {{modified.seconds, modified.nanoseconds}, {modified.seconds, modified.nanoseconds}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    return path;
  }
  // A larger age means an older file: age 10 is ten seconds before kOld.
  static fs::path oldFile(const fs::path& path, std::int64_t age = 0) { return file(path, {kOld - age, 0}); }

  // With enabled false the cap becomes clear mode, which deletes old logs whatever max says.
  vlog::LogCleanupResult cap(bool enabled, std::int64_t max) {
    return vlog::applyLogFamilyCap(m_logs.string() + "/", m_data.string() + "/", kStart, enabled, max);
  }
  std::set<std::string> namesIn(const fs::path& dir) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }

  fs::path m_root, m_logs, m_data;
};

}  // namespace

TEST(LogNames, SplitFamilyAndRotation) {
  // The rotated column is the length of the time stamp without the dash before it: 10 for the
  // date, 1 for the T, 8 for the time and 4 for ".789" make 23; with "Z" instead of the
  // milliseconds it is 20. A per-run "app_" name has 0 here although its family is "app", because
  // isAppRotatedName recognises that form. A stamp with no name before it, or with a digit short,
  // is no stamp, and the whole base is then the family.
  const struct {
    std::string path, base, ext, family;
    int rotated;
  } cases[] = {
      {"/x/node.log", "node", ".log", "node", 0},
      {"node-2024-01-31T12-34-56.789.log", "node-2024-01-31T12-34-56.789", ".log", "node", 23},
      {"node-2024-01-31T12-34-56Z.log.gz", "node-2024-01-31T12-34-56Z", ".log.gz", "node", 20},
      {"app_20240131_123456.log", "app_20240131_123456", ".log", "app", 0},
      {"App_20240131_123456.log", "App_20240131_123456", ".log", "App_20240131_123456", 0},
      {"x.LOG", "x", ".LOG", "x", 0},
      {"X.LOG.GZ", "X", ".LOG.GZ", "X", 0},
      {"a.gz", "a", ".gz", "a", 0},
      {"notes.txt", "notes.txt", "", "notes.txt", 0},
      {"-2024-01-31T12-34-56Z.log", "-2024-01-31T12-34-56Z", ".log", "-2024-01-31T12-34-56Z", 0},
      {"node-2024-01-31T12-34-5.log", "node-2024-01-31T12-34-5", ".log", "node-2024-01-31T12-34-5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vlog::splitLogName(c.path), std::make_pair(c.base, c.ext)) << c.path;
    EXPECT_EQ(vlog::logFamily(c.path), c.family) << c.path;
    // Takes the base without its extension, since the stamp has to be at the very end.
    EXPECT_EQ(vlog::rotatedSuffixLength(c.base), c.rotated) << c.path;
  }
  EXPECT_TRUE(vlog::isAppRotatedName("app_20240131_123456"));
  EXPECT_FALSE(vlog::isAppRotatedName("app_20240131_12345"));
  EXPECT_FALSE(vlog::isAppRotatedName("app_2024013a_123456"));
}

TEST(LogNames, KnownFamilies) {
  for (const char* family : {"app", "node", "geth", "quillet", "App_20240131_123456", "my_log.v2"})
    EXPECT_TRUE(vlog::isKnownLogFamily(family)) << family;
  // A name of digits alone is how LevelDB calls its own write logs, so "000003.log" must not pass
  // for a log of this program. Database names and their journals are refused for the same reason:
  // deleting one would lose data.
  for (const char* family : {"000003", "", "wallet.db", "profiles.sqlite", "x.sqlite-wal", "accounts-journal",
                             "a b", "na\xC3\xAFve"})
    EXPECT_FALSE(vlog::isKnownLogFamily(family)) << family;
}

TEST(LogNames, ArchivedPathStampsModificationTimeInUtc) {
  const auto dir = freshTempDir("vlog_archive_test");
  const LogFileTime modified{kOld, 123000000};
  const auto first = vlog::uniqueArchivedLogPath(dir.string() + "/", "node", ".log", modified);
  EXPECT_EQ(first, (dir / "node-2024-03-05T10-20-30.123.log").string());
  // Occupies the first name, so the next call has to move on: it raises the milliseconds from 123
  // to 124. That call also leaves out the folder's trailing slash, which must make no difference.
  std::ofstream(first) << "taken";
  EXPECT_EQ(vlog::uniqueArchivedLogPath(dir.string(), "node", ".log", modified),
            (dir / "node-2024-03-05T10-20-30.124.log").string());
  fs::remove_all(dir);
}

TEST_F(LogCleanup, KeepsTheNewestOfEachFamilyAndSparesThisRun) {
  // Names and times disagree on purpose: i = 50 gets the name part "10.150", next to "10.100" of i
  // = 0, yet is 50 seconds older. Picking by name would delete other files than picking by time.
  // The number 100 + i keeps all 60 names distinct.
  for (int i = 0; i < 60; ++i) oldFile(m_logs / ("node-2024-01-01T00-00-" + std::to_string(10 + i % 50) + "." +
                                                 std::to_string(100 + i) + ".log"),
                                       i);
  file(m_logs / "node.log", kStart);                      // this run: neither counted nor deleted
  file(m_logs / "node-2099-01-01T00-00-00Z.log", {kStart.seconds + 5, 0});
  const auto result = cap(true, 50);
  EXPECT_EQ(result.deletedCount, 10);
  EXPECT_EQ(result.failedCount, 0);
  // Fifty kept files and the two of this run.
  EXPECT_EQ(namesIn(m_logs).size(), 52u);
  for (int i = 50; i < 60; ++i)  // the ten oldest are gone
    EXPECT_FALSE(fs::exists(m_logs / ("node-2024-01-01T00-00-" + std::to_string(10 + i % 50) + "." +
                                      std::to_string(100 + i) + ".log")));
  EXPECT_TRUE(fs::exists(m_logs / "node.log"));
}

TEST_F(LogCleanup, CapIsClampedToOneToFifty) {
  const struct {
    std::int64_t max;
    std::size_t kept;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {51, 50}, {1000, 50}};
  for (const auto& c : cases) {
    fs::remove_all(m_logs);
    // Two digits from 10 to 64 complete the six-digit time, so all 55 files are of family "app".
    // There are more than 50 of them so that the upper limit shows: 51 and 1000 both leave 50.
    for (int i = 0; i < 55; ++i) oldFile(m_logs / ("app_20240101_0000" + std::to_string(10 + i) + ".log"), i);
    cap(true, c.max);
    EXPECT_EQ(namesIn(m_logs).size(), c.kept) << c.max;
  }
  // Here zero or less means the default of 10, whereas the cap itself raises such a number to 1.
  EXPECT_EQ(vlog::logFilesPerFamilyForMaxBackups(0), 10);
  EXPECT_EQ(vlog::logFilesPerFamilyForMaxBackups(-3), 10);
  EXPECT_EQ(vlog::logFilesPerFamilyForMaxBackups(5), 5);
  EXPECT_EQ(vlog::logFilesPerFamilyForMaxBackups(80), 50);
}

// Both folders share one count per family, so a cap of 1 leaves one of the two files. The data
// file is created first, so creation order cannot explain the result.
TEST_F(LogCleanup, EqualTimesKeepTheLogsFolderFirst) {
  oldFile(m_data / "geth.log");
  oldFile(m_logs / "geth.log");
  cap(true, 1);
  EXPECT_TRUE(fs::exists(m_logs / "geth.log"));
  EXPECT_FALSE(fs::exists(m_data / "geth.log"));
}

TEST_F(LogCleanup, ClearModeDeletesEveryOldLogFile) {
  oldFile(m_logs / "a.log");
  oldFile(m_logs / "b-2024-01-01T00-00-00Z.log.gz");
  oldFile(m_data / "geth.log");
  file(m_logs / "app_20990101_000000.log", kStart);
  // Each family has a single file, far below the 10 allowed, and still the three old ones go.
  const auto result = cap(false, 10);
  EXPECT_EQ(result.deletedCount, 3);
  EXPECT_EQ(namesIn(m_logs), std::set<std::string>{"app_20990101_000000.log"});
}

TEST_F(LogCleanup, TouchesOnlyKnownLogFilesAtTheTopOfBothFolders) {
  // Decoys that must survive every clean-up mode: secrets, backups, databases and
  // their journals, other names, nested logs and links.
  const std::vector<fs::path> decoys = {
      oldFile(m_data / "keystore" / "UTC--2024-key.json"),
      oldFile(m_data / "keystore" / "keystore.log"),
      oldFile(m_data / "backups" / "backup.bak"),
      oldFile(m_data / "backups" / "restore.log"),
      oldFile(m_data / "0x12ab.db"),
      oldFile(m_data / "profiles.sqlite"),
      oldFile(m_data / "wallet.db.log"),
      oldFile(m_data / "000003.log"),
      oldFile(m_data / "leveldb" / "000005.log"),
      oldFile(m_data / "standin" / "node.log"),
      oldFile(m_data / "a.log.bak"),
      oldFile(m_data / "a.gz"),
      oldFile(m_data / "notes.txt"),
      oldFile(m_logs / "sub" / "nested.log"),
      oldFile(m_root / "outside.log"),
  };
  // This link leads to an old file, so its target's time would not spare it. Neither the link nor
  // the target may go.
  fs::create_symlink(m_root / "outside.log", m_logs / "link.log");
  fs::create_directory_symlink(m_data / "keystore", m_logs / "keystore-link.log");
  oldFile(m_data / "geth.log");
  oldFile(m_logs / "node.log");

  EXPECT_EQ(cap(false, 1).deletedCount, 2);
  for (const auto& decoy : decoys) EXPECT_TRUE(fs::exists(decoy)) << decoy;
  EXPECT_TRUE(fs::is_symlink(m_logs / "link.log"));
  EXPECT_TRUE(fs::is_symlink(m_logs / "keystore-link.log"));

  // The two real logs are already deleted, so only decoys are left to move; one that moved would
  // be missing from its old path.
  vlog::relocateStrayLogs(m_logs.string(), m_data.string(), kStart);
  for (const auto& decoy : decoys) EXPECT_TRUE(fs::exists(decoy)) << decoy;
}

// On POSIX systems removing a file needs write permission on its folder, not on the file. A file
// already gone counts as deleted, not as failed, and both calls add to the same result.
TEST_F(LogCleanup, ReadOnlyAndVanishedFiles) {
  const auto readOnly = oldFile(m_logs / "ro.log");
  fs::permissions(readOnly, fs::perms::owner_read);
  vlog::LogCleanupResult result;
  vlog::deleteLogFile(readOnly.string(), result);
  vlog::deleteLogFile((m_logs / "gone.log").string(), result);
  EXPECT_EQ(result.deletedCount, 2);
  EXPECT_EQ(result.failedCount, 0);
  EXPECT_FALSE(fs::exists(readOnly));
}

TEST_F(LogCleanup, MissingFoldersAreNoError) {
  const auto result = vlog::applyLogFamilyCap((m_root / "none1").string(), (m_root / "none2").string(), kStart, true, 5);
  EXPECT_EQ(result.deletedCount, 0);
  EXPECT_EQ(result.failedCount, 0);
  // Passes if it returns without throwing.
  vlog::relocateStrayLogs(m_logs.string(), (m_root / "none").string(), kStart);
}

TEST_F(LogCleanup, RelocationNamesStrayLogsByFamilyAndTime) {
  file(m_data / "node.log", {kOld, 123000000});
  file(m_data / "app_20240131_123456.log", {kOld, 0});
  file(m_data / "fresh.log", kStart);
  file(m_logs / "node-2024-03-05T10-20-30.123.log", {kOld, 0});  // takes the first stamp
  vlog::relocateStrayLogs(m_logs.string(), m_data.string(), kStart);
  EXPECT_TRUE(fs::exists(m_logs / "node-2024-03-05T10-20-30.124.log"));
  // A per-run name already tells its run, so it is kept as it is while the name is free.
  EXPECT_TRUE(fs::exists(m_logs / "app_20240131_123456.log"));
  // Moved into the owner-only logs folder, each file is the owner's alone.
  EXPECT_EQ(static_cast<unsigned>(fs::status(m_logs / "app_20240131_123456.log").permissions()), 0600u);
  EXPECT_TRUE(fs::exists(m_data / "fresh.log"));
  EXPECT_FALSE(fs::exists(m_data / "node.log"));

  // A per-run name already taken in the logs folder gets the stamped name.
  file(m_data / "app_20240131_123456.log", {kOld, 0});
  // The first move left this name in the logs folder, so the file falls back to family and stamp,
  // with ".000" because its time has no fraction.
  vlog::relocateStrayLogs(m_logs.string(), m_data.string(), kStart);
  EXPECT_TRUE(fs::exists(m_logs / "app-2024-03-05T10-20-30.000.log"));
}

TEST_F(LogCleanup, TaskArgumentText) {
  vlog::StartupLogCleanupTaskArg arg;
  arg.logsDir = "/d/logs/";
  arg.dataDir = "/d/data/";
  arg.processStartedAtUnix = 1700000000;
  arg.maxFilesPerFamily = 50;
  // Compares the whole text, so the order of the fields and the "$type" tag are fixed too.
  EXPECT_EQ(vlog::encodeTaskArg(arg),
            R"({"$type":"StartupLogCleanupTaskArg:ObjectType","logsDir":"/d/logs/","dataDir":"/d/data/",)"
            R"("processStartedAtUnix":1700000000,"maxFilesPerFamily":50})");
}

TEST_F(LogCleanup, TaskLogsItsCounts) {
  vlog::setRuntimeLevels(vlog::Level::Debug);
  ThreadPool pool(1);
  vlog::scheduleStartupLogCleanup(pool, m_logs.string(), m_data.string(), kStart.seconds);
  // The task runs on the pool's thread; the pool is shut down before the console is read so that
  // the line is there.
  pool.shutdown();
  EXPECT_NE(console().find("removed expired log files"), std::string::npos) << console();
  EXPECT_NE(console().find(" deletedCount=0 topic=log-cleanup "), std::string::npos) << console();

  clearConsole();
  for (int i = 0; i < 3; ++i) oldFile(m_logs / ("app_20240101_00000" + std::to_string(i) + ".log"), i);
  ThreadPool again(1);
  // Three files of one family and a cap of 1: the newest stays, two go.
  vlog::scheduleAfterLoginLogCleanup(again, m_logs.string(), m_data.string(), kStart.seconds, 1);
  again.shutdown();
  EXPECT_NE(console().find(" deletedCount=2 topic=log-cleanup "), std::string::npos) << console();
}

TEST_F(LogCleanup, MalformedTaskArgumentIsNotQuoted) {
  try {
    // The text lacks the other fields, so decoding must throw; the message may reach a log and
    // must not repeat the path.
    vlog::startupLogCleanupTask(R"({"$type":"StartupLogCleanupTaskArg:ObjectType","logsDir":"secret-path"})");
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).find("secret-path"), std::string::npos) << e.what();
  }
}
