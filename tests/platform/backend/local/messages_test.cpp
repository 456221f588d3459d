// Stored messages of the local backend through its C exports: pages behind a
// cursor to the end of a chat, reactions, pins, read marks with their counts,
// edits, deletions and resends, the link plan and previews, and the group chat
// calls; each change is still there after logging in again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/backend/local/messaging.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Both strings differ from those of the message search tests, so the two suites do not name the
// same profile.
class LocalMessages : public MessagingProfile {
 protected:
  LocalMessages() : MessagingProfile("veltrix-messages", "0x" + std::string(64, 'e')) {}
};

TEST_F(LocalMessages, A45MessageChatPagesNewestFirstToItsEnd) {
  const std::string chat = quietChat();
  std::vector<std::string> sent;
  // 45 messages at 20 a page make pages of 20, 20 and 5. Keeping the ids in sending order lets the
  // pages be checked against them below.
  for (int i = 1; i <= 45; ++i) sent.push_back(send(chat, "m" + std::to_string(i))["id"]);
  // Follows the cursor from the empty string, which asks for the newest page, until a page answers
  // with an empty one. Returns the ids in the order seen and the cursor of each page, so that it
  // can be run again after the login.
  const auto pageAll = [&] {
    std::vector<std::string> seen;
    std::vector<std::string> cursors;
    std::string cursor;
    // Three rounds are enough for 45 messages; the limit of five keeps a cursor that never becomes
    // empty from looping forever.
    for (int round = 0; round < 5; ++round) {
      const json page = result("zephelext_chatMessages", json::array({chat, cursor, 20}));
      for (const auto& m : page["messages"]) seen.push_back(m["id"]);
      if (!page["messages"].empty()) {
        const json& oldest = page["messages"].back();
        // A cursor that leads on is built from the clock and id of the oldest message on its page.
        // The closing page has an empty cursor, so there is nothing to compare there.
        if (page["cursor"] != "")
          EXPECT_EQ(page["cursor"], local_backend::messaging::cursorOf(oldest["clock"], oldest["id"]));
      }
      cursors.push_back(page["cursor"]);
      cursor = page["cursor"];
      if (cursor.empty()) break;
    }
    return std::make_pair(seen, cursors);
  };
  const auto [seen, cursors] = pageAll();
  ASSERT_EQ(cursors.size(), 3u);
  EXPECT_NE(cursors[0], "");
  // Cursors are compared as strings, and the one for the older page must sort lower: their text
  // order follows the order of the messages.
  EXPECT_GT(cursors[0], cursors[1]);
  EXPECT_EQ(cursors[2], "");
  ASSERT_EQ(seen.size(), 45u);
  // Read backwards, the pages give exactly the sending order, so no message is skipped or repeated
  // where two pages meet.
  EXPECT_EQ(std::vector<std::string>(seen.rbegin(), seen.rend()), sent);
  // The same pages after logging in again.
  reopen();
  EXPECT_EQ(pageAll().first, seen);
  // A cursor of no message of ours, an unknown chat, or a page of exactly all that
  // is left, give an empty or closing page and never an error.
  EXPECT_EQ(result("zephelext_chatMessages", json::array({chat, "nonsense", 20})),
            json({{"cursor", ""}, {"messages", json::array()}}));
  EXPECT_EQ(result("zephelext_chatMessages", json::array({"nochat", "", 20})),
            json({{"cursor", ""}, {"messages", json::array()}}));
  // 45 asked for and 45 there: a full page must still close the chat when nothing older is left,
  // instead of handing out a cursor to an empty page.
  EXPECT_EQ(result("zephelext_chatMessages", json::array({chat, "", 45}))["cursor"], "");
  // The page size has to be a number; the string "20" is refused with -32602, the JSON-RPC code
  // for invalid parameters.
  EXPECT_EQ(call("zephelext_chatMessages", json::array({chat, "", "20"}))["error"]["code"], -32602);
}

