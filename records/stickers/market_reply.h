// The reply of the sticker market call read straight from its text: the envelope's
// members, with "result" read one pack at a time. Each pack is read into a small tree
// of its own, turned into its record by toStickerPackDto and freed before the next
// one is read, so that a market of hundreds of packs never stands as one tree beside
// its records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/rpc/rpc_error.h"
#include "records/stickers/sticker_pack_dto.h"

namespace records::stickers {

// "result": the packs in the order of their first appearance, a pack whose id comes
// again later replaced by the later one in its place. A pack that does not read as a
// pack (no price, a price beyond 256 bits, ...) is skipped with a warning; text that
// is not JSON fails the whole reply where the tree of the reply fails. A result that
// is null or no list gives no packs.
struct MarketPackList {
  std::vector<StickerPackDto> packs;
};

struct MarketPackListCodec {
  static void read(JsonReader& in, MarketPackList& value);
  // The packs in their record form (the task form's keys), for logs and checks.
  static void write(JsonWriter& out, const MarketPackList& value);
};

struct MarketReply {
  std::string jsonrpc;
  MarketPackList result;
  std::int64_t id = 0;
  std::shared_ptr<records::rpc::RpcError> error;
  bool hasResult = false;
};

constexpr auto recordFields(Of<MarketReply>) {
  using R = MarketReply;
  return table<R>("RpcResponse", field("jsonrpc", &R::jsonrpc),
                  field("result", &R::result, MarketPackListCodec{}).notingPresence(&R::hasResult),
                  field("id", &R::id), field("error", &R::error));
}

}  // namespace records::stickers
