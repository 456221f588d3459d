// Route requests and custom path fees: the exact members and their order, the
// extra parameter keys, and what the callers get back from the backend's answer.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

#include "services/backend_calls/router_calls.h"
#include "core/errors.h"
#include "tests/services/backend_calls/backend_calls_fixture.h"
#include "tests/core/utils/error_message.h"

namespace {

using namespace backend_calls;
using Json = nlohmann::ordered_json;

// Builds a baseline route request whose JSON text is kTransferMembers, so a change to one needs
// the same change to the other. The tests alter one aspect of it, such as extra keys, community
// data or slippage, and compare the text that goes out. buildRouterInputParams returns an empty
// optional for an unaccepted extra key, which suggestedRoutesAsync turns into an RpcException
// before sending. Both sending calls return "" on success and raise RpcException for a backend
// error.
RouterInputParams transfer() {
  RouterInputParams p;
  p.uuid = "u-1";
  p.sendType = 1;
  p.addrFrom = "0xfrom";
  p.addrTo = "0xto";
  p.amountIn = "0xde0b6b3a7640000";
  p.amountOut = "0x0";
  p.tokenKey = "ETH";
  p.tokenIDIsOwnerToken = false;
  p.toTokenKey = "";
  p.fromChainID = 1;
  p.toChainID = 10;
  p.slippagePercentage = 0.5;
  p.routeOrder = "";
  return p;
}

// Has no surrounding braces, so a test can append further members before closing the object. The
// gasFeeMode of 0 is the default of a field that transfer() leaves alone.
const std::string kTransferMembers =
    R"("uuid":"u-1","sendType":1,"addrFrom":"0xfrom","addrTo":"0xto","amountIn":"0xde0b6b3a7640000",)"
    R"("amountOut":"0x0","tokenKey":"ETH","tokenIDIsOwnerToken":false,"toTokenKey":"","fromChainID":1,)"
    R"("toChainID":10,"gasFeeMode":0,"slippagePercentage":0.5,"routeOrder":"","communityRouteInputParams":null)";

TEST_F(BackendCalls, RouteRequestHasTheFifteenMembersInOrder) {
  // A result of null means the request was accepted, and the caller sees that as an empty text.
  fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
  EXPECT_EQ(suggestedRoutesAsync(transfer()), "");
  ASSERT_EQ(fake_backend::requests().size(), 1u);
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("wallet_getSuggestedRoutesAsync", "[{" + kTransferMembers + "}]"));
}

TEST_F(BackendCalls, AcceptedExtraParamsFollowInTheirOrder) {
  fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
  auto p = transfer();
  // The extra members must follow in the order of this table. Sorted keys would put packID first
  // and fail the comparison.
  p.extraParamsTable = {{"username", "alice.veltrix.eth"}, {"publicKey", "0x04ab"}, {"packID", "7"}};
  EXPECT_EQ(suggestedRoutesAsync(p), "");
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("wallet_getSuggestedRoutesAsync",
                            "[{" + kTransferMembers +
                                R"(,"username":"alice.veltrix.eth","publicKey":"0x04ab","packID":"7"}])"));
}

TEST_F(BackendCalls, AnUnacceptedExtraKeySendsNothing) {
  // Some of these differ from an accepted key only in upper and lower case. "amountIn" is a
  // regular member of the request and is refused as an extra one.
  for (const char* key : {"Username", "packId", "publickey", "amountIn", "", "other"}) {
    fake_backend::reset();
    auto p = transfer();
    // The refused key stands between two accepted ones, so the whole request must be rejected and
    // not merely sent without that key.
    p.extraParamsTable = {{"username", "bob"}, {key, "x"}, {"packID", "1"}};
    EXPECT_FALSE(buildRouterInputParams(p, nullptr).has_value()) << key;
    EXPECT_EQ(errorMessageOf<RpcException>([&] { suggestedRoutesAsync(p); }), "Invalid key in extraParamsTable") << key;
    EXPECT_TRUE(fake_backend::requests().empty()) << key;
  }
}

TEST(RouterParams, ExtraKeysAreExactlyTheThree) {
  EXPECT_TRUE(isValidExtraParamKey("packID"));
  EXPECT_TRUE(isValidExtraParamKey("username"));
  EXPECT_TRUE(isValidExtraParamKey("publicKey"));
  // The match is exact: a trailing space, a mere beginning of a key or the name of a regular
  // member is not enough.
  for (const char* key : {"PackID", "packID ", "user", "", "uuid"}) EXPECT_FALSE(isValidExtraParamKey(key)) << key;
}

