// The simulated peers of the local backend: Echo's slash commands, the script of
// VELTRIX_STANDIN_SCRIPT, the inbox and its tool, each action's signal, and the
// relay that carries texts, requests and acceptances between two local profiles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_relay.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"
#include "tests/support/environment.h"

namespace {

namespace fs = std::filesystem;
using namespace local_backend_test;

class LocalPeers : public MessagingProfile {
 protected:
  LocalPeers() : MessagingProfile("veltrix-peers", "0x" + std::string(64, 'f')) {}
  void TearDown() override {
    test_env::clear("VELTRIX_STANDIN_SCRIPT");
    test_env::clear("VELTRIX_STANDIN_RELAY");
    MessagingProfile::TearDown();
  }
  json sendToEcho(const std::string& text) {
    return result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", text}}}))["messages"][0];
  }
  // The first "messages.new" whose first message has this text.
  static json messageSignal(const std::string& text) {
    return waitFor("messages.new", [&](const json& e) {
      return e.contains("messages") && !e["messages"].empty() && e["messages"][0]["text"] == text;
    });
  }
  fs::path inbox() { return m_dir / "standin" / "inbox"; }
  // Drops a file as the tool does: written under another name, then renamed, so the
  // backend, which reads the inbox every half second, never sees it half written.
  void drop(const std::string& name, const std::string& text) {
    const fs::path partial = inbox() / (name + ".part");
    std::ofstream(partial, std::ios::binary) << text;
    fs::rename(partial, inbox() / name);
  }
};

// A chat's time follows its latest message, sent or received: chat lists put the chat
// with the newest activity first by it.
TEST_F(LocalPeers, AChatsTimeFollowsItsLatestMessage) {
  const json created = result("chat_createOneToOneChat", json::array({"", m_echo, ""}))["chat"];
  const std::int64_t before = created["timestamp"];
  const json sent = result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "hi"}}}));
  const std::int64_t sentAt = sent["messages"][0]["timestamp"];
  EXPECT_GE(sentAt, before);
  EXPECT_EQ(sent["chats"][0]["timestamp"], sentAt);
  const json answer = messageSignal("echo: hi");
  ASSERT_FALSE(answer.is_null());
  EXPECT_EQ(answer["chats"][0]["timestamp"], answer["messages"][0]["timestamp"]);
  EXPECT_GE(answer["chats"][0]["timestamp"].get<std::int64_t>(), sentAt);
}

