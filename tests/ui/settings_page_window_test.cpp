// The Settings section in the logged-in window on the local backend: every kind of
// control, driven by the keyboard or the mouse, reaches the settings service and the
// backend, which keeps it over a new login; a change made on the service's side shows
// in its control, and a refused one leaves the control on the kept value; Tab walks
// the page and the page scrolls to the focused control at 1024x720. Any QML warning
// fails the test.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/main_module/view.h"
#include "records/settings/settings_dto.h"
#include "services/global/qml_engine.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace {

using json = nlohmann::ordered_json;

json backendRead(const char* method) { return callPrivateRPC(method, json::array()).result; }
json storedSetting(const char* key) { return backendRead("settings_getSettings").value(key, json()); }

class SettingsPageWindow : public ui_test::LoggedInWindow {
 protected:
  SettingsPageWindow() : LoggedInWindow("veltrix-settings-page", "0x" + std::string(64, 'c'), "settings-page") {}

  void addServices(main_module::Services& services) override {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    services.settings = m_settings;
    services.privacy = std::make_shared<privacy::Service>(m_events, nullptr, m_settings, nullptr);
  }

  void SetUp() override {
    LoggedInWindow::SetUp();
    if (HasFatalFailure()) return;
    showSettings(m_settings.get());
    ASSERT_NE(control("allowNotificationsSwitch"), nullptr);
  }
  void TearDown() override {
    LoggedInWindow::TearDown();
    if (m_settings) m_settings->destroy();
  }

  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
  // Settings shows one page at a time: a control is reached once its page is open,
  // by a click on the page's entry in the list.
  void openPage(const QString& key) {
    QQuickItem* entry = waitFor("settingsPageEntry_" + key);
    ASSERT_NE(entry, nullptr) << key.toStdString();
    if (entry->property("highlighted").toBool()) return;
    click(entry);
    ASSERT_EVENTUALLY(entry->property("highlighted").toBool());
  }
  QQuickItem* control(const QString& objectName) {
    static const std::map<QString, QString> kPageOf = {
        {"newsRssSwitch", "news"},           {"thirdpartyServicesSwitch", "privacy"},
        {"urlUnfurlingModeSettingBox", "privacy"}, {"messagesBackupSwitch", "backup"},
        {"accountSettings", "account"},      {"signOutButton", "account"}};
    const auto page = kPageOf.find(objectName);
    openPage(page == kPageOf.end() ? QStringLiteral("notifications") : page->second);
    return waitFor(objectName);
  }
  QQuickItem* box(const QString& setting) { return control(setting + "Box"); }

  std::shared_ptr<settings::Service> m_settings;
};

