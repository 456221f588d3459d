// The chat service's group chat operations through the fake backend: the exact
// requests, the events, and failures that end in a log line with no event.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "services/chat/pub_key_list.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/chat_keys.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace records::chat;
using records::messages::MemberRole;

// Runs the service without its initial load: the table is filled by hand with the group "g". The
// handlers note each event's name in seen, and keep the last arguments of the two events whose
// contents the tests check.
class GroupChats : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // Member 0xb is listed twice on purpose, so that a test can tell a change to the first entry
    // from a change to every entry of that id. The chat is stored before the handlers are
    // subscribed.
    service->updateOrAddChat(records::messages::toChatDto(Json::parse(
        R"({"id":"g","name":"Old","chatType":3,"active":true,"image":"/old.png",
            "members":[{"id":"0xa","admin":false},{"id":"0xb"},{"id":"0xb"}]})")));
    for (const char* name : {"chatRenamed", "groupChatDetailsUpdated", "chatMemberUpdated", "chatCreated",
                             "chatMemberAdded", "chatMemberRemoved"})
      events->on(name, [this, name](const Args& args) {
        seen.emplace_back(name);
        // name is a plain character pointer, so it is wrapped in a string to compare the text and
        // not the address. The cast is unchecked and holds only because the event's name decides
        // which argument type is emitted.
        if (std::string(name) == "chatMemberUpdated") updated = static_cast<const ChatMemberUpdatedArgs&>(args);
        if (std::string(name) == "groupChatDetailsUpdated")
          details = static_cast<const GroupChatDetailsUpdatedArgs&>(args);
      });
  }
  // Takes things down against the order of use: the chat service before the contacts service it
  // was given, then the pool both share, then the backend's scripts, and the console capture last.
  void TearDown() override {
    service->destroy();
    contactsService->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Cuts the parameters out of the raw request text, so the comparison also covers key order and
  // spacing. The marker is 9 characters long and the closing brace is 1, hence the 10: in
  // {"params":[1]} the marker is at 1, the size is 14, and 3 characters from position 10 give [1].
  // This needs "params" to be the last key of the request, and at least one request of that method
  // to have been made.
  static std::string lastParams(const std::string& method) {
    const auto request = fake_backend::requests(method).back();
    const auto at = request.find(R"("params":)");
    return request.substr(at + 9, request.size() - at - 10);
  }
  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }

  // The members below are built from the ones above them, so this order has to stay.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> service = std::make_shared<chat::Service>(events, pool, contactsService);
  std::vector<std::string> seen;
  ChatMemberUpdatedArgs updated;
  GroupChatDetailsUpdatedArgs details;
};

