// The activity center of the local backend: notifications that peer actions keep,
// pages newest first by type and read state with the "<20-digit timestamp>:<id>"
// cursor, counts per type, the read and seen state, accepting a contact request
// (which answers with the contact's chat) and the notifications of Echo's commands.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Drives the activity center through the backend's JSON calls, with Echo as the peer whose slash
// commands give rise to notifications. A test sends a command into the one-to-one chat that SetUp
// opens, waits for the matching "messages.new" signal, or polls the stored pages, and then checks
// what the calls answer. The ids taken from those signals are what the mark, dismiss, delete and
// accept calls are given, so the wait has to come before them. Read state, seen state and paging
// are checked on the stored notifications, not on the signals.
class LocalActivityCenter : public MessagingProfile {
 protected:
  LocalActivityCenter() : MessagingProfile("veltrix-activity-center", "0x" + std::string(64, 'c')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  }

  // Returns the message as the backend stored it, so a test can compare its id with what a later
  // reply points to.
  json sendToEcho(const std::string& text) {
    return result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", text}}}))["messages"][0];
  }
  // The first notification of that type a "messages.new" brought.
  static json notificationSignal(int type) {
    // Only the first notification of an event is compared, so one of this type further down the
    // list would not match. Without a match the result is null, which callers assert on before
    // they read fields.
    const json event = waitFor("messages.new", [&](const json& e) {
      return e.contains("activityCenterNotifications") && !e["activityCenterNotifications"].empty() &&
             e["activityCenterNotifications"][0]["type"] == type;
    });
    return event.is_null() ? json() : event["activityCenterNotifications"][0];
  }
  // A readType of 1 gives the read ones, 2 the unread and 3 both, as the read-state test shows. An
  // empty cursor asks for the newest page.
  static json page(const json& types, int readType, const std::string& cursor = "", int limit = 20) {
    return result("zephelext_activityCenterNotifications",
                  json::array({{{"cursor", cursor}, {"limit", limit}, {"activityTypes", types}, {"readType", readType}}}));
  }
  // Keeps the order of the page, so comparing the ids checks the sorting as well as the
  // membership.
  static std::vector<std::string> idsOf(const json& page) {
    std::vector<std::string> ids;
    for (const auto& n : page["notifications"]) ids.push_back(n["id"]);
    return ids;
  }
};

TEST_F(LocalActivityCenter, EchosCommandsKeepAndSendTheirNotifications) {
  sendToEcho("/contactRequest Nova Hi there");
  // Waiting for each signal before the next command fixes the order in which the notifications
  // arise, and the newest-first check below depends on it.
  const json request = notificationSignal(5);
  ASSERT_FALSE(request.is_null());
  EXPECT_EQ(request["read"], false);
  sendToEcho("/mention look here");
  const json mention = notificationSignal(3);
  ASSERT_FALSE(mention.is_null());
  EXPECT_EQ(mention["chatId"], m_echo);
  EXPECT_EQ(mention["author"], m_echo);
  EXPECT_EQ(mention["message"]["mentioned"], true);
  // An ordinary message goes out just before "/reply", and the reply must answer this one, not the
  // command itself.
  const json asked = sendToEcho("what do you think");
  sendToEcho("/reply I agree");
  const json reply = notificationSignal(4);
  ASSERT_FALSE(reply.is_null());
  EXPECT_EQ(reply["message"]["text"], "I agree");
  EXPECT_EQ(reply["message"]["responseTo"], asked["id"]);
  EXPECT_EQ(reply["replyMessage"]["id"], asked["id"]);
  sendToEcho("/news Version two is out");
  const json news = notificationSignal(29);
  ASSERT_FALSE(news.is_null());
  EXPECT_EQ(news["newsTitle"], "Version two is out");

  const json all = page(json::array({2, 3, 4, 5, 29}), 3);
  EXPECT_EQ(idsOf(all), (std::vector<std::string>{news["id"], reply["id"], mention["id"], request["id"]}))
      << "newest first";
  EXPECT_EQ(all["cursor"], "");
  EXPECT_EQ(idsOf(page(json::array({3}), 3)), std::vector<std::string>{mention["id"]});
  // Each type asked for gets a key, even with nothing unread: 8 answers 0. Type 2 is not asked for
  // here, so it must not appear.
  const json counts = result("zephelext_activityCenterNotificationsCount",
                             json::array({{{"activityTypes", json::array({3, 4, 5, 8, 29})}, {"readType", 2}}}));
  EXPECT_EQ(counts, (json{{"3", 1}, {"4", 1}, {"5", 1}, {"8", 0}, {"29", 1}}));
  // Listing and counting have not made the notifications seen.
  EXPECT_TRUE(result("zephelext_hasUnseenActivityCenterNotifications", json::array()).get<bool>());
}