TEST_F(LocalMessages, ReactionsAreAddedRetractedAndListedByPage) {
  const std::string chat = quietChat();
  std::vector<json> sent;
  for (int i = 1; i <= 25; ++i) sent.push_back(send(chat, "r" + std::to_string(i)));
  const json added = result("zephelext_sendEmojiReaction", json::array({chat, sent[24]["id"], "👍"}));
  // The size of a JSON object is its member count: the answer holds emojiReactions and nothing
  // else, with no chats or messages beside it.
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added["emojiReactions"].size(), 1u);
  const json reaction = added["emojiReactions"][0];
  for (const char* member : {"id", "clock", "chatId", "localChatId", "from", "messageId", "emoji"})
    EXPECT_TRUE(reaction.contains(member)) << member;
  EXPECT_EQ(reaction["from"], m_me);
  EXPECT_EQ(reaction["emoji"], "👍");
  // sent[0] is r1, the oldest of the 25, which puts this reaction on the second page of 20.
  result("zephelext_sendEmojiReaction", json::array({chat, sent[0]["id"], "❤"}));
  // The first page holds r25..r6: only r25's reaction; the second page r1's.
  const json first = result("zephelext_emojiReactionsByChatID", json::array({chat, "", 20}));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["messageId"], sent[24]["id"]);
  // The cursor comes from the message pages and is passed to the reactions call: both calls cut
  // the chat at the same places, so reactions can be fetched alongside the messages they belong
  // to.
  const std::string cursor = result("zephelext_chatMessages", json::array({chat, "", 20}))["cursor"];
  const json second = result("zephelext_emojiReactionsByChatID", json::array({chat, cursor, 20}));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["emoji"], "❤");
  reopen();
  // The whole reaction is compared, so id, clock and the other members must be stored as they were
  // first answered.
  EXPECT_EQ(result("zephelext_emojiReactionsByChatIDMessageID", json::array({chat, sent[24]["id"]})), json::array({reaction}));
  EXPECT_EQ(result("zephelext_sendEmojiReactionRetraction", json::array({reaction["id"]})), json::object());
  EXPECT_EQ(result("zephelext_emojiReactionsByChatIDMessageID", json::array({chat, sent[24]["id"]})), json::array());
  // Taking it back twice, or reacting to what is not there, is refused.
  EXPECT_EQ(call("zephelext_sendEmojiReactionRetraction", json::array({reaction["id"]}))["error"]["code"], -32000);
  EXPECT_EQ(call("zephelext_sendEmojiReaction", json::array({chat, "0xnone", "👍"}))["error"]["code"], -32000);
  // The message exists, but not in the named chat: the chat and the message id have to belong
  // together.
  EXPECT_EQ(call("zephelext_sendEmojiReaction", json::array({"otherchat", sent[0]["id"], "👍"}))["error"]["code"], -32000);
}

TEST_F(LocalMessages, PinsAndUnpinsArePagedAndKept) {
  const std::string chat = quietChat();
  std::vector<json> sent;
  for (int i = 1; i <= 3; ++i) sent.push_back(send(chat, "p" + std::to_string(i)));
  for (const auto& message : sent) {
    const json pinned = result("zephelext_sendPinMessage",
                               json::array({{{"message_id", message["id"]}, {"pinned", true}, {"chat_id", chat}}}));
    ASSERT_EQ(pinned["pinMessages"].size(), 1u);
    EXPECT_EQ(pinned["pinMessages"][0]["pinned"], true);
    EXPECT_EQ(pinned["pinMessages"][0]["from"], m_me);
    EXPECT_EQ(pinned["pinMessages"][0]["message_id"], message["id"]);
    // The chats and messages lists are present but empty; a pin answers with its pinMessages entry
    // alone.
    EXPECT_EQ(pinned["chats"], json::array());
    EXPECT_EQ(pinned["messages"], json::array());
  }
  reopen();
  // Three pins at two a page: the first page is full and has a cursor, the second holds the last
  // pin and closes with an empty cursor.
  const json page = result("zephelext_chatPinnedMessages", json::array({chat, "", 2}));
  ASSERT_EQ(page["pinnedMessages"].size(), 2u);
  EXPECT_NE(page["cursor"], "");
  EXPECT_EQ(page["pinnedMessages"][0]["pinnedBy"], m_me);
  EXPECT_TRUE(page["pinnedMessages"][0]["pinnedAt"].is_number_integer());
  const json rest = result("zephelext_chatPinnedMessages", json::array({chat, page["cursor"], 2}));
  ASSERT_EQ(rest["pinnedMessages"].size(), 1u);
  EXPECT_EQ(rest["cursor"], "");
  // A set makes the check independent of the order of the pins, while an entry repeated on both
  // pages would leave fewer than three ids.
  std::set<std::string> pinnedIds;
  for (const auto& p : page["pinnedMessages"]) pinnedIds.insert(p["message"]["id"]);
  pinnedIds.insert(rest["pinnedMessages"][0]["message"]["id"]);
  EXPECT_EQ(pinnedIds.size(), 3u);
  // An unpin answers without "pinned".
  const json unpinned = result("zephelext_sendPinMessage",
                               json::array({{{"message_id", sent[1]["id"]}, {"pinned", false}, {"chat_id", chat}}}));
  ASSERT_EQ(unpinned["pinMessages"].size(), 1u);
  EXPECT_FALSE(unpinned["pinMessages"][0].contains("pinned"));
  // Three pins less the one taken back leave two, so the unpin removes the entry from the list
  // rather than adding one marked as not pinned.
  EXPECT_EQ(result("zephelext_chatPinnedMessages", json::array({chat, "", 40}))["pinnedMessages"].size(), 2u);
  EXPECT_EQ(call("zephelext_sendPinMessage", json::array({{{"message_id", "0xnone"}, {"pinned", true}, {"chat_id", chat}}}))
                ["error"]["code"],
            -32000);
}

