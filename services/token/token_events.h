// Names of the events the token service emits on the event bus, each with a plain
// Args unless said otherwise.
#pragma once

namespace token {

inline constexpr const char* kTokensListUpdated = "tokensListUpdated";
inline constexpr const char* kTokenPreferencesUpdated = "tokenPreferencesUpdated";
inline constexpr const char* kTokenListsLoaded = "tokenListsLoaded";
inline constexpr const char* kAllTokenGroupsLoaded = "allTokenGroupsLoaded";
inline constexpr const char* kGroupsForChainLoaded = "groupsForChainLoaded";
inline constexpr const char* kGroupsForChainToLoaded = "groupsForChainToLoaded";
inline constexpr const char* kTokensMarketValuesAboutToBeUpdated = "tokensMarketValuesAboutToBeUpdated";
inline constexpr const char* kTokensMarketValuesUpdated = "tokensMarketValuesUpdated";
inline constexpr const char* kTokensDetailsUpdated = "tokensDetailsUpdated";
// With a TokenHistoricalDataArgs.
inline constexpr const char* kTokenHistoricalDataLoaded = "tokenHistoricalDataLoaded";

}  // namespace token
