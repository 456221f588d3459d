#include "records/stickers/market_reply.h"

#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"
#include "core/log/log.h"
#include "records/stickers/sticker_readers.h"

namespace records::stickers {

namespace {

constexpr vlog::Logger kLog("");

}  // namespace

void MarketPackListCodec::read(JsonReader& in, MarketPackList& value) {
  value = MarketPackList{};
  if (in.peek() != TokenKind::Array) {
    // Read as a tree all the same, so that it fails exactly where the tree of the
    // whole reply fails.
    nlohmann::ordered_json other;
    in.readRaw(other);
    return;
  }
  // Where each id's pack stands in the list.
  std::unordered_map<std::string, std::size_t> places;
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) {
    nlohmann::ordered_json node;
    in.readRaw(node);
    // One broken pack must not hide the rest of the market.
    try {
      StickerPackDto pack = toStickerPackDto(node);
      const auto [at, added] = places.try_emplace(pack.id, value.packs.size());
      if (added)
        value.packs.push_back(std::move(pack));
      else
        value.packs[at->second] = std::move(pack);
    } catch (const std::exception& error) {
      kLog.warn("Skipping unreadable market sticker pack", {{"message", std::string(error.what())}});
    }
  }
}

void MarketPackListCodec::write(JsonWriter& out, const MarketPackList& value) {
  out.beginArray();
  for (const StickerPackDto& pack : value.packs) Codec<StickerPackDto>::write(out, pack);
  out.endArray();
}

}  // namespace records::stickers
