// The local backend's ENS names: the profile's usernames added, kept over a reopening
// and removed; every name free until the action ensOwned gives it to the default
// account; the resolver of a known name, the expiry and the registrar; a registration
// route without a name, or one that would send an amount, is refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Mixed case on purpose: the setting is saved in this spelling, while the ownership test below
// expects the owner back in lower case, so the two strings can't be compared directly.
const std::string kDefault = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
const std::string kZero = "0x0000000000000000000000000000000000000000";

class LocalEns : public MessagingProfile {
 protected:
  LocalEns() : MessagingProfile("veltrix-ens", "0x" + std::string(64, 'e')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    // This saved address is the default account that the ensOwned action gives names to, so it has
    // to be in place before a test body runs.
    result("settings_saveSetting", json::array({"address", kDefault}));
  }
};

TEST_F(LocalEns, UsernamesAreAddedKeptAndRemoved) {
  EXPECT_EQ(result("ens_getEnsUsernames", json::array()), json::array());
  EXPECT_EQ(result("ens_add", json::array({1, "ada.veltrix.eth"})), json());
  // An entry is the pair of chain and name: the same name on chain 10 is a second entry, while the
  // repeated pair two lines down is answered with null like a first addition and leaves the list
  // at three.
  EXPECT_EQ(result("ens_add", json::array({10, "ada.veltrix.eth"})), json());
  EXPECT_EQ(result("ens_add", json::array({1, "bea.eth"})), json());
  EXPECT_EQ(result("ens_add", json::array({1, "ada.veltrix.eth"})), json());
  // Reopening before the read means the list has to come from what was stored, in the order the
  // entries were first added.
  reopen();
  EXPECT_EQ(result("ens_getEnsUsernames", json::array()),
            (json{{{"chainId", 1}, {"username", "ada.veltrix.eth"}},
                  {{"chainId", 10}, {"username", "ada.veltrix.eth"}},
                  {{"chainId", 1}, {"username", "bea.eth"}}}));
  // Removal goes by chain and name together, so the chain 10 entry of the same name has to stay.
  EXPECT_EQ(result("ens_remove", json::array({1, "ada.veltrix.eth"})), json());
  EXPECT_EQ(result("ens_getEnsUsernames", json::array()),
            (json{{{"chainId", 10}, {"username", "ada.veltrix.eth"}}, {{"chainId", 1}, {"username", "bea.eth"}}}));
  // A chain id given as text, a missing name and an empty name: each has to be answered with an
  // error.
  for (const json& refused : {json::array({"1", "x.eth"}), json::array({1}), json::array({1, ""})})
    EXPECT_TRUE(call("ens_add", refused).contains("error")) << refused.dump();
}

TEST_F(LocalEns, NamesAreFreeUntilTheDefaultAccountOwnsOne) {
  EXPECT_EQ(result("ens_ownerOf", json::array({1, "carol.veltrix.eth"})), kZero);
  EXPECT_EQ(result("ens_resolver", json::array({1, "carol.veltrix.eth"})), kZero);
  // The action takes the bare label "carol"; the owner is then found under "carol.veltrix.eth",
  // and other names such as bob's stay at the zero address.
  runAction("ensOwned", json{{"name", "carol"}});
  EXPECT_EQ(result("ens_ownerOf", json::array({1, "carol.veltrix.eth"})), "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
  EXPECT_EQ(result("ens_ownerOf", json::array({1, "bob.veltrix.eth"})), kZero);
  const json resolver = result("ens_resolver", json::array({1, "carol.veltrix.eth"}));
  ASSERT_TRUE(resolver.is_string());
  // 42 characters are "0x" and 40 hex digits, the length of an address; the exact value is left
  // open.
  EXPECT_EQ(resolver.get<std::string>().size(), 42u);
  EXPECT_NE(resolver, kZero);
  // Expiry is asked by the bare label, unlike the owner and resolver calls, and is "0x0" even for
  // an owned name.
  EXPECT_EQ(result("ens_expireAt", json::array({1, "carol"})), "0x0");
  EXPECT_EQ(result("ens_getRegistrarAddress", json::array({1})).get<std::string>().size(), 42u);
  EXPECT_EQ(result("ens_publicKeyOf", json::array({1, "carol.veltrix.eth"})), "");
  // An action without a name throws in the test process instead of giving an error reply.
  EXPECT_THROW(runAction("ensOwned", json::object()), std::exception);
}

TEST_F(LocalEns, ARegistrationRouteNeedsANameAndSendsNothing) {
  // Username absent, username empty, and a good username with a nonzero amount: the third shows
  // that the amount alone is enough for a refusal.
  const json refused[] = {
      {{"uuid", "r1"}, {"sendType", 1}, {"amountIn", "0x0"}},
      {{"uuid", "r2"}, {"sendType", 1}, {"username", ""}, {"amountIn", "0x0"}},
      {{"uuid", "r3"}, {"sendType", 1}, {"username", "dave.veltrix.eth"}, {"amountIn", "0x5"}},
  };
  for (const json& input : refused)
    EXPECT_TRUE(call("wallet_getSuggestedRoutesAsync", json::array({input})).contains("error")) << input.dump();
  // A transfer needs no name.
  EXPECT_FALSE(call("wallet_getSuggestedRoutesAsync", json::array({{{"uuid", "t1"}, {"sendType", 0}, {"amountIn", "0x0"}}}))
                   .contains("error"));
}

}  // namespace
