// The settings service through the fake backend: the cache rule of the
// notification getters, write-through setters, push registration and saving.
#include <gtest/gtest.h>

#include "tests/services/signal_count.h"
#include <QVariant>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "services/settings/service.h"
#include "tests/services/settings/fake_requests.h"

namespace {

using nlohmann::ordered_json;

using settings_test::methods;
using settings_test::paramsOf;

class SettingsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { fake_backend::reset(); }

  // A backend that answers init: the record and every notification read.
  void scriptInit(const std::string& settingsJson = R"({"public-key":"0x04aa","syncing-on-mobile-network?":true})") {
    fake_backend::script("settings_getSettings", settingsJson);
    for (const char* m : {"newsfeed_enabled", "newsfeed_notificationsEnabled", "newsfeed_rSSEnabled"})
      fake_backend::script(m, "true");
    fake_backend::script("settings_notificationsGetAllowNotifications", "true");
    for (const char* m : {"settings_notificationsGetOneToOneChats", "settings_notificationsGetGroupChats",
                          "settings_notificationsGetPersonalMentions", "settings_notificationsGetGlobalMentions",
                          "settings_notificationsGetAllMessages", "settings_notificationsGetContactRequests"})
      fake_backend::script(m, "\"DeliverQuietly\"");
    fake_backend::script("settings_notificationsGetSoundEnabled", "false");
    fake_backend::script("settings_notificationsGetVolume", "30");
    fake_backend::script("settings_notificationsGetMessagePreview", "1");
    for (const char* m : {"zephelext_unregisterFromPushNotifications", "zephelext_disablePushNotificationsFromContactsOnly",
                          "zephelext_disablePushNotificationsBlockMentions", "settings_saveSetting"})
      fake_backend::script(m, "null");
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
};

TEST_F(SettingsServiceTest, GettersBeforeInitReadTheBackendAndAnswerDefaultsOnFailure) {
  settings::Service service(m_events);
  EXPECT_TRUE(service.getNotifSettingAllowNotifications());
  EXPECT_EQ(service.getNotifSettingOneToOneChats(), "SendAlerts");
  EXPECT_EQ(service.getNotifSettingAllMessages(), "TurnOff");
  EXPECT_EQ(service.getNotificationVolume(), 50);
  EXPECT_EQ(service.getNotificationMessagePreview(), 2);
  EXPECT_TRUE(service.getNotificationSoundsEnabled());
  fake_backend::script("settings_notificationsGetGroupChats", "null");
  EXPECT_EQ(service.getNotifSettingGroupChats(), "");
  EXPECT_EQ(fake_backend::requests("settings_notificationsGetVolume").size(), 1u);
}

TEST_F(SettingsServiceTest, InitFillsTheCachesAndTheGettersStopCallingTheBackend) {
  scriptInit();
  settings::Service service(m_events);
  service.init();
  EXPECT_TRUE(service.initialized());
  EXPECT_EQ(service.settings().publicKey, "0x04aa");
  const std::size_t sent = fake_backend::requests().size();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(service.getNotifSettingGroupChats(), "DeliverQuietly");
    EXPECT_EQ(service.getNotificationVolume(), 30);
    EXPECT_EQ(service.getNotificationMessagePreview(), 1);
    EXPECT_FALSE(service.getNotificationSoundsEnabled());
    EXPECT_EQ(service.getNotifSettingVeltrixNews(), "SendAlerts");
    EXPECT_TRUE(service.getNewsRSSEnabled());
  }
  EXPECT_EQ(fake_backend::requests().size(), sent);
  // Remote push is off: init unregisters, then sets both options.
  const auto calls = methods();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
            (std::vector<std::string>{"zephelext_unregisterFromPushNotifications",
                                      "zephelext_disablePushNotificationsFromContactsOnly",
                                      "zephelext_disablePushNotificationsBlockMentions"}));
}

