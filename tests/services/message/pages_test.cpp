// Message pages and pinned pages: the requests a chat's cursor makes, the events
// of each page, paging to the end, and what becomes of failed and stale pages.
#include "tests/services/message/message_service_fixture.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>

#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "services/message/message_tasks.h"

namespace {

using namespace records::messages;

// A chat of `count` messages m1 (oldest) to m<count>, served newest first by the
// backend's cursor rules: a page starts before its cursor, and its own cursor is
// that of its oldest message, empty when nothing older is left.
struct History {
  int count = 0;

  fake_backend::Reply page(const std::string& request) const {
    const auto parsed = nlohmann::ordered_json::parse(request);
    const auto& params = parsed.at("params");
    const std::string before = params[1].get<std::string>();
    const auto limit = params[2].get<std::int64_t>();
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    std::string cursor;
    int oldest = 0;
    for (int i = count; i >= 1 && static_cast<std::int64_t>(messages.size()) < limit; --i) {
      const std::string id = "m" + std::to_string(i);
      if (!before.empty() && message::cursorValueOf(id, i) >= before) continue;
      messages.push_back({{"id", id}, {"localChatId", params[0]}, {"clock", i}});
      oldest = i;
    }
    if (oldest > 1) cursor = message::cursorValueOf("m" + std::to_string(oldest), oldest);
    nlohmann::ordered_json reply{{"jsonrpc", "2.0"}, {"id", parsed.at("id")},
                                 {"result", {{"messages", messages}, {"cursor", cursor}}}};
    return reply.dump();
  }
};

class MessagePagesTest : public MessageServiceTest {
 protected:
  void SetUp() override {
    MessageServiceTest::SetUp();
    fake_backend::script("zephelext_emojiReactionsByChatID", R"([{"id":"r1","messageId":"m1","emoji":"2"}])");
    fake_backend::script("zephelext_chatPinnedMessages", R"({"pinnedMessages":[],"cursor":""})");
  }
};

TEST_F(MessagePagesTest, OpeningAChatLoadsItsNewestPageAndThenItsPinnedMessages) {
  fake_backend::script("zephelext_chatMessages", R"({"messages":[{"id":"m2","localChatId":"c"},{"id":"m1","localChatId":"c"}],"cursor":"C1"})");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  auto pinned = record<PinnedMessagesLoadedArgs>(records::messages::kPinnedMessagesLoaded);
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty() && !pinned->empty(); }));
  EXPECT_EQ(params("zephelext_chatMessages"), std::vector<Json>{Json::parse(R"(["c","",20])")});
  EXPECT_EQ(params("zephelext_emojiReactionsByChatID"), std::vector<Json>{Json::parse(R"(["c","",20])")});
  EXPECT_EQ(params("zephelext_chatPinnedMessages"), std::vector<Json>{Json::parse(R"(["c","",40])")});
  // The pinned page is asked for before the page is announced.
  const auto requests = fake_backend::requests();
  EXPECT_NE(requests.back().find("zephelext_chatPinnedMessages"), std::string::npos);
  ASSERT_EQ(loaded->size(), 1u);
  EXPECT_EQ((*loaded)[0].chatId, "c");
  ASSERT_EQ((*loaded)[0].messages.size(), 2u);
  EXPECT_EQ((*loaded)[0].messages[0].id, "m2");
  ASSERT_EQ((*loaded)[0].reactions.size(), 1u);
  EXPECT_EQ((*loaded)[0].reactions[0].id, "r1");
  const auto cursor = service->messageCursorFor("c");
  EXPECT_EQ(cursor->value(), "C1");
  EXPECT_FALSE(cursor->pending());

  // Reopening answers at once from what is loaded.
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_EQ((*loaded)[1].chatId, "c");
  EXPECT_TRUE((*loaded)[1].messages.empty());
  runEventsFor(50);
  EXPECT_EQ(fake_backend::requests("zephelext_chatMessages").size(), 1u);
}

// A message whose parsed text nests `levels` deep.
std::string deepMessage(const std::string& id, int levels) {
  std::string deep = R"({"id":")" + id + R"(","localChatId":"c","parsedText":)";
  for (int i = 0; i < levels; ++i) deep += R"([{"type":"paragraph","children":)";
  deep += "[]";
  for (int i = 0; i < levels; ++i) deep += "}]";
  return deep + "}";
}

