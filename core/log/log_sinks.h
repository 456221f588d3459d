// Access to the spdlog sinks behind the log outputs, for tests and tools that
// capture the console. Include only where spdlog is wanted.
#pragma once

#include <memory>

#include <spdlog/sinks/sink.h>

namespace vlog {

// Replaces the console sink (standard output by default) and returns the previous
// one; a null sink restores standard output.
std::shared_ptr<spdlog::sinks::sink> replaceConsoleSink(std::shared_ptr<spdlog::sinks::sink> sink);

}  // namespace vlog
