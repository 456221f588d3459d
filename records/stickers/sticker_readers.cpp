/*
 * Turns JSON nodes of sticker replies into records. Missing text and odd statuses fall back to
 * defaults, while toStickerPackDto throws on a node, price or sticker list it cannot use, which
 * MarketPackListCodec catches to skip that pack alone.
 */
#include "records/stickers/sticker_readers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "records/messages/tree_values.h"

namespace records::stickers {

namespace {

constexpr vlog::Logger kLog("");
// Starts with "&", so it extends a query that the address already has; an empty address becomes
// the flag alone.
constexpr const char* kDownloadFlag = "&download=true";

const nlohmann::ordered_json& requiredMember(const nlohmann::ordered_json& node, const char* key) {
  const auto* member = tree::memberOf(node, key);
  if (!member) throw ValueError(std::string("key not found: ") + key);
  return *member;
}

// A missing or non-integer status counts as Available. For example, 2 gives Pending, -1 gives
// Unknown silently, and 7 gives Unknown with the warning.
StickerPackStatus statusOf(const nlohmann::ordered_json& node) {
  const auto* member = tree::memberOf(node, "status");
  if (!member || !member->is_number_integer()) return StickerPackStatus::Available;
  // An unsigned value beyond the signed range is as unknown as 4; it must not wrap.
  const bool inRange = !member->is_number_unsigned() || member->get<std::uint64_t>() <= 3;
  if (inRange) {
    const std::int64_t value = member->get<std::int64_t>();
    // Signed values pass the check above whatever their size, so -2 is stopped here.
    if (value >= -1 && value <= 3) return static_cast<StickerPackStatus>(value);
  }
  kLog.warn("Unknown stickerpack status", {{"value", member->dump()}});
  return StickerPackStatus::Unknown;
}

}  // namespace

StickerDto toStickerDto(const nlohmann::ordered_json& node) {
  StickerDto sticker;
  sticker.hash = tree::textOf(node, "hash");
  // Spelled "packID" here, while the task form's table uses "packId".
  sticker.packId = tree::textOf(node, "packID");
  sticker.url = tree::textOf(node, "url") + kDownloadFlag;
  return sticker;
}

StickerPackDto toStickerPackDto(const nlohmann::ordered_json& node) {
  if (!node.is_object()) throw ValueError("sticker pack is not an object");
  // txHash is not read from the node and stays empty.
  StickerPackDto pack;
  pack.id = tree::textOf(node, "id");
  pack.name = tree::textOf(node, "name");
  pack.author = tree::textOf(node, "author");
  pack.preview = tree::textOf(node, "preview") + kDownloadFlag;
  pack.thumbnail = tree::textOf(node, "thumbnail") + kDownloadFlag;
  pack.status = statusOf(node);
  // The member must exist, but a price that is not a string, such as a JSON number, keeps the
  // field's default.
  const auto& price = requiredMember(node, "price");
  // Exact: a price of 2^256 or more is a broken pack, not a cheap one.
  if (price.is_string()) pack.price = parseUInt256Exact(price.get_ref<const std::string&>());
  const auto& stickers = requiredMember(node, "stickers");
  if (!stickers.is_array()) throw ValueError("stickers is not an array");
  pack.stickers.reserve(stickers.size());
  for (const auto& sticker : stickers) pack.stickers.push_back(toStickerDto(sticker));
  return pack;
}

}  // namespace records::stickers
