// What the local backend tells the client when a change to a message changes its chat:
// an edit or a deletion of the chat's newest message comes back as a "messages.new"
// signal with the chat, whose last message is the edited text, the newest message left
// after a deletion, or none; so do the channels that lose a member's messages, with
// their newest message left and their unread counts; and the links of a text, own or a
// peer's, are link children of its parsed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/local/messaging.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class ChangedChats : public MessagingProfile {
 protected:
  ChangedChats() : MessagingProfile("veltrix-changed-chats", "0x" + std::string(64, 'd')) {}

  json edit(const json& message, const std::string& text) {
    return result("zephelext_editMessage", json::array({{{"id", message["id"]}, {"text", text}}}));
  }
  json remove(const json& message) { return result("zephelext_deleteMessageAndSend", json::array({message["id"]})); }
  // The chat of the first "messages.new" since the last clearSignals that lists it.
  json announced(const std::string& chatId, std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    const json event = waitFor(
        "messages.new",
        [&](const json& e) { return e.contains("chats") && !e["chats"].empty() && e["chats"][0]["id"] == chatId; },
        wait);
    return event.is_null() ? json() : event["chats"][0];
  }
};

TEST_F(ChangedChats, EditingOrDeletingTheNewestMessageAnnouncesTheChatWithItsNewLastMessage) {
  const std::string chat = quietChat("nobody who answers");
  const json first = send(chat, "first");
  const json second = send(chat, "second");

  clearSignals();
  edit(second, "second, edited");
  json told = announced(chat);
  ASSERT_FALSE(told.is_null());
  EXPECT_EQ(told["lastMessage"]["id"], second["id"]);
  EXPECT_EQ(told["lastMessage"]["text"], "second, edited");
  EXPECT_GT(told["lastMessage"]["editedAt"].get<std::int64_t>(), 0);
  EXPECT_EQ(told["active"], true);
  EXPECT_EQ(told["chatType"], 1);

  // The deleted newest message gives way to the one before it.
  clearSignals();
  remove(second);
  told = announced(chat);
  ASSERT_FALSE(told.is_null());
  EXPECT_EQ(told["lastMessage"]["id"], first["id"]);
  EXPECT_EQ(told["lastMessage"]["text"], "first");
  EXPECT_EQ(told, chatNamed(chat));

  // With nothing left, the chat has no last message.
  clearSignals();
  remove(first);
  told = announced(chat);
  ASSERT_FALSE(told.is_null());
  EXPECT_FALSE(told.contains("lastMessage")) << told.dump();

  // Kept so: the profile opened again lists the chat without a last message.
  reopen();
  EXPECT_FALSE(chatNamed(chat).contains("lastMessage")) << chatNamed(chat).dump();
}

TEST_F(ChangedChats, AChangeThatLeavesTheChatAsItWasAnnouncesNothing) {
  const std::string chat = quietChat("nobody who answers");
  const json older = send(chat, "older");
  const json newer = send(chat, "newer");
  const json before = chatNamed(chat);

  clearSignals();
  edit(older, "older, edited");
  remove(older);
  EXPECT_TRUE(announced(chat, std::chrono::milliseconds(300)).is_null());
  EXPECT_EQ(chatNamed(chat)["lastMessage"], before["lastMessage"]);
  // A refused change neither.
  EXPECT_EQ(call("zephelext_deleteMessageAndSend", json::array({older["id"]}))["error"]["code"], -32000);
  EXPECT_TRUE(announced(chat, std::chrono::milliseconds(200)).is_null());
  EXPECT_EQ(chatNamed(chat)["lastMessage"]["id"], newer["id"]);
}