TEST_F(LocalActivityCenter, PagesGoOnAtTheCursorAndEndWithAnEmptyOne) {
  for (int i = 0; i < 25; ++i) {
    result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "/news item " + std::to_string(i)}}}));
  }
  std::size_t kept = 0;
  // Echo's notifications arrive after the sends have returned, so the count is polled, up to 200
  // times with 25 ms between tries. The limit of 100 matters: with the default of 20 the count
  // could never reach 25.
  ASSERT_TRUE([&] {
    for (int tries = 0; tries < 200 && kept < 25; ++tries) {
      kept = page(json::array({29}), 3, "", 100)["notifications"].size();
      if (kept < 25) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return kept == 25;
  }()) << kept;
  const json first = page(json::array({29}), 3);
  ASSERT_EQ(first["notifications"].size(), 20u);
  EXPECT_EQ(first["notifications"][0]["newsTitle"], "item 24");
  const std::string cursor = first["cursor"];
  // Twenty digits, the colon and a 66-character id make 87 characters.
  ASSERT_EQ(cursor.size(), 20 + 1 + 66u) << cursor;
  EXPECT_EQ(cursor[20], ':');
  // The cursor names the last entry already given, here "item 5", and the next page starts after
  // it: 25 - 20 leaves "item 4" down to "item 0".
  EXPECT_EQ(cursor.substr(21), first["notifications"][19]["id"]);
  const json second = page(json::array({29}), 3, cursor);
  ASSERT_EQ(second["notifications"].size(), 5u);
  EXPECT_EQ(second["notifications"][4]["newsTitle"], "item 0");
  EXPECT_EQ(second["cursor"], "");
}

TEST_F(LocalActivityCenter, ReadStateSeenStateAndDeletionPersist) {
  sendToEcho("/news one");
  const json one = notificationSignal(29);
  ASSERT_FALSE(one.is_null());
  // The parameters are a list whose first element is itself the list of ids.
  const json marked = result("zephelext_markActivityCenterNotificationsRead", json::array({json::array({one["id"]})}));
  EXPECT_EQ(marked["seenAndUnseenMessages"], json::array());
  // Reading does not count as seeing: the two states are separate, and hasSeen turns true only
  // with the mark-as-seen call below.
  EXPECT_EQ(marked["activityCenterState"]["hasSeen"], false);
  EXPECT_TRUE(idsOf(page(json::array({29}), 2)).empty());
  EXPECT_EQ(idsOf(page(json::array({29}), 1)), std::vector<std::string>{one["id"]});
  EXPECT_EQ(page(json::array({29}), 1)["notifications"][0]["read"], true);
  result("zephelext_markActivityCenterNotificationsUnread", json::array({json::array({one["id"]})}));
  EXPECT_EQ(idsOf(page(json::array({29}), 2)), std::vector<std::string>{one["id"]});
  result("zephelext_markAllActivityCenterNotificationsRead", json::array());
  EXPECT_TRUE(idsOf(page(json::array({29}), 2)).empty());

  EXPECT_EQ(result("zephelext_markAsSeenActivityCenterNotifications", json::array()),
            (json{{"activityCenterState", {{"hasSeen", true}}}}));
  EXPECT_FALSE(result("zephelext_hasUnseenActivityCenterNotifications", json::array()).get<bool>());

  // Dismissing only flags the notification, which stays in the pages; deleting takes it out of
  // them.
  result("zephelext_dismissActivityCenterNotifications", json::array({json::array({one["id"]})}));
  EXPECT_EQ(page(json::array({29}), 3)["notifications"][0]["dismissed"], true);
  result("zephelext_deleteActivityCenterNotifications", json::array({json::array({one["id"]})}));
  EXPECT_TRUE(idsOf(page(json::array({29}), 3)).empty());
  // Dismissing an id that no notification has is an error, so the raw answer is inspected through
  // call.
  EXPECT_TRUE(call("zephelext_dismissActivityCenterNotifications", json::array({json::array({"nope"})})).contains("error"));
}

TEST_F(LocalActivityCenter, AcceptingAContactRequestMakesTheContactMutualAndAnswersItsChat) {
  sendToEcho("/contactRequest Nova Hi there");
  const json request = notificationSignal(5);
  ASSERT_FALSE(request.is_null());
  const json accepted = result("zephelext_acceptActivityCenterNotifications", json::array({json::array({request["id"]})}));
  ASSERT_EQ(accepted["chats"].size(), 1u);
  // The chat with a contact carries the contact's own id, so the request's author identifies both.
  EXPECT_EQ(accepted["chats"][0]["id"], request["author"]);
  EXPECT_EQ(accepted["chats"][0]["chatType"], 1);
  EXPECT_EQ(accepted["chats"][0]["active"], true);
  EXPECT_TRUE(accepted["activityCenterState"].contains("hasSeen"));
  // Read back from the store to show that accepting was kept, and that it marks the request read
  // without a separate call.
  const json stored = page(json::array({5}), 3)["notifications"][0];
  EXPECT_EQ(stored["accepted"], true);
  EXPECT_EQ(stored["read"], true);
  // Starts false so that an author missing from the contacts fails the test just as a contact in
  // the wrong state does.
  bool mutual = false;
  for (const auto& contact : result("zephelext_contacts", json::array()))
    if (contact["id"] == request["author"]) mutual = contact["added"] == true && contact["contactRequestState"] == 1;
  EXPECT_TRUE(mutual);
  EXPECT_FALSE(chatNamed(request["author"]).is_null());
}

TEST_F(LocalActivityCenter, MalformedRequestsAreRefused) {
  // -32602 is the JSON-RPC code for invalid params: here the limit, types and read state are
  // absent, and in the next call a bare string stands where the list of ids belongs.
  EXPECT_EQ(call("zephelext_activityCenterNotifications", json::array({{{"cursor", ""}}}))["error"]["code"], -32602);
  EXPECT_EQ(call("zephelext_markActivityCenterNotificationsRead", json::array({"id"}))["error"]["code"], -32602);
  EXPECT_EQ(page(json::array({29}), 3, "not a cursor")["notifications"].size(), 0u);
  EXPECT_EQ(page(json::array(), 3)["cursor"], "");
}

}  // namespace