TEST_F(GroupChats, RenameStoresTheNameAndAnnouncesIt) {
  fake_backend::script("chat_renameChat", "{}");
  service->renameGroupChat("", "g", "New");
  EXPECT_EQ(lastParams("chat_renameChat"), R"(["","g","New"])");
  EXPECT_EQ(service->getChatById("g").name, "New");
  EXPECT_EQ(seen, std::vector<std::string>{"chatRenamed"});
  // Accepted by the backend for a chat the table does not hold: logged, no event.
  service->renameGroupChat("0xc", "unknown", "X");
  // The backend is asked before the table is searched, so the request goes out even for a chat the
  // service does not know.
  EXPECT_EQ(lastParams("chat_renameChat"), R"(["0xc","unknown","X"])");
  EXPECT_TRUE(logged("error while renaming group chat: "));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GroupChats, DetailsSendTheLocalPathAndReportTheStoredIcon) {
  fake_backend::script("chat_editChat",
                       R"({"chats":[{"id":"g","chatType":3,"active":true,"name":"N","image":"/stored.png"}],"messages":[]})");
  service->updateGroupChatDetails("", "g", "N", "#123",
                                  R"({"imagePath":"file:///tmp/my%20pic.png","cropRect":{"x":1.5,"y":2,"width":3,"height":4}})");
  // The image argument is rebuilt for the backend: the file URI becomes a plain path with %20
  // decoded to a space, the crop rectangle is flattened into the same object, and the fraction is
  // cut off, so x goes from 1.5 to 1.
  EXPECT_EQ(lastParams("chat_editChat"),
            R"(["","g","N","#123",{"imagePath":"/tmp/my pic.png","x":1,"y":2,"width":3,"height":4}])");
  EXPECT_EQ(seen, std::vector<std::string>{"groupChatDetailsUpdated"});
  // The image comes from the chat in the reply. The colour is the one passed in, as that reply
  // names none.
  EXPECT_EQ(details.newImage, "/stored.png");
  EXPECT_EQ(details.newColor, "#123");
  // One image text lacks the path, one lacks the crop rectangle and one is no JSON at all. Each is
  // refused before a request is made, so the count below stays at 1.
  for (const char* image : {R"({"cropRect":{"x":1,"y":1,"width":1,"height":1}})", R"({"imagePath":"/a"})", "oops"}) {
    service->updateGroupChatDetails("", "g", "N", "", image);
  }
  EXPECT_EQ(fake_backend::requests("chat_editChat").size(), 1u);
  EXPECT_TRUE(logged("error while updating group chat: "));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GroupChats, MakeAdminChangesTheFirstEntryOnly) {
  fake_backend::script("chat_makeAdmin", "{}");
  service->makeAdmin("0xc", "g", "0xb");
  EXPECT_EQ(lastParams("chat_makeAdmin"), R"(["0xc","g","0xb"])");
  EXPECT_EQ(seen, std::vector<std::string>{"chatMemberUpdated"});
  EXPECT_EQ(updated.memberId, "0xb");
  EXPECT_EQ(updated.role, MemberRole::Admin);
  EXPECT_TRUE(updated.joined);
  // The entries are 0xa, 0xb, 0xb: index 1 becomes admin while its duplicate at index 2 keeps its
  // role.
  const auto& members = service->getChatById("g").members;
  EXPECT_EQ(members[1].role, MemberRole::Admin);
  EXPECT_EQ(members[2].role, MemberRole::None);
  // Someone who is not a member is still sent to the backend, which accepts it, but no entry
  // changes and no event follows.
  service->makeAdmin("", "g", "0xnobody");
  EXPECT_EQ(fake_backend::requests("chat_makeAdmin").size(), 2u);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GroupChats, CreateStoresAndAnnouncesTheChat) {
  fake_backend::scriptOnce("chat_createGroupChat", R"({"chat":{"id":"new","chatType":3,"active":true,"name":"Team"}})");
  const auto chat = service->createGroupChat("", "Team", std::vector<std::string>{"0xa", ""});
  ASSERT_TRUE(chat);
  // The empty member key is passed on as it is, not filtered out.
  EXPECT_EQ(lastParams("chat_createGroupChat"), R"(["","Team",["0xa",""]])");
  EXPECT_EQ(service->getChatById("new").name, "Team");
  EXPECT_EQ(seen, std::vector<std::string>{"chatCreated"});
  // A reply without a chat, and a failing request: nothing created, nothing announced.
  fake_backend::scriptOnce("chat_createGroupChat", "{}");
  EXPECT_FALSE(service->createGroupChat("", "T", std::vector<std::string>{}));
  fake_backend::scriptError("chat_createGroupChat", -32000, "no");
  EXPECT_FALSE(service->createGroupChat("", "T", std::vector<std::string>{}));
  EXPECT_TRUE(logged("error while creating group chat"));
  EXPECT_EQ(seen.size(), 1u);
}

// A one-to-one chat new to the service is stored from the reply and announced; one the
// service holds is opened again in the backend, and the held record is the answer,
// whatever the reply says, with nothing announced.
TEST_F(GroupChats, AOneToOneChatIsCreatedFromTheReplyOrOpenedAsHeld) {
  // A real chat key is needed, because a one-to-one chat whose id is not one is left out by the
  // service.
  const std::string key = test_keys::chatKey(7);
  fake_backend::scriptOnce("chat_createOneToOneChat",
                           R"({"chat":{"id":")" + key + R"(","chatType":1,"active":true,"name":"First"}})");
  const auto created = service->createOneToOneChat("", key, "");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->name, "First");
  EXPECT_EQ(service->getChatById(key).name, "First");
  EXPECT_EQ(seen, std::vector<std::string>{"chatCreated"});

  // The reply now says "Second" while the table holds "First", so the name returned shows which of
  // the two records was used.
  fake_backend::scriptOnce("chat_createOneToOneChat",
                           R"({"chat":{"id":")" + key + R"(","chatType":1,"active":true,"name":"Second"}})");
  const auto held = service->createOneToOneChat("", key, "echo.eth");
  ASSERT_TRUE(held);
  EXPECT_EQ(fake_backend::requests("chat_createOneToOneChat").size(), 2u);
  EXPECT_EQ(lastParams("chat_createOneToOneChat"), R"(["",")" + key + R"(","echo.eth"])");
  EXPECT_EQ(held->name, "First");
  EXPECT_EQ(service->getChatById(key).name, "First");
  EXPECT_EQ(seen, std::vector<std::string>{"chatCreated"});

  // A reply without a chat, for a key the service does not hold, creates and announces nothing.
  fake_backend::scriptOnce("chat_createOneToOneChat", "{}");
  // Key 8 was never stored, so there is neither a chat in the reply nor a held record to return.
  EXPECT_FALSE(service->createOneToOneChat("", test_keys::chatKey(8), ""));
  EXPECT_EQ(seen.size(), 1u);
}

// A one-to-one chat the backend refuses to create is one error line with the error's
// text, and nothing is stored or announced.
TEST_F(GroupChats, AOneToOneChatTheBackendRefusesIsLoggedAndNotAnnounced) {
  fake_backend::scriptError("chat_createOneToOneChat", -32000, "refused");
  EXPECT_FALSE(service->createOneToOneChat("", "0xabc", ""));
  const std::string text = console();
  std::string line;
  // Walks the text line by line. The last line may lack a newline, so its end is set to the size
  // of the text, and at then becomes larger than the size and ends the loop. If several lines
  // carry the topic, the last one is kept.
  for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string candidate = text.substr(at, end - at);
    if (candidate.find("topic=chat-service") != std::string::npos) line = candidate;
  }
  // Searching backwards from position 0 can match only at the start, so this checks that the line
  // begins with ERR.
  EXPECT_EQ(line.rfind("ERR", 0), 0u) << text;
  EXPECT_NE(line.find(" error: "), std::string::npos) << text;
  EXPECT_NE(line.find("errDesription="), std::string::npos) << text;
  EXPECT_NE(line.find("refused"), std::string::npos) << text;
  EXPECT_TRUE(seen.empty());
}

