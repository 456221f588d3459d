// Where a community's channels stand in the logged-in window on the local backend, for a
// community the user owns: a channel created in a category picked in the dialog is drawn
// under that category at once, and a channel edited into another category moves under
// it; the community's menu offers "Mute community" or "Unmute community", and a
// category's menu "Mute category" or "Unmute category", whichever applies, following
// each change and from the start; the open channel's header follows its category's mute.
// Any QML warning fails.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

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
  // Whether "Talk" is muted before the start.
  virtual bool talkStartsMuted() const { return false; }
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
    if (talkStartsMuted()) {
      // As the backend keeps a category muted before: on each of its channels' chats.
      local_backend::MethodContext context(local_backend::Backend::instance());
      const local_backend::Method* mute = local_backend::MethodTable::instance().find("zephelext_muteCommunityCategory");
      ASSERT_NE(mute, nullptr);
      (*mute)(context, json::array({{{"communityId", kFinches.toStdString()}, {"categoryId", "talk"}, {"mutedType", 5}}}));
    }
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
  // A menu with a mute and an unmute entry: the button that opens it, an entry it always
  // draws, its two entries, and whether what it mutes is muted.
  struct MuteMenu {
    const char* name;
    QString button, always, mute, unmute;
    std::function<bool()> muted;
  };
  std::vector<MuteMenu> muteMenus(chat_section::Module& section) {
    ChatsModel& chats = section.view()->chatsModel();
    const QString chirps = kFinches + "chirps";
    return {
        {"community", "communityMenuButton", "markAllReadInCommunity", "setCommunityMuted_5", "setCommunityMuted_7",
         [this] { return sections().getSectionItemById(kFinches).muted; }},
        {"category", "rowMenuButton_talk", "editCommunityCategory", "muteCategory", "unmuteCategory",
         [&chats, chirps] { return chats.getItemById(chirps) && chats.getItemById(chirps)->muted(); }},
    };
  }
  // Opens the menu and says which of its two mute entries it draws.
  std::string offeredMuteEntry(const MuteMenu& menu) {
    click(waitFor(menu.button));
    if (!runEventsUntil([&] { return drawn(menu.always); })) return "no menu";
    if (!settled(item(menu.always))) return "the menu does not settle";
    const bool mute = drawn(menu.mute), unmute = drawn(menu.unmute);
    return mute && unmute ? "both" : mute ? "mute" : unmute ? "unmute" : "none";
  }
  void closeMenu(const MuteMenu& menu) {
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    EXPECT_TRUE(runEventsUntil([&] { return !drawn(menu.always); }));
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
  for (const MuteMenu& menu : muteMenus(*section)) {
    SCOPED_TRACE(menu.name);
    EXPECT_EQ(offeredMuteEntry(menu), "mute");
    pick(menu.mute);
    ASSERT_TRUE(runEventsUntil(menu.muted));

    EXPECT_EQ(offeredMuteEntry(menu), "unmute");
    shot((std::string("channel_places_unmute_entry_") + menu.name).c_str());
    pick(menu.unmute);
    ASSERT_TRUE(runEventsUntil([&] { return !menu.muted(); }));
    EXPECT_EQ(offeredMuteEntry(menu), "mute");
    closeMenu(menu);
  }
}

// The open channel's header follows its category's mute: its "muted" mark and its bell.
TEST_F(CommunityChannelPlacesWindow, TheOpenChannelsHeaderFollowsItsCategorysMute) {
  chat_section::Module* section = open();
  ASSERT_NE(section, nullptr);
  const QString chirps = kFinches + "chirps";
  click(waitFor("chatRow_" + chirps));
  ASSERT_TRUE(runEventsUntil([&] { return section->view()->activeItem().getId() == chirps; }));
  const auto header = [&] {
    QQuickItem* bell = item("muteButton");
    QQuickItem* mark = item("activeChatMuted");
    if (!bell || !mark) return std::string("no header");
    return std::string(mark->isVisible() ? "marked" : "unmarked") + (bell->property("checked").toBool() ? " muted" : " unmuted");
  };
  ASSERT_TRUE(runEventsUntil([&] { return header() == "unmarked unmuted"; })) << header();
  const MuteMenu category = muteMenus(*section)[1];
  ASSERT_EQ(offeredMuteEntry(category), "mute");
  pick(category.mute);
  EXPECT_TRUE(runEventsUntil([&] { return header() == "marked muted"; })) << header();
  ASSERT_EQ(offeredMuteEntry(category), "unmute");
  pick(category.unmute);
  EXPECT_TRUE(runEventsUntil([&] { return header() == "unmarked unmuted"; })) << header();
}

// A community muted before the start, its category "Talk" too, offers "Unmute community"
// and "Unmute category" from the first look.
class MutedCommunityWindow : public CommunityChannelPlacesWindow {
 protected:
  bool startsMuted() const override { return true; }
  bool talkStartsMuted() const override { return true; }
};

TEST_F(MutedCommunityWindow, AMutedCommunityOffersUnmute) {
  chat_section::Module* section = open();
  ASSERT_NE(section, nullptr);
  for (const MuteMenu& menu : muteMenus(*section)) {
    SCOPED_TRACE(menu.name);
    ASSERT_TRUE(menu.muted());
    EXPECT_EQ(offeredMuteEntry(menu), "unmute");
    closeMenu(menu);
  }
}

}  // namespace
