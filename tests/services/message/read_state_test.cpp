// Read state and the first unseen message: the requests, the events with their
// counts, the chat service's counters, the activity center hand-over, failures.
#include "tests/services/message/message_service_fixture.h"

#include "records/messages/message_event_args.h"
#include "services/backend_calls/activity_center_calls.h"
#include "records/messages/message_events.h"

namespace {

using namespace records::messages;

// Checks how marking as read or unread and looking up the first unseen message turn backend
// results into events, counters and log lines. The service's requests are answered by a scripted
// backend and their results come back through the event loop, so tests wait for an event or a log
// line before they compare. Some results are handed straight to a slot to try shapes the backend
// script does not give. Activity center notifications passed on by the service are collected in a
// list shared by the tests' checks.
class ReadStateTest : public MessageServiceTest {
 protected:
  // The base set-up goes first, before events is used. The handler then copies the notifications
  // out of the event's arguments, so they can be compared after the event is over.
  void SetUp() override {
    MessageServiceTest::SetUp();
    events->on(backend_calls::kRawActivityCenterNotificationsEvent, [this](const Args& args) {
      handedOver.push_back(*argsAs<backend_calls::RawActivityCenterNotificationsArgs>(args).notifications);
    });
  }
  std::vector<Json> handedOver;
};

TEST_F(ReadStateTest, MarkingAChatReadClearsItAndHandsOverTheNotifications) {
  fake_backend::script("zephelext_markAllRead", R"({"activityCenterNotifications":[{"id":"n1"}]})");
  auto marked = record<MessagesMarkedAsReadArgs>(records::messages::kMessagesMarkedAsRead);
  service->markAllMessagesRead("c");
  ASSERT_TRUE(runEventsUntil([&] { return marked->size() == 1; }));
  EXPECT_EQ(params("zephelext_markAllRead")[0], Json::parse(R"(["c"])"));
  EXPECT_EQ((*marked)[0].chatId, "c");
  EXPECT_TRUE((*marked)[0].allMessagesMarked);
  EXPECT_TRUE((*marked)[0].messagesIds.empty());
  // No further wait is needed: by the time the marked event has been seen, the notifications have
  // been passed on as well.
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], Json::parse(R"([{"id":"n1"}])"));

  fake_backend::script("zephelext_markAllRead", "{}");  // nothing to hand over
  service->markAllMessagesRead("c");
  ASSERT_TRUE(runEventsUntil([&] { return marked->size() == 2; }));
  EXPECT_EQ(handedOver.size(), 1u);

  // A failed call is logged under the slot that takes the result, a refused empty chat id under
  // the method that was called. Neither is announced, so the count stays at 2 after the loop has
  // run on.
  fake_backend::scriptError("zephelext_markAllRead", -1, "locked");
  service->markAllMessagesRead("c");
  ASSERT_TRUE(runEventsUntil([&] { return logged("procName=onMarkAllMessagesRead"); }));
  service->markAllMessagesRead("");
  EXPECT_TRUE(logged("procName=markAllMessagesRead"));
  runEventsFor(30);
  EXPECT_EQ(marked->size(), 2u);
  // An array is valid JSON but not the object the slot needs, so it is logged.
  service->onMarkAllMessagesRead("[]");
  EXPECT_TRUE(logged("mark all messages read response is not an json object"));
}

TEST_F(ReadStateTest, MarkingMessagesReadCountsWhatTheBackendChanged) {
  auto marked = record<MessagesMarkedAsReadArgs>(records::messages::kMessagesMarkedAsRead);
  // The entry of another chat is skipped, and of the two for "c" the first is taken: count 2 with
  // 1 mention, not 5 and not the sum 7. As three messages were asked for and 2 changed, the
  // difference is logged, yet the event still carries all three ids.
  fake_backend::script("zephelext_markMessagesRead", R"({"seenAndUnseenMessages":[
      {"chatId":"other","count":9},{"chatId":"c","count":2,"countWithMentions":1},{"chatId":"c","count":5}]})");
  service->markCertainMessagesRead("c", {"m1", "m2", "m3"});
  ASSERT_TRUE(runEventsUntil([&] { return marked->size() == 1; }));
  EXPECT_EQ(params("zephelext_markMessagesRead")[0], Json::parse(R"(["c",["m1","m2","m3"]])"));
  const auto& args = (*marked)[0];
  EXPECT_FALSE(args.allMessagesMarked);
  EXPECT_EQ(args.messagesIds, (std::vector<std::string>{"m1", "m2", "m3"}));
  EXPECT_EQ(args.messagesCount, 2);
  EXPECT_EQ(args.messagesWithMentionsCount, 1);
  EXPECT_TRUE(logged("not all messages has been marked as read"));

  // Nothing changed for the chat: logged, not announced.
  fake_backend::script("zephelext_markMessagesRead", R"({"seenAndUnseenMessages":[]})");
  // An empty list of ids is not refused; it goes to the backend as an empty array.
  service->markCertainMessagesRead("c", {});
  ASSERT_TRUE(runEventsUntil([&] { return logged("no message has updated"); }));
  EXPECT_EQ(params("zephelext_markMessagesRead")[1], Json::parse(R"(["c",[]])"));
  runEventsFor(30);
  EXPECT_EQ(marked->size(), 1u);

  // A result that is no object reads as one without members.
  service->onMarkCertainMessagesRead("[1]");
  ASSERT_EQ(marked->size(), 2u);
  EXPECT_EQ((*marked)[1].chatId, "");
  // Ids that are text instead of a list stop the event, unlike the result without members above,
  // which is announced with an empty chat id.
  service->onMarkCertainMessagesRead(R"({"chatId":"c","messagesIds":"m1"})");
  EXPECT_EQ(marked->size(), 2u);
  service->markCertainMessagesRead("", {"m"});
  EXPECT_TRUE(logged("procName=markCertainMessagesRead"));
}