TEST_F(LocalPeers, EchoCommandsRunTheirActions) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));

  const json react = sendToEcho("/react 👍");
  const json reacted = waitFor("messages.new", [](const json& e) { return e.contains("emojiReactions"); });
  ASSERT_FALSE(reacted.is_null());
  EXPECT_EQ(reacted["emojiReactions"][0]["from"], m_echo);
  EXPECT_EQ(reacted["emojiReactions"][0]["emoji"], "👍");
  EXPECT_EQ(reacted["emojiReactions"][0]["messageId"], react["id"]);
  EXPECT_EQ(result("zephelext_emojiReactionsByChatIDMessageID", json::array({m_echo, react["id"]})).size(), 1u);

  const json pin = sendToEcho("/pin");
  const json pinned = waitFor("messages.new", [](const json& e) { return e.contains("pinMessages"); });
  ASSERT_FALSE(pinned.is_null());
  EXPECT_EQ(pinned["pinMessages"][0]["from"], m_echo);
  EXPECT_EQ(pinned["pinMessages"][0]["pinned"], true);
  EXPECT_EQ(pinned["pinMessages"][0]["message_id"], pin["id"]);
  EXPECT_EQ(result("zephelext_chatPinnedMessages", json::array({m_echo, "", 40}))["pinnedMessages"][0]["pinnedBy"], m_echo);

  sendToEcho("/history 3");
  const json history = messageSignal("history 3");
  ASSERT_FALSE(history.is_null());
  ASSERT_EQ(history["messages"].size(), 3u);
  // Newest first, as a page: the client reads the first as the chat's latest.
  EXPECT_EQ(history["messages"][0]["text"], "history 3");
  EXPECT_EQ(history["messages"][2]["text"], "history 1");
  EXPECT_GT(history["messages"][0]["clock"].get<std::int64_t>(), history["messages"][2]["clock"].get<std::int64_t>());
  EXPECT_EQ(history["chats"][0]["id"], m_echo);
  EXPECT_LT(history["messages"][0]["clock"].get<std::int64_t>(), react["clock"].get<std::int64_t>());
  for (const auto& m : history["messages"]) EXPECT_TRUE(m["seen"].get<bool>());

  sendToEcho("/contactRequest Nova Hi there");
  const json request = messageSignal("Hi there");
  ASSERT_FALSE(request.is_null());
  EXPECT_EQ(request["contacts"][0]["displayName"], "Nova");
  EXPECT_EQ(request["contacts"][0]["contactRequestState"], 3);
  EXPECT_EQ(request["messages"][0]["contentType"], 11);
  EXPECT_EQ(request["activityCenterNotifications"][0]["type"], 5);
  // Asking someone who asked first makes both mutual at once.
  const json asked = result("zephelext_sendContactRequest", json::array({{{"id", request["contacts"][0]["id"]}, {"message", "yes"}}}));
  EXPECT_EQ(asked["contacts"][0]["contactRequestState"], 1);

  const std::string orion = local_backend::ChatStore::peerKey("Orion");
  result("zephelext_sendContactRequest", json::array({{{"id", orion}, {"message", "add me"}}}));
  sendToEcho("/acceptRequest Orion");
  const json accepted = waitFor("messages.new", [&](const json& e) {
    return e.contains("contacts") && e["contacts"][0]["id"] == orion && e["contacts"][0]["hasAddedUs"] == true;
  });
  ASSERT_FALSE(accepted.is_null());
  EXPECT_EQ(accepted["contacts"][0]["added"], true);
  EXPECT_EQ(accepted["contacts"][0]["contactRequestState"], 1);
  // Asked by key alone, the peer still answers under its own name.
  EXPECT_EQ(accepted["contacts"][0]["displayName"], "Orion");

  sendToEcho("/peerMessage Nova hello world");
  const json fromNova = messageSignal("hello world");
  ASSERT_FALSE(fromNova.is_null());
  EXPECT_EQ(fromNova["chats"][0]["name"], "Nova");
  EXPECT_EQ(fromNova["chats"][0]["chatType"], 1);
  EXPECT_EQ(fromNova["chats"][0]["unviewedMessagesCount"], 1);
  // Nova is online while she writes, as a real peer's status would say.
  ASSERT_EQ(fromNova["statusUpdates"].size(), 1u);
  EXPECT_EQ(fromNova["statusUpdates"][0]["publicKey"], local_backend::ChatStore::peerKey("Nova"));
  EXPECT_EQ(fromNova["statusUpdates"][0]["statusType"], 1);

  sendToEcho(R"(/signal {"type":"echo.test","event":{"n":2}})");
  EXPECT_EQ(waitFor("echo.test"), json({{"n", 2}}));

  // A command that names no action is echoed; one that fails says why.
  sendToEcho("/nosuchthing 1");
  const json echoed = messageSignal("echo: /nosuchthing 1");
  ASSERT_FALSE(echoed.is_null());
  // Echo's answer says that Echo is online, and nothing of the user's own status.
  ASSERT_EQ(echoed["statusUpdates"].size(), 1u);
  EXPECT_EQ(echoed["statusUpdates"][0]["publicKey"], echoed["messages"][0]["from"]);
  sendToEcho("/react");
  EXPECT_FALSE(messageSignal("echo: peerReaction failed: a reaction needs an emoji").is_null());
}

