// A community's own screens in the logged-in window on the local backend, for communities
// stored before the start: its categories with a lock on the token-gated channel, its
// members page with roles and online marks, its token permissions page with criteria and
// channels, the owner's buttons only for privileged roles, and a visitor's join state
// through a request to join. A malformed community is skipped. Any QML warning fails.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/section_model.h"
#include "tests/ui/community_window.h"
#include "tests/ui/layout_problems.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::runAction;

const QString kBirds = "0x03" + QString(64, 'e');
const QString kOwls = "0x03" + QString(64, 'f');
const QString kMoles = "0x03" + QString(64, '1');
const QString kSailors = "0x03" + QString(64, '2');
const QString kBroken = "0x03" + QString(64, '3');
using ui_test::kAdmin;
using ui_test::kOwner;
using ui_test::kPlain;

json channel(const char* name, const char* categoryId, int position) {
  return {{"id", name}, {"name", name}, {"categoryId", categoryId}, {"position", position}};
}

// "Birds": general, the token-gated vip, which the user may not read, and a category
// "Talk" holding chirps; three other members (an owner, an admin, a plain one); a
// membership permission of 10 VLX and a view-and-post permission for vip of one Owl pass.
json birds() {
  // lounge: gated too, open to read but not to posts.
  json lounge = channel("lounge", "", 2);
  lounge["tokenGated"] = true;
  lounge["canPost"] = false;
  lounge["canView"] = true;
  json vip = channel("vip", "", 1);
  vip["tokenGated"] = true;
  vip["canPost"] = false;
  vip["canView"] = false;
  const std::string id = kBirds.toStdString();
  return {
      {"id", id},
      {"name", "Birds"},
      {"description", "All about birds"},
      {"memberRole", 0},
      {"categories", {{"talk", {{"id", "talk"}, {"name", "Talk"}, {"position", 0}}}}},
      {"chats", {{"general", channel("general", "", 0)}, {"chirps", channel("chirps", "talk", 0)}, {"vip", vip},
                 {"lounge", lounge}}},
      {"members",
       {{kOwner, {{"roles", json::array({1})}}}, {kAdmin, {{"roles", json::array({4})}}}, {kPlain, json::object()}}},
      {"tokenPermissions",
       {{"pm", ui_test::membershipOfTenVlx()},
        {"pv",
         {{"id", "pv"},
          {"type", 4},
          {"token_criteria",
           json::array({{{"type", 2},
                         {"symbol", "OWL"},
                         {"name", "Owl pass"},
                         {"amount", "1"},
                         {"amountInWei", "1"},
                         {"contract_addresses", {{"1", "0xdef"}}}}})},
          {"chat_ids", json::array({id + "vip"})}}}}},
  };
}

class CommunityViewsWindow : public ui_test::CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community", {{"community", birds()}});
    runAction("community", {{"community", {{"id", kOwls.toStdString()}, {"name", "Owls"}, {"memberRole", 4}}}});
    runAction("community", {{"community", {{"id", kMoles.toStdString()}, {"name", "Moles"}, {"isControlNode", true}}}});
    runAction("community", {{"community",
                             {{"id", kSailors.toStdString()},
                              {"name", "Sailors"},
                              {"joined", false},
                              {"isMember", false},
                              {"spectated", true}}}});
    // A token criterion whose chain id is not a number: the community cannot be read.
    runAction("community",
              {{"community",
                {{"id", kBroken.toStdString()},
                 {"name", "Broken"},
                 {"tokenPermissions",
                  {{"p1", {{"id", "p1"}, {"token_criteria", json::array({{{"contract_addresses", {{"x", "0x1"}}}}})}}}}}}}});
    reopen();
  }

  chat_section::Module* open(const QString& id) { return openSection(id); }
  QString text(QQuickItem* from, const QString& objectName) {
    QQuickItem* found = below(from, objectName);
    return found ? found->property("text").toString() : QString("<no %1>").arg(objectName);
  }
};

