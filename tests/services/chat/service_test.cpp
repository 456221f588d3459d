// The chat service through the fake backend: loading, the table's rules, messenger
// replies and signals, sending in order, group changes and mentions.
#include "services/chat/service.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/chat/chat_event_args.h"
#include "records/signals/message_signals.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/chat_keys.h"
#include "tests/support/held_reply.h"
#include "records/chat/chat_events.h"
#include "records/signals/signal_events.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace records::chat;
using records::messages::ChatDto;
using records::messages::toChatDto;

// The user's own chat key. It also names the section that counts the chats outside any community.
const std::string kSelf = test_keys::chatKey(0xaa);
// The peer of the recorded send reply.
const std::string kEcho = test_keys::chatKey(1);
// One-to-one chats, each named by its peer's chat key.
const std::string kChatA = test_keys::chatKey(0xa);
const std::string kChatB = test_keys::chatKey(0xb);
const std::string kChatC = test_keys::chatKey(0xc);
const std::string kChatD = test_keys::chatKey(0xd);

// Reads a recorded reply from the source tree. A file that can't be opened gives an empty text,
// which then fails as invalid JSON in reply().
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(VELTRIX_SOURCE_DIR) + "/tests/records/messages/fixtures/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Wraps a result in the envelope the service takes, for tests that hand it a reply directly
// without a request. Text that is no JSON throws here.
records::rpc::RpcResponse reply(const std::string& resultJson) {
  records::rpc::RpcResponse response;
  response.jsonrpc = "2.0";
  response.result = Json::parse(resultJson);
  return response;
}

// Each test gets its own emitter, pool and services, while the fake backend and the user profile
// are shared by the whole process and are therefore set again for each test. init() is left to the
// tests, since it starts the load and subscribes the service to the signals.
class ChatServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    // The service finds out from the profile who the user is; without this key the section counts
    // asked for under kSelf would not find the personal chats.
    global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString(kSelf), false, false);
  }
  void TearDown() override {
    service->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
  }

  // Records the names of the events emitted, in order.
  void record(std::initializer_list<const char*> names) {
    // Only events emitted after this call are noted, so tests call it once their preparations are
    // done.
    for (const char* name : names) events->on(name, [this, name](const Args&) { seen.emplace_back(name); });
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // With four workers, tasks can truly run side by side, so sends that arrive in order owe it to
  // the service and not to a single thread.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(4);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> service = std::make_shared<chat::Service>(events, pool, contactsService);
  std::vector<std::string> seen;
};

TEST_F(ChatServiceTest, LoadsOnlyActiveChatsOfAKnownType) {
  fake_backend::script("zephelext_activeChats",
                       R"([{"id":"g","chatType":3,"active":true,"categoryId":"cat"},{"id":"o","chatType":1,"active":false},
                           {"id":"u","chatType":0,"active":true},{"id":"m","chatType":3,"active":true,"members":[{"id":"x"}]}])");
  record({"activeChatsLoaded", "chatsLoadingFailed", "chatAddedOrUpdated"});
  service->init();
  // The load runs on the pool and its result arrives through the event loop, which has to be
  // turned until one of the recorded events shows up.
  ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<std::string>{"activeChatsLoaded"});
  // Of the four chats "g" and "m" stay; "o" is inactive and "u" has type 0. The loaded chats are
  // announced once as a whole, with no chatAddedOrUpdated for each.
  EXPECT_EQ(service->getAllChats().size(), 2u);
  EXPECT_EQ(service->getChatById("g").categoryId, "cat");  // the load keeps the backend's category
  // A member without "admin" does not cost the chat.
  EXPECT_EQ(service->getChatById("m").members.size(), 1u);
  EXPECT_TRUE(service->getChatById("o", false).id.empty());
}

// A one-to-one chat's id is the peer's chat key: one whose id is no chat key, also one
// of a key's form whose point is not on the curve, is left out with one warning,
// whichever road brought it, and the chats beside it arrive. Group and community chats
// keep their own ids.
TEST_F(ChatServiceTest, AOneToOneChatWhoseIdIsNoChatKeyIsLeftOutOnEveryRoad) {
  // A compressed key is a chat key as well, so this chat has to be kept.
  const std::string compressed = "zQ3shPyZJnxZK4Bwyx9QsaksNKDYTPmpwPvGSjMYVHoXHeEgB";
  // Both texts have the 130 hex digits of an uncompressed key. This one also has its leading 04,
  // but the coordinates are all zero, which is no point of the curve; the next one lacks the 04.
  const std::string offTheCurve = "0x04" + std::string(128, '0');
  const std::string noPoint = "0x" + std::string(130, '0');
  const std::string chats = R"([{"id":"not-a-key","chatType":1,"active":true,"name":"Bad"},)"
                            R"({"id":")" + offTheCurve + R"(","chatType":1,"active":true},)"
                            R"({"id":")" + noPoint + R"(","chatType":1,"active":true},)"
                            R"({"id":")" + kEcho + R"(","chatType":1,"active":true,"name":"Echo"},)"
                            R"({"id":")" + compressed + R"(","chatType":1,"active":true},)"
                            R"({"id":"g","chatType":3,"active":true}])";
  const std::string chatsWithMessage = R"({"chats":)" + chats + R"(,"messages":[{"id":"m","chatId":"g"}]})";
  // One row for each road: how the chats are brought in, which ids must be in the table
  // afterwards, and how many are left out. Three bad ids is the default; the last row brings only
  // one.
  const struct {
    const char* road;
    std::function<void()> bring;
    std::vector<std::string> kept;
    std::size_t leftOut = 3;
  } cases[] = {
      {"active chats",
       [&] {
         fake_backend::script("zephelext_activeChats", chats);
         record({"activeChatsLoaded"});
         service->init();
         // Inside a lambda a failed ASSERT leaves only the lambda, so the checks after bring()
         // still run.
         ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
       },
       {kEcho, compressed, "g"}},
      {"messages.new",
       [&] {
         fake_backend::script("zephelext_activeChats", "[]");
         // The signal comes once the first load is in, which would otherwise land after
         // it and start the list anew.
         record({"activeChatsLoaded"});
         service->init();
         ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
         // The signal is built by the real decoder from its JSON text, so decoding is part of the
         // road tested.
         const auto signal = signal_records::decodeMessageSignal(
             SignalType::MessagesNew, R"({"type":"messages.new","event":)" + chatsWithMessage + "}");
         events->emitEvent(signal_records::kMessagesNewSignal, static_cast<const signal_records::MessageSignal&>(*signal));
       },
       {kEcho, compressed, "g"}},
      {"messenger reply", [&] { service->processMessengerResponse(reply(chatsWithMessage)); }, {kEcho, compressed, "g"}},
      {"created chat",
       [&] {
         fake_backend::script("chat_createOneToOneChat", R"({"chat":{"id":"not-a-key","chatType":1,"active":true}})");
         EXPECT_FALSE(service->createOneToOneChat("", "not-a-key", ""));
       },
       {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    fake_backend::reset();
    // A new service starts with an empty table, so chats kept on the previous road can't pass for
    // this one's.
    service = std::make_shared<chat::Service>(events, pool, contactsService);
    std::vector<std::string> announced;
    events->on(records::chat::kChatUpdate, [&](const Args& args) {
      for (const auto& chat : argsAs<ChatUpdateArgs>(args).chats) announced.push_back(chat.id);
    });
    seen.clear();
    ConsoleCapture console;
    c.bring();
    // A bad chat must be missing from the table and also from the list announced to the rest of
    // the program.
    for (const std::string& id : {std::string("not-a-key"), offTheCurve, noPoint}) {
      EXPECT_TRUE(service->getChatById(id, false).id.empty()) << id;
      EXPECT_EQ(std::count(announced.begin(), announced.end(), id), 0) << id;
    }
    for (const auto& id : c.kept) EXPECT_EQ(service->getChatById(id, false).id, id);
    EXPECT_EQ(console.linesWith("a one-to-one chat whose id is not a chat key is left out").size(), c.leftOut)
        << console.text();
    EXPECT_TRUE(console.linesWith("ERR").empty()) << console.text();
    service->destroy();
    // The handlers of this round refer to its local list and would outlive it. With a new emitter
    // the next service never calls them.
    events = std::make_shared<EventEmitter>();
  }
}

TEST_F(ChatServiceTest, AFailedLoadIsAnnounced) {
  const struct {
    const char* what;
    std::function<void()> script;
  } cases[] = {
      {"error reply", [] { fake_backend::scriptError("zephelext_activeChats", -32000, "no"); }},
      {"not an array", [] { fake_backend::script("zephelext_activeChats", R"({"x":1})"); }},
  };
  for (const auto& c : cases) {
    fake_backend::reset();
    c.script();
    seen.clear();
    // Each failure gets its own service; the fixture's service is never initialised here.
    auto fresh = std::make_shared<chat::Service>(events, pool, contactsService);
    record({"activeChatsLoaded", "chatsLoadingFailed"});
    fresh->init();
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); })) << c.what;
    // Looks at the last event only, because record() subscribes again on the same emitter in the
    // second round and the name can then be noted more than once.
    EXPECT_EQ(seen.back(), "chatsLoadingFailed") << c.what;
    fresh->destroy();
  }
}