// One message nested deeper than the reader goes costs only itself, on every road that
// brings messages in a list: a chat's page, its pinned page, a search and a member's
// messages. The others arrive, and one warning tells of the one left out. A comment
// beside it with brackets in it and a trailing comma, which the reader passes over,
// change nothing; a message that reads on its own but not at its place in the reply
// (its nesting plus the reply's own brackets pass the limit) is left out too.
TEST_F(MessagePagesTest, AMessageNestedTooDeepCostsOnlyItselfOnEveryRoad) {
  const std::string deep = deepMessage("m2", 300);
  // Its object, 254 levels of two brackets each and the innermost list: 510 deep on its
  // own, which reads, and 513 inside the reply's object, result and list, which does not.
  const std::string nearTheLimit = deepMessage("m2", 254);
  const std::string after = R"({"id":"m1","localChatId":"c","text":"after"})";
  const std::string list = R"([{"id":"m3","localChatId":"c"},)" + deep + "," + after + "]";
  const std::string commented = R"([{"id":"m3","localChatId":"c" /* a ] and a } */},)" + deep + "," + after + ",]";
  const std::string pinnedList = R"([{"pinnedAt":3,"message":{"id":"m3","localChatId":"c"}},{"pinnedAt":2,"message":)" +
                                 deep + R"(},{"pinnedAt":1,"message":)" + after + "}]";
  auto pages = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  auto pinned = record<PinnedMessagesLoadedArgs>(records::messages::kPinnedMessagesLoaded);
  auto found = record<MessagesArgs>(records::messages::kSearchMessagesLoaded);
  auto members = record<CommunityMemberAllMessagesArgs>(records::messages::kCommunityMemberAllMessages);
  fake_backend::script("zephelext_emojiReactionsByChatIDMessageID", "[]");
  const auto ids = [](const std::vector<MessageDto>& messages) {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.id + (m.text.empty() ? "" : ":" + m.text));
    return out;
  };
  // A chat's page, once its pinned page, which its first page asks for, is in too: so
  // that no answer of one road arrives during the next.
  const auto pageOf = [&](const std::string& chat) {
    std::vector<std::string> out;
    const bool pinnedIn = std::any_of(pinned->begin(), pinned->end(), [&](const auto& page) { return page.chatId == chat; });
    for (const auto& page : *pages)
      if (page.chatId == chat && pinnedIn) out = ids(page.messages);
    return out;
  };
  const struct {
    const char* road;
    const char* method;
    std::string result;
    std::function<void(const std::string& chatId)> ask;
    std::function<std::vector<std::string>(const std::string& chatId)> arrived;  // empty while nothing arrived
  } cases[] = {
      {"chat page", "zephelext_chatMessages", R"({"messages":)" + list + R"(,"cursor":"C1"})",
       [&](const std::string& chat) { service->asyncLoadMoreMessagesForChat(chat, 20); },
       [&](const std::string& chat) { return pageOf(chat); }},
      {"chat page with a comment", "zephelext_chatMessages", R"({"messages":)" + commented + R"(,"cursor":"C1"})",
       [&](const std::string& chat) { service->asyncLoadMoreMessagesForChat(chat, 20); },
       [&](const std::string& chat) { return pageOf(chat); }},
      {"chat page, deep at its place", "zephelext_chatMessages",
       R"({"messages":[{"id":"m3","localChatId":"c"},)" + nearTheLimit + "," + after + R"(],"cursor":"C1"})",
       [&](const std::string& chat) { service->asyncLoadMoreMessagesForChat(chat, 20); },
       [&](const std::string& chat) { return pageOf(chat); }},
      {"pinned page", "zephelext_chatPinnedMessages", R"({"pinnedMessages":)" + pinnedList + R"(,"cursor":"P1"})",
       [&](const std::string& chat) { service->asyncLoadPinnedMessagesForChat(chat); },
       [&](const std::string& chat) {
         std::vector<std::string> out;
         for (const auto& page : *pinned)
           if (page.chatId == chat)
             for (const auto& entry : page.pinnedMessages)
               out.push_back(entry.message.id + (entry.message.text.empty() ? "" : ":" + entry.message.text));
         return out;
       }},
      {"search", "zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", R"({"messages":)" + commented + "}",
       [&](const std::string& chat) { service->asyncSearchMessages({}, {chat}, "after", false, 1); },
       [&](const std::string&) { return found->empty() ? std::vector<std::string>{} : ids(found->back().messages); }},
      {"member's messages", "zephelext_getCommunityMemberAllMessages", list,
       [&](const std::string&) { service->asyncLoadCommunityMemberAllMessages("K", kPeerKey); },
       [&](const std::string&) { return members->empty() ? std::vector<std::string>{} : ids(members->back().messages); }},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    // Each road in a chat of its own, whose first page also asks for its pinned page.
    const std::string chat = "c" + std::to_string(row++);
    fake_backend::script("zephelext_chatPinnedMessages", R"({"pinnedMessages":[],"cursor":""})");
    fake_backend::script(c.method, c.result);
    pages->clear();
    pinned->clear();
    found->clear();
    members->clear();
    clearConsole();
    c.ask(chat);
    EXPECT_TRUE(runEventsUntil([&] { return !c.arrived(chat).empty(); })) << console();
    EXPECT_EQ(c.arrived(chat), (std::vector<std::string>{"m3", "m1:after"}));
    EXPECT_EQ(loggedCount("a message nested too deep to read is left out of the page"), 1u) << console();
    EXPECT_EQ(loggedCount("ERR"), 0u) << console();
  }
}

