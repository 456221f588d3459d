// The bookmark's lenient read: any JSON reads to a record (an array element by element)
// without failing, and the request form made of a read record reads back to its url and
// name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "records/browser/bookmark_dto.h"

namespace {

void check(const nlohmann::ordered_json& node) {
  const auto bookmark = records::browser::toBookmarkDto(node);
  const auto again = records::browser::toBookmarkDto(records::browser::bookmarkRequest(bookmark.url, bookmark.name));
  if (again.url != bookmark.url || again.name != bookmark.name || again.removed || again.deletedAt != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  check(tree);
  if (tree.is_array())
    for (const auto& element : tree) check(element);
  return 0;
}
