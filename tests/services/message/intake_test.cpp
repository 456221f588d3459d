// The messages service's signal intake: "messages.new" into new, edited, pinned,
// removed, deleted and reacted messages; the delivery and envelope signals; and
// the signals and events that drop cursors.
#include "tests/services/message/message_service_fixture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>

#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_events.h"
#include "records/messages/message_events.h"

namespace {

using namespace records::messages;

class MessageIntakeTest : public MessageServiceTest {
 protected:
  void knowChat(const std::string& json) { chatService->updateOrAddChat(toChatDto(Json::parse(json))); }
  // Gives the chat a cursor with the value of a loaded page.
  void loadPage(const std::string& chatId, const std::string& cursor) {
    fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":")" + cursor + R"("})");
    fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
    fake_backend::script("zephelext_chatPinnedMessages", R"({"pinnedMessages":[],"cursor":""})");
    auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
    service->asyncLoadMoreMessagesForChat(chatId, 20);
    ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty(); }));
    ASSERT_EQ(service->messageCursorFor(chatId)->value(), cursor);
  }
};

TEST_F(MessageIntakeTest, OneSignalGivesEachOfItsEventsInOrder) {
  knowChat(R"({"id":")" + kChatC1 + R"(","chatType":1,"active":true})");
  knowChat(R"({"id":"K-ch","chatType":6,"active":true,"communityId":"K"})");
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  auto edited = record<MessageEditedArgs>(records::messages::kMessageEdited);
  auto pinned = record<MessagePinnedArgs>(records::messages::kMessagePinned);
  auto removed = record<MessageRemovedArgs>(records::messages::kMessageRemoved);
  auto deleted = record<MessagesDeletedArgs>(records::messages::kMessagesDeleted);
  auto reactions = record<MessageReactionArgs>(records::messages::kMessageReactionFromOthers);
  recordNames({"newMessageReceived", "messageEdited", "messagePinned", "messageUnpinned", "messageRemoved",
               "messagesDeleted", "messageReactionFromOthers", "chatUpdate"});
  deliverMessagesNew(R"({
    "chats":[{"id":")" + kChatC1 + R"(","chatType":1,"active":true,"timestamp":77,"unviewedMessagesCount":3,"unviewedMentionsCount":1},
             {"id":"K-ch","chatType":6,"active":true,"communityId":"K"}],
    "messages":[{"id":"m1","localChatId":")" + kChatC1 + R"(","clock":5,"text":"one"},
                {"id":"m2","localChatId":"K-ch","clock":6},
                {"id":"m3","localChatId":")" + kChatC1 + R"(","clock":7,"editedAt":9},
                {"id":"m4","localChatId":"nowhere","clock":8}],
    "pinMessages":[{"chat_id":")" + kChatC1 + R"(","localChatId":")" + kChatC1 + R"(","message_id":"m1","from":")" + kPeerKey + R"(","pinned":true}],
    "removedMessages":[{"chatId":")" + kChatC1 + R"(","messageId":"m0","deletedBy":"x"}],
    "deletedMessages":{")" + kChatC1 + R"(":["d1","d2"],"K-ch":["d3"]},
    "emojiReactions":[{"id":"r1","localChatId":")" + kChatC1 + R"(","messageId":"m1","emoji":"1","from":")" + kPeerKey + R"("}]})");

  EXPECT_EQ(order, (std::vector<std::string>{"messageEdited", "newMessageReceived", "newMessageReceived", "messagePinned",
                                             "messageRemoved", "messagesDeleted", "messageReactionFromOthers"}));
  ASSERT_EQ(received->size(), 2u);
  const auto& first = (*received)[0];
  EXPECT_EQ(first.sectionId, kSelfKey);
  EXPECT_EQ(first.chatId, kChatC1);
  EXPECT_EQ(first.chatType, ChatType::OneToOne);
  EXPECT_EQ(first.lastMessageTimestamp, 77);
  EXPECT_EQ(first.unviewedMessagesCount, 3);
  EXPECT_EQ(first.unviewedMentionsCount, 1);
  ASSERT_EQ(first.messages.size(), 1u);
  EXPECT_EQ(first.messages[0].text, "one");
  EXPECT_EQ((*received)[1].sectionId, "K");
  ASSERT_EQ((*received)[1].messages.size(), 1u);
  EXPECT_EQ((*received)[1].messages[0].id, "m2");
  ASSERT_EQ(edited->size(), 1u);
  EXPECT_EQ((*edited)[0].chatId, kChatC1);
  EXPECT_EQ((*edited)[0].message.id, "m3");
  ASSERT_EQ(pinned->size(), 1u);
  EXPECT_EQ((*pinned)[0].chatId, "");  // no count yet: the pin names no chat
  EXPECT_EQ((*pinned)[0].messageId, "m1");
  EXPECT_EQ((*pinned)[0].changedBy, kPeerKey);
  EXPECT_EQ(service->getPinnedMessagesCount(kChatC1), 0);  // and counts nothing
  ASSERT_EQ(removed->size(), 1u);
  EXPECT_EQ((*removed)[0].deletedBy, "x");
  ASSERT_EQ(deleted->size(), 1u);
  EXPECT_EQ((*deleted)[0].communityId, "");
  EXPECT_EQ((*deleted)[0].deletedMessages.size(), 2u);
  ASSERT_EQ(reactions->size(), 1u);
  EXPECT_EQ((*reactions)[0].chatId, kChatC1);
  EXPECT_EQ((*reactions)[0].reactionId, "r1");
  EXPECT_EQ((*reactions)[0].reactionFrom, kPeerKey);
}

