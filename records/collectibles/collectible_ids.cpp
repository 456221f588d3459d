#include "records/collectibles/collectible_ids.h"

#include <nlohmann/json.hpp>

namespace collectibles {

using Json = nlohmann::ordered_json;

// The builders always set the references inside these records; an absent one is
// written as its empty value rather than followed.
Json collectibleUniqueIdToJson(const std::vector<std::shared_ptr<CollectibleUniqueId>>& ids) {
  static const ContractId kNoContract;
  Json out = Json::array();
  for (const auto& id : ids) {
    if (!id) continue;
    const ContractId& contract = id->contractID ? *id->contractID : kNoContract;
    Json contractJson = Json::object();
    contractJson["chainID"] = contract.chainID;
    contractJson["address"] = contract.address;
    Json item = Json::object();
    item["contractID"] = std::move(contractJson);
    item["tokenID"] = id->tokenID.toDecimal();
    out.push_back(std::move(item));
  }
  return out;
}

Json collectibleBalancesToJson(const std::vector<std::shared_ptr<CollectibleBalance>>& balances) {
  Json out = Json::array();
  for (const auto& balance : balances) {
    if (!balance) continue;
    Json item = Json::object();
    item["tokenId"] = balance->tokenId.toDecimal();
    item["balance"] = balance->balance.toDecimal();
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace collectibles
