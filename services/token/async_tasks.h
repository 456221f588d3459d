// Task bodies of the token service: each runs on a pool worker with its argument
// text, touches no service state and hands its answer to the argument's slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace token {

struct RefreshTokensResult;

void asyncRefreshTokensTask(std::string_view argText);
void asyncFetchAllTokenListsTask(std::string_view argText);
void asyncFetchAllTokenGroupsTask(std::string_view argText);
void asyncBuildGroupsForChainTask(std::string_view argText);
void asyncFetchMissingTokensTask(std::string_view argText);
void prefetchParaswapSupportTask(std::string_view argText);
void prefetchLiFiSupportTask(std::string_view argText);
void fetchTokensMarketValuesTask(std::string_view argText);
void fetchTokensPricesTask(std::string_view argText);
void fetchTokensDetailsTask(std::string_view argText);
void getTokenHistoricalDataTask(std::string_view argText);

// The refresh task's assembly of the backend's replies into the new caches; the
// failure, when one stops it, is the result's error.
std::shared_ptr<RefreshTokensResult> buildRefreshTokensResult(std::int64_t requestId,
                                                              const nlohmann::ordered_json& tokensOfInterest,
                                                              const nlohmann::ordered_json& preferences,
                                                              const nlohmann::ordered_json& allTokens);

// The count of daily points a historical range asks for, for a year of `daysInYear`.
std::int64_t halfYearDays(std::int64_t daysInYear);

}  // namespace token
