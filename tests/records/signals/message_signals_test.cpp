/*
 * Checks how message, delivery, reply and storage events become typed records, and how much of a
 * signal survives when part of it is odd. decodeAs gives the record and decodeError the text of
 * the failure, while the captured console shows what was logged on the way. Damage is held at
 * different levels: a value of the wrong kind reads as empty, a message nested too deep or a
 * one-to-one chat without a proper key is left out alone, and a broken keypair or a chat nested
 * too deep fails the whole signal. Tests that count log lines after several decodes clear the
 * console in between.
 */
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/records/signals/decode_signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace signal_records;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using T = SignalType;

namespace {

// A one-to-one chat is named by its peer's chat key.
// A chat key whose point is on the curve (the curve's generator).
const std::string kEchoKey =
    "0x0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"
    "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";

// Looks at a selection of the record's members, not at all of them, so a list added to the record
// is not covered until it is named here.
void expectEmpty(const MessageSignal& s) {
  EXPECT_THAT(s.messages, IsEmpty());
  EXPECT_THAT(s.chats, IsEmpty());
  EXPECT_THAT(s.contacts, IsEmpty());
  EXPECT_THAT(s.communities, IsEmpty());
  EXPECT_THAT(s.deletedMessages, IsEmpty());
  EXPECT_THAT(s.currentStatus, IsEmpty());
  EXPECT_THAT(s.keypairs, IsEmpty());
  EXPECT_EQ(s.identityImages.thumbnail, "");
  EXPECT_EQ(s.identityImages.large, "");
}

// Adds a filter for the per-message log lines to the log capture, so that tests can count them
// apart from warnings and errors.
class MessageSignalTest : public LogCapture {
 protected:
  std::vector<std::string> receivedLines() const {
    std::vector<std::string> lines;
    // The filter goes by the bare word, so another log line that contains "received" would be
    // counted too and upset the exact counts below.
    for (const auto& line : consoleLines())
      if (line.find("received") != std::string::npos) lines.push_back(line);
    return lines;
  }
};

}  // namespace

TEST_F(MessageSignalTest, EmptyOrOddEventsGiveAnEmptyRecord) {
  for (const char* event : {"", "{}", "null", "\"x\"", "[1]"}) {
    SCOPED_TRACE(event);
    // The record is owned by a temporary pointer that lives until the end of this full expression,
    // so the reference passed on stays valid during the call.
    expectEmpty(*decodeAs<MessageSignal>(T::MessagesNew, event));
  }
  EXPECT_THAT(receivedLines(), IsEmpty());
}

TEST_F(MessageSignalTest, MessagesAreKeptInOrderAndEachIsLogged) {
  auto s = decodeAs<MessageSignal>(T::MessagesNew,
                                   R"({"messages":[{"id":"m1","text":"a"},{"id":"m2"},{"id":"m3","chatId":"c"}]})");
  // The size is asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(s->messages.size(), 3u);
  EXPECT_EQ(s->messages[0].id, "m1");
  EXPECT_EQ(s->messages[2].id, "m3");
  EXPECT_THAT(s->chats, IsEmpty());
  auto lines = receivedLines();
  ASSERT_EQ(lines.size(), 3u) << console();
  // Line i must belong to message i + 1: index 0 carries messageID=m1 and index 2 carries
  // messageID=m3, so the log follows the order of the list.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].rfind("INF ", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find("topic=signals-manager"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("signal=messages.new"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("messageID=m" + std::to_string(i + 1)), std::string::npos) << lines[i];
  }
}

