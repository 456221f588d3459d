// The stickers service's background tasks. Each runs on a pool worker, reads its
// argument text, calls the backend and hands a JSON text to the slot its argument
// names; nothing it does escapes the task, so every task always answers.
#pragma once

#include <string_view>

#include "core/tasks/task_result.h"
#include "records/stickers/sticker_pack_dto.h"

namespace stickers {

// The market's packs in the backend's order, a later pack replacing an earlier one of
// the same id; a pack that does not read is left out. Handed over by reference (the
// slot gets the id to take it by): thousands of stickers are not written out as text
// on the worker only to be read back on the main thread.
struct MarketStickerPacksObject : TaskResultObject {
  records::stickers::MarketStickerPacksResult result;
};
void getMarketStickerPacks(std::string_view argText);
// {"packId":..,"installed":true|false}
void installStickerPackTask(std::string_view argText);
// {"response":{reply},"chatId":..,"error":""} or {"error":..,"chatId":..}
void asyncSendStickerTask(std::string_view argText);
// The backend's reply, or {"error":..}.
void asyncGetRecentStickersTask(std::string_view argText);
void asyncGetInstalledStickerPacksTask(std::string_view argText);

}  // namespace stickers