TEST_F(MessagePagesTest, AChatPagesToItsEndAndANewerMessageStillShows) {
  History history{45};
  fake_backend::onRpc("zephelext_chatMessages", [history](const std::string& request) { return history.page(request); });
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  // Whether the history had ended as each page was announced: only at the last.
  std::vector<bool> endedAtPage;
  events->on(records::messages::kMessagesLoaded,
             [&](const MessagesLoadedArgs&) { endedAtPage.push_back(service->messageHistoryEnded(kChatC)); });
  std::size_t got = 0;
  std::size_t pages = 0;
  while (service->asyncLoadMoreMessagesForChat(kChatC, 20)) {
    EXPECT_FALSE(service->messageHistoryEnded(kChatC));
    ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == pages + 1; }));
    got += loaded->back().messages.size();
    ++pages;
    ASSERT_LT(pages, 10u);
  }
  EXPECT_EQ(got, 45u);
  const auto sent = params("zephelext_chatMessages");
  ASSERT_EQ(sent.size(), 3u);  // 20, 20 and the last 5; nothing after the end
  EXPECT_EQ(sent[0][1], "");
  EXPECT_EQ(sent[1][1], message::cursorValueOf("m26", 26));
  EXPECT_EQ(sent[2][1], message::cursorValueOf("m6", 6));
  EXPECT_TRUE(service->messageCursorFor(kChatC)->exhausted());
  EXPECT_EQ(endedAtPage, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(service->asyncLoadMoreMessagesForChat(kChatC, 20));
  runEventsFor(30);
  EXPECT_EQ(fake_backend::requests("zephelext_chatMessages").size(), 3u);
  // Only the first page asked for pinned messages.
  EXPECT_EQ(fake_backend::requests("zephelext_chatPinnedMessages").size(), 1u);

  chatService->updateOrAddChat(toChatDto(Json::parse(R"({"id":")" + kChatC + R"(","chatType":1,"active":true})")));
  auto received = record<MessagesArgs>(records::messages::kNewMessageReceived);
  deliverMessagesNew(R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"m46","localChatId":")" + kChatC + R"(","clock":46}]})");
  ASSERT_EQ(received->size(), 1u);
  ASSERT_EQ((*received)[0].messages.size(), 1u);
  EXPECT_EQ((*received)[0].messages[0].id, "m46");
}

// A list that let go of its older messages pages back from the oldest it kept, also
// after the history had ended; while a page is under way that is said, and a chat
// without a cursor keeps none.
TEST_F(MessagePagesTest, AListThatLetItsOlderMessagesGoPagesBackFromTheOldestKept) {
  History history{30};
  fake_backend::onRpc("zephelext_chatMessages", [history](const std::string& request) { return history.page(request); });
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->resumeHistoryBelow("c", "m25", 25);
  EXPECT_FALSE(service->hasMessageCursor("c"));
  while (service->asyncLoadMoreMessagesForChat("c", 40)) {
    EXPECT_TRUE(service->messagesPageUnderWay("c"));
    ASSERT_TRUE(runEventsUntil([&] { return !service->messagesPageUnderWay("c"); }));
  }
  ASSERT_TRUE(service->messageCursorFor("c")->exhausted());

  service->resumeHistoryBelow("c", "m25", 25);
  EXPECT_FALSE(service->messageCursorFor("c")->exhausted());
  const std::size_t before = loaded->size();
  ASSERT_TRUE(service->asyncLoadMoreMessagesForChat("c", 40));
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == before + 1; }));
  EXPECT_EQ(params("zephelext_chatMessages").back()[1], message::cursorValueOf("m25", 25));
  ASSERT_EQ(loaded->back().messages.size(), 24u);
  EXPECT_EQ(loaded->back().messages.front().id, "m24");
  EXPECT_FALSE(service->messagesPageUnderWay("other"));
}

