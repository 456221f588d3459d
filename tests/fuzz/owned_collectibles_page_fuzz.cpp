// The owned-collectibles page answer ("wallet-owned-collectibles-filtering-done"): any
// text is read as a tree and decoded as a page, which either decodes whole, with one
// record per element of its list, or fails with a value error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  try {
    const auto page = wallet_collectibles::toOwnedCollectiblesPage(tree);
    const auto* list = tree.contains("collectibles") ? &tree["collectibles"] : nullptr;
    const std::size_t expected = list && list->is_array() ? list->size() : 0;
    if (page.collectibles.size() != expected) std::abort();
    if (page.errorCode < 1 || page.errorCode > 3) std::abort();
    for (const auto& [address, chains] : page.ownershipStatus)
      for (const auto& [chain, status] : chains)
        if (int(status.state) < 1 || int(status.state) > 5 || chain < 0) std::abort();
  } catch (const ValueError&) {
  }
  return 0;
}
