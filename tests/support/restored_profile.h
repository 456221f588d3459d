// A profile restored on the local backend from the standard test phrase, for tests that
// drive services through the program on the local backend: the process state pointed at
// <dir>/app, the backend at <dir>/data, the password "pw", logged in on return.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/core/tasks/run_events.h"

namespace restored_profile {

// The phrase whose accounts every standard wallet derives the same way.
inline const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

// A text the backend returned, released with its Free.
inline std::string take(char* p) {
  std::string out = p ? p : "";
  Free(p);
  return out;
}

// Restores and logs in; fails the test when the backend refuses.
inline void restore(const std::filesystem::path& dir) {
  using json = nlohmann::ordered_json;
  std::ostringstream out;
  startup::releaseProcessState();
  startup::initProcessState({"-d=" + (dir / "app").string()}, config::MapEnvironment({}, "/tmp"), {"veltrix", out});
  take(Logout());
  const std::string init = json{{"dataDir", (dir / "data").string() + "/"}, {"logDir", (dir / "logs").string()}}.dump();
  take(InitializeApplication(const_cast<char*>(init.c_str())));
  const std::string request = json{{"rootDataDir", (dir / "data").string() + "/"},
                                   {"kdfIterations", 4000},
                                   {"deviceName", ""},
                                   {"displayName", "Ann"},
                                   {"password", hashPassword("pw")},
                                   {"customizationColor", "primary"},
                                   {"thirdpartyServicesEnabled", false},
                                   {"mnemonic", kPhrase}}
                                  .dump();
  ASSERT_EQ(take(RestoreAccountAndLogin(const_cast<char*>(request.c_str()))), R"({"error":""})");
  ASSERT_TRUE(runEventsUntil([] { return json::parse(take(GetActiveAccount())).contains("key-uid"); }));
}

}  // namespace restored_profile