TEST_F(ReadStateTest, MarkingAMessageUnreadSetsTheChatsCountersFirst) {
  // The chat has to be known to the chat service, since its counters are what the test reads back.
  chatService->updateOrAddChat(toChatDto(Json::parse(R"({"id":"c","chatType":1,"active":true})")));
  // The notifications come inside an object here, where "mark all read" gives a plain array; they
  // are passed on all the same.
  fake_backend::script("zephelext_markMessageAsUnread", R"({"seenAndUnseenMessages":[{"chatId":"c","count":5,"countWithMentions":1}],
                                                         "activityCenterNotifications":{"notifications":[{"id":"n"}]}})");
  // Starts at a value the reply does not give, so a handler that did not run cannot pass for one
  // that read 5.
  std::int64_t countSeenByEvent = -1;
  auto unread = record<MessageMarkedAsUnreadArgs>(records::messages::kMessageMarkedAsUnread);
  // Reads the chat's counter while the event is being delivered. Seeing 5 there shows that the
  // counters are set before the event goes out, so listeners may rely on them.
  events->on(records::messages::kMessageMarkedAsUnread,
             [&](const Args&) { countSeenByEvent = chatService->getChatById("c").unviewedMessagesCount; });
  service->markMessageAsUnread("c", "m");
  ASSERT_TRUE(runEventsUntil([&] { return unread->size() == 1; }));
  EXPECT_EQ(params("zephelext_markMessageAsUnread")[0], Json::parse(R"(["c","m"])"));
  EXPECT_EQ((*unread)[0].messageId, "m");
  EXPECT_EQ((*unread)[0].messagesCount, 5);
  EXPECT_EQ((*unread)[0].messagesWithMentionsCount, 1);
  EXPECT_EQ(countSeenByEvent, 5);
  EXPECT_EQ(chatService->getChatById("c").unviewedMentionsCount, 1);
  ASSERT_EQ(handedOver.size(), 1u);

  fake_backend::scriptError("zephelext_markMessageAsUnread", -1, "nope");
  // After a failure the counter keeps the 5 of the earlier mark and no event comes.
  service->markMessageAsUnread("c", "m2");
  ASSERT_TRUE(runEventsUntil([&] { return logged("procName=markMessageAsUnread"); }));
  EXPECT_TRUE(logged("asyncMarkMessageAsUnreadTask failed"));
  EXPECT_EQ(unread->size(), 1u);
  EXPECT_EQ(chatService->getChatById("c").unviewedMessagesCount, 5);
  service->markMessageAsUnread("", "m");
  // One line from the failed call and one from the refused empty chat id.
  EXPECT_EQ(loggedCount("procName=markMessageAsUnread"), 2u);
}

