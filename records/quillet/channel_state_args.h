// The argument of "quilletChannelStateUpdated": what the card library is doing on
// its channel to the card, as an opaque text.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::quillet {

struct ChannelStateArgs : Args {
  explicit ChannelStateArgs(std::string s) : state(std::move(s)) {}
  std::string state;
};

inline constexpr Event<ChannelStateArgs> kChannelStateUpdatedEvent{"quilletChannelStateUpdated"};

}  // namespace records::quillet
