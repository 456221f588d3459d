/*
 * Finds log files at the top of two folders, groups them into families by file name, and either
 * moves stray ones into the logs folder or deletes the oldest beyond a cap. Both operations take
 * their candidates from collectLogFiles, skip files modified at or after the start moment passed
 * in, and hold one process-wide mutex while they work. For background runs the parameters travel
 * as a task argument, written as text by encodeTaskArg and parsed again by startupLogCleanupTask,
 * which calls applyLogFamilyCap. Names built by uniqueArchivedLogPath end in a stamp that
 * rotatedSuffixLength recognises, so a moved file still counts towards its family.
 */
#include "core/log/log_cleanup.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/tasks/task_arg_text.h"
#include "core/tasks/thread_pool.h"
#include "platform/common/owner_only.h"

namespace fs = std::filesystem;

namespace vlog {

namespace {

const Logger kLog{"log-cleanup"};

// Makes clean-up runs and the relocation pass strictly one at a time. Never
// destroyed, so a worker still cleaning up at exit finds it.
std::mutex& logCleanupLock() {
  // The mutex is not recursive: code that holds it must not call applyLogFamilyCap or
  // relocateStrayLogs, which lock it themselves.
  static auto* lock = new std::mutex;
  return *lock;
}

// Both halves are zero from constant initialisation, so the initialiser below can store into them
// whatever the order of dynamic initialisers.
std::atomic<std::int64_t> gStartedSeconds{0};
std::atomic<std::int64_t> gStartedNanoseconds{0};
// The first value, at process initialisation.
[[maybe_unused]] const bool gStartedInitialised = (markProcessStarted(), true);

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Changes ASCII letters only and keeps the length, so suffix lengths found in the result also fit
// the original text.
std::string lowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether text matches a pattern where '9' stands for a digit and any other
// character for itself.
bool matchesShape(std::string_view text, std::string_view shape) {
  // Equal sizes make this a match of the whole text and keep shape[i] in range.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (shape[i] == '9' ? !isDigit(text[i]) : text[i] != shape[i]) return false;
  return true;
}

// Looks at the ending only. A file named just ".log" passes here but is dropped later, because its
// family is empty and isKnownLogFamily wants a letter.
bool isLogFileName(const std::string& path) {
  const auto lower = lowerAscii(path);
  return lower.ends_with(".log") || lower.ends_with(".log.gz");
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

std::string joinPath(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

// lstat of a path: whether it exists as a regular file (links do not count).
bool isRegularFileNoFollow(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isCleanupExcludedFolder(const std::string& name) {
  const auto lower = lowerAscii(name);
  return lower == "keystore" || lower == "backups";
}

}  // namespace

LogFileTime logTimeNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  // Taking off the whole seconds leaves the fraction: 12.345 s becomes {12, 345000000}.
  return {seconds.count(), std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count()};
}

LogFileTime processStartedAt() { return {gStartedSeconds.load(), gStartedNanoseconds.load()}; }

LogFileTime markProcessStarted() {
  const auto now = logTimeNow();
  gStartedSeconds.store(now.seconds);
  gStartedNanoseconds.store(now.nanoseconds);
  return now;
}

std::pair<std::string, std::string> splitLogName(const std::string& path) {
  std::string base = fileName(path);
  std::string ext;
  // ".gz" is the outer ending and must go first, or ".log" would not be at the end of base. Both
  // pieces are cut from the original text, so ext keeps its letter case when a file is renamed
  // with it.
  if (base.size() >= 3 && lowerAscii(std::string_view(base).substr(base.size() - 3)) == ".gz") {
    ext = base.substr(base.size() - 3);
    base.resize(base.size() - 3);
  }
  if (base.size() >= 4 && lowerAscii(std::string_view(base).substr(base.size() - 4)) == ".log") {
    ext = base.substr(base.size() - 4) + ext;
    base.resize(base.size() - 4);
  }
  return {base, ext};
}

int rotatedSuffixLength(const std::string& base) {
  static constexpr std::string_view kShortStamp = "9999-99-99T99-99-99Z";
  static constexpr std::string_view kLongStamp = "9999-99-99T99-99-99.999";
  for (auto stamp : {kShortStamp, kLongStamp}) {
    const auto length = stamp.size();
    // The 2 stands for the "-" and at least one character before it. "app-2024-01-31T12-34-56Z"
    // has 24 characters, the short stamp 20, so the "-" is expected at index 3 and the result is
    // 20.
    if (base.size() < length + 2) continue;
    if (base[base.size() - length - 1] != '-') continue;
    if (matchesShape(std::string_view(base).substr(base.size() - length), stamp)) return static_cast<int>(length);
  }
  return 0;
}

bool isAppRotatedName(const std::string& base) { return matchesShape(base, "app_99999999_999999"); }

std::string logFamily(const std::string& path) {
  const auto base = splitLogName(path).first;
  // Drops the stamp and its "-": 24 - 20 - 1 leaves "app". That is also the family of "app.log"
  // and "app_20240131_123456.log", so all three share one cap.
  if (const int length = rotatedSuffixLength(base); length > 0) return base.substr(0, base.size() - length - 1);
  if (isAppRotatedName(base)) return "app";
  return base;
}

bool isKnownLogFamily(const std::string& family) {
  bool hasLetter = false;
  for (char c : family) {
    if (isLetter(c))
      hasLetter = true;
    else if (!isDigit(c) && c != '.' && c != '-' && c != '_')
      return false;
  }
  if (!hasLetter) return false;
  const auto lower = lowerAscii(family);
  // The family has already lost ".log" and any stamp, so "data.db.log" is tested as "data.db" and
  // left alone.
  static constexpr std::string_view kDatabaseSuffixes[] = {".db",  ".sqlite", ".sqlite3", ".sql",
                                                           "-wal", "-shm",    "-journal", ".ldb"};
  return std::none_of(std::begin(kDatabaseSuffixes), std::end(kDatabaseSuffixes),
                      [&](std::string_view suffix) { return lower.ends_with(suffix); });
}

void collectLogFiles(const std::string& dir, bool recursive, std::vector<LogFileEntry>& entries,
                     LogCleanupResult& result) {
  std::error_code ec;
  // symlink_status does not follow links, so a folder that is itself a link is skipped, like a
  // missing one.
  if (!fs::is_directory(fs::symlink_status(dir, ec))) return;
  fs::directory_iterator it(dir, ec);
  if (ec) return;  // a folder that cannot be listed holds nothing for us
  // The iterator is advanced by hand at the end of the body, because the error_code form of
  // increment reports a broken listing where a range-based loop would throw.
  for (const fs::directory_iterator end; it != end;) {
    const auto name = it->path().filename().string();
    const auto path = joinPath(dir, name);
    std::error_code statusError;
    const auto status = it->symlink_status(statusError);
    if (!statusError && fs::is_directory(status)) {
      if (recursive && !isCleanupExcludedFolder(name)) collectLogFiles(path, true, entries, result);
    } else if (!statusError && fs::is_regular_file(status) && isLogFileName(path) &&
               isKnownLogFamily(logFamily(path))) {
      // Reads the time with nanoseconds and checks the type again, since the file may have been
      // replaced or removed after the listing.
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) {
        ++result.failedCount;
      } else if (S_ISREG(st.st_mode)) {
        entries.push_back({path, {st.st_mtim.tv_sec, st.st_mtim.tv_nsec}});
      }
    }
    it.increment(ec);
    if (ec) {
      ++result.failedCount;
      return;
    }
  }
}

void deleteLogFile(const std::string& path, LogCleanupResult& result) {
  // errno is meaningful only because it is read straight after the failed unlink; the permission
  // test below relies on the same value.
  bool deleted = ::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR;
  if (!deleted && (errno == EACCES || errno == EPERM)) {
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    deleted = ::unlink(path.c_str()) == 0 || errno == ENOENT;
  }
  // When the delete failed but no regular file is left at the path, neither counter changes.
  if (deleted)
    ++result.deletedCount;
  else if (isRegularFileNoFollow(path))
    ++result.failedCount;
}

LogCleanupResult applyLogFamilyCap(const std::string& logsDir, const std::string& dataDir,
                                   LogFileTime processStartedAt, bool capEnabled, std::int64_t maxFilesPerFamily) {
  LogCleanupResult result;
  // Taken before listing, so a relocation in this process cannot move files between the listing
  // and the deletes.
  std::lock_guard lock(logCleanupLock());
  // Zero or a negative number becomes 1 and 200 becomes 50, so with the cap on each family keeps
  // at least its newest file.
  const std::int64_t cap = std::clamp<std::int64_t>(maxFilesPerFamily, 1, kStartupLogFilesPerFamily);

  std::vector<LogFileEntry> entries;
  collectLogFiles(logsDir, false, entries, result);
  collectLogFiles(dataDir, false, entries, result);
  // Files of this run are removed before counting, so they do not use up places in their family's
  // cap.
  std::erase_if(entries, [&](const LogFileEntry& e) { return e.modified >= processStartedAt; });

  if (!capEnabled) {
    for (const auto& entry : entries) deleteLogFile(entry.path, result);
    return result;
  }
  // Newest first, so the loop below keeps the first entries it meets. Stability lets files in
  // logsDir win over files in dataDir with the same time.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LogFileEntry& a, const LogFileEntry& b) { return a.modified > b.modified; });
  std::unordered_map<std::string, std::int64_t> kept;
  kept.reserve(64);
  for (const auto& entry : entries) {
    // A new family starts at 0. The key holds no folder, so both folders share one count. With a
    // cap of 2 and files of one family modified at 30, 20 and 10, the first two raise the count to
    // 2 and the one from 10 is deleted.
    auto& count = kept[logFamily(entry.path)];
    if (count >= cap)
      deleteLogFile(entry.path, result);
    else
      ++count;
  }
  return result;
}

std::string uniqueArchivedLogPath(const std::string& destDir, const std::string& family, const std::string& ext,
                                  LogFileTime modified) {
  // Each try moves the stamp on by one millisecond. For {10, 5000000} the total is 10005 ms,
  // giving "1970-01-01T00-00-10.005", then ".006" if that is taken. Nothing is created here, so a
  // caller must put its file in place before asking for the next name.
  for (int k = 0; k < 1000; ++k) {
    const std::int64_t totalMillis = modified.seconds * 1000 + modified.nanoseconds / 1000000 + k;
    const std::time_t seconds = static_cast<std::time_t>(totalMillis / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(totalMillis % 1000));
    auto candidate = joinPath(destDir, family + "-" + stamp + ext);
    if (!isRegularFileNoFollow(candidate)) return candidate;
  }
  return {};
}

namespace {

// Moves a file, copying across file systems; the copy keeps the modification time
// so the family cap still sees how old it is.
bool moveFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Only a move between file systems falls back to copying; after other errors the source stays
  // where it is.
  if (ec != std::errc::cross_device_link) return false;
  // Read before the copy, so a failure here leaves the destination untouched.
  const auto modified = fs::last_write_time(from, ec);
  if (ec || !fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) || ec) return false;
  fs::last_write_time(to, modified, ec);
  fs::remove(from, ec);
  return true;
}

}  // namespace