TEST_F(MessageIntakeTest, TheFirstChatsActivityDecidesForTheWholeSignal) {
  knowChat(R"({"id":")" + kChatA + R"(","chatType":1,"active":true})");
  knowChat(R"({"id":")" + kChatB + R"(","chatType":1,"active":true})");
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  auto removed = record<MessageRemovedArgs>(records::messages::kMessageRemoved);
  // The first chat of the list is inactive: the active one after it gets nothing either,
  // while the signal's other lists are still announced.
  deliverMessagesNew(R"({"chats":[{"id":")" + kChatA + R"(","chatType":1,"active":false},{"id":")" + kChatB + R"(","chatType":1,"active":true}],
                         "messages":[{"id":"m1","localChatId":")" + kChatA + R"(","clock":1},{"id":"m2","localChatId":")" + kChatB + R"(","clock":2}],
                         "removedMessages":[{"chatId":")" + kChatB + R"(","messageId":"m0"}]})");
  EXPECT_TRUE(received->empty());
  EXPECT_EQ(removed->size(), 1u);
  // An active first chat lets an inactive one after it have its messages too.
  deliverMessagesNew(R"({"chats":[{"id":")" + kChatB + R"(","chatType":1,"active":true},{"id":")" + kChatA + R"(","chatType":1,"active":false}],
                         "messages":[{"id":"m3","localChatId":")" + kChatA + R"(","clock":3},{"id":"m4","localChatId":")" + kChatB + R"(","clock":4}]})");
  ASSERT_EQ(received->size(), 2u);
  EXPECT_EQ((*received)[0].chatId, kChatB);
  EXPECT_EQ((*received)[1].chatId, kChatA);
  ASSERT_EQ((*received)[1].messages.size(), 1u);
  EXPECT_EQ((*received)[1].messages[0].id, "m3");
}

TEST_F(MessageIntakeTest, SignalsWithoutMessagesOrChatsStillGiveTheirOtherEvents) {
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  auto removed = record<MessageRemovedArgs>(records::messages::kMessageRemoved);
  for (const char* event : {R"({"messages":[{"id":"m","localChatId":"c","clock":1}],"removedMessages":[{"chatId":"c","messageId":"x"}]})",
                            R"({"chats":[{"id":"c","chatType":1,"active":true}],"removedMessages":[{"chatId":"c","messageId":"y"}]})"})
    deliverMessagesNew(event);
  EXPECT_TRUE(received->empty());
  EXPECT_EQ(removed->size(), 2u);
}

TEST_F(MessageIntakeTest, ChatsOfUnknownTypeOrUnknownToTheChatServiceAreHandledApart) {
  knowChat(R"({"id":")" + kChatKnown + R"(","chatType":1,"active":true})");
  auto updates = record<records::chat::ChatUpdateArgs>(records::chat::kChatUpdate);
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  deliverMessagesNew(R"({"chats":[{"id":"u","chatType":0,"active":true},{"id":"n1","chatType":3,"active":true},
                                  {"id":"n2","chatType":3,"active":true},{"id":")" + kChatKnown + R"(","chatType":1,"active":true}],
                         "messages":[{"id":"m","localChatId":"n1","clock":1}]})");
  EXPECT_TRUE(logged("error: new message with an unknown chat type received"));
  ASSERT_EQ(updates->size(), 2u);  // each unknown chat announces the whole list
  EXPECT_EQ((*updates)[0].chats.size(), 4u);
  EXPECT_EQ(chatService->getChatById("n2", false).id, "n2");
  ASSERT_EQ(received->size(), 3u);  // also for chats whose list is empty
  EXPECT_EQ((*received)[0].messages.size(), 1u);
  EXPECT_TRUE((*received)[2].messages.empty());
}

