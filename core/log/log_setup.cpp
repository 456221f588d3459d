/*
 * Chooses the log level and the per-run file name, and takes the log outputs through start-up.
 * beginLogging comes first, so that early lines are held; setupLogging then opens the file, which
 * receives them. Both turn the level text into a level through configuredLogLevel, so the same
 * text gives the same level in each.
 */
#include "core/log/log_setup.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "core/log/log_outputs.h"
#include "platform/common/owner_only.h"

namespace vlog {

Level configuredLogLevel(std::string_view logLevelText) {
  return parseLogLevel(logLevelText).value_or(Level::Info);
}

std::string perRunLogFileName(const std::tm& localTime) {
  char name[64];
  // std::tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 give
  // "app_202401...". Two runs started within one second get the same name.
  std::snprintf(name, sizeof name, "app_%04d%02d%02d_%02d%02d%02d.log", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min,
                localTime.tm_sec);
  return name;
}

std::optional<Level> parseLogLevel(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Only later characters are normalised, so a leading "_" stays and "_Debug" matches nothing.
  std::string norm(1, text.front());
  for (char c : text.substr(1)) {
    if (c == '_') continue;
    norm += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  static constexpr std::array<std::string_view, 8> kNames = {"None", "Trace",  "Debug", "Info",
                                                             "Notice", "Warn", "Error", "Fatal"};
  // The index becomes the Level, so kNames must keep the enum's order: "WARN" turns into "Warn",
  // index 5.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (norm == kNames[i]) return static_cast<Level>(i);
  return std::nullopt;
}

void beginLogging(std::string_view logLevelText) {
  setRuntimeLevels(configuredLogLevel(logLevelText));
  holdFileLines();
}

std::string setupLogging(const std::string& logsFolder, std::string_view logLevelText) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  ::localtime_r(&now, &local);
  const auto path = std::filesystem::path(logsFolder) / perRunLogFileName(local);

  closeLogFile();
  // The log tells what the user did: the folder is the user's alone. A failure shows in the open below.
  makeOwnerOnlyFolder(path.parent_path().string());
  const bool opened = openLogFile(path.string());

  // Set even when the file did not open, as the console level comes from here too.
  setRuntimeLevels(configuredLogLevel(logLevelText));
  // Without the file, logging goes on to the console alone, which had the held lines.
  if (!opened) dropHeldFileLines();
  return opened ? path.string() : std::string();
}

}  // namespace vlog
