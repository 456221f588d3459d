// A collectible as the backend reports it: its id, its own metadata with traits, its
// collection with the collection's socials, the community that issued it and the
// accounts that hold it. Read from the parsed JSON of replies and wallet events;
// read once and then shared, never changed (except the socials texts, which the
// entry object fills in when the socials reply arrives).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"
#include "records/collectibles/collectible_unique_id.h"

namespace collectibles {

// What a request asks for and a record carries: 1 the owned-collectibles page, 2 details.
enum class CollectibleDataType : int { Unspecified = 0, UniqueId = 1, Header = 2, Details = 3 };
// 0 unspecified, 1 ERC-20, 2 ERC-721, 3 ERC-1155.
enum class CollectibleContractType : int { Unknown = 0, Erc20 = 1, Erc721 = 2, Erc1155 = 3 };

struct CollectibleTrait {
  std::string trait_type;
  std::string value;
  std::string display_type;
  std::string max_value;
};

struct CollectibleDataDto {
  std::string name;
  std::optional<std::string> description;
  std::optional<std::string> image_url;
  std::optional<std::string> thumbnail_url;
  std::optional<std::string> animation_url;
  std::optional<std::string> animation_media_type;
  std::optional<std::vector<std::shared_ptr<CollectibleTrait>>> traits;  // never an empty list
  std::optional<std::string> background_color;
  std::optional<bool> soulbound;
};

struct CollectionSocials {
  std::string website;
  std::string twitter_handle;
};

struct CollectionDataDto {
  std::string name;
  std::string slug;
  std::string image_url;
  std::shared_ptr<CollectionSocials> socials;  // always set by the reader
};

struct CollectibleCommunityDataDto {
  std::string id;
  std::string name;
  std::string color;
  int privileges_level = 0;
  std::optional<std::string> image_url;
};

struct CollectibleOwnershipDto {
  std::string address;
  UInt256 balance;
  std::int64_t txTimestamp = 0;
};

struct CollectibleDto {
  CollectibleDataType data_type = CollectibleDataType::Unspecified;
  std::shared_ptr<CollectibleUniqueID> id;  // always set by the reader
  std::shared_ptr<CollectibleDataDto> collectible_data;
  std::shared_ptr<CollectionDataDto> collection_data;
  std::shared_ptr<CollectibleCommunityDataDto> community_data;
  std::optional<std::vector<std::shared_ptr<CollectibleOwnershipDto>>> ownership;
  std::optional<bool> is_first;
  std::optional<std::string> latest_tx_hash;
  std::optional<double> received_amount;
  std::optional<CollectibleContractType> contract_type;
};

// Ownership changes of the user's collectibles.
struct CollectiblesChange {
  std::vector<std::shared_ptr<CollectibleUniqueID>> added;
  std::vector<std::shared_ptr<CollectibleUniqueID>> updated;
  std::vector<std::shared_ptr<CollectibleUniqueID>> removed;
};

// The readers fail with a ValueError: "key not found: <key>" for a missing required
// key, a range error for an enum byte outside its range, a value error for a token
// amount that is not decimal digits, and "<what> expected" for a value of the wrong
// kind where an object or array must be.
std::shared_ptr<CollectibleDto> toCollectibleDto(const nlohmann::ordered_json& node);
std::shared_ptr<CollectibleDataDto> toCollectibleDataDto(const nlohmann::ordered_json& node);
// Absent for an empty array or a value that is not an array.
std::optional<std::vector<std::shared_ptr<CollectibleTrait>>> toCollectibleTraits(const nlohmann::ordered_json& node);
std::shared_ptr<CollectionDataDto> toCollectionDataDto(const nlohmann::ordered_json& node);
// Null gives both texts empty.
std::shared_ptr<CollectionSocials> toCollectionSocials(const nlohmann::ordered_json& node);
std::shared_ptr<CollectibleCommunityDataDto> toCollectibleCommunityDataDto(const nlohmann::ordered_json& node);
// A value that is not an array gives the empty list.
std::vector<std::shared_ptr<CollectibleOwnershipDto>> toCollectibleOwnershipDtos(const nlohmann::ordered_json& node);
std::shared_ptr<CollectiblesChange> toCollectiblesChange(const nlohmann::ordered_json& node);
// The elements of an array, each read by toCollectibleDto.
std::vector<std::shared_ptr<CollectibleDto>> toCollectibleDtos(const nlohmann::ordered_json& node);

}  // namespace collectibles
