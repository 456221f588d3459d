// The local backend's network list: the app chain of either mode and two current
// chains of each, with providers of known kinds, kept in the profile's database.
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class LocalNetworks : public LoggedInProfile {
 protected:
  LocalNetworks() : LoggedInProfile("veltrix-networks", "0x" + std::string(64, 'd')) {}
};

TEST_F(LocalNetworks, EitherModeHasItsAppChainAndTwoCurrentChains) {
  const json networks = result("networks_getFlatEthereumChains", json::array());
  ASSERT_TRUE(networks.is_array());
  std::set<std::int64_t> main;
  std::set<std::int64_t> test;
  for (const auto& network : networks) {
    (network["isTest"].get<bool>() ? test : main).insert(network["chainId"].get<std::int64_t>());
    EXPECT_TRUE(network["isActive"].get<bool>());
    EXPECT_TRUE(network["enabled"].get<bool>());
    EXPECT_EQ(network["nativeCurrencySymbol"], "ETH");
    EXPECT_FALSE(network["blockExplorerUrl"].get<std::string>().empty());
    ASSERT_FALSE(network["rpcProviders"].empty());
    for (const auto& provider : network["rpcProviders"]) {
      EXPECT_EQ(provider["type"], "embedded-direct");
      EXPECT_EQ(provider["authType"], "no-auth");
      EXPECT_EQ(provider["chainId"], network["chainId"]);
    }
  }
  EXPECT_EQ(main, (std::set<std::int64_t>{1, 10}));
  EXPECT_EQ(test, (std::set<std::int64_t>{11155111, 11155420}));
  // The list is the profile's own and reads the same after logging in again.
  reopen();
  EXPECT_EQ(result("networks_getFlatEthereumChains", json::array()), networks);
}

}  // namespace
