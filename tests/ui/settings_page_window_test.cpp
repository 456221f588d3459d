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
    m_window->resize(1024, 720);
    // As the application controller does after login, on this window's engine.
    QQmlContext* root = m_window->rootContext();
    root->setContextProperty("appSettings", QVariant::fromValue(static_cast<QObject*>(m_settings.get())));
    root->setContextProperty("profileSectionModule",
                             global::getEngine().rootContext()->contextProperty("profileSectionModule"));
    m_module->view()->setActiveSectionById("profileSettings");
    ASSERT_NE(waitFor("allowNotificationsSwitch"), nullptr);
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
  QQuickItem* box(const QString& setting) { return waitFor(setting + "Box"); }

  std::shared_ptr<settings::Service> m_settings;
};

TEST_F(SettingsPageWindow, EveryControlReachesTheServiceAndTheBackendKeepsIt) {
  // Switches, by Space: allowing notifications off and on again, the others once.
  press(item("allowNotificationsSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(!m_settings->getNotifSettingAllowNotifications());
  EXPECT_EQ(backendRead("settings_notificationsGetAllowNotifications"), false);
  EXPECT_FALSE(item("allowNotificationsSwitch")->property("checked").toBool());
  EXPECT_FALSE(box("oneToOneChatsSetting")->isEnabled());
  press(item("allowNotificationsSwitch"), Qt::Key_Space);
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
    press(item(entry.objectName), Qt::Key_Space);
    ASSERT_EVENTUALLY(m_settings->property(entry.property).toBool() == !before) << entry.objectName;
    EXPECT_EQ(item(entry.objectName)->property("checked").toBool(), !before) << entry.objectName;
    wanted.push_back(!before);
  }
  EXPECT_EQ(backendRead("settings_notificationsGetSoundEnabled"), wanted[0]);
  EXPECT_EQ(backendRead("newsfeed_rSSEnabled"), wanted[1]);
  EXPECT_EQ(storedSetting("thirdparty_services_enabled"), wanted[2]);
  EXPECT_EQ(storedSetting("messages-backup-enabled?"), wanted[3]);
  // The volume follows the sounds switch: turned back on for the slider.
  if (!m_settings->getNotificationSoundsEnabled()) press(item("notificationSoundsSwitch"), Qt::Key_Space);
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
  QQuickItem* slider = item("notificationVolumeSlider");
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

TEST_F(SettingsPageWindow, ChangesOnTheServiceSideShow) {
  m_settings->setProperty("volume", 30);
  m_settings->setProperty("notifSettingOneToOneChats", "TurnOff");
  m_settings->setProperty("notificationMessagePreview", 0);
  m_settings->setProperty("messagesBackupEnabled", !m_settings->getMessagesBackupEnabled());
  const bool backup = m_settings->getMessagesBackupEnabled();
  m_settings->setProperty("notifSettingAllowNotifications", false);
  ASSERT_EVENTUALLY(qRound(item("notificationVolumeSlider")->property("value").toDouble()) == 30);
  ASSERT_EVENTUALLY(box("oneToOneChatsSetting")->property("currentValue") == "TurnOff");
  ASSERT_EVENTUALLY(box("messagePreviewSetting")->property("currentValue").toLongLong() == 0);
  ASSERT_EVENTUALLY(item("messagesBackupSwitch")->property("checked").toBool() == backup);
  ASSERT_EVENTUALLY(!item("allowNotificationsSwitch")->property("checked").toBool());
  EXPECT_FALSE(item("notificationVolumeSlider")->isEnabled());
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
  QQuickItem* sounds = item("notificationSoundsSwitch");
  QQuickItem* kind = box("groupChatsSetting");
  QQuickItem* slider = item("notificationVolumeSlider");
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
  // From the sections bar's Settings button, Tab leads into the page.
  QQuickItem* first = item("allowNotificationsSwitch");
  QQuickItem* sectionButton = item("sectionButton_profileSettings");
  ASSERT_NE(sectionButton, nullptr);
  sectionButton->forceActiveFocus();
  ASSERT_EVENTUALLY(sectionButton->hasActiveFocus());
  for (int i = 0; i < 30 && !first->hasActiveFocus(); ++i) QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_TRUE(first->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(box("oneToOneChatsSetting")->hasActiveFocus());
  QQuickItem* scroll = item("settingsScroll");
  ASSERT_NE(scroll, nullptr);
  QQuickItem* last = item("messagesBackupSwitch");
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
  QQuickItem* account = waitFor("accountSettings");
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->property("mainModule").value<QObject*>(), m_module->view()) << "the page reaches the main module";
  SignOutProbe probe;
  account->setProperty("mainModule", QVariant::fromValue(static_cast<QObject*>(&probe)));
  QQuickItem* signOut = waitFor("signOutButton");
  ASSERT_NE(signOut, nullptr);
  press(signOut, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmSignOut") && item("confirmSignOut")->hasActiveFocus());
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
