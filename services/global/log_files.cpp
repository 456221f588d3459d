/*
 * Walks a folder tree with an explicit stack of relative paths and returns the matching files as
 * JSON text. Folders that won't open and entries that can't be examined are passed over, while a
 * listing that stops midway throws.
 */
#include "services/global/log_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace global {

namespace {

namespace fs = std::filesystem;

// Compares the last four characters, lowering ASCII capitals only, so the locale plays no part:
// run.LOG matches, run.log.1 does not.
bool hasLogSuffix(const std::string& path) {
  constexpr std::string_view kSuffix = ".log";
  if (path.size() < kSuffix.size()) return false;
  for (std::size_t i = 0; i < kSuffix.size(); ++i) {
    char c = path[path.size() - kSuffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kSuffix[i]) return false;
  }
  return true;
}

[[noreturn]] void listingFailed(const fs::path& folder, const std::error_code& error) {
  throw IoError("listing " + folder.string() + " failed: " + error.message());
}

}  // namespace

std::string collectLogFilesJson(std::string_view dataFolder) {
  nlohmann::json paths = nlohmann::json::array();
  if (!dataFolder.empty() && (dataFolder.back() == '/' || dataFolder.back() == '\\')) dataFolder.remove_suffix(1);
  std::error_code error;
  if (dataFolder.empty() || !fs::is_directory(fs::path(dataFolder), error)) return "[]";

  const fs::path root(dataFolder);
  // Relative folders still to list; the one added last is listed next.
  std::vector<fs::path> pending{fs::path()};
  while (!pending.empty()) {
    const fs::path relative = std::move(pending.back());
    pending.pop_back();
    const fs::path folder = relative.empty() ? root : root / relative;

    fs::directory_iterator entries(folder, error);
    if (error) continue;  // a folder that cannot be opened is skipped
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
      if (error) listingFailed(folder, error);
      const fs::directory_entry& entry = *entries;
      // The entry's own type: a link is never resolved.
      const fs::file_status status = entry.symlink_status(error);
      if (error) continue;  // vanished since it was listed
      if (fs::is_symlink(status)) continue;
      if (fs::is_directory(status)) {
        pending.push_back(relative / entry.path().filename());
        continue;
      }
      // The limit is tested before the suffix, so once 200 paths are held the next entry that is
      // neither link nor folder ends the walk.
      if (paths.size() >= kMaxLogFiles) return paths.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      std::string path = entry.path().string();
      if (hasLogSuffix(path)) paths.push_back(std::move(path));
    }
    // A failed increment makes the iterator equal to the end, so the loop just finishes; only the
    // error code tells this from a complete listing.
    if (error) listingFailed(folder, error);
  }
  // The replace handler substitutes bytes that are not valid UTF-8; the default one would throw on
  // such a file name.
  return paths.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace global