TEST_F(ChatServiceTest, TheTableKeepsItsCategoryAndIgnoresEmptyIds) {
  record({"chatAddedOrUpdated"});
  ChatDto chat = toChatDto(Json::parse(R"({"id":"c","categoryId":"A","chatType":3,"active":true})"));
  service->updateOrAddChat(chat);
  // The category belongs to the table: an update does not bring one in, so "A" is dropped and the
  // new chat has none.
  EXPECT_EQ(service->getChatById("c").categoryId, "");
  service->updateOrAddChat(ChatDto{});
  // The one event is from the first chat; the chat without an id was neither stored nor announced.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ChatServiceTest, SectionCountsFollowMutesAndMentions) {
  for (const char* chat : {R"({"id":"a","chatType":1,"active":true,"unviewedMessagesCount":5})",
                           R"({"id":"b","chatType":3,"active":true,"muted":true,"unviewedMessagesCount":4})",
                           R"({"id":"c","chatType":3,"active":true,"muted":true,"unviewedMessagesCount":3,"unviewedMentionsCount":1})",
                           R"({"id":"d","chatType":1,"active":true,"unviewedMessagesCount":-2})",
                           R"({"id":"x","chatType":6,"active":true,"communityId":"K","unviewedMessagesCount":7})"})
    service->updateOrAddChat(toChatDto(Json::parse(chat)));
  // Traced for the personal section: a gives 5, b is muted and has no mention, so it gives 0, c is
  // muted but has a mention, so its 3 count, and the -2 of d counts as 0. That makes 8 unread and
  // 1 mention.
  EXPECT_EQ(service->getSectionUnviewedCounts(kSelf, false), (std::pair<std::int64_t, std::int64_t>{8, 1}));
  // In a muted section only chats with a mention still count, which leaves the 3 of c.
  EXPECT_EQ(service->getSectionUnviewedCounts(kSelf, true), (std::pair<std::int64_t, std::int64_t>{3, 1}));
  EXPECT_EQ(service->getSectionUnviewedCounts("K", false), (std::pair<std::int64_t, std::int64_t>{7, 0}));
  // The community's channel x is not among these; a, b, c and d are.
  EXPECT_EQ(service->getActiveOneToOneAndGroupChats().size(), 4u);
}

// The sums a section's badge reads are kept with the table rather than added up per
// call: after each step of every road a chat enters, changes or leaves the table by,
// they equal the sums over every chat.
TEST_F(ChatServiceTest, KeptSectionCountsEqualTheSumsOverEveryChat) {
  // The plain form of the rule that the kept sums have to match, added up afresh from every chat
  // of one community; an empty id stands for the personal section.
  const auto recount = [&](const std::string& community, bool sectionMuted) {
    std::pair<std::int64_t, std::int64_t> sums;
    for (const ChatDto& chat : service->getAllChats()) {
      if (chat.communityId != community) continue;
      // Mentions are added before the mute check, so they count in muted chats too. The next line
      // skips a chat only if it has no mention and either it or its section is muted.
      sums.second += chat.unviewedMentionsCount;
      if (chat.unviewedMentionsCount == 0 && (chat.muted || sectionMuted)) continue;
      if (chat.unviewedMessagesCount > 0) sums.first += chat.unviewedMessagesCount;
    }
    return sums;
  };
  const auto chat = [](const char* text) { return toChatDto(Json::parse(text)); };
  fake_backend::script("zephelext_muteChatV2", "null");
  fake_backend::script("zephelext_unmuteChat", "null");
  fake_backend::script("zephelext_clearHistory", "null");
  fake_backend::script("zephelext_leaveGroupChat", R"({"chats":[]})");
  fake_backend::script("zephelext_deactivateChat", R"({"chats":[]})");
  // The steps build on each other: each starts from the table the one before it left, so their
  // order matters.
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"a chat with unread messages", [&] { service->updateOrAddChat(chat(R"({"id":"a","chatType":1,"active":true,"unviewedMessagesCount":5})")); }},
      {"a group with a mention", [&] { service->updateOrAddChat(chat(R"({"id":"g","chatType":3,"active":true,"unviewedMessagesCount":2,"unviewedMentionsCount":1})")); }},
      {"a channel of a community", [&] { service->updateOrAddChat(chat(R"({"id":"x","chatType":6,"active":true,"communityId":"K","unviewedMessagesCount":7,"unviewedMentionsCount":2})")); }},
      {"the chat's count goes up", [&] { service->updateUnviewedCounts("a", 9, 0); }},
      {"the group muted", [&] { service->muteChat("g", 2); }},
      {"the chat muted", [&] { service->muteChat("a", 2); }},
      {"the group's mention read", [&] { service->updateUnviewedCounts("g", 2, 0); }},
      {"the chat unmuted", [&] { service->unmuteChat("a"); }},
      {"the chat's history cleared", [&] { service->clearChatHistory("a"); }},
      {"the channel changes", [&] { service->updateOrAddChat(chat(R"({"id":"x","chatType":6,"active":true,"communityId":"K","muted":true,"unviewedMessagesCount":1})")); }},
      {"a channel of another community", [&] { service->updateOrAddChat(chat(R"({"id":"x","chatType":6,"active":true,"communityId":"L","unviewedMessagesCount":1})")); }},
      {"a count below zero", [&] { service->updateUnviewedCounts("a", -3, 0); }},
      {"the group left", [&] { service->leaveChat("g"); }},
      {"the chat left", [&] { service->leaveChat("a"); }},
      {"the first community's channel left", [&] { service->leaveChat("Kx"); }},
  };
  for (const auto& step : steps) {
    step.run();
    // All sections are compared after every step, muted and not, so a step that wrongly changes
    // the sums of another section is caught as well.
    for (const std::string community : {"", "K", "L"})
      for (const bool sectionMuted : {false, true}) {
        // The service wants the user's own key for the personal section, while the chats in it
        // carry an empty community id.
        const std::string section = community.empty() ? kSelf : community;
        EXPECT_EQ(service->getSectionUnviewedCounts(section, sectionMuted), recount(community, sectionMuted))
            << step.step << ", section " << section << (sectionMuted ? " muted" : "");
      }
  }
  // Storing x first under K and then under L gives two records, Kx and Lx. The last steps leave g,
  // a and Kx, so only Lx remains.
  std::vector<std::string> left;
  for (const ChatDto& kept : service->getAllChats()) left.push_back(kept.id);
  // A community's channel is kept under the community's id before its own.
  EXPECT_EQ(left, std::vector<std::string>{"Lx"});
}