TEST_F(MessageSignalTest, ListsMapsAndSingleValuesFollowTheirRules) {
  auto s = decodeAs<MessageSignal>(T::MessagesNew, R"({
      "chats":[{"id":"c"},{"id":"c"}],
      "contacts":[{"id":"0x04"}],
      "communities":[{"id":"k"},null],
      "communitiesSettings":[{"communityId":"k","historyArchiveSupportEnabled":true}],
      "removedMessages":[{"chatId":"c","messageId":"m","deletedBy":"me"}],
      "clearedHistories":[{"chatId":"c","clearedAt":17}],
      "currentStatus":{"publicKey":"0x04","statusType":1},
      "statusUpdates":[{"publicKey":"a"},{"publicKey":"b"}],
      "deletedMessages":{"c1":["m1","m2"],"c2":[],"c3":"x"},
      "removedChats":["a",3,null],
      "identityImages":{"thumbnail":{"localUrl":"t"},"large":{"localUrl":"l"}},
      "settings":[{"name":"currency","value":"usd"}],
      "installations":[{"id":"i1","enabled":true}],
      "keypairs":[{}],"watchOnlyAccounts":[{},{}],"accountsPositions":[{}],"savedAddresses":[{}],
      "activityCenterNotifications":[{}],"bookmarks":[{}],"emojiReactions":[{}],"pinMessages":[{}],
      "requestsToJoinCommunity":[{"id":"r"}],
      "updatedProfileShowcaseContactIDs":["x",1],
      "unknownKey":{"deep":[1,2]}})");
  // Both chats have the id "c" and both are kept: the list is not reduced to unique ids.
  ASSERT_EQ(s->chats.size(), 2u);
  EXPECT_EQ(s->chats[1].id, "c");
  EXPECT_EQ(s->contacts.at(0).id, "0x04");
  // The null element is not skipped. It becomes a community with empty fields, so positions in the
  // list match those in the signal.
  ASSERT_EQ(s->communities.size(), 2u);
  EXPECT_EQ(s->communities[1].id, "");
  EXPECT_TRUE(s->communitiesSettings.at(0).historyArchiveSupportEnabled);
  EXPECT_EQ(s->removedMessages.at(0).deletedBy, "me");
  EXPECT_EQ(s->clearedHistories.at(0).clearedAt, 17);
  // The signal carries currentStatus as a single object, but the record holds it as a list, here
  // with one entry.
  ASSERT_EQ(s->currentStatus.size(), 1u);
  EXPECT_EQ(s->currentStatus[0].publicKey, "0x04");
  EXPECT_EQ(s->statusUpdates.size(), 2u);
  // A key is kept even when its value is of no use: "c3" maps to a text instead of a list and ends
  // up with an empty list, just like "c2".
  EXPECT_THAT(s->deletedMessages, ElementsAre(Pair("c1", ElementsAre("m1", "m2")), Pair("c2", IsEmpty()),
                                              Pair("c3", IsEmpty())));
  // The number and the null each leave an empty string, so three elements in give three elements
  // out.
  EXPECT_THAT(s->removedChats, ElementsAre("a", "", ""));
  // The record holds the localUrl of each image directly, without the object around it.
  EXPECT_EQ(s->identityImages.thumbnail, "t");
  EXPECT_EQ(s->identityImages.large, "l");
  ASSERT_EQ(s->settings.size(), 1u);
  EXPECT_EQ(s->settings[0].name, "currency");
  ASSERT_TRUE(s->settings[0].value);
  // A setting's value is kept as JSON text, because settings can have values of different kinds.
  // The text usd therefore still has its quotes and is five characters long.
  EXPECT_EQ(*s->settings[0].value, R"("usd")");
  ASSERT_EQ(s->installations.size(), 1u);
  ASSERT_TRUE(s->installations[0]);
  EXPECT_EQ(s->installations[0]->id, "i1");
  EXPECT_EQ(s->keypairs.size(), 1u);
  EXPECT_EQ(s->watchOnlyAccounts.size(), 2u);
  // These lists hold pointers, and an empty object still gives one that is not null.
  EXPECT_TRUE(s->watchOnlyAccounts[1]);
  EXPECT_EQ(s->accountsPositions.size(), 1u);
  EXPECT_EQ(s->savedAddresses.size(), 1u);
  EXPECT_EQ(s->activityCenterNotifications.size(), 1u);
  EXPECT_EQ(s->bookmarks.size(), 1u);
  EXPECT_EQ(s->emojiReactions.size(), 1u);
  EXPECT_EQ(s->pinMessages.size(), 1u);
  EXPECT_EQ(s->requestsToJoinCommunity.at(0).id, "r");
  EXPECT_THAT(s->updatedProfileShowcaseContactIDs, ElementsAre("x", ""));

  // Containers of the wrong kind count as absent: a null or an object where a list belongs, a list
  // where a map belongs, and a thumbnail that is a plain text instead of an object with a
  // localUrl.
  auto odd = decodeAs<MessageSignal>(
      T::MessagesNew, R"({"identityImages":{"thumbnail":"t"},"chats":null,"messages":{},"deletedMessages":[1]})");
  expectEmpty(*odd);
}

