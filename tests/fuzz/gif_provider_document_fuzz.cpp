// The GIF provider's reply document and the stored GIF lists: any text reads to GIFs
// or fails with a reader error, nothing else; any JSON read as a stored list writes
// a stored list that reads back to the same GIFs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/json/reader_error.h"
#include "records/gif/gif_dto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    records::gif::readProviderDocument(text);
  } catch (const records::ReaderError&) {
  }
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  const auto gifs = records::gif::toGifDtos(tree);
  const auto stored = records::gif::storedListJson(gifs);
  const auto again = records::gif::toGifDtos(stored["items"]);
  if (records::gif::storedListJson(again) != stored) std::abort();
  records::gif::gifItemToJson(gifs);
  return 0;
}
