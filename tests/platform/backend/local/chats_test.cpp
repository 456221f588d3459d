// Chats, messages and contacts of the local backend through its C exports: the
// seeded Echo, opening and sending with its answer, the contact-request actions,
// group changes, and the error answers for unknown chats and texts that are no key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

using namespace local_backend_test;

class LocalChats : public MessagingProfile {
 protected:
  LocalChats() : MessagingProfile("veltrix-chats", "0x" + std::string(64, 'd')) {}
};

TEST_F(LocalChats, EchoIsAMutualContactWithoutAChat) {
  const json contacts = result("zephelext_contacts", json::array());
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0]["id"], m_echo);
  EXPECT_EQ(contacts[0]["displayName"], "Echo");
  EXPECT_TRUE(contacts[0]["added"].get<bool>() && contacts[0]["hasAddedUs"].get<bool>());
  EXPECT_EQ(contacts[0]["compressedKey"].get<std::string>().substr(0, 5), "zQ3sh");
  EXPECT_EQ(result("zephelext_activeChats", json::array()), json::array());
}

// The chat and contact lists answer their records as stored, in a reply of exactly
// "jsonrpc", "id" and "result", byte for byte what writing the records' trees gives:
// texts with quotes, escapes, control characters and non-ASCII, numbers, nesting, and
// the empty list.
TEST_F(LocalChats, TheChatAndContactListsAnswerTheirStoredRecordsInTheReplysThreeMembers) {
  auto rawCall = [](const char* method) {
    std::string request = json{{"jsonrpc", "2.0"}, {"id", 41}, {"method", method}, {"params", json::array()}}.dump();
    return take(CallPrivateRPC(request.data()));
  };
  auto replyOf = [](const json& result) { return json{{"jsonrpc", "2.0"}, {"id", 41}, {"result", result}}.dump(); };
  EXPECT_EQ(rawCall("zephelext_activeChats"), replyOf(json::array()));

  local_backend::ChatStore store(local_backend::Backend::instance().activeProfile());
  const json chats = json::array({
      {{"id", "0x04aa"}, {"name", "Nova \u00ab\"n\"\u00bb"}, {"active", true}, {"unviewedMessagesCount", 3},
       {"lastMessage", {{"text", "a \\ b\n\tc \xc3\xa9 \xf0\x9f\x98\x80 \x01"}, {"clock", 1766900000123}, {"ratio", 0.1}}}},
      {{"id", "0x04bb"}, {"name", ""}, {"active", true}, {"members", json::array({{{"id", "x"}, {"admin", false}}})}},
  });
  for (const json& chat : chats) store.putChat(chat);
  store.putChat({{"id", "0x04cc"}, {"name", "closed"}, {"active", false}});
  EXPECT_EQ(rawCall("zephelext_activeChats"), replyOf(chats));

  json contacts = json::array();
  for (const json& contact : store.contacts()) contacts.push_back(contact);
  ASSERT_EQ(contacts.size(), 1u);  // Echo
  const json nova = {{"id", "0x04aa"}, {"displayName", "N\"ova\" \xc3\xa9"}, {"added", true}};
  store.putContact(nova);
  contacts.push_back(nova);
  EXPECT_EQ(rawCall("zephelext_contacts"), replyOf(contacts));
}

// The two long reads of a login answer while another call holds the store in an open
// transaction, with what was committed before it: the chat and contact it writes are
// listed once it has committed.
TEST_F(LocalChats, TheChatAndContactListsAnswerBesideAnOpenTransactionWithWhatWasCommitted) {
  const std::string committed = quietChat("committed before");
  const std::string pending = local_backend::ChatStore::peerKey("written in the open transaction");
  auto idsOf = [](const json& records) {
    std::vector<std::string> ids;
    for (const json& record : records) ids.push_back(record.value("id", std::string()));
    return ids;
  };
  std::future<json> chats;
  std::future<json> contacts;
  local_backend::Backend::instance().runLocked([&](local_backend::MethodContext& c) {
    local_backend::ChatStore store(c.profile());
    store.putChat({{"id", pending}, {"name", "pending"}, {"active", true}});
    store.putContact(local_backend::ChatStore::contactOf(pending, "pending"));
    chats = std::async(std::launch::async, [] { return result("zephelext_activeChats", json::array()); });
    contacts = std::async(std::launch::async, [] { return result("zephelext_contacts", json::array()); });
    // A read that waited for the store would answer only once this body has returned.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    EXPECT_EQ(chats.wait_until(deadline), std::future_status::ready);
    EXPECT_EQ(contacts.wait_until(deadline), std::future_status::ready);
    return json();
  });
  EXPECT_EQ(idsOf(chats.get()), std::vector<std::string>({committed}));
  EXPECT_EQ(idsOf(contacts.get()), std::vector<std::string>({m_echo}));
  EXPECT_EQ(idsOf(result("zephelext_activeChats", json::array())), std::vector<std::string>({committed, pending}));
  EXPECT_EQ(idsOf(result("zephelext_contacts", json::array())), std::vector<std::string>({m_echo, pending}));
}