TEST_F(MessageIntakeTest, MessagesNotNewerThanTheCursorAreSkippedAndReopenTheHistory) {
  knowChat(R"({"id":")" + kChatC + R"(","chatType":1,"active":true})");
  loadPage(kChatC, message::cursorValueOf("m5", 5));
  const auto cursor = service->messageCursorFor(kChatC);
  cursor->setExhausted(true);
  EXPECT_TRUE(service->messageHistoryEnded(kChatC));
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  deliverMessagesNew(R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],
                         "messages":[{"id":"m5","localChatId":")" + kChatC + R"(","clock":5},{"id":"m4","localChatId":")" + kChatC + R"(","clock":4},
                                     {"id":"m6","localChatId":")" + kChatC + R"(","clock":6}]})");
  ASSERT_EQ(received->size(), 1u);
  ASSERT_EQ((*received)[0].messages.size(), 1u);  // equal is not older
  EXPECT_EQ((*received)[0].messages[0].id, "m6");
  EXPECT_FALSE(cursor->exhausted());
  EXPECT_FALSE(service->messageHistoryEnded(kChatC));
  EXPECT_FALSE(service->messageHistoryEnded("no such chat"));
}

// The signal's messages go into the events whole, however the chats share them: a
// chat listed twice gets its messages both times, one chat's messages never reach
// another, and closing up a chat's list keeps the order.
TEST_F(MessageIntakeTest, EveryChatGetsItsMessagesWholeWhateverTheChatsList) {
  struct Case {
    std::string event;
    std::vector<std::string> expected;  // "chat: id=text ..." per event, edits as "edited chat: id=text"
  };
  const Case cases[] = {
      {R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true},{"id":")" + kChatD + R"(","chatType":1,"active":true},
                    {"id":")" + kChatC + R"(","chatType":1,"active":true}],
           "messages":[{"id":"m1","localChatId":")" + kChatC + R"(","clock":1,"text":"one"},{"id":"m2","localChatId":")" + kChatD + R"(","clock":2,"text":"two"},
                       {"id":"m3","localChatId":")" + kChatC + R"(","clock":3,"text":"three","editedAt":9},
                       {"id":"m4","localChatId":")" + kChatC + R"(","clock":4,"text":"four"}]})",
       {"edited c: m3=three", "c: m1=one m4=four", "d: m2=two", "edited c: m3=three", "c: m1=one m4=four"}},
      {R"({"chats":[{"id":")" + kChatA + R"(","chatType":1,"active":true},{"id":"","chatType":1,"active":true}],
           "messages":[{"id":"m1","localChatId":")" + kChatA + R"(","clock":1,"text":"one"},{"id":"m2","localChatId":")" + kChatA + R"(","clock":2,"text":"two"}]})",
       {"a: m1=one m2=two", ": "}},
      {R"({"chats":[{"id":")" + kChatA + R"(","chatType":1,"active":true},{"id":")" + kChatB + R"(","chatType":1,"active":true}],
           "messages":[{"id":"m1","localChatId":")" + kChatB + R"(","clock":1,"text":"one"},{"id":"m2","localChatId":")" + kChatA + R"(","clock":2,"text":"two"},
                       {"id":"m3","localChatId":")" + kChatB + R"(","clock":3,"text":"three","editedAt":5},
                       {"id":"m4","localChatId":")" + kChatB + R"(","clock":4,"text":"four"}]})",
       {"a: m2=two", "edited b: m3=three", "b: m1=one m4=four"}},
  };
  // The lines name the chats by the letters of their keys.
  const std::map<std::string, std::string> letters{{kChatA, "a"}, {kChatB, "b"}, {kChatC, "c"}, {kChatD, "d"}};
  const auto letterOf = [&](const std::string& id) {
    const auto it = letters.find(id);
    return it == letters.end() ? id : it->second;
  };
  std::vector<std::string> seen;
  events->on(records::messages::kNewMessageReceived, [&](const Args& args) {
    const auto& received = argsAs<MessagesArgs>(args);
    std::string line = letterOf(received.chatId) + ":";
    for (const auto& message : received.messages) line += " " + message.id + "=" + message.text;
    seen.push_back(line.back() == ':' ? line + " " : line);
  });
  events->on(records::messages::kMessageEdited, [&](const Args& args) {
    const auto& edited = argsAs<MessageEditedArgs>(args);
    seen.push_back("edited " + letterOf(edited.chatId) + ": " + edited.message.id + "=" + edited.message.text);
  });
  for (const Case& c : cases) {
    seen.clear();
    deliverMessagesNew(c.event);
    EXPECT_EQ(seen, c.expected) << c.event;
  }
}

