// The events the token service emits on the event bus: each one's name and the
// record its handlers get.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace token {

// "tokenHistoricalDataLoaded": the answer text exactly as the task posted it.
struct TokenHistoricalDataArgs : Args {
  std::string result;
};

inline constexpr Event<Args> kTokensListUpdated{"tokensListUpdated"};
inline constexpr Event<Args> kTokenPreferencesUpdated{"tokenPreferencesUpdated"};
inline constexpr Event<Args> kTokenListsLoaded{"tokenListsLoaded"};
inline constexpr Event<Args> kAllTokenGroupsLoaded{"allTokenGroupsLoaded"};
inline constexpr Event<Args> kGroupsForChainLoaded{"groupsForChainLoaded"};
inline constexpr Event<Args> kGroupsForChainToLoaded{"groupsForChainToLoaded"};
inline constexpr Event<Args> kTokensMarketValuesAboutToBeUpdated{"tokensMarketValuesAboutToBeUpdated"};
inline constexpr Event<Args> kTokensMarketValuesUpdated{"tokensMarketValuesUpdated"};
inline constexpr Event<Args> kTokensDetailsUpdated{"tokensDetailsUpdated"};
inline constexpr Event<TokenHistoricalDataArgs> kTokenHistoricalDataLoaded{"tokenHistoricalDataLoaded"};

}  // namespace token