TEST_F(MessagePagesTest, LimitsAreCappedAndOneChatHasOnePageUnderWay) {
  fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":"C1"})");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  EXPECT_TRUE(service->asyncLoadMoreMessagesForChat("c", 100));
  EXPECT_TRUE(service->asyncLoadMoreMessagesForChat("c", 100));  // under way already
  EXPECT_TRUE(service->asyncLoadMoreMessagesForChat("d", 7));
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 2; }));
  runEventsFor(30);
  auto sent = params("zephelext_chatMessages");
  ASSERT_EQ(sent.size(), 2u);
  std::sort(sent.begin(), sent.end(), [](const Json& a, const Json& b) { return a[0] < b[0]; });
  EXPECT_EQ(sent[0], Json::parse(R"(["c","",40])"));
  EXPECT_EQ(sent[1], Json::parse(R"(["d","",7])"));

  EXPECT_FALSE(service->asyncLoadMoreMessagesForChat("", 20));
  EXPECT_TRUE(logged("empty chat id"));
  EXPECT_TRUE(logged("procName=asyncLoadMoreMessagesForChat"));
  EXPECT_FALSE(service->hasMessageCursor(""));
}

TEST_F(MessagePagesTest, AFailedPageEndsTheLoadingAndARetryLoads) {
  fake_backend::scriptError("zephelext_chatMessages", -32000, "database is locked");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->asyncLoadMoreMessagesForChat("c", 20);
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 1; }));
  EXPECT_EQ((*loaded)[0].chatId, "c");
  EXPECT_TRUE((*loaded)[0].messages.empty());
  EXPECT_TRUE(logged("Erorr load more messages for chat async"));
  EXPECT_TRUE(logged("database is locked"));
  const auto cursor = service->messageCursorFor("c");
  EXPECT_FALSE(cursor->pending());
  EXPECT_EQ(cursor->value(), "");
  EXPECT_FALSE(cursor->exhausted());

  fake_backend::script("zephelext_chatMessages", R"({"messages":[{"id":"m1","localChatId":"c"}],"cursor":"C1"})");
  EXPECT_TRUE(service->asyncLoadMoreMessagesForChat("c", 20));
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 2; }));
  EXPECT_EQ((*loaded)[1].messages.size(), 1u);
  EXPECT_EQ(cursor->value(), "C1");
}

TEST_F(MessagePagesTest, APageWithoutCursorIsAnnouncedAndEndsTheLoading) {
  fake_backend::script("zephelext_chatMessages", R"({"messages":[{"id":"m1","localChatId":"c"}]})");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->asyncLoadMoreMessagesForChat("c", 20);
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 1; }));
  EXPECT_EQ((*loaded)[0].messages.size(), 1u);
  const auto cursor = service->messageCursorFor("c");
  EXPECT_FALSE(cursor->pending());
  EXPECT_FALSE(cursor->exhausted());
}

TEST_F(MessagePagesTest, APageOfACursorDroppedMeanwhileIsIgnored) {
  auto gate = std::make_shared<Gate>();
  auto answered = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("zephelext_chatMessages", [gate, answered](const std::string& request) -> fake_backend::Reply {
    const auto parsed = nlohmann::ordered_json::parse(request);
    // The first page waits until its cursor is gone; the one after answers at once.
    if (answered->fetch_add(1) == 0) gate->wait();
    const std::string cursor = *answered == 1 ? "STALE" : "FRESH";
    return nlohmann::ordered_json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")},
                                  {"result", {{"messages", {{{"id", cursor}, {"localChatId", "c"}}}}, {"cursor", cursor}}}}
        .dump();
  });
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->asyncLoadMoreMessagesForChat("c", 20);
  ASSERT_TRUE(runEventsUntil([&] { return *answered == 1; }));
  // The user left the chat's community: its cursor goes, and no page is asked for it.
  service->forgetMessageCursor("c");
  service->asyncLoadInitialMessagesForChat("c");  // the new cursor waits for the stale page
  gate->release();
  ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty(); }));
  runEventsFor(50);
  ASSERT_EQ(loaded->size(), 1u);
  ASSERT_EQ((*loaded)[0].messages.size(), 1u);
  EXPECT_EQ((*loaded)[0].messages[0].id, "FRESH");
  EXPECT_EQ(service->messageCursorFor("c")->value(), "FRESH");
  EXPECT_EQ(params("zephelext_chatMessages").size(), 2u);
  EXPECT_EQ(params("zephelext_chatMessages")[1][1], "");
}

