// The local backend's network list: the app chain of either mode and two current
// chains of each, with providers of known kinds, kept in the profile's database; the
// user's activation, enabling and own RPC providers kept there for the next list.
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Only a login is needed here, so the class derives from LoggedInProfile and not from
// MessagingProfile; call and result are free functions of the fixture header and work without the
// chat key or the signal log.
class LocalNetworks : public LoggedInProfile {
 protected:
  LocalNetworks() : LoggedInProfile("veltrix-networks", "0x" + std::string(64, 'd')) {}
};

// Chain ids are sorted into two sets by isTest, so the order of the list does not matter to the
// comparison at the end, while a chain filed under the wrong mode fails it.
TEST_F(LocalNetworks, EitherModeHasItsAppChainAndTwoCurrentChains) {
  const json networks = result("networks_getFlatEthereumChains", json::array());
  // An error reply makes result return null, and a loop over null runs zero times, so the test
  // stops here instead of going on without a network.
  ASSERT_TRUE(networks.is_array());
  std::set<std::int64_t> main;
  std::set<std::int64_t> test;
  for (const auto& network : networks) {
    (network["isTest"].get<bool>() ? test : main).insert(network["chainId"].get<std::int64_t>());
    EXPECT_TRUE(network["isActive"].get<bool>());
    EXPECT_TRUE(network["enabled"].get<bool>());
    EXPECT_EQ(network["nativeCurrencySymbol"], "ETH");
    EXPECT_FALSE(network["blockExplorerUrl"].get<std::string>().empty());
    // Asserted because the provider loop below would check nothing on an empty list.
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
  // json is ordered_json, whose objects compare in key order, so the list must come back with the
  // same chains, values and order of keys.
  EXPECT_EQ(result("networks_getFlatEthereumChains", json::array()), networks);
}

// The stored record of one chain, as the list gives it now.
json networkOf(std::int64_t chainId) {
  for (const auto& network : result("networks_getFlatEthereumChains", json::array()))
    if (network["chainId"] == chainId) return network;
  // Null for a chain that is not listed. Reading a flag from it with get<bool>() throws, so a
  // missing chain fails the test instead of passing as false.
  return json();
}

TEST_F(LocalNetworks, ActivationAndEnablingAreListedNextAndKeptAfterLoggingInAgain) {
  // Uses call to check the whole reply once; the id 3 is the one call puts into each request. The
  // later changes go through result, which records a failure itself when the reply has no result.
  EXPECT_EQ(call("networks_setChainActive", json::array({10, false})), json::parse(R"({"jsonrpc":"2.0","id":3,"result":null})"));
  EXPECT_EQ(result("networks_setChainEnabled", json::array({11155420, false})), json());
  // The two flags are independent: chain 10 loses isActive but stays enabled, 11155420 loses
  // enabled but stays active, and chain 1, which no call named, keeps its isActive.
  EXPECT_FALSE(networkOf(10)["isActive"].get<bool>());
  EXPECT_TRUE(networkOf(10)["enabled"].get<bool>());
  EXPECT_FALSE(networkOf(11155420)["enabled"].get<bool>());
  EXPECT_TRUE(networkOf(11155420)["isActive"].get<bool>());
  EXPECT_TRUE(networkOf(1)["isActive"].get<bool>());
  reopen();
  EXPECT_FALSE(networkOf(10)["isActive"].get<bool>());
  EXPECT_FALSE(networkOf(11155420)["enabled"].get<bool>());
  // Changes a value that was read back after the new login, so a stored false must give way to
  // true.
  EXPECT_EQ(result("networks_setChainActive", json::array({10, true})), json());
  EXPECT_TRUE(networkOf(10)["isActive"].get<bool>());
}

TEST_F(LocalNetworks, UserProvidersReplaceTheEarlierOnesBeforeTheBuiltInOnes) {
  // Taken from the list before any change, so the expectations below hold whatever the built-in
  // providers are.
  const json builtIn = networkOf(1)["rpcProviders"];
  const json main = json::parse(R"({"id":1,"chainId":1,"name":"user-rpc-provider-1","url":"https://rpc.example/a",
      "enableRpsLimiter":false,"type":"user","enabled":true,"authType":"no-auth","authLogin":"","authPassword":"","authToken":""})");
  // A copy with three fields overwritten; assigning to existing keys keeps their order, which the
  // comparison of ordered objects depends on.
  json failover = main;
  failover["id"] = 2;
  failover["name"] = "user-rpc-provider-2";
  failover["url"] = "wss://rpc.example/b";
  EXPECT_EQ(result("networks_setChainUserRpcProviders", json::array({1, json::array({main, failover})})), json());
  // The user's providers come first in the order they were sent, then the built-in ones: main,
  // failover, then builtIn.
  json expected = json::array({main, failover});
  for (const auto& provider : builtIn) expected.push_back(provider);
  EXPECT_EQ(networkOf(1)["rpcProviders"], expected);
  reopen();
  EXPECT_EQ(networkOf(1)["rpcProviders"], expected);
  // A second list replaces the first; an empty one leaves the built-in providers alone.
  EXPECT_EQ(result("networks_setChainUserRpcProviders", json::array({1, json::array({failover})})), json());
  // main is gone and failover now leads, still with the id 2 it was sent with: providers are not
  // renumbered by position.
  expected = json::array({failover});
  for (const auto& provider : builtIn) expected.push_back(provider);
  EXPECT_EQ(networkOf(1)["rpcProviders"], expected);
  EXPECT_EQ(result("networks_setChainUserRpcProviders", json::array({1, json::array()})), json());
  EXPECT_EQ(networkOf(1)["rpcProviders"], builtIn);
}

TEST_F(LocalNetworks, ChangesOfAnUnknownChainOrWithWrongParametersAreRefusedAndChangeNothing) {
  const json before = result("networks_getFlatEthereumChains", json::array());
  // Two kinds of refusal: -32000 for a well-formed request naming chain 5, which the list does not
  // have, and -32602, the JSON-RPC code for invalid params. The string "1" is not converted to
  // chain 1, a missing or non-boolean flag is refused, and so are an object in place of the
  // provider array and a provider whose url is a number.
  const struct {
    const char* method;
    json params;
    int code;
  } cases[] = {
      {"networks_setChainActive", json::array({5, true}), -32000},
      {"networks_setChainEnabled", json::array({5, false}), -32000},
      {"networks_setChainUserRpcProviders", json::array({5, json::array()}), -32000},
      {"networks_setChainActive", json::array({"1", true}), -32602},
      {"networks_setChainEnabled", json::array({1}), -32602},
      {"networks_setChainEnabled", json::array({1, "no"}), -32602},
      {"networks_setChainUserRpcProviders", json::array({1, json::object()}), -32602},
      {"networks_setChainUserRpcProviders", json::array({1, json::array({json::object({{"url", 7}})})}), -32602},
  };
  for (const auto& c : cases) {
    const json reply = call(c.method, c.params);
    // reply is const, and indexing a const json by a key it lacks is undefined, so the error must
    // be known to be there before its code is read.
    ASSERT_TRUE(reply.contains("error")) << c.method << " " << c.params.dump();
    EXPECT_EQ(reply["error"]["code"], c.code) << c.method << " " << c.params.dump();
  }
  EXPECT_EQ(result("networks_getFlatEthereumChains", json::array()), before);
}

}  // namespace
