// The events of the history nodes of the messaging network: each one's name and the
// record its handlers get. The mailservers service relays them from the backend's
// signals; the main module and the chat sections follow them.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace mailservers {

// The history node in use does not answer.
inline constexpr Event<Args> kMailserverNotWorking{"mailserverNotWorking"};
// A request for missing history started, and ended.
inline constexpr Event<Args> kHistoryRequestStarted{"historyRequestStarted"};
inline constexpr Event<Args> kHistoryRequestCompleted{"historyRequestCompleted"};
// The history of a chat was synced from a time on. Nothing emits it yet; the chat's
// messages follow it for the history-sync notification of that name.
inline constexpr Event<Args> kMailserverSynced{"mailserverSynced"};

}  // namespace mailservers
