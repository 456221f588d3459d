// Community sections in the logged-in window on the local backend: a community made from
// the sections bar gets its section right after Messages and opens it; in it a new
// channel lands after the last (its header offers no "Leave"), one goes in a category
// picked by name, a category holding it collapses (the quiet channel
// hides) and, deleted, frees it; the community is edited, exported, shared, muted and
// left. A community stored before the start shows its section; a malformed one is
// skipped and the rest load. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QTest>

#include "core/rpc/rpc_core.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/section_model.h"
#include "tests/ui/community_window.h"
#include "tests/support/window_shot.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::CommunityWindow;
using ui_test::runAction;

TEST_F(CommunityWindow, ACommunityMadeFromTheBarIsRunFromItsSection) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  const QString chirps = createChannel(*section, "chirps");
  ASSERT_FALSE(chirps.isEmpty());
  // The open channel's header menu offers no "Leave": a channel goes only with its
  // community (the owner deletes one from its row's menu).
  ASSERT_NE(waitFor("muteButton"), nullptr);
  click(waitFor("chatMenuButton"));
  QObject* chatMenu = m_window->rootObject()->findChild<QObject*>("chatMenu");
  ASSERT_NE(chatMenu, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return chatMenu->property("opened").toBool(); }));
  ASSERT_NE(waitFor("clearHistoryButton"), nullptr);
  ASSERT_NE(item("leaveButton"), nullptr);
  EXPECT_FALSE(item("leaveButton")->isVisible());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !chatMenu->property("opened").toBool(); }));

  // Edit: the bar shows the new name; export gives the key; share reports no error.
  const QString noImage = R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})";
  section->view()->editCommunity("Songbirds", "All about songbirds", "", "", 1, "#88B0FF", "[]", noImage, noImage,
                                 false, false);
  ASSERT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(id).name == "Songbirds"; }));
  QQuickItem* name = waitFor("sectionName_" + id);
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(runEventsUntil([&] { return name->property("text").toString() == "Songbirds"; }));
  EXPECT_FALSE(section->view()->exportCommunity().isEmpty());
  EXPECT_EQ(section->view()->shareCommunityToUsers(R"([")" + m_self + R"("])", "come"), "");

  // Muted, the section row follows.
  section->view()->setCommunityMuted(5);
  EXPECT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(id).muted; }));
  keepShot(*m_window, "community_section", 0);

  // Leaving the active community takes its section away and opens Messages; its module
  // goes once the leave's events are over.
  section->view()->leaveCommunity();
  ASSERT_TRUE(runEventsUntil([&] { return !sections().hasItem(id); }));
  EXPECT_EQ(m_module->getActiveSectionId(), m_self);
  EXPECT_EQ(m_module->chatSectionModule(id), nullptr);
  EXPECT_TRUE(waitFor("chatSectionView") != nullptr) << "Messages shows its own view";
}

TEST_F(CommunityWindow, ACategoryHoldingTheNewChannelCollapsesAndDeletedFreesIt) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  chat_section::ChatsModel& chats = section->view()->chatsModel();
  const QString general = chats.data(chats.index(0), chat_section::ChatsModel::ItemId).toString();
  const QString chirps = createChannel(*section, "chirps");
  ASSERT_FALSE(chirps.isEmpty());

  section->view()->createCommunityCategory("Loud", QString::fromStdString(json::array({chirps.toStdString()}).dump()));
  QString category;
  const bool categoryShown = runEventsUntil([&] {
    for (int row = 0; row < chats.rowCount(); ++row)
      if (chats.data(chats.index(row), chat_section::ChatsModel::IsCategory).toBool())
        category = chats.data(chats.index(row), chat_section::ChatsModel::ItemId).toString();
    return !category.isEmpty();
  });
  ASSERT_TRUE(categoryShown) << "the new category never reached the section's list";
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps) && chats.getItemById(chirps)->categoryId == category; }));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("categoryRow_" + category); }));
  // Drawn as the section's build draws it: general, of no category, above the category
  // and not under it; chirps under it.
  EXPECT_TRUE(runEventsUntil([&] { return drawnOrder(*section) == QStringList({"general/", "[Loud]", "chirps/" + category}); }))
      << drawnOrder(*section).join(',').toStdString();
  // A new channel goes in the category picked by its name in the dialog.
  {
    const int before = chats.rowCount();
    click(waitFor("createChannelButton"));
    typeInto("channelNameField", "hoots");
    QQuickItem* picker = waitFor("channelCategoryField");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("No category"));
    picker->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("Loud"));
    click(waitFor("createCommunityChannel"));
    ASSERT_TRUE(runEventsUntil([&] { return chats.rowCount() == before + 1; }));
    // The backend keeps it in the category.
    std::string stored = "none";
    for (const auto& community : callPrivateRPC("zephelext_communities", json::array()).result)
      if (community.value("id", std::string()) == id.toStdString())
        for (const auto& [key, channel] : community.at("chats").items())
          if (channel.value("name", std::string()) == "hoots") stored = channel.value("categoryId", std::string());
    EXPECT_EQ(stored, category.toStdString());
  }
  // The open chat stays in view in a collapsed category: open another one first.
  section->setActiveItem(general);
  click(item("categoryRow_" + category));
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("chatRow_" + chirps); })) << "the collapsed category's channel hides";
  EXPECT_TRUE(drawn("chatRow_" + general)) << "a channel outside the category stays";
  section->view()->deleteCommunityCategory(category);
  ASSERT_TRUE(runEventsUntil([&] { return !chats.getItemById(category); }));
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps) && chats.getItemById(chirps)->categoryId.isEmpty(); }));
  EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + chirps); })) << "the freed channel shows again";
}