TEST_F(LocalMessages, ReadMarksChangeTheRealCounts) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  // Echo answers each of these texts with one message, which gives three unread replies among the
  // user's own three texts.
  for (const char* text : {"one", "two", "three"}) send(m_echo, text);
  std::vector<std::string> replies;
  const json page = result("zephelext_chatMessages", json::array({m_echo, "", 20}));
  // The page runs from newest to oldest, so putting each reply at the front leaves replies[0] as
  // the oldest, the one firstUnseenMessageID should name.
  for (const auto& m : page["messages"])
    if (m["from"] == m_echo) replies.insert(replies.begin(), m["id"].get<std::string>());
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(chatNamed(m_echo)["unviewedMessagesCount"], 3);
  EXPECT_EQ(chatNamed(m_echo)["unviewedMentionsCount"], 3);
  EXPECT_EQ(result("zephelext_firstUnseenMessageID", json::array({m_echo})), replies[0]);

  // An unknown id in the list is passed over, not refused: of the three ids two are counted, and
  // the chat goes from 3 unread to 1.
  const json read = result("zephelext_markMessagesRead", json::array({m_echo, {replies[0], replies[1], "0xnone"}}));
  // Each message of a one-to-one chat addresses the user: every unseen one is a mention.
  EXPECT_EQ(read, json({{"seenAndUnseenMessages", {{{"chatId", m_echo}, {"count", 2}, {"countWithMentions", 2}, {"seen", true}}}},
                        {"activityCenterNotifications", json::array()}}));
  EXPECT_EQ(chatNamed(m_echo)["unviewedMessagesCount"], 1);
  EXPECT_EQ(chatNamed(m_echo)["unviewedMentionsCount"], 1);
  // The first two replies are read now, so the first unseen message moves on to the third.
  EXPECT_EQ(result("zephelext_firstUnseenMessageID", json::array({m_echo})), replies[2]);
  // Reading them again changes nothing.
  EXPECT_EQ(result("zephelext_markMessagesRead", json::array({m_echo, {replies[0]}}))["seenAndUnseenMessages"][0]["count"], 0);

  // Unread from the first reply: it and the later replies, not the user's own texts.
  const json unread = result("zephelext_markMessageAsUnread", json::array({m_echo, replies[0]}));
  // The count covers the messages from the given one onward, not those that changed: the third
  // reply was still unread, yet the answer is 3 and not 2.
  EXPECT_EQ(unread["seenAndUnseenMessages"][0]["count"], 3);
  EXPECT_EQ(unread["seenAndUnseenMessages"][0]["seen"], false);
  EXPECT_EQ(unread["activityCenterNotifications"], json::array());
  reopen();
  // The counts and the first unseen message must come out the same from the stored profile.
  EXPECT_EQ(chatNamed(m_echo)["unviewedMessagesCount"], 3);
  EXPECT_EQ(chatNamed(m_echo)["unviewedMentionsCount"], 3);
  EXPECT_EQ(result("zephelext_firstUnseenMessageID", json::array({m_echo})), replies[0]);

  EXPECT_EQ(result("zephelext_markAllRead", json::array({m_echo})), json({{"activityCenterNotifications", json::array()}}));
  EXPECT_EQ(chatNamed(m_echo)["unviewedMessagesCount"], 0);
  EXPECT_EQ(chatNamed(m_echo)["unviewedMentionsCount"], 0);
  // With nothing unseen the answer is an empty string, not null and not an error.
  EXPECT_EQ(result("zephelext_firstUnseenMessageID", json::array({m_echo})), "");
  reopen();
  EXPECT_EQ(chatNamed(m_echo)["unviewedMessagesCount"], 0);
  // Unlike markMessagesRead, which passes over an unknown id, marking as unread needs a message
  // that exists, since it sets where the unread part begins.
  EXPECT_EQ(call("zephelext_markMessageAsUnread", json::array({m_echo, "0xnone"}))["error"]["code"], -32000);
}

