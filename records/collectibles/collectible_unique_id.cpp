#include "records/collectibles/collectible_unique_id.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"

namespace collectibles {

nlohmann::ordered_json collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids) {
  return records::toTree(ids);
}

}  // namespace collectibles