// A read that fails at start keeps the documented default in the cache, so a
// failing backend never silently turns notifications off.
TEST_F(SettingsServiceTest, AReadThatFailsAtInitKeepsItsDefault) {
  scriptInit();
  fake_backend::scriptError("settings_notificationsGetAllowNotifications", -32000, "down");
  fake_backend::scriptError("settings_notificationsGetGroupChats", -32000, "down");
  fake_backend::scriptError("settings_notificationsGetVolume", -32000, "down");
  settings::Service service(m_events);
  service.init();
  EXPECT_TRUE(service.getNotifSettingAllowNotifications());
  EXPECT_EQ(service.getNotifSettingGroupChats(), "SendAlerts");
  EXPECT_EQ(service.getNotificationVolume(), 50);
  EXPECT_EQ(service.getNotifSettingOneToOneChats(), "DeliverQuietly");

  // Also when the settings record itself cannot be read.
  fake_backend::reset();
  settings::Service unreachable(m_events);
  unreachable.init();
  EXPECT_TRUE(unreachable.getNotifSettingAllowNotifications());
  EXPECT_EQ(unreachable.getNotifSettingAllMessages(), "TurnOff");
  EXPECT_EQ(unreachable.getNotifSettingContactRequests(), "SendAlerts");
}

TEST_F(SettingsServiceTest, SettersWriteThroughAndAnnounceOnlyWhatTheBackendAccepted) {
  scriptInit();
  settings::Service service(m_events);
  service.init();
  SignalCount changed(&service, &settings::Service::notifSettingGroupChatsChanged);
  fake_backend::script("settings_notificationsSetGroupChats", "null");
  service.setNotifSettingGroupChats("DeliverQuietly");  // the value it holds: sent and announced again
  service.setNotifSettingGroupChats("Whatever");        // any text passes through
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(paramsOf("settings_notificationsSetGroupChats", 1), ordered_json::parse(R"(["Whatever"])"));
  fake_backend::scriptError("settings_notificationsSetGroupChats", -32000, "refused");
  service.setNotifSettingGroupChats("TurnOff");
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(service.getNotifSettingGroupChats(), "Whatever");

  SignalCount volume(&service, &settings::Service::notificationVolumeChanged);
  fake_backend::script("settings_notificationsSetVolume", "null");
  EXPECT_TRUE(service.setProperty("volume", QVariant(qlonglong(70))));
  EXPECT_EQ(service.property("volume").toLongLong(), 70);
  EXPECT_EQ(volume.count(), 1);
}

TEST_F(SettingsServiceTest, PushRegistration) {
  scriptInit(R"({"remote-push-notifications-enabled?":true,"syncing-on-mobile-network?":true})");
  settings::Service service(m_events);
  // Enabling without a token sends nothing.
  EXPECT_FALSE(service.updateCentralizedPushNotifications("", true));
  EXPECT_TRUE(fake_backend::requests().empty());
  // Before init the token is only stored.
  SignalCount tokenChanged(&service, &settings::Service::deviceTokenChanged);
  service.setDeviceToken("tok-1");
  EXPECT_EQ(tokenChanged.count(), 1);
  EXPECT_TRUE(fake_backend::requests().empty());
  service.setDeviceToken("tok-1");
  EXPECT_EQ(tokenChanged.count(), 1);

  fake_backend::script("zephelext_registerForPushNotifications", "null");
  service.init();
  const ordered_json params = paramsOf("zephelext_registerForPushNotifications");
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0], "tok-1");
  EXPECT_EQ(params[2], 0);

  // A failed option call keeps the property and announces nothing.
  SignalCount contactsOnly(&service, &settings::Service::pushNotificationsFromContactsOnlyChanged);
  fake_backend::scriptError("zephelext_enablePushNotificationsFromContactsOnly", -32000, "no");
  service.setPushNotificationsFromContactsOnly(true);
  EXPECT_FALSE(service.getPushNotificationsFromContactsOnly());
  EXPECT_EQ(contactsOnly.count(), 0);
}

