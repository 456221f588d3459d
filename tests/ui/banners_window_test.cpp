// The window's banners at 1024×720 with Echo's chat open on the local backend: they
// stand in a corner over the section's content, below the chat's header and above its
// composer, and move nothing of the chat; the header's buttons still take their clicks;
// Escape on a banner closes it. At most three show, with "+N more"; hovering holds their
// time. Any QML warning fails.
#include "tests/ui/chat_section_window.h"

#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "records/notifications/notification_details.h"
#include "tests/support/eventually.h"

namespace {

class BannersWindow : public ui_test::ChatSectionWindow {
 protected:
  main_module::EphemeralNotificationModel& banners() { return m_module->view()->viewEphemeralNotificationModel(); }
  // A banner that stays until it is closed: the test looks at it however slowly it runs.
  void showBanner(std::int64_t id, const QString& title, const QString& subTitle) {
    main_module::EphemeralNotificationItem banner;
    banner.id = id;
    banner.timestamp = QString::number(id);
    banner.title = title;
    banner.subTitle = subTitle;
    banner.durationInMs = 600000;
    banners().addItem(banner);
  }
  static QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
  // Every visible button below the item.
  static void collectButtons(QQuickItem* under, std::vector<QQuickItem*>& buttons) {
    for (QQuickItem* child : under->childItems()) {
      if (!child->isVisible()) continue;
      if (child->inherits("QQuickAbstractButton") && child->width() > 0 && child->height() > 0) buttons.push_back(child);
      collectButtons(child, buttons);
    }
  }
  // The buttons of the section's view that lie under a banner, by name.
  QStringList coveredButtons() {
    std::vector<QQuickItem*> buttons;
    collectButtons(item("sectionView"), buttons);
    QStringList covered;
    for (QQuickItem* button : buttons)
      for (int i = 0; i < banners().rowCount(); ++i) {
        QQuickItem* banner = item("banner_" + banners().items()[std::size_t(i)].timestamp);
        if (banner && sceneRect(banner).intersects(sceneRect(button)))
          covered << (button->objectName().isEmpty() ? button->property("text").toString() : button->objectName());
      }
    return covered;
  }
};

TEST_F(BannersWindow, BannersStandOverTheContentAndLeaveTheChatHeaderInPlace) {
  m_window->resize(1024, 720);
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* header = waitFor("chatHeader");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(waitFor("muteButton"), nullptr);
  ASSERT_TRUE(settled(header));
  const QRectF headerPlace = sceneRect(header);
  QQuickItem* composer = waitFor("sendButton");
  ASSERT_NE(composer, nullptr);
  const QRectF composerPlace = sceneRect(composer);

  // A contact request and a request to join, as the main module shows them.
  showBanner(1, "New contact request", "Someone with a rather long name wants to chat with you");
  showBanner(2, "Your Request has been submitted", "");
  QQuickItem* first = waitFor("banner_1");
  QQuickItem* second = waitFor("banner_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Once laid out, the second stands below the first, both below the chat's header and
  // above its composer, within the section's view; nothing of the chat moved, and no
  // button of its header lies under a banner.
  ASSERT_TRUE(runEventsUntil([&] {
    return first->height() > 0 && second->height() > 0 && sceneRect(second).top() >= sceneRect(first).bottom();
  }));
  ASSERT_TRUE(settled(second));
  shot("banners-over-chat");
  EXPECT_EQ(sceneRect(header), headerPlace);
  EXPECT_EQ(sceneRect(composer), composerPlace);
  EXPECT_GE(sceneRect(first).top(), headerPlace.bottom());
  EXPECT_LE(sceneRect(second).bottom(), composerPlace.top());
  EXPECT_TRUE(sceneRect(item("sectionView")).contains(sceneRect(item("banners"))));
  std::vector<QQuickItem*> headerButtons;
  collectButtons(header, headerButtons);
  ASSERT_FALSE(headerButtons.empty());
  for (QQuickItem* button : headerButtons)
    for (QQuickItem* banner : {first, second})
      EXPECT_FALSE(sceneRect(banner).intersects(sceneRect(button))) << button->objectName().toStdString();

  // The header's buttons take their clicks while the banners show.
  click(item("muteButton"));
  ASSERT_EVENTUALLY(echoRow() && echoRow()->muted());
  click(item("muteButton"));
  ASSERT_EVENTUALLY(echoRow() && !echoRow()->muted());

  // Escape on a focused banner closes it; the chat stays where it was throughout.
  first->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return first->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY_EQ(banners().rowCount(), 1);
  second->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return second->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY_EQ(banners().rowCount(), 0);
  EXPECT_EQ(sceneRect(item("chatHeader")), headerPlace);
}

// Five at once: three show, the others wait behind "+2 more" and take their turn as the
// shown ones go.
TEST_F(BannersWindow, AtMostThreeShowWithTheCountOfTheRest) {
  m_window->resize(1024, 720);
  for (std::int64_t id = 1; id <= 5; ++id) showBanner(id, "Banner " + QString::number(id), "");
  ASSERT_NE(waitFor("banner_3"), nullptr);
  QQuickItem* more = waitFor("bannersMore");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(item("banner_4") ? item("banner_4")->isVisible() : false, false);
  EXPECT_EQ(item("banner_5") ? item("banner_5")->isVisible() : false, false);
  QString moreText;
  for (QQuickItem* child : more->childItems()) moreText += child->property("text").toString();
  EXPECT_EQ(moreText, "+2 more");
  m_module->view()->removeEphemeralNotification("1");
  ASSERT_NE(waitFor("banner_4"), nullptr);
  EXPECT_FALSE(item("banner_5") && item("banner_5")->isVisible());
  m_module->view()->removeEphemeralNotification("2");
  ASSERT_NE(waitFor("banner_5"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return !item("bannersMore")->isVisible(); }));
}

// A banner's time stands still while the pointer is over the banners, and runs out once
// the pointer has left.
TEST_F(BannersWindow, HoveringHoldsTheBannersTime) {
  m_window->resize(1024, 720);
  showBanner(1, "One that stays", "");
  QQuickItem* staying = waitFor("banner_1");
  ASSERT_NE(staying, nullptr);
  ASSERT_TRUE(settled(staying));
  QTest::mouseMove(m_window.get(), staying->mapToScene(QPointF(staying->width() / 2, staying->height() / 2)).toPoint());
  QQuickItem* strip = item("banners");
  ASSERT_TRUE(runEventsUntil([&] { return strip->property("held").toBool(); }));

  // A short one comes while the pointer is over the banners: held far longer than its
  // time, it stays.
  main_module::EphemeralNotificationItem banner;
  banner.id = 2;
  banner.timestamp = "2";
  banner.title = "A short one";
  banner.durationInMs = 200;
  banners().addItem(banner);
  ASSERT_NE(waitFor("banner_2"), nullptr);
  runEventsFor(1000);
  EXPECT_EQ(banners().rowCount(), 2);

  // Once the pointer leaves, its time runs out.
  QTest::mouseMove(m_window.get(), QPoint(5, m_window->height() - 5));
  ASSERT_TRUE(runEventsUntil([&] { return !strip->property("held").toBool(); }));
  ASSERT_EVENTUALLY_EQ(banners().rowCount(), 1);
  EXPECT_NE(item("banner_1"), nullptr);
}

// A burst of 12 messages over 5 chats, as the main module shows them: the first three
// chats keep their banners and the two others share one that says "6 new messages in 2
// chats"; the window makes items for the three shown banners only, with "+1 more" for the
// fourth, and the fourth takes its turn when one goes.
TEST_F(BannersWindow, ABurstOverManyChatsIsAFewBannersAndOnlyTheShownAreMade) {
  m_window->resize(1024, 720);
  const char* chats[] = {"Nova", "Orion", "Vega", "Lyra", "Rigel"};
  // Two messages in each of the first three, three in each of the last two.
  const int counts[] = {2, 2, 2, 3, 3};
  for (int chat = 0; chat < 5; ++chat)
    for (int n = 1; n <= counts[chat]; ++n) {
      notifications::NotificationDetails details;
      details.notificationType = notifications::NotificationType::NewMessage;
      details.sectionId = "0xsection";
      details.chatId = QStringLiteral("0x") + chats[chat];
      details.messageId = QStringLiteral("%1-%2").arg(chats[chat]).arg(n);
      details.isOneToOne = true;
      m_module->displayEphemeralNotification(chats[chat], QStringLiteral("message %1").arg(n), details);
    }
  ASSERT_EQ(banners().rowCount(), 4);
  EXPECT_EQ(banners().items()[0].title, "Nova: 2 new messages");
  EXPECT_EQ(banners().items()[3].title, "6 new messages in 2 chats");
  EXPECT_EQ(banners().items()[3].subTitle, "Rigel: message 3");
  QQuickItem* more = waitFor("bannersMore");
  ASSERT_NE(more, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return more->isVisible(); }));
  QString moreText;
  for (QQuickItem* child : more->childItems()) moreText += child->property("text").toString();
  EXPECT_EQ(moreText, "+1 more");
  const auto made = [&] {
    int count = 0;
    for (const auto& banner : banners().items()) count += item("banner_" + banner.timestamp) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(made(), 3);
  EXPECT_EQ(item("banner_" + banners().items()[3].timestamp), nullptr);

  const QString gathering = banners().items()[3].timestamp;
  m_module->view()->removeEphemeralNotification(banners().items()[0].timestamp);
  QQuickItem* shown = waitFor("banner_" + gathering);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return shown->isVisible() && !item("bannersMore")->isVisible(); }));
  QString texts;
  for (QQuickItem* title : shown->findChildren<QQuickItem*>(QStringLiteral("bannerTitle")))
    texts += title->property("text").toString();
  EXPECT_EQ(texts, "6 new messages in 2 chats");
}

}  // namespace
