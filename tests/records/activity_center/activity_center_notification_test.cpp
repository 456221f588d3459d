// Reading activity center notifications, their token data and pages: every member
// of an unexpected kind falls back to its default, and a collectible id that does not
// read is left out with a warning instead of failing the notification or the signal.
#include "records/activity_center/activity_center_notification_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/signal_type.h"
#include "records/activity_center/activity_center_group.h"
#include "records/activity_center/activity_center_notifications_response.h"
#include "records/signals/message_signals.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using namespace activity_center;
using Json = nlohmann::ordered_json;

ActivityCenterNotificationDto read(const std::string& text) {
  return *toActivityCenterNotificationDto(Json::parse(text));
}

TEST(ActivityCenterNotificationTest, EveryFieldReadsFromItsKey) {
  const auto n = read(R"({"id":"n1","chatId":"c1","communityId":"k1","membershipStatus":3,"name":"Nm",
      "newsTitle":"T","newsDescription":"D","newsContent":"C","newsImageUrl":"https://i","newsLink":"https://l",
      "newsLinkLabel":"L","author":"0x04a","installationId":"inst","type":29,"timestamp":1700000000123,
      "read":true,"dismissed":true,"deleted":true,"accepted":true,
      "message":{"id":"m1","text":"hi"},"replyMessage":{"id":"m0"},"albumMessages":[{"id":"a1"},{"id":"a2"}],
      "tokenData":{"chainId":10,"txHash":"0xt","walletAddress":"0xw","isFirst":true,"communiyId":"k2",
                   "amount":"1.5","name":"Tok","symbol":"TK","imageUrl":"https://t","tokenType":2,
                   "collectibleId":{"contractID":{"chainID":1,"address":"0xab"},"tokenID":"42"}}})");
  EXPECT_EQ(n.id, "n1");
  EXPECT_EQ(n.chatId, "c1");
  EXPECT_EQ(n.communityId, "k1");
  EXPECT_EQ(n.membershipStatus, 3);
  EXPECT_EQ(n.name, "Nm");
  EXPECT_EQ(n.newsTitle, "T");
  EXPECT_EQ(n.newsDescription, "D");
  EXPECT_EQ(n.newsContent, "C");
  EXPECT_EQ(n.newsImageUrl, "https://i");
  EXPECT_EQ(n.newsLink, "https://l");
  EXPECT_EQ(n.newsLinkLabel, "L");
  EXPECT_EQ(n.author, "0x04a");
  EXPECT_EQ(n.installationId, "inst");
  EXPECT_EQ(n.notificationType, 29);
  EXPECT_EQ(n.timestamp, 1700000000123);
  EXPECT_TRUE(n.read && n.dismissed && n.deleted && n.accepted);
  EXPECT_EQ(n.message.id, "m1");
  EXPECT_EQ(n.message.text, "hi");
  EXPECT_EQ(n.replyMessage.id, "m0");
  ASSERT_EQ(n.albumMessages.size(), 2u);
  EXPECT_EQ(n.albumMessages[1].id, "a2");
  const auto& t = n.tokenData;
  EXPECT_EQ(t.chainId, 10);
  EXPECT_EQ(t.txHash, "0xt");
  EXPECT_EQ(t.walletAddress, "0xw");
  EXPECT_TRUE(t.isFirst);
  EXPECT_EQ(t.communiyId, "k2");
  EXPECT_EQ(t.amount, "1.5");
  EXPECT_EQ(t.name, "Tok");
  EXPECT_EQ(t.symbol, "TK");
  EXPECT_EQ(t.imageUrl, "https://t");
  EXPECT_EQ(t.tokenType, 2);
  ASSERT_TRUE(t.collectibleId);
  EXPECT_EQ(t.collectibleId->contractID.chainID, 1);
  EXPECT_EQ(t.collectibleId->contractID.address, "0xab");
  EXPECT_EQ(t.collectibleId->tokenID, UInt256(42));
}

TEST(ActivityCenterNotificationTest, MembersOfAnotherKindOrOutOfRangeKeepTheDefaults) {
  const struct {
    const char* text;
    int type;
    int status;
  } numbers[] = {
      {R"({"id":"a","type":30})", 0, 0},         {R"({"type":-1})", 0, 0},
      {R"({"type":29})", 29, 0},                 {R"({"type":"3"})", 0, 0},
      {R"({"type":3.0})", 0, 0},                 {R"({"type":18446744073709551615})", 0, 0},
      {R"({"membershipStatus":6})", 0, 0},       {R"({"membershipStatus":5})", 0, 5},
      {R"({"membershipStatus":-2})", 0, 0},      {R"({"membershipStatus":true})", 0, 0},
  };
  for (const auto& c : numbers) {
    const auto n = read(c.text);
    EXPECT_EQ(n.notificationType, c.type) << c.text;
    EXPECT_EQ(n.membershipStatus, c.status) << c.text;
  }
  const auto n = read(R"({"id":5,"timestamp":"12","read":1,"accepted":"true","author":null,"tokenData":7})");
  EXPECT_EQ(n.id, "");
  EXPECT_EQ(n.timestamp, 0);
  EXPECT_FALSE(n.read);
  EXPECT_FALSE(n.accepted);
  EXPECT_EQ(n.author, "");
  EXPECT_EQ(n.tokenData.chainId, 0);
  EXPECT_FALSE(n.tokenData.collectibleId);
  EXPECT_EQ(read("[1,2]").id, "");
}

