// Log file clean-up: which files are log files, how they group into families, and
// the locked operations that move stray logs into the logs folder and delete the
// log files of earlier runs beyond a number per family.
//
// Clean-up only ever looks at the top level of the logs folder and of the backend
// data folder. It never descends into sub-folders (keystore/, backups/, a profile's
// database folder) and never touches a file that is not of a known log family, so
// a database's own numbered journal ("000003.log") or a database file is safe.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/tasks/task_arg.h"

class ThreadPool;

namespace vlog {

// A moment as whole seconds since 1970-01-01 UTC and nanoseconds (0..999,999,999).
struct LogFileTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  auto operator<=>(const LogFileTime&) const = default;
};

LogFileTime logTimeNow();

// The moment the main start-up began; first taken at process initialisation and
// taken again by main right after the folders exist (markProcessStarted). Files
// written at or after it belong to this run and are never moved or deleted.
LogFileTime processStartedAt();
LogFileTime markProcessStarted();

struct LogFileEntry {
  std::string path;  // folder joined with the entry's name
  LogFileTime modified;
};

struct LogCleanupResult {
  std::int64_t deletedCount = 0;  // deleted, or already gone
  std::int64_t failedCount = 0;   // not deletable and still there, unreadable entries, broken listings
};

inline constexpr int kStartupLogFilesPerFamily = 50;

// (base, extension) of a path's file name: "x.LOG.GZ" gives ("x", ".LOG.GZ"),
// "a.gz" gives ("a", ".gz"), "notes.txt" gives ("notes.txt", "").
std::pair<std::string, std::string> splitLogName(const std::string& path);

// 20 or 23 when the base ends with "-" and a time stamp "YYYY-MM-DDTHH-MM-SSZ" or
// "YYYY-MM-DDTHH-MM-SS.mmm" with at least one character before the "-"; else 0.
int rotatedSuffixLength(const std::string& base);

// "app_" + 8 digits + "_" + 6 digits, exactly: the program's per-run log files.
bool isAppRotatedName(const std::string& base);

// The family that groups a log file with its rotations: the base without its
// rotation stamp, "app" for a per-run log, otherwise the base itself.
std::string logFamily(const std::string& path);

// Whether a family is one that log files of this program and its backend have:
// letters, digits, ".", "-" and "_" with at least one letter, and not the name of a
// database or its journal (".db", ".sqlite", "-wal", ...).
bool isKnownLogFamily(const std::string& family);

// Appends the log files of dir (".log" or ".log.gz", any letter case, of a known
// family; never links) in listing order. With recursive, sub-folders are walked
// too, except keystore/ and backups/; links are never followed. Unreadable entries
// and broken listings count in result.failedCount. A missing dir adds nothing.
void collectLogFiles(const std::string& dir, bool recursive, std::vector<LogFileEntry>& entries,
                     LogCleanupResult& result);

// Deletes one log file; a file already gone counts as deleted, a read-only one is
// made writable and deleted again. A failure counts only while the file still exists.
void deleteLogFile(const std::string& path, LogCleanupResult& result);

// Under the clean-up lock: collects the log files at the top of logsDir and then of
// dataDir, leaves those modified at or after processStartedAt alone, and deletes the
// rest: all of them without capEnabled, else all but the newest maxFilesPerFamily
// (clamped to 1..50) of each family (equal times keep collection order).
LogCleanupResult applyLogFamilyCap(const std::string& logsDir, const std::string& dataDir,
                                   LogFileTime processStartedAt, bool capEnabled, std::int64_t maxFilesPerFamily);

// A path in destDir named family + "-" + the UTC stamp "YYYY-MM-DDTHH-MM-SS.mmm" of
// modified (plus 0..999 ms) + ext at which no file exists yet; "" when all are taken.
std::string uniqueArchivedLogPath(const std::string& destDir, const std::string& family, const std::string& ext,
                                  LogFileTime modified);

// Under the clean-up lock: moves the log files at the top of dataDir that were last
// written before processStartedAt into logsDir, under their own name when it is a
// rotated or per-run name still free there, else under uniqueArchivedLogPath. A file
// that cannot be moved stays. Nothing is logged (logging is not set up yet).
void relocateStrayLogs(const std::string& logsDir, const std::string& dataDir, LogFileTime processStartedAt);

// The argument of the clean-up task; it has no receiver and posts no result.
struct StartupLogCleanupTaskArg : TaskArg {
  std::string logsDir;
  std::string dataDir;
  std::int64_t processStartedAtUnix = 0;
  std::int64_t maxFilesPerFamily = kStartupLogFilesPerFamily;
};

// {"$type":"StartupLogCleanupTaskArg:ObjectType","logsDir":..,"dataDir":..,
//  "processStartedAtUnix":..,"maxFilesPerFamily":..}
std::string encodeTaskArg(const StartupLogCleanupTaskArg& arg);

// The task body: applyLogFamilyCap with the cap on, then one line under
// "log-cleanup": "removed expired log files" (debug, deletedCount) or
// "failed to remove some expired log files" (warning, deletedCount, failedCount).
void startupLogCleanupTask(std::string_view argText);

// Queues the clean-up task on the pool.
void startLogCleanup(ThreadPool& pool, const std::string& logsDir, const std::string& dataDir,
                     std::int64_t processStartedAtUnix, std::int64_t maxFilesPerFamily);

// The start-up clean-up: 50 files per family.
void scheduleStartupLogCleanup(ThreadPool& pool, const std::string& logsDir, const std::string& dataDir,
                               std::int64_t processStartedAtUnix);

// The files per family kept after login for the node configuration's LogMaxBackups:
// 10 when it is below 1, at most 50.
std::int64_t logFilesPerFamilyForMaxBackups(std::int64_t logMaxBackups);

// The clean-up after login, with the cap from LogMaxBackups.
void scheduleAfterLoginLogCleanup(ThreadPool& pool, const std::string& logsDir, const std::string& dataDir,
                                  std::int64_t processStartedAtUnix, std::int64_t logMaxBackups);

}  // namespace vlog
