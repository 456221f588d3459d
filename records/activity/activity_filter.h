// The wallet activity filter that the activity controller keeps and sends when it
// opens or updates a filter session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/address.h"

namespace activity {

struct ActivityFilterPeriod {
  std::int64_t startTimestamp = 0;
  std::int64_t endTimestamp = 0;
};

// One asset or collectible the filter selects. The controller gives a chain's
// native coin token type 0 and a collectible 2 (with address and token id).
struct ActivityFilterToken {
  std::uint8_t tokenType = 0;
  std::int64_t chainId = 0;
  std::optional<Address> address;
  std::optional<std::string> tokenId;
};

struct ActivityFilter {
  ActivityFilterPeriod period;
  std::vector<std::uint8_t> types;
  std::vector<std::uint8_t> statuses;
  std::vector<std::string> counterpartyAddresses;
  std::vector<ActivityFilterToken> assets;
  std::vector<ActivityFilterToken> collectibles;
  bool filterOutAssets = false;
  bool filterOutCollectibles = false;
};

// {"period": {"startTimestamp", "endTimestamp"}, "types", "statuses",
//  "counterpartyAddresses", "assets", "collectibles", "filterOutAssets",
//  "filterOutCollectibles"}.
nlohmann::ordered_json activityFilterToJson(const ActivityFilter& filter);

// One object per token: "tokenType", "chainId", then "address" and "tokenId" only
// when present (never null).
nlohmann::ordered_json activityFilterTokensToJson(const std::vector<ActivityFilterToken>& tokens);

}  // namespace activity
