// The community owner's tools in the logged-in window on the local backend, for a
// community the user owns and one where the user is a plain member: channel moves from a
// row's menu and by Ctrl+Shift+Up/Down, one member's messages shown and deleted from the
// members page (the channels' rows then showing none of them as their last), the activity page with its metrics text, "Mark all as read" in the More
// menu, and the member list following a member's removal. Any QML warning fails.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/messages_model.h"
#include "tests/support/eventually.h"
#include "tests/ui/community_window.h"
#include "tests/ui/interface_settled.h"
#include "records/messages/message_events.h"

namespace {

using json = nlohmann::ordered_json;
using chat_section::ChatsModel;
using ui_test::runAction;

const QString kHerons = "0x03" + QString(64, '4');
const QString kLarks = "0x03" + QString(64, '5');
using ui_test::kAdmin;
using ui_test::kPlain;

json channel(const char* name, int position) {
  return {{"id", name}, {"name", name}, {"categoryId", ""}, {"position", position}};
}

// A community with three channels in no category and two other members.
json communityRecord(const QString& id, const char* name, int memberRole) {
  return {{"id", id.toStdString()},
          {"name", name},
          {"memberRole", memberRole},
          {"chats", {{"general", channel("general", 0)}, {"news", channel("news", 1)}, {"tips", channel("tips", 2)}}},
          {"members", {{kAdmin, {{"roles", json::array({4})}}}, {kPlain, json::object()}}}};
}

class CommunityOwnerToolsWindow : public ui_test::CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community", {{"community", communityRecord(kHerons, "Herons", 1)}});
    runAction("community", {{"community", communityRecord(kLarks, "Larks", 0)}});
    // The plain member wrote twice in general and once in news; nothing is read yet.
    for (const auto& [chat, text] : {std::pair{"general", "first from plain"}, std::pair{"general", "second from plain"},
                                     std::pair{"news", "news from plain"}})
      runAction("peerMessage", {{"chat", kHerons.toStdString() + chat}, {"peerKey", kPlain}, {"text", text}});
    reopen();
  }

  // The section, once the view read the user's standing.
  chat_section::Module* open(const QString& id) {
    chat_section::Module* section = openSection(id);
    if (!section || !runEventsUntil([&] { return drawn("communityMembersButton"); })) return nullptr;
    if (!settled(item("communityMembersButton"))) return nullptr;
    return section;
  }
  // The members page, once it lists both other members.
  QQuickItem* openMembersPage(chat_section::Module& section) {
    click(waitFor("communityMembersButton"));
    QQuickItem* page = waitFor("communityMembersView");
    if (!page || !runEventsUntil([&] { return memberRow(section, kPlain) >= 0 && memberRow(section, kAdmin) >= 0; }))
      return nullptr;
    return page;
  }
  // The channels of the section in position order.
  static QStringList channelOrder(chat_section::Module& section) {
    std::vector<std::pair<qlonglong, QString>> channels;
    for (const auto& item : section.view()->chatsModel().items())
      if (!item->isCategory()) channels.emplace_back(item->position, item->id);
    std::stable_sort(channels.begin(), channels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ids;
    for (const auto& [position, id] : channels) ids << id.mid(kHerons.size());
    return ids;
  }
  // The row of a member on the section's member list, or -1.
  static int memberRow(chat_section::Module& section, const std::string& key) {
    auto* members = qobject_cast<QAbstractItemModel*>(section.view()->getMembersModel().value<QObject*>());
    if (!members) return -1;
    for (int row = 0; row < members->rowCount(); ++row)
      if (members->data(members->index(row, 0), 257).toString().toStdString() == key) return row;
    return -1;
  }
  void openRowMenu(const QString& chatId) {
    click(waitFor("rowMenuButton_" + chatId));
    ASSERT_TRUE(runEventsUntil([&] { return drawn("moveChannelUp"); }));
  }
  // Closes an open menu with Escape.
  void closeMenu() {
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_TRUE(runEventsUntil([&] { return !drawn("moveChannelUp"); }));
  }
};

