// The local backend's holders of community tokens, from what was minted: an asset's
// balances per wallet as hexadecimal quantities, a collectible's pieces per owner, the
// owner token at its deployer, and the profile's own accounts as its members behind
// wallet addresses in the communities it belongs to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/community_token_holdings.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

using json = nlohmann::ordered_json;
using local_backend_test::runAction;
using local_backend_test::take;

// The key is 0x04 and 128 hex digits, the shape of an uncompressed secp256k1 public key. SetUp
// saves it as the profile's public key, and the membership test expects it back as the member's
// id.
const std::string kMe = "0x04" + std::string(128, 'e');
// Mixed case on purpose: the lists of collectible owners give this address back in lower case, so
// those expectations spell it out instead of using the constant.
const std::string kWallet = "0x5A7E000000000000000000000000000000000002";
const std::string kOtherWallet = "0x00000000000000000000000000000000000000b2";

// Returns the whole reply, so a test can read an error's code as well as a result. The request is
// a named, non-const string because its buffer is passed as a mutable pointer.
json call(const std::string& method, const json& params) {
  std::string request = json{{"jsonrpc", "2.0"}, {"id", 7}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(request.data())));
}

// EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. After a
// failure the caller gets null and carries on; a method that answers null passes, since only the
// presence of the key is checked.
json result(const std::string& method, const json& params) {
  const json reply = call(method, params);
  EXPECT_TRUE(reply.contains("result")) << method << ": " << reply.dump();
  return reply.value("result", json());
}

// The supply of 100 with 0 decimals is what the remaining-supply figures below count down from.
json deployment(const std::string& name) {
  return {{"name", name}, {"symbol", name}, {"supply", "100"}, {"decimals", 0}, {"communityId", "0xc"}};
}

class LocalTokenHolders : public local_backend_test::LoggedInProfile {
 protected:
  LocalTokenHolders() : LoggedInProfile("veltrix-token-holders", "0x" + std::string(64, '7')) {}
  // The base class logs the profile in first, as the calls below store into it. Chalk becomes an
  // asset and Rope a collectible through the method that stores them; their deployments differ in
  // nothing but the name and symbol.
  void SetUp() override {
    LoggedInProfile::SetUp();
    result("settings_saveSetting", json::array({"public-key", kMe}));
    result("settings_saveSetting", json::array({"display-name", "Me"}));
    result("communitytokens_storeDeployedAssets", json::array({kWallet, "0xChalk", 10, "0xh1", deployment("Chalk")}));
    result("communitytokens_storeDeployedCollectibles", json::array({kWallet, "0xRope", 10, "0xh2", deployment("Rope")}));
  }
  // The amount travels as decimal text, so a test can mint more than a 64-bit integer holds.
  static void mint(const std::string& contract, const std::string& wallet, const std::string& amount) {
    runAction("mintCommunityToken", {{"chainId", 10}, {"contract", contract}, {"wallet", wallet}, {"amount", amount}});
  }
};

// Both wallets receive more than the supply of 100, so a balance follows the mints and is not
// capped by the supply.
TEST_F(LocalTokenHolders, BalancesAreWhatWasMintedToEachWallet) {
  mint("0xChalk", kWallet, "250");
  // Contract and wallet both differ in case from the mint before, yet the two must add up: 250 + 6
  // = 256, which is 0x100.
  mint("0xchalk", kWallet.substr(0, 2) + "5a7e000000000000000000000000000000000002", "6");  // any letter case
  // This is 2^128 - 1, expected below as 32 hex digits f, so neither the sum nor the conversion
  // may pass through a 64-bit integer.
  mint("0xChalk", kOtherWallet, "340282366920938463463374607431768211455");
  const json balances = result("wallet_getBalancesByChain",
                               json::array({json::array({10, 11}), json::array({kWallet, kOtherWallet, "0x01"}),
                                            json::array({"0xChalk"})}));
  // Each chain, wallet and contract asked for gets an entry, under the spelling of the request and
  // with 0x0 where nothing was minted. Chain 11 stays at zero because the mints were on chain 10.
  // An ordered_json compares objects in key order, so the entries must also follow the order of
  // the request.
  EXPECT_EQ(balances, (json{{"10",
                             {{kWallet, {{"0xChalk", "0x100"}}},
                              {kOtherWallet, {{"0xChalk", "0xffffffffffffffffffffffffffffffff"}}},
                              {"0x01", {{"0xChalk", "0x0"}}}}},
                            {"11",
                             {{kWallet, {{"0xChalk", "0x0"}}},
                              {kOtherWallet, {{"0xChalk", "0x0"}}},
                              {"0x01", {{"0xChalk", "0x0"}}}}}}));
  EXPECT_EQ(result("wallet_getBalancesByChain", json::array({json::array({10}), json::array(), json::array({"0xChalk"})})),
            (json{{"10", json::object()}}));
  // A bare chain id where a list belongs is refused with -32602, the JSON-RPC code for invalid
  // params.
  EXPECT_EQ(call("wallet_getBalancesByChain", json::array({10, json::array(), json::array()}))["error"]["code"], -32602);
}

