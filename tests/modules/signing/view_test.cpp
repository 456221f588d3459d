// Signing a hash with the profile's password over the fake backend: the password goes
// out hashed, the signature comes back, and a refusal gives no signature and no log
// line that holds the password or its hash.
#include <gtest/gtest.h>

#include "core/utils/keccak.h"
#include "modules/signing/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

class SigningViewTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    fake_backend::reset();
    LogCapture::TearDown();
  }
};

TEST_F(SigningViewTest, SignsWithTheHashedPasswordAndSaysNothingOfItOnARefusal) {
  signing::View view;
  fake_backend::script("wallet_signMessage", R"("0xsigned")");
  EXPECT_EQ(view.signMessage("0xaa", "secret words", "0xhash"), "0xsigned");
  const auto calls = fake_backend::requests("wallet_signMessage");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(R"(["0xhash","0xaa",")" + hashPassword("secret words") + "\"]"), std::string::npos)
      << calls[0];

  fake_backend::scriptError("wallet_signMessage", -32000, "wrong password");
  EXPECT_EQ(view.signMessage("0xaa", "bad", "0xhash"), "");
  fake_backend::script("wallet_signMessage", "7");
  EXPECT_EQ(view.signMessage("0xaa", "secret words", "0xhash"), "");
  EXPECT_EQ(console().find(hashPassword("bad")), std::string::npos);
  EXPECT_EQ(console().find("secret words"), std::string::npos);
}

}  // namespace
