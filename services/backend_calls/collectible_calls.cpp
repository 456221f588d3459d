/*
 * Builds the parameters of two collectible requests and sends them, and offers the small JSON
 * values that other requests reuse. Parameters are positional, so the order of the push_back calls
 * is the wire order.
 */
#include "services/backend_calls/collectible_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

records::rpc::RpcResponse getCollectiblesByUniqueIDAsync(std::int32_t requestId,
                                                         const std::vector<collectibles::CollectibleUniqueID>& ids,
                                                         std::uint8_t dataType) {
  Json params = Json::array();
  params.push_back(requestId);
  // The ids go in as one nested array, so there are three parameters however many ids are given.
  params.push_back(collectibles::collectibleUniqueIdToJson(ids));
  params.push_back(enumNumberToJson(dataType));
  return callPrivateRPC("wallet_getCollectiblesByUniqueIDAsync", params);
}

records::rpc::RpcResponse fetchCollectionSocialsAsync(const collectibles::ContractID& contractId) {
  Json params = Json::array();
  params.push_back(records::toTree(contractId));
  return callPrivateRPC("wallet_fetchCollectionSocialsAsync", params);
}

Json collectiblesFetchCriteriaToJson(std::uint8_t fetchType, std::int64_t maxCacheAgeSeconds) {
  Json criteria = Json::object();
  criteria["fetch_type"] = enumNumberToJson(fetchType);
  criteria["max_cache_age_seconds"] = maxCacheAgeSeconds;
  return criteria;
}

// The cast selects the library's signed integer kind; a plain uint8_t would be stored as the
// unsigned kind.
Json enumNumberToJson(std::uint8_t value) { return static_cast<std::int64_t>(value); }

}  // namespace backend_calls