// A group chat's reply with one message nested past the reader's depth costs that
// message only: the reply is read without it, with one warning, and the chat and
// the other messages arrive, whichever group action brought it.
TEST_F(GroupChats, AReplyWithAMessageNestedTooDeepLosesOnlyThatMessage) {
  std::string deep = R"({"id":"m2","chatId":"g","parsedText":)";
  // Each round opens one array and one object, so 300 rounds nest 600 levels around the innermost
  // empty array. The second loop closes exactly as many.
  for (int i = 0; i < 300; ++i) deep += R"([{"type":"paragraph","children":)";
  deep += "[]";
  for (int i = 0; i < 300; ++i) deep += "}]";
  deep += "}";
  // The deep message stands between two ordinary ones, so both the part before it and the part
  // after it must survive its removal.
  const std::string messages =
      R"("messages":[{"id":"m1","chatId":"g","text":"one"},)" + deep + R"(,{"id":"m3","chatId":"g","text":"three"}])";
  const std::string chat = R"({"id":"g","chatType":3,"active":true,"name":"Read"})";
  std::vector<std::string> sent;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args& args) {
    sent.push_back(static_cast<const MessageSendingSuccessArgs&>(args).message.id);
  });
  // Each row holds the backend method, its reply, the action that triggers it and the message ids
  // expected to be announced. Creating and leaving a group announce none of the reply's messages,
  // so their lists are empty.
  const struct {
    const char* method;
    std::string reply;
    std::function<void()> act;
    std::vector<std::string> sent;
  } cases[] = {
      {"chat_addMembers", R"({"chat":)" + chat + "," + messages + "}",
       [this] { service->addGroupMembers("", "g", {"0xc"}); }, {"m1", "m3"}},
      {"chat_removeMember", R"({"chat":)" + chat + "," + messages + "}",
       [this] { service->removeMemberFromGroupChat("", "g", "0xa"); }, {"m1", "m3"}},
      {"chat_editChat", R"({"chats":[)" + chat + "]," + messages + "}",
       [this] { service->updateGroupChatDetails("", "g", "Read", "#123", R"({"imagePath":"/a.png","cropRect":{"x":0,"y":0,"width":1,"height":1}})"); },
       {"m1", "m3"}},
      {"chat_createGroupChat", R"({"chat":)" + chat + "," + messages + "}",
       [this] { service->createGroupChat("", "Read", std::vector<std::string>{"0xa"}); }, {}},
      {"zephelext_leaveGroupChat", R"({"chats":[)" + chat + "]," + messages + "}",
       [this] { service->leaveChat("g"); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Puts the name back to "Old" before each action, so that finding "Read" afterwards proves the
    // chat of this reply was stored.
    service->updateOrAddChat(records::messages::toChatDto(Json::parse(R"({"id":"g","name":"Old","chatType":3,"active":true})")));
    fake_backend::script(c.method, c.reply);
    // Leaving a chat also deactivates it in the backend, so that call needs an answer too.
    fake_backend::script("zephelext_deactivateChat", "{}");
    clearConsole();
    sent.clear();
    c.act();
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(consoleLinesWith("a message nested too deep to read is left out").size(), 1u) << console();
    EXPECT_EQ(consoleLinesWith("ERR").size(), 0u) << console();
    if (std::string(c.method) != "zephelext_leaveGroupChat") EXPECT_EQ(service->getChatById("g").name, "Read");
  }
  // Holds because leaving is the last row: any row after it would store the chat again.
  EXPECT_TRUE(service->getChatById("g").id.empty());
}

TEST_F(GroupChats, KeyListsFromTheInterface) {
  // An entry that is not a string becomes an empty one in its place, so the others keep their
  // positions. JSON that is not an array gives an empty list.
  EXPECT_EQ(chat::parsePubKeyList(R"(["a",1,"b"])"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(chat::parsePubKeyList(R"({"a":"b"})").empty());
}

}  // namespace
