// The event of the about service: whether a newer release exists, its version and
// where to fetch it.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace about {

struct VersionArgs : Args {
  bool available = false;
  std::string version;
  // Only an https address; empty otherwise, so that nothing opens another kind.
  std::string url;
};

inline constexpr Event<VersionArgs> kVersionFetched{"versionFetched"};

}  // namespace about