// Moves from the menu and the keyboard; the ends cannot move further out. The order is
// the backend's answer, which places the channel at the position it receives minus one.
TEST_F(CommunityOwnerToolsWindow, ChannelsMoveUpAndDownFromTheMenuAndTheKeyboard) {
  chat_section::Module* section = open(kHerons);
  ASSERT_NE(section, nullptr);
  const QString general = kHerons + "general", news = kHerons + "news", tips = kHerons + "tips";
  ASSERT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + general) && drawn("chatRow_" + tips); }));
  ASSERT_EQ(channelOrder(*section), (QStringList{"general", "news", "tips"}));

  // The first channel cannot go up, the last cannot go down.
  openRowMenu(general);
  EXPECT_FALSE(item("moveChannelUp")->isEnabled());
  EXPECT_TRUE(item("moveChannelDown")->isEnabled());
  // The menu reads as a menu: the entry that cannot be used is dimmed, the one under the
  // pointer is highlighted, and deleting stands in the danger colour, all in the text's
  // size.
  const auto label = [&](const char* entry) { return item(entry)->property("contentItem").value<QQuickItem*>(); };
  EXPECT_LT(label("moveChannelUp")->opacity(), label("moveChannelDown")->opacity());
  QQuickItem* down = item("moveChannelDown");
  ASSERT_TRUE(settled(down));
  QTest::mouseMove(m_window.get(), down->mapToScene(QPointF(down->width() / 2, down->height() / 2)).toPoint());
  ASSERT_EVENTUALLY(down->property("highlighted").toBool());
  EXPECT_FALSE(item("markAllMessagesRead")->property("highlighted").toBool());
  EXPECT_NE(label("removeCommunityChat")->property("color").value<QColor>(),
            label("markAllMessagesRead")->property("color").value<QColor>());
  EXPECT_EQ(label("removeCommunityChat")->property("font").value<QFont>().pixelSize(),
            label("moveChannelDown")->property("font").value<QFont>().pixelSize());
  EXPECT_GE(label("moveChannelDown")->property("font").value<QFont>().pixelSize(), 15);
  closeMenu();
  openRowMenu(tips);
  EXPECT_TRUE(item("moveChannelUp")->isEnabled());
  EXPECT_FALSE(item("moveChannelDown")->isEnabled());
  closeMenu();

  // "Move up" on news: it goes before general.
  openRowMenu(news);
  shot("owner_tools_row_menu");
  pick("moveChannelUp");
  ASSERT_TRUE(runEventsUntil([&] { return channelOrder(*section) == QStringList({"news", "general", "tips"}); }))
      << channelOrder(*section).join(',').toStdString();
  // "Move down" on general: it goes after tips.
  openRowMenu(general);
  pick("moveChannelDown");
  ASSERT_TRUE(runEventsUntil([&] { return channelOrder(*section) == QStringList({"news", "tips", "general"}); }))
      << channelOrder(*section).join(',').toStdString();

  // Ctrl+Shift+Up on the current row moves it; plain Up only steps.
  QQuickItem* list = waitFor("chatList");
  ASSERT_NE(list, nullptr);
  list->forceActiveFocus();
  list->setProperty("currentIndex", section->view()->chatsModel().getItemIdxById(tips));
  QTest::keyClick(m_window.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(runEventsUntil([&] { return channelOrder(*section) == QStringList({"tips", "news", "general"}); }))
      << channelOrder(*section).join(',').toStdString();
  list->setProperty("currentIndex", section->view()->chatsModel().getItemIdxById(tips));
  QTest::keyClick(m_window.get(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(runEventsUntil([&] { return channelOrder(*section) == QStringList({"news", "tips", "general"}); }))
      << channelOrder(*section).join(',').toStdString();
  // At the top already: nothing moves.
  list->setProperty("currentIndex", section->view()->chatsModel().getItemIdxById(news));
  QTest::keyClick(m_window.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(channelOrder(*section), (QStringList{"news", "tips", "general"}));
}

// One member's messages: listed from the members page, deleted after a confirmation.
TEST_F(CommunityOwnerToolsWindow, OneMembersMessagesAreShownAndDeletedAfterAConfirmation) {
  chat_section::Module* section = open(kHerons);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(openMembersPage(*section), nullptr);
  const QString at = QString::number(memberRow(*section, kPlain));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("showMemberMessages_" + at); }));
  EXPECT_TRUE(drawn("deleteMemberMessages_" + at));

  click(item("showMemberMessages_" + at));
  QQuickItem* list = waitFor("memberMessagesList");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return list->property("count").toInt() == 3; }))
      << list->property("count").toInt();
  EXPECT_EQ(section->view()->memberMessagesModel().rowCount(), 3);
  QStringList texts;
  ASSERT_TRUE(runEventsUntil([&] { return below(list, "memberMessageText_2") != nullptr; }));
  for (int i = 0; i < 3; ++i) {
    QQuickItem* text = below(list, "memberMessageText_" + QString::number(i));
    ASSERT_NE(text, nullptr) << i;
    EXPECT_EQ(text->property("textFormat").toInt(), 0) << "other people's texts: plain text";
    texts << text->property("text").toString();
  }
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"first from plain", "news from plain", "second from plain"}));
  shot("owner_tools_member_messages");

  // Cancel keeps them.
  click(item("deleteMemberMessages_" + at));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("confirmDeleteMemberMessages"); }));
  EXPECT_TRUE(item("deleteMemberMessagesText")->property("text").toString().contains("Herons"));
  shot("owner_tools_delete_confirmation");
  click(item("cancelDeleteMemberMessages"));
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("confirmDeleteMemberMessages"); }));
  EXPECT_EQ(list->property("count").toInt(), 3);

  // Delete takes every one, in the list and in the backend.
  click(item("deleteMemberMessages_" + at));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("confirmDeleteMemberMessages"); }));
  click(item("confirmDeleteMemberMessages"));
  ASSERT_TRUE(runEventsUntil([&] { return list->property("count").toInt() == 0 && drawn("noMemberMessages"); }))
      << list->property("count").toInt();
  // Asked again, the backend's answer lists none of them.
  bool answered = false;
  const Uuid watch = m_events->onWithUUID(records::messages::kCommunityMemberAllMessages, [&answered](const Args&) { answered = true; });
  click(item("showMemberMessages_" + at));
  const bool came = runEventsUntil([&] { return answered; });
  m_events->disconnect(watch);
  ASSERT_TRUE(came) << "the member's messages were not loaded again";
  EXPECT_EQ(section->view()->memberMessagesModel().rowCount(), 0) << "the backend holds none of them";
  // The channels' rows no longer show a deleted message as their last.
  for (const char* channel : {"general", "news"}) {
    QQuickItem* last = below(item("chatRow_" + kHerons + channel), "rowLastMessage");
    ASSERT_NE(last, nullptr) << channel;
    EXPECT_TRUE(runEventsUntil([&] { return last->property("text").toString().isEmpty(); }))
        << channel << ": " << last->property("text").toString().toStdString();
  }

  // A plain member has no such buttons.
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  chat_section::Module* larks = open(kLarks);
  ASSERT_NE(larks, nullptr);
  click(waitFor("communityMembersButton"));
  ASSERT_TRUE(runEventsUntil([&] { return memberRow(*larks, kPlain) >= 0 && drawn("memberName_0"); }));
  EXPECT_FALSE(drawn("showMemberMessages_0"));
  EXPECT_FALSE(drawn("deleteMemberMessages_0"));
}

