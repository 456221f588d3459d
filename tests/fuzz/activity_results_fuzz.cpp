// The answers to the activity controller's recipients, collectibles and oldest-time
// requests: any text is read as a tree and then as each of the three answers, which
// either reads whole (a code from 1 to 3, one address or collectible per element of
// its array) or fails with a value error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/activity/activity_results.h"

namespace {

void checkCode(activity::ActivityErrorCode code) {
  if (static_cast<int>(code) < 1 || static_cast<int>(code) > 3) std::abort();
}

std::size_t arraySize(const nlohmann::ordered_json& tree, const char* key) {
  const auto found = tree.find(key);
  return found != tree.end() && found->is_array() ? found->size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  try {
    const auto recipients = activity::toRecipientsResult(tree);
    checkCode(recipients.errorCode);
    if (recipients.addresses.size() != arraySize(tree, "addresses")) std::abort();
  } catch (const ValueError&) {
  }
  try {
    checkCode(activity::toOldestTimestampResult(tree).errorCode);
  } catch (const ValueError&) {
  }
  try {
    const auto collectibles = activity::toCollectiblesResult(tree);
    checkCode(collectibles.errorCode);
    if (collectibles.collectibles.size() != arraySize(tree, "collectibles")) std::abort();
  } catch (const ValueError&) {
  }
  return 0;
}
