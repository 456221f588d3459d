// The logged-in window as a person meets it on the local backend: a chat's header on one
// row at 1024x720, the chat list newest activity first after a new message, the theme
// switch repainting the window, and the narrow layout at 800x560 keeping a chat 480 px
// wide with the members folded behind their header button. Any QML warning fails.
#include "tests/ui/chat_section_window.h"

#include <QColor>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

#include "modules/main_module/view.h"
#include "qml_bridge/section_model.h"
#include "services/global/appearance_settings.h"
#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/contacts/view.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/view.h"

namespace {

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

class WindowFrame : public ui_test::ChatSectionWindow {
 protected:
  WindowFrame() : ChatSectionWindow("veltrix-window-frame-ui") {}

  void addContextProperties(QQmlContext& context) override {
    m_appSettings = std::make_unique<global::AppearanceSettings>(m_settingsDir.filePath("global"));
    context.setContextProperty("appearanceSettings", m_appSettings.get());
    // The profile section with its contacts page, as the main module makes it; the other
    // pages are not needed here.
    m_contactsPage = std::make_unique<profile_contacts::Module>(nullptr, m_events, m_contacts, m_chat, nullptr);
    m_contactsPage->load();
    m_pages.contacts = QVariant::fromValue(static_cast<QObject*>(m_contactsPage->view()));
    m_profileSection = std::make_unique<profile_section::View>(m_pages);
    context.setContextProperty("profileSectionModule", m_profileSection.get());
  }

  // The visible header controls, each once, with the chat's name first.
  std::vector<QQuickItem*> headerControls() {
    std::vector<QQuickItem*> controls;
    for (const char* name : {"activeChatName", "markReadButton", "muteButton", "pinnedButton", "membersButton",
                             "groupSettingsButton", "chatMenuButton"}) {
      QQuickItem* control = item(name);
      if (control && control->isVisible() && control->width() > 0) controls.push_back(control);
    }
    return controls;
  }
  // Every control lies inside the header, on its one row, and none overlaps another.
  ::testing::AssertionResult headerOnOneRow() {
    QQuickItem* header = item("chatHeader");
    if (!header) return ::testing::AssertionFailure() << "no header";
    const QRectF bar = sceneRect(header);
    const std::vector<QQuickItem*> controls = headerControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const QRectF r = sceneRect(controls[i]);
      const std::string name = controls[i]->objectName().toStdString();
      if (!bar.contains(r)) return ::testing::AssertionFailure() << name << " is outside the header";
      if (std::abs(r.center().y() - bar.center().y()) > 12) return ::testing::AssertionFailure() << name << " is off the row";
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (r.intersects(sceneRect(controls[j])))
          return ::testing::AssertionFailure() << name << " overlaps " << controls[j]->objectName().toStdString();
    }
    return ::testing::AssertionSuccess() << controls.size() << " controls";
  }
  qreal rowTop(const QString& chatId) {
    QQuickItem* row = item("chatRow_" + chatId);
    return row ? sceneRect(row).top() : -1;
  }

  QTemporaryDir m_settingsDir;
  std::unique_ptr<global::AppearanceSettings> m_appSettings;
  std::unique_ptr<profile_contacts::Module> m_contactsPage;
  // The section with only its contacts page.
  struct ContactsOnly : profile_section::AccessInterface {
    QVariant contacts;
    QVariant getContactsModule() const override { return contacts; }
    QVariant getProfileModule() const override { return {}; }
    QVariant getPrivacyModule() const override { return {}; }
    QVariant getNotificationsModule() const override { return {}; }
  } m_pages;
  std::unique_ptr<profile_section::View> m_profileSection;
};

TEST_F(WindowFrame, TheChatHeaderIsOneRowAt1024x720WithItsActionsInTheMenu) {
  m_window->resize(1024, 720);
  ASSERT_NE(openEchosChat(), nullptr);
  ASSERT_NE(waitFor("chatMenuButton"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return headerControls().size() >= 5 && bool(headerOnOneRow()); }))
      << headerOnOneRow().message();
  // The subtitle says whether Echo is there; the buttons say what they do.
  QQuickItem* subtitle = item("activeChatDescription");
  ASSERT_NE(subtitle, nullptr);
  EXPECT_TRUE(subtitle->property("text").toString() == "Online" || subtitle->property("text").toString() == "Offline")
      << subtitle->property("text").toString().toStdString();
  EXPECT_EQ(item("muteButton")->property("text").toString(), "Mute");
  EXPECT_EQ(item("pinnedButton")->property("text").toString(), "Pinned (0)");
  shot("header-one-to-one");

  // Clear history and Close chat wait in the overflow menu.
  EXPECT_FALSE(item("clearHistoryButton") && item("clearHistoryButton")->isVisible());
  click(item("chatMenuButton"));
  QObject* menu = m_window->rootObject()->findChild<QObject*>("chatMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return menu->property("opened").toBool(); }));
  ASSERT_NE(waitFor("clearHistoryButton"), nullptr);
  ASSERT_NE(waitFor("leaveButton"), nullptr);
  EXPECT_EQ(item("leaveButton")->property("text").toString(), "Close chat");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !menu->property("opened").toBool(); }));

  // A group chat adds its members and settings buttons and stays on one row beside its
  // members.
  ASSERT_NE(makeGroupWithEcho("Crew of the voyage north"), nullptr);
  ASSERT_NE(waitFor("groupSettingsButton"), nullptr);
  ASSERT_NE(waitFor("membersButton"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return headerControls().size() >= 7 && bool(headerOnOneRow()); }))
      << headerOnOneRow().message();
  ASSERT_TRUE(runEventsUntil([&] { return item("activeChatDescription")->property("text").toString() == "2 members"; }))
      << item("activeChatDescription")->property("text").toString().toStdString();
  shot("header-group");
}

