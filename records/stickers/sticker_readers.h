// Sticker packs and stickers as the backend's sticker calls answer them (market,
// pending, installed and recent lists). Every image address read here gets the
// download flag appended, so the image loader fetches the file itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "records/stickers/sticker_pack_dto.h"

namespace records::stickers {

// Never fails: a value that is not an object, or members of another kind, leave
// their fields empty (the url is then the flag alone).
StickerDto toStickerDto(const nlohmann::ordered_json& node);

// Fails with a ValueError when "price" or "stickers" is missing ("key not found:
// <key>"), when the price text is not a decimal number ("[c] is not a decimal
// character"), when the price does not fit 256 bits ("value wider than 256 bits"),
// or when "stickers" is no array. An unknown status integer becomes Unknown with a
// warning; the read goes on.
StickerPackDto toStickerPackDto(const nlohmann::ordered_json& node);

}  // namespace records::stickers
