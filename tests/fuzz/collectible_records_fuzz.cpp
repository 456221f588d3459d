// Collectible records of the wallet's collectible replies and events: any text is
// read as a tree and decoded as a collectible, a list of them, an ownership change
// and an owner list, each of which either decodes whole or fails with a value error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/collectibles/collectible_dto.h"
#include "records/collectibles/collectible_owner.h"
#include "records/collectibles/collectible_unique_id.h"
#include "records/collectibles/collectibles_error_code.h"

using fuzz::tryRead;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tryRead([&] { collectibles::contractIdFromString(text); });
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  tryRead([&] {
    const auto dto = collectibles::toCollectibleDto(tree);
    if (!dto || !dto->id) std::abort();
    if (dto->collection_data && !dto->collection_data->socials) std::abort();
    if (dto->collectible_data && dto->collectible_data->traits && dto->collectible_data->traits->empty())
      std::abort();
    // The text form of a read id parses back to the same contract.
    const auto uid = collectibles::collectibleUniqueIdToString(*dto->id);
    if (dto->id->contractID.chainID >= 0 && dto->id->contractID.address.find('-') == std::string::npos) {
      const auto contract = collectibles::contractIdFromString(collectibles::contractIdToString(dto->id->contractID));
      if (!(contract == dto->id->contractID)) std::abort();
    }
    (void)uid;
  });
  tryRead([&] {
    const auto list = collectibles::toCollectibleDtos(tree);
    if (list.size() != (tree.is_array() ? tree.size() : 0u)) std::abort();
  });
  tryRead([&] { collectibles::toCollectiblesChange(tree); });
  tryRead([&] { collectibles::toCollectibleOwners(tree); });
  tryRead([&] { collectibles::toCollectibleContractOwnership(tree); });
  tryRead([&] { collectibles::toCollectiblesErrorCode(tree); });
  return 0;
}