// A peer's messages count as mentions where they address the user: every one in a
// one-to-one chat, in a group chat only one that mentions the user. The counts the
// chat carries in the signal are those it keeps, and reading lowers both.
TEST_F(LocalMessages, OneToOneMessagesCountAsMentionsAndGroupMessagesOnlyWhenTheyMention) {
  // The peer's key is also the id of its one-to-one chat, which the muting steps below rely on.
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  const std::string group = result("chat_createGroupChat", json::array({"", "Crew", {nova}}))["chat"]["id"];
  // One run of peer messages into one chat, with the mention count expected after the last of
  // them.
  struct Case {
    const char* what;
    std::string chat;  // empty: Nova's one-to-one chat
    int messages;
    std::int64_t mentions;
  };
  const Case cases[] = {
      {"four in the one-to-one chat", "", 4, 4},
      {"two in the group", group, 2, 0},
  };
  for (const Case& c : cases) {
    json event;
    for (int i = 0; i < c.messages; ++i) {
      json args{{"peer", "Nova"}, {"text", "message " + std::to_string(i)}};
      // The chat argument is left out for the one-to-one case, so that the message goes to the
      // chat with the peer itself.
      if (!c.chat.empty()) args["chat"] = c.chat;
      // Each messages.new event replaces the one before, so after the loop event holds the last
      // message and the counts as they stood then.
      for (const auto& queued : runAction("peerMessage", args))
        if (queued["type"] == "messages.new") event = queued["event"];
      // If no event came, event is still null and contains gives false, which ends the test before
      // the lookups below.
      ASSERT_TRUE(event.contains("chats")) << c.what;
    }
    const json& signalled = event["chats"][0];
    const std::string id = signalled["id"];
    EXPECT_EQ(signalled["unviewedMessagesCount"], c.messages) << c.what;
    EXPECT_EQ(signalled["unviewedMentionsCount"], c.mentions) << c.what;
    EXPECT_EQ(chatNamed(id)["unviewedMentionsCount"], c.mentions) << c.what;
    const std::string last = event["messages"][0]["id"];
    // Only the newest message is read, so the mention count falls by one: from 4 to 3 in the
    // one-to-one chat, while the group stays at 0.
    const json read = result("zephelext_markMessagesRead", json::array({id, {last}}));
    EXPECT_EQ(read["seenAndUnseenMessages"][0]["countWithMentions"], c.mentions > 0 ? 1 : 0) << c.what;
    EXPECT_EQ(chatNamed(id)["unviewedMentionsCount"], c.mentions > 0 ? c.mentions - 1 : 0) << c.what;
    // Leaves nothing unread behind, so that the steps after the loop can count from zero.
    result("zephelext_markAllRead", json::array({id}));
    EXPECT_EQ(chatNamed(id)["unviewedMentionsCount"], 0) << c.what;
  }
  // Muted, the one-to-one chat's messages are no mentions; the client learns the new
  // counts from a change of the chat, and unmuted they count again.
  const std::string novaChat = chatNamed(nova).is_object() ? nova : std::string();
  ASSERT_FALSE(novaChat.empty());
  runAction("peerMessage", {{"peer", "Nova"}, {"text", "while muted"}});
  EXPECT_EQ(chatNamed(nova)["unviewedMentionsCount"], 1);
  // Clears out the signals of the message just received, so that the one waited for below comes
  // from the muting.
  clearSignals();
  EXPECT_EQ(result("zephelext_muteChatV2", json::array({{{"chatId", nova}, {"mutedType", 5}}})), json());
  EXPECT_EQ(chatNamed(nova)["unviewedMentionsCount"], 0);
  // Muting touches the mentions alone: the message stays unread, so 1 unread goes with 0 mentions.
  EXPECT_EQ(chatNamed(nova)["unviewedMessagesCount"], 1);
  const json muted = waitFor("messages.new", [&](const json& e) { return e["chats"][0]["id"] == nova; });
  EXPECT_EQ(muted["chats"][0]["unviewedMentionsCount"], 0) << muted.dump();
  EXPECT_EQ(muted["chats"][0]["muted"], true);
  runAction("peerMessage", {{"peer", "Nova"}, {"text", "still muted"}});
  EXPECT_EQ(chatNamed(nova)["unviewedMentionsCount"], 0);
  EXPECT_EQ(result("zephelext_unmuteChat", json::array({nova})), json());
  // Both unread messages count again, the one received before the muting and the one received
  // during it. The mention count follows from the unread messages and the muted state.
  EXPECT_EQ(chatNamed(nova)["unviewedMentionsCount"], 2);
  // Back to zero, so that the 1 expected below is the mention alone; counted both as a mention and
  // as a one-to-one message it would be 2.
  result("zephelext_markAllRead", json::array({nova}));

  // A message that mentions the user in the one-to-one chat is still one mention.
  json mention;
  for (const auto& queued : runAction("mention", {{"peer", "Nova"}, {"direct", true}}))
    if (queued["type"] == "messages.new") mention = queued["event"];
  ASSERT_TRUE(mention.contains("chats")) << mention.dump();
  EXPECT_EQ(mention["chats"][0]["unviewedMentionsCount"], 1);
  EXPECT_EQ(chatNamed(mention["chats"][0]["id"])["unviewedMentionsCount"], 1);
}

