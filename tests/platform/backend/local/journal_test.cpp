// The call journal of VELTRIX_STANDIN_JOURNAL: one line per call, requests as sent,
// exports with their input, and no secret in the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class CallJournal : public MessagingProfile {
 protected:
  CallJournal() : MessagingProfile("veltrix-journal", "0x" + std::string(64, '7')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    m_file = m_dir / "journal.jsonl";
    setenv("VELTRIX_STANDIN_JOURNAL", m_file.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VELTRIX_STANDIN_JOURNAL");
    MessagingProfile::TearDown();
  }
  std::vector<std::string> lines() {
    std::ifstream in(m_file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::filesystem::path m_file;
};

TEST_F(CallJournal, OneLinePerCallWithoutSecrets) {
  result("zephelext_firstUnseenMessageID", json::array({m_echo}));
  call("accounts_verifyPassword", json::array({"0xsecrethash"}));
  std::string dek = json{{"keyUID", m_keyUid}, {"password", "hunter2"}}.dump();
  take(ExportProfileDEK(dek.data()));
  std::string restore = json{{"mnemonic", "zoo zoo zoo"}, {"displayName", "X"}, {"settings", {{"privateKey", "0xkey"}}}}.dump();
  take(RestoreAccountAndLogin(restore.data()));
  const auto written = lines();
  ASSERT_EQ(written.size(), 4u);
  const json first = json::parse(written[0]);
  EXPECT_EQ(first["method"], "zephelext_firstUnseenMessageID");
  EXPECT_EQ(first["params"], json::array({m_echo}));
  EXPECT_EQ(json::parse(written[1])["params"], json::array({"<redacted>"}));
  EXPECT_EQ(json::parse(written[2]), json({{"export", "ExportProfileDEK"}, {"input", {{"keyUID", m_keyUid}, {"password", "<redacted>"}}}}));
  EXPECT_EQ(json::parse(written[3])["input"]["displayName"], "X");
  for (const auto& line : written)
    for (const char* secret : {"0xsecrethash", "hunter2", "zoo zoo", "0xkey"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