// A page held at the backend reads the chat before some of its messages are removed
// or pinned: when it lands, it shows them as the list does. A message deleted for
// everyone, by a signal or by the user, is a deleted message without its text; one of
// a deleted list is not there at all; a reply quotes either as deleted; their
// reactions are gone; a pin or unpin made meanwhile holds. A removal in another chat
// changes nothing of the page.
TEST_F(MessagePagesTest, MessagesChangedWhileTheirPageIsReadLandAsTheListShowsThem) {
  auto gate = std::make_shared<Gate>();
  OpenedAtExit opened{gate};
  auto asked = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("zephelext_chatMessages", [gate, asked](const std::string& request) -> fake_backend::Reply {
    const auto parsed = nlohmann::ordered_json::parse(request);
    ++*asked;
    gate->wait();
    const Json text = Json::array({{{"type", "paragraph"}, {"children", {{{"literal", "said"}}}}}});
    Json messages = Json::array();
    for (int i = 5; i >= 1; --i)
      messages.push_back({{"id", "m" + std::to_string(i)}, {"localChatId", "c"}, {"clock", i}, {"text", "said"},
                          {"parsedText", text}});
    messages[0]["responseTo"] = "m3";
    messages[0]["pinnedBy"] = kPeerKey;
    messages[0]["quotedMessage"] = {{"from", kPeerKey}, {"text", "said"}, {"parsedText", text}};
    const Json result{{"messages", messages}, {"cursor", "C1"}};
    return Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", result}}.dump();
  });
  fake_backend::script("zephelext_emojiReactionsByChatID", R"([{"id":"r1","messageId":"m1","emoji":"1"},
      {"id":"r2","messageId":"m2","emoji":"1"},{"id":"r3","messageId":"m3","emoji":"1"}])");
  fake_backend::script("zephelext_deleteMessageAndSend", R"({"removedMessages":[{"chatId":"c","messageId":"m4"}]})");
  auto loaded = record<MessagesLoadedArgs>(records::messages::kMessagesLoaded);
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return *asked == 1; }));

  deliverMessagesNew(R"({"removedMessages":[{"chatId":"c","messageId":"m2","deletedBy":")" + kPeerKey + R"("},
                                            {"chatId":"other","messageId":"m1","deletedBy":")" + kPeerKey + R"("}],
                         "deletedMessages":{"c":["m3"]}})");
  service->deleteMessage("m4");
  fake_backend::script("zephelext_sendPinMessage", R"({"pinMessages":[{"from":")" + kSelfKey + R"(","pinned":true}]})");
  service->pinUnpinMessage("c", "m1", true);
  fake_backend::script("zephelext_sendPinMessage", R"({"pinMessages":[{"from":")" + kSelfKey + R"("}]})");
  service->pinUnpinMessage("c", "m5", false);
  gate->release();

  ASSERT_TRUE(runEventsUntil([&] { return !loaded->empty(); }));
  const auto& page = loaded->front();
  std::vector<std::string> ids;
  for (const auto& message : page.messages) ids.push_back(message.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"m5", "m4", "m2", "m1"}));
  ASSERT_EQ(page.messages.size(), 4u);
  const struct {
    std::size_t row;
    bool deleted;
    std::string deletedBy;
    std::string text;
    std::string pinnedBy;
  } rows[] = {{0, false, "", "said", ""},
              {1, true, kSelfKey, "", ""},
              {2, true, kPeerKey, "", ""},
              {3, false, "", "said", kSelfKey}};
  for (const auto& row : rows) {
    const auto& message = page.messages[row.row];
    SCOPED_TRACE(message.id);
    EXPECT_EQ(message.deleted, row.deleted);
    EXPECT_EQ(message.deletedBy, row.deletedBy);
    EXPECT_EQ(message.text, row.text);
    EXPECT_EQ(message.parsedText.empty(), row.deleted);
    EXPECT_EQ(message.pinnedBy, row.pinnedBy);
  }
  EXPECT_TRUE(page.messages[0].quotedMessage.deleted);
  EXPECT_EQ(page.messages[0].quotedMessage.text, "");
  ASSERT_EQ(page.reactions.size(), 1u);
  EXPECT_EQ(page.reactions[0].id, "r1");

  // The next page was asked after the removals: it shows what the backend holds.
  fake_backend::script("zephelext_chatMessages", R"({"messages":[{"id":"m0","localChatId":"c","text":"kept"}],"cursor":""})");
  service->asyncLoadMoreMessagesForChat("c", 20);
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 2; }));
  ASSERT_EQ((*loaded)[1].messages.size(), 1u);
  EXPECT_FALSE((*loaded)[1].messages[0].deleted);
}

