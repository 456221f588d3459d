// The local backend's installations: this device's own on a fresh profile, names and
// pairing marks that survive a new login, an unknown id refused by every call that
// names one, a paired device announced by "messages.new", and whether the profile
// has paired devices.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/installations.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Pairing has no backend call here, so pair() adds the device directly, while the other helpers go
// through calls. Tests therefore see a paired device both in the signals it queued and in the list
// read back.
class LocalInstallations : public MessagingProfile {
 protected:
  LocalInstallations() : MessagingProfile("veltrix-installations", "0x" + std::string(64, '6')) {}
  // Read from the settings and not from the installations list, so comparing the two ties both
  // sources to one id.
  std::string ownId() { return result("settings_getSettings", json::array())["installation-id"].get<std::string>(); }
  json installations() { return result("zephelext_getOurInstallations", json::array()); }
  // Adds a paired device as a finished pairing does; the signals it queued.
  json pair(const json& installation) {
    // The context belongs to the running backend, so the calls made afterwards see the device. Its
    // signals are taken from the outbox in the order they were queued.
    local_backend::MethodContext context(local_backend::Backend::instance());
    local_backend::addPairedInstallation(context, installation);
    json queued = json::array();
    for (const auto& out : context.outbox()) queued.push_back(json::parse(out.text));
    return queued;
  }
};

TEST_F(LocalInstallations, ThisDeviceFirstAndChangesKept) {
  const json own = installations();
  ASSERT_EQ(own.size(), 1u) << own.dump();
  EXPECT_EQ(own[0]["id"], ownId());
  EXPECT_FALSE(ownId().empty());
  EXPECT_EQ(own[0]["enabled"], true);
  EXPECT_EQ(own[0]["version"], 1);
  EXPECT_EQ(own[0]["metadata"], json({{"name", ""}, {"deviceType", "linux"}, {"fcmToken", ""}}));
  // This device is enabled, yet it does not count as a paired one.
  EXPECT_EQ(result("accounts_hasPairedDevices", json::array()), false);

  // Success is a null result, which is what json() stands for here and below.
  EXPECT_EQ(result("zephelext_setInstallationName", json::array({ownId(), "Laptop"})), json());
  // Not enabled, so pairing alone must leave accounts_hasPairedDevices false until the enable
  // call.
  const json phone = {{"id", "phone-1"}, {"identity", "0x04"}, {"version", 1}, {"enabled", false}, {"timestamp", 5},
                      {"metadata", {{"name", "Phone"}, {"deviceType", "android"}, {"fcmToken", ""}}}};
  const json queued = pair(phone);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0], json({{"type", "messages.new"}, {"event", {{"installations", json::array({phone})}}}}));
  EXPECT_EQ(result("accounts_hasPairedDevices", json::array()), false);  // the phone is not enabled
  EXPECT_EQ(result("zephelext_enableInstallation", json::array({"phone-1"})), json());
  EXPECT_EQ(result("accounts_hasPairedDevices", json::array()), true);

  // The name and the enabled mark must now come from what the profile stored.
  reopen();
  json list = installations();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["metadata"]["name"], "Laptop");
  EXPECT_EQ(list[1]["id"], "phone-1");
  EXPECT_EQ(list[1]["enabled"], true);
  // Disabling keeps the entry but takes away the only enabled paired device, so the answer turns
  // false before the deletion.
  EXPECT_EQ(result("zephelext_disableInstallation", json::array({"phone-1"})), json());
  EXPECT_EQ(result("accounts_hasPairedDevices", json::array()), false);
  EXPECT_EQ(result("zephelext_deleteInstallation", json::array({"phone-1"})), json());
  EXPECT_EQ(installations().size(), 1u);
  // This device's own installation stays.
  EXPECT_TRUE(call("zephelext_deleteInstallation", json::array({ownId()})).contains("error"));
  EXPECT_EQ(result("zephelext_syncDevices", json::array({"Ann", ""})), json());
  EXPECT_EQ(result("zephelext_sendPairInstallation", json::array()), json());
}

TEST_F(LocalInstallations, AnUnknownIdIsRefused) {
  for (const char* method : {"zephelext_enableInstallation", "zephelext_disableInstallation", "zephelext_deleteInstallation"}) {
    const json reply = call(method, json::array({"nope"}));
    // Must stop the test here: reading a missing key of a const json is undefined.
    ASSERT_TRUE(reply.contains("error")) << method;
    EXPECT_EQ(reply["error"]["message"], "installation not found") << method;
  }
  EXPECT_TRUE(call("zephelext_setInstallationName", json::array({"nope", "X"})).contains("error"));
  // An id that is not a string is refused too; only the error's presence is checked, not its text.
  EXPECT_TRUE(call("zephelext_enableInstallation", json::array({5})).contains("error"));
  // None of the refused calls added an entry or removed this device's own.
  EXPECT_EQ(installations().size(), 1u);
}

}  // namespace