TEST_F(SettingsPageWindow, EveryControlReachesTheServiceAndTheBackendKeepsIt) {
  // Switches, by Space: allowing notifications off and on again, the others once.
  press(control("allowNotificationsSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(!m_settings->getNotifSettingAllowNotifications());
  EXPECT_EQ(backendRead("settings_notificationsGetAllowNotifications"), false);
  EXPECT_FALSE(control("allowNotificationsSwitch")->property("checked").toBool());
  EXPECT_FALSE(box("oneToOneChatsSetting")->isEnabled());
  press(control("allowNotificationsSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(m_settings->getNotifSettingAllowNotifications());
  ASSERT_EVENTUALLY(box("oneToOneChatsSetting")->isEnabled());

  struct SwitchCase {
    const char* objectName;
    const char* property;
  };
  const std::vector<SwitchCase> switches = {{"notificationSoundsSwitch", "notificationSoundsEnabled"},
                                            {"newsRssSwitch", "newsRSSEnabled"},
                                            {"thirdpartyServicesSwitch", "thirdpartyServicesEnabled"},
                                            {"messagesBackupSwitch", "messagesBackupEnabled"}};
  std::vector<bool> wanted;
  for (const SwitchCase& entry : switches) {
    const bool before = m_settings->property(entry.property).toBool();
    press(control(entry.objectName), Qt::Key_Space);
    ASSERT_EVENTUALLY(m_settings->property(entry.property).toBool() == !before) << entry.objectName;
    EXPECT_EQ(control(entry.objectName)->property("checked").toBool(), !before) << entry.objectName;
    wanted.push_back(!before);
  }
  EXPECT_EQ(backendRead("settings_notificationsGetSoundEnabled"), wanted[0]);
  EXPECT_EQ(backendRead("newsfeed_rSSEnabled"), wanted[1]);
  EXPECT_EQ(storedSetting("thirdparty_services_enabled"), wanted[2]);
  EXPECT_EQ(storedSetting("messages-backup-enabled?"), wanted[3]);
  // The volume follows the sounds switch: turned back on for the slider.
  if (!m_settings->getNotificationSoundsEnabled()) press(control("notificationSoundsSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(m_settings->getNotificationSoundsEnabled());

  // Choices, by the arrow keys: each moves to its neighbour among the values.
  struct ChoiceCase {
    const char* objectName;
    const char* property;
    const char* backendReader;
    QVariantList values;
  };
  const QVariantList kinds = {"SendAlerts", "DeliverQuietly", "TurnOff"};
  const std::vector<ChoiceCase> choices = {
      {"oneToOneChatsSetting", "notifSettingOneToOneChats", "settings_notificationsGetOneToOneChats", kinds},
      {"groupChatsSetting", "notifSettingGroupChats", "settings_notificationsGetGroupChats", kinds},
      {"personalMentionsSetting", "notifSettingPersonalMentions", "settings_notificationsGetPersonalMentions", kinds},
      {"globalMentionsSetting", "notifSettingGlobalMentions", "settings_notificationsGetGlobalMentions", kinds},
      {"allMessagesSetting", "notifSettingAllMessages", "settings_notificationsGetAllMessages", kinds},
      {"contactRequestsSetting", "notifSettingContactRequests", "settings_notificationsGetContactRequests", kinds},
      {"messagePreviewSetting", "notificationMessagePreview", "settings_notificationsGetMessagePreview",
       {0LL, 1LL, 2LL}}};
  for (const ChoiceCase& entry : choices) {
    const qsizetype at = entry.values.indexOf(m_settings->property(entry.property));
    ASSERT_GE(at, 0) << entry.objectName;
    const bool last = at == entry.values.size() - 1;
    const QVariant next = entry.values.at(last ? at - 1 : at + 1);
    press(box(entry.objectName), last ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EVENTUALLY(m_settings->property(entry.property).toString() == next.toString()) << entry.objectName;
    EXPECT_EQ(box(entry.objectName)->property("currentValue").toString(), next.toString()) << entry.objectName;
    const json stored = backendRead(entry.backendReader);
    if (stored.is_string()) EXPECT_EQ(QString::fromStdString(stored.get<std::string>()), next.toString());
    else EXPECT_EQ(stored.get<qlonglong>(), next.toLongLong()) << entry.objectName;
  }

  // Veltrix news is stored as two flags; starting turned off, Up delivers it quietly.
  press(box("veltrixNewsSetting"), Qt::Key_Up);
  ASSERT_EVENTUALLY(m_settings->getNotifSettingVeltrixNews() == "DeliverQuietly");
  EXPECT_EQ(backendRead("newsfeed_enabled"), true);
  EXPECT_EQ(backendRead("newsfeed_notificationsEnabled"), false);

  // The link-preview mode, on the privacy module: from asking each time to always.
  press(box("urlUnfurlingModeSetting"), Qt::Key_Down);
  ASSERT_EVENTUALLY(m_settings->settings().urlUnfurlingMode == records::settings::UrlUnfurlingMode::EnableAll);
  EXPECT_EQ(storedSetting("url-unfurling-mode"), 2);

  // The volume: an arrow key moves it by one, a click on the slider's track sets it.
  QQuickItem* slider = control("notificationVolumeSlider");
  const qlonglong volume = m_settings->getNotificationVolume();
  press(slider, Qt::Key_Left);
  ASSERT_EVENTUALLY(m_settings->getNotificationVolume() == volume - 1);
  EXPECT_EQ(backendRead("settings_notificationsGetVolume"), volume - 1);
  const QPointF nearEnd = slider->mapToScene(QPointF(slider->width() * 0.9, slider->height() / 2));
  QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, nearEnd.toPoint());
  ASSERT_EVENTUALLY(m_settings->getNotificationVolume() > 75);
  const qlonglong clicked = m_settings->getNotificationVolume();
  EXPECT_EQ(qRound(slider->property("value").toDouble()), clicked);
  EXPECT_EQ(backendRead("settings_notificationsGetVolume"), clicked);

  // A new login and a fresh settings service read everything back.
  reopen();
  settings::Service fresh(std::make_shared<EventEmitter>());
  fresh.init();
  EXPECT_TRUE(fresh.getNotifSettingAllowNotifications());
  for (std::size_t i = 0; i < switches.size(); ++i)
    EXPECT_EQ(fresh.property(switches[i].property).toBool(), i == 0 ? true : bool(wanted[i])) << switches[i].objectName;
  for (const ChoiceCase& entry : choices)
    EXPECT_EQ(fresh.property(entry.property).toString(), m_settings->property(entry.property).toString())
        << entry.objectName;
  EXPECT_EQ(fresh.getNotifSettingVeltrixNews(), "DeliverQuietly");
  EXPECT_EQ(fresh.settings().urlUnfurlingMode, records::settings::UrlUnfurlingMode::EnableAll);
  EXPECT_EQ(fresh.getNotificationVolume(), clicked);
  fresh.destroy();
}

// In the narrowest window the program is made for, a choice shows its longest entry
// whole ("Show name and message"), beside a label that wraps when it must.
TEST_F(SettingsPageWindow, ChoicesShowTheirLongestEntryWholeInANarrowWindow) {
  m_window->resize(1024, 720);
  m_settings->setProperty("notificationMessagePreview", 2);
  for (const char* setting : {"messagePreviewSetting", "oneToOneChatsSetting", "urlUnfurlingModeSetting"}) {
    QQuickItem* choice = box(setting);
    ASSERT_NE(choice, nullptr) << setting;
    ASSERT_TRUE(settled(choice)) << setting;
    EXPECT_GE(choice->width() + 0.5, choice->implicitWidth()) << setting << " is cut";
    EXPECT_LE(choice->mapToScene(QPointF(choice->width(), 0)).x(), m_window->width()) << setting;
  }
}

TEST_F(SettingsPageWindow, ChangesOnTheServiceSideShow) {
  m_settings->setProperty("volume", 30);
  m_settings->setProperty("notifSettingOneToOneChats", "TurnOff");
  m_settings->setProperty("notificationMessagePreview", 0);
  m_settings->setProperty("messagesBackupEnabled", !m_settings->getMessagesBackupEnabled());
  const bool backup = m_settings->getMessagesBackupEnabled();
  m_settings->setProperty("notifSettingAllowNotifications", false);
  ASSERT_EVENTUALLY(qRound(control("notificationVolumeSlider")->property("value").toDouble()) == 30);
  ASSERT_EVENTUALLY(box("oneToOneChatsSetting")->property("currentValue") == "TurnOff");
  ASSERT_EVENTUALLY(box("messagePreviewSetting")->property("currentValue").toLongLong() == 0);
  ASSERT_EVENTUALLY(control("messagesBackupSwitch")->property("checked").toBool() == backup);
  ASSERT_EVENTUALLY(!control("allowNotificationsSwitch")->property("checked").toBool());
  EXPECT_FALSE(control("notificationVolumeSlider")->isEnabled());
  // The backend reports a new link-preview mode on its own.
  m_settings->onSettingChanged({"url-unfurling-mode", std::string("3")});
  ASSERT_EVENTUALLY(box("urlUnfurlingModeSetting")->property("currentValue").toLongLong() == 3);
  // A user's change after one from the service side is still saved and shown.
  press(box("urlUnfurlingModeSetting"), Qt::Key_Up);
  ASSERT_EVENTUALLY(m_settings->settings().urlUnfurlingMode == records::settings::UrlUnfurlingMode::EnableAll);
  m_settings->onSettingChanged({"url-unfurling-mode", std::string("1")});
  ASSERT_EVENTUALLY(box("urlUnfurlingModeSetting")->property("currentValue").toLongLong() == 1);
}

TEST_F(SettingsPageWindow, AChangeTheBackendRefusesShowsTheKeptValue) {
  QQuickItem* sounds = control("notificationSoundsSwitch");
  QQuickItem* kind = box("groupChatsSetting");
  QQuickItem* slider = control("notificationVolumeSlider");
  const bool soundsBefore = sounds->property("checked").toBool();
  const QString kindBefore = kind->property("currentValue").toString();
  const qlonglong volumeBefore = m_settings->getNotificationVolume();
  // Logged out, the backend refuses every save.
  local_backend_test::take(Logout());
  press(sounds, Qt::Key_Space);
  press(kind, Qt::Key_Down);
  press(slider, Qt::Key_Right);
  // Each refused save leaves the setting, and its control shows the setting again.
  EXPECT_EQ(m_settings->getNotificationSoundsEnabled(), soundsBefore);
  ASSERT_EVENTUALLY_EQ(sounds->property("checked").toBool(), soundsBefore);
  ASSERT_EVENTUALLY_EQ(kind->property("currentValue").toString(), kindBefore);
  ASSERT_EVENTUALLY_EQ(qRound(slider->property("value").toDouble()), volumeBefore);
  reopen();
}

TEST_F(SettingsPageWindow, TabWalksThePageAndItScrollsToTheFocus) {
  // Low enough that the notifications page reaches below the fold.
  m_window->resize(1024, 480);
  // From the sections bar's Settings button, Tab leads through the page list into the page.
  QQuickItem* first = control("allowNotificationsSwitch");
  QQuickItem* sectionButton = item("sectionButton_profileSettings");
  ASSERT_NE(sectionButton, nullptr);
  sectionButton->forceActiveFocus();
  ASSERT_EVENTUALLY(sectionButton->hasActiveFocus());
  bool passedTheList = false;
  for (int i = 0; i < 40 && !first->hasActiveFocus(); ++i) {
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    passedTheList = passedTheList || item("settingsPageEntry_account")->hasActiveFocus();
  }
  ASSERT_TRUE(first->hasActiveFocus());
  EXPECT_TRUE(passedTheList) << "the page list comes before the page";
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(box("oneToOneChatsSetting")->hasActiveFocus());
  QQuickItem* scroll = item("settingsScroll");
  ASSERT_NE(scroll, nullptr);
  QQuickItem* last = control("sendTestNotificationButton");
  // The last control is below the fold at this size until Tab reaches it.
  for (int i = 0; i < 40 && !last->hasActiveFocus(); ++i) QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_TRUE(last->hasActiveFocus());
  ASSERT_EVENTUALLY(scroll->property("contentY").toDouble() > 0);
  const QRectF shown = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
  const QRectF control = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
  EXPECT_TRUE(shown.contains(control)) << "the focused control is out of view";
  // Shift+Tab back to the top scrolls back.
  for (int i = 0; i < 40 && !first->hasActiveFocus(); ++i) QTest::keyClick(m_window.get(), Qt::Key_Backtab);
  ASSERT_TRUE(first->hasActiveFocus());
  ASSERT_EVENTUALLY(scroll->property("contentY").toDouble() == 0);
}

// Each entry of the list shows its page, by a click or by Enter, from the top.
TEST_F(SettingsPageWindow, EachEntryOfTheListShowsItsPage) {
  const struct {
    const char* key;
    const char* pageItem;
  } pages[] = {{"profile", "profileSettings"},   {"appearance", "appearanceSettings"},
               {"notifications", "notificationSettings"}, {"news", "newsSettings"},
               {"privacy", "privacySettings"}, {"communities", "communitiesSettings"},
               {"backup", "backupSettings"},
               {"account", "accountSettings"}};
  for (const auto& page : pages) {
    QQuickItem* entry = item(QStringLiteral("settingsPageEntry_") + page.key);
    ASSERT_NE(entry, nullptr) << page.key;
    press(entry, Qt::Key_Return);
    ASSERT_EVENTUALLY(drawn(page.pageItem)) << page.key;
    EXPECT_TRUE(entry->property("highlighted").toBool()) << page.key;
    for (const auto& other : pages)
      if (other.pageItem != page.pageItem) EXPECT_EQ(item(other.pageItem), nullptr) << page.key << " with " << other.key;
  }
}

}  // namespace

namespace {

// Stands in for the main module's view: signing out for real ends the process's
// session for good, which later tests of the same process would inherit.
class SignOutProbe : public QObject {
  Q_OBJECT
 public:
  int calls = 0;
 public slots:
  void signOutAndQuit() { ++calls; }
};

// Signing out asks first: Escape keeps the session, the question's Sign out ends it.
TEST_F(SettingsPageWindow, SigningOutAsksFirst) {
  QQuickItem* account = control("accountSettings");
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->property("mainModule").value<QObject*>(), m_module->view()) << "the page reaches the main module";
  SignOutProbe probe;
  account->setProperty("mainModule", QVariant::fromValue(static_cast<QObject*>(&probe)));
  QQuickItem* signOut = control("signOutButton");
  ASSERT_NE(signOut, nullptr);
  press(signOut, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmSignOut") && item("confirmSignOut")->hasActiveFocus());
  ASSERT_EVENTUALLY(centredInWindow("confirmSignOut"));
  EXPECT_EQ(item("signOutQuestion")->property("text").toString(), QStringLiteral("Sign out and quit Veltrix?"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("confirmSignOut") && signOut->hasActiveFocus());
  EXPECT_EQ(probe.calls, 0);

  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmSignOut") && item("confirmSignOut")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(probe.calls == 1);
  account->setProperty("mainModule", QVariant::fromValue(static_cast<QObject*>(nullptr)));
}

}  // namespace

#include "settings_page_window_test.moc"