// Loading the active chats replaces what the table held of the same chats.
TEST_F(ChatServiceTest, LoadedChatsReplaceTheirCountsInTheSums) {
  // This chat counts 4 before the load. The load brings it with 1 and a second chat with 2, so the
  // sum must be 3; adding to the old count instead of replacing it would give 7.
  service->updateOrAddChat(toChatDto(Json::parse(R"({"id":")" + kChatA + R"(","chatType":1,"active":true,"unviewedMessagesCount":4})")));
  fake_backend::script("zephelext_activeChats",
                       R"([{"id":")" + kChatA + R"(","chatType":1,"active":true,"unviewedMessagesCount":1,"unviewedMentionsCount":1},
                           {"id":")" + kChatB + R"(","chatType":1,"active":true,"unviewedMessagesCount":2}])");
  record({"activeChatsLoaded"});
  service->init();
  ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(service->getSectionUnviewedCounts(kSelf, false), (std::pair<std::int64_t, std::int64_t>{3, 1}));
}

TEST_F(ChatServiceTest, ASendReplyStoresItsChatAndAnnouncesTheMessage) {
  record({"chatAddedOrUpdated", "chatCreated", "messageSendingSuccess"});
  // The chats and messages of the reply are also returned to the caller, besides being stored and
  // announced.
  const auto [chats, messages] = service->processMessengerResponse(reply(fixture("send_reply.json")));
  EXPECT_EQ(chats.size(), 1u);
  EXPECT_EQ(messages.size(), 1u);
  // A chat that arrives with a send reply counts as stored or updated, not as created, although
  // the table did not hold it before.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatAddedOrUpdated", "messageSendingSuccess"}));
  EXPECT_EQ(service->getChatById(kEcho).name, "Echo");
  EXPECT_EQ(service->getChatById(kEcho).icon, "");  // a one-to-one chat shows no image of its own
}

// A peer's message can reach the table before the reply to the user's own send,
// which carries the chat as it was when the send was stored: that older chat must
// not take back the newer unread count and last message.
TEST_F(ChatServiceTest, AStaleSendReplyKeepsTheNewerUnreadCountAndLastMessage) {
  fake_backend::script("zephelext_activeChats", "[]");
  // Needed for the signal below: before init() the service does not listen to signals.
  service->init();
  signal_records::MessageSignal answer;
  answer.chats.push_back(toChatDto(Json::parse(
      R"({"id":")" + kChatC + R"(","chatType":1,"active":true,"name":"Echo","lastClockValue":20,"unviewedMessagesCount":1,
          "unviewedMentionsCount":1,"lastMessage":{"id":"echo","chatId":")" + kChatC + R"(","clock":20,"text":"echo: hi"}})")));
  events->emitEvent(signal_records::kMessagesNewSignal, answer);
  // Subscribed after the signal, so that only what the reply causes is noted.
  record({"messageSendingSuccess"});
  const std::string staleReply =
      R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true,"name":"Echo","lastClockValue":10,"unviewedMessagesCount":0,
                    "lastMessage":{"id":"mine","chatId":")" + kChatC + R"(","clock":10,"text":"hi"}}],
          "messages":[{"id":"mine","chatId":")" + kChatC + R"(","clock":10,"text":"hi"}]})";
  service->processMessengerResponse(reply(staleReply));
  // The message is announced as sent even though the chat beside it was too old to be taken.
  EXPECT_EQ(seen, std::vector<std::string>{"messageSendingSuccess"});
  // Clock 20 from the signal beats clock 10 from the reply, so count, mention, clock and last
  // message all stay those of the signal.
  const ChatDto& kept = service->getChatById(kChatC);
  EXPECT_EQ(kept.unviewedMessagesCount, 1);
  EXPECT_EQ(kept.unviewedMentionsCount, 1);
  EXPECT_EQ(kept.lastClockValue, 20);
  EXPECT_EQ(kept.lastMessage.id, "echo");
  EXPECT_EQ(service->getSectionUnviewedCounts(kSelf, false), (std::pair<std::int64_t, std::int64_t>{1, 1}));
  // A reply newer than the table is taken whole.
  service->processMessengerResponse(
      reply(R"({"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true,"lastClockValue":30,"unviewedMessagesCount":0,
                          "lastMessage":{"id":"later","chatId":")" + kChatC + R"(","clock":30}}],
                "messages":[{"id":"later","chatId":")" + kChatC + R"(","clock":30}]})"));
  // Clock 30 is above the held 20, so this copy wins and its count of 0 replaces the 1.
  EXPECT_EQ(service->getChatById(kChatC).unviewedMessagesCount, 0);
  EXPECT_EQ(service->getChatById(kChatC).lastMessage.id, "later");
}

