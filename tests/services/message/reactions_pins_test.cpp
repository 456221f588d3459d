// Emoji reactions (loading, adding, taking back) and pinning and unpinning: the
// requests sent, the events that confirm them and those that report failures.
#include "tests/services/message/message_service_fixture.h"

#include "records/chat/chat_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/chat/chat_events.h"
#include "records/messages/message_events.h"

namespace {

using namespace records::messages;

// Runs the message service's reaction and pin calls against a fake backend with scripted replies,
// then compares the recorded requests, events and log lines with what was asked. Reaction calls
// answer through the event loop, so a test waits with runEventsUntil before it reads the lists
// that record fills. Pin calls have finished when they return and are checked straight away. A
// scripted reply stays in force for its method until another replaces it, so the order of
// scripting and calling decides which reply a call meets.
class ReactionsTest : public MessageServiceTest {};

TEST_F(ReactionsTest, AReactionIsAddedAndTakenBack) {
  fake_backend::script("zephelext_sendEmojiReaction",
                       R"({"emojiReactions":[{"id":"r1","emoji":"3"},{"id":"r2"}],"error":7})");
  // The retraction's reply is an empty object, so the "r9" in the removed event can come only from
  // the call itself.
  fake_backend::script("zephelext_sendEmojiReactionRetraction", "{}");
  auto added = record<MessageReactionArgs>(records::messages::kMessageReactionAdded);
  auto removed = record<MessageReactionArgs>(records::messages::kMessageReactionRemoved);
  service->addReactionAsync("c", "m", "3");
  service->removeReactionAsync("r9", "c", "m", "3");
  // Both calls are under way at once and the wait takes their events in either order. ASSERT ends
  // the test on a timeout, because the lines below index lists that would otherwise be empty.
  ASSERT_TRUE(runEventsUntil([&] { return added->size() == 1 && removed->size() == 1; }));
  EXPECT_EQ(params("zephelext_sendEmojiReaction")[0], Json::parse(R"(["c","m","3"])"));
  // A retraction is sent by reaction id alone; chat, message and emoji serve the event, not the
  // request.
  EXPECT_EQ(params("zephelext_sendEmojiReactionRetraction")[0], Json::parse(R"(["r9"])"));
  const auto& add = (*added)[0];
  EXPECT_EQ(add.chatId, "c");
  EXPECT_EQ(add.messageId, "m");
  EXPECT_EQ(add.emoji, "3");
  EXPECT_EQ(add.reactionId, "r1");  // the first of the reply; an "error" that is no text is none
  // Neither the call nor the reply names a sender, so the field stays empty.
  EXPECT_EQ(add.reactionFrom, "");
  EXPECT_EQ((*removed)[0].reactionId, "r9");
}

TEST_F(ReactionsTest, FailedReactionsAreReportedWithWhatWasAsked) {
  auto failed = record<MessageReactionActionFailedArgs>(records::messages::kMessageReactionActionFailed);
  auto added = record<MessageReactionArgs>(records::messages::kMessageReactionAdded);
  fake_backend::script("zephelext_sendEmojiReaction", R"({})");
  service->addReactionAsync("c", "m", "1");  // no "emojiReactions": an empty reaction id
  ASSERT_TRUE(runEventsUntil([&] { return added->size() == 1; }));
  EXPECT_EQ((*added)[0].reactionId, "");

  // A failure can come as an RPC error or as an "error" text inside a successful result. The add
  // meets the first kind, the removal the second, and both end in the same failed event.
  fake_backend::scriptError("zephelext_sendEmojiReaction", -32000, "no peers");
  fake_backend::script("zephelext_sendEmojiReactionRetraction", R"({"error":"not yours"})");
  service->addReactionAsync("c", "m", "1");
  // The add's failure is awaited before the removal is asked, which fixes the order of the list:
  // index 0 is the add, index 1 the removal.
  ASSERT_TRUE(runEventsUntil([&] { return failed->size() == 1; }));
  service->removeReactionAsync("r1", "c", "m", "1");
  ASSERT_TRUE(runEventsUntil([&] { return failed->size() == 2; }));
  const auto& add = (*failed)[0];
  EXPECT_EQ(add.chatId, "c");
  EXPECT_EQ(add.emoji, "1");
  EXPECT_EQ(add.reactionId, "");
  EXPECT_TRUE(add.wasAddReaction);
  // The RPC error's message need only occur somewhere in the text, while an error from a result is
  // passed on word for word.
  EXPECT_NE(add.error.find("no peers"), std::string::npos);
  const auto& remove = (*failed)[1];
  EXPECT_EQ(remove.reactionId, "r1");
  EXPECT_FALSE(remove.wasAddReaction);
  EXPECT_EQ(remove.error, "not yours");
  // The failed call is logged under the slot that takes its result, not under addReactionAsync.
  EXPECT_TRUE(logged("procName=onAsyncAddReaction"));
  EXPECT_TRUE(logged("errName=RpcException"));

  // Refused arguments fail at once, and a result that does not read fails with nothing known.
  service->addReactionAsync("c", "", "1");
  service->removeReactionAsync("", "c", "m", "1");
  // The event loop has not run since the two refused calls, so their events were emitted before
  // the calls returned: 2 earlier failures and 2 refusals make 4.
  ASSERT_EQ(failed->size(), 4u);
  EXPECT_EQ((*failed)[2].error, "empty chat id, message id or emoji");
  EXPECT_EQ((*failed)[3].error, "empty reaction id, chat id, message id or emoji");
  // Called directly, the slot gets a text it cannot parse. The ids are lost with it, but that it
  // was an add is known from the slot.
  service->onAsyncAddReaction("not json");
  ASSERT_EQ(failed->size(), 5u);
  EXPECT_EQ((*failed)[4].chatId, "");
  EXPECT_TRUE((*failed)[4].wasAddReaction);
}

TEST_F(ReactionsTest, TheReactionsOfOneMessageAreLoaded) {
  auto loaded = record<ReactionsForMessageLoadedArgs>(records::messages::kSignalReactionsForMessageLoaded);
  // The second reaction has no "from" and still counts, so two are expected.
  fake_backend::script("zephelext_emojiReactionsByChatIDMessageID", R"([{"id":"r1","from":"u"},{"id":"r2"}])");
  service->asyncLoadReactionsForMessage("c", "m");
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 1; }));
  EXPECT_EQ(params("zephelext_emojiReactionsByChatIDMessageID")[0], Json::parse(R"(["c","m"])"));
  EXPECT_EQ((*loaded)[0].chatId, "c");
  EXPECT_EQ((*loaded)[0].messageId, "m");
  ASSERT_EQ((*loaded)[0].reactions.size(), 2u);
  EXPECT_EQ((*loaded)[0].reactions[0].from, "u");

  // A null result is an empty list, not a failure: the loaded event still comes, so a listener is
  // not left waiting.
  fake_backend::script("zephelext_emojiReactionsByChatIDMessageID", "null");
  service->asyncLoadReactionsForMessage("c", "m");
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 2; }));
  EXPECT_TRUE((*loaded)[1].reactions.empty());

  // A failure has only its log line.
  fake_backend::scriptError("zephelext_emojiReactionsByChatIDMessageID", -1, "gone");
  service->asyncLoadReactionsForMessage("c", "m");
  ASSERT_TRUE(runEventsUntil([&] { return logged("Error load reactions for message async"); }));
  // The loop runs on for a while after the log line, so that an event arriving late would still
  // break the size check.
  runEventsFor(30);
  EXPECT_EQ(loaded->size(), 2u);
  // An empty chat id is refused within the call; the log line is there without running the loop.
  service->asyncLoadReactionsForMessage("", "m");
  EXPECT_TRUE(logged("empty chat id or message id"));
}

