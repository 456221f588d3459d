// Where a community's channels stand in the logged-in window on the local backend, for a
// community the user owns: a channel created in a category picked in the dialog is drawn
// under that category at once, and a channel edited into another category moves under
// it; the community's menu offers "Mute community" or "Unmute community", whichever
// applies, following each change. Any QML warning fails.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/section_model.h"
#include "tests/support/qt_printers.h"
#include "tests/ui/community_window.h"
#include "tests/ui/interface_settled.h"

namespace {

using json = nlohmann::ordered_json;
using chat_section::ChatsModel;
using ui_test::runAction;

const QString kFinches = "0x03" + QString(64, '6');

json channel(const char* name, const char* categoryId, int position) {
  return {{"id", name}, {"name", name}, {"categoryId", categoryId}, {"position", position}};
}

class CommunityChannelPlacesWindow : public ui_test::CommunityWindow {
 protected:
  // Whether the community is muted before the start.
  virtual bool startsMuted() const { return false; }
  // "Finches", the user's own: general and news in no category, the category "Talk"
  // holding chirps.
  void beforeStart() override {
    runAction("community",
              {{"community",
                {{"id", kFinches.toStdString()},
                 {"name", "Finches"},
                 {"memberRole", 1},
                 {"muted", startsMuted()},
                 {"categories", {{"talk", {{"id", "talk"}, {"name", "Talk"}, {"position", 0}}}}},
                 {"chats",
                  {{"general", channel("general", "", 0)},
                   {"news", channel("news", "", 1)},
                   {"chirps", channel("chirps", "talk", 0)}}}}}});
    reopen();
  }

  chat_section::Module* open() {
    chat_section::Module* section = openSection(kFinches);
    if (!section || !runEventsUntil([&] { return drawn("createChannelButton") && drawn("categoryRow_talk"); }))
      return nullptr;
    return section;
  }
  // Picks the entry of the channel dialog's category list with that name.
  void pickCategory(const QString& name) {
    QQuickItem* picker = waitFor("channelCategoryField");
    ASSERT_NE(picker, nullptr);
    picker->forceActiveFocus();
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down})
      for (int i = 0; i < 4 && picker->property("displayText").toString() != name; ++i)
        QTest::keyClick(m_window.get(), key);
    ASSERT_EQ(picker->property("displayText").toString(), name);
  }
  // Edits the channel from its row's menu, putting it in the category of that name.
  void editInto(const QString& chatId, const QString& category) {
    click(waitFor("rowMenuButton_" + chatId));
    // The menu lays its entries out as it draws: picked once the entry holds its place.
    pick("editChannel");
    ASSERT_TRUE(runEventsUntil([&] { return drawn("channelNameField"); }));
    pickCategory(category);
    click(waitFor("editCommunityChannel"));
  }
  // Picks an entry of the menu that is open; the menu then closes.
  void pick(const QString& entry) {
    ASSERT_TRUE(runEventsUntil([&] { return drawn(entry); })) << entry.toStdString();
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(*m_window->engine(), item(entry))) << entry.toStdString();
    click(item(entry));
    ASSERT_TRUE(runEventsUntil([&] { return !drawn(entry); })) << entry.toStdString();
  }
  // Opens the community's menu and says which of the two mute entries it draws.
  std::string offeredMuteEntry() {
    click(waitFor("communityMenuButton"));
    if (!runEventsUntil([&] { return drawn("markAllReadInCommunity"); })) return "no menu";
    if (!settled(item("markAllReadInCommunity"))) return "the menu does not settle";
    const bool mute = drawn("setCommunityMuted_5"), unmute = drawn("setCommunityMuted_7");
    return mute && unmute ? "both" : mute ? "mute" : unmute ? "unmute" : "none";
  }
};

TEST_F(CommunityChannelPlacesWindow, AChannelMadeOrEditedIntoACategoryIsDrawnUnderIt) {
  chat_section::Module* section = open();
  ASSERT_NE(section, nullptr);
  ChatsModel& chats = section->view()->chatsModel();
  ASSERT_TRUE(runEventsUntil([&] { return drawnOrder(*section).size() == 4; }));
  EXPECT_EQ(drawnOrder(*section), (QStringList{"general/", "news/", "[Talk]", "chirps/talk"}));

  // Made in "Talk": drawn under it at once, after chirps.
  const int before = chats.rowCount();
  click(waitFor("createChannelButton"));
  typeInto("channelNameField", "tweets");
  pickCategory("Talk");
  click(waitFor("createCommunityChannel"));
  ASSERT_TRUE(runEventsUntil([&] { return chats.rowCount() == before + 1; }));
  EXPECT_TRUE(runEventsUntil([&] {
    return drawnOrder(*section) == QStringList({"general/", "news/", "[Talk]", "chirps/talk", "tweets/talk"});
  })) << drawnOrder(*section).join(',').toStdString();
  shot("channel_places_created");

  // news edited into "Talk": it leaves the channels of no category for the category.
  const QString news = kFinches + "news";
  editInto(news, "Talk");
  EXPECT_TRUE(runEventsUntil([&] {
    const QStringList order = drawnOrder(*section);
    return order.size() == 5 && order.indexOf("news/talk") > order.indexOf("[Talk]");
  })) << drawnOrder(*section).join(',').toStdString();
  EXPECT_EQ(drawnOrder(*section).first(), "general/");

  // And back out of it, among the channels of no category again.
  editInto(news, "No category");
  EXPECT_TRUE(runEventsUntil([&] {
    const QStringList order = drawnOrder(*section);
    return order.size() == 5 && order.indexOf("news/") >= 0 && order.indexOf("news/") < order.indexOf("[Talk]");
  })) << drawnOrder(*section).join(',').toStdString();
}

TEST_F(CommunityChannelPlacesWindow, TheMenuOffersOnlyTheMuteEntryThatApplies) {
  chat_section::Module* section = open();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(offeredMuteEntry(), "mute");
  pick("setCommunityMuted_5");
  ASSERT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(kFinches).muted; }));

  EXPECT_EQ(offeredMuteEntry(), "unmute");
  shot("channel_places_unmute_entry");
  pick("setCommunityMuted_7");
  ASSERT_TRUE(runEventsUntil([&] { return !sections().getSectionItemById(kFinches).muted; }));
  EXPECT_EQ(offeredMuteEntry(), "mute");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("markAllReadInCommunity"); }));
}

// A community muted before the start offers "Unmute community" from the first look.
class MutedCommunityWindow : public CommunityChannelPlacesWindow {
 protected:
  bool startsMuted() const override { return true; }
};

TEST_F(MutedCommunityWindow, AMutedCommunityOffersUnmute) {
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(offeredMuteEntry(), "unmute");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("markAllReadInCommunity"); }));
}

}  // namespace
