// The privacy module's link-preview mode through the fake backend: it reads the
// settings record, saves only modes 1 to 3, and announces every change the
// settings service makes, whoever asked for it.
#include "modules/profile_section/privacy_view.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/settings/service.h"

namespace {

using nlohmann::ordered_json;
namespace rs = records::settings;

class PrivacyViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("settings_saveSetting", "null");
  }
  void TearDown() override { fake_backend::reset(); }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
};

TEST_F(PrivacyViewTest, SavesOnlyTheThreeModesAndFollowsEveryChange) {
  profile_section::PrivacyView view(nullptr, m_settings, m_events);
  int changes = 0;
  QObject::connect(&view, &profile_section::PrivacyView::urlUnfurlingModeChanged, [&] { ++changes; });
  EXPECT_EQ(view.property("urlUnfurlingMode").toLongLong(), 1);

  for (qlonglong refused : {0LL, 4LL, -1LL}) EXPECT_FALSE(view.setUrlUnfurlingMode(refused)) << refused;
  EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty());
  EXPECT_EQ(changes, 0);

  EXPECT_TRUE(view.setUrlUnfurlingMode(3));
  EXPECT_EQ(view.property("urlUnfurlingMode").toLongLong(), 3);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("settings_saveSetting").back())["params"],
            ordered_json::parse(R"(["url-unfurling-mode",3])"));

  // A failed save keeps the mode and announces nothing.
  fake_backend::scriptError("settings_saveSetting", -32000, "down");
  EXPECT_FALSE(view.setUrlUnfurlingMode(2));
  EXPECT_EQ(view.property("urlUnfurlingMode").toLongLong(), 3);
  EXPECT_EQ(changes, 1);

  // A change the backend reports, or one from a chat's input, shows too.
  m_settings->onSettingChanged({"url-unfurling-mode", std::string("2")});
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(view.property("urlUnfurlingMode").toLongLong(), 2);
}

TEST_F(PrivacyViewTest, WithoutTheSettingsServiceTheModeAsksAndCannotChange) {
  profile_section::PrivacyView view(nullptr);
  EXPECT_EQ(view.property("urlUnfurlingMode").toLongLong(), 1);
  EXPECT_FALSE(view.setUrlUnfurlingMode(2));
  EXPECT_TRUE(fake_backend::requests("settings_saveSetting").empty());
}

}  // namespace
