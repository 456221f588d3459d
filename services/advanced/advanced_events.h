// The events of the advanced settings service: the log files' size and clean-up, and
// the storage statistics' progress and result.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace advanced {

struct LogsCleanupArgs : Args {
  std::int64_t deletedCount = 0;
  std::int64_t failedCount = 0;
  std::string error;
};

struct StorageStatsProgressArgs : Args {
  std::int64_t step = 0;
  std::int64_t total = 0;
};

struct StorageStatsResultArgs : Args {
  std::string data;          // the statistics as indented JSON text; empty when none came
  std::string snapshotPath;  // the snapshot file written for them; empty when none was
  std::string error;         // why the collection failed; empty on success and on cancellation
};

// A new logs size is there to read.
inline constexpr Event<Args> kAdvancedLogsSizeUpdated{"advancedLogsSizeUpdated"};
// A clean-up of all old log files ended.
inline constexpr Event<LogsCleanupArgs> kAdvancedLogsCleanupFinished{"advancedLogsCleanupFinished"};
inline constexpr Event<StorageStatsProgressArgs> kStorageStatsProgress{"storageStatsProgress"};
inline constexpr Event<StorageStatsResultArgs> kStorageStatsFinished{"storageStatsFinished"};

}  // namespace advanced