class PinTest : public MessageServiceTest {
 protected:
  // Sets what the backend answers to pin and unpin requests from here on, until the next reply.
  void reply(const std::string& result) { fake_backend::script("zephelext_sendPinMessage", result); }
};

TEST_F(PinTest, PinsAndUnpinsFollowTheReply) {
  auto pinned = record<MessagePinnedArgs>(records::messages::kMessagePinned);
  auto unpinned = record<MessagePinnedArgs>(records::messages::kMessageUnpinned);
  auto sent = record<records::chat::MessageSendingSuccessArgs>(records::chat::kMessageSendingSuccess);
  // The entry with "pinned":true confirms the pin and its "from" becomes changedBy. The second
  // entry, marked false, adds no unpinned event: the unpinned list holds just one entry after the
  // later unpin.
  const std::string pinReply = R"({"pinMessages":[{"from":")" + kSelfKey + R"(","pinned":true},{"pinned":false}],
      "chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"sys","chatId":")" + kChatC + R"("}]})";
  reply(pinReply);
  service->pinUnpinMessage(kChatC, "m", true);
  EXPECT_EQ(params("zephelext_sendPinMessage")[0],
            Json::parse(R"([{"message_id":"m","pinned":true,"chat_id":")" + kChatC + R"("}])"));
  ASSERT_EQ(pinned->size(), 1u);
  EXPECT_EQ((*pinned)[0].chatId, kChatC);
  EXPECT_EQ((*pinned)[0].messageId, "m");
  EXPECT_EQ((*pinned)[0].changedBy, kSelfKey);
  EXPECT_EQ(service->getPinnedMessagesCount(kChatC), 1);
  EXPECT_EQ(sent->size(), 1u);  // the reply's chat and message go to the chat service
  EXPECT_EQ(chatService->getChatById(kChatC).id, kChatC);

  // An unpin is confirmed by an entry that leaves "pinned" out. Its "from" is a number, not text,
  // so changedBy is empty, and the count goes from 1 to 0.
  reply(R"({"pinMessages":[{"from":7}],"chats":[],"messages":[]})");
  service->pinUnpinMessage(kChatC, "m", false);
  ASSERT_EQ(unpinned->size(), 1u);
  EXPECT_EQ((*unpinned)[0].changedBy, "");
  EXPECT_EQ(service->getPinnedMessagesCount(kChatC), 0);

  // The count follows every confirmed unpin, below none too.
  service->pinUnpinMessage(kChatC, "m", false);
  EXPECT_EQ(unpinned->size(), 2u);
  EXPECT_EQ(service->getPinnedMessagesCount(kChatC), -1);
  // Counts are kept by chat, and a chat without one starts at 0, so a single unpin gives -1.
  service->pinUnpinMessage("fresh", "m", false);
  EXPECT_EQ(service->getPinnedMessagesCount("fresh"), -1);
}

