// Wallet activity entries of the backend's filter pages and live updates: any text is
// read as a tree and then as one entry, a token and a transaction identity, each of
// which either reads whole or fails with a value error; a read entry converts whole or
// fails the same way, and keeps its key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/activity/activity_entry.h"

using fuzz::tryRead;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  tryRead([&] {
    auto dto = activity::toActivityEntryDto(tree);
    const std::string key = dto.key;
    const auto entry = activity::toActivityEntryData(std::move(dto));
    if (entry.key != key) std::abort();
  });
  tryRead([&] { activity::toActivityToken(tree); });
  tryRead([&] { activity::toTransactionIdentityDto(&tree); });
  if (tree.is_array())
    for (const auto& element : tree) tryRead([&] { activity::toActivityEntryDto(element); });
  return 0;
}