TEST_F(LocalPeers, ScriptLinesRunAtTheirTimesAfterLogin) {
  const fs::path script = m_dir / "script.jsonl";
  std::ofstream(script) << R"({"at":0,"do":"signal","signal":{"type":"test.scripted","event":{"n":1}}})" "\n"
                        << "not an action\n\n"
                        << R"({"at":5,"do":"signal","signal":{"event":{},"type":"test.badorder"}})" "\n"
                        << R"({"at":10,"do":"peerMessage","peer":"Nova","text":"from the script"})" "\n"
                        << R"({"at":20,"do":"signal","signal":"{\"type\":\"test.done\",\"event\":{}}"})" "\n";
  test_env::set("VELTRIX_STANDIN_SCRIPT", script.c_str());
  reopen();
  EXPECT_EQ(waitFor("test.scripted"), json({{"n", 1}}));
  const json message = messageSignal("from the script");
  ASSERT_FALSE(message.is_null());
  EXPECT_EQ(message["chats"][0]["name"], "Nova");
  EXPECT_FALSE(waitFor("test.done").is_null());
  // A signal whose "type" does not come first is not sent.
  EXPECT_TRUE(waitFor("test.badorder", [](const json&) { return true; }, std::chrono::milliseconds(0)).is_null());
  // The message is stored, with the id of its line (the fifth).
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  const json stored = result("zephelext_chatMessages", json::array({nova, "", 20}))["messages"][0];
  EXPECT_EQ(stored["text"], "from the script");
  EXPECT_EQ(stored["id"], "0x" + keykit::toHex(keykit::keccak256(m_keyUid + "5")));
}

// A peer names its chat by its chat key: a script line whose key is none (or whose
// chat is unknown) is refused as the client's own request for such a chat is, and no
// chat or message of it is stored or announced.
TEST_F(LocalPeers, AScriptedChatThatIsNoChatKeyIsRefusedAndNeverListed) {
  const fs::path script = m_dir / "script.jsonl";
  std::ofstream(script) << R"({"at":0,"do":"peerMessage","peerKey":"not-a-key","text":"from no key"})" "\n"
                        << R"({"at":0,"do":"peerMessage","peer":"Nova","chat":"not-a-key","text":"into no chat"})" "\n"
                        << R"({"at":0,"do":"contactRequest","peerKey":"not-a-key","text":"no key asks"})" "\n"
                        << R"({"at":0,"do":"peerReaction","peerKey":"not-a-key","emoji":"x"})" "\n"
                        << R"({"at":10,"do":"signal","signal":{"type":"test.done","event":{}}})" "\n";
  test_env::set("VELTRIX_STANDIN_SCRIPT", script.c_str());
  testing::internal::CaptureStderr();
  reopen();
  const bool done = !waitFor("test.done").is_null();
  // The lines run in order on one thread: their refusals are written before the last.
  const std::string refusals = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done);
  for (const char* action : {"peerMessage", "contactRequest", "peerReaction"})
    EXPECT_NE(refusals.find(std::string("peer action ") + action + " failed: not a public key: not-a-key"),
              std::string::npos)
        << refusals;
  EXPECT_NE(refusals.find("peer action peerMessage failed: chat not found: not-a-key"), std::string::npos) << refusals;
  for (const char* text : {"from no key", "into no chat", "no key asks"})
    EXPECT_TRUE(waitFor("messages.new", [&](const json& e) { return e.dump().find(text) != std::string::npos; },
                        std::chrono::milliseconds(0))
                    .is_null())
        << text;
  for (const json& chat : result("zephelext_activeChats", json::array()))
    EXPECT_NE(chat.value("id", std::string()), "not-a-key") << chat.dump();
  // The client asking for that chat is refused the same way.
  const json refused = call("chat_createOneToOneChat", json::array({"", "not-a-key", ""}));
  ASSERT_TRUE(refused.contains("error")) << refused.dump();
  EXPECT_EQ(refused["error"]["code"], -32000);
  EXPECT_EQ(refused["error"]["message"], "not a public key: not-a-key");
}

