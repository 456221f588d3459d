// The activity center in a logged-in window on the local backend: a contact request
// from Nova and Echo's "/mention" and "/news" make the bell's count 3; the list is
// newest first; the Mentions tab shows the mention; marking one read leaves two under
// Unread; accepting Nova opens her chat; a click on the mention opens Echo's chat; and
// of 25 notifications 20 show, then all 25 after "Load more". By keyboard, Tab walks the
// panel in the order it shows and then out of it, and Escape gives the bell the focus.
#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlContext>
#include <QTest>

#include "modules/activity_center/module.h"
#include "modules/activity_center/notification_model.h"
#include "modules/activity_center/view.h"
#include "services/activity_center/service.h"
#include "tests/ui/chat_section_window.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/layout_problems.h"

namespace {

using namespace ui_test;

class ActivityCenterWindow : public ChatSectionWindow {
 protected:
  ActivityCenterWindow() : ChatSectionWindow("veltrix-activity-center-ui") {}

  void addServices(main_module::Services& services) override {
    m_center = std::make_shared<activity_center::Service>(m_events, m_pool, m_chat);
    services.activityCenter = m_center;
  }
  // As in the program: after the contacts, so that a notification's sender is known.
  void beforeWindow() override {
    ChatSectionWindow::beforeWindow();
    m_center->init();
  }
  void addContextProperties(QQmlContext& context) override {
    ASSERT_NE(m_module->activityCenter(), nullptr);
    context.setContextProperty("activityCenterModule", m_module->activityCenter()->viewVariant());
  }
  void TearDown() override {
    ChatSectionWindow::TearDown();
    m_center->destroy();
  }

  activity_center::View& center() { return m_module->activityCenter()->view(); }
  int rows() { return center().model().rowCount(); }
  // Sends a text to Echo through the backend, as the composer would.
  void tellEcho(const std::string& text) {
    callPrivateRPC("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", text}}}));
  }
  QString textOfRow(int row) {
    QQuickItem* label = item("activityText_" + QString::number(row));
    return label ? label->property("text").toString() : QString();
  }
  QString authorOfRow(int row) {
    QQuickItem* label = item("activityAuthor_" + QString::number(row));
    return label ? label->property("text").toString() : QString();
  }
  void openCenter() {
    click(waitFor("activityCenterBell"));
    ASSERT_NE(waitFor("activityNotificationList"), nullptr);
  }

  std::shared_ptr<activity_center::Service> m_center;
};

