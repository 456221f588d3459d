// The settings service's second half through the fake backend: the backup folder,
// the link-preview mode and the settings the backend changes by signal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/settings/settings_event_args.h"
#include "records/signals/message_signals.h"
#include "records/signals/node_signals.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"
#include "tests/support/temp_data_folder.h"
#include "records/settings/settings_events.h"
#include "records/signals/signal_events.h"

namespace {

using nlohmann::ordered_json;
namespace rs = records::settings;

class SettingChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.start());
    fake_backend::reset();
    fake_backend::script("settings_getSettings", R"({"syncing-on-mobile-network?":true,"display-name":"Ann"})");
    for (const char* event : {"displayNameUpdated", "bioUpdated", "currencyUpdated", "mnemonicRemoved",
                              "profileMigrationNeededUpdated", "autoRefreshTokensUpdated", "urlUnfurlingModeUpdated",
                              "messagesFromContactsOnlyUpdated", "useMailserversUpdated",
                              "displayAssetsBelowBalanceThresholdUpdated",
                              "currentUserStatusUpdated"}) {
      m_events->on(event, [this, event](const Args&) { m_emitted.push_back(event); });
    }
  }
  void TearDown() override {
    global::destroyLocalAccountSensitiveSettings();
    fake_backend::reset();
  }

  static rs::SettingsFieldDto field(const std::string& name, const std::string& valueJson) {
    rs::SettingsFieldDto setting;
    setting.name = name;
    setting.value = valueJson;
    return setting;
  }

  TempDataFolder m_folder;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::vector<std::string> m_emitted;
};

// The local backup choice is kept before the save: a path the backend refused stays
// chosen on this machine, while the record keeps the backend's path.
TEST_F(SettingChangesTest, BackupPathIsKeptLocallyBeforeTheBackendSave) {
  global::getLocalAccountSensitiveSettings()->setFileName("0x04aa");
  settings::Service service(m_events);
  fake_backend::scriptError("settings_saveSetting", -32000, "read-only");
  service.setBackupPath("file:///tmp/backups");
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->readLocalBackupChosenPath(), "/tmp/backups");
  EXPECT_EQ(service.settings().backupPath, "");

  fake_backend::script("settings_saveSetting", "null");
  service.setBackupPath("file:///tmp/backups");
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->readLocalBackupChosenPath(), "/tmp/backups");
  EXPECT_EQ(service.settings().backupPath, "/tmp/backups");
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("settings_saveSetting").back())["params"],
            ordered_json::parse(R"(["backup-path","/tmp/backups"])"));
}

TEST_F(SettingChangesTest, UrlUnfurlingMode) {
  settings::Service service(m_events);
  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  EXPECT_FALSE(service.setUrlUnfurlingMode(rs::UrlUnfurlingMode::DisableAll));
  EXPECT_TRUE(m_emitted.empty());
  fake_backend::script("settings_saveSetting", "null");
  EXPECT_TRUE(service.setUrlUnfurlingMode(rs::UrlUnfurlingMode::DisableAll));
  EXPECT_EQ(service.settings().urlUnfurlingMode, rs::UrlUnfurlingMode::DisableAll);
  EXPECT_EQ(m_emitted, std::vector<std::string>{"urlUnfurlingModeUpdated"});
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("settings_saveSetting").back())["params"],
            ordered_json::parse(R"(["url-unfurling-mode",3])"));
}

TEST_F(SettingChangesTest, SettingsChangedByTheBackend) {
  settings::Service service(m_events);
  service.init();
  struct Case {
    const char* name;
    const char* value;
    std::vector<std::string> events;
  };
  for (const Case& c : {Case{"display-name", R"("Ann")", {"displayNameUpdated"}},  // unchanged: still announced
                        Case{"bio", "5", {"bioUpdated"}},
                        Case{"mnemonic", R"("a phrase")", {"mnemonicRemoved"}},
                        Case{"url-unfurling-mode", "7", {"urlUnfurlingModeUpdated"}},
                        Case{"messages-from-contacts-only", "false", {}},
                        Case{"messages-from-contacts-only", "true", {"messagesFromContactsOnlyUpdated"}},
                        Case{"messages-from-contacts-only", "true", {}},
                        Case{"use-mailservers?", "true", {"useMailserversUpdated"}},
                        Case{"use-mailservers?", "true", {}},
                        Case{"display-assets-below-balance-threshold", "9", {"displayAssetsBelowBalanceThresholdUpdated"}},
                        Case{"preferred-name", R"("Annie")", {}}, Case{"fleet", R"("x")", {}}}) {
    m_emitted.clear();
    service.onSettingChanged(field(c.name, c.value));
    EXPECT_EQ(m_emitted, c.events) << c.name << " " << c.value;
  }
  EXPECT_EQ(service.settings().bio, "");
  EXPECT_EQ(service.settings().mnemonic, "");
  EXPECT_EQ(service.settings().urlUnfurlingMode, rs::UrlUnfurlingMode::Prompt);
  EXPECT_TRUE(service.settings().messagesFromContactsOnly);
  EXPECT_TRUE(service.settings().useMailservers);
  EXPECT_EQ(service.settings().displayAssetsBelowBalanceThreshold, 9);
  EXPECT_EQ(global::getUserProfile()->getPreferredName(), "Annie");
}

