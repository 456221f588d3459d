/*
 * Checks the exact JSON text of the recent and favorite GIF task arguments. Neither lambda sets a
 * member, so the text holds just `$type` and the vptr and slot handed to filled.
 */
#include "records/gif/gif_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::gif;

TEST(GifTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncGetRecentGifsTaskArg>(1, "onAsyncGetRecentGifsDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncGetRecentGifsTaskArg:ObjectType","vptr":1,"slot":"onAsyncGetRecentGifsDone"})"),
      taskArgCase(filled<AsyncGetFavoriteGifsTaskArg>(2, "onAsyncGetFavoriteGifsDone", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncGetFavoriteGifsTaskArg:ObjectType","vptr":2,"slot":"onAsyncGetFavoriteGifsDone"})"),
  });
}

}  // namespace