TEST_F(LocalMessages, EditDeleteResendAndFetchOneMessage) {
  const std::string chat = quietChat();
  const json first = send(chat, "first");
  const json second = send(chat, "second");
  EXPECT_EQ(result("zephelext_messageByMessageID", json::array({first["id"]}))["text"], "first");

  const json edited = result("zephelext_editMessage", json::array({{{"id", first["id"]}, {"text", "first, edited"}}}));
  ASSERT_EQ(edited["messages"].size(), 1u);
  EXPECT_GT(edited["messages"][0]["editedAt"].get<std::int64_t>(), 0);
  // The parsed form has to be made anew from the edited text, or a client drawing from it would go
  // on showing the old words.
  EXPECT_EQ(edited["messages"][0]["parsedText"][0]["children"][0]["literal"], "first, edited");

  const json removed = result("zephelext_deleteMessageAndSend", json::array({second["id"]}));
  // A deletion answers with ids and who deleted, not with the message record.
  EXPECT_EQ(removed, json({{"removedMessages", {{{"chatId", chat}, {"messageId", second["id"]}, {"deletedBy", m_me}}}}}));

  // Sending the two messages raised signals too; without clearing them, the delivery of the first
  // send could pass for that of the resend.
  clearSignals();
  EXPECT_EQ(result("zephelext_reSendChatMessage", json::array({first["id"]})), nullptr);
  // Reads the id with a default, so an event without messageID is passed over instead of failing
  // the lookup.
  const auto isFirst = [&](const json& e) { return e.value("messageID", std::string()) == first["id"]; };
  EXPECT_FALSE(waitFor("message.delivered", isFirst).is_null());
  EXPECT_FALSE(waitFor("envelope.sent", [&](const json& e) { return e["ids"][0] == first["id"]; }).is_null());

  reopen();
  const json stored = result("zephelext_messageByMessageID", json::array({first["id"]}));
  EXPECT_EQ(stored["text"], "first, edited");
  // Stored as the signals told: delivered, in the row and as the chat's last message.
  EXPECT_EQ(stored["outgoingStatus"], "delivered");
  // The row of a deleted message stays and can be fetched by id, with its text emptied and a
  // deleted flag.
  const json gone = result("zephelext_messageByMessageID", json::array({second["id"]}));
  EXPECT_EQ(gone["deleted"], true);
  EXPECT_EQ(gone["text"], "");
  // An unknown id is answered with null here, while the calls that change a message refuse it with
  // -32000.
  EXPECT_EQ(result("zephelext_messageByMessageID", json::array({"0xnone"})), nullptr);
  // A deleted or unknown message is neither resent, edited nor deleted again.
  for (const auto& [method, params] : std::vector<std::pair<std::string, json>>{
           {"zephelext_reSendChatMessage", json::array({second["id"]})},
           {"zephelext_reSendChatMessage", json::array({"0xnone"})},
           {"zephelext_editMessage", json::array({{{"id", second["id"]}, {"text", "x"}}})},
           {"zephelext_deleteMessageAndSend", json::array({second["id"]})}})
    EXPECT_EQ(call(method, params)["error"]["code"], -32000) << method;
  EXPECT_EQ(result("zephelext_fillGaps", json::array({chat, {first["id"]}})), nullptr);
}

TEST_F(LocalMessages, OthersMessagesAreNotEditedOrDeleted) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  send(m_echo, "hello");
  // Takes the id of Echo's answer: a message that is stored and known, but was not written by the
  // user.
  std::string reply;
  const json page = result("zephelext_chatMessages", json::array({m_echo, "", 20}));
  for (const auto& m : page["messages"])
    if (m["from"] == m_echo) reply = m["id"];
  ASSERT_FALSE(reply.empty());
  // The message exists, so the refusal rests on its sender; the code is the same as for an unknown
  // id.
  EXPECT_EQ(call("zephelext_editMessage", json::array({{{"id", reply}, {"text", "x"}}}))["error"]["code"], -32000);
  EXPECT_EQ(call("zephelext_deleteMessageAndSend", json::array({reply}))["error"]["code"], -32000);
  EXPECT_EQ(call("zephelext_reSendChatMessage", json::array({reply}))["error"]["code"], -32000);
}

TEST_F(LocalMessages, ExpireTextToEchoGetsEnvelopeExpiredInsteadOfDelivery) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  // A text to Echo that starts with "/expire" ends in envelope.expired instead of a delivery.
  const json sent = send(m_echo, "/expire now");
  const std::string id = sent["id"];
  EXPECT_FALSE(waitFor("envelope.expired", [&](const json& e) { return e["ids"][0] == id; }).is_null());
  // Showing that no signal comes costs the full wait, so it is kept to 200 ms, and it begins after
  // the expiry has been seen.
  EXPECT_TRUE(waitFor("message.delivered", [&](const json& e) { return e["messageID"] == id; },
                      std::chrono::milliseconds(200))
                  .is_null());
  // Kept as it ended, in the row and as the chat's last message: never "sending" again.
  reopen();
  EXPECT_EQ(result("zephelext_messageByMessageID", json::array({id}))["outgoingStatus"], "expired");
  // The sent text being the chat's last message also shows that no answer from Echo was stored
  // after it.
  EXPECT_EQ(chatNamed(m_echo)["lastMessage"]["id"], id);
  EXPECT_EQ(chatNamed(m_echo)["lastMessage"]["outgoingStatus"], "expired");
  // Resending it then goes through.
  result("zephelext_reSendChatMessage", json::array({id}));
  // No clearing of signals is needed before this wait: the check above found no delivery for this
  // id, so one seen now belongs to the resend.
  EXPECT_FALSE(waitFor("message.delivered", [&](const json& e) { return e["messageID"] == id; }).is_null());
  EXPECT_EQ(result("zephelext_messageByMessageID", json::array({id}))["outgoingStatus"], "delivered");
  EXPECT_EQ(chatNamed(m_echo)["lastMessage"]["outgoingStatus"], "delivered");
}