TEST_F(LocalPeers, InboxFilesRunAndGo) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  const json mine = sendToEcho("quote me");
  fs::create_directories(inbox());
  drop("000.json", "junk");
  drop("001.json", R"({"do":"peerMessage","args":["Vega","from","the","inbox"]})");
  drop("002.json",
       json{{"do", "peerMessage"}, {"peer", "Echo"}, {"text", "a reply"}, {"responseTo", mine["id"]}}.dump());
  // Values nested too deep to write out are refused with their file; the next file runs.
  drop("003.json", R"({"do":"signal","signal":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
  drop("004.json", R"({"do":"signal","signal":{"type":"test.after","event":{}}})");
  const json vega = messageSignal("from the inbox");
  ASSERT_FALSE(vega.is_null());
  EXPECT_EQ(vega["chats"][0]["name"], "Vega");
  // Vega writes for the first time: her contact comes along; Echo is known already.
  ASSERT_EQ(vega.value("contacts", json::array()).size(), 1u);
  EXPECT_EQ(vega["contacts"][0]["displayName"], "Vega");
  EXPECT_EQ(vega["contacts"][0]["id"], local_backend::ChatStore::peerKey("Vega"));
  const json reply = messageSignal("a reply");
  ASSERT_FALSE(reply.is_null());
  EXPECT_FALSE(reply.contains("contacts"));
  EXPECT_EQ(reply["messages"][0]["responseTo"], mine["id"]);
  EXPECT_EQ(reply["messages"][0]["quotedMessage"]["text"], "quote me");
  EXPECT_FALSE(waitFor("test.after").is_null());
  EXPECT_TRUE(fs::is_empty(inbox()));
}

// A refused inbox file is named with the limit it hit, so that whoever dropped it
// knows what to mend.
TEST_F(LocalPeers, ARefusedInboxFileSaysWhichLimitItHit) {
  fs::create_directories(inbox());
  drop("000.json", R"({"do":"news","title":")" + std::string(10 << 20, 'a') + "\"}");
  drop("001.json", R"({"do":"signal","signal":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
  drop("002.json", "{\"do\":\"news\",\"title\":\"\xff\xfe\"}");
  drop("003.json", R"({"do":"signal","signal":{"type":"test.after","event":{}}})");
  testing::internal::CaptureStderr();
  // The files go in name order: once the last one ran, the others were judged.
  const bool ran = !waitFor("test.after").is_null();
  const std::string lines = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ran);
  EXPECT_NE(lines.find("000.json holds no action: it is larger than 1048576 bytes (10485784)"), std::string::npos) << lines;
  EXPECT_NE(lines.find("001.json holds no action: it nests deeper than 64 levels"), std::string::npos) << lines;
  EXPECT_NE(lines.find("002.json holds no action: it is not UTF-8"), std::string::npos) << lines;
}

TEST_F(LocalPeers, TheToolDropsAnActionIntoTheInbox) {
  const std::string command = "VELTRIX_STANDIN_INBOX='" + inbox().string() + "' '" VELTRIX_STANDIN_SEND
                              "' contactRequest Orion 'let us talk' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const json request = messageSignal("let us talk");
  ASSERT_FALSE(request.is_null());
  EXPECT_EQ(request["contacts"][0]["displayName"], "Orion");
  EXPECT_EQ(request["contacts"][0]["contactRequestState"], 3);
  // Without an action name the tool refuses and writes nothing.
  EXPECT_NE(std::system(("VELTRIX_STANDIN_INBOX='" + inbox().string() + "' '" VELTRIX_STANDIN_SEND "' 2> /dev/null").c_str()), 0);
}

// The reader takes relayed files in name order, the clock first: actions sent within one
// millisecond still lie in the order they were sent.
TEST_F(LocalPeers, RelayedActionsSentInOneMillisecondKeepTheirOrder) {
  const fs::path relayDir = m_dir / "relay";
  test_env::set("VELTRIX_STANDIN_RELAY", relayDir.c_str());
  const std::string bea = local_backend::ChatStore::peerKey("profile Bea");
  local_backend::MethodContext context(local_backend::Backend::instance());
  std::vector<std::string> sent;
  for (int n = 0; n < 40; ++n) {
    sent.push_back("text " + std::to_string(n));
    local_backend::relay::send(context, json{{"id", bea}}, json{{"do", "peerMessage"}, {"text", sent.back()}});
  }
  std::vector<std::string> waiting;
  for (const fs::path& file : local_backend::relay::waiting(bea)) {
    std::ifstream in(file);
    waiting.push_back(json::parse(in).value("text", std::string()));
  }
  EXPECT_EQ(waiting, sent);
}

