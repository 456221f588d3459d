#include "records/collectibles/collectible_unique_id.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/collectibles/collectible_reading.h"

namespace collectibles {

nlohmann::ordered_json collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids) {
  return records::toTree(ids);
}

std::string contractIdToString(const ContractID& id) { return std::to_string(id.chainID) + "-" + id.address; }

ContractID contractIdFromString(std::string_view text) {
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) throw ValueError("invalid contract id: " + std::string(text));
  const std::string_view chain = text.substr(0, dash);
  std::string_view address = text.substr(dash + 1);
  address = address.substr(0, address.find('-'));
  const auto invalid = [&] { return ValueError("invalid integer: " + std::string(chain)); };
  if (chain.empty()) throw invalid();
  std::int64_t chainId = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (const char c : chain) {
    if (c < '0' || c > '9') throw invalid();
    const int digit = c - '0';
    if (chainId > (kMax - digit) / 10) throw invalid();
    chainId = chainId * 10 + digit;
  }
  return ContractID{chainId, std::string(address)};
}

std::string makeCollectibleUid(std::int64_t chainId, std::string_view contractAddress, std::string_view tokenId) {
  std::string uid = std::to_string(chainId);
  uid.append("-").append(contractAddress).append("-").append(tokenId);
  return uid;
}

std::string collectibleUniqueIdToString(const CollectibleUniqueID& id) {
  return makeCollectibleUid(id.contractID.chainID, id.contractID.address, id.tokenID.toDecimal());
}

std::shared_ptr<ContractID> toContractId(const nlohmann::ordered_json& node) {
  auto id = std::make_shared<ContractID>();
  id->chainID = integerOf(requiredNode(node, "chainID"));
  id->address = textOf(requiredNode(node, "address"));
  return id;
}

std::shared_ptr<CollectibleUniqueID> toCollectibleUniqueId(const nlohmann::ordered_json& node) {
  const auto& contract = requiredNode(node, "contractID");
  if (!contract.is_object()) throw ValueError("contractID: object expected");
  auto id = std::make_shared<CollectibleUniqueID>();
  id->contractID = *toContractId(contract);
  id->tokenID = decimalOf(textOf(requiredNode(node, "tokenID")));
  return id;
}

}  // namespace collectibles
