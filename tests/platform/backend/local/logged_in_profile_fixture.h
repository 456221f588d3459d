// A local backend on a fresh data folder with one stored profile logged in, for the
// tests that call its methods through the C exports.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/veltrix_backend.h"

namespace local_backend_test {

// The text of an export's answer, freed.
inline std::string take(char* p) {
  std::string out = p ? p : "";
  Free(p);
  return out;
}

// Runs a peer action through the action table; the signals it queued, which are not
// sent.
inline nlohmann::ordered_json runAction(const std::string& name, const nlohmann::ordered_json& args) {
  local_backend::MethodContext context(local_backend::Backend::instance());
  const local_backend::Action* action = local_backend::ActionTable::instance().find(name);
  EXPECT_NE(action, nullptr) << name;
  if (!action) return nlohmann::ordered_json::array();
  (*action)(context, args);
  nlohmann::ordered_json queued = nlohmann::ordered_json::array();
  for (const auto& out : context.outbox()) queued.push_back(nlohmann::ordered_json::parse(out.text));
  return queued;
}

class LoggedInProfile : public ::testing::Test {
 protected:
  // `folder` names the data folder below the temporary folder; `keyUid` the profile.
  LoggedInProfile(std::string folder, std::string keyUid) : m_folder(std::move(folder)), m_keyUid(std::move(keyUid)) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    using json = nlohmann::ordered_json;
    m_dir = fs::temp_directory_path() / (m_folder + "-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    take(Logout());
    std::string init = json{{"dataDir", m_dir.string()}, {"logDir", (m_dir / "logs").string()}}.dump();
    take(InitializeApplication(init.data()));
    local_backend::Backend::instance().profiles().put(
        m_keyUid, json{{"name", "Calm Red Heron"}, {"timestamp", 1}, {"key-uid", m_keyUid}, {"images", json::array()},
                       {"colorId", 1}, {"kdfIterations", 256000}, {"quillet-pairing", ""}});
    local_backend::Backend::instance().activate(m_keyUid);
  }
  // Logs out and in again, so that what follows reads the profile's files anew.
  void reopen() {
    take(Logout());
    local_backend::Backend::instance().activate(m_keyUid);
  }
  void TearDown() override {
    take(Logout());
    std::filesystem::remove_all(m_dir);
  }

  std::string m_folder;
  std::filesystem::path m_dir;
  std::string m_keyUid;
};

}  // namespace local_backend_test