// The chat's first pinned page is read while messages are pinned and unpinned, by the
// user and by others: the page, read before or after each change, lands with the pinned
// list as it stands, and the count is the chat's number of pinned messages. A later
// pinned page adds its pins to the count.
TEST_F(MessagePagesTest, PinsMadeWhileThePinnedPageIsReadAreCounted) {
  const struct {
    const char* what;
    bool pageReadAfter;  // the backend read the pinned list after the changes
  } cases[] = {{"page read before the changes", false}, {"page read after the changes", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string chat = std::string("chat of ") + c.what;
    fake_backend::reset();
    auto gate = std::make_shared<Gate>();
    OpenedAtExit opened{gate};
    auto asked = std::make_shared<std::atomic<int>>(0);
    const bool after = c.pageReadAfter;
    fake_backend::onRpc("zephelext_chatPinnedMessages", [gate, asked, chat, after](const std::string& request) {
      const auto parsed = nlohmann::ordered_json::parse(request);
      const bool firstPage = asked->fetch_add(1) == 0;
      Json pinned = Json::array();
      if (firstPage) {
        gate->wait();
        // Before the changes "a" and "b" were pinned; then "b" was unpinned and "p"
        // (by a peer) and "own" (by the user) were pinned.
        for (const char* id : after ? std::vector<const char*>{"own", "p", "a"} : std::vector<const char*>{"b", "a"})
          pinned.push_back({{"message", {{"id", id}, {"localChatId", chat}}}});
      } else {
        pinned.push_back({{"message", {{"id", "older"}, {"localChatId", chat}}}});
      }
      const Json result{{"pinnedMessages", pinned}, {"cursor", firstPage ? "P1" : ""}};
      return fake_backend::Reply(Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", result}}.dump());
    });
    fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":"C1"})");
    fake_backend::script("zephelext_emojiReactionsByChatID", "[]");
    fake_backend::onRpc("zephelext_emojiReactionsByChatIDMessageID", [](const std::string& request) {
      const auto parsed = nlohmann::ordered_json::parse(request);
      const Json id = parsed["params"][1];
      const Json result = Json::array({{{"id", "r-" + id.get<std::string>()}, {"messageId", id}}});
      return fake_backend::Reply(Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", result}}.dump());
    });
    auto pinnedPages = record<PinnedMessagesLoadedArgs>(records::messages::kPinnedMessagesLoaded);
    auto pins = record<MessagePinnedArgs>(records::messages::kMessagePinned);
    service->asyncLoadInitialMessagesForChat(chat);
    ASSERT_TRUE(runEventsUntil([&] { return *asked == 1; }));

    deliverMessagesNew(R"({"pinMessages":[{"chat_id":")" + chat + R"(","localChatId":")" + chat +
                       R"(","message_id":"p","from":")" + kPeerKey + R"(","pinned":true}]})");
    fake_backend::script("zephelext_sendPinMessage", R"({"pinMessages":[{"from":")" + kSelfKey + R"(","pinned":true}]})");
    service->pinUnpinMessage(chat, "own", true);
    fake_backend::script("zephelext_sendPinMessage", R"({"pinMessages":[{"from":")" + kSelfKey + R"("}]})");
    service->pinUnpinMessage(chat, "b", false);
    gate->release();

    ASSERT_TRUE(runEventsUntil([&] { return !pinnedPages->empty(); }));
    ASSERT_EQ(pins->size(), 2u);
    EXPECT_EQ(pins->front().chatId, chat);  // the peer's pin names the chat being read
    std::vector<std::string> shown;
    for (const auto& entry : pinnedPages->front().pinnedMessages) shown.push_back(entry.message.id);
    std::vector<std::string> reactions;
    for (const auto& reaction : pinnedPages->front().reactions) reactions.push_back(reaction.messageId);
    EXPECT_EQ(shown, after ? (std::vector<std::string>{"own", "p", "a"}) : (std::vector<std::string>{"a"}));
    EXPECT_EQ(reactions, shown);
    EXPECT_EQ(service->getPinnedMessagesCount(chat), 3);

    service->asyncLoadPinnedMessagesForChat(chat);
    ASSERT_TRUE(runEventsUntil([&] { return pinnedPages->size() == 2; }));
    EXPECT_EQ(service->getPinnedMessagesCount(chat), 4);
  }
}