TEST_F(WindowFrame, ANewMessageBringsItsChatToTheTopOfTheList) {
  m_window->resize(1024, 720);
  const QString echo = QString::fromStdString(m_echo);
  ASSERT_NE(waitFor("chatRow_" + echo), nullptr);
  // A group made after Echo's chat has the newer activity: it stands first.
  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(waitFor("chatRow_" + group->id), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return rowTop(group->id) >= 0 && rowTop(group->id) < rowTop(echo); }));
  // The model underneath keeps its rows where they were.
  const QList<QString> before = [&] {
    QList<QString> ids;
    for (const auto& row : section().chatsModel().items()) ids << row->id;
    return ids;
  }();

  // A message in Echo's chat: Echo's row goes first, and its time shows.
  ASSERT_NE(openEchosChat(), nullptr);
  typeAndSend("hello");
  ASSERT_TRUE(runEventsUntil([&] { return rowTop(echo) >= 0 && rowTop(echo) < rowTop(group->id); }))
      << echoRow()->lastMessageTimestamp << " " << group->lastMessageTimestamp << " " << rowTop(echo) << " "
      << rowTop(group->id);
  QList<QString> after;
  for (const auto& row : section().chatsModel().items()) after << row->id;
  EXPECT_EQ(after, before);
  QQuickItem* time = waitFor("rowTime_" + echo);
  ASSERT_NE(time, nullptr);
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(time->property("text").toString()).hasMatch())
      << time->property("text").toString().toStdString();
  shot("chat-list-order");
}

TEST_F(WindowFrame, TheThemeSwitchRepaintsTheWindow) {
  m_window->resize(1024, 720);
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* view = waitFor("sectionView");
  QQuickItem* header = waitFor("chatHeader");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(header, nullptr);
  auto lightness = [](QQuickItem* item) { return item->property("color").value<QColor>().lightnessF(); };

  m_appSettings->setAppearance("light");
  ASSERT_TRUE(runEventsUntil([&] { return lightness(view) > 0.8 && lightness(header) > 0.8; }));

  // Chosen on the settings page, as a person does.
  m_module->view()->setActiveSectionById("profileSettings");
  QQuickItem* appearancePage = waitFor("settingsPageEntry_appearance");
  ASSERT_NE(appearancePage, nullptr);
  click(appearancePage);
  QQuickItem* box = waitFor("appearanceSettingBox");
  ASSERT_NE(box, nullptr);
  QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 2));
  ASSERT_TRUE(runEventsUntil([&] { return m_appSettings->getAppearance() == "dark"; }));
  shot("settings-dark");
  m_module->setActiveSectionById(m_self);
  ASSERT_TRUE(runEventsUntil([&] { return lightness(view) < 0.2 && lightness(waitFor("chatHeader")) < 0.3; }));
  // The controls that paint from the window's palette (menus, list entries, tool tips)
  // turn dark too.
  QObject* palette = m_window->property("palette").value<QObject*>();
  ASSERT_NE(palette, nullptr);
  EXPECT_LT(palette->property("window").value<QColor>().lightnessF(), 0.2);
  EXPECT_GT(palette->property("text").value<QColor>().lightnessF(), 0.8);
  QQuickItem* name = waitFor("activeChatName");
  ASSERT_NE(name, nullptr);
  EXPECT_GT(name->property("color").value<QColor>().lightnessF(), 0.8);
  shot("chat-dark");

  m_appSettings->setAppearance("light");
  ASSERT_TRUE(runEventsUntil([&] { return lightness(view) > 0.8; }));
  EXPECT_LT(waitFor("activeChatName")->property("color").value<QColor>().lightnessF(), 0.3);
  EXPECT_GT(palette->property("window").value<QColor>().lightnessF(), 0.8);
}

