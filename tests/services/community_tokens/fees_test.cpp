// The fees of community token transactions over the fake backend: the router request
// each computation sends, the owner and master token parameters named after the
// community (its first three characters, whatever their script), and the computations
// that do not reach the router: a bad airdrop list, a remote destruct that names no
// token, undeployed or already deployed owner tokens, a failed deployment signature and
// a community id that gives no token URI. Each of those
// answers at once with zero fees, also when the router's pending request is another one
// by then.
#include <gtest/gtest.h>

#include "services/wallet_common/currency_amount.h"
#include "tests/services/community_tokens/token_transaction_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using records::wallet::SendType;

// The token URI of the fixture's community: its key in the other compression, as the
// fake's key exports convert it, then "/".
const std::string kTokenUri = "zQ3sh0402cccccccccccc/";

// Checks what a fee computation does with its input: whether it sends the router a request, and
// with which fields, or answers by itself with an error and zero fees. The tests call the
// service's compute methods and then read two records of the fixture, the route requests that went
// out and the fee answers that came back. expectAnsweredAtOnce holds the checks shared by the
// tests of refused computations, and the classes derived from this one only add a table of cases.
// Tests that depend on a community store it first, and say there whether its owner tokens are
// deployed.
class TokenFees : public TokenTransactionTest {
 protected:
  // The answer that a computation which did not reach the router gives.
  void expectAnsweredAtOnce(const std::string& uuid, SendType sendType, const std::string& reason) {
    // back() on an empty list is undefined, so this must stop the helper first. It stops only the
    // helper, and the calling test goes on.
    ASSERT_FALSE(feeAnswers().empty()) << uuid;
    // Only the latest answer is looked at; a test that allows just one checks the count itself.
    const auto& answer = *feeAnswers().back();
    EXPECT_EQ(answer.uuid, uuid);
    EXPECT_EQ(answer.sendType, sendType);
    EXPECT_EQ(answer.errCode, "-1");
    EXPECT_NE(answer.errDescription.find(reason), std::string::npos) << answer.errDescription;
    EXPECT_TRUE(answer.costPerPath.empty());
    ASSERT_TRUE(answer.totalNative && answer.totalFiat);
    EXPECT_EQ(answer.totalNative->amount(), 0.0);
    EXPECT_EQ(answer.totalFiat->amount(), 0.0);
  }
};

struct RouteCase {
  const char* name;
  // The table is built before any fixture exists, so a row cannot hold the service and gets it as
  // an argument instead.
  std::function<void(community_tokens::Service&)> compute;
  int sendType;
  std::int64_t chainId;
  const char* communityParams;  // the request's community parameters, less the deployments
};

class TokenFeeRequests : public TokenFees, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(TokenFeeRequests, EachComputationAsksTheRouterForItsCommunityRoute) {
  // An asset deployment is refused on a chain where the community's owner tokens are not deployed,
  // so they are stored as deployed here.
  storeCommunity("Climbers", true);
  fake_backend::script("zephelext_createCommunityTokenDeploymentSignature", R"("0x5164")");
  GetParam().compute(*tokens);
  ASSERT_EQ(routeRequests().size(), 1u);
  Json request = routeRequests()[0];
  EXPECT_EQ(request["uuid"], "u1");
  EXPECT_EQ(request["sendType"], GetParam().sendType);
  EXPECT_EQ(request["fromChainID"], GetParam().chainId);
  EXPECT_EQ(request["addrFrom"], kAccountA);
  // A copy, because the three deployment blocks are cut out of it; the tests below check them on
  // their own.
  Json community = request["communityRouteInputParams"];
  community.erase("ownerTokenParameters");
  community.erase("masterTokenParameters");
  community.erase("deploymentParameters");
  // The dump is compared as text, so the order of the fields, an extra field and the exact case of
  // an address all count.
  EXPECT_EQ(community.dump(), GetParam().communityParams);
  EXPECT_EQ(tokens->tempValues().uuid, "u1");
  EXPECT_TRUE(feeAnswers().empty());
}