void relocateStrayLogs(const std::string& logsDir, const std::string& dataDir, LogFileTime processStartedAt) {
  std::lock_guard lock(logCleanupLock());
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(dataDir, ec))) return;
  std::vector<LogFileEntry> entries;
  LogCleanupResult scratch;
  collectLogFiles(dataDir, false, entries, scratch);
  for (const auto& entry : entries) {
    if (entry.modified >= processStartedAt) continue;
    const auto name = fileName(entry.path);
    const auto [base, ext] = splitLogName(name);
    auto destination = joinPath(logsDir, name);
    // A plain name such as "server.log" is not kept, so a moved file cannot take the place of a
    // current log of that name in logsDir. It becomes "server-" plus the stamp of its modification
    // time plus ".log".
    const bool keepsName = rotatedSuffixLength(base) > 0 || isAppRotatedName(base);
    if (!keepsName || isRegularFileNoFollow(destination)) {
      destination = uniqueArchivedLogPath(logsDir, logFamily(name), ext, entry.modified);
      // All 1000 candidate names are taken; the file stays in dataDir, where a later pass can try
      // again.
      if (destination.empty()) continue;
    }
    if (moveFile(entry.path, destination)) restrictFileToOwner(destination);
  }
}

std::string encodeTaskArg(const StartupLogCleanupTaskArg& arg) {
  // These field names must match the keys read in startupLogCleanupTask. taskProc is not part of
  // the text.
  return TaskArgTextWriter("StartupLogCleanupTaskArg")
      .field("logsDir", arg.logsDir)
      .field("dataDir", arg.dataDir)
      .field("processStartedAtUnix", arg.processStartedAtUnix)
      .field("maxFilesPerFamily", arg.maxFilesPerFamily)
      .finish();
}