// The activity page asks for the last days' counts and lists them; the section's metrics
// text shows on request.
TEST_F(CommunityOwnerToolsWindow, TheActivityPageShowsTheMetricsText) {
  chat_section::Module* section = open(kHerons);
  ASSERT_NE(section, nullptr);
  click(waitFor("communityMenuButton"));
  pick("communityActivity");
  QQuickItem* page = waitFor("communityMetricsView");
  ASSERT_NE(page, nullptr);
  QQuickItem* text = below(page, "communityMetricsText");
  ASSERT_NE(text, nullptr);
  const auto metrics = [&] { return section->view()->getOverviewChartData().toString(); };
  ASSERT_TRUE(runEventsUntil([&] { return metrics().contains("\"intervals\": [{"); })) << metrics().toStdString();
  EXPECT_EQ(text->property("text").toString(), metrics()) << "shown as the section holds it";
  EXPECT_FALSE(drawn("communityMetricsText")) << "the days are listed, the raw text waits for a request";
  click(waitFor("toggleCommunityMetricsText"));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("communityMetricsText"); }));
  click(item("toggleCommunityMetricsText"));
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("communityMetricsText"); }));
  EXPECT_EQ(text->property("textFormat").toInt(), 0);
  EXPECT_TRUE(metrics().startsWith("{\"communityId\": \"" + kHerons + "\", \"metricsType\": ")) << metrics().toStdString();
  // Today's interval holds the three messages, the six days before none.
  ASSERT_TRUE(runEventsUntil([&] { return below(page, "communityMetricsInterval_6") != nullptr; }));
  EXPECT_TRUE(below(page, "communityMetricsInterval_0")->property("text").toString().endsWith(": 3 messages"))
      << below(page, "communityMetricsInterval_0")->property("text").toString().toStdString();
  EXPECT_TRUE(below(page, "communityMetricsInterval_1")->property("text").toString().endsWith(": 0 messages"));
  shot("owner_tools_activity");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(runEventsUntil([&] { return !item("communityMetricsView"); }));

  // A plain member's menu has no activity page.
  ASSERT_NE(open(kLarks), nullptr);
  click(waitFor("communityOptionsButton"));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("markAllReadInCommunity"); }));
  EXPECT_FALSE(drawn("communityActivity"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("markAllReadInCommunity"); }));
}