TEST_F(SettingsServiceTest, RemotePushSwitchSavesFirstThenRegisters) {
  scriptInit();
  settings::Service service(m_events);
  service.init();
  fake_backend::reset();
  fake_backend::script("settings_saveSetting", "null");
  SignalCount changed(&service, &settings::Service::remotePushNotificationsEnabledChanged);
  service.setRemotePushNotificationsEnabled(false);  // the current value: nothing
  EXPECT_TRUE(fake_backend::requests().empty());
  service.setRemotePushNotificationsEnabled(true);  // no token: saved, registration refused
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(methods(), std::vector<std::string>{"settings_saveSetting"});
  EXPECT_EQ(paramsOf("settings_saveSetting"), ordered_json::parse(R"(["remote-push-notifications-enabled?",true])"));
}

TEST_F(SettingsServiceTest, SaveSettingSendsTheValueOfItsTypeAndReportsFailure) {
  settings::Service service(m_events);
  fake_backend::script("settings_saveSetting", "null");
  EXPECT_TRUE(service.saveSetting("currency", std::string("eur")));
  EXPECT_TRUE(service.saveSetting("url-unfurling-mode", std::int64_t{2}));
  EXPECT_TRUE(service.saveSetting("test-networks-enabled?", true));
  EXPECT_EQ(paramsOf("settings_saveSetting", 0), ordered_json::parse(R"(["currency","eur"])"));
  EXPECT_EQ(paramsOf("settings_saveSetting", 1), ordered_json::parse(R"(["url-unfurling-mode",2])"));
  EXPECT_EQ(paramsOf("settings_saveSetting", 2), ordered_json::parse(R"(["test-networks-enabled?",true])"));
  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  EXPECT_FALSE(service.saveSetting("currency", std::string("usd")));
}

// Syncing on mobile networks is switched on only for a profile that never chose;
// a stored "off" is the user's choice and stays.
TEST_F(SettingsServiceTest, InitSwitchesSyncingOnMobileNetworksOnOnlyWhenNeverChosen) {
  struct Case {
    const char* record;
    bool saved;
    bool syncing;
  };
  for (const Case& c : {Case{R"({"public-key":"0x04aa"})", true, true},
                        Case{R"({"syncing-on-mobile-network?":false})", false, false},
                        Case{R"({"syncing-on-mobile-network?":true})", false, true}}) {
    fake_backend::reset();
    scriptInit(c.record);
    settings::Service service(m_events);
    service.init();
    ASSERT_EQ(fake_backend::requests("settings_saveSetting").size(), c.saved ? 1u : 0u) << c.record;
    if (c.saved) EXPECT_EQ(paramsOf("settings_saveSetting"), ordered_json::parse(R"(["syncing-on-mobile-network?",true])"));
    EXPECT_EQ(service.settings().syncingOnMobileNetwork, c.syncing) << c.record;
  }
}

TEST_F(SettingsServiceTest, NewsSettingMapsOntoTheTwoFlags) {
  settings::Service service(m_events);
  fake_backend::script("newsfeed_setEnabled", "null");
  fake_backend::script("newsfeed_setNotificationsEnabled", "null");
  service.setNotifSettingVeltrixNews("sendalerts");
  EXPECT_TRUE(fake_backend::requests().empty());
  service.setNotifSettingVeltrixNews("DeliverQuietly");
  EXPECT_EQ(paramsOf("newsfeed_setEnabled"), ordered_json::parse("[true]"));
  EXPECT_EQ(paramsOf("newsfeed_setNotificationsEnabled"), ordered_json::parse("[false]"));
  fake_backend::script("newsfeed_enabled", "false");
  fake_backend::script("newsfeed_notificationsEnabled", "true");
  EXPECT_EQ(service.getNotifSettingVeltrixNews(), "TurnOff");
}

TEST_F(SettingsServiceTest, EverySlotRunsUnderTheBoundaryGuard) {
  settings::Service service(m_events);
  EXPECT_EQ(bridge::unguardedEntries(service), QStringList());
}

}  // namespace
