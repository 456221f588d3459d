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

// The level a LOG_LEVEL text configures: parseLogLevel's, Info when it does not parse
// ("Invalid enum value: ..." included), silently.
Level configuredLogLevel(std::string_view logLevelText);

// The first step of logging, before start-up logs anything: both runtime levels
// take the level of logLevelText (Info when it does not parse; nothing is reported), and lines meant for the log file are held until
// setupLogging opens it, so that no early line escapes the level or the file.
void beginLogging(std::string_view logLevelText);

// Opens this run's log file (perRunLogFileName of the local time now) in
// logsFolder, creating the folder when missing, writes the lines held since
// beginLogging into it and sets both runtime levels to the configured level. A file
// that cannot be opened leaves the console as the only output and drops the held
// lines (the console had them); nothing is reported.
// Returns the path of the opened file, "" when none was opened.
std::string setupLogging(const std::string& logsFolder, std::string_view logLevelText);

}  // namespace vlog