TEST_F(CommunityViewsWindow, AStoredCommunityShowsItsLocksMembersAndPermissions) {
  const QStringList ids = sectionIds();
  EXPECT_TRUE(ids.contains(kBirds)) << ids.join(',').toStdString();
  EXPECT_FALSE(ids.contains(kBroken)) << "the malformed community is skipped";
  ASSERT_NE(open(kBirds), nullptr);

  // The channels; only the gated ones carry a lock.
  const QString general = kBirds + "general", vip = kBirds + "vip", lounge = kBirds + "lounge";
  ASSERT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + general) && drawn("chatRow_" + vip); }));
  EXPECT_TRUE(drawn("lockMark_" + vip));
  EXPECT_FALSE(drawn("lockMark_" + general));

  // The gated lounge may be read, not written in: its lock, and a composer that takes no text.
  ASSERT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + lounge) && drawn("lockMark_" + lounge); }));
  community(kBirds)->setActiveItem(lounge);
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* input = item("composerInput");
    return input && input->isVisible() && input->property("readOnly").toBool();
  }));
  EXPECT_FALSE(item("sendButton")->isEnabled());
  community(kBirds)->setActiveItem(general);
  ASSERT_TRUE(runEventsUntil([&] { return item("composerInput") && !item("composerInput")->property("readOnly").toBool(); }));

  // A plain member: no owner's buttons, the member's own options.
  EXPECT_FALSE(item("createChannelButton")->isVisible());
  EXPECT_FALSE(item("createCategoryButton")->isVisible());
  EXPECT_FALSE(drawn("communityMenuButton"));
  EXPECT_TRUE(drawn("communityOptionsButton"));
  EXPECT_FALSE(item("joinStateBar")->isVisible()) << "a joined member needs no word";
  shot("community_views_list");

  // An open channel that is not token gated lists the community's members beside it.
  community(kBirds)->setActiveItem(general);
  QQuickItem* pane = waitFor("membersPane");
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(runEventsUntil([&] {
    QQuickItem* paneList = below(pane, "membersList");
    return paneList && paneList->property("count").toInt() >= 3;
  })) << "the channel shares the community's member list";
  m_window->resize(1024, 720);
  ASSERT_TRUE(runEventsUntil([&] { return qAbs(m_window->rootObject()->width() - 1024) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(*m_window->engine(), pane));
  shot("community_views_members_pane_1024");
  EXPECT_EQ(ui_test::layoutProblems(pane, QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");

  // The members page: everyone, with their roles, names as plain text.
  click(waitFor("communityMembersButton"));
  QQuickItem* members = waitFor("communityMembersView");
  ASSERT_NE(members, nullptr);
  QQuickItem* list = below(members, "membersList");
  ASSERT_NE(list, nullptr);
  // The three other members at least (the test profile's own key is no chat key).
  ASSERT_TRUE(runEventsUntil([&] { return list->property("count").toInt() >= 3; }))
      << list->property("count").toInt();
  const int rows = list->property("count").toInt();
  ASSERT_TRUE(runEventsUntil([&] { return below(members, "memberName_" + QString::number(rows - 1)); }));
  QStringList roles;
  for (int row = 0; row < rows; ++row) {
    QQuickItem* name = below(members, "memberName_" + QString::number(row));
    ASSERT_NE(name, nullptr) << row;
    EXPECT_EQ(name->property("textFormat").toInt(), 0) << "other people's names: plain text";
    EXPECT_NE(below(members, "memberOnline_" + QString::number(row)), nullptr) << row;
    QQuickItem* role = below(members, "memberRole_" + QString::number(row));
    if (role && role->isVisible()) roles << role->property("text").toString();
  }
  roles.sort();
  EXPECT_EQ(roles, (QStringList{"Admin", "Owner"}));
  EXPECT_TRUE(text(members, "communityMembersTitle").contains("Birds"));
  EXPECT_TRUE(text(members, "communityMembersOnline").endsWith("online"));
  shot("community_views_members");
  // At 1024x720 the page and the members pane beside a channel stand whole; a long name
  // may be cut short, its row's accessible name keeps it.
  m_window->resize(1024, 720);
  ASSERT_TRUE(runEventsUntil([&] { return qAbs(m_window->rootObject()->width() - 1024) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(*m_window->engine(), members));
  shot("community_views_members_1024");
  EXPECT_EQ(ui_test::layoutProblems(members, QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");

  // Escape goes back to the channel.
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(runEventsUntil([&] { return !item("communityMembersView"); }));
  EXPECT_TRUE(waitFor("activeChatPane") != nullptr);

  // The permissions page: what each grants, its criteria and its channels.
  click(waitFor("communityPermissionsButton"));
  QQuickItem* permissions = waitFor("tokenPermissionsView");
  ASSERT_NE(permissions, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return below(permissions, "tokenPermission_pv") != nullptr; }));
  const struct {
    const char* id;
    const char* grant;
    const char* criterion;
    const char* channels;
  } expected[] = {
      {"pm", "Become a member", "10 VLX", "In: the whole community"},
      {"pv", "View and post", "1 × Owl pass", "In: #vip"},
  };
  for (const auto& e : expected) {
    const QString id = e.id;
    EXPECT_EQ(text(permissions, "permissionGrant_" + id).toStdString(), e.grant) << e.id;
    EXPECT_TRUE(text(permissions, "permissionCriterion_" + id + "_0").endsWith(e.criterion))
        << text(permissions, "permissionCriterion_" + id + "_0").toStdString();
    EXPECT_EQ(text(permissions, "permissionChannels_" + id).toStdString(), e.channels) << e.id;
    EXPECT_FALSE(below(permissions, "permissionMet_" + id)->isVisible()) << "nothing checked yet";
    EXPECT_FALSE(below(permissions, "deletePermission_" + id)->isVisible()) << "a plain member deletes nothing";
  }
  shot("community_views_permissions");
  click(below(permissions, "closeTokenPermissions"));
  EXPECT_TRUE(runEventsUntil([&] { return !item("tokenPermissionsView"); }));
}

// The stored category heads its channel and collapses: the quiet chirps goes, the
// channels outside it stay, the lock with them.
TEST_F(CommunityViewsWindow, AStoredCategoryHeadsItsChannelAndCollapses) {
  ASSERT_NE(open(kBirds), nullptr);
  const QString general = kBirds + "general", chirps = kBirds + "chirps", vip = kBirds + "vip";
  ASSERT_TRUE(runEventsUntil([&] { return drawn("categoryRow_talk"); })) << "the stored category is not shown";
  EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + chirps); }));
  community(kBirds)->setActiveItem(general);
  click(item("categoryRow_talk"));
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("chatRow_" + chirps); }));
  EXPECT_TRUE(drawn("chatRow_" + general) && drawn("lockMark_" + vip));
  click(item("categoryRow_talk"));
  EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + chirps); }));
  EXPECT_FALSE(drawn("lockMark_" + chirps));
}

