// The local backend's notification exemptions: saved values answer the four getters
// over a new login, a deletion brings the defaults back, a value of the wrong kind is
// refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class LocalExemptions : public MessagingProfile {
 protected:
  LocalExemptions() : MessagingProfile("veltrix-exemptions", "0x" + std::string(64, '8')) {}
  // The getters are asked in the order in which settings_notificationsSetExemptions takes its
  // values after the id, so an array of saved values can be compared directly.
  static json values(const std::string& id) {
    return json::array({result("settings_notificationsGetExMuteAllMessages", json::array({id})),
                        result("settings_notificationsGetExPersonalMentions", json::array({id})),
                        result("settings_notificationsGetExGlobalMentions", json::array({id})),
                        result("settings_notificationsGetExOtherMessages", json::array({id}))});
  }
};

TEST_F(LocalExemptions, SavedKeptAndDeleted) {
  // What the getters answer for an id with nothing saved.
  const json defaults = json::array({false, "SendAlerts", "SendAlerts", "TurnOff"});
  EXPECT_EQ(values("0xc"), defaults);
  // Each value differs from its default and from the other three, so a getter that ignores the
  // saved record or reads another field is noticed.
  EXPECT_EQ(result("settings_notificationsSetExemptions", json::array({"0xc", true, "TurnOff", "DeliverQuietly", "SendAlerts"})),
            json());
  reopen();
  EXPECT_EQ(values("0xc"), json::array({true, "TurnOff", "DeliverQuietly", "SendAlerts"}));
  // Exemptions are kept per id: saving for 0xc leaves 0xd at the defaults.
  EXPECT_EQ(values("0xd"), defaults);
  // One has a string for the mute flag, the other the unknown name "Loud".
  for (const json& bad : {json::array({"0xc", "yes", "TurnOff", "TurnOff", "TurnOff"}),
                          json::array({"0xc", false, "Loud", "TurnOff", "TurnOff"})})
    EXPECT_TRUE(call("settings_notificationsSetExemptions", bad).contains("error")) << bad.dump();
  EXPECT_EQ(result("settings_deleteExemptions", json::array({"0xc"})), json());
  EXPECT_EQ(values("0xc"), defaults);
}

}  // namespace
