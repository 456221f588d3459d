// The holder of a collectible with its token balances, as the community token
// owner tasks return them; token ids and balances travel as decimal texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"
#include "core/json/field_table.h"
#include "core/json/uint256_codec.h"

namespace collectibles {

struct CollectibleBalance {
  UInt256 tokenId;
  UInt256 balance;
};

constexpr auto recordFields(records::Of<CollectibleBalance>) {
  using R = CollectibleBalance;
  return records::table<R>("CollectibleBalance", records::field("tokenId", &R::tokenId, records::DecimalText{}),
                           records::field("balance", &R::balance, records::DecimalText{}));
}

struct CollectibleOwner {
  std::string ownerAddress;
  std::vector<std::shared_ptr<CollectibleBalance>> tokenBalances;  // always set by its builders
};

// One object per balance: {"tokenId", "balance"}, both decimal texts.
nlohmann::ordered_json collectibleBalancesToJson(const std::vector<std::shared_ptr<CollectibleBalance>>& balances);

}  // namespace collectibles