const std::string kWallets = std::string(R"([")") + kAccountB + R"("])";

INSTANTIATE_TEST_SUITE_P(
    PerSendType, TokenFeeRequests,
    ::testing::Values(
        RouteCase{"collectible",
                  [](community_tokens::Service& s) {
                    // transferDetails stays empty for a deployment, since there is no contract to
                    // name yet; the token itself travels in deploymentParameters, which the test
                    // removes.
                    s.computeDeployCollectiblesFee("u1", kCommunityId, kAccountA, "Rope", "RP", "d", "10", false, true,
                                                   true, 1, "");
                  },
                  11, 1,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"","tokenIds":[],"walletAddresses":[],"tokenDeploymentSignature":"","transferDetails":[]})"},
        RouteCase{"asset",
                  [](community_tokens::Service& s) {
                    s.computeDeployAssetsFee("u1", kCommunityId, kAccountA, "Chalk", "CH", "d", "1000", false, 1, "");
                  },
                  10, 1,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"","tokenIds":[],"walletAddresses":[],"tokenDeploymentSignature":"","transferDetails":[]})"},
        RouteCase{"airdrop",
                  [](community_tokens::Service& s) {
                    // The keys hold the address in lower case, yet the request carries 0xC011: the
                    // address comes from the stored token, not from the key. Amounts turn from
                    // decimal text into hex, 2 into 0x2 and 300 into 0x12c (256 + 44).
                    s.computeAirdropFee("u1", "",
                                        R"([{"contractUniqueKey":"1_0xc011","amount":"2"},{"contractUniqueKey":"1_0xa55e7","amount":"300"}])",
                                        kWallets, kAccountA);
                  },
                  13, 1,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"","tokenIds":[],"walletAddresses":["0xbb00000000000000000000000000000000000002"],"tokenDeploymentSignature":"","transferDetails":[{"tokenContractAddress":"0xC011","amount":"0x2"},{"tokenContractAddress":"0xa55e7","amount":"0x12c"}]})"},
        RouteCase{"set signer",
                  [](community_tokens::Service& s) {
                    // Chain 10 comes from the argument and shows up in fromChainID. The owner
                    // contract is the only transfer detail and has no amount, as no tokens are
                    // moved.
                    s.computeSetSignerFee("u1", kCommunityId, 10, kOwnerContract, kAccountA, "0x04me");
                  },
                  15, 10,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"0x04me","tokenIds":[],"walletAddresses":[],"tokenDeploymentSignature":"","transferDetails":[{"tokenContractAddress":"0x0000000000000000000000000000000000000a01"}]})"},
        RouteCase{"burn",
                  [](community_tokens::Service& s) { s.computeBurnFee("u1", "1_0xa55e7", "255", kAccountA); }, 9, 1,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"","tokenIds":[],"walletAddresses":[],"tokenDeploymentSignature":"","transferDetails":[{"tokenContractAddress":"0xa55e7","amount":"0xff"}]})"},
        // An amount that is no decimal number burns 0.
        RouteCase{"burn abc",
                  [](community_tokens::Service& s) { s.computeBurnFee("u1", "1_0xa55e7", "abc", kAccountA); }, 9, 1,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"","tokenIds":[],"walletAddresses":[],"tokenDeploymentSignature":"","transferDetails":[{"tokenContractAddress":"0xa55e7","amount":"0x0"}]})"},
        RouteCase{"airdrop of nothing to no wallet",
                  [](community_tokens::Service& s) {
                    // A zero amount and an empty wallet list are both valid input and go to the
                    // router as 0x0 and an empty array; a refusal needs an entry that cannot be
                    // read or found.
                    s.computeAirdropFee("u1", "", R"([{"contractUniqueKey":"1_0xc011","amount":"0"}])", "[]", kAccountA);
                  },
                  13, 1,
                  R"({"communityID":"0x02cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc","signerPubKey":"","tokenIds":[],"walletAddresses":[],"tokenDeploymentSignature":"","transferDetails":[{"tokenContractAddress":"0xC011","amount":"0x0"}]})"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "set signer" becomes
      // set_signer. The names must stay distinct after the replacement.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(TokenFees, ACollectibleDeploymentNamesTheCommunitysOwnerAndMasterContracts) {
  storeCommunity("Climbers", true);
  // The supply may contain underscores as separators, so 1_000 is sent as 1000. The image argument
  // is JSON text whose path is a file URL; its scheme is dropped and %20 decoded, which gives the
  // plain path with a space checked below.
  tokens->computeDeployCollectiblesFee("u1", kCommunityId, kAccountA, "Rope", "RP", "Knots", "1_000", false, true,
                                       false, 1, R"({"imagePath":"file:///tmp/rope%20one.png","cropRect":{"x":1,"y":2,"width":30,"height":30}})");
  ASSERT_EQ(routeRequests().size(), 1u);
  const Json params = routeRequests()[0]["communityRouteInputParams"]["deploymentParameters"];
  EXPECT_EQ(params["supply"], "1000");
  EXPECT_EQ(params["transferable"], true);
  EXPECT_EQ(params["remoteSelfDestruct"], false);
  // Both addresses come from the stored community, not from the caller, so the new token is tied
  // to the contracts already deployed for it.
  EXPECT_EQ(params["ownerTokenAddress"], kOwnerContract);
  EXPECT_EQ(params["masterTokenAddress"], kMasterContract);
  EXPECT_EQ(params["base64image"], "/tmp/rope one.png");
  EXPECT_EQ(params["tokenType"], "ERC721");
  EXPECT_EQ(params["croppedImage"]["width"], 30);
  EXPECT_EQ(params["tokenUri"], kTokenUri);
  EXPECT_EQ(tokens->tempValues().contractAction, community_tokens::ContractAction::Deploy);
}

// A row gives a community name and the two symbols derived from it; label is separate because the
// names hold characters that a test name may not.
struct ShortNameCase {
  const char* label;
  const char* communityName;
  const char* ownerSymbol;
  const char* masterSymbol;
};

class OwnerTokenNames : public TokenFees, public ::testing::WithParamInterface<ShortNameCase> {};

TEST_P(OwnerTokenNames, SymbolsTakeTheFirstThreeCharactersUpperCased) {
  storeCommunity(GetParam().communityName, false);
  const auto [owner, master] = tokens->createOwnerAndMasterDeploymentParams(kCommunityId);
  EXPECT_EQ(owner.symbol, GetParam().ownerSymbol);
  EXPECT_EQ(master.symbol, GetParam().masterSymbol);
  // Unlike the symbols, the names take the community's name whole and unchanged.
  EXPECT_EQ(owner.name, std::string("Owner-") + GetParam().communityName);
  EXPECT_EQ(master.name, std::string("TMaster-") + GetParam().communityName);
}

// Characters are counted, not bytes. In ñandú the first three are ñ, a and n, four bytes in UTF-8,
// and a cut after three bytes would lose the n; upper-casing reaches beyond ASCII as well, so Ñ
// results. In 日本語の山 three characters take nine bytes. A name shorter than three is used whole, as
// ab and é show.
INSTANTIATE_TEST_SUITE_P(Communities, OwnerTokenNames,
                         ::testing::Values(ShortNameCase{"four_letters", "abcd", "OWNABC", "TMABC"},
                                           ShortNameCase{"two_letters", "ab", "OWNAB", "TMAB"},
                                           ShortNameCase{"accented", "ñandú", "OWNÑAN", "TMÑAN"},
                                           ShortNameCase{"three_byte_characters", "日本語の山", "OWN日本語", "TM日本語"},
                                           ShortNameCase{"one_two_byte_character", "é", "OWNÉ", "TMÉ"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TokenFees, TheOwnerDeploymentIgnoresQmlsNamesAndSendsBothTokensSigned) {
  storeCommunity("Crag", false);
  fake_backend::script("zephelext_createCommunityTokenDeploymentSignature", R"("0x5164")");
  // The names and symbols given here are dropped in favour of those made from Crag, while the
  // owner's description and the signer key are passed on.
  tokens->computeDeployTokenOwnerFee("u1", kCommunityId, kAccountA, "Mine", "MN", "owner d", "Mast", "MS", "master d", 1,
                                     "", "0x04me");
  ASSERT_EQ(paramsOf("zephelext_createCommunityTokenDeploymentSignature").size(), 1u);
  EXPECT_EQ(paramsOf("zephelext_createCommunityTokenDeploymentSignature")[0],
            std::string(R"([1,")") + kAccountA + R"(",")" + kCommunityId + R"("])");
  ASSERT_EQ(routeRequests().size(), 1u);
  const Json community = routeRequests()[0]["communityRouteInputParams"];
  EXPECT_EQ(routeRequests()[0]["sendType"], 12);
  EXPECT_EQ(community["signerPubKey"], "0x04me");
  EXPECT_EQ(community["tokenDeploymentSignature"], "0x5164");
  // The general block is null because the two tokens travel in blocks of their own.
  EXPECT_TRUE(community["deploymentParameters"].is_null());
  const Json owner = community["ownerTokenParameters"];
  const Json master = community["masterTokenParameters"];
  EXPECT_EQ(owner["name"], "Owner-Crag");
  EXPECT_EQ(owner["symbol"], "OWNCRA");
  // There is one owner token, while the master token has no limit and can be destroyed remotely.
  EXPECT_EQ(owner["supply"], "1");
  EXPECT_EQ(owner["transferable"], true);
  EXPECT_EQ(owner["description"], "owner d");
  EXPECT_EQ(master["symbol"], "TMCRA");
  EXPECT_EQ(master["infiniteSupply"], true);
  EXPECT_EQ(master["remoteSelfDestruct"], true);
  EXPECT_EQ(master["tokenType"], "ERC721");
  // Both tokens share one URI, since it is made from the community's key and not from the token.
  EXPECT_EQ(owner["tokenUri"], kTokenUri);
  EXPECT_EQ(master["tokenUri"], kTokenUri);
}

struct UnconvertibleCase {
  const char* name;
  // Each row needs the state that its deployment accepts: the owner deployment needs no owner
  // tokens yet, the others need them in place. With the wrong state the computation would be
  // refused for that reason, and the URI would not be what is tested.
  bool ownerTokensDeployed;
  std::function<void(community_tokens::Service&)> compute;
  SendType sendType;
};

class UnconvertibleCommunityIds : public TokenFees, public ::testing::WithParamInterface<UnconvertibleCase> {};

// The contracts name their metadata by the community's key in its other compression; a
// key that does not convert would deploy the bare "/" for good. The page is told why.
TEST_P(UnconvertibleCommunityIds, RefuseTheDeploymentInsteadOfDeployingABareSlash) {
  storeCommunity("Climbers", GetParam().ownerTokensDeployed);
  // The signature succeeds, so that it cannot be the reason why the owner deployment is refused.
  fake_backend::script("zephelext_createCommunityTokenDeploymentSignature", R"("0x5164")");
  fake_backend::scriptExport("DecompressPublicKey", R"({"error":"invalid public key"})");
  GetParam().compute(*tokens);
  EXPECT_TRUE(routeRequests().empty());
  ASSERT_EQ(feeAnswers().size(), 1u);
  expectAnsweredAtOnce("u1", GetParam().sendType, "the community id does not convert into a token URI");
  EXPECT_TRUE(tokens->tempValues().uuid.empty()) << "nothing is prepared to sign";
}

INSTANTIATE_TEST_SUITE_P(
    Deployments, UnconvertibleCommunityIds,
    ::testing::Values(
        UnconvertibleCase{"owner_and_master",
                          false,
                          [](community_tokens::Service& s) {
                            s.computeDeployTokenOwnerFee("u1", kCommunityId, kAccountA, "", "", "", "", "", "", 1, "",
                                                         "0x04me");
                          },
                          SendType::CommunityDeployOwnerToken},
        UnconvertibleCase{"collectible",
                          true,
                          [](community_tokens::Service& s) {
                            s.computeDeployCollectiblesFee("u1", kCommunityId, kAccountA, "Rope", "RP", "", "10", false,
                                                           true, true, 1, "");
                          },
                          SendType::CommunityDeployCollectibles},
        UnconvertibleCase{"asset",
                          true,
                          [](community_tokens::Service& s) {
                            s.computeDeployAssetsFee("u1", kCommunityId, kAccountA, "Chalk", "CH", "", "1000", false, 1,
                                                     "");
                          },
                          SendType::CommunityDeployAssets}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::function<void(community_tokens::Service&)> compute;
  SendType sendType;
  const char* reason;
};

class RefusedComputations : public TokenFees, public ::testing::WithParamInterface<RefusedCase> {};

// A first computation leaves its uuid pending with the router; the refused one is
// answered all the same, at once and under its own uuid.
TEST_P(RefusedComputations, AnswerAtOnceWithZeroFeesAndNeverReachTheRouter) {
  storeCommunity("Climbers", true);
  tokens->computeBurnFee("earlier", "1_0xa55e7", "1", kAccountA);
  ASSERT_EQ(routeRequests().size(), 1u);
  // This must hold before the refused call, or the test would not show that an answer under
  // another uuid gets through.
  ASSERT_EQ(transactions->pendingRequestUuid(), "earlier");
  fake_backend::scriptError("zephelext_createCommunityTokenDeploymentSignature", -32000, "no key");
  GetParam().compute(*tokens);
  EXPECT_EQ(routeRequests().size(), 1u);
  // The earlier burn has reached the router and is unanswered, so the single answer belongs to the
  // refused computation.
  ASSERT_EQ(feeAnswers().size(), 1u);
  expectAnsweredAtOnce("u2", GetParam().sendType, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedComputations,
    ::testing::Values(
        RefusedCase{"airdrop_second_token_unknown",
                    [](community_tokens::Service& s) {
                      // 0xc011 is known and its amount valid, but the unknown 0xdead refuses the
                      // whole list; airdropping the rest alone would silently leave out a token.
                      s.computeAirdropFee("u2", "",
                                          R"([{"contractUniqueKey":"1_0xc011","amount":"2"},{"contractUniqueKey":"1_0xdead","amount":"1"}])",
                                          kWallets, kAccountA);
                    },
                    SendType::CommunityMintTokens, "No tokens to airdrop"},
        RefusedCase{"airdrop_amount_not_decimal",
                    [](community_tokens::Service& s) {
                      // Again one bad entry refuses the whole list: 1.5 is not a whole decimal
                      // number, and amounts are not rounded.
                      s.computeAirdropFee("u2", "",
                                          R"([{"contractUniqueKey":"1_0xc011","amount":"2"},{"contractUniqueKey":"1_0xa55e7","amount":"1.5"}])",
                                          kWallets, kAccountA);
                    },
                    SendType::CommunityMintTokens, "No tokens to airdrop"},
        RefusedCase{"airdrop_list_not_json",
                    [](community_tokens::Service& s) { s.computeAirdropFee("u2", "", "[{", kWallets, kAccountA); },
                    SendType::CommunityMintTokens, "No tokens to airdrop"},
        RefusedCase{"airdrop_wallets_not_texts",
                    [](community_tokens::Service& s) {
                      // A number in place of an address is refused, whereas an empty list of
                      // wallets is accepted in the table of router requests.
                      s.computeAirdropFee("u2", "", R"([{"contractUniqueKey":"1_0xc011","amount":"2"}])", "[5]",
                                          kAccountA);
                    },
                    SendType::CommunityMintTokens, "No wallets to airdrop to"},
        RefusedCase{"burn_unknown_contract",
                    [](community_tokens::Service& s) { s.computeBurnFee("u2", "1_0xdead", "1", kAccountA); },
                    SendType::CommunityBurn, "Contract not found"},
        RefusedCase{"destruct_negative",
                    [](community_tokens::Service& s) {
                      // A negative count yields no token ids, and without ids there is nothing to
                      // destroy.
                      s.computeSelfDestructFee("u2", R"([{"walletAddress":"0xbb","amount":-1}])", "1_0xc011", kAccountA);
                    },
                    SendType::CommunityRemoteBurn, "cannot resolve token ids to burn"},
        // An amount that is no integer asks for none of the holder's tokens.
        RefusedCase{"destruct_amount_not_integer",
                    [](community_tokens::Service& s) {
                      s.computeSelfDestructFee("u2", R"([{"walletAddress":"0xbb","amount":"1"}])", "1_0xc011", kAccountA);
                    },
                    SendType::CommunityRemoteBurn, "cannot resolve token ids to burn"},
        RefusedCase{"destruct_unresolved_ids",
                    [](community_tokens::Service& s) {
                      s.computeSelfDestructFee("u2", R"([{"walletAddress":"0xbb","amount":3}])", "1_0xc011", kAccountA);
                    },
                    SendType::CommunityRemoteBurn, "cannot resolve token ids to burn"},
        RefusedCase{"owner_tokens_already_deployed",
                    [](community_tokens::Service& s) {
                      // The signature is scripted to fail too, yet it is not the reason given: the
                      // deployed state decides before the signature can matter.
                      s.computeDeployTokenOwnerFee("u2", kCommunityId, kAccountA, "", "", "", "", "", "", 1, "", "0x04");
                    },
                    SendType::CommunityDeployOwnerToken, "deployed or pending"},
        RefusedCase{"collectible_supply_not_decimal",
                    [](community_tokens::Service& s) {
                      // Exponents are not read, so 1e3 is refused and not taken as 1000. A burn
                      // differs: there an amount that is no decimal number becomes 0 and still
                      // goes to the router.
                      s.computeDeployCollectiblesFee("u2", kCommunityId, kAccountA, "R", "R", "", "1e3", false, true,
                                                     true, 1, "");
                    },
                    SendType::CommunityDeployCollectibles, "invalid supply"},
        RefusedCase{"asset_on_a_chain_without_owner_tokens",
                    [](community_tokens::Service& s) {
                      // Deployment is judged per chain: the community's owner tokens are deployed
                      // on chain 1, but this asset is meant for chain 10.
                      s.computeDeployAssetsFee("u2", kCommunityId, kAccountA, "C", "C", "", "5", false, 10, "");
                    },
                    SendType::CommunityDeployAssets, "not deployed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenFees, AFailedDeploymentSignatureIsAnsweredUnderItsOwnUuid) {
  // The owner tokens are not deployed, so the computation gets past that check and reaches the
  // signature, whose failure is what this test needs.
  storeCommunity("Crag", false);
  tokens->computeBurnFee("earlier", "1_0xa55e7", "1", kAccountA);
  fake_backend::scriptError("zephelext_createCommunityTokenDeploymentSignature", -32000, "no key");
  tokens->computeDeployTokenOwnerFee("u2", kCommunityId, kAccountA, "", "", "", "", "", "", 1, "", "0x04me");
  EXPECT_EQ(routeRequests().size(), 1u);
  expectAnsweredAtOnce("u2", SendType::CommunityDeployOwnerToken, "createCommunityTokenDeploymentSignature failed");
  EXPECT_TRUE(logged("Error loading deploy owner fees"));
}

TEST_F(TokenFees, ARefusedComputationKeepsThePreparedTransaction) {
  storeCommunity("Climbers", true);
  tokens->computeAirdropFee("u1", "", R"([{"contractUniqueKey":"1_0xc011","amount":"2"}])", kWallets, kAccountA);
  // An empty list names no token to destroy, so this computation is refused.
  tokens->computeSelfDestructFee("u2", "[]", "1_0xc011", kAccountA);
  // The refused computation must not overwrite the prepared values, or signing the airdrop would
  // meet the data of another request.
  EXPECT_EQ(tokens->tempValues().uuid, "u1");
  EXPECT_EQ(tokens->tempValues().contractAction, community_tokens::ContractAction::Airdrop);
}

TEST_F(TokenFees, StoppingAsksTheRouterToStop) {
  fake_backend::script("wallet_stopSuggestedRoutesAsyncCalculation", "null");
  tokens->stopUpdatesForSuggestedRoute();
  // Stopping takes no uuid; that the backend is called exactly once is what counts.
  EXPECT_EQ(paramsOf("wallet_stopSuggestedRoutesAsyncCalculation").size(), 1u);
}

}  // namespace