TEST_F(MessageSignalTest, AFailingElementDropsTheWholeSignalInKeyOrder) {
  // Keypairs come after contacts and messages in the key order: those read first do
  // not save the signal.
  EXPECT_NE(decodeError(T::MessagesNew, R"({"contacts":[{"id":"a"}],"messages":[{"id":"m"}],"keypairs":[{"accounts":5}]})"),
            "");
  // The message in the decode above comes before the keypairs in the key order and may have left
  // its own line, which would spoil the count of one below.
  clearConsole();
  // Messages and chats never fail on one element: an odd message or chat reads
  // with empty fields, and so does a keypair that is no object; a keypair whose
  // accounts are no list alone decides here; the message read before
  // it in the key order is logged once.
  const std::string keypairs =
      decodeError(T::MessagesNew, R"({"keypairs":[{"x":1},7,{"accounts":7}],"messages":[{"id":"m1"}],"chats":[{"id":3}]})");
  EXPECT_NE(keypairs, "");
  // The keypairs stand first in the text, yet m1 has been logged by the time they fail. The order
  // is the reader's own, not that of the JSON, so a log line does not prove that its signal was
  // delivered.
  EXPECT_EQ(receivedLines().size(), 1u) << console();
  clearConsole();
  auto odd = decodeAs<MessageSignal>(T::MessagesNew, R"({"messages":[{"id":"m1"},{"id":"m2"},{"id":5},{"id":"m4"}],"chats":[{"id":3}]})");
  ASSERT_EQ(odd->messages.size(), 4u);
  EXPECT_EQ(odd->messages[2].id, "");
  ASSERT_EQ(odd->chats.size(), 1u);
  // The message with the id 5 is kept with an empty id and logged like the others, which makes
  // four lines for four messages.
  EXPECT_EQ(receivedLines().size(), 4u) << console();
}

// A key that is present with a value of the wrong kind is accepted and reads as empty; only a
// missing key is an error. The check for chatID comes first, so an event that lacks both keys, or
// is no object at all, names chatID.
TEST(MessageStatusSignals, DeliveredNeedsBothKeysInOrder) {
  auto d = decodeAs<MessageDeliveredSignal>(T::MessageDelivered, R"({"chatID":5,"messageID":"m"})");
  EXPECT_EQ(d->chatID, "");
  EXPECT_EQ(d->messageID, "m");
  struct Case {
    const char* event;
    const char* error;
  };
  for (const Case& c : {Case{R"({"chatID":"c"})", "key not found: messageID"},
                        Case{R"({"messageID":"m"})", "key not found: chatID"}, Case{"{}", "key not found: chatID"},
                        Case{"\"x\"", "key not found: chatID"}, Case{"", "key not found: event"}})
    EXPECT_EQ(decodeError(T::MessageDelivered, c.event), c.error) << c.event;
}

