#include "records/chat/chat_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::chat;

TEST(ChatTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncSendImagesTaskArg>(1, "onAsyncSendImagesDone", [](auto& a) { a.chatId = "c1"; a.imagePathsJson = "[\"/tmp/a.png\",\"data:image/png;base64,AA==\"]"; a.msg = "look"; a.replyTo = ""; a.preferredUsername = "me.veltrix.eth"; a.standardLinkPreviews = nlohmann::ordered_json::parse(R"([{"url":"u","type":1}])"); a.veltrixLinkPreviews = nlohmann::ordered_json::parse(R"([])"); a.paymentRequests = nlohmann::ordered_json::parse(R"([{"receiver":"0xr","chainId":1}])"); }),
                  R"({"$type":"AsyncSendImagesTaskArg:ObjectType","chatId":"c1","imagePathsJson":"[\"/tmp/a.png\",\"data:image/png;base64,AA==\"]","msg":"look","replyTo":"","preferredUsername":"me.veltrix.eth","standardLinkPreviews":[{"url":"u","type":1}],"veltrixLinkPreviews":[],"paymentRequests":[{"receiver":"0xr","chainId":1}],"vptr":1,"slot":"onAsyncSendImagesDone"})"),
      taskArgCase(filled<AsyncGetActiveChatsTaskArg>(2, "onAsyncGetActiveChatsResponse", [](auto& a) { (void)a; }),
                  R"({"$type":"AsyncGetActiveChatsTaskArg:ObjectType","vptr":2,"slot":"onAsyncGetActiveChatsResponse"})"),
  });
}

TEST(ChatTaskArgsTest, JsonFieldsKeepTheirKindAndAbsentOnesHoldNoValue) {
  const auto arg = decodeTaskArg<AsyncSendImagesTaskArg>(
      R"({"standardLinkPreviews":"text","veltrixLinkPreviews":{"a":[1.5,true]},"vptr":1,"slot":"s"})");
  EXPECT_TRUE(arg.standardLinkPreviews.is_string());
  EXPECT_EQ(arg.veltrixLinkPreviews.dump(), R"({"a":[1.5,true]})");
  EXPECT_TRUE(arg.paymentRequests.is_null());
  EXPECT_EQ(encodeTaskArg(arg),
            R"({"$type":"AsyncSendImagesTaskArg:ObjectType","chatId":"","imagePathsJson":"","msg":"","replyTo":"",)"
            R"("preferredUsername":"","standardLinkPreviews":"text","veltrixLinkPreviews":{"a":[1.5,true]},)"
            R"("paymentRequests":null,"vptr":1,"slot":"s"})");
}

}  // namespace
