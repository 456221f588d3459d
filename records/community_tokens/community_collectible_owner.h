// A holder of a community token with the holder's contact details, as the asset
// and collectible owner tasks return them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/collectibles/collectible_owner.h"

namespace community_tokens {

struct CommunityCollectibleOwner {
  std::string contactId;
  std::string name;
  std::string imageSource;
  std::shared_ptr<collectibles::CollectibleOwner> collectibleOwner;  // always set by its builders
};

// One object per owner: "contactId", "name", "imageSource", then "collectibleOwner":
// {"ownerAddress", "tokenBalances"}.
nlohmann::ordered_json collectibleOwnerToJson(const std::vector<CommunityCollectibleOwner>& owners);

// The list back from that form, in array order. A missing or non-text "contactId",
// "name" or "imageSource" reads as ""; "collectibleOwner" follows the collectible owner
// reader, so a missing or malformed one, or a node that is no array, is a ValueError.
std::vector<CommunityCollectibleOwner> toCommunityCollectibleOwners(const nlohmann::ordered_json& node);

}  // namespace community_tokens