TEST_F(LocalPeers, TheRelayCarriesTextsRequestsAndAcceptancesBetweenTwoProfiles) {
  const fs::path relayDir = m_dir / "relay";
  test_env::set("VELTRIX_STANDIN_RELAY", relayDir.c_str());
  const std::string me = m_me;
  // The second profile, with its own chat key, logged in after the first one.
  const std::string beaUid = "0x" + std::string(64, '1');
  const std::string bea = local_backend::ChatStore::peerKey("profile Bea");
  auto& backend = local_backend::Backend::instance();
  backend.profiles().put(beaUid, json{{"name", "Bea"}, {"timestamp", 1}, {"key-uid", beaUid}, {"images", json::array()},
                                      {"colorId", 2}, {"kdfIterations", 256000}, {"quillet-pairing", ""}});
  const auto loginAs = [&](const std::string& keyUid, const std::string& key, const std::string& name) {
    take(Logout());
    clearSignals();
    backend.activate(keyUid);
    result("settings_saveSetting", json::array({"public-key", key}));
    result("settings_saveSetting", json::array({"display-name", name}));
  };

  // The first profile opens a chat with Bea's key, writes to her, then asks her.
  result("chat_createOneToOneChat", json::array({"", bea, ""}));
  result("zephelext_sendChatMessage", json::array({{{"chatId", bea}, {"text", "hello Bea"}}}));
  result("zephelext_sendContactRequest", json::array({{{"id", bea}, {"message", "hi Bea"}}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(relayDir / bea), fs::directory_iterator()), 2);

  loginAs(beaUid, bea, "Bea");
  // The text makes the chat and a contact Bea has not added.
  const json text = messageSignal("hello Bea");
  ASSERT_FALSE(text.is_null());
  EXPECT_EQ(text["chats"][0]["id"], me);
  EXPECT_EQ(text["chats"][0]["name"], "Me");
  ASSERT_EQ(text["contacts"].size(), 1u);
  EXPECT_EQ(text["contacts"][0]["id"], me);
  EXPECT_EQ(text["contacts"][0]["added"], false);
  const json request = messageSignal("hi Bea");
  ASSERT_FALSE(request.is_null());
  EXPECT_EQ(request["contacts"][0]["id"], me);
  EXPECT_EQ(request["contacts"][0]["displayName"], "Me");
  EXPECT_EQ(request["contacts"][0]["contactRequestState"], 3);
  // Bea accepts and answers.
  result("zephelext_acceptContactRequest", json::array({{{"id", me}}}));
  result("zephelext_sendChatMessage", json::array({{{"chatId", me}, {"text", "hi back"}}}));

  // Another profile's files only bring texts, requests and acceptances from their
  // sender into the sender's own chat.
  fs::create_directories(relayDir / me);
  std::ofstream(relayDir / me / "00000000000000000001-a.json")
      << json{{"do", "signal"}, {"peerKey", bea}, {"signal", {{"type", "relay.forged"}, {"event", json::object()}}}}.dump();
  std::ofstream(relayDir / me / "00000000000000000002-b.json")
      << json{{"do", "peerMessage"}, {"peer", "Bea"}, {"peerKey", bea}, {"text", "somewhere else"}, {"chat", "0xgroup"}}.dump();

  loginAs(m_keyUid, me, "Me");
  const json accepted = waitFor("messages.new", [&](const json& e) {
    return e.contains("contacts") && e["contacts"][0]["id"] == bea && e["contacts"][0]["hasAddedUs"] == true;
  });
  ASSERT_FALSE(accepted.is_null());
  EXPECT_EQ(accepted["contacts"][0]["contactRequestState"], 1);
  const json answer = messageSignal("hi back");
  ASSERT_FALSE(answer.is_null());
  EXPECT_EQ(answer["chats"][0]["id"], bea);
  EXPECT_TRUE(fs::is_empty(relayDir / me));
  const json elsewhere = messageSignal("somewhere else");
  ASSERT_FALSE(elsewhere.is_null());
  EXPECT_EQ(elsewhere["chats"][0]["id"], bea);
  EXPECT_TRUE(waitFor("relay.forged", [](const json&) { return true; }, std::chrono::milliseconds(0)).is_null());
}

}  // namespace