// A member's messages deleted by a community's owner, one by one or all at once or with
// a ban, change the channels' last messages and unread counts: each channel whose record
// changed is announced as it now stands, the others are not.
TEST_F(ChangedChats, DeletingAMembersMessagesAnnouncesEveryChannelItChanged) {
  json request = {{"Membership", 1}, {"name", "Birds"}, {"description", "All about birds"}, {"color", "#88B0FF"}};
  const json community = result("zephelext_createCommunity", json::array({request}))["communities"][0];
  const std::string id = community["id"];
  const std::string general = id + community["chats"].begin().key();
  const json created = result("zephelext_createCommunityChat",
                              json::array({id, {{"permissions", {{"access", 1}}},
                                                {"identity", {{"display_name", "news"}, {"description", ""},
                                                              {"emoji", ""}, {"color", ""}}},
                                                {"category_id", ""},
                                                {"viewers_can_post_reactions", true},
                                                {"hide_if_permissions_not_met", false}}}));
  const std::string news = created["chats"][0]["id"];
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  const auto write = [&](const std::string& chat, const std::string& text) {
    return runAction("peerMessage", {{"chat", chat}, {"peer", "Nova"}, {"text", text}})[0]["event"]["messages"][0];
  };
  const json older = write(general, "older from Nova");
  const json mine = send(general, "mine");
  const json newest = write(general, "newest from Nova");
  write(news, "news from Nova");
  write(news, "again from Nova");
  ASSERT_EQ(chatNamed(general)["lastMessage"]["id"], newest["id"]);
  ASSERT_EQ(chatNamed(general)["unviewedMessagesCount"], 2);

  // The older message alone: general's last message stays, its unread count drops.
  clearSignals();
  result("zephelext_deleteCommunityMemberMessages",
         json::array({{{"communityId", id}, {"memberPubKey", nova},
                       {"messages", {{{"id", older["id"]}, {"chat_id", general}}}}, {"deleteAll", false}}}));
  json told = announced(general);
  ASSERT_FALSE(told.is_null());
  EXPECT_EQ(told["lastMessage"]["id"], newest["id"]);
  EXPECT_EQ(told["unviewedMessagesCount"], 1);
  EXPECT_TRUE(announced(news, std::chrono::milliseconds(200)).is_null()) << "news did not change";

  // All the rest: general shows the user's own message, news nothing; neither counts
  // an unread message.
  clearSignals();
  result("zephelext_deleteCommunityMemberMessages",
         json::array({{{"communityId", id}, {"memberPubKey", nova}, {"messages", json::array()}, {"deleteAll", true}}}));
  told = announced(general);
  ASSERT_FALSE(told.is_null());
  EXPECT_EQ(told["lastMessage"]["id"], mine["id"]);
  EXPECT_EQ(told["unviewedMessagesCount"], 0);
  EXPECT_EQ(told, chatNamed(general));
  told = announced(news);
  ASSERT_FALSE(told.is_null());
  EXPECT_FALSE(told.contains("lastMessage")) << told.dump();
  EXPECT_EQ(told["unviewedMessagesCount"], 0);

  // A ban that takes the member's messages announces the same way.
  const json last = write(news, "before the ban");
  ASSERT_EQ(chatNamed(news)["lastMessage"]["id"], last["id"]);
  clearSignals();
  result("zephelext_banUserFromCommunity",
         json::array({{{"communityId", id}, {"user", nova}, {"deleteAllMessages", true}}}));
  told = announced(news);
  ASSERT_FALSE(told.is_null());
  EXPECT_FALSE(told.contains("lastMessage")) << told.dump();
  EXPECT_TRUE(announced(general, std::chrono::milliseconds(200)).is_null()) << "general had none of them";
}

TEST_F(ChangedChats, TextsSplitIntoPlainAndLinkChildren) {
  const struct {
    std::string text;
    std::vector<std::pair<std::string, std::string>> children;  // (type, literal)
  } cases[] = {
      {"", {{"", ""}}},
      {"hi", {{"", "hi"}}},
      {"https://a.example", {{"link", "https://a.example"}}},
      {"see https://a.example/p?x=1, then", {{"", "see "}, {"link", "https://a.example/p?x=1"}, {"", ", then"}}},
      {"HTTP://B.example. and https://c.example/d",
       {{"link", "HTTP://B.example"}, {"", ". and "}, {"link", "https://c.example/d"}}},
      {"twice https://a.example https://a.example",
       {{"", "twice "}, {"link", "https://a.example"}, {"", " "}, {"link", "https://a.example"}}},
      {"xhttps://a.example ftp://a.example https://", {{"", "xhttps://a.example ftp://a.example https://"}}},
  };
  for (const auto& c : cases) {
    const json parsed = local_backend::messaging::parsedTextOf(c.text);
    ASSERT_EQ(parsed.size(), 1u) << c.text;
    EXPECT_EQ(parsed[0]["type"], "paragraph");
    const json& children = parsed[0]["children"];
    ASSERT_EQ(children.size(), c.children.size()) << c.text << ": " << parsed.dump();
    for (std::size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]["type"], c.children[i].first) << c.text << " #" << i;
      EXPECT_EQ(children[i]["literal"], c.children[i].second) << c.text << " #" << i;
      if (c.children[i].first == "link") EXPECT_EQ(children[i]["destination"], c.children[i].second) << c.text;
    }
  }
}

TEST_F(ChangedChats, APeersLinkIsALinkChildAsTheUsersIs) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  const json mine = send(m_echo, "see https://a.example/x.");
  const json answer = waitFor("messages.new", [&](const json& e) {
    return e.contains("messages") && !e["messages"].empty() && e["messages"][0]["from"] == m_echo;
  });
  ASSERT_FALSE(answer.is_null());
  const json& theirs = answer["messages"][0];
  EXPECT_EQ(theirs["text"], "echo: see https://a.example/x.");
  const json link{{"type", "link"}, {"literal", "https://a.example/x"}, {"destination", "https://a.example/x"}};
  for (const json* message : {&mine, &theirs}) {
    const json& children = (*message)["parsedText"][0]["children"];
    ASSERT_EQ(children.size(), 3u) << message->dump();
    EXPECT_EQ(children[1], link);
    EXPECT_EQ(children[2]["literal"], ".");
  }
  EXPECT_EQ(theirs["parsedText"][0]["children"][0]["literal"], "echo: see ");
  // Stored so, and edited texts are parsed alike.
  const json stored = result("zephelext_messageByMessageID", json::array({theirs["id"]}));
  EXPECT_EQ(stored["parsedText"], theirs["parsedText"]);
  const json edited = edit(mine, "now http://b.example");
  EXPECT_EQ(edited["messages"][0]["parsedText"][0]["children"][1]["destination"], "http://b.example");
}

}  // namespace