// The event is stored as parsed JSON, so the comparison ignores the space in the sent text. A
// missing event and an explicit null give the same null value, and neither is an error.
TEST(MessageStatusSignals, ReplySentKeepsTheEventValue) {
  EXPECT_EQ(decodeAs<NotificationReplySentSignal>(T::NotificationReplySent, "[1, 2]")->event,
            nlohmann::ordered_json::parse("[1,2]"));
  EXPECT_TRUE(decodeAs<NotificationReplySentSignal>(T::NotificationReplySent)->event.is_null());
  EXPECT_TRUE(decodeAs<NotificationReplySentSignal>(T::NotificationReplySent, "null")->event.is_null());
}

TEST(MessageStatusSignals, StorageStatistics) {
  auto progress =
      decodeAs<StorageStatsProgressSignal>(T::StorageStatsProgress, R"({"requestId":"r","step":2,"total":9})");
  EXPECT_EQ(progress->requestId, "r");
  EXPECT_EQ(progress->step, 2);
  EXPECT_EQ(progress->total, 9);
  // A fraction is not cut down to 2: a number that is no integer reads as 0.
  EXPECT_EQ(decodeAs<StorageStatsProgressSignal>(T::StorageStatsProgress, R"({"step":2.5})")->step, 0);
  EXPECT_EQ(decodeAs<StorageStatsProgressSignal>(T::StorageStatsProgress, "null")->total, 0);

  auto result = decodeAs<StorageStatsResultSignal>(T::StorageStatsResult, R"({"requestId":"r","data":{"size":1}})");
  EXPECT_EQ(result->requestId, "r");
  EXPECT_EQ(result->error, "");
  EXPECT_EQ(result->data, nlohmann::ordered_json::parse(R"({"size":1})"));
  auto none = decodeAs<StorageStatsResultSignal>(T::StorageStatsResult, "null");
  EXPECT_EQ(none->requestId, "");
  EXPECT_TRUE(none->data.is_null());
  EXPECT_EQ(decodeAs<StorageStatsResultSignal>(T::StorageStatsResult, R"({"error":"disk"})")->error, "disk");
  // A null event gives a record with default values, as above, but an event that is missing
  // altogether is an error for both storage signals.
  EXPECT_EQ(decodeError(T::StorageStatsProgress), "key not found: event");
  EXPECT_EQ(decodeError(T::StorageStatsResult), "key not found: event");
}

// Outside text with a lone surrogate escape or a byte that is not UTF-8 keeps the
// signal: the setting's value text holds a replacement character instead.
TEST_F(MessageSignalTest, ValuesThatAreNotUtf8KeepTheSignal) {
  // The first value is a low surrogate on its own, the second a high surrogate followed by a plain
  // "A". The third is an ordinary literal, not a raw one, because it must put the byte 0xFF itself
  // into the JSON.
  for (const char* value : {R"("\udc00")", R"("\ud800\u0041")", "\"a\xff\""}) {
    SCOPED_TRACE(value);
    auto s = decodeAs<MessageSignal>(
        T::MessagesNew, std::string(R"({"messages":[{"id":"m1"}],"settings":[{"name":"n","value":)") + value + "}]}");
    ASSERT_EQ(s->messages.size(), 1u);
    ASSERT_EQ(s->settings.size(), 1u);
    ASSERT_TRUE(s->settings[0].value);
    // The three bytes are the UTF-8 form of U+FFFD, the replacement character. The search ignores
    // what surrounds it, so the exact text around the damaged part is left open.
    EXPECT_NE(s->settings[0].value->find("\xEF\xBF\xBD"), std::string::npos) << *s->settings[0].value;
  }
}

