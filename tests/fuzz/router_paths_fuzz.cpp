// Route paths of the suggested-routes signal: any text is read as a tree and its
// paths decoded, or fails with a value error; what decodes holds one record per
// array element, each with both fee records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/router/router_path_dto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  try {
    const auto paths = records::router::toRouterPathDtos(tree);
    if (paths.size() != (tree.is_array() ? tree.size() : 0u)) std::abort();
    for (const auto& path : paths)
      if (!path || !path->suggestedNonEIP1559Fees || !path->suggestedLevelsForMaxFeesPerGas) std::abort();
  } catch (const ValueError&) {
  }
  records::router::toErrorResponse(tree);
  return 0;
}
