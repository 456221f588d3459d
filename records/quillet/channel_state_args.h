// The argument of "quilletChannelStateUpdated": what the card library is doing on
// its channel to the card, as an opaque text.
#pragma once

#include <string>

#include "core/events/args.h"

namespace records::quillet {

inline constexpr const char* kChannelStateUpdatedEvent = "quilletChannelStateUpdated";

struct ChannelStateArgs : Args {
  explicit ChannelStateArgs(std::string s) : state(std::move(s)) {}
  std::string state;
};

}  // namespace records::quillet