TEST_F(ActivityCenterWindow, ARequestAMentionAndNewsCountReadAndOpenTheirChats) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  QQuickItem* badge = waitFor("activityCenterBell");
  ASSERT_NE(badge, nullptr);
  peerAction({{"do", "contactRequest"}, {"peer", "Nova"}, {"text", "Hi, it is Nova"}});
  ASSERT_EVENTUALLY(rows() == 1);
  tellEcho("/mention have a look");
  ASSERT_EVENTUALLY(rows() == 2);
  tellEcho("/news Version two is out");
  ASSERT_EVENTUALLY(rows() == 3);
  ASSERT_EVENTUALLY_EQ(item("activityCenterBell")->property("unread").toInt(), 3);
  EXPECT_TRUE(item("activityCenterBell")->property("unseen").toBool());
  EXPECT_TRUE(item("activityCenterBadge")->isVisible());
  m_window->resize(1024, 720);
  ASSERT_TRUE(runEventsUntil([&] { return qAbs(m_window->rootObject()->width() - 1024) < 1; }));
  // The count and the dot stand whole on the bell's corners, clear of each other.
  ASSERT_TRUE(waitUntilDrawnStill(*m_window->engine(), badge));
  shot("activity-center-bell");
  EXPECT_EQ(layoutProblems(badge, QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");

  openCenter();
  // Newest first; other users' texts as they wrote them.
  ASSERT_EVENTUALLY_EQ(textOfRow(0), QStringLiteral("Version two is out"));
  EXPECT_EQ(authorOfRow(0), "News");
  EXPECT_TRUE(textOfRow(1).endsWith(" have a look"));
  EXPECT_EQ(authorOfRow(1), "Echo");
  EXPECT_EQ(textOfRow(2), "Hi, it is Nova");
  EXPECT_EQ(authorOfRow(2), "Nova");
  shot("activity-center");
  // Opening counts as seeing.
  ASSERT_EVENTUALLY(!item("activityCenterBell")->property("unseen").toBool());

  // The Mentions tab, with its counter: the mention alone.
  ASSERT_EVENTUALLY_EQ(item("activityGroup_1")->property("text").toString(), QStringLiteral("Mentions (1)"));
  click(item("activityGroup_1"));
  ASSERT_EVENTUALLY(rows() == 1);
  EXPECT_TRUE(textOfRow(0).endsWith(" have a look"));
  click(item("activityGroup_0"));
  ASSERT_EVENTUALLY(rows() == 3);

  // The news marked read: two left under Unread, and the bell says 2.
  click(waitFor("toggleActivityRead_0"));
  ASSERT_EVENTUALLY(center().model().items()[0]->read);
  ASSERT_EVENTUALLY_EQ(item("activityCenterBell")->property("unread").toInt(), 2);
  click(item("activityReadType_2"));
  ASSERT_EVENTUALLY(rows() == 2);
  EXPECT_TRUE(textOfRow(0).endsWith(" have a look"));
  click(item("activityReadType_3"));
  ASSERT_EVENTUALLY(rows() == 3);

  // Accepting Nova opens her chat.
  click(waitFor("acceptActivity_2"));
  ASSERT_EVENTUALLY(section().activeItem().getId() == nova);
  ASSERT_EVENTUALLY(!item("activityNotificationList"));
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Nova"));

  // A click on the mention opens Echo's chat.
  openCenter();
  ASSERT_EVENTUALLY(item("activityNotification_1") != nullptr);
  click(item("activityNotification_1"));
  ASSERT_EVENTUALLY(section().activeItem().getId() == QString::fromStdString(m_echo));
  ASSERT_EVENTUALLY(!item("activityNotificationList"));
}

// A contact request not accepted has no chat yet: choosing its row (Enter, as a click)
// marks it read and leaves the panel open on its Accept and Decline, also once it is
// declined; its "Declined" stands level with the button beside it.
TEST_F(ActivityCenterWindow, ARequestNotAcceptedKeepsThePanelWhenItsRowIsChosen) {
  peerAction({{"do", "contactRequest"}, {"peer", "Orion"}, {"text", "Hi, it is Orion"}});
  ASSERT_EVENTUALLY(rows() == 1);
  openCenter();
  const auto chooseRow = [&] {
    QPointer<QQuickItem> row = waitFor("activityNotification_0");
    ASSERT_FALSE(row.isNull());
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EVENTUALLY(row && row->hasActiveFocus());
    QTest::keyClick(m_window.get(), Qt::Key_Return);
  };
  chooseRow();
  ASSERT_EVENTUALLY(center().model().items()[0]->read);
  EXPECT_NE(item("activityNotificationList"), nullptr);
  ASSERT_NE(waitFor("acceptActivity_0"), nullptr);
  EXPECT_TRUE(item("acceptActivity_0")->isVisible());

  click(waitFor("declineActivity_0"));
  ASSERT_EVENTUALLY(center().model().items()[0]->dismissed);
  ASSERT_EVENTUALLY(item("activityRequestState_0") && item("activityRequestState_0")->isVisible());
  EXPECT_EQ(item("activityRequestState_0")->property("text").toString(), QStringLiteral("Declined"));
  const auto middle = [&](const char* name) {
    QQuickItem* it = item(QString::fromLatin1(name));
    return it ? it->mapToScene(QPointF(0, it->height() / 2)).y() : -1.0;
  };
  EXPECT_NEAR(middle("activityRequestState_0"), middle("toggleActivityRead_0"), 1.0);
  chooseRow();
  EXPECT_NE(item("activityNotificationList"), nullptr);
}

// A request answered in the contact requests dialog is answered in the center too: its
// row reads "Accepted" or "Declined" and offers neither Accept nor Decline any more.
TEST_F(ActivityCenterWindow, ARequestAnsweredInTheRequestsDialogNoLongerOffersAcceptOrDecline) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  const QString orion = QString::fromStdString(local_backend::ChatStore::peerKey("Orion"));
  peerAction({{"do", "contactRequest"}, {"peer", "Orion"}, {"text", "Hi, it is Orion"}});
  peerAction({{"do", "contactRequest"}, {"peer", "Nova"}, {"text", "Hi, it is Nova"}});
  ASSERT_EVENTUALLY(rows() == 2);
  ASSERT_TRUE(runEventsUntil([&] { return section().contactRequestsModel().getCount() == 2; }));
  click(waitFor("contactRequestsButton"));
  click(waitFor("acceptContactRequest_" + orion));
  ASSERT_EVENTUALLY(!item("contactRequest_" + orion));
  click(waitFor("dismissContactRequest_" + nova));
  ASSERT_EVENTUALLY(!item("contactRequest_" + nova));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);

  const auto rowOf = [&](const QString& author) {
    const auto& items = center().model().items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->author == author) return int(i);
    return -1;
  };
  ASSERT_TRUE(runEventsUntil([&] {
    const int o = rowOf(orion), n = rowOf(nova);
    return o >= 0 && n >= 0 && center().model().items()[o]->accepted && center().model().items()[n]->dismissed;
  }));
  openCenter();
  for (const auto& [author, state] : {std::pair{orion, QStringLiteral("Accepted")}, std::pair{nova, QStringLiteral("Declined")}}) {
    const QString row = QString::number(rowOf(author));
    ASSERT_EVENTUALLY(item("activityRequestState_" + row) && item("activityRequestState_" + row)->isVisible());
    EXPECT_EQ(item("activityRequestState_" + row)->property("text").toString(), state);
    EXPECT_FALSE(item("acceptActivity_" + row)->isVisible()) << state.toStdString();
    EXPECT_FALSE(item("declineActivity_" + row)->isVisible()) << state.toStdString();
  }
}

