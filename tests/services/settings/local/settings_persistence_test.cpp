// A setting saved through the settings service is still there after a restart on
// the same data folder, and the recovery phrase never reaches the client.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/events/event_emitter.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/veltrix_backend.h"
#include "services/settings/service.h"

namespace {

const std::string kKeyUid = "0x" + std::string(64, 'b');

// One run of the program's backend side: the data folder opened and the profile
// logged in.
void start(const QString& dataDir) {
  const std::string request = nlohmann::json{{"dataDir", dataDir.toStdString()}, {"logDir", ""}}.dump();
  takeBackendText(InitializeApplication(const_cast<char*>(request.c_str())));
  local_backend::Backend& backend = local_backend::Backend::instance();
  if (!backend.profiles().account(kKeyUid))
    backend.profiles().put(kKeyUid, {{"name", "Ann"}, {"key-uid", kKeyUid}, {"timestamp", 1}});
  backend.activate(kKeyUid);
}

TEST(SettingsOnLocalBackend, SavedSettingsSurviveARestart) {
  QTemporaryDir temp;
  start(temp.path());
  {
    settings::Service service(std::make_shared<EventEmitter>());
    // A phrase is never written in the clear: the backend only lets it be removed.
    EXPECT_FALSE(service.saveSetting("mnemonic", std::string("abandon abandon about")));
    ASSERT_TRUE(service.saveSetting("mnemonic", std::string("")));
    ASSERT_TRUE(service.saveSetting("currency", std::string("eur")));
    service.init();
    EXPECT_EQ(service.settings().currency, "eur");
    EXPECT_EQ(service.settings().mnemonic, "");
    EXPECT_TRUE(service.getNotifSettingAllowNotifications());
    EXPECT_EQ(service.getNotifSettingAllMessages(), "TurnOff");
    EXPECT_EQ(service.getNotificationVolume(), 50);
    service.setNotifSettingGroupChats("DeliverQuietly");
    service.setNotificationVolume(20);
  }
  takeBackendText(Logout());

  start(temp.path());
  settings::Service service(std::make_shared<EventEmitter>());
  service.init();
  EXPECT_EQ(service.settings().currency, "eur");
  EXPECT_TRUE(service.settings().syncingOnMobileNetwork);  // switched on by the first init
  EXPECT_EQ(service.getNotifSettingGroupChats(), "DeliverQuietly");
  EXPECT_EQ(service.getNotificationVolume(), 20);
  takeBackendText(Logout());
}

}  // namespace
