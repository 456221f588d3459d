/*
 * Builds the JSON form of an activity filter, with the assets and collectibles written by a token
 * writer that can also be called alone. The ordered JSON type keeps keys as they are inserted, so
 * the order of the assignments is the order of the output.
 */
#include "records/activity/activity_filter.h"

#include <nlohmann/json.hpp>

namespace activity {

using Json = nlohmann::ordered_json;

namespace {

// Starting from an explicit array makes an empty list come out as [] and not as null.
Json codesToJson(const std::vector<std::uint8_t>& codes) {
  Json out = Json::array();
  for (std::uint8_t code : codes) out.push_back(static_cast<std::int64_t>(code));
  return out;
}

}  // namespace

Json activityFilterToJson(const ActivityFilter& filter) {
  Json out = Json::object();
  Json period = Json::object();
  period["startTimestamp"] = filter.period.startTimestamp;
  period["endTimestamp"] = filter.period.endTimestamp;
  out["period"] = std::move(period);
  out["types"] = codesToJson(filter.types);
  out["statuses"] = codesToJson(filter.statuses);
  out["counterpartyAddresses"] = filter.counterpartyAddresses;
  out["assets"] = activityFilterTokensToJson(filter.assets);
  out["collectibles"] = activityFilterTokensToJson(filter.collectibles);
  out["filterOutAssets"] = filter.filterOutAssets;
  out["filterOutCollectibles"] = filter.filterOutCollectibles;
  return out;
}

// A token of type 0 on chain 1 without address or id becomes {"tokenType":0,"chainId":1}. The
// tokens keep their order, and an empty list gives [].
Json activityFilterTokensToJson(const std::vector<ActivityFilterToken>& tokens) {
  Json out = Json::array();
  for (const auto& token : tokens) {
    Json item = Json::object();
    item["tokenType"] = static_cast<std::int64_t>(token.tokenType);
    item["chainId"] = token.chainId;
    if (token.address) item["address"] = token.address->toHex();
    if (token.tokenId) item["tokenId"] = *token.tokenId;
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace activity
