// The events of the wallet-connect service's background answers: each one's name and
// the record its handlers get. `topic` names the dapp session the answer is for.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/events/args.h"
#include "core/events/event.h"

namespace wallet_connect {

struct EstimatedTimeResponseArgs : Args {
  std::string topic;
  std::int64_t chainId = 0;
  // The class 0 to 7 of the estimated seconds (estimatedTimeClass).
  std::int64_t estimatedTime = 0;
};

struct SuggestedFeesResponseArgs : Args {
  std::string topic;
  std::int64_t chainId = 0;
  nlohmann::ordered_json suggestedFees;
};

struct EstimatedGasResponseArgs : Args {
  std::string topic;
  std::int64_t chainId = 0;
  std::string estimatedGas;
};

inline constexpr Event<EstimatedTimeResponseArgs> kEstimatedTimeResponse{"estimatedTimeResponse"};
inline constexpr Event<SuggestedFeesResponseArgs> kSuggestedFeesResponse{"suggestedFeesResponse"};
inline constexpr Event<EstimatedGasResponseArgs> kEstimatedGasResponse{"estimatedGasResponse"};

}  // namespace wallet_connect
