// The whole program toured as a new user would: the welcome and password screens, then
// every section of the bar, an open chat, each page of Settings and the login screen
// after a restart (the window frame's test pictures the dialogs). Each screen must come
// up without a QML warning and, in light and dark at 1920x1080, 1280x800, 1024x720 and
// 800x600, show nothing the layout walk finds wrong: no control over another, past the
// window or cut, no label cut short. With pictures asked for, each is kept as one
// (<screen>_<size>_<theme>.png) for a person to look at.
#include <QQmlComponent>

#include <string_view>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/main_module/main_module_events.h"
#include "tests/ui/layout_problems.h"
#include "tests/ui/program_window.h"
#include "tests/support/window_shot.h"

namespace {

class ProgramTour : public ui_test::ProgramWindow {
 protected:
  // The window's theme as the appearance setting picks it.
  void setAppearance(const char* appearance) {
    QQmlComponent setter(&global::getEngine());
    setter.setData(QByteArrayLiteral("import QtQuick\nimport \"../controls\"\nQtObject { Component.onCompleted: "
                                     "Theme.appearance = \"") + appearance + "\" }\n",
                   QUrl(QStringLiteral("qrc:/main_module/TourThemeSetter.qml")));
    std::unique_ptr<QObject> done(setter.create());
    ASSERT_NE(done, nullptr) << setter.errorString().toStdString();
  }
  // The screen as it stands, in both themes at each size: `shownItem` must show, and the
  // layout walk must find nothing a person would see wrong (the cause is named).
  void check(const char* screen, const QString& shownItem) {
    const QString dir = shotFolder();
    const QSize before = window()->size();
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(1024, 720), QSize(800, 600)}) {
      for (const char* appearance : {"light", "dark"}) {
        setAppearance(appearance);
        window()->resize(size);
        ASSERT_TRUE(ui_test::until([&] { return window()->size() == size; }));
        QQuickItem* shown = waitFor(shownItem);
        ASSERT_NE(shown, nullptr) << screen << " at " << size.width() << "x" << size.height();
        ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), shown));
        // Laid out for the new size when a frame is drawn; a screen still moving into place
        // (a list filling) is given a moment to end where it stays.
        QStringList problems;
        QImage frame;
        ui_test::until(
            [&] {
              frame = window()->grabWindow();
              return (problems = ui_test::layoutProblems(window())).isEmpty();
            },
            3000);
        EXPECT_TRUE(problems.isEmpty()) << screen << " at " << size.width() << "x" << size.height() << " in "
                                        << appearance << ":\n" << problems.join('\n').toStdString();
        if (!dir.isEmpty())
          frame.save(QString("%1/%2_%3x%4_%5.png").arg(dir, screen).arg(size.width()).arg(size.height()).arg(appearance));
      }
    }
    setAppearance("light");
    window()->resize(before);
    // Back at its size, laid out anew and drawn so, before the next click.
    ASSERT_TRUE(ui_test::until([&] { return window()->size() == before; }));
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), waitFor(shownItem)));
  }
  // Opens a fixed section from the bar and waits for what it shows.
  void openSection(const QString& id, const QString& shownItem) {
    click(waitFor("sectionButton_" + id));
    ASSERT_NE(waitFor(shownItem), nullptr) << id.toStdString() << " shows no " << shownItem.toStdString();
    ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), item(shownItem)));
  }
};

// A login hands the window its view on a turn after load's, once the view's documents are
// read; the sections' build, which reports mainLoaded, still comes after the view, though
// the chats are read by then. The page the view opens on (a new profile's Wallet) is made
// in slices between the next frames, and comes whole.
TEST_F(ProgramTour, TheWindowShowsTheViewBeforeTheSectionsHaveLoadedAndThenItsPage) {
  start();
  std::vector<std::string> seen;
  m_foundation->events->on(main_module::kMainLoaded, [&](const Args&) {
    seen.push_back(!item("mainView") ? "no view" : "view");
  });
  click(waitFor("createProfileButton"));
  typeInto("newPasswordField", ui_test::kPassword);
  typeInto("confirmPasswordField", ui_test::kPassword);
  click(waitFor("createButton"));
  ASSERT_TRUE(ui_test::until([&] { return !seen.empty(); }, 30000));
  EXPECT_EQ(seen, std::vector<std::string>{"view"});
  ASSERT_NE(waitFor("walletPage"), nullptr);
  ASSERT_NE(waitFor("walletPageBody"), nullptr);
  EXPECT_TRUE(ui_test::waitUntilNothingIncubates(global::getEngine()));
  EXPECT_FALSE(text("walletHeaderName").isEmpty());
}