TEST_F(WindowFrame, TheNarrowWindowKeepsAChat480WideAndFoldsTheMembers) {
  m_window->resize(800, 560);
  ASSERT_NE(makeGroupWithEcho("Crew"), nullptr);
  QQuickItem* bar = waitFor("sectionsBar");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return bar->width() <= 80; })) << bar->width();
  // Only the symbols show; the names stay for assistive tools.
  QQuickItem* name = item("sectionName_" + m_self);
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->isVisible());
  QQuickItem* content = waitFor("chatContentView");
  ASSERT_NE(content, nullptr);
  ASSERT_NE(waitFor("membersButton"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return content->width() >= 480; })) << content->width();
  EXPECT_FALSE(item("membersPane")->isVisible());
  // The header's row is laid out again for the narrower width on a later pass.
  EXPECT_TRUE(runEventsUntil([&] { return bool(headerOnOneRow()); })) << headerOnOneRow().message();
  shot("narrow-folded");

  // The header button shows the members over the chat's side; the chat keeps its width.
  click(item("membersButton"));
  ASSERT_TRUE(runEventsUntil([&] { return item("membersPane")->isVisible() && item("membersPane")->width() > 0; }));
  EXPECT_GE(content->width(), 480);
  EXPECT_GE(sceneRect(item("membersPane")).top(), sceneRect(item("chatHeader")).bottom());
  shot("narrow-members");
  click(item("membersButton"));
  ASSERT_TRUE(runEventsUntil([&] { return !item("membersPane")->isVisible(); }));

  // Wide again, the members stand beside the chat and the bar has its names.
  m_window->resize(1280, 800);
  ASSERT_TRUE(runEventsUntil([&] { return item("membersPane")->isVisible() && bar->width() > 150; }));
  EXPECT_TRUE(item("sectionName_" + m_self)->isVisible());
  EXPECT_GE(content->width(), 480);
  EXPECT_LE(sceneRect(content).right(), sceneRect(item("membersPane")).left() + 1);
}

// "Start chat" offers the user's contacts, Echo among them; picking one opens its chat.
TEST_F(WindowFrame, StartChatListsTheContactsToPickFrom) {
  m_window->resize(1024, 720);
  const QString echo = QString::fromStdString(m_echo);
  click(waitFor("startChatButton"));
  QQuickItem* contact = waitFor("newChatContact_" + echo);
  ASSERT_NE(contact, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return contact->height() > 0; }));
  ASSERT_NE(waitFor("chatKeyField"), nullptr);
  shot("start-chat-contacts");
  click(contact);
  ASSERT_TRUE(runEventsUntil([&] { return !item("newChatDialog") || !item("newChatDialog")->isVisible(); }));
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* name = item("activeChatName");
    return name && name->property("text").toString() == "Echo";
  }));
}

// Every section, a one-to-one chat, a group chat and the start-chat and create-community
// dialogs, in light and dark at 1280x800 and 1024x720: each shows without a QML warning,
// and with pictures asked for each is kept as one for a person to look at.
TEST_F(WindowFrame, EveryScreenShowsInBothThemesAtBothSizes) {
  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_NE(group, nullptr);
  const bridge::SectionModel& sections = m_module->view()->viewModel();
  for (const QString& appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
    m_appSettings->setAppearance(appearance);
    for (const QSize size : {QSize(1280, 800), QSize(1024, 720)}) {
      const QString suffix = "-" + appearance + "-" + QString::number(size.width());
      m_window->resize(size);
      ASSERT_TRUE(runEventsUntil([&] { return m_window->size() == size; }));
      for (const bridge::SectionItem& entry : sections.items()) {
        if (!entry.enabled) continue;
        m_module->setActiveSectionById(entry.id);
        ASSERT_TRUE(runEventsUntil([&] { return m_module->getActiveSectionId() == entry.id; }));
        ASSERT_TRUE(settled(item("sectionView")));
        shot("section-" + QString(entry.id).left(12) + suffix);
      }
      m_module->setActiveSectionById(m_self);
      ASSERT_NE(openEchosChat(), nullptr);
      ASSERT_TRUE(settled(item("chatHeader")));
      shot("chat-echo" + suffix);
      click(waitFor("chatRow_" + group->id));
      ASSERT_TRUE(runEventsUntil([&] { return item("activeChatName")->property("text").toString() == "Crew"; }));
      ASSERT_TRUE(settled(item("chatHeader")));
      shot("chat-group" + suffix);
      click(waitFor("startChatButton"));
      ASSERT_NE(waitFor("chatKeyField"), nullptr);
      ASSERT_TRUE(settled(item("newChatDialog")));
      shot("dialog-start-chat" + suffix);
      QTest::keyClick(m_window.get(), Qt::Key_Escape);
      ASSERT_TRUE(runEventsUntil([&] { return !item("newChatDialog") || !item("newChatDialog")->isVisible(); }));
      click(waitFor("openCreateCommunity"));
      ASSERT_NE(waitFor("communityNameField"), nullptr);
      ASSERT_TRUE(settled(item("createCommunityDialog")));
      shot("dialog-create-community" + suffix);
      QTest::keyClick(m_window.get(), Qt::Key_Escape);
      ASSERT_TRUE(runEventsUntil([&] { return !item("createCommunityDialog") || !item("createCommunityDialog")->isVisible(); }));
    }
  }
}

}  // namespace
