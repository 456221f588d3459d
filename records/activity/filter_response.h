// The page of a filter session ("wallet-activity-filtering-done") as the activity
// controller reads it: the entries, each read and normalised, the row offset, whether
// more follow, and the outcome code.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/activity/activity_entry.h"
#include "records/activity/activity_error_code.h"

namespace activity {

struct FilterResponse {
  std::vector<ActivityEntryData> activities;
  std::int64_t offset = 0;
  bool hasMore = false;
  ActivityErrorCode errorCode = ActivityErrorCode::ErrorCodeSuccess;
  // "activities" was there but neither an array nor null (logged by the caller; no
  // entries): its kind.
  const char* invalidActivitiesKind = nullptr;
};

// Fails with a ValueError for a message that is not an object, a missing "offset" or
// "errorCode", a code other than 1 to 3, or an entry that fails to read or convert.
FilterResponse toFilterResponse(const nlohmann::ordered_json& response);

}  // namespace activity
