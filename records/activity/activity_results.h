// The answers to the activity controller's recipients, collectibles and oldest-time
// requests, as their wallet events carry them. Each reader fails with a ValueError
// for a message that is not an object, a missing required key, an error code other
// than 1 to 3, or (collectibles) a token id that is not a decimal number; a value of
// another kind reads as 0, false or the empty text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"
#include "records/activity/activity_error_code.h"

namespace activity {

// "wallet-activity-get-recipients-result".
struct RecipientsResult {
  std::vector<std::string> addresses;
  std::int64_t offset = 0;
  bool hasMore = false;
  ActivityErrorCode errorCode = ActivityErrorCode::ErrorCodeSuccess;
};

// "wallet-activity-get-oldest-timestamp-result"; the time in Unix seconds.
struct OldestTimestampResult {
  std::int64_t timestamp = 0;
  ActivityErrorCode errorCode = ActivityErrorCode::ErrorCodeSuccess;
};

// One collectible of "wallet-activity-get-collectibles".
struct ActivityCollectibleRecord {
  std::int64_t chainId = 0;
  std::string contractAddress;
  UInt256 tokenId;
  std::string name;
  std::string imageUrl;
};

struct CollectiblesResult {
  std::vector<ActivityCollectibleRecord> collectibles;
  bool hasMore = false;
  std::int64_t offset = 0;
  ActivityErrorCode errorCode = ActivityErrorCode::ErrorCodeSuccess;
};

RecipientsResult toRecipientsResult(const nlohmann::ordered_json& message);
OldestTimestampResult toOldestTimestampResult(const nlohmann::ordered_json& message);
CollectiblesResult toCollectiblesResult(const nlohmann::ordered_json& message);

}  // namespace activity
