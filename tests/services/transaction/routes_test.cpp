// Route requests and their answers through the fake backend: the request text byte for
// byte, the failures that become "suggestedRoutesReady" with errCode "-1" (amounts that
// are no number among them), the pending-request gate, the processing of two paths
// (order, totals, first simple transaction, each path's own fees), fees of a token
// without decimals and of a path that cannot be read, prices merged once, and the
// community fee totals.
#include <gtest/gtest.h>

#include "services/wallet_common/currency_amount.h"
#include "services/wallet_common/ens_lookups.h"
#include "tests/services/transaction/transaction_fixture.h"

namespace {

using nlohmann::ordered_json;
using records::wallet::SendType;
using transaction::RoutesReadyArgs;

class RoutesTest : public TransactionServiceTest {
 protected:
  void transfer(const std::string& uuid, const std::string& amountIn, const std::string& token = "eth-native",
                backend_calls::ExtraParams extra = {}) {
    transactions->suggestedRoutes(uuid, SendType::Transfer, kAccountA, kAccountB, token, false, amountIn, "", "",
                                  1, 1, 0.5, "", extra);
  }
  void routes(const std::string& uuid, const ordered_json& route, const std::string& extra = "") {
    signal("wallet.suggested.routes",
           R"({"Uuid":")" + uuid + R"(","Route":)" + route.dump() + extra + "}");
  }
  std::vector<std::shared_ptr<const RoutesReadyArgs>> ready() const { return emitted<RoutesReadyArgs>("suggestedRoutesReady"); }
};

TEST_F(RoutesTest, TheRouteRequestIsSentByteForByte) {
  const std::string eth(service->getTokenByGroupKeyAndChainId("eth-native", 1)->key());
  transfer("u1", "1000000000000000000", "eth-native", {{"username", "alice"}, {"packID", "7"}});
  const auto params = paramsOf("wallet_getSuggestedRoutesAsync");
  ASSERT_EQ(params.size(), 1u);
  EXPECT_EQ(params[0], R"([{"uuid":"u1","sendType":0,"addrFrom":")" + std::string(kAccountA) + R"(","addrTo":")" +
                           kAccountB + R"(","amountIn":"0xde0b6b3a7640000","amountOut":"0x0","tokenKey":")" + eth +
                           R"(","tokenIDIsOwnerToken":false,"toTokenKey":")" + eth +
                           R"(","fromChainID":1,"toChainID":1,"gasFeeMode":0,"slippagePercentage":0.5,"routeOrder":"",)"
                           R"("communityRouteInputParams":null,"username":")" +
                           wallet_common::normalizeEnsName("alice") + R"(","packID":"7"}])");
  EXPECT_EQ(transactions->pendingRequestUuid(), "u1");
  EXPECT_TRUE(ready().empty());

  // A collectible goes as it is, both keys, without a token lookup.
  transactions->suggestedRoutes("u2", SendType::ERC1155Transfer, kAccountA, kAccountB, "1-0xnft-5", false, "1", "",
                                "", 1, 1, 0, "", {});
  const auto second = ordered_json::parse(paramsOf("wallet_getSuggestedRoutesAsync").at(1))[0];
  EXPECT_EQ(second["tokenKey"], "1-0xnft-5");
  EXPECT_EQ(second["toTokenKey"], "1-0xnft-5");
  EXPECT_EQ(second["sendType"], 7);

  // An amount left empty is sent as 0, for the router to compute.
  transfer("u3", "");
  ASSERT_EQ(paramsOf("wallet_getSuggestedRoutesAsync").size(), 3u);
  const auto third = ordered_json::parse(paramsOf("wallet_getSuggestedRoutesAsync").at(2))[0];
  EXPECT_EQ(third["amountIn"], "0x0");
  EXPECT_EQ(third["amountOut"], "0x0");
}

