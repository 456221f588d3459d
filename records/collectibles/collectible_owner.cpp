#include "records/collectibles/collectible_owner.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/collectibles/collectible_reading.h"

namespace collectibles {

nlohmann::ordered_json collectibleBalancesToJson(const std::vector<std::shared_ptr<CollectibleBalance>>& balances) {
  return records::toTree(balances);
}

std::shared_ptr<CollectibleOwner> toCollectibleOwner(const nlohmann::ordered_json& node) {
  auto owner = std::make_shared<CollectibleOwner>();
  if (const Node* address = presentNode(node, "ownerAddress")) owner->ownerAddress = textOf(*address);
  const Node* balances = node.is_object() && node.contains("tokenBalances") ? &node["tokenBalances"] : nullptr;
  if (!balances || !balances->is_array()) throw ValueError("tokenBalances: array expected");
  owner->tokenBalances.reserve(balances->size());
  for (const auto& element : *balances) {
    auto balance = std::make_shared<CollectibleBalance>();
    balance->tokenId = decimalMember(element, "tokenId");
    balance->balance = decimalMember(element, "balance");
    owner->tokenBalances.push_back(std::move(balance));
  }
  return owner;
}

std::vector<std::shared_ptr<CollectibleOwner>> toCollectibleOwners(const nlohmann::ordered_json& node) {
  if (!node.is_array()) throw ValueError("owners: array expected");
  std::vector<std::shared_ptr<CollectibleOwner>> owners;
  owners.reserve(node.size());
  for (const auto& element : node) owners.push_back(toCollectibleOwner(element));
  return owners;
}

std::shared_ptr<CollectibleContractOwnership> toCollectibleContractOwnership(const nlohmann::ordered_json& node) {
  auto ownership = std::make_shared<CollectibleContractOwnership>();
  if (const Node* address = presentNode(node, "contractAddress")) ownership->contractAddress = textOf(*address);
  const Node* owners = node.is_object() && node.contains("owners") ? &node["owners"] : nullptr;
  ownership->owners = toCollectibleOwners(owners ? *owners : nlohmann::ordered_json());
  return ownership;
}

}  // namespace collectibles
