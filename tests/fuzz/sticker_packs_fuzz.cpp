// Sticker packs in both forms: any text read as a backend pack either fails with a
// catchable error or gives a pack whose every image address carries the download
// flag; any text read as a task-form market result either fails with a reader error
// or writes back to a text that reads to the same packs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/stickers/sticker_readers.h"

namespace {

using namespace records::stickers;

bool flagged(const std::string& url) {
  constexpr std::string_view kFlag = "&download=true";
  return url.size() >= kFlag.size() && url.compare(url.size() - kFlag.size(), kFlag.size(), kFlag) == 0;
}

void checkBackendForm(const nlohmann::ordered_json& tree) {
  try {
    const auto pack = toStickerPackDto(tree);
    if (!flagged(pack.preview) || !flagged(pack.thumbnail) || !pack.txHash.empty()) std::abort();
    for (const auto& sticker : pack.stickers)
      if (!flagged(sticker.url)) std::abort();
  } catch (const VeltrixError&) {
  }
  // A pending or installed list: an object of packs keyed by id.
  if (tree.is_object())
    for (const auto& member : tree) {
      try {
        (void)toStickerPackDto(member);
      } catch (const VeltrixError&) {
      }
    }
}

void checkTaskForm(std::string_view text) {
  MarketStickerPacksResult result;
  try {
    result = records::fromJson<MarketStickerPacksResult>(text, records::Mode::Strict);
  } catch (const VeltrixError&) {
    return;
  }
  const std::string written = records::toJson(result);
  const auto again = records::fromJson<MarketStickerPacksResult>(written, records::Mode::Strict);
  if (records::toJson(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkTaskForm(text);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (!tree.is_discarded()) checkBackendForm(tree);
  return 0;
}