TEST_F(RoutesTest, RequestsThatFailBeforeTheBackendReportMinusOne) {
  struct Case {
    std::function<void()> request;
    std::string description;
  };
  const Case cases[] = {
      // An amount that is no number is no transfer of 0.
      {[this] { transfer("b", "abc"); }, "invalid amount"},
      {[this] { transfer("c", "12x"); }, "invalid amount"},
      {[this] { transfer("d", "5", "nope"); }, "no token (from) found for group key: nope and chain id: 1"},
      {[this] { transfer("e", "5", "eth-native", {{"foo", "bar"}}); }, "Invalid key in extraParamsTable"},
      {[this] {
         transactions->suggestedRoutes("f", SendType::Transfer, kAccountA, kAccountB, "eth-native", false, "5",
                                       "nope", "", 1, 10, 0, "", {});
       },
       "no token (to) found for group key: nope and chain id: 10"},
  };
  for (const auto& c : cases) {
    kept.clear();
    c.request();
    const auto reports = ready();
    ASSERT_EQ(reports.size(), 1u) << c.description;
    EXPECT_EQ(reports[0]->errCode, "-1");
    EXPECT_NE(reports[0]->errDescription.find(c.description), std::string::npos) << reports[0]->errDescription;
    EXPECT_EQ(reports[0]->uuid, transactions->pendingRequestUuid());
    EXPECT_TRUE(reports[0]->suggestedRoutes->best.empty());
  }
  EXPECT_TRUE(fake_backend::requests("wallet_getSuggestedRoutesAsync").empty());
  EXPECT_TRUE(logged("suggestedRoutes"));

  // A backend refusal takes the same road.
  kept.clear();
  fake_backend::scriptError("wallet_getSuggestedRoutesAsync", -32000, "router busy");
  transfer("g", "5");
  ASSERT_EQ(ready().size(), 1u);
  EXPECT_NE(ready()[0]->errDescription.find("router busy"), std::string::npos);
}

TEST_F(RoutesTest, OnlyAnswersToThePendingRequestAreDelivered) {
  const auto path = ordered_json::array({routerPath(1, 1, "Transfer", "0x1", "0x1")});
  // Before any request the pending uuid is empty: an answer with an empty uuid matches it,
  // another one does not.
  routes("x", path);
  EXPECT_TRUE(ready().empty());
  routes("", path);
  ASSERT_EQ(ready().size(), 1u);
  EXPECT_EQ(ready()[0]->uuid, "");
  kept.clear();
  transfer("u1", "1");
  transfer("u2", "1");
  routes("", path);
  routes("u1", path);
  EXPECT_TRUE(ready().empty());
  routes("u2", path);
  ASSERT_EQ(ready().size(), 1u);
  EXPECT_EQ(ready()[0]->uuid, "u2");
  // Stopping changes nothing pending; a late answer still counts.
  fake_backend::script("wallet_stopSuggestedRoutesAsyncCalculation", "null");
  transactions->stopSuggestedRoutesAsyncCalculation();
  routes("u2", path);
  EXPECT_EQ(ready().size(), 2u);
  EXPECT_EQ(paramsOf("wallet_stopSuggestedRoutesAsyncCalculation"), (std::vector<std::string>{"[]"}));
}

TEST_F(RoutesTest, TwoPathsAreOrderedTogetherWithTheirTotals) {
  transfer("u1", "3");
  ordered_json route = ordered_json::array({routerPath(10, 1, "Hop", "0x2", "0xa"), routerPath(1, 1, "Transfer", "0x1", "0xb")});
  route[0]["TxL1Fee"] = "0x3b9aca00";  // 1 gwei on the bridge path
  route[0]["TxEstimatedTime"] = 301;
  routes("u1", route, R"(,"UpdatedPrices":{"ETH":2000.5})");
  ASSERT_EQ(ready().size(), 1u);
  const auto& args = *ready()[0];
  const auto& s = *args.suggestedRoutes;
  ASSERT_EQ(s.best.size(), 2u);
  ASSERT_EQ(s.bestRoute.size(), 2u);
  // The chain-1 path first in both lists, each with its own fees.
  EXPECT_EQ(s.best[0]->fromNetwork.chainId, 1);
  EXPECT_EQ(s.bestRoute[0]->fromChain.chainId, 1);
  EXPECT_EQ(s.bestRoute[0]->txFee, UInt256(0xb));
  EXPECT_EQ(s.bestRoute[1]->txFee, UInt256(0xa));
  EXPECT_EQ(args.bestRoute, s.bestRoute);
  EXPECT_TRUE(s.best[0]->isFirstSimpleTx);
  EXPECT_FALSE(s.best[1]->isFirstSimpleTx);
  EXPECT_FALSE(s.best[0]->isFirstBridgeTx);
  EXPECT_TRUE(s.best[1]->isFirstBridgeTx);
  EXPECT_DOUBLE_EQ(s.best[0]->gasFees->maxFeePerGasM, 2.0);
  EXPECT_DOUBLE_EQ(s.best[1]->gasFees->l1GasFee, 1.0);
  // 2 gwei x 21000 per path, plus 1 gwei of L1 fee.
  EXPECT_NEAR(s.gasTimeEstimate->totalFeesInNativeCrypto, 2 * 0.000042 + 0.000000001, 1e-15);
  EXPECT_EQ(s.gasTimeEstimate->totalTime, 1 + 7);
  EXPECT_EQ(s.amountToReceive, UInt256(3));
  ASSERT_EQ(s.toNetworks.size(), 1u);
  EXPECT_EQ(s.toNetworks[0]->chainId, 1);
  EXPECT_EQ(s.toNetworks[0]->amountOut, UInt256(3));
  EXPECT_EQ(s.rawPaths, route.dump());
  EXPECT_EQ(args.sendType, SendType::Transfer);
  EXPECT_TRUE(args.costPerPath.empty());
  EXPECT_EQ(seenCount("tokensMarketValuesUpdated"), 1u);
  // The same prices again change nothing; one new key changes the table once.
  routes("u1", route, R"(,"UpdatedPrices":{"ETH":2000.5})");
  EXPECT_EQ(seenCount("tokensMarketValuesUpdated"), 1u);
  routes("u1", route, R"(,"UpdatedPrices":{"ETH":2000.5,"DAI":1})");
  EXPECT_EQ(seenCount("tokensMarketValuesUpdated"), 2u);
}