TEST_F(LocalMessages, LinkPlanAndPreviews) {
  const std::string shared = "https://veltrix.invalid/u/eyJ4IjoxfQ#zQ3shnotakey";
  // Six links go in and four come out, in order of first appearance: the second a.example link is
  // a repeat and ftp is not taken up. The comma after the first link is not part of it.
  const std::string text = "see https://a.example/page?x=1, http://b.example and " + shared +
                           " or https://veltrix.invalid/m/abc and https://a.example/page?x=1 (ftp://no.example)";
  const json plan = result("linkpreview_getTextURLsToUnfurl", json::array({text}));
  const json expected = json::array({
      {{"url", "https://a.example/page?x=1"}, {"permission", 0}, {"isVeltrixSharedURL", false}},
      {{"url", "http://b.example"}, {"permission", 1}, {"isVeltrixSharedURL", false}},
      {{"url", shared}, {"permission", 0}, {"isVeltrixSharedURL", true}},
      {{"url", "https://veltrix.invalid/m/abc"}, {"permission", 2}, {"isVeltrixSharedURL", false}},
  });
  EXPECT_EQ(plan, json({{"urls", expected}}));
  EXPECT_EQ(result("linkpreview_getTextURLsToUnfurl", json::array({"no links here"})), json({{"urls", json::array()}}));
  // A long pasted link is one URL, and the scan survives it.
  const std::string longLink = "https://a.example/" + std::string(200000, 'x');
  const json long_ = result("linkpreview_getTextURLsToUnfurl", json::array({"see " + longLink + ". Done"}));
  ASSERT_EQ(long_["urls"].size(), 1u);
  // The full stop after the link ends the sentence and is dropped, while all 200,000 characters
  // before it are kept.
  EXPECT_EQ(long_["urls"][0]["url"], longLink);
  // The host keeps its capitals and the port stays, while the closing full stop and bracket are
  // cut off.
  EXPECT_EQ(result("linkpreview_getTextURLsToUnfurl", json::array({"at http://B.Example:8080. and https://x.y/a)"})),
            json({{"urls",
                   {{{"url", "http://B.Example:8080"}, {"permission", 1}, {"isVeltrixSharedURL", false}},
                    {{"url", "https://x.y/a"}, {"permission", 0}, {"isVeltrixSharedURL", false}}}}}));

  // The one parameter is a list of three. The entry that is no URL gets no preview and does not
  // fail the call, so two come back, in the order asked; their titles are the host names.
  const json previews =
      result("linkpreview_unfurlURLs", json::array({{"https://a.example/page?x=1", "http://b.example", "not a url"}}));
  ASSERT_EQ(previews["linkPreviews"].size(), 2u);
  EXPECT_EQ(previews["linkPreviews"][0]["title"], "a.example");
  EXPECT_EQ(previews["linkPreviews"][0]["hostname"], "a.example");
  EXPECT_EQ(previews["linkPreviews"][0]["type"], 0);
  EXPECT_EQ(previews["linkPreviews"][1]["title"], "b.example");
  EXPECT_EQ(previews["veltrixLinkPreviews"], json::array());
  // A contact link with a real chat key gets the contact's preview.
  const json contacts = result("zephelext_contacts", json::array());
  // The key stands after the "#"; the "x" before it tells nothing about the contact, so the
  // contact must be found by the key.
  const std::string link = "https://veltrix.invalid/u/x#" + contacts[0]["compressedKey"].get<std::string>();
  const json own = result("linkpreview_unfurlURLs", json::array({{link}}));
  ASSERT_EQ(own["veltrixLinkPreviews"].size(), 1u);
  EXPECT_EQ(own["veltrixLinkPreviews"][0]["contact"]["publicKey"], m_echo);
  EXPECT_EQ(own["veltrixLinkPreviews"][0]["contact"]["displayName"], "Echo");
}

