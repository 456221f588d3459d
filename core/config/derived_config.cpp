/*
 * Works out the program's folders and log level settings from the environment, the arguments and
 * the data folder option. Paths are built as plain text through joinPath and nothing is created on
 * disk. defaultDataDir supplies the data folder's default, and deriveFolders expands a data folder
 * into the paths below it.
 */
#include "core/config/derived_config.h"

#include <iostream>

#include "core/config/environment.h"
#include "core/errors.h"

namespace config {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A path that starts at a root: "/x", "\x" or a drive letter "C:".
bool isAbsolute(std::string_view path) {
  if (!path.empty() && isSeparator(path[0])) return true;
  return path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':';
}

std::string makeAbsolute(std::string path, const Environment& environment) {
  // The current folder is asked for only when the path is relative.
  if (isAbsolute(path)) return path;
  return joinPath(environment.currentFolder(), path);
}

// "~" alone is the home folder; "~/rest" (or "~\rest") is the home folder joined with rest.
std::string expandHome(std::string_view path, const Environment& environment) {
  if (path == "~") return homeFolder(environment);
  if (path.size() >= 2 && path[0] == '~' && isSeparator(path[1])) {
    return joinPath(homeFolder(environment), path.substr(2));
  }
  return std::string(path);
}

}  // namespace

// Drops all separators at the end of left, so folder texts with or without a final slash join
// alike: "/home/u/" and "tmp" give "/home/u/tmp", and "/" and "tmp" give "/tmp".
std::string joinPath(std::string_view left, std::string_view right) {
  while (!left.empty() && isSeparator(left.back())) left.remove_suffix(1);
  std::string joined(left);
  joined += '/';
  joined += right;
  return joined;
}

std::string homeFolder(const Environment& environment) {
#ifdef _WIN32
  return environment.valueOr("USERPROFILE") + "/";
#else
  return environment.valueOr("HOME") + "/";
#endif
}

std::string defaultDataDir(const Environment& environment) {
  std::string base;
  // LOCALAPPDATA wins on every platform when it is set; the platform's own rule comes after it.
  if (environment.isSet("LOCALAPPDATA")) {
    base = environment.valueOr("LOCALAPPDATA");
  } else {
#ifdef _WIN32
    base = joinPath(joinPath(homeFolder(environment), "AppData"), "Local");
#else
    // With XDG_DATA_HOME unset and HOME at "/home/u", the result is
    // "/home/u/.local/share/Veltrix".
    base = environment.isSet("XDG_DATA_HOME") ? environment.valueOr("XDG_DATA_HOME")
                                              : joinPath(joinPath(homeFolder(environment), ".local"), "share");
#endif
  }
  try {
    return makeAbsolute(joinPath(base, "Veltrix"), environment);
  } catch (const IoError&) {
    std::cout << "Error: Unable to determine home directory." << std::endl;
    throw;
  }
}

Folders deriveFolders(std::string_view dataDir, const Environment& environment) {
  Folders folders;
  // The home folder is expanded first, because "~/v" does not count as absolute and would
  // otherwise be joined to the current folder.
  folders.baseFolder = makeAbsolute(expandHome(dataDir, environment), environment);
  const std::string& base = folders.baseFolder;
  folders.dataFolder = base + "/";
  folders.backendDataFolder = joinPath(base, "data") + "/";
  // Unlike most folders here, this one carries no final slash: a base of "/v" gives
  // "/v/data/keystore", but "/v/data/" for the backend's data.
  folders.keystoreFolder = joinPath(folders.backendDataFolder, "keystore");
  folders.backupsFolder = joinPath(folders.backendDataFolder, "backups") + "/";
  folders.tmpFolder = joinPath(base, "tmp") + "/";
  folders.logsFolder = joinPath(base, "logs") + "/";
  folders.quilletFolder = joinPath(joinPath(base, "data"), "quillet");
  folders.quilletLogPath = joinPath(folders.logsFolder, "quillet.log");
  folders.quilletPairingsPath = joinPath(folders.quilletFolder, "pairings.json");
  return folders;
}

bool isRuntimeLogLevelSet(std::span<const std::string> arguments, const Environment& environment) {
  if (environment.get("VELTRIX_RUNTIME_LOG_LEVEL")) return true;
  for (const std::string& argument : arguments) {
    // A prefix test, so "--log-level=DEBUG" matches as well as the bare switch.
    if (argument.starts_with("--log-level") || argument.starts_with("--LOG_LEVEL")) return true;
  }
  return false;
}

std::string backendLogLevel(std::string_view logLevel) {
  // TRACE is lowered to DEBUG; other texts pass unchanged, and the comparison is case-sensitive.
  return logLevel == "TRACE" ? std::string("DEBUG") : std::string(logLevel);
}

}  // namespace config