TEST_F(RoutesTest, TimeClassesAtTheirBounds) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 0},   {-5, 0},  {29, 1},  {30, 2},  {59, 2}, {60, 3},
                                                         {179, 4}, {239, 5}, {240, 6}, {300, 6}, {301, 7}};
  for (const auto& [seconds, expected] : cases) EXPECT_EQ(transaction::timeClass(seconds, 0, 0), expected) << seconds;
  EXPECT_EQ(transaction::timeClass(INT64_MAX, INT64_MAX, 1), 7);
  EXPECT_EQ(transaction::timeClass(10, 10, 10), 2);
}

TEST_F(RoutesTest, FeesOfATokenWithoutDecimalsAndOfAPathThatCannotBeRead) {
  transfer("u1", "1");
  ordered_json whole = routerPath(1, 1, "Transfer", "0x1", "0x0");
  whole["FromToken"]["decimals"] = 0;
  whole["TxTokenFees"] = "0xa";
  whole["TxBonderFees"] = "0x5";
  ordered_json unread = routerPath(10, 10, "Transfer", "0x1", "0x0");
  unread["FromToken"]["decimals"] = 100;
  unread["TxL1Fee"] = "0x3b9aca00";
  routes("u1", ordered_json::array({whole, unread}));
  ASSERT_EQ(ready().size(), 1u);
  const auto& best = ready()[0]->suggestedRoutes->best;
  ASSERT_EQ(best.size(), 2u);
  // Whole units: 10 + 5, not tenths.
  EXPECT_DOUBLE_EQ(best[0]->tokenFees, 15.0);
  EXPECT_EQ(best[0]->bonderFees, "5");
  // The path whose decimals do not convert keeps what was read before them: its fee
  // levels and its L1 fee count, its gas amount was never read.
  ASSERT_NE(best[1]->gasFees, nullptr);
  EXPECT_EQ(best[1]->gasAmount, 0u);
  EXPECT_NEAR(ready()[0]->suggestedRoutes->gasTimeEstimate->totalFeesInNativeCrypto, 0.000042 + 0.000000001, 1e-15);
  EXPECT_TRUE(logged("Error converting to old path"));
  EXPECT_TRUE(logged("invalid decimals"));
}

