// Argument records of the log maintenance tasks: the size of the log files and the
// clean-ups of old files. `logsDir` is the log folder, `dataDir` the data
// directory, `processStartedAtUnix` the process start as Unix time. (The clean-up
// at program start, which has no receiver: core/log/log_cleanup.h.)
#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"

namespace records::logs {

struct LogsSizeTaskArg : QObjectTaskArg {
  std::string logsDir;
  std::string dataDir;
};

struct ClearOldLogsTaskArg : QObjectTaskArg {
  std::string logsDir;
  std::string dataDir;
  std::int64_t processStartedAtUnix = 0;
};

// Keeps at most `maxFilesPerFamily` files of each log family.
struct LogFamilyCleanupTaskArg : QObjectTaskArg {
  std::string logsDir;
  std::string dataDir;
  std::int64_t processStartedAtUnix = 0;
  std::int64_t maxFilesPerFamily = 0;
};

constexpr auto recordFields(Of<LogsSizeTaskArg>) {
  using R = LogsSizeTaskArg;
  return table<R>("LogsSizeTaskArg:ObjectType", extends<QObjectTaskArg>, field("logsDir", &R::logsDir),
                  field("dataDir", &R::dataDir));
}

constexpr auto recordFields(Of<ClearOldLogsTaskArg>) {
  using R = ClearOldLogsTaskArg;
  return table<R>("ClearOldLogsTaskArg:ObjectType", extends<QObjectTaskArg>, field("logsDir", &R::logsDir),
                  field("dataDir", &R::dataDir), field("processStartedAtUnix", &R::processStartedAtUnix));
}

constexpr auto recordFields(Of<LogFamilyCleanupTaskArg>) {
  using R = LogFamilyCleanupTaskArg;
  return table<R>("LogFamilyCleanupTaskArg:ObjectType", extends<QObjectTaskArg>, field("logsDir", &R::logsDir),
                  field("dataDir", &R::dataDir), field("processStartedAtUnix", &R::processStartedAtUnix),
                  field("maxFilesPerFamily", &R::maxFilesPerFamily));
}

}  // namespace records::logs
