// The local backend's browser preferences: stored and replaced per category and key,
// kept across a logout, a purge leaving only the keys named, and a category deleted whole.
#include <gtest/gtest.h>

// Before Qt's headers, whose "signals" keyword the fixture uses as a name.
#include "tests/platform/backend/local/messaging_profile_fixture.h"

#include <string>

namespace {

using namespace local_backend_test;

class LocalPreferences : public MessagingProfile {
 protected:
  LocalPreferences() : MessagingProfile("veltrix-preferences", "0x" + std::string(64, '8')) {}
  json get(const std::string& category, const std::string& key) {
    return result("preferences_get", json::array({category, key}));
  }
};

TEST_F(LocalPreferences, StoredPurgedAndDeletedPerCategory) {
  EXPECT_EQ(get("ui", "theme"), (json{{"found", false}, {"value", ""}}));
  for (const auto& [category, key, value] :
       {std::tuple{"ui", "theme", "dark"}, {"ui", "theme", "light"}, {"ui", "zoom", ""}, {"ui", "old", "1"},
        {"web", "theme", "other"}})
    EXPECT_TRUE(result("preferences_set", json::array({category, key, value})).is_null());
  reopen();
  EXPECT_EQ(get("ui", "theme"), (json{{"found", true}, {"value", "light"}}));
  EXPECT_EQ(get("ui", "zoom"), (json{{"found", true}, {"value", ""}}));

  result("preferences_purgeUnknown", json::array({"ui", json::array({"theme", "zoom"})}));
  EXPECT_FALSE(get("ui", "old").value("found", true));
  EXPECT_TRUE(get("ui", "zoom").value("found", false));
  result("preferences_deleteCategory", json::array({"ui"}));
  EXPECT_FALSE(get("ui", "theme").value("found", true));
  // Another category is left alone.
  EXPECT_EQ(get("web", "theme").value("value", ""), "other");
  EXPECT_TRUE(call("preferences_purgeUnknown", json::array({"web", "theme"})).contains("error"));
}

}  // namespace