// A route that cannot be read is delivered without paths and says so, unless the router
// gave an error of its own; a route that is null or an object is a reply without paths
// that carries the router's error, and no reading failure.
TEST_F(RoutesTest, AnUnreadableRouteIsDeliveredWithoutPaths) {
  ordered_json bad = routerPath(1, 1, "Transfer", "0x1", "0x0");
  bad["AmountIn"] = "0xzz";
  struct Case {
    const char* name;
    ordered_json route;
    const char* extra;
    const char* code;
    const char* description;
    bool failureLogged;
  };
  const std::vector<Case> cases = {
      {"amounts that do not read", ordered_json::array({routerPath(1, 1, "Transfer", "0x1", "0x0"), bad}), "", "-1",
       "the route could not be read", true},
      {"a path that is no object", ordered_json::array({5}), "", "-1", "the route could not be read", true},
      {"with the router's own error", ordered_json::array({bad}), R"(,"ErrorResponse":{"code":"WR-1","details":"no"})",
       "WR-1", "no", true},
      {"a null route", nullptr, R"(,"ErrorResponse":{"code":"WR-9","details":"d"})", "WR-9", "d", false},
      {"an object", ordered_json{{"a", 1}}, R"(,"ErrorResponse":{"code":"WR-9","details":"d"})", "WR-9", "d", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kept.clear();
    clearConsole();
    transfer("u1", "1");
    routes("u1", c.route, c.extra);
    ASSERT_EQ(ready().size(), 1u);
    EXPECT_TRUE(ready()[0]->suggestedRoutes->best.empty());
    EXPECT_TRUE(ready()[0]->bestRoute.empty());
    EXPECT_EQ(ready()[0]->errCode, c.code);
    EXPECT_EQ(ready()[0]->errDescription, c.description);
    EXPECT_EQ(logged("Error parsing best route: "), c.failureLogged) << console();
  }
  kept.clear();
  routes("u1", ordered_json::array(), R"(,"ErrorResponse":{"code":"WR-2","details":"insufficient balance"})");
  ASSERT_EQ(ready().size(), 1u);
  EXPECT_EQ(ready()[0]->errCode, "WR-2");
  EXPECT_EQ(ready()[0]->errDescription, "insufficient balance");
  EXPECT_EQ(ready()[0]->suggestedRoutes->gasTimeEstimate->totalTime, 0);
}

TEST_F(RoutesTest, CommunityRoutesCarryTheirFeeTotals) {
  transactions->suggestedCommunityRoutes("c1", SendType::CommunityDeployOwnerToken, 1, kAccountA, "0xcomm", "0xsigner",
                                         {"0x1"}, {kAccountB}, {ordered_json{{"amount", "0x1"}}}, "sig", nullptr,
                                         nullptr, ordered_json{{"name", "T"}});
  const auto request = ordered_json::parse(paramsOf("wallet_getSuggestedRoutesAsync").at(0))[0];
  EXPECT_EQ(request["addrTo"], "0x0000000000000000000000000000000000000000");
  EXPECT_EQ(request["amountIn"], "0x0");
  EXPECT_EQ(request["communityRouteInputParams"].dump(),
            R"({"communityID":"0xcomm","signerPubKey":"0xsigner","tokenIds":["0x1"],"walletAddresses":[")" +
                std::string(kAccountB) +
                R"("],"tokenDeploymentSignature":"sig","ownerTokenParameters":null,"masterTokenParameters":null,)"
                R"("deploymentParameters":{"name":"T"},"transferDetails":[{"amount":"0x1"}]})");

  ordered_json path = routerPath(1, 1, "CommunityDeployOwnerToken", "0x0", "0x2386f26fc10000");  // 0.01 ETH
  path["UsedContractAddress"] = "0xcontract";
  routes("c1", ordered_json::array({path, path}));
  ASSERT_EQ(ready().size(), 1u);
  const auto& args = *ready()[0];
  ASSERT_EQ(args.costPerPath.size(), 2u);
  EXPECT_EQ(args.costPerPath[0].contractUniqueKey, "1_0xcontract");
  EXPECT_DOUBLE_EQ(args.costPerPath[0].nativeCryptoFee->amount(), 0.01);
  EXPECT_EQ(args.costPerPath[0].nativeCryptoFee->symbol(), "ETH");
  ASSERT_TRUE(args.totalNative && args.totalFiat);
  EXPECT_DOUBLE_EQ(args.totalNative->amount(), 0.02);
  EXPECT_EQ(args.totalFiat->tokenKey(), "");

  kept.clear();
  routes("c1", ordered_json::array());
  ASSERT_EQ(ready().size(), 1u);
  EXPECT_TRUE(ready()[0]->costPerPath.empty());
  EXPECT_DOUBLE_EQ(ready()[0]->totalNative->amount(), 0.0);
}

}  // namespace
