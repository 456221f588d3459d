// The router's sending records (send details, signing details, sent transactions and
// status changes): any text is read as a tree and decoded by each reader, which gives
// a record or fails with a value error; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/router/send_details_dto.h"

namespace {

template <class F>
void decode(F&& reader) {
  try {
    if (!reader()) std::abort();
  } catch (const ValueError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  using namespace records::router;
  decode([&] { return toSendDetailsDto(tree); });
  decode([&] { return toSigningDetailsDto(tree); });
  decode([&] { return toRouterTransactionDetailsDto(tree); });
  decode([&] { return toRouterSentTransactionsDto(tree); });
  decode([&] { return toRouterSignTransactionsDto(tree); });
  decode([&] { return toRouterTransactionsSentDto(tree); });
  return 0;
}