// Echo's answer can come before the reply to the send it answers: the reply's older
// copy of the chat, and a signal's older copy, leave the newer one in the table,
// older by clock or, at the same clock, by time.
TEST_F(ChatServiceTest, AnOlderCopyOfAChatNeverOverwritesANewerOne) {
  fake_backend::script("zephelext_activeChats", "[]");
  service->init();
  // Lets the test and the pool's thread take turns: asked says that the send has reached the
  // backend, released allows it to answer. Both are read and written under lock.
  struct Held {
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false, released = false;
  };
  // Shared, because the handler kept by the fake backend and running on a worker needs it as well
  // as the test.
  auto held = std::make_shared<Held>();
  fake_backend::onRpc("zephelext_sendChatMessage", [held](const std::string& request) -> fake_backend::Reply {
    std::unique_lock guard(held->lock);
    held->asked = true;
    held->changed.notify_all();
    // Waiting gives up after ten seconds, so a test that fails before releasing can't block the
    // worker for good.
    held->changed.wait_for(guard, std::chrono::seconds(10), [&] { return held->released; });
    // The answer has to carry the id of its request, so it is built from the request's text. The
    // chat in it has clock 10, older than the signal sent meanwhile.
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(Json::parse(request)["id"].get<std::int64_t>()) +
           R"(,"result":{"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true,"lastClockValue":10,"timestamp":10,)"
           R"("unviewedMessagesCount":0,"lastMessage":{"id":"mine","chatId":")" + kChatC + R"(","clock":10}}],)"
           R"("messages":[{"id":"mine","chatId":")" + kChatC + R"(","clock":10}]}})";
  });
  // Plays a peer's message: one signal carrying the chat with the given clock, time, unread count
  // and last message.
  const auto answer = [&](std::int64_t clock, std::int64_t timestamp, int unread, const std::string& id) {
    signal_records::MessageSignal signal;
    signal.chats.push_back(toChatDto(Json::parse(
        R"({"id":")" + kChatC + R"(","chatType":1,"active":true,"lastClockValue":)" + std::to_string(clock) + R"(,"timestamp":)" +
        std::to_string(timestamp) + R"(,"unviewedMessagesCount":)" + std::to_string(unread) +
        R"(,"lastMessage":{"id":")" + id + R"(","chatId":")" + kChatC + R"("}})")));
    events->emitEvent(signal_records::kMessagesNewSignal, signal);
  };
  int sent = 0;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++sent; });
  service->sendChatMessage(kChatC, "hi", "", 1, "", {}, {});
  {
    std::unique_lock guard(held->lock);
    // Goes on only when the send is waiting inside the backend; otherwise the signal could come
    // before the send had even started.
    ASSERT_TRUE(held->changed.wait_for(guard, std::chrono::seconds(10), [&] { return held->asked; }));
  }
  answer(11, 11, 1, "echo");
  {
    std::lock_guard guard(held->lock);
    // Set under the lock and announced afterwards, so the worker can't miss it between checking
    // the flag and going to sleep.
    held->released = true;
  }
  held->changed.notify_all();
  ASSERT_TRUE(runEventsUntil([&] { return sent == 1; }));
  // The late reply with clock 10 has now been handled, and the chat of clock 11 with its one
  // unread message is still there.
  EXPECT_EQ(service->getChatById(kChatC).unviewedMessagesCount, 1);
  EXPECT_EQ(service->getChatById(kChatC).lastMessage.id, "echo");
  EXPECT_EQ(service->getChatById(kChatC).timestamp, 11);

  // Signals: an older one by clock, then one of the same clock and an earlier time,
  // change nothing; a later time at the same clock is taken.
  const struct {
    std::int64_t clock, timestamp;
    int unread;
    const char* id;
    int keptUnread;
    const char* keptId;
  } cases[] = {{9, 20, 0, "old", 1, "echo"}, {11, 5, 0, "early", 1, "echo"}, {11, 12, 3, "same clock later", 3, "same clock later"}};
  for (const auto& c : cases) {
    answer(c.clock, c.timestamp, c.unread, c.id);
    EXPECT_EQ(service->getChatById(kChatC).unviewedMessagesCount, c.keptUnread) << c.id;
    EXPECT_EQ(service->getChatById(kChatC).lastMessage.id, c.keptId) << c.id;
  }
}

TEST_F(ChatServiceTest, AChatWithoutIdIsNeverAnnouncedAsCreated) {
  record({"chatCreated", "messageSendingSuccess"});
  service->processMessengerResponse(
      reply(R"({"chats":[{"id":"","chatType":1,"active":true}],"messages":[{"id":"m","chatId":""}]})"));
  // The chat without an id is passed over without an event, while the message in the same reply is
  // still announced.
  EXPECT_EQ(seen, std::vector<std::string>{"messageSendingSuccess"});
}

TEST_F(ChatServiceTest, AChatLeftElsewhereIsStoredInactive) {
  service->updateOrAddChat(toChatDto(Json::parse(R"({"id":"g","chatType":3,"active":true})")));
  record({"channelLeft", "chatUpdate", "chatAddedOrUpdated"});
  // The chat that was left is not listed in the update; its leaving is told by channelLeft alone.
  events->on(records::chat::kChatUpdate, [&](const Args& args) { EXPECT_TRUE(argsAs<ChatUpdateArgs>(args).chats.empty()); });
  signal_records::MessageSignal signal;
  signal.chats.push_back(toChatDto(Json::parse(R"({"id":"g","chatType":3,"active":false})")));
  events->emitEvent(signal_records::kMessagesNewSignal, signal);  // not subscribed yet: nothing
  EXPECT_TRUE(seen.empty());
  fake_backend::script("zephelext_activeChats", "[]");
  service->init();
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  EXPECT_EQ(seen, (std::vector<std::string>{"channelLeft", "chatUpdate"}));
  // Left on another device, the chat keeps its record and only turns inactive, so it disappears
  // from the active list but can still be looked up.
  EXPECT_FALSE(service->getChatById("g").active);
  EXPECT_TRUE(service->getActiveOneToOneAndGroupChats().empty());
}

// The active chats are read at login, beside the first signals and the user's first
// actions, and the read can answer after them. A chat a signal stored or changed
// meanwhile stays as the table has it, with the category that only the read brings; a
// chat left elsewhere meanwhile stays inactive, one the user left stays gone, and one in
// which the user made an admin keeps that admin. A chat nothing touched since the read
// was asked is the read's, also one stored before it.
TEST_F(ChatServiceTest, AnActiveChatsReadAnsweredLateKeepsWhatChangedMeanwhile) {
  const auto chat = [](const std::string& json) { return toChatDto(Json::parse(json)); };
  // rest holds further JSON members without a leading comma, so it must not be empty.
  const auto oneToOne = [](const std::string& id, const std::string& rest) {
    return R"({"id":")" + id + R"(","chatType":1,"active":true,)" + rest + "}";
  };
  // Kept without braces, so that the read and the signal can each add their own members to the
  // same channel.
  const std::string channel = R"("id":"0xc-ch","chatType":6,"communityId":"0xc","active":true)";
  // These chats are in the table before the read is asked for. Only a change made after that point
  // may protect them from the read's copy.
  service->updateOrAddChat(chat(oneToOne(kChatB, R"("name":"B before")")));
  service->updateOrAddChat(chat(oneToOne(kChatC, R"("name":"C before")")));
  service->updateOrAddChat(chat(oneToOne(kChatD, R"("name":"D before")")));
  service->updateOrAddChat(
      chat(R"({"id":"g","name":"Team","chatType":3,"active":true,"members":[{"id":"a","admin":false}]})"));
  const std::string read =
      "[" + oneToOne(kChatA, R"("name":"A read")") + ",{" + channel + R"(,"name":"channel read","categoryId":"cat"},)" +
      oneToOne(kChatB, R"("name":"B read")") + "," + oneToOne(kChatC, R"("name":"C read")") + "," +
      oneToOne(kChatD, R"("name":"D read","unviewedMessagesCount":2)") +
      R"(,{"id":"g","name":"Team read","chatType":3,"active":true,"members":[{"id":"a","admin":false}]}])";
  // The answer is fixed now but held back until release(), which puts the changes below between
  // the question and the answer.
  HeldReply held("zephelext_activeChats", read);
  fake_backend::script("zephelext_deactivateChat", R"({"chats":[]})");
  fake_backend::script("chat_makeAdmin", "{}");
  record({"activeChatsLoaded", "chatsLoadingFailed"});

  service->init();
  // Waits until the backend has been asked. Changes made earlier would count as made before the
  // read, and the read would replace them.
  ASSERT_TRUE(runEventsUntil([&] { return held.asked->load(); }));
  signal_records::MessageSignal signal;
  // The signal stores a chat and a channel the table did not hold, and marks a third chat as
  // inactive.
  signal.chats = {chat(oneToOne(kChatA, R"("name":"A signalled","unviewedMessagesCount":3)")),
                  chat("{" + channel + R"(,"name":"channel signalled"})"),
                  chat(R"({"id":")" + kChatB + R"(","chatType":1,"active":false})")};
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  service->leaveChat(kChatC);
  service->makeAdmin("", "g", "a");
  held.release();
  ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<std::string>{"activeChatsLoaded"});

  // Puts a record into one line that names only what is out of the ordinary, for example "B before
  // inactive unviewed=0", so each row below can state its whole expectation as text.
  const auto shown = [&](const std::string& id) {
    const ChatDto& c = service->getChatById(id, false);
    if (c.id.empty()) return std::string("gone");
    return c.name + (c.active ? "" : " inactive") + (c.categoryId.empty() ? "" : " in " + c.categoryId) +
           " unviewed=" + std::to_string(c.unviewedMessagesCount) +
           (!c.members.empty() && c.members[0].role == records::messages::MemberRole::Admin ? " admin" : "");
  };
  // Every chat appears in the read under a name ending in "read", so a name shows whose copy was
  // kept. Only kChatD, untouched since the question, takes the read's. The channel has the
  // signal's name but the read's category, and kChatB keeps its earlier name although the signal
  // gave none.
  const struct {
    const char* label;
    std::string id;
    const char* expected;
  } cases[] = {
      {"a chat a signal changed", kChatA, "A signalled unviewed=3"},
      {"a channel a signal stored", "0xc-ch", "channel signalled in cat unviewed=0"},
      {"a chat left elsewhere", kChatB, "B before inactive unviewed=0"},
      {"a chat the user left", kChatC, "gone"},
      {"a group the user made an admin in", "g", "Team unviewed=0 admin"},
      {"a chat stored before the read", kChatD, "D read unviewed=2"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.id), c.expected) << c.label;
  // The sums of the badges follow the chats as they stay.
  EXPECT_EQ(service->getSectionUnviewedCounts(kSelf, false), (std::pair<std::int64_t, std::int64_t>{5, 0}));
}

