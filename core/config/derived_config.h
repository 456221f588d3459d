// Values derived from the options and the environment: the default data folder,
// the program's folders under the data folder, and the two log-level questions.
// Paths use "/" as separator; joining puts exactly one "/" between the parts.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace config {

class Environment;

struct Folders {
  std::string baseFolder;           // dataDir after "~" expansion, made absolute
  std::string dataFolder;           // baseFolder + "/" (always appended)
  std::string backendDataFolder;    // base/data/
  std::string keystoreFolder;       // base/data/keystore
  std::string backupsFolder;        // base/data/backups/
  std::string tmpFolder;            // base/tmp/
  std::string logsFolder;           // base/logs/
  std::string quilletFolder;        // base/data/quillet
  std::string quilletLogPath;       // base/logs/quillet.log
  std::string quilletPairingsPath;  // base/data/quillet/pairings.json
};

// left + "/" + right, whatever separators left ends with.
std::string joinPath(std::string_view left, std::string_view right);

// The user's home folder followed by "/": HOME (USERPROFILE on Windows).
std::string homeFolder(const Environment& environment);

// LOCALAPPDATA joined with "Veltrix"; without LOCALAPPDATA the platform's data folder
// (XDG_DATA_HOME, else ~/.local/share; on Windows ~/AppData/Local). Made absolute
// against the current folder. When the current folder cannot be read, prints
// "Error: Unable to determine home directory." on standard output and throws IoError.
std::string defaultDataDir(const Environment& environment);

// The program's folders for a dataDir option value; touches no file.
Folders deriveFolders(std::string_view dataDir, const Environment& environment);

// True when VELTRIX_RUNTIME_LOG_LEVEL exists (even empty) or an argument begins with
// "--log-level" or "--LOG_LEVEL" (exactly those letters).
bool isRuntimeLogLevelSet(std::span<const std::string> arguments, const Environment& environment);

// The log level as the backend takes it: "TRACE" becomes "DEBUG", anything else is kept.
std::string backendLogLevel(std::string_view logLevel);

}  // namespace config
