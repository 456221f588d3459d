// A community section's operations through the fake backend: each reaches its backend
// request with the section's community id; the personal chats send none of them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "records/messages/chat_dto.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "tests/core/tasks/run_events.h"
#include "records/communities/community_events.h"

namespace {

using Json = nlohmann::ordered_json;

// Drives a chat section's view against a scripted fake backend and checks the JSON parameters that
// each call leaves there. The fixture builds one community service and two sections over it, a
// community one with id "0xc" and one with id "0xme", so a test can tell whose id a request
// carried. Most checks read the recorded request straight after the view call; the member actions
// go through the thread pool and have to be waited for first. The last test works the other way,
// feeding a community record in and reading the dialog's channel list out.
class CommunityOperations : public chat_section_test::FakeBackendTest {
 protected:
  std::shared_ptr<community::Service> community =
      std::make_shared<community::Service>(events, pool, chat, nullptr, nullptr);
  // Both sections take `community` as an initializer, so it has to stay declared above them:
  // members are initialised in declaration order and destroyed in reverse.
  chat_section::Module section{events, "0xc", true, {chat, nullptr, nullptr, community}};
  chat_section::Module personal{events, "0xme", false, {chat, nullptr, nullptr, community}};

  // Pumps the event loop until a request for the method is recorded, for five seconds at the
  // longest. It looks for any recorded request, not a new one, so it returns at once for a method
  // the test has already sent.
  static bool sentSoon(const std::string& method) {
    QDeadlineTimer deadline(5000);
    while (fake_backend::requests(method).empty() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked again after the loop, so a request recorded during the last pass still counts when the
    // deadline has run out.
    return !fake_backend::requests(method).empty();
  }
};

TEST_F(CommunityOperations, ChannelsAndCategoriesCarryTheCommunityId) {
  chat_section::View& view = *section.view();
  view.createCommunityChannel("general", "talk", "💬", "#fff", "", true, false);
  // Comparing the dumped text pins the key order as well as the values. The last two arguments,
  // true and false, arrive as viewers_can_post_reactions and hide_if_permissions_not_met.
  EXPECT_EQ(params("zephelext_createCommunityChat").dump(),
            R"(["0xc",{"permissions":{"access":1},"identity":{"display_name":"general","description":"talk","emoji":"💬","color":"#fff"},"category_id":"","viewers_can_post_reactions":true,"hide_if_permissions_not_met":false}])");
  view.editCommunityChannel("0xcchan", "general", "", "", "", "cat", 2, false, true);
  // The view is given the full id "0xcchan"; the request carries the community id apart, so only
  // "chan" is left here. The category request below keeps its chat ids whole.
  EXPECT_EQ(params("zephelext_editCommunityChat")[1], "chan");
  EXPECT_EQ(params("zephelext_editCommunityChat")[2]["position"], 2);
  view.createCommunityCategory("Games", R"(["0xcchan"])");
  EXPECT_EQ(params("zephelext_createCommunityCategory").dump(),
            R"([{"communityId":"0xc","categoryName":"Games","chatIds":["0xcchan"]}])");
  view.editCommunityCategory("cat", "Play", "[]");
  view.reorderCommunityCategories("cat", 3);
  view.deleteCommunityCategory("cat");
  view.muteCategory("cat", 5);
  view.unmuteCategory("cat");
  // A category's position goes out as given: 3 stays 3.
  EXPECT_EQ(params("zephelext_reorderCommunityCategories").dump(),
            R"([{"communityId":"0xc","categoryId":"cat","position":3}])");
  EXPECT_EQ(params("zephelext_unmuteCommunityCategory").dump(), R"(["0xc","cat"])");
  EXPECT_EQ(params("zephelext_muteCommunityCategory")[0]["mutedType"], 5);
  EXPECT_EQ(fake_backend::requests("zephelext_deleteCommunityCategory").size(), 1u);
}

TEST_F(CommunityOperations, SettingsExportShareAndMembers) {
  chat_section::View& view = *section.view();
  fake_backend::script("zephelext_exportCommunity", R"("0xsecretkey")");
  // The scripted reply is a JSON string, and the view hands back its text without the quotes.
  EXPECT_EQ(view.exportCommunity(), "0xsecretkey");
  fake_backend::scriptError("zephelext_shareCommunity", -32000, "offline");
  EXPECT_TRUE(view.shareCommunityToUsers(R"(["0xa"])", "join us").startsWith("Error sharing community: "));
  EXPECT_EQ(params("zephelext_shareCommunity")[0]["users"].dump(), R"(["0xa"])");
  // Keys that are no JSON send nothing and come back as the reader's reason.
  const QString unread = view.shareCommunityToUsers("[0xa", "join us");
  EXPECT_TRUE(unread.startsWith("Error sharing community: ")) << unread.toStdString();
  EXPECT_FALSE(unread.contains("the chat keys do not read")) << unread.toStdString();
  // Still the one request from the first share: an error reply does not undo its record, and the
  // unreadable keys added none.
  EXPECT_EQ(fake_backend::requests("zephelext_shareCommunity").size(), 1u);
  view.editCommunity("Club", "d", "hi", "bye", 1, "#000", "",
                     R"({"imagePath":"/l.png","cropRect":{"x":1.5,"y":2,"width":10.6,"height":20}})",
                     R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})", false, true);
  const Json edit = params("zephelext_editCommunity")[0];
  // The empty tags text is sent as an empty array.
  EXPECT_EQ(edit["tags"].dump(), "[]");
  EXPECT_EQ(edit["imageBx"], 12);  // 1.5 + 10.6, truncated
  EXPECT_EQ(edit["imageBy"], 22);
  view.setCommunityMuted(5);
  view.banUserFromCommunity("0xa", true);
  view.unbanUserFromCommunity("0xa");
  view.removeUserFromCommunity("0xa");
  view.acceptRequestToJoinCommunity("r1", "0xc");
  view.leaveCommunity();
  // The member actions run as background tasks.
  ASSERT_TRUE(sentSoon("zephelext_banUserFromCommunity"));
  EXPECT_EQ(params("zephelext_banUserFromCommunity").dump(),
            R"([{"communityId":"0xc","user":"0xa","deleteAllMessages":true}])");
  ASSERT_TRUE(sentSoon("zephelext_unbanUserFromCommunity"));
  ASSERT_TRUE(sentSoon("zephelext_removeUserFromCommunity"));
  // A request the community does not hold is not answered.
  EXPECT_TRUE(fake_backend::requests("zephelext_acceptRequestToJoinCommunity").empty());
  EXPECT_EQ(params("zephelext_leaveCommunity").dump(), R"(["0xc"])");

  // Any section acts on its own id as the community's.
  personal.view()->leaveCommunity();
  personal.view()->createCommunityCategory("x", "[]");
  fake_backend::script("zephelext_exportCommunity", "null");
  EXPECT_EQ(personal.view()->exportCommunity(), "");
  // `params` gives the latest request, so this is the personal section's and not the "0xc" one
  // checked above.
  EXPECT_EQ(params("zephelext_leaveCommunity").dump(), R"(["0xme"])");
  EXPECT_EQ(params("zephelext_createCommunityCategory")[0]["communityId"], "0xme");
  EXPECT_EQ(params("zephelext_exportCommunity").dump(), R"(["0xme"])");
}

TEST_F(CommunityOperations, TheCategoryDialogOffersTheCommunitysChannelsByPosition) {
  // The community's record lists its channels; the chat service has their records.
  fake_backend::scriptOnce("zephelext_fetchCommunity", R"({"id":"0xc","name":"C","joined":true,"isMember":true,
      "chats":{"b":{"id":"b","name":"b","position":1},"a":{"id":"a","name":"a","position":0}}})");
  bool stored = false;
  // Subscribed before the request, so the import event cannot be missed.
  events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
  community->requestCommunityInfo("0xc", false, true, std::chrono::milliseconds(0));
  ASSERT_TRUE(runEventsUntil([&] { return stored; }));

  // Stored with b before a, as in the record, so the expected order a, b can only come from the
  // positions.
  chat->updateOrAddChat(chat_section_test::channelDto("0xcb", "0xc", 1));
  chat->updateOrAddChat(chat_section_test::channelDto("0xca", "0xc", 0));
  auto other = chat_section_test::channelDto("0xo", "0xother", 0);
  chat->updateOrAddChat(other);
  section.view()->prepareEditCategoryModel("");
  QStringList ids;
  for (const auto& item : section.view()->editCategoryChannelsModel().items()) ids << item->id;
  EXPECT_EQ(ids, QStringList({"0xca", "0xcb"}));
  // Prepared again: the list is made anew, not added to.
  section.view()->prepareEditCategoryModel("cat");
  // Neither channel has a category, so both are offered for "cat" too; rows kept from the first
  // call would make four.
  EXPECT_EQ(section.view()->editCategoryChannelsModel().getCount(), 2);
}

}  // namespace