TEST_F(ChatServiceTest, SignalChatsKeepStoredChannelFieldsAndAnnounceMemberChanges) {
  fake_backend::script("zephelext_activeChats", "[]");
  service->init();
  service->updateOrAddChat(toChatDto(Json::parse(R"({"id":"g","chatType":3,"active":true,"members":[{"id":"a","admin":true}]})")));
  record({"chatMembersChanged", "chatAddedOrUpdated", "chatUpdate", "chatHistoryCleared"});
  signal_records::MessageSignal signal;
  // The member list grows from a to a and b, and this difference from the stored record is what
  // sets off chatMembersChanged.
  signal.chats.push_back(toChatDto(Json::parse(R"({"id":"g","chatType":3,"active":true,"members":[{"id":"a","admin":true},{"id":"b"}]})")));
  signal.clearedHistories.push_back({"g", 5});
  events->emitEvent(signal_records::kMessagesNewSignal, signal);
  // The order is part of the contract: changed members first, then the stored chat, then the
  // update as a whole, and cleared histories last.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatMembersChanged", "chatAddedOrUpdated", "chatUpdate", "chatHistoryCleared"}));
  EXPECT_EQ(service->getChatById("g").members.size(), 2u);
}

// Holds every send call until released, and records the texts in arrival order.
struct HeldSends {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> texts;
  // inside counts the send calls waiting in the backend at this moment and mostInside the highest
  // such count, which shows whether two ever overlapped.
  int inside = 0;
  int mostInside = 0;
  bool released = false;
};

TEST_F(ChatServiceTest, SendsToOneChatReachTheBackendInOrderOneAtATime) {
  auto held = std::make_shared<HeldSends>();
  fake_backend::onRpc("zephelext_sendChatMessage", [held](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    std::unique_lock guard(held->lock);
    held->texts.push_back(parsed["params"][0]["text"].get<std::string>());
    // The call counts itself before the maximum is taken, so a lone call gives 1 and an overlap at
    // least 2.
    held->mostInside = std::max(held->mostInside, ++held->inside);
    held->changed.notify_all();
    // Waiting gives up the lock, so a second send could enter here if the service let one through;
    // that is how an overlap would show.
    held->changed.wait_for(guard, std::chrono::seconds(5), [&] { return held->released; });
    --held->inside;
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(parsed["id"].get<std::int64_t>()) +
           R"(,"result":{"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"m","chatId":")" + kChatC + R"("}]}})";
  });
  int done = 0;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++done; });
  for (const char* text : {"a", "b", "c"}) service->sendChatMessage(kChatC, text, "", 1, "", {}, {});
  {
    std::unique_lock guard(held->lock);
    // Gives a second send 200 milliseconds to appear. In a correct run this wait times out, and
    // the result is checked by the count that follows, not by the return value.
    held->changed.wait_for(guard, std::chrono::milliseconds(200), [&] { return held->texts.size() > 1; });
    EXPECT_EQ(held->texts.size(), 1u);
    held->released = true;
    held->changed.notify_all();
  }
  // Each send starts only after the one before it has ended, so the three successes arrive one by
  // one while the event loop turns.
  ASSERT_TRUE(runEventsUntil([&] { return done == 3; }));
  EXPECT_EQ(held->texts, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(held->mostInside, 1);
  const Json sent = Json::parse(fake_backend::requests("zephelext_sendChatMessage").at(0))["params"][0];
  // A message without a sticker or community still carries both keys, with empty values.
  EXPECT_EQ(sent["sticker"].dump(), R"({"hash":"","pack":0})");
  EXPECT_EQ(sent["communityId"], "");
}

TEST_F(ChatServiceTest, AFailedSendIsAnnouncedAndTheNextOneStillGoes) {
  fake_backend::scriptError("zephelext_sendChatMessage", -32000, "offline");
  std::vector<std::string> errors;
  events->on(records::chat::kMessageSendingFailed,
             [&](const Args& args) { errors.push_back(argsAs<MessageSendingFailureArgs>(args).error); });
  service->sendChatMessage("c", "a", "", 1, "", {}, {});
  service->sendChatMessage("c", "b", "", 1, "", {}, {});
  // Both sends have to fail by themselves: the second one shows that the first failure did not
  // stop the chat's queue.
  ASSERT_TRUE(runEventsUntil([&] { return errors.size() == 2; }));
  EXPECT_NE(errors[0].find("offline"), std::string::npos);
  // The request itself now succeeds, but the reply has a chat and no message. That also counts as
  // a failed send, with a text of its own.
  fake_backend::script("zephelext_sendChatMessage", R"({"chats":[{"id":"c","active":true,"chatType":1}]})");
  service->sendChatMessage("c", "x", "", 1, "", {}, {});
  ASSERT_TRUE(runEventsUntil([&] { return errors.size() == 3; }));
  EXPECT_EQ(errors[2], "no chat or message returned");
}

// Every send ends sent or failed, also one whose task could not read its argument
// back (a text that is not UTF-8, from C++), and the chat's queue goes on after it.
TEST_F(ChatServiceTest, ASendWhoseTextIsNotUtf8FailsAndTheQueueGoesOn) {
  fake_backend::script("zephelext_sendChatMessage",
                       R"({"chats":[{"id":")" + kChatC + R"(","active":true,"chatType":1}],"messages":[{"id":"m","chatId":")" + kChatC + R"("}]})");
  struct Case {
    const char* name;
    std::string text, replyTo, username;
  };
  // Each row puts the broken bytes into a single argument: the text twice, then the reply id, then
  // the user name.
  const Case cases[] = {
      {"a lone continuation byte", "caf\x80", "", ""},
      {"a cut sequence", "\xe2\x82", "", ""},
      {"a reply id", "fine", "0x\xff", ""},
      {"a user name", "fine", "", "\xc3"},
  };
  int sent = 0;
  std::vector<std::string> failedChats;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++sent; });
  events->on(records::chat::kMessageSendingFailed,
             [&](const Args& args) { failedChats.push_back(argsAs<MessageSendingFailureArgs>(args).chatId); });
  for (const Case& c : cases) {
    sent = 0;
    failedChats.clear();
    service->sendChatMessage(kChatC, "before", "", 1, "", {}, {});
    service->sendChatMessage(kChatC, c.text, c.replyTo, 1, c.username, {}, {});
    service->sendChatMessage(kChatC, "after", "", 1, "", {}, {});
    // Two successes and one failure mean that the sends before and after the broken one both went
    // through.
    ASSERT_TRUE(runEventsUntil([&] { return sent == 2 && failedChats.size() == 1; })) << c.name;
    EXPECT_EQ(failedChats, std::vector<std::string>{kChatC}) << c.name;
  }
}

