// The local backend's community tokens: deployed contracts stored as deploying, the
// owner and master tokens under the deployment's hash, listed for all communities and
// for one, kept across a reopening, asked for their supply and the owner token's
// holder, and removed.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Mixed case, and expected back unchanged both in the stored token and as the owner token's
// holder.
const std::string kDeployer = "0x5A7E000000000000000000000000000000000002";
const std::string kCommunity = "0x02" + std::string(64, 'c');
const std::string kOther = "0x02" + std::string(64, 'd');

class LocalCommunityTokens : public MessagingProfile {
 protected:
  LocalCommunityTokens() : MessagingProfile("veltrix-community-tokens", "0x" + std::string(64, '6')) {}
  // The request's form differs from the stored one: tokenType is text here and a number in the
  // reply, and base64image comes back as image. The symbol is the first three letters of the name,
  // so Rope gives Rop.
  static json deployment(const std::string& community, const std::string& name, const char* tokenType) {
    return {{"name", name},       {"symbol", name.substr(0, 3)}, {"supply", "1000"},   {"infiniteSupply", false},
            {"transferable", true}, {"remoteSelfDestruct", true},  {"tokenUri", ""},    {"decimals", 0},
            {"ownerTokenAddress", "0x0000000000000000000000000000000000000000"},
            {"masterTokenAddress", "0x0000000000000000000000000000000000000000"},
            {"description", "d"}, {"communityId", community},       {"base64image", "data:x"}, {"tokenType", tokenType}};
  }
};

TEST_F(LocalCommunityTokens, DeployedContractsAreStoredListedAndRemoved) {
  EXPECT_EQ(result("zephelext_getAllCommunityTokens", json::array()), json::array());

  // One hash covers two contracts, so each address is the hash with its own suffix: 0xh gives
  // 0xh-owner and 0xh-master.
  const json owners = result("communitytokens_storeDeployedOwnerToken",
                             json::array({kDeployer, 11155111, "0xh", deployment(kCommunity, "Owner", "ERC721"),
                                          deployment(kCommunity, "Master", "ERC721")}));
  EXPECT_EQ(owners["ownerToken"]["address"], "0xh-owner");
  EXPECT_EQ(owners["ownerToken"]["privilegesLevel"], 0);
  EXPECT_EQ(owners["ownerToken"]["deployState"], 1);
  EXPECT_EQ(owners["ownerToken"]["deployer"], kDeployer);
  EXPECT_EQ(owners["masterToken"]["address"], "0xh-master");
  EXPECT_EQ(owners["masterToken"]["privilegesLevel"], 1);

  const json rope = result("communitytokens_storeDeployedCollectibles",
                           json::array({kDeployer, "0xRope", 11155111, "0xt1", deployment(kCommunity, "Rope", "ERC721")}))
                        ["communityToken"];
  // The whole object is compared, so a missing or additional field fails too. Privileges level 2
  // marks an ordinary token, against 0 for the owner token and 1 for the master token.
  EXPECT_EQ(rope, (json{{"tokenType", 2},        {"communityId", kCommunity}, {"address", "0xRope"},
                        {"name", "Rope"},        {"symbol", "Rop"},          {"description", "d"},
                        {"supply", "1000"},      {"infiniteSupply", false},  {"transferable", true},
                        {"remoteSelfDestruct", true}, {"chainId", 11155111}, {"deployState", 1},
                        {"image", "data:x"},     {"decimals", 0},            {"deployer", kDeployer},
                        {"privilegesLevel", 2}}));
  // Another community and another chain, so that the filter by community and the lookup by chain
  // have something to leave out.
  const json chalk = result("communitytokens_storeDeployedAssets",
                            json::array({kDeployer, "0xChalk", 1, "0xt2", deployment(kOther, "Chalk", "ERC20")}))
                         ["communityToken"];
  EXPECT_EQ(chalk["tokenType"], 1);

  // Everything read from here on must come from what was stored, not from memory.
  reopen();
  const json all = result("zephelext_getAllCommunityTokens", json::array());
  // Owner, master, Rope and Chalk. Fatal, since the next line indexes the list; Rope is at 2
  // because tokens are listed in the order they were stored.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2], rope);
  EXPECT_EQ(result("zephelext_getCommunityTokens", json::array({kOther})), json::array({chalk}));
  // Nothing has been minted, so the full supply is left. A contract is found by chain and address
  // together: the same address on chain 1 is unknown and answers "0", not an error.
  EXPECT_EQ(result("communitytokens_remainingSupply", json::array({11155111, "0xRope"})), "1000");
  EXPECT_EQ(result("communitytokens_remainingSupply", json::array({1, "0xRope"})), "0");  // another chain
  EXPECT_EQ(result("communitytokens_ownerTokenOwnerAddress", json::array({11155111, "0xh-owner"})), kDeployer);
  // An unknown contract has an empty holder, again without an error.
  EXPECT_EQ(result("communitytokens_ownerTokenOwnerAddress", json::array({11155111, "0xnone"})), "");

  EXPECT_EQ(result("zephelext_removeCommunityToken", json::array({11155111, "0xRope"})), json());
  // The community had three tokens; the owner and master tokens remain.
  EXPECT_EQ(result("zephelext_getCommunityTokens", json::array({kCommunity})).size(), 2u);
  // The chain id is text and the deployment is empty, so the call is refused as invalid params.
  EXPECT_EQ(call("communitytokens_storeDeployedAssets", json::array({kDeployer, "0xa", "1", "0xt", json::object()}))
                ["error"]["code"],
            -32602);
}

}  // namespace