TEST_F(LocalMessages, SentPreviewsAndPaymentRequestsStayWithTheMessage) {
  const std::string chat = quietChat();
  const json preview = {{"type", 0}, {"url", "https://a.example/p"}, {"hostname", "a.example"}, {"title", "A"}};
  const json request = {{"receiver", "0x" + std::string(40, '1')}, {"amount", "1"}, {"symbol", "ETH"}, {"chainId", 1}};
  // The lists come from the client and are sifted, not refused: an entry that is no object is
  // dropped, leaving one preview, and a value that is no list becomes an empty list.
  const json sent = result("zephelext_sendChatMessage",
                           json::array({{{"chatId", chat},
                                         {"text", "see https://a.example/p"},
                                         {"contentType", 1},
                                         {"linkPreviews", {preview, "not an object"}},
                                         {"veltrixLinkPreviews", "not a list"},
                                         {"paymentRequests", {request}}}}))["messages"][0];
  EXPECT_EQ(sent["linkPreviews"], json::array({preview}));
  EXPECT_EQ(sent["veltrixLinkPreviews"], json::array());
  EXPECT_EQ(sent["paymentRequests"], json::array({request}));
  reopen();
  // Read through the chat's page after a new login, so the lists must have been stored with the
  // message and not just echoed in the answer to the send.
  const json stored = result("zephelext_chatMessages", json::array({chat, "", 20}))["messages"][0];
  EXPECT_EQ(stored["id"], sent["id"]);
  EXPECT_EQ(stored["linkPreviews"], json::array({preview}));
  EXPECT_EQ(stored["paymentRequests"], json::array({request}));
  // A text without them carries empty lists.
  EXPECT_EQ(send(chat, "plain")["linkPreviews"], json::array());
}

TEST_F(LocalMessages, GroupChatsAreMadeRenamedEditedAndGetAdmins) {
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  const std::string orion = local_backend::ChatStore::peerKey("Orion");
  // Nova is named twice but becomes one member: the user, Nova and Orion make three. The user
  // comes first, as the one admin, and the others follow in the order given.
  const json created = result("chat_createGroupChat", json::array({"", "Crew", {nova, orion, nova}}));
  const json chat = created["chat"];
  EXPECT_EQ(chat["chatType"], 3);
  EXPECT_EQ(chat["name"], "Crew");
  ASSERT_EQ(chat["members"].size(), 3u);
  EXPECT_EQ(chat["members"][0], json({{"id", m_me}, {"admin", true}}));
  EXPECT_EQ(chat["members"][1], json({{"id", nova}, {"admin", false}}));
  const std::string id = chat["id"];
  EXPECT_EQ(result("chat_renameChat", json::array({"", id, "Crew 2"})), json::object());
  // The edit sets name, colour and image in one call, so after the login the name is "Crew 3" and
  // no longer the "Crew 2" of the rename.
  const json edited = result("chat_editChat", json::array({"", id, "Crew 3", "#ff0000",
                                                            {{"imagePath", "/tmp/a.png"}, {"x", 0}, {"y", 0}, {"width", 5}, {"height", 5}}}));
  EXPECT_EQ(edited["chats"][0]["color"], "#ff0000");
  EXPECT_EQ(result("chat_makeAdmin", json::array({"", id, orion})), json::object());
  reopen();
  const json stored = chatNamed(id);
  EXPECT_EQ(stored["name"], "Crew 3");
  EXPECT_EQ(stored["color"], "#ff0000");
  // The picture is given as a plain path but kept as a file URL.
  EXPECT_EQ(stored["image"], "file:///tmp/a.png");
  EXPECT_EQ(stored["members"][2], json({{"id", orion}, {"admin", true}}));
  // A key that is no member makes no change; an unknown chat or a key that is none
  // is refused.
  EXPECT_EQ(result("chat_makeAdmin", json::array({"", id, m_echo})), json::object());
  EXPECT_EQ(call("chat_renameChat", json::array({"", "nochat", "x"}))["error"]["code"], -32000);
  EXPECT_EQ(call("chat_createGroupChat", json::array({"", "Bad", {"0x1234"}}))["error"]["code"], -32000);
  // A one-to-one chat is no group.
  const std::string quiet = quietChat();
  // The chat exists here, so it is refused for its kind, with the same code as an unknown chat.
  EXPECT_EQ(call("chat_renameChat", json::array({"", quiet, "x"}))["error"]["code"], -32000);
}

TEST_F(LocalMessages, TheEmptyAnswers) {
  // A well-formed search in a chat that does not exist finds nothing and is no error.
  EXPECT_EQ(result("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", json::array({json::array(), {"c"}, "x", false})),
            json({{"messages", json::array()}}));
  // The tokens of a chain come from the token table now (tokens_test.cpp): all of that chain.
  const json chainTokens = result("wallet_getTokensByChain", json::array({1}));
  // Without this an empty list would pass, since the loop below would check nothing.
  ASSERT_FALSE(chainTokens.empty());
  for (const auto& token : chainTokens) EXPECT_EQ(token["chainId"], 1);
}