// Who sees the owner's Channel, Category and More buttons.
TEST_F(CommunityViewsWindow, OnlyPrivilegedRolesGetTheOwnersButtons) {
  const struct {
    QString id;
    bool privileged;
    const char* who;
  } cases[] = {
      {kOwls, true, "an admin"},
      {kMoles, true, "the control node"},
      {kBirds, false, "a plain member"},
      {kSailors, false, "a visitor"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(open(c.id), nullptr) << c.who;
    ASSERT_TRUE(runEventsUntil([&] { return waitFor("communityMembersButton") != nullptr; })) << c.who;
    // The view reads the standing once its section is in the window.
    ASSERT_TRUE(settled(item("communityMembersButton"))) << c.who;
    // In the toolbar's row or in its More menu; the More button is named for what it offers.
    for (const char* button : {"createChannelButton", "createCategoryButton", "communityMenuButton"})
      EXPECT_EQ(drawn(button), c.privileged) << c.who << ": " << button;
    EXPECT_EQ(drawn("communityOptionsButton"), !c.privileged) << c.who;
    // The same menu either way: its owner's items only for the privileged.
    click(item(c.privileged ? "communityMenuButton" : "communityOptionsButton"));
    ASSERT_TRUE(runEventsUntil([&] { return item("leaveCommunity") && item("leaveCommunity")->isVisible(); }))
        << c.who;
    if (c.id == kOwls) shot("community_views_admin_menu");
    for (const char* owners : {"editCommunity", "exportCommunity", "membersDialogItem", "joinRequestsItem"})
      EXPECT_EQ(item(owners)->isVisible(), c.privileged) << c.who << ": " << owners;
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    EXPECT_TRUE(runEventsUntil([&] { return !item("leaveCommunity") || !item("leaveCommunity")->isVisible(); }));
  }
}

// A visitor asks to join; the bar says the request waits for an answer.
TEST_F(CommunityViewsWindow, AVisitorsRequestToJoinIsShownAsPending) {
  ASSERT_NE(open(kSailors), nullptr);
  QQuickItem* bar = waitFor("joinStateBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->property("joinState").toString(), "spectating");
  EXPECT_TRUE(text(bar, "joinStateText").contains("Sailors"));
  shot("community_views_visitor");
  click(waitFor("requestToJoinButton"));
  EXPECT_TRUE(runEventsUntil([&] { return bar->property("joinState").toString() == "pending"; }))
      << bar->property("joinState").toString().toStdString();
  EXPECT_TRUE(text(bar, "joinStateText").contains("waiting for an answer"));
  EXPECT_FALSE(item("requestToJoinButton")->isVisible());
  shot("community_views_pending");
}

}  // namespace
