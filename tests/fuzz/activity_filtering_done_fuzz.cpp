// The page of a wallet activity filter session: any text is read as a tree and then
// as the page, which either reads whole (a code from 1 to 3, an entry for each element
// of an array of activities) or fails with a value error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/activity/filter_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  try {
    const auto page = activity::toFilterResponse(tree);
    const int code = static_cast<int>(page.errorCode);
    if (code < 1 || code > 3) std::abort();
    const auto activities = tree.find("activities");
    const std::size_t expected = activities != tree.end() && activities->is_array() ? activities->size() : 0;
    if (page.activities.size() != expected) std::abort();
  } catch (const ValueError&) {
  }
  return 0;
}