// The settings dialog opens on what the community holds: an owner who changes one
// setting saves the rest as they were, not blanked.
TEST_F(CommunityWindow, TheSettingsDialogOpensOnTheCommunitysOwnSettings) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  const QString noImage = R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})";
  section->view()->editCommunity("Birds", "All about birds", "Welcome, birder", "Fly well", 3, "#88B0FF",
                                 R"(["Nature"])", noImage, noImage, false, false);
  ASSERT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(id).introMessage == "Welcome, birder"; }));

  // Opens the dialog from the community's menu; its form.
  const auto openSettings = [&]() -> QQuickItem* {
    click(waitFor("communityMenuButton"));
    QObject* menu = m_window->rootObject()->findChild<QObject*>("communityMenu");
    if (!menu || !runEventsUntil([&] { return menu->property("opened").toBool(); })) return nullptr;
    // The menu's entry, not the dialog's button of the same name.
    QQuickItem* entry = below(menu->property("contentItem").value<QQuickItem*>(), "editCommunity");
    if (!entry || !runEventsUntil([&] { return entry->isVisible(); }) ||
        !ui_test::waitUntilDrawnStill(*m_window->engine(), entry))
      return nullptr;
    click(entry);
    QObject* dialog = m_window->rootObject()->findChild<QObject*>("communitySettingsDialog");
    if (!dialog || !runEventsUntil([&] { return dialog->property("opened").toBool(); })) return nullptr;
    return dialog->property("contentItem").value<QQuickItem*>();
  };
  // What a field shows: a text field its text, a check box "true" or "false".
  const auto shows = [&](QQuickItem* form, const char* field, const char* property) {
    QQuickItem* found = below(form, field);
    return found ? found->property(property).toString().toStdString() : "<no " + std::string(field) + ">";
  };
  QQuickItem* form = openSettings();
  ASSERT_NE(form, nullptr);
  const struct {
    const char* field;
    const char* property;
    const char* held;
  } fields[] = {
      {"communityNameField", "text", "Birds"},
      {"communityDescriptionField", "text", "All about birds"},
      {"communityIntroField", "text", "Welcome, birder"},
      {"communityOutroField", "text", "Fly well"},
      {"communityColorField", "text", "#88B0FF"},
      {"communityRequestToJoin", "checked", "true"},
      {"communityArchives", "checked", "false"},
      {"communityPinning", "checked", "false"},
  };
  for (const auto& f : fields) EXPECT_EQ(shows(form, f.field, f.property), f.held) << f.field;
  shot("community_settings_dialog");

  // One change, saved: the rest stays as it was.
  click(below(form, "communityPinning"));
  ASSERT_TRUE(below(form, "communityPinning")->property("checked").toBool());
  click(below(form, "editCommunity"));
  ASSERT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(id).pinMessageAllMembersEnabled; }));
  const bridge::SectionItem saved = sections().getSectionItemById(id);
  EXPECT_EQ(saved.name, "Birds");
  EXPECT_EQ(saved.description, "All about birds");
  EXPECT_EQ(saved.introMessage, "Welcome, birder");
  EXPECT_EQ(saved.outroMessage, "Fly well");
  EXPECT_EQ(saved.access, 3);
  EXPECT_EQ(saved.tags, R"(["Nature"])");

  // Opened again, it shows the change.
  form = openSettings();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(shows(form, "communityPinning", "checked"), "true");
  EXPECT_EQ(shows(form, "communityDescriptionField", "text"), "All about birds");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
}

