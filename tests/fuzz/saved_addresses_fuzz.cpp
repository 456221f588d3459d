// Saved addresses as the backend's list, a task's result and a "messages.new" signal
// carry them: any text read as a tree gives an entry without failing, whatever its
// content; the entry is written as standard JSON with exactly its eight keys, reads back
// to the same text, and its colour id, held in upper case, stays so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/saved_addresses/saved_address_dto.h"

namespace {

using records::saved_addresses::savedAddressDtoToJson;
using records::saved_addresses::toSavedAddressDto;
using records::saved_addresses::upperCaseColorId;

void check(const nlohmann::ordered_json& value) {
  const auto dto = toSavedAddressDto(value);
  if (!dto) std::abort();
  const nlohmann::ordered_json written = savedAddressDtoToJson(*dto);
  if (written.size() != 8) fuzz::broken("not the eight keys", written.dump());
  const std::string text = written.dump();
  fuzz::requireStandardJson(text);
  if (upperCaseColorId(dto->colorId) != dto->colorId) fuzz::broken("colour id not upper-cased", text);
  if (savedAddressDtoToJson(*toSavedAddressDto(written)).dump() != text) fuzz::broken("reads back otherwise", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<records::saved_addresses::SavedAddressDto>(text, records::Mode::Lenient);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  check(tree);
  if (tree.is_array())
    for (const auto& element : tree) check(element);
  if (tree.is_object())
    if (const auto list = tree.find("savedAddresses"); list != tree.end() && list->is_array())
      for (const auto& element : *list) check(element);
  return 0;
}
