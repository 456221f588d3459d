// The event of a saved (or failed) change of the user's collectible preferences.
#pragma once

#include "core/events/args.h"

namespace wallet_collectibles {

struct CollectiblePreferencesUpdatedArgs : Args {
  bool success = false;
};

inline constexpr const char* kCollectiblePreferencesUpdatedEvent = "collectiblePreferencesUpdated";

}  // namespace wallet_collectibles
