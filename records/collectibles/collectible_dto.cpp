#include "records/collectibles/collectible_dto.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/collectibles/collectible_reading.h"

namespace collectibles {

namespace {

const Node& requiredObject(const Node& object, const char* key) {
  const Node& found = requiredNode(object, key);
  if (!found.is_object()) throw ValueError(std::string(key) + ": object expected");
  return found;
}

std::vector<std::shared_ptr<CollectibleUniqueID>> uniqueIdList(const Node& object, const char* key) {
  std::vector<std::shared_ptr<CollectibleUniqueID>> ids;
  const Node& list = requiredNode(object, key);
  if (!list.is_array()) return ids;
  ids.reserve(list.size());
  for (const auto& element : list) {
    if (!element.is_object()) throw ValueError(std::string(key) + ": object expected");
    ids.push_back(toCollectibleUniqueId(element));
  }
  return ids;
}

std::shared_ptr<CollectibleTrait> toCollectibleTrait(const Node& node) {
  if (!node.is_object()) throw ValueError("traits: object expected");
  auto trait = std::make_shared<CollectibleTrait>();
  trait->trait_type = textOf(requiredNode(node, "trait_type"));
  trait->value = textOf(requiredNode(node, "value"));
  trait->display_type = textOf(requiredNode(node, "display_type"));
  trait->max_value = textOf(requiredNode(node, "max_value"));
  return trait;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<CollectibleTrait>>> toCollectibleTraits(const Node& node) {
  if (!node.is_array() || node.empty()) return std::nullopt;
  std::vector<std::shared_ptr<CollectibleTrait>> traits;
  traits.reserve(node.size());
  for (const auto& element : node) traits.push_back(toCollectibleTrait(element));
  return traits;
}

std::shared_ptr<CollectibleDataDto> toCollectibleDataDto(const Node& node) {
  auto data = std::make_shared<CollectibleDataDto>();
  data->name = textOf(requiredNode(node, "name"));
  data->description = optionalText(node, "description");
  data->image_url = optionalText(node, "image_url");
  data->thumbnail_url = optionalText(node, "thumbnail_url");
  data->animation_url = optionalText(node, "animation_url");
  data->animation_media_type = optionalText(node, "animation_media_type");
  if (node.contains("traits")) data->traits = toCollectibleTraits(node["traits"]);
  data->background_color = optionalText(node, "background_color");
  data->soulbound = optionalBoolean(node, "soulbound");
  return data;
}

std::shared_ptr<CollectionSocials> toCollectionSocials(const Node& node) {
  auto socials = std::make_shared<CollectionSocials>();
  if (node.is_null()) return socials;
  if (!node.is_object()) throw ValueError("socials: object expected");
  socials->website = textOf(requiredNode(node, "website"));
  socials->twitter_handle = textOf(requiredNode(node, "twitter_handle"));
  return socials;
}

std::shared_ptr<CollectionDataDto> toCollectionDataDto(const Node& node) {
  auto data = std::make_shared<CollectionDataDto>();
  data->name = textOf(requiredNode(node, "name"));
  data->slug = textOf(requiredNode(node, "slug"));
  data->image_url = textOf(requiredNode(node, "image_url"));
  data->socials = toCollectionSocials(requiredNode(node, "socials"));
  return data;
}

std::shared_ptr<CollectibleCommunityDataDto> toCollectibleCommunityDataDto(const Node& node) {
  auto data = std::make_shared<CollectibleCommunityDataDto>();
  data->id = textOf(requiredNode(node, "id"));
  data->name = textOf(requiredNode(node, "name"));
  data->color = textOf(requiredNode(node, "color"));
  data->privileges_level = enumByteOf(requiredNode(node, "privileges_level"), "privileges_level", 2);
  data->image_url = optionalText(node, "image_url");
  return data;
}

std::vector<std::shared_ptr<CollectibleOwnershipDto>> toCollectibleOwnershipDtos(const Node& node) {
  std::vector<std::shared_ptr<CollectibleOwnershipDto>> list;
  if (!node.is_array()) return list;
  list.reserve(node.size());
  for (const auto& element : node) {
    auto entry = std::make_shared<CollectibleOwnershipDto>();
    if (const Node* address = presentNode(element, "address")) entry->address = textOf(*address);
    entry->balance = decimalMember(element, "balance");
    if (const Node* stamp = presentNode(element, "txTimestamp")) entry->txTimestamp = integerOf(*stamp);
    list.push_back(std::move(entry));
  }
  return list;
}

std::shared_ptr<CollectibleDto> toCollectibleDto(const Node& node) {
  auto dto = std::make_shared<CollectibleDto>();
  dto->data_type = static_cast<CollectibleDataType>(enumByteOf(requiredNode(node, "data_type"), "data_type", 3));
  dto->id = toCollectibleUniqueId(requiredObject(node, "id"));
  if (const Node* data = presentNode(node, "collectible_data")) dto->collectible_data = toCollectibleDataDto(*data);
  if (const Node* data = presentNode(node, "collection_data")) dto->collection_data = toCollectionDataDto(*data);
  if (const Node* data = presentNode(node, "community_data"))
    dto->community_data = toCollectibleCommunityDataDto(*data);
  if (const Node* ownership = presentNode(node, "ownership")) dto->ownership = toCollectibleOwnershipDtos(*ownership);
  dto->is_first = optionalBoolean(node, "is_first");
  dto->latest_tx_hash = optionalText(node, "latest_tx_hash");
  if (const Node* amount = presentNode(node, "received_amount")) {
    if (amount->is_number_integer())
      dto->received_amount = amount->is_number_unsigned() ? static_cast<double>(amount->get<std::uint64_t>())
                                                          : static_cast<double>(amount->get<std::int64_t>());
    else
      dto->received_amount = amount->is_number_float() ? amount->get<double>() : 0.0;
  }
  if (const Node* type = presentNode(node, "contract_type"))
    dto->contract_type = static_cast<CollectibleContractType>(enumByteOf(*type, "contract_type", 3));
  return dto;
}

std::shared_ptr<CollectiblesChange> toCollectiblesChange(const Node& node) {
  auto change = std::make_shared<CollectiblesChange>();
  change->added = uniqueIdList(node, "added");
  change->updated = uniqueIdList(node, "updated");
  change->removed = uniqueIdList(node, "removed");
  return change;
}

std::vector<std::shared_ptr<CollectibleDto>> toCollectibleDtos(const Node& node) {
  std::vector<std::shared_ptr<CollectibleDto>> list;
  if (!node.is_array()) return list;
  list.reserve(node.size());
  for (const auto& element : node) list.push_back(toCollectibleDto(element));
  return list;
}

}  // namespace collectibles
