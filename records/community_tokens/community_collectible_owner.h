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

}  // namespace community_tokens