TEST_F(ActivityCenterWindow, TwentyFiveNotificationsComeTwentyThenAllAfterLoadMore) {
  for (int i = 0; i < 25; ++i) peerAction({{"do", "news"}, {"title", "item " + std::to_string(i)}});
  ASSERT_EVENTUALLY(rows() == 25);
  // The list as a fresh start shows it: the first page of the group.
  openCenter();
  click(waitFor("activityGroup_9"));
  ASSERT_EVENTUALLY(rows() == 20);
  ASSERT_EVENTUALLY_EQ(textOfRow(0), QStringLiteral("item 24"));
  QQuickItem* more = waitFor("loadMoreActivity");
  ASSERT_NE(more, nullptr);
  click(more);
  ASSERT_EVENTUALLY(rows() == 25);
  ASSERT_EVENTUALLY(!item("loadMoreActivity")->isVisible());
  EXPECT_EQ(center().model().items().back()->newsTitle, "item 0");
}

}  // namespace

namespace {

// A news item's link leaves the program only when it is an https link.
TEST_F(ActivityCenterWindow, ANewsLinkIsOfferedOnlyOverHttps) {
  peerAction({{"do", "news"}, {"title", "safe"}, {"link", "https://veltrix.invalid/news"}, {"linkLabel", "Read on"}});
  ASSERT_EVENTUALLY(rows() == 1);
  peerAction({{"do", "news"}, {"title", "plain"}, {"link", "http://veltrix.invalid/news"}});
  ASSERT_EVENTUALLY(rows() == 2);
  peerAction({{"do", "news"}, {"title", "script"}, {"link", "javascript:alert(1)"}});
  ASSERT_EVENTUALLY(rows() == 3);
  openCenter();
  ASSERT_EVENTUALLY_EQ(textOfRow(2), QStringLiteral("safe"));
  QQuickItem* safe = waitFor("openNewsLink_2");
  ASSERT_NE(safe, nullptr);
  EXPECT_EQ(safe->property("text").toString(), "Read on");
  ASSERT_NE(item("openNewsLink_0"), nullptr);
  EXPECT_FALSE(item("openNewsLink_0")->isVisible()) << "javascript: is refused";
  EXPECT_FALSE(item("openNewsLink_1")->isVisible()) << "http is refused";
}

}  // namespace

