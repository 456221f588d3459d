// The window's banners at 1024×720 with Echo's chat open on the local backend: while
// they show they stand above the section's view, which moves down, so no button of the
// chat (its header's mute, mark read, pinned, clear and close) lies under one and each
// still takes its click; Escape on a banner closes it and the view goes back up. Any
// QML warning fails.
#include "tests/ui/chat_section_window.h"

#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/view.h"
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

TEST_F(BannersWindow, BannersPushTheChatDownInsteadOfCoveringItsHeaderButtons) {
  m_window->resize(1024, 720);
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* header = waitFor("chatHeader");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(waitFor("muteButton"), nullptr);
  const qreal headerTop = sceneRect(header).top();

  // A contact request and a request to join, as the main module shows them.
  showBanner(1, "New contact request", "Someone with a rather long name wants to chat with you");
  showBanner(2, "Your Request has been submitted", "");
  QQuickItem* first = waitFor("banner_1");
  QQuickItem* second = waitFor("banner_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Once the strip is laid out (the second banner below the first), the chat starts
  // below it and no button of it lies under a banner.
  ASSERT_TRUE(runEventsUntil([&] {
    return first->height() > 0 && sceneRect(second).top() >= sceneRect(first).bottom() &&
           sceneRect(header).top() >= sceneRect(second).bottom() && coveredButtons().isEmpty();
  })) << "covered: " << coveredButtons().join(", ").toStdString();
  shot("banners-over-chat");
  // The whole strip sits within the window, beside the sections bar, and the composer
  // stays in the window below it.
  EXPECT_LE(sceneRect(item("banners")).bottom(), sceneRect(header).top());
  EXPECT_LE(sceneRect(waitFor("sendButton")).bottom(), m_window->height());
  EXPECT_GE(sceneRect(first).left(), sceneRect(item("sectionView")).left());

  // The header's buttons take their clicks while the banners show.
  click(item("muteButton"));
  ASSERT_EVENTUALLY(echoRow() && echoRow()->muted());
  click(item("muteButton"));
  ASSERT_EVENTUALLY(echoRow() && !echoRow()->muted());

  // Escape on a focused banner closes it; with none left the chat is back at the top.
  first->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return first->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY_EQ(banners().rowCount(), 1);
  second->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return second->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY_EQ(banners().rowCount(), 0);
  ASSERT_EVENTUALLY(sceneRect(item("chatHeader")).top() == headerTop);
}

}  // namespace
