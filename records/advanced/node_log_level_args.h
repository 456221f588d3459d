// The argument of "nodeLogLevelUpdated": the advanced settings switched debug
// logging on (Debug) or off (Info).
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "core/log/log.h"

namespace records::advanced {

struct NodeLogLevelArgs : Args {
  explicit NodeLogLevelArgs(vlog::Level level) : logLevel(level) {}
  vlog::Level logLevel;
};

inline constexpr Event<NodeLogLevelArgs> kNodeLogLevelUpdatedEvent{"nodeLogLevelUpdated"};

}  // namespace records::advanced
