// The biometric credential through the fake backend: the password or "dek:" and the
// exported key by the profile's encryption state, nothing when that state or the
// key cannot be read, and the password hashed on its way to the key export.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/utils/keccak.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/keychain_credential/biometric_credential.h"

namespace {

using keychain_credential::prepareBiometricCredential;

class BiometricCredentialTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { fake_backend::reset(); }
};

TEST_F(BiometricCredentialTest, CredentialByEncryptionState) {
  // A dek of nullopt means that no export is scripted and that none may be asked for.
  struct Case {
    const char* info;
    fake_backend::Reply dek;
    std::string password;
    std::string credential;
  };
  // Without migration the password itself is the credential, so an empty one gives "", and a
  // missing "error" counts as none. With migration the exported key gets the "dek:" prefix, while
  // an empty key or one that is not a string gives "". In the last five rows the state is reported
  // as failed or cannot be read, so the password is not handed back although it was given.
  const std::vector<Case> cases = {
      {R"({"migrated":false,"error":""})", std::nullopt, "pw 1", "pw 1"},
      {R"({"migrated":false})", std::nullopt, "", ""},
      {R"({"migrated":true,"error":""})", R"({"dek":"0xdek1"})", "pw 1", "dek:0xdek1"},
      {R"({"migrated":true,"error":""})", R"({"dek":"","error":"wrong password"})", "pw 1", ""},
      {R"({"migrated":true,"error":""})", R"({"dek":5})", "pw 1", ""},
      {R"({"migrated":false,"error":"locked"})", std::nullopt, "pw 1", ""},
      {R"({"migrated":"yes"})", std::nullopt, "pw 1", ""},
      {R"({"error":""})", std::nullopt, "pw 1", ""},
      {R"([true])", std::nullopt, "pw 1", ""},
      {"not json", std::nullopt, "pw 1", ""},
  };
  for (const Case& c : cases) {
    // Resets for each row, as the call count below is per row and an export scripted earlier must
    // not answer a later one.
    fake_backend::reset();
    fake_backend::scriptExport("GetProfileEncryptionInfo", c.info);
    if (c.dek) fake_backend::scriptExport("ExportProfileDEK", *c.dek);
    EXPECT_EQ(prepareBiometricCredential("0xuid", c.password), c.credential) << c.info;
    EXPECT_EQ(fake_backend::calls("ExportProfileDEK").size(), c.dek ? 1u : 0u) << c.info;
  }
}

TEST_F(BiometricCredentialTest, TheKeyExportGetsTheHashedPassword) {
  fake_backend::scriptExport("GetProfileEncryptionInfo", R"({"migrated":true})");
  fake_backend::scriptExport("ExportProfileDEK", R"({"dek":"0xdek1"})");
  ASSERT_EQ(prepareBiometricCredential("0xuid", "pw 1"), "dek:0xdek1");
  // Compared as text, so spacing counts too; at() throws and fails the test if no call was
  // recorded.
  EXPECT_EQ(fake_backend::calls("GetProfileEncryptionInfo").at(0).args.at(0), R"({"keyUID":"0xuid"})");
  const auto request = nlohmann::json::parse(fake_backend::calls("ExportProfileDEK").at(0).args.at(0));
  EXPECT_EQ(request["password"], hashPassword("pw 1"));
  // "0x" and the 64 hex digits of a 32-byte hash make 66 characters; the plain "pw 1" would have
  // 4.
  EXPECT_EQ(request["password"].get<std::string>().size(), 66u);
}

}  // namespace