TEST_F(LocalTokenHolders, ACollectiblesPiecesAreNumberedOnAndListedPerOwner) {
  EXPECT_EQ(result("wallet_getCollectibleOwnersByContractAddress", json::array({10, "0xRope"})),
            (json{{"contractAddress", "0xRope"}, {"owners", json::array()}}));
  mint("0xRope", kOtherWallet, "2");
  mint("0xRope", kWallet, "1");
  mint("0xRope", kOtherWallet, "1");
  // Numbers run on across wallets: the mints of 2, 1 and 1 give pieces 1 and 2, then 3, then 4. An
  // owner's pieces are gathered in one entry even when another wallet's mint fell between them,
  // and owners stand in the order of their lowest piece.
  EXPECT_EQ(result("wallet_getCollectibleOwnersByContractAddress", json::array({10, "0xRope"}))["owners"],
            (json{{{"ownerAddress", kOtherWallet},
                   {"tokenBalances",
                    {{{"tokenId", "1"}, {"balance", "1"}}, {{"tokenId", "2"}, {"balance", "1"}},
                     {{"tokenId", "4"}, {"balance", "1"}}}}},
                  {{"ownerAddress", "0x5a7e000000000000000000000000000000000002"},
                   {"tokenBalances", {{{"tokenId", "3"}, {"balance", "1"}}}}}}));
}

// What is left to mint is the supply less all that was ever minted; pieces destroyed at
// their holders leave the holders and count as destroyed, not as mintable again.
TEST_F(LocalTokenHolders, RemainingSupplyAndDestroyedPiecesFollowWhatWasMintedAndDestroyed) {
  const json rope = json::array({10, "0xRope"});
  EXPECT_EQ(result("communitytokens_remainingSupply", rope), "100");
  EXPECT_EQ(result("communitytokens_remoteDestructedAmount", rope), "0");
  mint("0xRope", kWallet, "3");
  mint("0xRope", kOtherWallet, "1");
  // 100 - 3 - 1 = 96. Supplies are counted per contract, so the 40 of Chalk minted next leave 60
  // there and do not touch Rope.
  EXPECT_EQ(result("communitytokens_remainingSupply", rope), "96");
  mint("0xChalk", kWallet, "40");
  EXPECT_EQ(result("communitytokens_remainingSupply", json::array({10, "0xChalk"})), "60");

  {
    local_backend::MethodContext context(local_backend::Backend::instance());
    // Works on the profile directly, and the calls after this block must see its effect. At this
    // point kWallet holds pieces 1 to 3 and kOtherWallet holds piece 4.
    local_backend::CommunityTokenHoldings holdings(context.profile());
    // Piece 4 is the other wallet's, piece 9 nobody's: only pieces of the named holders go.
    EXPECT_EQ(holdings.destroy(10, "0xrope", {"2", "4", "9"}, {local_backend::lowerCase(kWallet)}), 1u);
    EXPECT_EQ(holdings.destroy(10, "0xRope", {"2"}, {kWallet}), 0u) << "a piece is destroyed once";
    EXPECT_EQ(holdings.destroy(10, "0xChalk", {"0"}, {kWallet}), 0u) << "an asset has no pieces";
  }
  EXPECT_EQ(result("communitytokens_remoteDestructedAmount", rope), "1");
  // Still 96 and not 97: destroying a piece does not give its place in the supply back.
  EXPECT_EQ(result("communitytokens_remainingSupply", rope), "96");
  EXPECT_EQ(result("wallet_getCollectibleOwnersByContractAddress", rope)["owners"],
            (json{{{"ownerAddress", "0x5a7e000000000000000000000000000000000002"},
                   {"tokenBalances", {{{"tokenId", "1"}, {"balance", "1"}}, {{"tokenId", "3"}, {"balance", "1"}}}}},
                  {{"ownerAddress", kOtherWallet}, {"tokenBalances", {{{"tokenId", "4"}, {"balance", "1"}}}}}}));
  // A mint numbers on past a destroyed piece, the highest one too.
  {
    // Only pieces 1 and 3 are left after this. Numbering from the highest surviving piece would
    // hand out 4 a second time; the next mint must yield 5.
    local_backend::MethodContext context(local_backend::Backend::instance());
    EXPECT_EQ(local_backend::CommunityTokenHoldings(context.profile()).destroy(10, "0xRope", {"4"}, {kOtherWallet}), 1u);
  }
  mint("0xRope", kOtherWallet, "1");
  // Index 1 is kOtherWallet, since kWallet still holds piece 1 and so comes first.
  EXPECT_EQ(result("wallet_getCollectibleOwnersByContractAddress", rope)["owners"][1]["tokenBalances"],
            (json{{{"tokenId", "5"}, {"balance", "1"}}}));
  EXPECT_EQ(result("communitytokens_remoteDestructedAmount", rope), "2");
}