// A send whose reply holds neither "result" nor "error" was not sent: the task hands
// the envelope on with a null result, and the send fails instead of passing for sent.
TEST_F(ChatServiceTest, ASendAnsweredWithoutAResultFails) {
  int sent = 0;
  std::vector<std::string> failures;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++sent; });
  events->on(records::chat::kMessageSendingFailed,
             [&](const Args& args) { failures.push_back(argsAs<MessageSendingFailureArgs>(args).error); });
  for (const char* reply : {R"({"jsonrpc":"2.0"})", R"({"jsonrpc":"2.0","id":4})"}) {
    failures.clear();
    // Scripts the whole envelope and not just its result, so that a reply without "result" can be
    // given at all.
    fake_backend::scriptReply("zephelext_sendChatMessage", reply);
    service->sendChatMessage("c", "hello", "", 1, "", {}, {});
    ASSERT_TRUE(runEventsUntil([&] { return !failures.empty(); })) << reply;
    EXPECT_EQ(failures, std::vector<std::string>{"no chat or message returned"}) << reply;
  }
  // Neither reply was taken for a success along the way.
  EXPECT_EQ(sent, 0);
}

TEST_F(ChatServiceTest, AGroupReplyWithAnErrorAnnouncesNoMemberChange) {
  record({"chatMemberAdded", "chatMemberRemoved", "chatAddedOrUpdated"});
  // The refusal comes inside a result, so the call as such succeeds and the service has to look
  // for "error" in what it received.
  fake_backend::script("chat_addMembers", R"({"error":"not an admin"})");
  fake_backend::script("chat_removeMember", R"({"error":"not an admin"})");
  service->addGroupMembers("", "g", {"a"});
  service->removeMemberFromGroupChat("", "g", "a");
  EXPECT_TRUE(seen.empty());
  fake_backend::script("chat_addMembers", R"({"chat":{"id":"g","chatType":3,"active":true,"members":[{"id":"a","admin":false}]}})");
  service->addGroupMembers("", "g", {"a"});
  // The group was not in the table before; the reply brings it. The added member is announced
  // first, then the stored chat.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatMemberAdded", "chatAddedOrUpdated"}));
  const Json params = Json::parse(fake_backend::requests("chat_addMembers").back())["params"];
  EXPECT_EQ(params.dump(), R"(["","g",["a"]])");
}

TEST_F(ChatServiceTest, MuteClearAndLeave) {
  service->updateOrAddChat(toChatDto(Json::parse(R"({"id":"g","chatType":3,"active":true})")));
  fake_backend::script("zephelext_muteChatV2", "null");
  fake_backend::script("zephelext_clearHistory", "null");
  fake_backend::script("zephelext_leaveGroupChat", R"({"chats":[]})");
  fake_backend::script("zephelext_deactivateChat", R"({"chats":[]})");
  record({"chatMuted", "chatHistoryCleared", "chatUpdate", "channelLeft"});
  service->muteChat("g", 2);
  EXPECT_TRUE(service->getChatById("g").muted);
  service->clearChatHistory("g");
  service->leaveChat("g");
  // Leaving emits the update first and channelLeft after it.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatMuted", "chatHistoryCleared", "chatUpdate", "channelLeft"}));
  // A chat the user leaves here is taken out of the table, unlike one left on another device,
  // which stays as inactive.
  EXPECT_TRUE(service->getAllChats().empty());
  // Leaving a group takes two backend calls: this one, which deactivates the chat, and the one
  // that leaves the group itself.
  EXPECT_EQ(Json::parse(fake_backend::requests("zephelext_deactivateChat").at(0))["params"].dump(),
            R"([{"ID":"g","preserveHistory":false}])");
  EXPECT_EQ(Json::parse(fake_backend::requests("zephelext_leaveGroupChat").at(0))["params"].dump(), R"(["g",true])");
}