TEST_F(MessageIntakeTest, PinsCountOnlyOthers) {
  knowChat(R"({"id":"c","chatType":1,"active":true})");
  // A pinned page gives the chat its count.
  fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":"C1"})");
  fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
  fake_backend::script("zephelext_chatPinnedMessages",
                       R"({"pinnedMessages":[{"message":{"id":"p1"}}],"cursor":""})");
  fake_backend::script("zephelext_emojiReactionsByChatIDMessageID", "[]");
  auto pinnedPages = record<PinnedMessagesLoadedArgs>(records::messages::kPinnedMessagesLoaded);
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return !pinnedPages->empty(); }));
  ASSERT_EQ(service->getPinnedMessagesCount("c"), 1);

  auto pins = record<MessagePinnedArgs>(records::messages::kMessagePinned);
  auto unpins = record<MessagePinnedArgs>(records::messages::kMessageUnpinned);
  const auto pin = [&](const std::string& chatId, const std::string& localChatId, const std::string& from, bool pinned) {
    deliverMessagesNew(R"({"pinMessages":[{"chat_id":")" + chatId + R"(","localChatId":")" + localChatId +
                       R"(","message_id":"m","from":")" + from + R"(","pinned":)" + (pinned ? "true" : "false") + "}]}");
  };
  pin("c", "", kPeerKey, true);  // chosen by its chat id
  EXPECT_EQ(service->getPinnedMessagesCount("c"), 2);
  pin("c", "c", kSelfKey, true);  // the user's own pins count elsewhere
  EXPECT_EQ(service->getPinnedMessagesCount("c"), 2);
  for (int i = 0; i < 3; ++i) pin("x", "c", kPeerKey, false);
  EXPECT_EQ(service->getPinnedMessagesCount("c"), -1);
  pin("other", "", kPeerKey, true);  // no count entry: no chat named, nothing counted
  EXPECT_EQ(pins->size(), 3u);
  EXPECT_EQ(unpins->size(), 3u);
  EXPECT_EQ(pins->back().chatId, "");
  EXPECT_EQ(service->getPinnedMessagesCount("other"), 0);
}