namespace {

// By keyboard: Tab reaches the mention's row, Enter opens its chat, marks it read and
// gives the keyboard to the chat's composer; Escape closes the panel.
TEST_F(ActivityCenterWindow, TabReachesARowEnterOpensItsChatEscapeCloses) {
  tellEcho("/mention by keys");
  ASSERT_EVENTUALLY(rows() == 1);
  openCenter();
  QQuickItem* row = waitFor("activityNotification_0");
  ASSERT_NE(row, nullptr);
  ASSERT_EVENTUALLY(item("linkPanelClose")->hasActiveFocus());
  for (int tab = 0; tab < 40 && !row->hasActiveFocus(); ++tab) QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_TRUE(row->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(section().activeItem().getId() == QString::fromStdString(m_echo));
  ASSERT_EVENTUALLY(!item("activityNotificationList"));
  ASSERT_EVENTUALLY(center().model().items()[0]->read);
  // The keyboard goes to the opened chat's composer, not to the hidden panel.
  ASSERT_EVENTUALLY(m_window->activeFocusItem() && m_window->activeFocusItem()->objectName() == "composerInput");
  EXPECT_TRUE(m_window->activeFocusItem()->isVisible());

  openCenter();
  ASSERT_EVENTUALLY(item("linkPanelClose")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("activityNotificationList"));
}

}  // namespace

namespace {

// By keyboard through a list longer than the panel shows: the panel opens with the focus
// on Close beside its title; Tab then walks the group tabs, the read filters, "Mark all
// as read" and every row with its button in the order of the list, each scrolled into
// sight, and then leaves the panel; Shift+Tab comes back to the last row's button.
// Escape closes the panel and gives the focus back to the bell.
TEST_F(ActivityCenterWindow, TabWalksThePanelInOrderThenLeavesItAndEscapeGoesBackToTheBell) {
  constexpr int kRows = 9;
  for (int i = 0; i < kRows; ++i) peerAction({{"do", "news"}, {"title", "item " + std::to_string(i)}});
  ASSERT_EVENTUALLY(rows() == kRows);
  openCenter();
  ASSERT_EVENTUALLY(item("activityNotification_" + QString::number(kRows - 1)) != nullptr);
  ASSERT_EVENTUALLY(item("linkPanelClose")->hasActiveFocus());
  ASSERT_EVENTUALLY(item("markAllActivityRead")->isEnabled());

  // The groups that stand in their row, then the row's More with the rest.
  ASSERT_TRUE(settled(item("activityGroups")));
  QStringList expected{"linkPanelClose"};
  for (int group = 0; group <= 10; ++group)
    if (item("activityGroup_" + QString::number(group))->isVisible()) expected << "activityGroup_" + QString::number(group);
  if (item("activityGroupsMore")->isVisible()) expected << "activityGroupsMore";
  expected << "activityReadType_3" << "activityReadType_2" << "activityReadType_1" << "markAllActivityRead";
  for (int row = 0; row < kRows; ++row)
    expected << "activityNotification_" + QString::number(row) << "toggleActivityRead_" + QString::number(row);

  QQuickItem* panel = item("activityCenterPanel");
  QQuickItem* list = item("activityNotificationList");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(list, nullptr);
  const auto inside = [](QQuickItem* child, QQuickItem* ancestor) {
    for (QQuickItem* at = child; at; at = at->parentItem())
      if (at == ancestor) return true;
    return false;
  };
  // A control inside the list lies wholly within what the list shows.
  const auto inSight = [&](QQuickItem* focused) {
    if (!inside(focused, list)) return true;
    const QRectF box = focused->mapRectToItem(list, QRectF(0, 0, focused->width(), focused->height()));
    return box.top() >= -1 && box.bottom() <= list->height() + 1;
  };

  QStringList walked;
  QStringList outOfSight;
  for (int tab = 0; tab < 100; ++tab) {
    QQuickItem* focused = m_window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    if (!inside(focused, panel)) break;
    walked << focused->objectName();
    if (!inSight(focused)) outOfSight << focused->objectName();
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
  }
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(outOfSight, QStringList());
  QQuickItem* left = m_window->activeFocusItem();
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(inside(left, panel)) << left->objectName().toStdString();
  EXPECT_TRUE(left->isVisible()) << left->objectName().toStdString();

  QTest::keyClick(m_window.get(), Qt::Key_Backtab);
  QQuickItem* back = m_window->activeFocusItem();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->objectName(), expected.back());
  EXPECT_TRUE(inSight(back));
  shot("activity-center-keyboard");

  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("activityNotificationList"));
  ASSERT_EVENTUALLY(item("activityCenterBell")->hasActiveFocus());
  // The bell opens the panel again from the keyboard.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(item("activityNotificationList") != nullptr);
  ASSERT_EVENTUALLY(item("linkPanelClose")->hasActiveFocus());
  // Close does as Escape does.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(!item("activityNotificationList"));
  ASSERT_EVENTUALLY(item("activityCenterBell")->hasActiveFocus());
}

}  // namespace