// No mint is run here: storing the deployment alone makes the deployer holder of piece 1 of the
// owner token, while the master token starts with no holder.
TEST_F(LocalTokenHolders, AnOwnerTokenIsHeldByItsDeployer) {
  result("communitytokens_storeDeployedOwnerToken",
         json::array({kWallet, 10, "0xh", deployment("Owner"), deployment("Master")}));
  EXPECT_EQ(result("wallet_getCollectibleOwnersByContractAddress", json::array({10, "0xh-owner"}))["owners"],
            (json{{{"ownerAddress", "0x5a7e000000000000000000000000000000000002"},
                   {"tokenBalances", {{{"tokenId", "1"}, {"balance", "1"}}}}}}));
  EXPECT_EQ(result("wallet_getCollectibleOwnersByContractAddress", json::array({10, "0xh-master"}))["owners"],
            json::array());
}

TEST_F(LocalTokenHolders, TheProfilesOwnWalletAccountsAreItsMembershipInItsCommunities) {
  {
    local_backend::MethodContext context(local_backend::Backend::instance());
    // Two accounts under the profile's own key: one for chat, one a wallet. Only the wallet
    // account may show up as a member address below.
    local_backend::KeypairStore(context.profile().db())
        .putKeypair({{"key-uid", m_keyUid},
                     {"name", "Me"},
                     {"type", "profile"},
                     {"accounts",
                      {{{"address", "0x00000000000000000000000000000000000000c1"}, {"key-uid", m_keyUid}, {"chat", true}},
                       {{"address", kWallet}, {"key-uid", m_keyUid}, {"wallet", true}, {"chat", false}}}}});
  }
  const json created = result("zephelext_createCommunity", json::array({{{"Membership", 1}, {"name", "Birds"}}}));
  const std::string id = created["communities"][0]["id"];
  const json members = result("zephelext_getCommunityMembersForWalletAddresses", json::array({id, 10}));
  // Fatal, because the lines below dereference begin(), which an empty object does not allow.
  ASSERT_EQ(members.size(), 1u) << members.dump();
  EXPECT_EQ(members.begin().value(), (json{{"id", kMe}, {"displayName", "Me"}}));
  // The key is compared without regard to case, so the test does not fix how the address is
  // spelled in the reply.
  EXPECT_EQ(local_backend::lowerCase(members.begin().key()), local_backend::lowerCase(kWallet));
  // An unknown community gives an empty object, not an error.
  EXPECT_EQ(result("zephelext_getCommunityMembersForWalletAddresses", json::array({"0xnone", 10})), json::object());
}

TEST_F(LocalTokenHolders, ManagementCallsAnswerWellFormed) {
  // SetUp stores no owner token, so this address is unknown, and the answer is still a null result
  // and not an error.
  EXPECT_EQ(result("communitytokens_reTrackOwnerTokenDeploymentTransaction", json::array({10, "0xh-owner"})), json());
  EXPECT_EQ(result("zephelext_registerSetSignerDeclinedNotification", json::array({"0xc"})),
            (json{{"activityCenterNotifications", json::array()}}));
  // The chain id must be a number; the text "10" is refused.
  EXPECT_EQ(call("communitytokens_reTrackOwnerTokenDeploymentTransaction", json::array({"10", "0xh"}))["error"]["code"],
            -32602);
}

}  // namespace
