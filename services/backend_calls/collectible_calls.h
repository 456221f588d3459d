// Backend calls of the collectibles, and the small JSON values that the
// collectibles controllers put into requests of their own. Any thread; no state;
// RpcException let through.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/collectibles/collectible_unique_id.h"

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// "wallet_getCollectiblesByUniqueIDAsync" with [requestId, ids, dataType]; the
// collectibles arrive later in a wallet signal carrying the request id.
records::rpc::RpcResponse getCollectiblesByUniqueIDAsync(std::int32_t requestId,
                                                         const std::vector<collectibles::CollectibleUniqueID>& ids,
                                                         std::uint8_t dataType);
// "wallet_fetchCollectionSocialsAsync" with [{"chainID":n,"address":"..."}]
records::rpc::RpcResponse fetchCollectionSocialsAsync(const collectibles::ContractID& contractId);

// {"fetch_type":n,"max_cache_age_seconds":m}
nlohmann::ordered_json collectiblesFetchCriteriaToJson(std::uint8_t fetchType, std::int64_t maxCacheAgeSeconds);
// A one-byte enum value as the JSON integer of its number.
nlohmann::ordered_json enumNumberToJson(std::uint8_t value);

}  // namespace backend_calls