// Communities stored before the start, one of them unreadable (a token permission whose
// chain id is not a number): the readable ones have their sections after Messages.
class StoredCommunityWindow : public CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community", {{"community", {{"id", kGood}, {"name", "Hikers"}, {"description", "Trails"}}}});
    runAction("community", {{"community",
                             {{"id", kVisited}, {"name", "Sailors"}, {"joined", false}, {"isMember", false},
                              {"spectated", true}}}});
    runAction("community",
              {{"community",
                {{"id", kBad},
                 {"name", "Broken"},
                 {"tokenPermissions",
                  {{"p1", {{"id", "p1"}, {"type", 1}, {"token_criteria", json::array({{{"contract_addresses", {{"one", "0x1"}}}}})}}}}}}}});
    reopen();
  }
  static constexpr const char* kGood = "0x03aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  static constexpr const char* kVisited = "0x03cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc";
  static constexpr const char* kBad = "0x03bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
};

TEST_F(StoredCommunityWindow, AStoredCommunityShowsItsSectionAndAMalformedOneIsSkipped) {
  const QStringList ids = sectionIds();
  const int messages = ids.indexOf(m_self);
  ASSERT_GE(messages, 0);
  // The community service keeps no order among communities: both follow Messages.
  const QStringList following{ids.value(messages + 1), ids.value(messages + 2)};
  EXPECT_TRUE(following.contains(kGood)) << ids.join(',').toStdString();
  EXPECT_TRUE(following.contains(kVisited)) << ids.join(',').toStdString();
  EXPECT_FALSE(ids.contains(kBad));
  EXPECT_EQ(sections().getSectionItemById(kGood).name, "Hikers");
  EXPECT_TRUE(waitFor("sectionButton_" + QString(kGood)) != nullptr);
  m_module->setActiveSectionById(kGood);
  EXPECT_TRUE(waitFor("chatSectionView") != nullptr);
  EXPECT_TRUE(waitFor("communityMembersButton") != nullptr) << "the community's own view";
  EXPECT_FALSE(item("createChannelButton")->isVisible()) << "a plain member gets no owner's buttons";
  EXPECT_FALSE(item("joinStateBar")->isVisible()) << "a joined community needs no word";

  // A spectated community has its section too, marked as visited.
  ASSERT_TRUE(sections().hasItem(kVisited));
  m_module->setActiveSectionById(kVisited);
  QQuickItem* visited = waitFor("joinStateBar");
  ASSERT_NE(visited, nullptr);
  EXPECT_TRUE(item("joinStateText")->property("text").toString().contains("Sailors"));
  keepShot(*m_window, "community_visited", 0);
}

// A community the user owns, stored with a category "Loud" holding "chirps" beside "general": after the
// start the section shows the category with its channel, collapses it at once, moves the
// channel out of it and marks the community read.
class StoredCategoryWindow : public CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community",
              {{"community",
                {{"id", kId},
                 {"name", "Birds"},
                 {"memberRole", 1},
                 {"categories", {{"loud", {{"id", "loud"}, {"name", "Loud"}, {"position", 0}, {"collapsed", false}}}}},
                 {"chats",
                  {{"general", {{"id", "general"}, {"name", "general"}, {"position", 0}}},
                   {"chirps", {{"id", "chirps"}, {"name", "chirps"}, {"categoryId", "loud"}, {"position", 0}}}}}}}});
    reopen();
  }
  static constexpr const char* kId = "0x03dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd";
};

TEST_F(StoredCategoryWindow, TheCategoryComesBackCollapsesAndLetsItsChannelGo) {
  const QString id = kId;
  const QString general = id + "general";
  const QString chirps = id + "chirps";
  ASSERT_TRUE(runEventsUntil([&] { return sections().hasItem(id); }));
  m_module->setActiveSectionById(id);
  ASSERT_TRUE(waitFor("chatSectionView") != nullptr);
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  chat_section::ChatsModel& chats = section->view()->chatsModel();
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps) != nullptr; }));
  EXPECT_EQ(chats.getItemById(chirps)->categoryId, "loud");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("categoryRow_loud") && drawn("chatRow_" + chirps); }));

  // The open chat stays in view in a collapsed category: open the other one first.
  section->setActiveItem(general);
  click(item("categoryRow_loud"));
  EXPECT_FALSE(chats.getItemById(chirps)->categoryOpened()) << "collapsed before the backend answers";
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("chatRow_" + chirps); }));

  // Out of the category, at the top: shown again, above general.
  section->view()->reorderCommunityChat("", chirps, 0);
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps)->categoryId.isEmpty(); }));
  EXPECT_EQ(chats.getItemById(chirps)->position, 0);
  EXPECT_EQ(chats.getItemById(general)->position, 1);
  EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + chirps); }));

  section->view()->markAllReadInCommunity();
  EXPECT_FALSE(chats.getItemById(general)->hasUnreadMessages());
}

}  // namespace
