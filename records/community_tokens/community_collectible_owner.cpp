#include "records/community_tokens/community_collectible_owner.h"

#include <nlohmann/json.hpp>

namespace community_tokens {

using Json = nlohmann::ordered_json;

Json collectibleOwnerToJson(const std::vector<CommunityCollectibleOwner>& owners) {
  static const collectibles::CollectibleOwner kNoOwner;
  Json out = Json::array();
  for (const auto& owner : owners) {
    const auto& collectibleOwner = owner.collectibleOwner ? *owner.collectibleOwner : kNoOwner;
    Json ownerJson = Json::object();
    ownerJson["ownerAddress"] = collectibleOwner.ownerAddress;
    ownerJson["tokenBalances"] = collectibles::collectibleBalancesToJson(collectibleOwner.tokenBalances);
    Json item = Json::object();
    item["contactId"] = owner.contactId;
    item["name"] = owner.name;
    item["imageSource"] = owner.imageSource;
    item["collectibleOwner"] = std::move(ownerJson);
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace community_tokens