TEST_F(ProgramTour, EveryScreenComesUpWithoutAWarning) {
  start();
  ASSERT_NE(waitFor("createProfileButton", 30000), nullptr);
  check("welcome", "createProfileButton");
  click(waitFor("createProfileButton"));
  ASSERT_NE(waitFor("newPasswordField"), nullptr);
  check("new_password", "newPasswordField");
  typeInto("newPasswordField", ui_test::kPassword);
  typeInto("confirmPasswordField", ui_test::kPassword);
  click(waitFor("createButton"));
  ASSERT_NE(waitFor("mainView", 30000), nullptr);
  openMessagesSection();
  check("messages", "chatSectionView");
  // A chat as it reads once a message went out and Echo answered.
  startChatWithEcho();
  send(QStringLiteral("Hello Echo, how does this chat look?"));
  ASSERT_TRUE(ui_test::until([&] { return shown("messageList"); }));
  check("chat", "composerInput");
  // The bar's names are whole at both sizes.
  for (const QSize size : {QSize(1280, 800), QSize(1024, 720)}) {
    window()->resize(size);
    for (const char* id : {"communitiesPortal", "wallet", "market", "profileSettings"}) {
      QQuickItem* name = item(QStringLiteral("sectionName_") + id);
      if (!name) continue;
      ASSERT_TRUE(ui_test::until([&] { return name->isVisible() && name->width() > 0; })) << id;
      EXPECT_FALSE(name->property("truncated").toBool()) << id << " at " << size.width();
    }
    // "Create community" below them stands in their columns: its name where theirs start,
    // its symbol where theirs are, each in the middle of the row's height.
    QQuickItem* sectionName = item("sectionName_wallet");
    QQuickItem* createName = item("createCommunityName");
    QQuickItem* createSymbol = item("createCommunitySymbol");
    QQuickItem* createRow = item("openCreateCommunity");
    ASSERT_TRUE(sectionName && createName && createSymbol && createRow);
    ASSERT_TRUE(ui_test::until([&] { return createName->isVisible() && createName->width() > 0; }));
    const auto left = [](QQuickItem* it) { return it->mapToScene(QPointF(0, 0)).x(); };
    const auto middle = [](QQuickItem* it) { return it->mapToScene(QPointF(0, it->height() / 2)).y(); };
    EXPECT_NEAR(left(createName), left(sectionName), 1.0) << "at " << size.width();
    EXPECT_NEAR(middle(createSymbol), middle(createRow), 1.0) << "at " << size.width();
    EXPECT_NEAR(middle(createName), middle(createRow), 1.0) << "at " << size.width();
  }

  const struct {
    const char* id;
    const char* shows;
  } sections[] = {
      {"homePage", "homePage"},
      {"communitiesPortal", "communitiesPortal"}, {"wallet", "walletPage"},      {"browser", "sectionView"},
      {"qrScannerDialog", "qrScannerView"},       {"market", "marketView"},
      {"profileSettings", "settingsPageLoader"},
  };
  for (const auto& section : sections) {
    if (!item(QStringLiteral("sectionButton_") + section.id)) continue;  // a section turned off
    openSection(section.id, section.shows);
    if (QQuickItem* name = item(QStringLiteral("sectionName_") + section.id))
      EXPECT_FALSE(name->property("truncated").toBool()) << section.id << " while it is the active section";
    // A section's own view stands alone: the Home Page is not kept shown under it.
    if (section.id != std::string_view("homePage"))
      EXPECT_TRUE(ui_test::until([&] { return !shown("homePage"); })) << "the Home Page under " << section.id;
    // A new profile's directory is empty, and says so once it has loaded.
    if (section.id == std::string_view("communitiesPortal")) ASSERT_TRUE(ui_test::until([&] { return shown("curatedEmpty"); }));
    check(section.id, section.shows);
  }

  // Each page of Settings, which the tour ends on.
  const struct {
    const char* key;
    const char* page;
  } settingsPages[] = {
      {"profile", "profileSettings"},
      {"contacts", "contactsSettings"},
      {"appearance", "appearanceSettings"},
      {"notifications", "notificationSettings"},
      {"news", "newsSettings"},
      {"privacy", "privacySettings"},
      {"ensUsernames", "ensUsernamesSettings"},
      {"wallet", "walletSettings"},
      {"communities", "communitiesSettings"},
      {"devices", "devicesSettings"},
      {"cards", "cardsSettings"},
      {"backup", "backupSettings"},
      {"sync", "syncSettings"},
      {"advanced", "advancedSettings"},
      {"network", "networkSettings"},
      {"about", "aboutSettings"},
      {"account", "accountSettings"},
  };
  for (const auto& page : settingsPages) {
    QQuickItem* entry = waitFor(QStringLiteral("settingsPageEntry_") + page.key);
    ASSERT_NE(entry, nullptr) << page.key;
    entry->forceActiveFocus();  // brought into the page list's view
    click(entry);
    ASSERT_NE(waitFor(page.page), nullptr) << page.key;
    ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), item(page.page)));
    check((std::string("settings_") + page.key).c_str(), page.page);
  }

  stop();
  start();
  ASSERT_NE(waitFor("loginPasswordField", 30000), nullptr);
  check("login", "loginPasswordField");
  logIn();
}

}  // namespace