TEST_F(PinTest, RepliesThatConfirmNothingChangeNothing) {
  auto pinned = record<MessagePinnedArgs>(records::messages::kMessagePinned);
  auto unpinned = record<MessagePinnedArgs>(records::messages::kMessageUnpinned);
  auto sent = record<records::chat::MessageSendingSuccessArgs>(records::chat::kMessageSendingSuccess);
  // Any entry in "pinMessages" is enough to pass the reply's chat and message on, even when it
  // does not confirm what was asked: an explicit false does not confirm an unpin, nor an entry
  // without "pinned" a pin. With an empty or absent list nothing is passed on.
  const struct {
    std::string reply;
    bool pin;
    bool toChatService;
  } cases[] = {
      {R"({"pinMessages":[{"pinned":false}],"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"s","chatId":")" + kChatC + R"("}]})", false, true},
      {R"({"pinMessages":[{}],"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"s","chatId":")" + kChatC + R"("}]})", true, true},
      {R"({"pinMessages":[],"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"s","chatId":")" + kChatC + R"("}]})", true, false},
      {R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"s","chatId":")" + kChatC + R"("}]})", false, false},
  };
  for (const auto& c : cases) {
    // The list is shared by the cases, so it is emptied to let each be judged by its own count.
    // The pinned and unpinned lists are left to add up, and one check after the loop covers all
    // four cases.
    sent->clear();
    reply(c.reply);
    service->pinUnpinMessage(kChatC, "m", c.pin);
    EXPECT_EQ(sent->size(), c.toChatService ? 1u : 0u) << c.reply;
  }
  EXPECT_TRUE(pinned->empty());
  EXPECT_TRUE(unpinned->empty());
  EXPECT_EQ(service->getPinnedMessagesCount(kChatC), 0);

  fake_backend::scriptError("zephelext_sendPinMessage", -1, "offline");
  service->pinUnpinMessage(kChatC, "m", true);
  // The result holds an error beside an entry that would confirm the pin; the error wins. With the
  // RPC error before it, that makes two log lines.
  reply(R"({"error":"not allowed","pinMessages":[{"pinned":true}]})");
  service->pinUnpinMessage(kChatC, "m", true);
  EXPECT_TRUE(pinned->empty());
  EXPECT_EQ(loggedCount("procName=pinUnpinMessage"), 2u);
  EXPECT_TRUE(logged("errDesription=\"not allowed\""));
}

}  // namespace
