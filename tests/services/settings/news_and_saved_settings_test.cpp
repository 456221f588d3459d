// The news feed setting and the saved switches of the settings service through the
// fake backend: which reads and writes reach the backend, in which order, what a
// failing read answers, and which calls compare with the stored value first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/settings/service.h"
#include "tests/services/settings/fake_requests.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/services/signal_count.h"
#include "tests/support/temp_data_folder.h"

namespace {

using nlohmann::ordered_json;

using settings_test::methods;
using settings_test::paramsOf;

class NewsAndSavedSettingsTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    ASSERT_TRUE(m_folder.start());
    fake_backend::reset();
  }
  void TearDown() override {
    global::destroyLocalAccountSensitiveSettings();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // An initialised service whose record holds the given members.
  void initWith(settings::Service& service, const std::string& record) {
    fake_backend::script("settings_getSettings", record);
    fake_backend::script("settings_saveSetting", "null");
    service.init();
    fake_backend::reset();
  }

  TempDataFolder m_folder;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
};

// Before initialisation the news value is read from the two flags as far as they
// could be read; a failed feed read stops before the second read.
TEST_F(NewsAndSavedSettingsTest, NewsValueBeforeInitFromTheFlagsThatCouldBeRead) {
  settings::Service service(m_events);
  struct Case {
    const char* feed;  // nullptr: the read fails
    const char* notifications;
    const char* value;
    std::size_t reads;
  };
  for (const Case& c : {Case{"true", "true", "SendAlerts", 2}, Case{"true", "false", "DeliverQuietly", 2},
                        Case{"true", nullptr, "DeliverQuietly", 2}, Case{"false", "true", "TurnOff", 2},
                        Case{nullptr, "true", "TurnOff", 1}, Case{"\"yes\"", "true", "TurnOff", 2}}) {
    fake_backend::reset();
    if (c.feed) fake_backend::script("newsfeed_enabled", c.feed);
    else fake_backend::scriptError("newsfeed_enabled", -32000, "down");
    if (c.notifications) fake_backend::script("newsfeed_notificationsEnabled", c.notifications);
    else fake_backend::scriptError("newsfeed_notificationsEnabled", -32000, "down");
    EXPECT_EQ(service.getNotifSettingVeltrixNews(), c.value) << (c.feed ? c.feed : "fails") << " "
                                                               << (c.notifications ? c.notifications : "fails");
    EXPECT_EQ(fake_backend::requests().size(), c.reads);
  }
}

TEST_F(NewsAndSavedSettingsTest, NewsWritesBothFlagsInOrderAndRefusesOtherTexts) {
  settings::Service service(m_events);
  SignalCount changed(&service, &settings::Service::notifSettingVeltrixNewsChanged);
  service.setNotifSettingVeltrixNews("sendalerts");
  EXPECT_TRUE(fake_backend::requests().empty());
  EXPECT_NE(console().find("Unknown value: "), std::string::npos) << console();
  EXPECT_EQ(changed.count(), 0);

  fake_backend::script("newsfeed_setEnabled", "null");
  fake_backend::script("newsfeed_setNotificationsEnabled", "null");
  service.setNotifSettingVeltrixNews("DeliverQuietly");
  EXPECT_EQ(methods(), (std::vector<std::string>{"newsfeed_setEnabled", "newsfeed_setNotificationsEnabled"}));
  EXPECT_EQ(paramsOf("newsfeed_setEnabled"), ordered_json::parse("[true]"));
  EXPECT_EQ(paramsOf("newsfeed_setNotificationsEnabled"), ordered_json::parse("[false]"));
  EXPECT_EQ(changed.count(), 1);

  // The second write refused: nothing is kept or announced.
  fake_backend::scriptError("newsfeed_setNotificationsEnabled", -32000, "down");
  service.setNotifSettingVeltrixNews("SendAlerts");
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(NewsAndSavedSettingsTest, RssFlag) {
  settings::Service service(m_events);
  fake_backend::scriptError("newsfeed_rSSEnabled", -32000, "down");
  EXPECT_TRUE(service.getNewsRSSEnabled());
  fake_backend::script("newsfeed_rSSEnabled", "false");
  EXPECT_FALSE(service.getNewsRSSEnabled());
  EXPECT_EQ(fake_backend::requests("newsfeed_rSSEnabled").size(), 2u);

  initWith(service, R"({"syncing-on-mobile-network?":true})");
  SignalCount changed(&service, &settings::Service::newsRSSEnabledChanged);
  fake_backend::script("newsfeed_setRSSEnabled", "null");
  const bool current = service.getNewsRSSEnabled();
  service.setNewsRSSEnabled(current);  // the stored value: still written and announced
  EXPECT_EQ(fake_backend::requests("newsfeed_setRSSEnabled").size(), 1u);
  EXPECT_EQ(changed.count(), 1);
  fake_backend::scriptError("newsfeed_setRSSEnabled", -32000, "down");
  service.setNewsRSSEnabled(!current);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(service.getNewsRSSEnabled(), current);
}

// The stored path is compared before the file URI is turned into a path: the same
// folder given as a URI is written again, the same text is not.
TEST_F(NewsAndSavedSettingsTest, BackupPathComparesTheTextAsGiven) {
  global::getLocalAccountSensitiveSettings()->setFileName("0x04aa");
  settings::Service service(m_events);
  initWith(service, R"({"syncing-on-mobile-network?":true,"backup-path":"/tmp/backups"})");
  fake_backend::script("settings_saveSetting", "null");
  service.setBackupPath("/tmp/backups");
  EXPECT_TRUE(fake_backend::requests().empty());
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->readLocalBackupChosenPath(), "");
  service.setBackupPath("file:///tmp/backups");
  ASSERT_EQ(fake_backend::requests("settings_saveSetting").size(), 1u);
  EXPECT_EQ(paramsOf("settings_saveSetting"), ordered_json::parse(R"(["backup-path","/tmp/backups"])"));
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->readLocalBackupChosenPath(), "/tmp/backups");
}