// A handler that fails on an action's event ends the action where it is: the error is
// logged as the action's failure and never reaches the module that asked.
TEST_F(ChatServiceTest, AnActionsFailingHandlerIsLoggedAndNeverReachesTheCaller) {
  fake_backend::script("zephelext_muteChatV2", "null");
  fake_backend::script("zephelext_unmuteChat", "null");
  fake_backend::script("zephelext_clearHistory", "null");
  fake_backend::script("zephelext_deactivateChat", R"({"chats":[]})");
  fake_backend::script("chat_addMembers", R"({"chats":[]})");
  fake_backend::script("chat_removeMember", R"({"chats":[]})");
  // Each row names the event whose handler will throw, the text that starts the action's error in
  // the log, and the action itself.
  const struct {
    const char* event;
    const char* logged;
    std::function<void(chat::Service&)> act;
  } cases[] = {
      {"chatMuted", "error: ", [](chat::Service& s) { s.muteChat("c", 1); }},
      {"chatUnmuted", "error: ", [](chat::Service& s) { s.unmuteChat("c"); }},
      {"chatHistoryCleared", "error: ", [](chat::Service& s) { s.clearChatHistory("c"); }},
      {"chatMemberAdded", "error while adding group members: ", [](chat::Service& s) { s.addGroupMembers("", "c", {"0xa"}); }},
      {"chatMemberRemoved", "error while removing member from group: ",
       [](chat::Service& s) { s.removeMemberFromGroupChat("", "c", "0xa"); }},
      {"channelLeft", "Error deleting channel", [](chat::Service& s) { s.leaveChat("c"); }},
  };
  for (const auto& c : cases) {
    // The chat is stored again for each row. It is a one-to-one chat, so leaving it needs only the
    // scripted deactivation and no request to leave a group.
    service->updateOrAddChat(toChatDto(Json::parse(R"({"id":"c","chatType":1,"active":true})")));
    ConsoleCapture console;
    // The throwing handlers stay subscribed through the later rounds; they don't disturb them,
    // because each row uses another event.
    events->on(c.event, [](const Args&) { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(c.act(*service)) << c.event;
    const auto lines = console.linesWith(c.logged);
    // Exactly one line, so the failure is neither swallowed nor logged twice.
    ASSERT_EQ(lines.size(), 1u) << c.event << "\n" << console.text();
    EXPECT_NE(lines[0].find("handler broke"), std::string::npos) << lines[0];
  }
}

// Clearing a history leaves the table's record of the chat as it was, counters and last
// message: only the event goes out, and the chat section lowers the badges through the
// read marks.
TEST_F(ChatServiceTest, ClearingTheHistoryLeavesTheChatsRecordAsItWas) {
  service->updateOrAddChat(toChatDto(Json::parse(
      R"({"id":"c","chatType":1,"active":true,"unviewedMessagesCount":3,"unviewedMentionsCount":1,)"
      R"("lastMessage":{"id":"m1","chatId":"c","localChatId":"c","text":"hi","contentType":1}})")));
  // Makes sure the last message was stored to begin with; otherwise the check after clearing would
  // prove nothing.
  ASSERT_EQ(service->getChatById("c").lastMessage.id, "m1");
  fake_backend::script("zephelext_clearHistory", "null");
  record({"chatAddedOrUpdated", "chatHistoryCleared"});
  service->clearChatHistory("c");
  const ChatDto& cleared = service->getChatById("c");
  EXPECT_EQ(cleared.unviewedMessagesCount, 3);
  EXPECT_EQ(cleared.unviewedMentionsCount, 1);
  EXPECT_EQ(cleared.lastMessage.id, "m1");
  EXPECT_TRUE(cleared.active);
  EXPECT_EQ(service->getSectionUnviewedCounts(kSelf, false), std::make_pair(std::int64_t(3), std::int64_t(1)));
  // No chatAddedOrUpdated was noted, which shows that the record was not stored again.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatHistoryCleared"}));
}

TEST_F(ChatServiceTest, ChannelPermissionChecksArriveAsEvents) {
  fake_backend::script("zephelext_checkCommunityChannelPermissions",
                       R"({"viewOnlyPermissions":{"satisfied":true,"permissions":{}},"viewAndPostPermissions":{"satisfied":false}})");
  fake_backend::script("zephelext_checkAllCommunityChannelsPermissions",
                       R"({"channels":{"Kc1":{"viewOnlyPermissions":{"satisfied":true,"permissions":{"p":{"criteria":[true,1]}}}}},"extra":1})");
  bool viewOnly = false;
  std::vector<bool> criteria;
  std::int64_t answeredNumber = 0;
  std::vector<std::string> failures;
  events->on(records::chat::kCheckChannelPermissionsResponse, [&](const Args& args) {
    const auto& check = argsAs<CheckChannelPermissionsResponseArgs>(args);
    EXPECT_EQ(check.chatId, "Kc1");
    viewOnly = check.checkChannelPermissionsResponse.viewOnlyPermissions.satisfied;
  });
  events->on(records::chat::kCheckAllChannelsPermissionsResponse, [&](const Args& args) {
    const auto& answer = argsAs<CheckAllChannelsPermissionsResponseArgs>(args);
    // at() throws if the channel or the permission is missing, so a lost entry can't pass for an
    // empty one.
    criteria = answer.checkAllChannelsPermissionsResponse.channels.at("Kc1").viewOnlyPermissions.permissions.at("p").criteria;
    answeredNumber = answer.checkNumber;
  });
  // Each all-channels check gets the next number, from 1 on; its answer or failure carries
  // it back.
  events->on(records::chat::kCheckAllChannelsPermissionsFailed, [&](const Args& args) {
    const auto& failure = argsAs<CheckChannelsPermissionsErrorArgs>(args);
    failures.push_back(failure.communityId + " #" + std::to_string(failure.checkNumber));
  });
  service->asyncCheckChannelPermissions("K", "Kc1");
  // The number is returned at once, before the backend has answered, so the caller can match the
  // later event to this check.
  EXPECT_EQ(service->asyncCheckAllChannelsPermissions("K", {"0xa"}), 1);
  // The two checks are separate tasks and may be answered in either order, so the test waits for
  // both.
  ASSERT_TRUE(runEventsUntil([&] { return viewOnly && !criteria.empty(); }));
  // The backend sent [true,1]: an entry that is no boolean is read as false but keeps its place.
  EXPECT_EQ(criteria, (std::vector<bool>{true, false}));
  EXPECT_EQ(answeredNumber, 1);
  EXPECT_EQ(Json::parse(fake_backend::requests("zephelext_checkAllCommunityChannelsPermissions").at(0))["params"].dump(),
            R"([{"communityId":"K","addresses":["0xa"]}])");
  fake_backend::scriptError("zephelext_checkAllCommunityChannelsPermissions", -32000, "down");
  EXPECT_EQ(service->asyncCheckAllChannelsPermissions("K", {}), 2);
  ASSERT_TRUE(runEventsUntil([&] { return !failures.empty(); }));
  // The failed check used up number 2 and returns it together with the community's id, just as an
  // answer would.
  EXPECT_EQ(failures[0], "K #2");
}

// Draws a small image and encodes it in memory, which gives the service a data URL with a real PNG
// inside and needs no file.
std::string pngDataUrl() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return "data:image/png;base64," + bytes.toBase64().toStdString();
}

TEST_F(ChatServiceTest, ImagesGoThroughOwnerOnlyTemporaryFiles) {
  struct Seen {
    std::mutex lock;
    std::vector<std::string> paths;
    std::vector<bool> ownerOnly;
  };
  // Shared with the handler, which runs on a worker and fills it under its lock.
  auto seen = std::make_shared<Seen>();
  fake_backend::onRpc("zephelext_sendChatMessages", [seen](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    std::lock_guard guard(seen->lock);
    // All images travel in one request: its first parameter is an array with one message for each
    // image.
    for (const auto& message : parsed["params"][0]) {
      const std::string path = message["imagePath"];
      seen->paths.push_back(path);
      // The permissions are read during the call, the only time the temporary file is sure to
      // exist. Qt reports the owner's rights a second time as those of the current user, so both
      // pairs are expected, and any right for group or others breaks the equality.
      const auto perms = QFile::permissions(QString::fromStdString(path));
      seen->ownerOnly.push_back(perms == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                          QFileDevice::WriteUser));
    }
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(parsed["id"].get<std::int64_t>()) +
           R"(,"result":{"chats":[{"id":")" + kChatC + R"(","chatType":1,"active":true}],"messages":[{"id":"m","chatId":")" + kChatC + R"("}]}})";
  });
  int done = 0;
  std::vector<std::string> errors;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++done; });
  events->on(records::chat::kMessageSendingFailed,
             [&](const Args& args) { errors.push_back(argsAs<MessageSendingFailureArgs>(args).error); });
  const std::string png = pngDataUrl();
  // A subtype that is no plain name is dropped; the plain path goes as it is.
  const std::string odd = "data:image/../../x" + png.substr(png.find(';'));
  ConsoleCapture console;
  // One image to decode, one to drop and one plain path, all in the same send.
  service->sendImages(kChatC, Json::array({png, odd, "/no/such.jpg"}).dump(), "look", "", "", {}, {});
  ASSERT_TRUE(runEventsUntil([&] { return done == 1; }));
  // The dropped image's warning carries no topic.
  const auto dropped = console.linesWith("save_byte_image_to_file: failed to save image");
  ASSERT_EQ(dropped.size(), 1u) << console.text();
  EXPECT_EQ(dropped[0].find("chat-service"), std::string::npos) << dropped[0];
  {
    std::lock_guard guard(seen->lock);
    // Two of the three images arrived: the dropped one did not make the send fail or leave a gap
    // in the list.
    ASSERT_EQ(seen->paths.size(), 2u);
    EXPECT_TRUE(seen->ownerOnly[0]);
    EXPECT_EQ(seen->paths[1], "/no/such.jpg");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(seen->paths[0])));  // gone after the call
  }
  // A payload that is not strict base64 fails the send.
  service->sendImages(kChatC, Json::array({"data:image/png;base64,AA=A"}).dump(), "", "", "", {}, {});
  // The padding sign stands in the middle of "AA=A". Unlike the odd subtype, which costs only its
  // own image, this ends the whole send with an error.
  ASSERT_TRUE(runEventsUntil([&] { return !errors.empty(); }));
}