// A read method of this test that holds its connection until released.
struct HeldRead {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
};
HeldRead& heldRead() {
  static HeldRead held;
  return held;
}
const local_backend::MethodRegistration kHeldReadMethod{
    {"test_heldRead", [](local_backend::MethodContext&, const json&) { return json::array(); }}};
const local_backend::ReadMethodRegistration kHeldRead{{"test_heldRead", [](local_backend::SqliteDb&) {
                                                         HeldRead& held = heldRead();
                                                         std::unique_lock lock(held.mutex);
                                                         held.entered = true;
                                                         held.changed.notify_all();
                                                         held.changed.wait(lock, [&] { return held.released; });
                                                         return std::string("[]");
                                                       }}};

// Reads beside each other each have a connection of their own: the chats read answers
// while another read is still running.
TEST_F(LocalChats, TheChatListAnswersBesideAReadStillRunning) {
  const std::string committed = quietChat("committed before");
  HeldRead& held = heldRead();
  std::future<json> first = std::async(std::launch::async, [] { return result("test_heldRead", json::array()); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  {
    std::unique_lock lock(held.mutex);
    ASSERT_TRUE(held.changed.wait_until(lock, deadline, [&] { return held.entered; }));
  }
  std::future<json> chats = std::async(std::launch::async, [] { return result("zephelext_activeChats", json::array()); });
  EXPECT_EQ(chats.wait_until(deadline), std::future_status::ready);
  {
    std::lock_guard lock(held.mutex);
    held.released = true;
  }
  held.changed.notify_all();
  EXPECT_EQ(first.get(), json::array());
  const json listed = chats.get();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["id"], committed);
}

// An idle read-only connection keeps none of the pages its read cached: with thousands
// of chats they stayed resident beside the writer's own.
TEST_F(LocalChats, AReadLeavesItsConnectionWithoutTheCachedPages) {
  for (int i = 0; i < 20; ++i) quietChat("peer " + std::to_string(i));
  local_backend::ProfileDb& profile = local_backend::Backend::instance().activeProfile();
  long long whileReading = 0;
  profile.read([&](local_backend::SqliteDb& db) {
    const std::string text = local_backend::ChatStore::activeChatsText(db);
    whileReading = db.cachedBytes();
    return text;
  });
  const std::string afterwards = profile.read([](local_backend::SqliteDb& db) { return std::to_string(db.cachedBytes()); });
  EXPECT_GT(whileReading, 0);
  EXPECT_LT(std::stoll(afterwards), whileReading);
}

TEST_F(LocalChats, OpenSendAndGetTheEcho) {
  const json created = result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  EXPECT_EQ(created["chat"]["name"], "Echo");
  EXPECT_EQ(created["chat"]["chatType"], 1);
  std::vector<std::int64_t> clocks;
  for (const char* text : {"a", "b", "c"}) {
    const json sent = result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", text}, {"contentType", 1}}}));
    ASSERT_EQ(sent["messages"].size(), 1u);
    EXPECT_EQ(sent["chats"][0]["lastMessage"]["text"], text);
    clocks.push_back(sent["messages"][0]["clock"].get<std::int64_t>());
  }
  EXPECT_LT(clocks[0], clocks[1]);
  EXPECT_LT(clocks[1], clocks[2]);
  const json echoed = waitFor("messages.new", [](const json& e) {
    return e.contains("messages") && e["messages"][0]["text"] == "echo: c";
  });
  ASSERT_FALSE(echoed.is_null());
  EXPECT_EQ(echoed["chats"][0]["unviewedMessagesCount"], 3);
  EXPECT_FALSE(waitFor("envelope.sent").is_null());
  EXPECT_FALSE(waitFor("message.delivered").is_null());
  // The chat stays active and is there on the next load.
  const json chats = result("zephelext_activeChats", json::array());
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(chats[0]["id"], m_echo);
}

TEST_F(LocalChats, ContactRequestsFromPeers) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "/contactRequest Nova"}}}));
  const json request = waitFor("messages.new", [](const json& e) { return e.contains("contacts"); });
  ASSERT_FALSE(request.is_null());
  const std::string nova = request["contacts"][0]["id"];
  EXPECT_EQ(request["contacts"][0]["contactRequestState"], 3);
  EXPECT_EQ(request["messages"][0]["contentType"], 11);
  EXPECT_EQ(request["activityCenterNotifications"][0]["type"], 5);
  // The request is kept, for the client to show its text after a restart; no one else
  // sent one.
  const json latest = result("zephelext_getLatestContactRequestForContact", json::array({nova}));
  ASSERT_EQ(latest["messages"].size(), 1u);
  EXPECT_EQ(latest["messages"][0]["text"], "Please add me");
  EXPECT_EQ(latest["messages"][0]["from"], nova);
  EXPECT_EQ(result("zephelext_getLatestContactRequestForContact", json::array({m_echo}))["messages"], json::array());
  const json accepted = result("zephelext_acceptLatestContactRequestForContact", json::array({{{"id", nova}}}));
  EXPECT_TRUE(accepted["contacts"][0]["added"].get<bool>());
  EXPECT_EQ(accepted["messages"], json::array());
  const json blocked = result("zephelext_blockContact", json::array({nova}));
  EXPECT_TRUE(blocked["contacts"][0]["blocked"].get<bool>());
  bool stillBlocked = false;
  for (const auto& c : result("zephelext_contacts", json::array()))
    if (c["id"] == nova) stillBlocked = c["blocked"].get<bool>();
  EXPECT_TRUE(stillBlocked);
  EXPECT_EQ(result("zephelext_requestContactInfoFromMailserver", json::array({nova}))["id"], nova);
}

