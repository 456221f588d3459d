/*
 * Each task here decodes its argument text, makes one backend call and delivers one answer through
 * that argument, turning an exception from the call into data in the answer. Decoding comes before
 * the guarded part because a failure can only be reported to an argument that has been read. The
 * market's packs are handed over as a shared object, while the other answers go out as values.
 */
#include "services/stickers/sticker_tasks.h"

#include <exception>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"
#include "core/utils/content_type.h"
#include "records/stickers/market_reply.h"
#include "records/stickers/sticker_task_args.h"
#include "services/backend_calls/chat_calls.h"

namespace stickers {

namespace {

using nlohmann::ordered_json;
using namespace records::stickers;

constexpr vlog::Logger kLog("");
constexpr const char* kStickerMessageText = "You can see a nice sticker here!";

// Rethrows the stored exception, since a catch-all handler knows nothing of its type. The pointer
// must not be null; the callers pass std::current_exception() from inside a handler, where it is
// set.
std::string messageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Delivers the backend's reply to a call without params, or {"error": message}.
template <class Arg>
void deliverReplyOf(std::string_view argText, const char* method) {
  const auto arg = decodeTaskArg<Arg>(argText);
  try {
    deliverTaskResult(arg, callPrivateRPC(method, ordered_json::array()));
  } catch (...) {
    deliverTaskResult(arg, ordered_json{{"error", messageOf(std::current_exception())}});
  }
}

}  // namespace

void getMarketStickerPacks(std::string_view argText) {
  const auto arg = decodeTaskArg<ObtainMarketStickerPacksTaskArg>(argText);
  auto held = std::make_shared<MarketStickerPacksObject>();
  // A reference into the shared object, so the packs or the error are written in place and nothing
  // is copied when the pointer is moved to the slot.
  MarketStickerPacksResult& result = held->result;
  try {
    // Read pack by pack: the market's whole tree never stands beside its records.
    auto reply = callPrivateRPCAs<MarketReply>("stickers_market", ordered_json::array({arg.chainId}));
    result.packs = std::move(reply.result.packs);
  } catch (...) {
    result.error = messageOf(std::current_exception());
    kLog.error("Error in getMarketStickerPacks", {{"message", result.error}});
  }
  deliverTaskResultByRef(arg, std::move(held));
}

void installStickerPackTask(std::string_view argText) {
  const auto arg = decodeTaskArg<InstallStickerPackTaskArg>(argText);
  // Starts as not installed and turns true only once the call has returned without throwing; the
  // reply's content is not looked at. The failure text goes to the log alone, as the answer has no
  // member for it.
  StickerPackInstallResult result{arg.packId, false};
  try {
    callPrivateRPC("stickers_install", ordered_json::array({arg.chainId, arg.packId}));
    result.installed = true;
  } catch (...) {
    kLog.error("Error installing stickers", {{"message", messageOf(std::current_exception())}});
  }
  deliverTaskResult(arg, result);
}

void asyncSendStickerTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncSendStickerTaskArg>(argText);
  try {
    const auto reply = backend_calls::ChatBackend::sendChatMessage(
        arg.chatId, kStickerMessageText, arg.replyTo, static_cast<std::int64_t>(ContentType::Sticker),
        arg.preferredUsername, ordered_json(), ordered_json(), ordered_json(), "", arg.stickerHash,
        arg.stickerPackId);
    deliverTaskResult(arg, ordered_json{{"response", records::rpc::responseTree(reply)},
                                        {"chatId", arg.chatId},
                                        {"error", ""}});
  } catch (...) {
    // The chat id is in both answers, so the receiver can tell which chat a failed send belonged
    // to.
    deliverTaskResult(arg, ordered_json{{"error", messageOf(std::current_exception())}, {"chatId", arg.chatId}});
  }
}

void asyncGetRecentStickersTask(std::string_view argText) {
  deliverReplyOf<AsyncGetRecentStickersTaskArg>(argText, "stickers_recent");
}

void asyncGetInstalledStickerPacksTask(std::string_view argText) {
  deliverReplyOf<AsyncGetInstalledStickerPacksTaskArg>(argText, "stickers_installed");
}

}  // namespace stickers
