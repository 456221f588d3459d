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

// A contract's address and its holders, as the community token owner lists give them.
struct CollectibleContractOwnership {
  std::string contractAddress;
  std::vector<std::shared_ptr<CollectibleOwner>> owners;
};

// "ownerAddress" lenient text, "tokenBalances" a present array whose elements read
// "tokenId" and "balance" as decimal texts (both lenient, 0); a missing or non-array
// "tokenBalances" and an owner list that is not an array are a ValueError.
std::shared_ptr<CollectibleOwner> toCollectibleOwner(const nlohmann::ordered_json& node);
std::vector<std::shared_ptr<CollectibleOwner>> toCollectibleOwners(const nlohmann::ordered_json& node);
std::shared_ptr<CollectibleContractOwnership> toCollectibleContractOwnership(const nlohmann::ordered_json& node);

// One object per balance: {"tokenId", "balance"}, both decimal texts.
nlohmann::ordered_json collectibleBalancesToJson(const std::vector<std::shared_ptr<CollectibleBalance>>& balances);

}  // namespace collectibles