// Each message's line is a debug line: at the default level a signal of many
// messages writes none.
TEST_F(MessageSignalTest, MessageLinesAreDebugLines) {
  const vlog::Level previous = vlog::exchangeConsoleLevel(vlog::Level::Info);
  auto s = decodeAs<MessageSignal>(T::MessagesNew, R"({"messages":[{"id":"m1"},{"id":"m2"}]})");
  // The previous level goes back right after the decode and before the checks, so that a failed
  // check cannot leave the changed level to later tests.
  vlog::exchangeConsoleLevel(previous);
  EXPECT_EQ(s->messages.size(), 2u);
  EXPECT_THAT(receivedLines(), IsEmpty()) << console();
}

// A peer's reply as the backend sends it: the whole chat, message and contact
// records come through, and a status type outside 0..4 reads as 0.
TEST_F(MessageSignalTest, AReplyFromAPeerReadsAsFullRecords) {
  // The raw string is closed and reopened around each use of the key, since a raw literal cannot
  // insert a variable. The key serves as chat id, sender, contact id and status key, as in a real
  // one-to-one chat.
  auto s = decodeAs<MessageSignal>(T::MessagesNew, R"({
      "chats":[{"id":")" + kEchoKey + R"(","name":"Echo","chatType":1,"active":true,"unviewedMessagesCount":1,
                "lastMessage":{"id":"m2","text":"echo: hi","contentType":1,"clock":7}}],
      "messages":[{"id":"m2","chatId":")" + kEchoKey + R"(","from":")" + kEchoKey + R"(","text":"echo: hi","seen":false,"outgoingStatus":"",
                   "contentType":1,"clock":7,"linkPreviews":[{"url":"u","hostname":"h"}],
                   "parsedText":[{"type":"paragraph","children":[{"type":"mention","literal":"0x04aa"}]}]}],
      "contacts":[{"id":")" + kEchoKey + R"(","displayName":"Echo","added":true,"hasAddedUs":true,"contactRequestState":1,"emojiHash":["a"]}],
      "statusUpdates":[{"publicKey":")" + kEchoKey + R"(","statusType":3,"clock":5},{"publicKey":"x","statusType":9}]})");
  ASSERT_EQ(s->chats.size(), 1u);
  EXPECT_EQ(s->chats[0].unviewedMessagesCount, 1);
  EXPECT_EQ(s->chats[0].chatType, records::messages::ChatType::OneToOne);
  EXPECT_EQ(s->chats[0].lastMessage.text, "echo: hi");
  ASSERT_EQ(s->messages.size(), 1u);
  EXPECT_EQ(s->messages[0].clock, 7);
  EXPECT_FALSE(s->messages[0].seen);
  ASSERT_EQ(s->messages[0].linkPreviews.size(), 1u);
  // The mention sits inside the children of a paragraph, so this holds only if the nested parsed
  // text was read and is searched below its top level.
  EXPECT_TRUE(records::messages::isUserMentioned(s->messages[0], "0x04aa"));
  ASSERT_EQ(s->contacts.size(), 1u);
  EXPECT_TRUE(s->contacts[0].hasAddedUs);
  // The emoji hash arrives as a list but is kept as its JSON text.
  EXPECT_EQ(s->contacts[0].emojiHash, R"(["a"])");
  ASSERT_EQ(s->statusUpdates.size(), 2u);
  EXPECT_EQ(s->statusUpdates[0].statusType, 3);
  EXPECT_EQ(s->statusUpdates[1].statusType, 0);
}

