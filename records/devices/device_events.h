// The events of the device pairing that are not a pairing's status: each one's name
// and the record its handlers get.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace devices {

// A pairing that fell back to the alternative path completed; nothing is read.
inline constexpr Event<Args> kPairingFallbackCompleted{"pairingFallbackCompleted"};

}  // namespace devices