TEST_F(MessagePagesTest, PinnedMessagesComeWithTheReactionsOfEach) {
  fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":"C1"})");
  fake_backend::script("zephelext_chatPinnedMessages", R"({"cursor":"P1","pinnedMessages":[
      {"pinnedAt":11,"pinnedBy":"u","message":{"id":"a","localChatId":"c"}},
      {"pinnedAt":"12","message":{"id":"b"}},
      {"pinnedBy":"v"},
      {"message":{"id":"d"}}]})");
  fake_backend::onRpc("zephelext_emojiReactionsByChatIDMessageID", [](const std::string& request) -> fake_backend::Reply {
    const auto parsed = nlohmann::ordered_json::parse(request);
    const std::string id = parsed["params"][1].get<std::string>();
    return nlohmann::ordered_json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")},
                                  {"result", {{{"id", "r-" + id}, {"messageId", id}}}}}
        .dump();
  });
  auto pinned = record<PinnedMessagesLoadedArgs>(records::messages::kPinnedMessagesLoaded);
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return !pinned->empty(); }));
  const auto reactionCalls = params("zephelext_emojiReactionsByChatIDMessageID");
  ASSERT_EQ(reactionCalls.size(), 3u);  // the entry without a message asks nothing
  EXPECT_EQ(reactionCalls[0], Json::parse(R"(["c","a"])"));
  EXPECT_EQ(reactionCalls[2], Json::parse(R"(["c","d"])"));
  const auto& page = (*pinned)[0];
  EXPECT_EQ(page.chatId, "c");
  ASSERT_EQ(page.pinnedMessages.size(), 4u);
  EXPECT_EQ(page.pinnedMessages[0].pinnedAt, 11);
  EXPECT_EQ(page.pinnedMessages[0].pinnedBy, "u");
  EXPECT_EQ(page.pinnedMessages[1].pinnedAt, 0);
  EXPECT_TRUE(page.pinnedMessages[2].message.id.empty());
  ASSERT_EQ(page.reactions.size(), 3u);
  EXPECT_EQ(page.reactions[1].id, "r-b");
  EXPECT_EQ(service->getPinnedMessagesCount("c"), 4);
  EXPECT_EQ(service->pinnedMessageCursorFor("c")->value(), "P1");

  // The pinned list goes on from its own cursor and ends at an empty one.
  fake_backend::script("zephelext_chatPinnedMessages", R"({"cursor":"","pinnedMessages":[]})");
  service->asyncLoadPinnedMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return pinned->size() == 2; }));
  EXPECT_EQ(params("zephelext_chatPinnedMessages")[1], Json::parse(R"(["c","P1",40])"));
  EXPECT_EQ(service->getPinnedMessagesCount("c"), 4);  // the chat's count, not the page's
  EXPECT_TRUE(service->pinnedMessageCursorFor("c")->exhausted());
  service->asyncLoadPinnedMessagesForChat("c");
  runEventsFor(30);
  EXPECT_EQ(params("zephelext_chatPinnedMessages").size(), 2u);

  service->asyncLoadPinnedMessagesForChat("");
  EXPECT_TRUE(logged("procName=asyncLoadPinnedMessagesForChat"));
}

TEST_F(MessagePagesTest, AFailedPinnedPageKeepsTheCountAndEndsTheLoading) {
  fake_backend::script("zephelext_chatMessages", R"({"messages":[],"cursor":"C1"})");
  fake_backend::script("zephelext_chatPinnedMessages", R"({"cursor":"P1","pinnedMessages":[{"message":{"id":"a"}}]})");
  fake_backend::script("zephelext_emojiReactionsByChatIDMessageID", "[]");
  auto pinned = record<PinnedMessagesLoadedArgs>(records::messages::kPinnedMessagesLoaded);
  service->asyncLoadInitialMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return pinned->size() == 1; }));
  ASSERT_EQ(service->getPinnedMessagesCount("c"), 1);

  // A pinned message without an id fails the whole page.
  fake_backend::script("zephelext_chatPinnedMessages", R"({"cursor":"P2","pinnedMessages":[{"message":{}}]})");
  service->asyncLoadPinnedMessagesForChat("c");
  ASSERT_TRUE(runEventsUntil([&] { return pinned->size() == 2; }));
  EXPECT_EQ((*pinned)[1].chatId, "c");
  EXPECT_TRUE((*pinned)[1].pinnedMessages.empty());
  EXPECT_TRUE(logged("Error load pinned messages for chat async"));
  EXPECT_EQ(service->getPinnedMessagesCount("c"), 1);
  EXPECT_FALSE(service->pinnedMessageCursorFor("c")->pending());
  EXPECT_EQ(service->pinnedMessageCursorFor("c")->value(), "P1");
}