// "Mark all as read" in the More menu clears every channel's unread mark.
TEST_F(CommunityOwnerToolsWindow, MarkAllAsReadClearsTheCommunitysUnreadChannels) {
  chat_section::Module* section = open(kHerons);
  ASSERT_NE(section, nullptr);
  const QString news = kHerons + "news", general = kHerons + "general";
  // The section opened its first channel, general, and read it; open tips, so that
  // news is not read by opening it.
  section->setActiveItem(kHerons + "tips");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("unreadBadge_" + news); }));
  click(item("communityMenuButton"));
  pick("markAllReadInCommunity");
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("unreadBadge_" + news) && !drawn("unreadBadge_" + general); }));
  EXPECT_FALSE(section->view()->chatsModel().getItemById(news)->hasUnreadMessages());
  EXPECT_FALSE(section->view()->chatsModel().getItemById(general)->hasUnreadMessages());
}

// The section's member list follows the community: a member removed through the
// members dialog leaves the members page.
TEST_F(CommunityOwnerToolsWindow, TheMemberListFollowsARemovedMember) {
  chat_section::Module* section = open(kHerons);
  ASSERT_NE(section, nullptr);
  QQuickItem* list = below(openMembersPage(*section), "membersList");
  ASSERT_NE(list, nullptr);
  const int before = list->property("count").toInt();

  click(item("communityMenuButton"));
  pick("membersDialogItem");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("memberKeyField"); }));
  typeInto("memberKeyField", QString::fromStdString(kPlain));
  click(waitFor("removeUserFromCommunity"));
  ASSERT_TRUE(runEventsUntil([&] { return memberRow(*section, kPlain) < 0; })) << "the removed member stays listed";
  EXPECT_EQ(list->property("count").toInt(), before - 1);
  EXPECT_GE(memberRow(*section, kAdmin), 0);
  click(waitFor("closeMembers"));
}

}  // namespace

namespace {

// Deleting a channel and leaving the community ask first: Escape keeps everything, the
// question's Delete (Enter) goes on.
TEST_F(CommunityOwnerToolsWindow, DeletingAChannelAndLeavingTheCommunityAskFirst) {
  chat_section::Module* section = open(kHerons);
  ASSERT_NE(section, nullptr);
  const QString tips = kHerons + "tips";
  ASSERT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + tips); }));

  openRowMenu(tips);
  pick("removeCommunityChat");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("confirmSectionAction") && item("confirmSectionAction")->hasActiveFocus(); }));
  EXPECT_EQ(item("sectionConfirmQuestion")->property("text").toString(),
            QStringLiteral("Delete this channel and its messages for every member? This cannot be undone."));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("confirmSectionAction"); }));
  EXPECT_TRUE(channelOrder(*section).contains("tips")) << "Escape deletes nothing";

  openRowMenu(tips);
  pick("removeCommunityChat");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("confirmSectionAction") && item("confirmSectionAction")->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return !channelOrder(*section).contains("tips"); }));
  EXPECT_FALSE(drawn("confirmSectionAction"));

  // Leaving: Cancel keeps the community and its section.
  click(waitFor("communityMenuButton"));
  pick("leaveCommunity");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("cancelSectionAction"); }));
  EXPECT_EQ(item("sectionConfirmQuestion")->property("text").toString(),
            QStringLiteral("Leave this community? Its channels will no longer reach you."));
  click(item("cancelSectionAction"));
  ASSERT_TRUE(runEventsUntil([&] { return !drawn("cancelSectionAction"); }));
  EXPECT_NE(communitySection(kHerons), nullptr) << "Cancel leaves nothing";
}

}  // namespace