void startupLogCleanupTask(std::string_view argText) {
  StartupLogCleanupTaskArg arg;
  try {
    // Missing keys and wrong types throw as well as bad syntax, so the defaults in the struct
    // never stand in for an absent field.
    const auto json = nlohmann::json::parse(argText);
    arg.logsDir = json.at("logsDir").get<std::string>();
    arg.dataDir = json.at("dataDir").get<std::string>();
    arg.processStartedAtUnix = json.at("processStartedAtUnix").get<std::int64_t>();
    arg.maxFilesPerFamily = json.at("maxFilesPerFamily").get<std::int64_t>();
  } catch (const nlohmann::json::exception&) {
    // The library's message quotes the text; the task runner logs our error instead.
    throw ValueError("malformed StartupLogCleanupTaskArg");
  }
  // The argument carries whole seconds, so the cut-off is the start of that second: for a start at
  // 100.7 a file modified at 100.3 is kept too.
  const auto result = applyLogFamilyCap(arg.logsDir, arg.dataDir, {arg.processStartedAtUnix, 0}, true,
                                        arg.maxFilesPerFamily);
  if (result.failedCount <= 0)
    kLog.debug("removed expired log files", {{"deletedCount", result.deletedCount}});
  else
    kLog.warn("failed to remove some expired log files",
              {{"deletedCount", result.deletedCount}, {"failedCount", result.failedCount}});
}