// A one-to-one chat is named by its peer's chat key: one whose id is no chat key, also
// one of a key's form whose point is not on the curve, is left out of the signal with one
// warning each; the chats beside it, group and community chats with ids of their own
// among them, stay in their order.
TEST_F(MessageSignalTest, AOneToOneChatWhoseIdIsNoChatKeyIsLeftOut) {
  // The two long ids have the full 132 characters of a key, "0x" and 130 hex digits. One starts
  // with 04 but has zeros for both coordinates, which is no point on the curve; the other lacks
  // the 04 as well. The length alone is thus not enough to pass.
  auto s = decodeAs<MessageSignal>(T::MessagesNew, R"({"chats":[{"id":"not-a-key","chatType":1,"active":true},)"
                                                   R"({"id":")" + kEchoKey + R"(","chatType":1,"active":true},)"
                                                   R"({"id":"0x04","chatType":1,"active":true},)"
                                                   R"({"id":"0x04)" + std::string(128, '0') + R"(","chatType":1,"active":true},)"
                                                   R"({"id":"0x)" + std::string(130, '0') + R"(","chatType":1,"active":true},)"
                                                   R"({"id":"g","chatType":3,"active":true},)"
                                                   R"({"id":"ch","communityId":"0xc","chatType":6,"active":true}]})");
  std::vector<std::string> ids;
  for (const auto& chat : s->chats) ids.push_back(chat.id);
  // Seven chats go in and three remain, which matches the four warnings. The community chat's id
  // is its community id followed by its own: "0xc" and "ch" give "0xcch".
  EXPECT_EQ(ids, (std::vector<std::string>{kEchoKey, "g", "0xcch"}));
  EXPECT_EQ(consoleLinesWith("a one-to-one chat whose id is not a chat key is left out").size(), 4u) << console();
}

namespace {

// A message whose parsed text nests `levels` deep.
std::string deepMessage(const std::string& id, int levels) {
  // Each level opens a list and an object, so the JSON nests twice as deep as the level count: 2
  // levels give [{..[{..[]}]}]. Loops build the text instead of recursion, so a count of 100000
  // costs no stack here.
  std::string text = R"({"id":")" + id + R"(","chatId":"c","parsedText":)";
  for (int i = 0; i < levels; ++i) text += R"([{"type":"paragraph","children":)";
  text += "[]";
  for (int i = 0; i < levels; ++i) text += "}]";
  return text + "}";
}

}  // namespace

// One message nested deeper than the reader goes costs only itself: the messages
// around it and the chat of the batch still arrive, and a warning tells of it.
TEST_F(MessageSignalTest, AMessageNestedTooDeepCostsOnlyItself) {
  const struct {
    const char* name;
    int levels;
    std::vector<std::string> ids;
  } cases[] = {
      {"shallow", 10, {"m1", "m2", "m3"}},
      {"deep", 300, {"m1", "m3"}},
      {"far deeper than the stack", 100000, {"m1", "m3"}},
  };
  // Nothing in the loop clears the console, so the shallow row, which expects no warning, has to
  // stay ahead of the deep ones.
  for (const auto& c : cases) {
    const std::string event = R"({"chats":[{"id":")" + kEchoKey + R"(","chatType":1,"active":true}],"messages":[{"id":"m1","chatId":"c"},)" +
                              deepMessage("m2", c.levels) + R"(,{"id":"m3","chatId":"c","text":"after"}]})";
    auto s = decodeAs<MessageSignal>(T::MessagesNew, event);
    std::vector<std::string> ids;
    for (const auto& message : s->messages) ids.push_back(message.id);
    EXPECT_EQ(ids, c.ids) << c.name;
    ASSERT_EQ(s->chats.size(), 1u) << c.name;
    EXPECT_EQ(s->chats[0].id, kEchoKey);
    // The last message must keep its text, which shows that reading picks up again at the right
    // place after the one left out.
    EXPECT_EQ(s->messages.back().text, "after") << c.name;
    const bool warned = console().find("a message nested too deep to read is left out") != std::string::npos;
    // Two ids left of three means that m2 was dropped, and exactly then a warning is expected.
    EXPECT_EQ(warned, c.ids.size() == 2) << c.name;
  }
  // A chat nested too deep still fails the signal, as any unreadable chat does.
  std::string deepChat = R"({"chats":[{"id":"c","chatType":1,"x":)" + std::string(600, '[') + std::string(600, ']') + "}]}";
  EXPECT_NE(decodeError(T::MessagesNew, deepChat).find("max depth of nested structure reached"), std::string::npos);
}
