// The events of the wallet-connect service's background answers: each one's name and
// the record its handlers get. The controller only relays that an answer arrived.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace wallet_connect {

inline constexpr Event<Args> kEstimatedTimeResponse{"estimatedTimeResponse"};
inline constexpr Event<Args> kSuggestedFeesResponse{"suggestedFeesResponse"};
inline constexpr Event<Args> kEstimatedGasResponse{"estimatedGasResponse"};

}  // namespace wallet_connect
