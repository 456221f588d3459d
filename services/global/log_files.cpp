#include "services/global/log_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace global {

namespace {
constexpr std::size_t kMaxLogFiles = 200;

bool endsWithLog(std::string path) {
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  return path.ends_with(".log");
}
}  // namespace

std::string collectLogFilesJson(const std::string& dataFolder) {
  namespace fs = std::filesystem;
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  std::string root = dataFolder;
  if (!root.empty() && (root.back() == '/' || root.back() == '\\')) root.pop_back();
  std::error_code error;
  if (root.empty() || !fs::is_directory(root, error)) return files.dump();

  std::vector<fs::path> pending{fs::path(root)};
  while (!pending.empty()) {
    const fs::path folder = pending.back();
    pending.pop_back();
    fs::directory_iterator it(folder, error);
    if (error) continue;  // an unreadable folder is skipped
    for (const fs::directory_entry& entry : it) {
      const fs::file_status status = entry.symlink_status(error);
      if (error || fs::is_symlink(status)) continue;
      if (fs::is_directory(status)) {
        pending.push_back(entry.path());
        continue;
      }
      if (files.size() >= kMaxLogFiles) return files.dump();
      if (endsWithLog(entry.path().string())) files.push_back(entry.path().string());
    }
  }
  return files.dump();
}

}  // namespace global