void startLogCleanup(ThreadPool& pool, const std::string& logsDir, const std::string& dataDir,
                     std::int64_t processStartedAtUnix, std::int64_t maxFilesPerFamily) {
  StartupLogCleanupTaskArg arg;
  arg.taskProc = startupLogCleanupTask;
  arg.logsDir = logsDir;
  arg.dataDir = dataDir;
  arg.processStartedAtUnix = processStartedAtUnix;
  arg.maxFilesPerFamily = maxFilesPerFamily;
  pool.start(arg);
}

void scheduleStartupLogCleanup(ThreadPool& pool, const std::string& logsDir, const std::string& dataDir,
                               std::int64_t processStartedAtUnix) {
  startLogCleanup(pool, logsDir, dataDir, processStartedAtUnix, kStartupLogFilesPerFamily);
}

std::int64_t logFilesPerFamilyForMaxBackups(std::int64_t logMaxBackups) {
  // For example 0 gives 10, 3 gives 3 and 200 gives 50, so the clamp in applyLogFamilyCap leaves
  // the result unchanged.
  if (logMaxBackups < 1) return 10;
  return std::min<std::int64_t>(logMaxBackups, kStartupLogFilesPerFamily);
}

// If this run overlaps the start-up clean-up, the lock makes one wait for the other; a smaller cap
// here then trims what the first run kept.
void scheduleAfterLoginLogCleanup(ThreadPool& pool, const std::string& logsDir, const std::string& dataDir,
                                  std::int64_t processStartedAtUnix, std::int64_t logMaxBackups) {
  startLogCleanup(pool, logsDir, dataDir, processStartedAtUnix, logFilesPerFamilyForMaxBackups(logMaxBackups));
}

}  // namespace vlog
