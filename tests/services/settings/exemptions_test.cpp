// The settings service's notification exemptions through the fake backend: a save sends
// the four values in order and is cached; a deletion sends the id and takes it out of the
// cache, so that the next read asks the backend again; failures change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/settings/notifications_exemptions.h"
#include "services/settings/service.h"

namespace {

using json = nlohmann::ordered_json;

class ExemptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("settings_notificationsSetExemptions", "null");
    fake_backend::script("settings_deleteExemptions", "null");
    fake_backend::script("settings_notificationsGetExMuteAllMessages", "false");
    fake_backend::script("settings_notificationsGetExPersonalMentions", "\"SendAlerts\"");
    fake_backend::script("settings_notificationsGetExGlobalMentions", "\"SendAlerts\"");
    fake_backend::script("settings_notificationsGetExOtherMessages", "\"TurnOff\"");
  }
  void TearDown() override { fake_backend::reset(); }

  static std::size_t reads() { return fake_backend::requests("settings_notificationsGetExMuteAllMessages").size(); }

  settings::Service m_settings{std::make_shared<EventEmitter>()};
};

TEST_F(ExemptionsTest, ASaveIsSentAndCachedAndADeletionLeavesTheCache) {
  const records::settings::NotificationsExemptions muted{true, "TurnOff", "DeliverQuietly", "SendAlerts"};
  ASSERT_TRUE(m_settings.setNotifSettingExemptions("0xchat", muted));
  const auto sent = fake_backend::requests("settings_notificationsSetExemptions");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(json::parse(sent[0])["params"].dump(), R"(["0xchat",true,"TurnOff","DeliverQuietly","SendAlerts"])");
  EXPECT_TRUE(m_settings.getNotifSettingExemptions("0xchat").muteAllMessages);
  EXPECT_EQ(reads(), 0u) << "read from the cache";

  ASSERT_TRUE(m_settings.deleteExemptions("0xchat"));
  EXPECT_EQ(json::parse(fake_backend::requests("settings_deleteExemptions")[0])["params"].dump(), R"(["0xchat"])");
  // The deleted values are not answered again: the backend's defaults are.
  const auto after = m_settings.getNotifSettingExemptions("0xchat");
  EXPECT_FALSE(after.muteAllMessages);
  EXPECT_EQ(after.otherMessages, "TurnOff");
  EXPECT_EQ(reads(), 1u);
}

TEST_F(ExemptionsTest, AFailedSaveOrDeletionChangesNothing) {
  ASSERT_TRUE(m_settings.setNotifSettingExemptions("0xc", {true, "SendAlerts", "SendAlerts", "TurnOff"}));
  fake_backend::scriptError("settings_notificationsSetExemptions", -32000, "down");
  EXPECT_FALSE(m_settings.setNotifSettingExemptions("0xc", {false, "TurnOff", "TurnOff", "TurnOff"}));
  EXPECT_TRUE(m_settings.getNotifSettingExemptions("0xc").muteAllMessages);
  fake_backend::scriptError("settings_deleteExemptions", -32000, "down");
  EXPECT_FALSE(m_settings.deleteExemptions("0xc"));
  EXPECT_TRUE(m_settings.getNotifSettingExemptions("0xc").muteAllMessages);
  EXPECT_EQ(reads(), 0u);
}

}  // namespace