TEST_F(SettingChangesTest, SignalsReachTheServiceAfterInit) {
  settings::Service service(m_events);
  auto message = std::make_shared<signal_records::MessageSignal>();
  message->signalType = SignalType::MessagesNew;
  message->settings.push_back(field("currency", R"("eur")"));
  m_events->emitEvent(signal_records::kMessagesNewSignal, *message);
  EXPECT_TRUE(m_emitted.empty());  // not subscribed before init

  service.init();
  auto empty = std::make_shared<signal_records::MessageSignal>();
  empty->signalType = SignalType::MessagesNew;
  m_events->emitEvent(signal_records::kMessagesNewSignal, *empty);
  EXPECT_TRUE(m_emitted.empty());  // no status, no settings: nothing

  std::vector<std::int64_t> statusTypes;
  m_events->on(records::settings::kCurrentUserStatusUpdated, [&](const Args& args) {
    statusTypes.push_back(argsAs<rs::CurrentUserStatusArgs>(args).statusType);
  });
  message->currentStatus.resize(2);
  message->currentStatus[0].statusType = 2;
  message->currentStatus[1].statusType = 3;
  m_events->emitEvent(signal_records::kMessagesNewSignal, *message);
  EXPECT_EQ(m_emitted, (std::vector<std::string>{"currentUserStatusUpdated", "currencyUpdated"}));
  EXPECT_EQ(statusTypes, std::vector<std::int64_t>{2});  // once, with the first entry
  EXPECT_EQ(service.settings().currency, "eur");

  m_emitted.clear();
  auto backedUp = std::make_shared<signal_records::BackedUpSettingsSignal>(SignalType::BackedUpSettings);
  backedUp->backedUpSettings = field("auto-refresh-tokens-enabled", "true");
  m_events->emitEvent(signal_records::kBackedUpSettingsSignal, *backedUp);
  EXPECT_EQ(m_emitted, std::vector<std::string>{"autoRefreshTokensUpdated"});
  EXPECT_TRUE(service.settings().autoRefreshTokensEnabled);
}

}  // namespace

namespace {

TEST_F(SettingChangesTest, ExemptionsAreReadOncePerIdAlsoWhenAReadFails) {
  settings::Service service(m_events);
  fake_backend::script("settings_notificationsGetExMuteAllMessages", "true");
  fake_backend::script("settings_notificationsGetExPersonalMentions", R"("DeliverQuietly")");
  fake_backend::scriptError("settings_notificationsGetExGlobalMentions", -32000, "down");
  const auto first = service.getNotifSettingExemptions("chat-1");
  EXPECT_TRUE(first.muteAllMessages);
  EXPECT_EQ(first.personalMentions, "DeliverQuietly");
  EXPECT_EQ(first.globalMentions, "SendAlerts");
  EXPECT_EQ(first.otherMessages, "TurnOff");
  EXPECT_TRUE(fake_backend::requests("settings_notificationsGetExOtherMessages").empty());
  const auto again = service.getNotifSettingExemptions("chat-1");
  EXPECT_EQ(again.personalMentions, "DeliverQuietly");
  EXPECT_EQ(fake_backend::requests("settings_notificationsGetExMuteAllMessages").size(), 1u);
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("settings_notificationsGetExMuteAllMessages")[0])["params"],
            ordered_json::parse(R"(["chat-1"])"));
}

}  // namespace

namespace {

// Which assets show follows both the user's own save and a change synced from another
// device, announced once per change: a synced report of the value just saved, or a
// refused save, announces nothing.
TEST_F(SettingChangesTest, TheAssetThresholdSettingsAreAnnouncedOnceForAnOwnSaveAndForASyncedChange) {
  settings::Service service(m_events);
  service.init();
  m_events->on(records::settings::kDisplayAssetsBelowBalanceUpdated, [this](const Args&) { m_emitted.push_back("below"); });
  fake_backend::script("settings_saveSetting", "null");
  struct Step {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> events;
  };
  const Step steps[] = {
      {"own switch on", [&] { EXPECT_TRUE(service.saveDisplayAssetsBelowBalance(true)); }, {"below"}},
      {"the backend reports it", [&] { service.onSettingChanged(field("display-assets-below-balance?", "true")); }, {}},
      {"own threshold", [&] { EXPECT_TRUE(service.saveDisplayAssetsBelowBalanceThreshold(300000000000)); },
       {"displayAssetsBelowBalanceThresholdUpdated"}},
      {"the backend reports it",
       [&] { service.onSettingChanged(field("display-assets-below-balance-threshold", "300000000000")); }, {}},
      {"the same threshold again", [&] { EXPECT_TRUE(service.saveDisplayAssetsBelowBalanceThreshold(300000000000)); },
       {}},
      {"synced switch off", [&] { service.onSettingChanged(field("display-assets-below-balance?", "false")); },
       {"below"}},
      {"synced threshold", [&] { service.onSettingChanged(field("display-assets-below-balance-threshold", "5")); },
       {"displayAssetsBelowBalanceThresholdUpdated"}},
      {"refused save",
       [&] {
         fake_backend::scriptError("settings_saveSetting", -32000, "read-only");
         EXPECT_FALSE(service.saveDisplayAssetsBelowBalance(true));
         EXPECT_FALSE(service.saveDisplayAssetsBelowBalanceThreshold(7));
       },
       {}},
  };
  for (const Step& step : steps) {
    m_emitted.clear();
    step.run();
    EXPECT_EQ(m_emitted, step.events) << step.what;
  }
  EXPECT_FALSE(service.displayAssetsBelowBalance());
  EXPECT_EQ(service.displayAssetsBelowBalanceThreshold(), 5);
}

}  // namespace
