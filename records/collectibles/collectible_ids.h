// Collectible identities and owners as the collectibles requests and the community
// token owner results carry them; token ids and balances travel as decimal texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"

namespace collectibles {

struct ContractId {
  std::int64_t chainID = 0;
  std::string address;
};

struct CollectibleUniqueId {
  std::shared_ptr<ContractId> contractID;  // always set by its builders
  UInt256 tokenID;
};

struct CollectibleBalance {
  UInt256 tokenId;
  UInt256 balance;
};

struct CollectibleOwner {
  std::string ownerAddress;
  std::vector<std::shared_ptr<CollectibleBalance>> tokenBalances;
};

// One object per id: {"contractID": {"chainID", "address"}, "tokenID": decimal text}.
nlohmann::ordered_json collectibleUniqueIdToJson(const std::vector<std::shared_ptr<CollectibleUniqueId>>& ids);

// One object per balance: {"tokenId", "balance"}, both decimal texts.
nlohmann::ordered_json collectibleBalancesToJson(const std::vector<std::shared_ptr<CollectibleBalance>>& balances);

}  // namespace collectibles
