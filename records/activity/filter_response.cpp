/*
 * Reads one page of a filter session, passing each entry through both stages of the entry reader
 * before taking the offset, the more flag and the outcome code. The page is all or nothing: an
 * exception from any step leaves the caller without a result.
 */
#include "records/activity/filter_response.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace activity {

using nlohmann::ordered_json;

FilterResponse toFilterResponse(const ordered_json& response) {
  if (!response.is_object()) throw ValueError("FilterResponse is not an object");
  FilterResponse out;
  // Absent and null both mean an empty page and leave invalidActivitiesKind null.
  if (const auto activities = response.find("activities"); activities != response.end() && !activities->is_null()) {
    if (activities->is_array()) {
      for (const ordered_json& node : *activities) out.activities.push_back(toActivityEntryData(toActivityEntryDto(node)));
    } else {
      // Reading goes on after this, so the offset and code are still checked. The stored pointer
      // is to a literal and outlives the response.
      out.invalidActivitiesKind = jsonKindName(*activities);
    }
  }
  const auto offset = response.find("offset");
  if (offset == response.end()) throw ValueError("key error: offset");
  out.offset = offset->is_number_integer() ? offset->get<std::int64_t>() : 0;
  const auto hasMore = response.find("hasMore");
  out.hasMore = hasMore != response.end() && hasMore->is_boolean() && hasMore->get<bool>();
  const auto code = response.find("errorCode");
  if (code == response.end()) throw ValueError("key error: errorCode");
  // A code of another kind becomes 0, which the range test below refuses.
  const std::int64_t value = code->is_number_integer() ? code->get<std::int64_t>() : 0;
  if (value < 1 || value > 3) throw ValueError("errorCode out of range: " + std::to_string(value));
  out.errorCode = ActivityErrorCode(value);
  return out;
}

}  // namespace activity
