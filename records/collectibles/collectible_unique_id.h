// The identity of a collectible: its contract (chain and address) and its token id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// Equal when chain ids, contract addresses (byte for byte: case matters) and token
// ids are equal.
inline bool operator==(const ContractID& a, const ContractID& b) {
  return a.chainID == b.chainID && a.address == b.address;
}
inline bool operator==(const CollectibleUniqueID& a, const CollectibleUniqueID& b) {
  return a.contractID == b.contractID && a.tokenID == b.tokenID;
}

// "<chain id>-<address>", the address as stored.
std::string contractIdToString(const ContractID& id);
// The first piece before a "-" is the chain id (decimal digits, else a ValueError
// "invalid integer: <piece>"), the second the address; later pieces are dropped. A
// text without "-" is a ValueError "invalid contract id: <text>".
ContractID contractIdFromString(std::string_view text);
// "<chain id>-<contract address>-<token id>", nothing folded.
std::string makeCollectibleUid(std::int64_t chainId, std::string_view contractAddress, std::string_view tokenId);
std::string collectibleUniqueIdToString(const CollectibleUniqueID& id);

// Readers of the parsed JSON: both keys required, "contractID" an object; a missing
// key is a ValueError "key not found: <key>".
std::shared_ptr<ContractID> toContractId(const nlohmann::ordered_json& node);
std::shared_ptr<CollectibleUniqueID> toCollectibleUniqueId(const nlohmann::ordered_json& node);

// [{"contractID":{"chainID":n,"address":"..."},"tokenID":"<decimal>"}, ...] in list order.
nlohmann::ordered_json collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids);

}  // namespace collectibles
