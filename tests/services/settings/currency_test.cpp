// The wallet currency and the test-network flag of the settings service through the
// fake backend: a profile without a currency reads "USD" without a save, the user's own
// change is saved, kept in lower case and announced, a change the backend or a new
// record brings is announced once, and switching test networks is announced only after
// the backend took it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "services/settings/service.h"
#include "tests/services/settings/fake_requests.h"

namespace {

namespace rs = records::settings;

class SettingsCurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("settings_saveSetting", "null");
    m_events->on(records::settings::kCurrencyUpdated, [this](const Args& args) {
      m_announced.push_back(argsAs<rs::SettingsTextValueArgs>(args).value);
    });
  }
  void TearDown() override { fake_backend::reset(); }

  // The settings service after a load whose record holds `record`.
  void load(const std::string& record) {
    fake_backend::script("settings_getSettings", record);
    m_service.init();
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  settings::Service m_service{m_events};
  std::vector<std::string> m_announced;
};

TEST_F(SettingsCurrencyTest, AnEmptyCurrencyReadsAsUsdInMemoryOnly) {
  load(R"({"currency":""})");
  EXPECT_EQ(m_service.getCurrency(), "USD");
  EXPECT_EQ(m_service.getCurrency(), "USD");
  EXPECT_EQ(m_service.settings().currency, "USD");
  EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty());
  EXPECT_TRUE(m_announced.empty());
}

TEST_F(SettingsCurrencyTest, AStoredCurrencyIsAnsweredAsKeptWithoutASave) {
  load(R"({"currency":"eur"})");
  EXPECT_EQ(m_service.getCurrency(), "eur");  // callers fold the case themselves
  EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty());
  EXPECT_TRUE(m_announced.empty());
}

TEST_F(SettingsCurrencyTest, EveryChangeOfTheCurrencyIsAnnouncedAndARefusedSaveChangesNothing) {
  load(R"({"currency":"usd"})");
  EXPECT_TRUE(m_service.saveCurrency("EUR"));
  EXPECT_EQ(settings_test::paramsOf("settings_saveSetting"), nlohmann::ordered_json::parse(R"(["currency","EUR"])"));
  EXPECT_EQ(m_service.getCurrency(), "eur");
  EXPECT_TRUE(m_service.saveCurrency("eur"));  // the user's own save is announced even unchanged
  fake_backend::scriptError("settings_saveSetting", -32000, "read-only");
  EXPECT_FALSE(m_service.saveCurrency("gbp"));
  EXPECT_EQ(m_service.getCurrency(), "eur");
  // A record replaced after login (a node signal) with another currency.
  rs::SettingsDto replaced;
  replaced.currency = "chf";
  m_service.setSettings(std::move(replaced));
  rs::SettingsDto same;
  same.currency = "chf";
  m_service.setSettings(std::move(same));
  EXPECT_EQ(m_announced, (std::vector<std::string>{"eur", "eur", "chf"}));
}

TEST_F(SettingsCurrencyTest, TheTestNetworkFlagIsReadAsKeptNow) {
  load(R"({"test-networks-enabled?":true})");
  EXPECT_TRUE(m_service.areTestNetworksEnabled());
  rs::SettingsDto off;
  off.testNetworksEnabled = false;
  m_service.setSettings(std::move(off));
  EXPECT_FALSE(m_service.areTestNetworksEnabled());
}

TEST_F(SettingsCurrencyTest, SwitchingTestNetworksIsKeptAndAnnouncedOnlyOnceSaved) {
  load(R"({"test-networks-enabled?":false})");
  std::vector<bool> modes;
  m_events->on(records::settings::kNetworkModeUpdated,
               [&modes](const Args& args) { modes.push_back(argsAs<rs::SettingsBoolValueArgs>(args).value); });
  EXPECT_TRUE(m_service.toggleTestNetworksEnabled());
  EXPECT_TRUE(m_service.areTestNetworksEnabled());
  EXPECT_EQ(settings_test::paramsOf("settings_saveSetting", 0),
            nlohmann::ordered_json::parse(R"(["test-networks-enabled?",true])"));
  fake_backend::scriptError("settings_saveSetting", -32000, "read-only");
  EXPECT_FALSE(m_service.toggleTestNetworksEnabled());
  EXPECT_TRUE(m_service.areTestNetworksEnabled());
  EXPECT_EQ(settings_test::paramsOf("settings_saveSetting", 1),
            nlohmann::ordered_json::parse(R"(["test-networks-enabled?",false])"));
  fake_backend::script("settings_saveSetting", "null");
  EXPECT_TRUE(m_service.toggleTestNetworksEnabled());
  EXPECT_FALSE(m_service.areTestNetworksEnabled());
  EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

}  // namespace
