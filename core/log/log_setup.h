// Start-up of the log outputs: the per-run log file and the configured level.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/log/log.h"

namespace vlog {

// "app_" + YYYYMMDD + "_" + HHMMSS + ".log" of a local date and time.
std::string perRunLogFileName(const std::tm& localTime);

// The level of a LOG_LEVEL text: its first character as given, the rest with
// ASCII capitals made small and "_" dropped, compared with "None", "Trace",
// "Debug", "Info", "Notice", "Warn", "Error" and "Fatal". So "DEBUG", "Debug" and
// "DE_BUG" are Debug; "debug" matches nothing.
std::optional<Level> parseLogLevel(std::string_view text);

// Opens this run's log file (perRunLogFileName of the local time now) in
// logsFolder, creating the folder when missing, and sets both runtime levels to
// the level of logLevelText (Info when it does not parse). A file that cannot be
// opened leaves the console as the only output; nothing is reported.
// Returns the path of the opened file, "" when none was opened.
std::string setupLogging(const std::string& logsFolder, std::string_view logLevelText);

}  // namespace vlog
