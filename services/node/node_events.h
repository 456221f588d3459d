// The events of the node service: each one's name and the record its handlers get.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace node {

// The messaging network came online, and went offline.
inline constexpr Event<Args> kMessagingNetworkConnected{"messagingNetworkConnected"};
inline constexpr Event<Args> kMessagingNetworkDisconnected{"messagingNetworkDisconnected"};

}  // namespace node