TEST_F(MessageIntakeTest, DeliveryAndEnvelopeSignalsAreAnnounced) {
  auto delivered = record<MessageDeliveredArgs>(records::messages::kMessageDelivered);
  auto sent = record<EnvelopeSentArgs>(records::messages::kEnvelopeSent);
  auto expired = record<EnvelopeExpiredArgs>(records::messages::kEnvelopeExpired);
  deliverSignal("message.delivered", R"({"chatID":"c","messageID":"m"})");
  deliverSignal("envelope.sent", R"({"ids":["a","b"]})");
  deliverSignal("envelope.expired", R"({"ids":["z"]})");
  ASSERT_EQ(delivered->size(), 1u);
  EXPECT_EQ((*delivered)[0].chatId, "c");
  EXPECT_EQ((*delivered)[0].messageId, "m");
  ASSERT_EQ(sent->size(), 1u);
  EXPECT_EQ((*sent)[0].messagesIds, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(expired->size(), 1u);
  EXPECT_EQ((*expired)[0].messagesIds, std::vector<std::string>{"z"});
}

TEST_F(MessageIntakeTest, AppendedMessagesAreLoadedMessages) {
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  records::contacts::AppendChatMessagesArgs args;
  args.chatId = "c";
  args.messages = nullptr;
  events->emitEvent(records::contacts::kAppendChatMessages, args);
  EXPECT_TRUE(loaded->empty());
  args.messages = Json::parse(R"({"id":"m"})");
  events->emitEvent(records::contacts::kAppendChatMessages, args);
  args.messages = Json::parse(R"([{"id":"m1"},{"id":"m2"}])");
  events->emitEvent(records::contacts::kAppendChatMessages, args);
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_TRUE((*loaded)[0].messages.empty());
  EXPECT_EQ((*loaded)[1].chatId, "c");
  EXPECT_EQ((*loaded)[1].messages.size(), 2u);
}

TEST_F(MessageIntakeTest, CursorsAreDroppedByTheSignalsThatReplaceHistory) {
  for (const char* chat : {"K-a", "K-b", "L-a", "one"}) {
    service->messageCursorFor(chat);
    service->pinnedMessageCursorFor(chat);
  }
  auto reloads = record<ReloadMessagesArgs>(records::messages::kReloadMessages);
  deliverSignal("community.downloadingHistoryArchivesFinished", R"({"communityId":"K"})");
  EXPECT_FALSE(service->hasMessageCursor("K-a"));
  EXPECT_FALSE(service->hasPinnedMessageCursor("K-b"));
  EXPECT_TRUE(service->hasMessageCursor("L-a"));
  deliverSignal("community.discordCommunityImportFinished", R"({"communityId":"L"})");
  EXPECT_FALSE(service->hasPinnedMessageCursor("L-a"));
  ASSERT_EQ(reloads->size(), 2u);
  EXPECT_EQ((*reloads)[1].communityId, "L");

  // Leaving a chat drops its message cursor only.
  records::chat::ChatArgs left;
  left.chatId = "one";
  events->emitEvent(records::chat::kChannelLeft, left);
  EXPECT_FALSE(service->hasMessageCursor("one"));
  EXPECT_TRUE(service->hasPinnedMessageCursor("one"));

  // So does clearing a chat's history: its next page starts again from the newest.
  service->messageCursorFor("cleared")->setValue("C1");
  service->pinnedMessageCursorFor("cleared");
  service->messageCursorFor("kept");
  records::chat::ChatArgs cleared;
  cleared.chatId = "cleared";
  events->emitEvent(records::chat::kChatHistoryCleared, cleared);
  EXPECT_FALSE(service->hasMessageCursor("cleared"));
  EXPECT_TRUE(service->hasPinnedMessageCursor("cleared"));
  EXPECT_TRUE(service->hasMessageCursor("kept"));

  // An imported backup drops every cursor but keeps the pinned counts.
  service->messageCursorFor("two");
  deliverSignal("local.message.backup.done", "{}");
  EXPECT_FALSE(service->hasMessageCursor("two"));
  EXPECT_FALSE(service->hasPinnedMessageCursor("one"));

  // An empty community id matches every chat.
  service->messageCursorFor("x");
  service->reloadCommunityMessages("");
  EXPECT_FALSE(service->hasMessageCursor("x"));
}

// The user clears a chat while a page of it is being read: the page, read before the
// clear, must not bring the cleared messages back. Whoever waits for that page (the
// chat's first page, a jump to a message) is answered by the chat's newest page, asked
// once the old one is in.
TEST_F(MessageIntakeTest, ClearingAChatWhileItsPageIsReadShowsNothingOfThatPage) {
  auto gate = std::make_shared<Gate>();
  auto asked = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("zephelext_chatMessages", [gate, asked](const std::string& request) -> fake_backend::Reply {
    const auto parsed = nlohmann::ordered_json::parse(request);
    Json result{{"messages", Json::array()}, {"cursor", ""}};
    // The first page was read before the clear and is held until it is done.
    if (asked->fetch_add(1) == 0) {
      gate->wait();
      result = {{"messages", {{{"id", "cleared-one"}, {"localChatId", "c"}, {"clock", 5}}}}, {"cursor", "OLD"}};
    }
    return Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", result}}.dump();
  });
  fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
  fake_backend::script("zephelext_chatPinnedMessages", R"({"pinnedMessages":[],"cursor":""})");
  fake_backend::script("zephelext_clearHistory", "null");
  knowChat(R"({"id":"c","chatType":1,"active":true})");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return *asked == 1; }));
  chatService->clearChatHistory("c");
  gate->release();

  ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty(); }));
  const auto& page = loaded->front();
  EXPECT_EQ(page.chatId, "c");
  EXPECT_TRUE(page.messages.empty()) << page.messages.size() << " messages, the first " << page.messages.front().id;
  // The page that answered is the newest one, asked after the clear.
  const auto asks = params("zephelext_chatMessages");
  ASSERT_EQ(asks.size(), 2u);
  EXPECT_EQ(asks[1], Json::parse(R"(["c","",20])"));
  EXPECT_TRUE(service->messageCursorFor("c")->exhausted());
}

