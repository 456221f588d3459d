#include "records/community_tokens/community_collectible_owner.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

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

namespace {

std::string textMember(const Json& node, const char* key) {
  const auto found = node.find(key);
  return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::vector<CommunityCollectibleOwner> toCommunityCollectibleOwners(const Json& node) {
  if (!node.is_array()) throw ValueError("owners: array expected");
  std::vector<CommunityCollectibleOwner> owners;
  owners.reserve(node.size());
  for (const Json& element : node) {
    if (!element.is_object()) throw ValueError("owner: object expected");
    CommunityCollectibleOwner owner;
    owner.contactId = textMember(element, "contactId");
    owner.name = textMember(element, "name");
    owner.imageSource = textMember(element, "imageSource");
    const auto collectibleOwner = element.find("collectibleOwner");
    owner.collectibleOwner =
        collectibles::toCollectibleOwner(collectibleOwner != element.end() ? *collectibleOwner : Json());
    owners.push_back(std::move(owner));
  }
  return owners;
}

}  // namespace community_tokens