TEST(ActivityCenterNotificationTest, OnlyTypeOneTakesTheLastMessageWhenTheMessageIsMissing) {
  const struct {
    const char* text;
    const char* messageId;
  } cases[] = {
      {R"({"type":1,"lastMessage":{"id":"last"}})", "last"},
      {R"({"lastMessage":{"id":"last"},"type":1})", "last"},
      {R"({"type":2,"lastMessage":{"id":"last"}})", ""},
      {R"({"type":1,"message":null,"lastMessage":{"id":"last"}})", "last"},
      {R"({"type":1,"message":{"id":"own"},"lastMessage":{"id":"last"}})", "own"},
      {R"({"type":1,"lastMessage":null})", ""},
      // A last message of another type is never read, so it cannot fail the record.
      {R"({"type":3,"lastMessage":{"id":"x","parsedText":"not a list"}})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.text).message.id, c.messageId) << c.text;
}

class CollectibleIdTest : public LogCapture {};

TEST_F(CollectibleIdTest, AnIdThatDoesNotReadIsLeftOutWithAWarningAndTheRestReads) {
  const std::string tooWide = R"({"contractID":{"chainID":1,"address":"0xab"},"tokenID":")" + std::string(80, '9') + R"("})";
  const struct {
    std::string collectible;
    bool kept;
  } cases[] = {
      {"null", false},
      {R"({"contractID":{"chainID":1,"address":"0xab"},"tokenID":"42"})", true},
      {R"({"contractID":{"chainID":1,"address":"0xab"},"tokenID":7})", true},  // not a text: 0
      {R"({"contractID":{"chainID":1,"address":"0xab"},"tokenID":"0x2a"})", false},
      {R"({"contractID":{"chainID":1,"address":"0xab"},"tokenID":"4x"})", false},
      {R"({"contractID":{"chainID":1,"address":"0xab"},"tokenID":"-1"})", false},
      {R"({"contractID":{"chainID":1},"tokenID":"42"})", false},
      {R"({"contractID":{"address":"0xab"},"tokenID":"42"})", false},
      {R"({"tokenID":"42"})", false},
      {R"({"contractID":{"chainID":1,"address":"0xab"}})", false},
      {tooWide, false},
  };
  for (const auto& c : cases) {
    clearConsole();
    const std::string text = std::string(R"({"id":"n","tokenData":{"txHash":"0xt","collectibleId":)") +
                             c.collectible + R"(,"symbol":"TK"},"timestamp":9})";
    const auto n = read(text);
    EXPECT_EQ(bool(n.tokenData.collectibleId), c.kept) << c.collectible;
    EXPECT_EQ(n.tokenData.txHash, "0xt") << c.collectible;
    EXPECT_EQ(n.tokenData.symbol, "TK") << c.collectible;
    EXPECT_EQ(n.timestamp, 9) << c.collectible;
    const bool warned = !consoleLinesWith("collectible id of a notification left out").empty();
    EXPECT_EQ(warned, !c.kept && c.collectible != "null") << c.collectible;
  }
}

TEST_F(CollectibleIdTest, ASignalWithABadTokenIdStillCarriesEveryNotificationAndMessage) {
  const std::string signal =
      R"({"type":"messages.new","event":{"messages":[{"id":"m1","text":"x"}],"activityCenterNotifications":[)"
      R"({"id":"a","type":3,"tokenData":{"collectibleId":{"contractID":{"chainID":1,"address":"0x"},"tokenID":"zz"}}},)"
      R"({"id":"b","type":5}]}})";
  const auto decoded = signal_records::decodeMessageSignal(SignalType::MessagesNew, signal);
  const auto& messages = static_cast<const signal_records::MessageSignal&>(*decoded);
  ASSERT_EQ(messages.activityCenterNotifications.size(), 2u);
  EXPECT_EQ(messages.activityCenterNotifications[0]->id, "a");
  EXPECT_FALSE(messages.activityCenterNotifications[0]->tokenData.collectibleId);
  EXPECT_EQ(messages.activityCenterNotifications[1]->notificationType, 5);
  EXPECT_EQ(messages.messages.size(), 1u);
}

TEST(ActivityCenterPageTest, NotificationsInOrderAndTheCursorOnlyFromAText) {
  const struct {
    const char* text;
    std::size_t count;
    const char* cursor;
  } cases[] = {
      {R"({"notifications":[{"id":"1"},{"id":"2"}],"cursor":"00000000000000000005:2"})", 2, "00000000000000000005:2"},
      {R"({"notifications":null,"cursor":7})", 0, ""},
      {R"({"cursor":"c"})", 0, "c"},
      {R"({"notifications":{"id":"1"},"cursor":""})", 0, ""},
      {R"({"notifications":[5,"x",{"id":"3"}]})", 3, ""},
  };
  for (const auto& c : cases) {
    const auto page = toActivityCenterNotificationsResponse(Json::parse(c.text));
    EXPECT_EQ(page.notifications.size(), c.count) << c.text;
    EXPECT_EQ(page.cursor, c.cursor) << c.text;
  }
  const auto page = toActivityCenterNotificationsResponse(Json::parse(R"({"notifications":[{"id":"1"},{"id":"2"}]})"));
  EXPECT_EQ(page.notifications[0]->id, "1");
  EXPECT_EQ(page.notifications[1]->id, "2");
}

TEST(ActivityCenterGroupTest, TypesOfTheGroupsInTheirFixedOrder) {
  const auto all = activityCenterTypesForGroup(ActivityCenterGroup::All);
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all[13], 16);
  EXPECT_EQ(all[15], 15);
  EXPECT_EQ(all.back(), 29);
  EXPECT_EQ(activityCenterTypesForGroup(ActivityCenterGroup::NonMessaging).size(), 22u);
  EXPECT_TRUE(activityCenterTypesForGroup(ActivityCenterGroup::Transactions).empty());
  EXPECT_TRUE(activityCenterTypesForGroup(static_cast<ActivityCenterGroup>(11)).empty());
}

}  // namespace
