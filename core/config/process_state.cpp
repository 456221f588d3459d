#include "core/config/process_state.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "core/config/environment.h"
#include "core/utils/terminal.h"

#ifndef _WIN32
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace startup {

namespace {

std::unique_ptr<ProcessState> g_state;
std::string g_programName = "veltrix";

bool isConsole(std::FILE* stream) {
#ifdef _WIN32
  return false;
#else
  return ::isatty(::fileno(stream)) == 1;
#endif
}

// The width the help wraps at: the console's, 80 when it does not say, and 0 (no
// wrapping) when standard output is not a console, so that a file or a pipe gets
// one entry per line.
int consoleWidth() {
  if (!isConsole(stdout)) return 0;
#ifndef _WIN32
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
#endif
  return 80;
}

}  // namespace

StartAction initProcessState(int argc, char** argv) {
  if (argc > 0 && argv[0] && *argv[0]) g_programName = std::filesystem::path(argv[0]).stem().string();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const config::ReaderOutput output{g_programName, std::cout, streamTakesColours(STDOUT_FILENO), consoleWidth()};
  return initProcessState(std::move(arguments), config::Environment::process(), output);
}

StartAction initProcessState(std::vector<std::string> arguments, const config::Environment& environment,
                             const config::ReaderOutput& output) {
  auto state = std::make_unique<ProcessState>();
  state->featureFlags = config::readFeatureFlags(environment);
  state->arguments = std::move(arguments);
  config::AppConfigReading reading = config::loadAppConfig(state->arguments, environment, output);
  if (reading.outcome != config::OptionReading::Outcome::Values) return StartAction::Exit;
  state->config = std::move(reading.config);
  state->folders = config::deriveFolders(state->config.dataDir, environment);
  state->productionMode = !state->config.TEST_MODE;
  state->runtimeLogLevelSet = config::isRuntimeLogLevelSet(state->arguments, environment);
  g_state = std::move(state);
  return StartAction::Run;
}

const ProcessState& processState() {
  if (!g_state) throw std::logic_error("the process state is read before initProcessState");
  return *g_state;
}

std::string backendLogLevel() { return config::backendLogLevel(appConfig().LOG_LEVEL); }

const std::string& programName() { return g_programName; }

void reportOptionError(const config::OptionError& error) {
  config::printOptionError(error, g_programName, std::cerr, streamTakesColours(STDERR_FILENO));
}

void releaseProcessState() { g_state.reset(); }

}  // namespace startup
