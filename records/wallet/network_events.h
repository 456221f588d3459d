// The events of the wallet's networks: each one's name and the record its handlers get.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::wallet {

// The networks the wallet shows were switched on or off; the handlers read them anew.
inline constexpr Event<Args> kNetworkEnabledUpdated{"walletAccount/networkEnabledUpdated"};

}  // namespace records::wallet