TEST(RouterParams, CommunityParametersAndSlippageValues) {
  auto p = transfer();
  const Json community = Json::parse(R"({"communityID":"0xc","transferDetails":[{"amount":"0x1"}]})");
  const auto built = buildRouterInputParams(p, community);
  ASSERT_TRUE(built.has_value());
  ASSERT_TRUE(built->is_array());
  ASSERT_EQ(built->size(), 1u);
  // The community data fills the member that is otherwise null, so the count stays at 15.
  EXPECT_EQ((*built)[0].size(), 15u);
  EXPECT_EQ((*built)[0]["communityRouteInputParams"], community);

  struct Case {
    double slippage;
    const char* text;
  };
  // JSON has no number for NaN or the infinities, and the library's own output for them would be
  // null. They therefore have to be turned into strings first. Zero keeps its decimal point as
  // "0.0".
  for (const Case c : {Case{0.5, "0.5"}, Case{0.0, "0.0"}, Case{std::nan(""), R"("nan")"},
                       Case{std::numeric_limits<double>::infinity(), R"("inf")"},
                       Case{-std::numeric_limits<double>::infinity(), R"("-inf")"}}) {
    p.slippagePercentage = c.slippage;
    EXPECT_EQ((*buildRouterInputParams(p, nullptr))[0]["slippagePercentage"].dump(), c.text);
  }
}

TEST_F(BackendCalls, RouteRequestFailuresReachTheCallerWithoutARoute) {
  fake_backend::scriptError("wallet_getSuggestedRoutesAsync", -32000, "no routes");
  // The match is exact, including the line breaks at both ends and the space before the closing
  // bracket.
  EXPECT_EQ(errorMessageOf<RpcException>([] { suggestedRoutesAsync(transfer()); }),
            "\nveltrixd error [methodName:wallet_getSuggestedRoutesAsync, code:-32000, message:no routes ]\n");
  // A reply that does not read as an envelope is an error too, never an accepted request.
  fake_backend::scriptReply("wallet_getSuggestedRoutesAsync", std::string(R"({"jsonrpc":"2.0","id":1,"result":{"routes":[)"));
  // This reply breaks off in the middle of its result. The call must not return "", since that
  // would read as an accepted request.
  EXPECT_THROW(suggestedRoutesAsync(transfer()), RpcException);
  fake_backend::scriptReply("wallet_getSuggestedRoutesAsync", std::string("not json"));
  EXPECT_THROW(suggestedRoutesAsync(transfer()), RpcException);
}

TEST_F(BackendCalls, CustomTxDetailsPathMembersDependOnFlagAndCommunity) {
  fake_backend::script("wallet_setCustomTxDetails", "null");
  CustomTxDetails d;
  d.nonce = 7;
  d.gasAmount = 21000;
  d.gasPrice = "0x3b9aca00";
  d.maxFeesPerGas = "0x77359400";
  d.priorityFee = "0x1";
  d.routerInputParamsUuid = "u-1";
  d.pathName = "Transfer";
  d.chainID = 10;
  // The fee part is the second parameter and stays the same in all three requests below. Its
  // gasFeeMode of 3 is the default of CustomTxDetails, as the test does not set it.
  const std::string fee =
      R"({"gasFeeMode":3,"nonce":7,"gasAmount":21000,"gasPrice":"0x3b9aca00","maxFeesPerGas":"0x77359400","priorityFee":"0x1"})";

  // With the flag false and no community id, the path object has three members and neither
  // optional one.
  EXPECT_EQ(rpcSetCustomTxDetails(d), "");
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("wallet_setCustomTxDetails",
                            R"([{"routerInputParamsUuid":"u-1","pathName":"Transfer","chainID":10},)" + fee + "]"));

  d.isApprovalTx = true;
  d.communityID = "0xc0";
  EXPECT_EQ(rpcSetCustomTxDetails(d), "");
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("wallet_setCustomTxDetails",
                            R"([{"routerInputParamsUuid":"u-1","pathName":"Transfer","chainID":10,)"
                            R"("isApprovalTx":true,"communityID":"0xc0"},)" + fee + "]"));

  // A false flag leaves isApprovalTx out instead of sending false. The community id remains from
  // the step before, which shows that the two members are independent.
  d.isApprovalTx = false;
  EXPECT_EQ(rpcSetCustomTxDetails(d), "");
  EXPECT_EQ(fake_backend::requests().back(),
            expectedRequest("wallet_setCustomTxDetails",
                            R"([{"routerInputParamsUuid":"u-1","pathName":"Transfer","chainID":10,"communityID":"0xc0"},)" +
                                fee + "]"));

  // The same call that has just succeeded must now raise, so the error text cannot come from the
  // details passed in.
  fake_backend::scriptError("wallet_setCustomTxDetails", -32602, "bad fee");
  EXPECT_EQ(errorMessageOf<RpcException>([&] { rpcSetCustomTxDetails(d); }),
            "\nveltrixd error [methodName:wallet_setCustomTxDetails, code:-32602, message:bad fee ]\n");
}

}  // namespace
