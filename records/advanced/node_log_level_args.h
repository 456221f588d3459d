// The argument of "nodeLogLevelUpdated": the advanced settings switched debug
// logging on (Debug) or off (Info).
#pragma once

#include "core/events/args.h"
#include "core/log/log.h"

namespace records::advanced {

inline constexpr const char* kNodeLogLevelUpdatedEvent = "nodeLogLevelUpdated";

struct NodeLogLevelArgs : Args {
  explicit NodeLogLevelArgs(vlog::Level level) : logLevel(level) {}
  vlog::Level logLevel;
};

}  // namespace records::advanced