// A text above the bound is refused whoever writes it: the user's send and edit, and a
// peer's message or contact request. A text at the bound goes through, counted in
// UTF-16 units (an emoji counts two).
TEST_F(LocalMessages, TextsAboveTheBoundAreRefusedFromEverySide) {
  const std::string chat = quietChat();
  const std::string atBound(10000, 'a');
  // One unit over the bound, the smallest text that must be refused.
  const std::string above = atBound + "b";
  std::string emojis;
  // Each emoji takes four bytes in UTF-8 and two units in UTF-16: 5,000 of them are 20,000 bytes
  // but 10,000 units, so a bound counted in bytes would wrongly refuse this text.
  for (int i = 0; i < 5000; ++i) emojis += "\xF0\x9F\x98\x80";  // 10,000 units
  const json kept = send(chat, atBound);
  EXPECT_EQ(kept["text"], atBound);
  EXPECT_EQ(send(chat, emojis)["text"], emojis);

  const char* refusal = "the text is longer than 10000 characters";
  // The emoji case has 5,001 characters but 10,001 units, so it is refused only if units are
  // counted. The edit goes to the message kept above, so its text is the one thing to refuse.
  const struct {
    const char* side;
    std::string method;
    json params;
  } calls[] = {
      {"a send", "zephelext_sendChatMessage", json::array({{{"chatId", chat}, {"text", above}, {"contentType", 1}}})},
      {"a send of emojis", "zephelext_sendChatMessage",
       json::array({{{"chatId", chat}, {"text", emojis + "a"}, {"contentType", 1}}})},
      {"an edit", "zephelext_editMessage", json::array({{{"id", kept["id"]}, {"text", above}}})},
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.side);
    const json reply = call(c.method, c.params);
    // The reply may carry a text of 10,000 characters, so a failure prints its first 200 bytes
    // only.
    ASSERT_TRUE(reply.contains("error")) << reply.dump().substr(0, 200);
    EXPECT_EQ(reply["error"]["message"], refusal);
  }
  // These actions do not go through call, so a refusal arrives as a thrown RpcFailure and not as
  // an error reply; coming back without a throw is the failure.
  for (const char* action : {"peerMessage", "contactRequest"}) {
    SCOPED_TRACE(action);
    try {
      runAction(action, {{"peer", "Nova"}, {"text", above}});
      ADD_FAILURE() << "not refused";
    } catch (const local_backend::RpcFailure& failure) {
      EXPECT_STREQ(failure.what(), refusal);
    }
  }
  // Nothing of the refused texts was kept: the chat's last message is the one before.
  EXPECT_EQ(chatNamed(chat)["lastMessage"]["text"], emojis);
}

// A text within the bound reaches Echo and is kept whole; Echo's answer, which quotes
// it after "echo: ", is cut to the bound on its own, never inside a character.
TEST_F(LocalMessages, ATextToEchoWithinTheBoundIsSentAndOnlyTheAnswerIsCut) {
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  std::string emojis;
  for (int i = 0; i < 5000; ++i) emojis += "\xF0\x9F\x98\x80";  // 10,000 units
  // "echo: " takes 6 of the 10,000 units and leaves 9,994 for the quote. 9,995 letters lose one
  // and 10,000 lose six. 4,997 emojis fill the 9,994 units exactly, and at four bytes each they
  // are the first 19,988 bytes.
  const struct {
    const char* what;
    std::string text;
    std::string answer;
  } cases[] = {
      {"short", "hello", "echo: hello"},
      {"9,995 characters", std::string(9995, 'a'), "echo: " + std::string(9994, 'a')},
      {"10,000 characters", std::string(10000, 'b'), "echo: " + std::string(9994, 'b')},
      // 6 units of "echo: " leave room for 4,997 emojis, not for half of one more.
      {"5,000 emojis", emojis, "echo: " + emojis.substr(0, 4997 * 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise the wait below could be met by Echo's answer from the case before.
    clearSignals();
    const json reply = call("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", c.text}, {"contentType", 1}}}));
    ASSERT_TRUE(reply.contains("result")) << reply.dump().substr(0, 200);
    const json& sent = reply["result"]["messages"][0];
    EXPECT_EQ(sent["text"], c.text);
    // The sent text must also be whole in the store: the cut belongs to the answer and must not
    // reach the message it quotes.
    EXPECT_EQ(result("zephelext_messageByMessageID", json::array({sent["id"]}))["text"], c.text);
    // Passes over events without messages and those for the user's own text, and stops at the
    // first one whose message comes from Echo.
    const json answer = waitFor("messages.new", [&](const json& e) {
      return e.contains("messages") && !e["messages"].empty() && e["messages"][0]["from"] == m_echo;
    });
    ASSERT_FALSE(answer.is_null());
    EXPECT_EQ(answer["messages"][0]["text"], c.answer);
  }
}

}  // namespace
