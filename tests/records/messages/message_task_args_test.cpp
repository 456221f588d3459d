/*
 * Pins the JSON text that message task arguments travel as, and how that text is read back. A
 * record is filled with a receiver number, a slot name and its own members, then compared with one
 * literal; the text opens with a "$type" tag, goes on with the record's own members and closes
 * with vptr and slot. The later tests decode text that is out of order, repeated or incomplete,
 * and take a large receiver number through both directions.
 */
#include "records/messages/message_task_args.h"

#include "tests/records/task_arg_case.h"

namespace {

using namespace records::messages;

TEST(MessageTaskArgsTest, EveryRecordIsWrittenByteForByte) {
  expectTaskArgTexts({
      taskArgCase(filled<AsyncFetchReactionsForMessageTaskArg>(1, "onAsyncLoadReactionsForMessage", [](auto& a) { a.chatId = "c1"; a.messageId = "m1"; }),
                  R"({"$type":"AsyncFetchReactionsForMessageTaskArg:ObjectType","chatId":"c1","messageId":"m1","vptr":1,"slot":"onAsyncLoadReactionsForMessage"})"),
      taskArgCase(filled<AsyncAddReactionTaskArg>(2, "onAsyncAddReaction", [](auto& a) { a.chatId = "c1"; a.messageId = "m1"; a.emoji = "👍"; }),
                  R"({"$type":"AsyncAddReactionTaskArg:ObjectType","chatId":"c1","messageId":"m1","emoji":"👍","vptr":2,"slot":"onAsyncAddReaction"})"),
      taskArgCase(filled<AsyncRemoveReactionTaskArg>(3, "onAsyncRemoveReaction", [](auto& a) { a.reactionId = "r9"; a.chatId = "c1"; a.messageId = "m1"; a.emoji = "❤"; }),
                  R"({"$type":"AsyncRemoveReactionTaskArg:ObjectType","reactionId":"r9","chatId":"c1","messageId":"m1","emoji":"❤","vptr":3,"slot":"onAsyncRemoveReaction"})"),
      taskArgCase(filled<AsyncMarkMessageAsUnreadTaskArg>(4, "onAsyncMarkMessageAsUnread", [](auto& a) { a.messageId = "m1"; a.chatId = "c1"; }),
                  R"({"$type":"AsyncMarkMessageAsUnreadTaskArg:ObjectType","messageId":"m1","chatId":"c1","vptr":4,"slot":"onAsyncMarkMessageAsUnread"})"),
      taskArgCase(filled<AsyncMarkAllMessagesReadTaskArg>(5, "onMarkAllMessagesRead", [](auto& a) { a.chatId = "c1"; }),
                  R"({"$type":"AsyncMarkAllMessagesReadTaskArg:ObjectType","chatId":"c1","vptr":5,"slot":"onMarkAllMessagesRead"})"),
      taskArgCase(filled<AsyncMarkCertainMessagesReadTaskArg>(6, "onMarkCertainMessagesRead", [](auto& a) { a.chatId = "c1"; a.messagesIds = {"m1", "m2"}; }),
                  R"({"$type":"AsyncMarkCertainMessagesReadTaskArg:ObjectType","chatId":"c1","messagesIds":["m1","m2"],"vptr":6,"slot":"onMarkCertainMessagesRead"})"),
      taskArgCase(filled<AsyncGetFirstUnseenMessageIdForTaskArg>(7, "onGetFirstUnseenMessageIdFor", [](auto& a) { a.chatId = "c1"; }),
                  R"({"$type":"AsyncGetFirstUnseenMessageIdForTaskArg:ObjectType","chatId":"c1","vptr":7,"slot":"onGetFirstUnseenMessageIdFor"})"),
      taskArgCase(filled<AsyncGetMessageByMessageIdTaskArg>(8, "onAsyncGetMessageById", [](auto& a) { a.requestId = "q1"; a.messageId = "m1"; }),
                  R"({"$type":"AsyncGetMessageByMessageIdTaskArg:ObjectType","requestId":"q1","messageId":"m1","vptr":8,"slot":"onAsyncGetMessageById"})"),
      taskArgCase(filled<AsyncGetTextURLsToUnfurlTaskArg>(9, "onAsyncGetTextURLsToUnfurl", [](auto& a) { a.text = "see \"https://a.example\"\n"; a.requestUuid = "u-1"; }),
                  R"({"$type":"AsyncGetTextURLsToUnfurlTaskArg:ObjectType","text":"see \"https://a.example\"\n","requestUuid":"u-1","vptr":9,"slot":"onAsyncGetTextURLsToUnfurl"})"),
      taskArgCase(filled<AsyncUnfurlUrlsTaskArg>(10, "onAsyncUnfurlUrlsFinished", [](auto& a) { a.urls = {"https://a.example"}; a.requestUuid = "u-1"; }),
                  R"({"$type":"AsyncUnfurlUrlsTaskArg:ObjectType","urls":["https://a.example"],"requestUuid":"u-1","vptr":10,"slot":"onAsyncUnfurlUrlsFinished"})"),
      taskArgCase(filled<AsyncLoadCommunityMemberAllMessagesTaskArg>(11, "onAsyncLoadCommunityMemberAllMessages", [](auto& a) { a.communityId = "0x02c"; a.memberPubKey = "0x04m"; }),
                  R"({"$type":"AsyncLoadCommunityMemberAllMessagesTaskArg:ObjectType","communityId":"0x02c","memberPubKey":"0x04m","vptr":11,"slot":"onAsyncLoadCommunityMemberAllMessages"})"),
      taskArgCase(filled<FillGapsTaskArg>(12, "", [](auto& a) { a.chatId = "c1"; a.messageIds = {"m1"}; }),
                  R"({"$type":"FillGapsTaskArg:ObjectType","chatId":"c1","messageIds":["m1"],"vptr":12,"slot":""})"),
  });
}

TEST(MessageTaskArgsTest, ReadsMembersInAnyOrderAndSkipsUnknownOnes) {
  // The "$type" here names the add-reaction record, yet the text decodes as a remove-reaction one:
  // the template argument picks the record, and the tag does not have to match. The nested "extra"
  // value is skipped whole, and reading goes on with the members after it. The receiver is 2^64 -
  // 1, the largest value an unsigned 64-bit field holds.
  const auto arg = decodeTaskArg<AsyncRemoveReactionTaskArg>(
      R"({"slot":"s","emoji":"x","$type":"AsyncAddReactionTaskArg:ObjectType","extra":{"a":[1,{"b":null}]},)"
      R"("vptr":18446744073709551615,"reactionId":"r","chatId":"c","chatId":"c2"})");
  EXPECT_EQ(arg.reactionId, "r");
  EXPECT_EQ(arg.chatId, "c2") << "a repeated member: the last one wins";
  EXPECT_EQ(arg.messageId, "") << "an absent member keeps its default";
  EXPECT_EQ(arg.emoji, "x");
  EXPECT_EQ(arg.vptr, 18446744073709551615ull);
  EXPECT_EQ(arg.slot, "s");
}

TEST(MessageTaskArgsTest, AReceiverAbovePortableNumbersTravelsExactly) {
  // 2^53 + 1 is the first whole number a double can't hold; a detour through one would turn
  // 9007199254740993 into 9007199254740992 and name another receiver.
  const std::uint64_t vptr = (1ull << 53) + 1;
  // messageIds is left unset and still appears as an empty list, as the empty slot does: members
  // with default values are written, not left out.
  const auto text = encodeTaskArg(filled<FillGapsTaskArg>(vptr, "", [](auto& a) { a.chatId = "c"; }));
  EXPECT_EQ(text, R"({"$type":"FillGapsTaskArg:ObjectType","chatId":"c","messageIds":[],"vptr":9007199254740993,"slot":""})");
  const auto back = decodeTaskArg<FillGapsTaskArg>(text);
  EXPECT_EQ(back.vptr, vptr);
  EXPECT_EQ(back.slot, "") << "no result is posted for a fill-gaps task";
}

}  // namespace