TEST_F(LocalChats, GroupChatsChangeAndAreLeft) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "/groupChat Team Nova Orion"}}}));
  const json group = waitFor("messages.new", [](const json& e) { return e.contains("chats") && e["chats"][0]["chatType"] == 3; });
  ASSERT_FALSE(group.is_null());
  const std::string id = group["chats"][0]["id"];
  for (const auto& member : group["chats"][0]["members"]) EXPECT_TRUE(member.contains("admin"));
  // The peers come along with their names, in member order.
  ASSERT_TRUE(group.contains("contacts")) << group.dump();
  ASSERT_EQ(group["contacts"].size(), 2u);
  EXPECT_EQ(group["contacts"][0]["displayName"], "Nova");
  EXPECT_EQ(group["contacts"][0]["id"], group["chats"][0]["members"][0]["id"]);
  EXPECT_EQ(group["contacts"][1]["displayName"], "Orion");
  const std::string echo = m_echo;
  EXPECT_EQ(result("chat_addMembers", json::array({"", id, {echo}}))["chat"]["members"].size(), 4u);
  // A member added twice, or a key given twice, is listed once; Nova stays admin.
  const std::string nova = group["contacts"][0]["id"];
  const json again = result("chat_addMembers", json::array({"", id, {echo, nova, echo}}))["chat"]["members"];
  ASSERT_EQ(again.size(), 4u);
  EXPECT_TRUE(again[0]["admin"].get<bool>());
  EXPECT_EQ(result("chat_removeMember", json::array({"", id, echo}))["chat"]["members"].size(), 3u);
  result("zephelext_muteChatV2", json::array({{{"chatId", id}, {"mutedType", 1}}}));
  result("zephelext_clearHistory", json::array({{{"id", id}}}));
  result("zephelext_leaveGroupChat", json::array({id, true}));
  for (const auto& chat : result("zephelext_activeChats", json::array())) EXPECT_NE(chat["id"], id);
}

TEST_F(LocalChats, UnknownChatsAndTextsThatAreNoKeysAreErrors) {
  const struct {
    const char* method;
    json params;
  } cases[] = {
      {"zephelext_sendChatMessage", json::array({{{"chatId", "nochat"}, {"text", "x"}}})},
      {"chat_createOneToOneChat", json::array({"", "nobody", ""})},
      {"zephelext_blockContact", json::array({"0x1234"})},
      {"zephelext_muteChatV2", json::array({{{"chatId", "nochat"}, {"mutedType", 1}}})},
      {"zephelext_requestContactInfoFromMailserver", json::array({"0x04ff"})},
  };
  for (const auto& c : cases) {
    const json reply = call(c.method, c.params);
    ASSERT_TRUE(reply.contains("error")) << c.method << ": " << reply.dump();
    EXPECT_EQ(reply["error"]["code"], -32000) << c.method;
  }
}

}  // namespace
