// The process state a bench starts from, as the program starts it: the options given
// (the data folder among them) with no environment, then the configured log level
// (INFO unless an option sets it) from the first line on. Left unset, the level let
// every debug line through to the console, which the program does not write: a bench
// of queued tasks then timed one console line per task.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/log/log_outputs.h"
#include "core/log/log_setup.h"

namespace bench {

inline void startProcessState(std::vector<std::string> arguments) {
  std::ostringstream out;
  startup::initProcessState(std::move(arguments), config::MapEnvironment({}, "/tmp"), {"veltrix", out});
  vlog::setRuntimeLevels(vlog::configuredLogLevel(startup::appConfig().LOG_LEVEL));
}

}  // namespace bench
