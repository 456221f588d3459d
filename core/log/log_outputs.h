// The two outputs of the log layer (console and per-run file), their runtime
// levels and the console colour switch.
#pragma once

#include <string>
#include <string_view>

#include "core/log/log.h"

namespace vlog {

// Process initialisation of the outputs: records the calling thread as the main
// thread (topic registration checks it) and decides the console colours from
// standard output and NO_COLOR. The file output stays closed until setupLogging.
void initLogOutputs();

// Colours are on only when standard output is a terminal that takes them
// (consoleColoursWanted).
bool consoleColours();
void setConsoleColours(bool on);

// Runtime levels, 0 (None) until setupLogging runs: a record reaches an output
// when its level is at least that output's level (unless its topic overrides it).
// Any thread may be logging, so each is replaced by an atomic exchange; the
// setters return the previous level.
Level consoleLevel();
Level fileLevel();
Level exchangeConsoleLevel(Level level);
Level exchangeFileLevel(Level level);
// Sets the console level, then the file level.
void setRuntimeLevels(Level level);

// The file output holds at most one open file. Opening closes the previous one
// first; on failure the output stays closed and false is returned.
bool openLogFile(const std::string& path);
void closeLogFile();
// From this call on, lines meant for the file while it is not open are held and
// written to it first when openLogFile next succeeds, so start-up's early lines
// reach the run's file. dropHeldFileLines stops holding and forgets them.
void holdFileLines();
void dropHeldFileLines();
// The open file's path, "" while the output is closed.
std::string logFilePath();

// Whether a thread is the one initLogOutputs ran on (the first caller of this
// function counts as main when initLogOutputs never ran).
bool isMainThread();

}  // namespace vlog
