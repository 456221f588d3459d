// The identity of a collectible: its contract (chain and address) and its token id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"
#include "core/json/field_table.h"
#include "core/json/uint256_codec.h"

namespace collectibles {

struct ContractID {
  std::int64_t chainID = 0;
  std::string address;
};

constexpr auto recordFields(records::Of<ContractID>) {
  return records::table<ContractID>("ContractID", records::field("chainID", &ContractID::chainID),
                                    records::field("address", &ContractID::address));
}

struct CollectibleUniqueID {
  ContractID contractID;
  UInt256 tokenID;  // written as decimal text
};

constexpr auto recordFields(records::Of<CollectibleUniqueID>) {
  using R = CollectibleUniqueID;
  return records::table<R>("CollectibleUniqueID", records::field("contractID", &R::contractID),
                           records::field("tokenID", &R::tokenID, records::DecimalText{}));
}

// [{"contractID":{"chainID":n,"address":"..."},"tokenID":"<decimal>"}, ...] in list order.
nlohmann::ordered_json collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids);

}  // namespace collectibles
