// A profile made with a password on the local backend, as the onboarding makes one,
// so that the backend checks the password where a flow asks for it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/utils/keccak.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/core/tasks/run_events.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace ui_test {

// Logs out, creates the profile "Ada" in `dir` with the password and waits for its
// login; its key UID, or "" after a failed check.
inline std::string createPasswordProfile(const std::filesystem::path& dir, const std::string& password) {
  using json = nlohmann::ordered_json;
  using local_backend_test::take;
  take(Logout());
  std::string request = json{{"rootDataDir", dir.string() + "/"},
                             {"kdfIterations", 4000},
                             {"deviceName", ""},
                             {"displayName", "Ada"},
                             {"password", hashPassword(password)},
                             {"customizationColor", "primary"},
                             {"thirdpartyServicesEnabled", false}}
                            .dump();
  EXPECT_EQ(take(CreateAccountAndLogin(request.data())), R"({"error":""})");
  const bool loggedIn = runEventsUntil(
      [] { return json::parse(local_backend::Backend::instance().activeAccount()).contains("key-uid"); });
  EXPECT_TRUE(loggedIn);
  if (!loggedIn) return {};
  return json::parse(local_backend::Backend::instance().activeAccount())["key-uid"].get<std::string>();
}

}  // namespace ui_test
