// The process-wide start-up state: feature flags, options and the folders derived
// from them. main fills it once, first of all, with initProcessState; everything
// else reads it through processState() and never changes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/config/app_config.h"
#include "core/config/derived_config.h"
#include "core/config/feature_flags.h"

namespace startup {

struct ProcessState {
  std::vector<std::string> arguments;  // the command line without the program path
  config::AppConfig config;
  config::Folders folders;
  config::FeatureFlagValues featureFlags;
  bool productionMode = true;       // the negation of TEST_MODE
  bool runtimeLogLevelSet = false;  // the log level came from this run's command line or environment
};

enum class StartAction {
  Run,   // the state is filled; start the program
  Exit,  // the help text or a shell-completion answer was printed; end with exit code 0
};

// Reads the feature flags, the options (command line, then VELTRIX_RUNTIME_* variables,
// then defaults) and derives the folders. Writes nothing to disk and logs nothing.
// Throws config::OptionError for a bad command line or variable (report it with
// reportOptionError and end with exit code 1) and IoError when the default data folder
// cannot be determined.
StartAction initProcessState(int argc, char** argv);
// The same from given arguments and environment; help and completion go to output.out.
StartAction initProcessState(std::vector<std::string> arguments, const config::Environment& environment,
                             const config::ReaderOutput& output);

// The filled state; throws std::logic_error before initProcessState ran.
const ProcessState& processState();
inline const config::AppConfig& appConfig() { return processState().config; }
inline const config::Folders& folders() { return processState().folders; }

// True when LOG_LEVEL was given for this run (see config::isRuntimeLogLevelSet).
inline bool isRuntimeLogLevelSet() { return processState().runtimeLogLevelSet; }
// LOG_LEVEL in the backend's form ("TRACE" becomes "DEBUG").
std::string backendLogLevel();

// The program name used in messages: the executable's file name without extension.
const std::string& programName();

// Writes the error and the hint "Try <program> --help for more information." to the
// standard error stream, coloured when it is a console.
void reportOptionError(const config::OptionError& error);

// Releases the state at the very end of main.
void releaseProcessState();

}  // namespace startup