TEST_F(NewsAndSavedSettingsTest, MessagesBackupAndOutsideServicesSwitches) {
  settings::Service service(m_events);
  initWith(service, R"({"syncing-on-mobile-network?":true,"messages-backup-enabled?":true})");
  SignalCount backup(&service, &settings::Service::messagesBackupEnabledChanged);
  SignalCount outside(&service, &settings::Service::thirdpartyServicesEnabledChanged);
  fake_backend::script("settings_saveSetting", "null");
  fake_backend::script("settings_thirdpartyServicesEnabled", "true");
  fake_backend::script("settings_messagesBackupEnabled", "false");

  // After initialisation the backup flag comes from the record, the outside-services
  // flag from the backend every time.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(service.getMessagesBackupEnabled());
    EXPECT_TRUE(service.getThirdpartyServicesEnabled());
  }
  EXPECT_TRUE(fake_backend::requests("settings_messagesBackupEnabled").empty());
  EXPECT_EQ(fake_backend::requests("settings_thirdpartyServicesEnabled").size(), 2u);

  service.setMessagesBackupEnabled(true);  // the stored value: nothing
  EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty());
  EXPECT_EQ(backup.count(), 0);
  service.setMessagesBackupEnabled(false);
  EXPECT_EQ(paramsOf("settings_saveSetting"), ordered_json::parse(R"(["messages-backup-enabled?",false])"));
  EXPECT_EQ(backup.count(), 1);
  EXPECT_FALSE(service.getMessagesBackupEnabled());

  const bool stored = service.settings().thirdpartyServicesEnabled;
  service.setThirdpartyServicesEnabled(stored);  // the stored value: still saved and announced
  EXPECT_EQ(paramsOf("settings_saveSetting", 1),
            ordered_json::array({"thirdparty_services_enabled", stored}));
  EXPECT_EQ(outside.count(), 1);

  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  clearConsole();
  service.setMessagesBackupEnabled(true);
  service.setThirdpartyServicesEnabled(!stored);
  EXPECT_EQ(backup.count(), 1);
  EXPECT_EQ(outside.count(), 1);
  EXPECT_FALSE(service.getMessagesBackupEnabled());
  EXPECT_EQ(service.settings().thirdpartyServicesEnabled, stored);
  EXPECT_NE(console().find("saving settings error: "), std::string::npos) << console();

  fake_backend::scriptError("settings_thirdpartyServicesEnabled", -32000, "down");
  EXPECT_FALSE(service.getThirdpartyServicesEnabled());
}

}  // namespace
