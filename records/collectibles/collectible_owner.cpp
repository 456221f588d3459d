#include "records/collectibles/collectible_owner.h"

#include "core/json/json_tree.h"

namespace collectibles {

nlohmann::ordered_json collectibleBalancesToJson(const std::vector<std::shared_ptr<CollectibleBalance>>& balances) {
  return records::toTree(balances);
}

}  // namespace collectibles
