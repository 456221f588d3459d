// The market leaderboard service's events: a page loaded ("marketLeaderboardPageLoaded",
// a plain Args) and entries of the loaded page changed ("marketLeaderboardTokenUpdated").
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::market {

// One changed entry: its position in the service's entries and the names of the fields
// that changed, in the order "key", "name", "symbol", "image", "currentPrice",
// "marketCap", "totalVolume", "priceChangePercentage24h". The names are the program's
// own constants, so the views never dangle.
struct MarketItemUpdate : Args {
  std::int64_t index = 0;
  std::vector<std::string_view> roles;
};

struct MarketLeaderboardTokenUpdatedArgs : Args {
  std::vector<MarketItemUpdate> updates;
};

inline constexpr Event<Args> kMarketLeaderboardPageLoadedEvent{"marketLeaderboardPageLoaded"};
inline constexpr Event<MarketLeaderboardTokenUpdatedArgs> kMarketLeaderboardTokenUpdatedEvent{
    "marketLeaderboardTokenUpdated"};

}  // namespace records::market