// The cut of a reply whose reading failed on a message nested too deep, text for text:
// the message goes, everything else stays as it came, blanks and comments between
// members aside. Brackets inside strings and comments close nothing, as for the reader,
// and neither does a trailing comma; the list is the result's member or the result.
TEST(TooDeepMessagesCut, LeavesOutTheDeepMessageAndReadsTextAsTheReaderDoes) {
  const std::string deep = deepMessage("d", 300);
  const std::string near = deepMessage("n", 254);  // 510 deep on its own
  const struct {
    const char* what;
    std::string reply;
    std::string_view list;
    std::string cut;
  } cases[] = {
      {"deep among others", R"({"result":{"messages":[{"id":"a"},)" + deep + R"(,{"id":"b"}],"cursor":"c"}})", "messages",
       R"({"result":{"messages":[{"id":"a"},{"id":"b"}],"cursor":"c"}})"},
      {"no result: a comment holding brackets stays whole", R"({"":[/*]}*/]})", "messages", R"({"":[/*]}*/]})"},
      {"a message holding a block comment with brackets",
       R"({"result":{"messages":[{"id":"a" /* a ] and a } */},)" + deep + "]}}", "messages",
       R"({"result":{"messages":[{"id":"a" /* a ] and a } */}]}})"},
      {"a line comment with brackets between messages",
       "{\"result\":{\"messages\":[{\"id\":\"a\"} // ] }\n," + deep + "]}}", "messages",
       R"({"result":{"messages":[{"id":"a"}]}})"},
      {"a line comment ending in a carriage return",
       "{\"result\":{\"messages\":[{\"id\":\"a\"} // ] }\r," + deep + "]}}", "messages",
       R"({"result":{"messages":[{"id":"a"}]}})"},
      {"comments between names, values and members",
       R"({"result" /* { */ : /* [ */ {"messages": /* ] */ [)" + deep + R"(] /* } */ , "cursor" : "c"}} /* ] */)",
       "messages", R"({"result":{"messages":[],"cursor":"c"}})"},
      {"a string holding brackets and an escaped quote",
       R"({"result":{"messages":[{"id":"a","text":"] } \" [ { /* //"},)" + deep + "]}}", "messages",
       R"({"result":{"messages":[{"id":"a","text":"] } \" [ { /* //"}]}})"},
      {"a number followed by a comment", R"({"result":{"messages":[)" + deep + R"(],"n":1/* ] */}})", "messages",
       R"({"result":{"messages":[],"n":1}})"},
      {"trailing commas", R"({"result":{"messages":[{"id":"a"},)" + deep + R"(,],"cursor":"c",},})", "messages",
       R"({"result":{"messages":[{"id":"a"}],"cursor":"c"}})"},
      {"a comment that never closes stays", R"({"result":{"messages":[)" + deep + R"(]}} /* ])", "messages",
       R"({"result":{"messages":[)" + deep + R"(]}} /* ])"},
      {"more after the reply stays", R"({"result":{"messages":[)" + deep + R"(]}} {})", "messages",
       R"({"result":{"messages":[)" + deep + R"(]}} {})"},
      {"readable alone, too deep at its place", R"({"result":{"messages":[)" + near + R"(,{"id":"a"}]}})", "messages",
       R"({"result":{"messages":[{"id":"a"}]}})"},
      {"pinned messages", R"({"result":{"pinnedMessages":[{"message":{"id":"a"}},{"message":)" + deep + R"(}]}})",
       "pinnedMessages", R"({"result":{"pinnedMessages":[{"message":{"id":"a"}}]}})"},
      {"another member's list stays", R"({"result":{"pinnedMessages":[)" + deep + "]}}", "messages",
       R"({"result":{"pinnedMessages":[)" + deep + "]}}"},
      {"the result as the list", R"({"result":[{"id":"a"},)" + deep + "]}", message::kResultList,
       R"({"result":[{"id":"a"}]})"},
      // Inside the result alone the message is 512 deep, which reads.
      {"the result as the list, near the limit", R"({"result":[)" + near + "]}", message::kResultList,
       R"({"result":[)" + near + "]}"},
  };
  for (const auto& c : cases) EXPECT_EQ(message::withoutTooDeepMessages(c.reply, c.list), c.cut) << c.what;
}

TEST(MessageCursor, ComparesAsBytesAndClosesOnAnEmptyOrRepeatedCursor) {
  EXPECT_EQ(message::cursorValueOf("id", 42), std::string(62, '0') + "42id");
  EXPECT_EQ(message::cursorValueOf("x", -5), "-" + std::string(62, '0') + "5x");
  EXPECT_EQ(message::cursorValueOf("", std::numeric_limits<std::int64_t>::min()).size(), 64u);
  EXPECT_LT(message::cursorValueOf("z", 9), message::cursorValueOf("a", 10));
  message::MessageCursor cursor;
  cursor.setValue("b");
  EXPECT_TRUE(cursor.isOlderThan("c"));
  EXPECT_TRUE(cursor.isOlderThan("ba"));  // a proper prefix sorts first
  EXPECT_FALSE(cursor.isOlderThan("b"));
  EXPECT_TRUE(cursor.isOlderThan("\xc3"));  // bytes, not signed characters
  cursor.setPending(true);
  cursor.setValue("b");
  EXPECT_TRUE(cursor.exhausted());
  EXPECT_FALSE(cursor.pending());
  message::MessageCursor empty;
  empty.setValue("");
  EXPECT_TRUE(empty.exhausted());
  EXPECT_EQ(empty.value(), "");
}

}  // namespace