// Read marks run as tasks, side by side on the pool's workers: a "mark all read" asked
// before an unread mark can land after it. The unread mark is given again once both have
// answered, so that it is the backend's last; a read mark asked after it stands.
TEST_F(ReadStateTest, AnUnreadMarkThatAReadMarkAskedBeforeMayHaveOvertakenIsGivenAgain) {
  // Holds the read mark's answer back until release, which makes the overtaking certain instead of
  // a matter of timing. The handler keeps its own shared pointer, so the gate lives as long as the
  // handler does.
  auto gate = std::make_shared<Gate>();
  fake_backend::onRpc("zephelext_markAllRead", [gate](const std::string& request) -> fake_backend::Reply {
    gate->wait();
    // The reply repeats the request's id, as JSON-RPC requires.
    return Json{{"jsonrpc", "2.0"}, {"id", Json::parse(request).at("id")}, {"result", Json::object()}}.dump();
  });
  fake_backend::script("zephelext_markMessageAsUnread", "{}");
  auto unread = record<MessageMarkedAsUnreadArgs>(records::messages::kMessageMarkedAsUnread);
  auto marked = record<MessagesMarkedAsReadArgs>(records::messages::kMessagesMarkedAsRead);
  service->markAllMessagesRead("c");
  service->markMessageAsUnread("c", "m");
  // The unread mark is answered while the read mark's call still waits in the backend.
  ASSERT_TRUE(runEventsUntil([&] { return unread->size() == 1; }));
  gate->release();
  // The repeated mark announces itself too, hence two unread events for one call.
  ASSERT_TRUE(runEventsUntil([&] { return marked->size() == 1 && unread->size() == 2; }));
  const Json markOfM = Json::parse(R"(["c","m"])");
  EXPECT_EQ(params("zephelext_markMessageAsUnread"), (std::vector<Json>{markOfM, markOfM}));
  const auto requests = fake_backend::requests();
  // Gives the position of the method's last request counted from 1, and 0 if there was none, so
  // that a method without requests sorts before the rest.
  const auto lastOf = [&](const std::string& method) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (Json::parse(requests[i]).value("method", std::string()) == method) last = i + 1;
    return last;
  };
  EXPECT_GT(lastOf("zephelext_markMessageAsUnread"), lastOf("zephelext_markAllRead"));

  // Answered in the order asked, a read mark and an unread mark stay as they are; a read
  // mark asked after the unread one is the later wish and stands.
  fake_backend::script("zephelext_markAllRead", "{}");
  // The read mark is answered before the unread mark is asked, so nothing can have overtaken it
  // and m2 is sent once: 2 events become 3.
  service->markAllMessagesRead("c");
  ASSERT_TRUE(runEventsUntil([&] { return marked->size() == 2; }));
  service->markMessageAsUnread("c", "m2");
  ASSERT_TRUE(runEventsUntil([&] { return unread->size() == 3; }));
  // Here the read mark is asked second. Repeating m3 would undo it, so the total stops at 4: two
  // for m, one for m2, one for m3. The loop then runs on to catch a late repeat.
  service->markMessageAsUnread("c", "m3");
  service->markAllMessagesRead("c");
  ASSERT_TRUE(runEventsUntil([&] { return marked->size() == 3 && unread->size() == 4; }));
  runEventsFor(50);
  EXPECT_EQ(unread->size(), 4u);
  EXPECT_EQ(params("zephelext_markMessageAsUnread").size(), 4u);
}

TEST_F(ReadStateTest, TheFirstUnseenMessageIsAnnouncedByChat) {
  auto loaded = record<FirstUnseenMessageLoadedArgs>(records::messages::kFirstUnseenMessageLoaded);
  // The result is a bare JSON string, without the chat, so the chat id in the event has to come
  // from the call.
  fake_backend::script("zephelext_firstUnseenMessageID", R"("m7")");
  service->getFirstUnseenMessageIdFor("c");
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 1; }));
  EXPECT_EQ(params("zephelext_firstUnseenMessageID")[0], Json::parse(R"(["c"])"));
  EXPECT_EQ((*loaded)[0].chatId, "c");
  EXPECT_EQ((*loaded)[0].messageId, "m7");

  // Null means there is no unseen message; it is announced with an empty id.
  fake_backend::script("zephelext_firstUnseenMessageID", "null");
  service->getFirstUnseenMessageIdFor("");  // sent as it is
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 2; }));
  EXPECT_EQ(params("zephelext_firstUnseenMessageID")[1], Json::parse(R"([""])"));
  EXPECT_EQ((*loaded)[1].messageId, "");

  // An RPC failure leaves two log lines, one under the request's name and one under the slot's,
  // and no event.
  fake_backend::scriptError("zephelext_firstUnseenMessageID", -1, "no chat");
  service->getFirstUnseenMessageIdFor("c");
  ASSERT_TRUE(runEventsUntil([&] { return logged("procName=onGetFirstUnseenMessageIdFor"); }));
  EXPECT_TRUE(logged("procName=getFirstUnseenMessageIdFor"));
  EXPECT_EQ(loaded->size(), 2u);
  // A bare text reads as an object without members, and an "error" that is a number does not count
  // as a failure. Both are therefore announced: 2 events become 4.
  service->onGetFirstUnseenMessageIdFor(R"("text")");
  service->onGetFirstUnseenMessageIdFor(R"({"chatId":"c","messageId":"m","error":3})");
  ASSERT_EQ(loaded->size(), 4u);
  EXPECT_EQ((*loaded)[2].chatId, "");
  EXPECT_EQ((*loaded)[3].messageId, "m");
}

}  // namespace
