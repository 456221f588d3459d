// The argument of "nodeLogMaxBackupsUpdated": the node now keeps this many log files
// per log family (1 to 50); the advanced settings trim the log folders to it.
#pragma once

#include <cstdint>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::advanced {

struct NodeLogMaxBackupsArgs : Args {
  explicit NodeLogMaxBackupsArgs(std::int64_t maxBackups) : maxLogBackups(maxBackups) {}
  std::int64_t maxLogBackups;
};

inline constexpr Event<NodeLogMaxBackupsArgs> kNodeLogMaxBackupsUpdatedEvent{"nodeLogMaxBackupsUpdated"};

}  // namespace records::advanced