// A chat's history is dropped while a page of it is read: the page, read before, is
// ignored, and whoever waits for a page of the chat is answered by its newest page, read
// after the drop. An imported backup asks for that page itself (the open chat waits for
// it: without it the chat stays loading), and for a pinned page under way too; a chat
// left asks for nothing, and opened again its first page waits for the old one.
TEST_F(MessageIntakeTest, ADropWhileAPageIsReadIsAnsweredByTheNewestPage) {
  const struct {
    const char* what;
    std::function<void(const std::string& chatId)> drop;
    bool reopened;  // the chat is asked for its first page again after the drop
    bool pinnedAskedAgain;
  } cases[] = {
      {"backup imported", [this](const std::string&) { deliverSignal("local.message.backup.done", "{}"); }, false,
       true},
      {"chat left",
       [this](const std::string& chatId) {
         records::chat::ChatArgs left;
         left.chatId = chatId;
         events->emitEvent(records::chat::kChannelLeft, left);
       },
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // "chat" has its first page under way, "pins" its first pinned page.
    const std::string chat = std::string("chat of ") + c.what;
    const std::string pins = std::string("pins of ") + c.what;
    fake_backend::reset();
    auto gate = std::make_shared<Gate>();
    OpenedAtExit opened{gate};
    auto asked = std::make_shared<std::atomic<int>>(0);
    // The first page of each list is read before the drop and held.
    fake_backend::onRpc("zephelext_chatMessages", [gate, asked, chat](const std::string& request) {
      const auto parsed = nlohmann::ordered_json::parse(request);
      const bool old = asked->fetch_add(1) == 0;
      if (old) gate->wait();
      const Json result = {{"messages", {{{"id", old ? "old" : "new"}, {"localChatId", chat}, {"clock", 5}}}},
                           {"cursor", old ? "OLD" : "NEW"}};
      return fake_backend::Reply(Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", result}}.dump());
    });
    auto pinnedAsked = std::make_shared<std::atomic<int>>(0);
    fake_backend::onRpc("zephelext_chatPinnedMessages", [gate, pinnedAsked](const std::string& request) {
      const auto parsed = nlohmann::ordered_json::parse(request);
      if (pinnedAsked->fetch_add(1) == 0) gate->wait();
      const Json result = {{"pinnedMessages", Json::array()}, {"cursor", ""}};
      return fake_backend::Reply(Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", result}}.dump());
    });
    fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
    fake_backend::scriptOnce("zephelext_chatMessages", R"({"messages":[],"cursor":"P1"})");
    auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
    service->asyncLoadInitialMessagesForChat(pins);
    ASSERT_TRUE(runEventsUntil([&] { return *pinnedAsked == 1; }));
    service->asyncLoadInitialMessagesForChat(chat);
    ASSERT_TRUE(runEventsUntil([&] { return *asked == 1; }));
    loaded->clear();

    c.drop(chat);
    if (c.reopened) service->asyncLoadInitialMessagesForChat(chat);
    gate->release();

    // The chat's newest page answers, and then asks for the chat's pinned messages.
    ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty() && *pinnedAsked == (c.pinnedAskedAgain ? 3 : 2); }));
    runEventsFor(50);
    ASSERT_EQ(loaded->size(), 1u);
    const auto& page = loaded->front();
    EXPECT_EQ(page.chatId, chat);
    ASSERT_EQ(page.messages.size(), 1u);
    EXPECT_EQ(page.messages[0].id, "new");
    const auto asks = params("zephelext_chatMessages");
    ASSERT_EQ(asks.size(), 3u);
    EXPECT_EQ(asks[2], Json::array({chat, "", 20}));
    EXPECT_EQ(service->messageCursorFor(chat)->value(), "NEW");
    const auto pinnedAsks = params("zephelext_chatPinnedMessages");
    EXPECT_EQ(std::count(pinnedAsks.begin(), pinnedAsks.end(), Json::array({pins, "", 40})),
              c.pinnedAskedAgain ? 2 : 1);
    EXPECT_TRUE(service->pinnedMessageCursorFor(pins)->exhausted());
  }
}

TEST_F(MessageIntakeTest, AnImportedChannelLoadsItsNewestPageAgain) {
  fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":"C1"})");
  fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
  service->messageCursorFor("K-ch")->setValue("OLD");
  deliverSignal("community.discordChannelImportFinished", R"({"communityId":"K","channelId":"K-ch"})");
  ASSERT_TRUE(runEventsUntil([&] { return fake_backend::requests("zephelext_chatMessages").size() == 1; }));
  EXPECT_EQ(params("zephelext_chatMessages")[0], Json::parse(R"(["K-ch","",20])"));
}

}  // namespace
