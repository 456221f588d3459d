// The wallet-connect estimate task bodies: they run on pool workers and answer the
// slot their argument names with {"topic","chainId",<value>}. A failure keeps the
// value's empty form (0, {} or "") and adds "error" with its message, so that the
// receiver can tell a failed estimate from an empty one.
#pragma once

#include <string_view>

namespace wallet_connect {

// AsyncGetEstimatedTimeArgs -> "estimatedTime": the class of the estimated seconds.
void asyncGetEstimatedTimeTask(std::string_view argText);
// AsyncSuggestedFeesArgs -> "suggestedFees": the backend's fees value unchanged.
void asyncSuggestedFeesTask(std::string_view argText);
// AsyncEstimateGasArgs -> "estimatedGas": the backend's estimate unchanged.
void asyncGasLimitTask(std::string_view argText);

}  // namespace wallet_connect
