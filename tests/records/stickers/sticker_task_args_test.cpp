/*
 * Pins the exact JSON text of the sticker task arguments, since a renamed or reordered member
 * would change what the receiver of the text gets. Each case fills a record and pairs it with its
 * expected text; the helper then checks that the record writes that text and that the text,
 * decoded and encoded again, comes out unchanged.
 */
#include "records/stickers/sticker_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::stickers;

TEST(StickerTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  // In each text the type tag comes first, then the record's own fields, and the receiver's vptr
  // and slot last. The two records with no fields of their own still write those three. Empty
  // texts are written too, as preferredUsername shows.
  expectTaskArgTexts({
      taskArgCase(filled<AsyncSendStickerTaskArg>(1, "onAsyncSendStickerDone", [](auto& a) { a.chatId = "c1"; a.replyTo = "m0"; a.stickerHash = "0xe301"; a.stickerPackId = "7"; a.preferredUsername = ""; }),
                  R"({"$type":"AsyncSendStickerTaskArg:ObjectType","chatId":"c1","replyTo":"m0","stickerHash":"0xe301","stickerPackId":"7","preferredUsername":"","vptr":1,"slot":"onAsyncSendStickerDone"})"),
      taskArgCase(filled<InstallStickerPackTaskArg>(2, "onStickerPackInstalled", [](auto& a) { a.packId = "7"; a.chainId = 1; }),
                  R"({"$type":"InstallStickerPackTaskArg:ObjectType","packId":"7","chainId":1,"vptr":2,"slot":"onStickerPackInstalled"})"),
      taskArgCase(filled<ObtainMarketStickerPacksTaskArg>(3, "setMarketStickerPacks", [](auto& a) { a.chainId = 11155111; }),
                  R"({"$type":"ObtainMarketStickerPacksTaskArg:ObjectType","chainId":11155111,"vptr":3,"slot":"setMarketStickerPacks"})"),
      taskArgCase(filled<AsyncGetRecentStickersTaskArg>(4, "onAsyncGetRecentStickersDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncGetRecentStickersTaskArg:ObjectType","vptr":4,"slot":"onAsyncGetRecentStickersDone"})"),
      taskArgCase(filled<AsyncGetInstalledStickerPacksTaskArg>(5, "onAsyncGetInstalledStickerPacksDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncGetInstalledStickerPacksTaskArg:ObjectType","vptr":5,"slot":"onAsyncGetInstalledStickerPacksDone"})"),
  });
}

}  // namespace