TEST_F(ChatServiceTest, MentionsBecomeKeys) {
  records::contacts::ContactsDto echo;
  echo.id = kEcho;
  echo.displayName = "Echo";
  records::contacts::ContactsDto alias;
  alias.id = "0xalias";
  alias.alias = "Calm Blue Owl";
  records::contacts::ContactsDto ens;
  ens.id = "0xens";
  ens.name = "nova.veltrix.eth";
  records::contacts::ContactsDto secondEcho;  // a later contact of the same name
  secondEcho.id = "0xsecond";
  secondEcho.displayName = "echo";
  records::contacts::ContactsDto nicknamed;
  // Has both a nickname and a display name, to show which of the two a mention has to use.
  nicknamed.id = "0xnick";
  nicknamed.displayName = "Vega";
  nicknamed.localNickname = "Starry";
  const std::vector<records::contacts::ContactsDto> contacts{echo, alias, ens, secondEcho, nicknamed};
  // Names match whatever their case and only as whole words: "@echo!" matches and "@Echoes" does
  // not. Of two contacts with the same name the earlier one wins, a nickname hides the display
  // name, so "@Vega" stays as typed, and an alias with spaces is matched in full. "@everyone"
  // becomes @0x00001 only when it stands alone, not after a letter or before an underscore.
  const struct {
    const char* text;
    std::string sent;
  } cases[] = {
      {"hi @Echo", "hi @" + kEcho},
      {"hi @echo!", "hi @" + kEcho + "!"},
      {"hi @Echoes", "hi @Echoes"},
      {"@everyone and x@everyone @everyone_", "@0x00001 and x@everyone @everyone_"},
      {"yo @calm blue owl", "yo @0xalias"},
      {"to @nova.veltrix.eth", "to @0xens"},
      {"@Écho", "@Écho"},
      {"@ECHO, @starry and @Vega", "@" + kEcho + ", @0xnick and @Vega"},
      {"@Echo @Echo", "@" + kEcho + " @" + kEcho},
  };
  // The names are looked up in the list passed in, so no contacts have to be stored in the
  // contacts service.
  for (const auto& c : cases) EXPECT_EQ(service->replaceMentionsWithPubKeys(contacts, c.text), c.sent) << c.text;
}

}  // namespace

namespace {

// Adds a stored group to the fixture above; like there, init() is not called, so no load can
// interfere.
class GroupChatTest : public ChatServiceTest {
 protected:
  void SetUp() override {
    ChatServiceTest::SetUp();
    // Member a is listed first and third, so that the admin test can tell its first entry from its
    // second.
    service->updateOrAddChat(toChatDto(Json::parse(
        R"({"id":"g","name":"Team","chatType":3,"active":true,"members":[{"id":"a","admin":false},{"id":"b","admin":false},{"id":"a","admin":false}]})")));
  }
  // Gives the parameters of the latest request of that method, so at least one must have been
  // made.
  Json params(const std::string& method) { return Json::parse(fake_backend::requests(method).back())["params"]; }
};

}  // namespace

TEST_F(GroupChatTest, RenamingStoresTheNameAndAnnouncesIt) {
  record({"chatAddedOrUpdated", "chatRenamed"});
  fake_backend::script("chat_renameChat", "null");
  std::string renamed;
  events->on(records::chat::kChatRenamed, [&](const Args& args) { renamed = argsAs<ChatRenamedArgs>(args).newName; });
  service->renameGroupChat("", "g", "Crew");
  EXPECT_EQ(params("chat_renameChat").dump(), R"(["","g","Crew"])");
  EXPECT_EQ(service->getChatById("g").name, "Crew");
  // The chat is stored before the rename is announced, so a handler of chatRenamed already finds
  // the new name in the table.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatAddedOrUpdated", "chatRenamed"}));
  EXPECT_EQ(renamed, "Crew");
  // Refused by the backend, or a chat the table does not hold: no event.
  seen.clear();
  fake_backend::scriptError("chat_renameChat", -32000, "not an admin");
  service->renameGroupChat("", "g", "Other");
  // Takes back the error, so the next rename is accepted by the backend and stops only because the
  // table has no such chat.
  fake_backend::script("chat_renameChat", "null");
  service->renameGroupChat("", "nobody", "Other");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(service->getChatById("g").name, "Crew");
}

TEST_F(GroupChatTest, DetailsTakeTheImagePathOutOfItsFileUri) {
  fake_backend::script("chat_editChat", R"({"chats":[{"id":"g","name":"Crew","color":"#f00","image":"img://g","chatType":3,"active":true}]})");
  std::string image;
  events->on(records::chat::kGroupChatDetailsUpdated, [&](const Args& args) { image = argsAs<GroupChatDetailsUpdatedArgs>(args).newImage; });
  service->updateGroupChatDetails(
      "", "g", "Crew", "#f00", R"({"imagePath":"file:///tmp/my%20pic.png","cropRect":{"x":1,"y":2,"width":30,"height":40}})");
  EXPECT_EQ(params("chat_editChat").dump(),
            R"(["","g","Crew","#f00",{"imagePath":"/tmp/my pic.png","x":1,"y":2,"width":30,"height":40}])");
  // The event carries the image address from the reply, not the local path that was sent.
  EXPECT_EQ(image, "img://g");
  EXPECT_EQ(service->getChatById("g").color, "#f00");
  // Without a crop rectangle nothing is sent.
  const std::size_t sent = fake_backend::requests("chat_editChat").size();
  service->updateGroupChatDetails("", "g", "Crew", "#f00", R"({"imagePath":""})");
  service->updateGroupChatDetails("", "g", "Crew", "#f00", "not json");
  EXPECT_EQ(fake_backend::requests("chat_editChat").size(), sent);
}

TEST_F(GroupChatTest, MakingAnAdminChangesTheFirstEntryOfTheMemberOnly) {
  fake_backend::script("chat_makeAdmin", "{}");
  std::vector<std::string> updated;
  events->on(records::chat::kChatMemberUpdated, [&](const Args& args) {
    const auto& member = argsAs<ChatMemberUpdatedArgs>(args);
    updated.push_back(member.memberId + (member.role == records::messages::MemberRole::Admin ? ":admin" : ""));
  });
  service->makeAdmin("", "g", "a");
  service->makeAdmin("", "g", "stranger");
  // Two calls but one event: "stranger" is no member of the group, so there is nothing to update.
  EXPECT_EQ(updated, (std::vector<std::string>{"a:admin"}));
  const auto& members = service->getChatById("g").members;
  EXPECT_EQ(members[0].role, records::messages::MemberRole::Admin);
  EXPECT_EQ(members[2].role, records::messages::MemberRole::None);
  // Both calls reached the backend; membership is looked up only after it has accepted.
  EXPECT_EQ(fake_backend::requests("chat_makeAdmin").size(), 2u);
  EXPECT_EQ(params("chat_makeAdmin").dump(), R"(["","g","stranger"])");
}

TEST_F(GroupChatTest, ACreatedGroupIsStoredAndAnnouncedOnlyWithItsChat) {
  record({"chatCreated"});
  fake_backend::script("chat_createGroupChat", R"({"chat":{"id":"new","name":"Pals","chatType":3,"active":true}})");
  const auto chat = service->createGroupChat("", "Pals", {"a", ""});
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->id, "new");
  EXPECT_EQ(params("chat_createGroupChat").dump(), R"(["","Pals",["a",""]])");
  EXPECT_EQ(service->getChatById("new").name, "Pals");
  // The reply is valid and has a "chats" list, but creating a group looks for "chat", so nothing
  // is returned.
  fake_backend::script("chat_createGroupChat", R"({"chats":[]})");
  EXPECT_FALSE(service->createGroupChat("", "Pals", {}));
  fake_backend::scriptError("chat_createGroupChat", -32000, "boom");
  EXPECT_FALSE(service->createGroupChat("", "Pals", {}));
  // Only the first of the three attempts was announced.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatCreated"}));
}
