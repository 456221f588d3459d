// The JSON-RPC wrappers: exact request texts, replies handed back unchanged and
// backend errors raised as RpcException naming the method, code and message.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <string>

#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/collectible_calls.h"
#include "services/backend_calls/community_token_calls.h"
#include "services/backend_calls/dapp_permission_calls.h"
#include "services/backend_calls/ens_calls.h"
#include "services/backend_calls/messages_calls.h"
#include "services/backend_calls/saved_address_calls.h"
#include "services/backend_calls/settings_calls.h"
#include "services/backend_calls/token_calls.h"
#include "services/backend_calls/wallet_calls.h"
#include "core/errors.h"
#include "core/rpc/rpc_response.h"
#include "tests/services/backend_calls/backend_calls_fixture.h"
#include "tests/core/utils/error_message.h"

namespace {

using namespace backend_calls;
using Json = nlohmann::ordered_json;

// Pairs a wrapper call with the method name and the parameter text it must produce, so one table
// drives three tests: the exact request, a backend error and an unreadable reply. A row added to
// wrapperCases is therefore covered by all three without further code. Each round resets the fake
// backend first, which keeps its request and free counts down to a single wrapper. The wrappers
// add no meaning to a reply, so one scripted result serves them all.
struct WrapperCase {
  const char* method;
  const char* params;  // the params array as it must go out
  std::function<records::rpc::RpcResponse()> call;
};

// Builds the table afresh for each test and returns it by value. The calls are stored unexecuted
// and run only inside the loops, after the fake backend has been reset and scripted for that row.
std::vector<WrapperCase> wrapperCases() {
  // 10^30 + 7 does not fit into 64 bits, so the row using it shows that a token id goes out as a
  // decimal string with all its digits. The lambda captures this value by copy because the local
  // variable is gone by the time the call runs.
  const collectibles::CollectibleUniqueID bigToken{{10, "0xAbC"}, UInt256::pow10(30) + 7};
  // A null request pointer goes out as [null], not as an empty parameter list, and empty lists
  // stay []. getHourlyMarketValues is called with two arguments but sends four, so 168 and 1 come
  // from the wrapper itself. The token notification's last argument is JSON text that must stay a
  // string, with its quotes escaped, and not become an object. The emoji is sent as its raw UTF-8
  // bytes. Negative numbers, the largest 32-bit integer and a null inside the transaction object
  // must all pass through unchanged.
  return {
      {"accounts_getTokenPreferences", "[]", [] { return accountsGetTokenPreferences(); }},
      {"zephelext_activityCenterNotificationsCount", "[null]",
       [] { return getActivityCenterNotificationsCount(nullptr); }},
      {"zephelext_activityCenterNotificationsCount", R"([{"activityTypes":[],"readType":2}])",
       [] { return getActivityCenterNotificationsCount(std::make_shared<ActivityCenterCountRequest>(
                ActivityCenterCountRequest{{}, 2})); }},
      {"zephelext_activityCenterNotificationsCount", R"([{"activityTypes":[3,4,29],"readType":3}])",
       [] { return getActivityCenterNotificationsCount(std::make_shared<ActivityCenterCountRequest>(
                ActivityCenterCountRequest{{3, 4, 29}, 3})); }},
      {"zephelext_activityCenterNotifications", R"([{"cursor":"","limit":50,"activityTypes":[5,11],"readType":1}])",
       [] { return getActivityCenterNotifications(std::make_shared<ActivityCenterNotificationsRequest>(
                ActivityCenterNotificationsRequest{"", 50, {5, 11}, 1})); }},
      {"zephelext_activityCenterNotifications", "[null]", [] { return getActivityCenterNotifications(nullptr); }},
      {"wallet_getTransactionEstimatedTimeV2", R"([11155111,"0x0","0x3b9aca00","0x0"])",
       [] { return getTransactionEstimatedTimeV2(11155111, "0x0", "0x3b9aca00", "0x0"); }},
      {"wallet_getHourlyMarketValues", R"(["1-0xabc","usd",168,1])",
       [] { return getHourlyMarketValues("1-0xabc", "usd"); }},
      {"wallet_getDailyMarketValues", R"(["ETH","eur",1,true,12])",
       [] { return getDailyMarketValues("ETH", "eur", 1, true, 12); }},
      {"wallet_getDailyMarketValues", R"(["","",0,false,-1])", [] { return getDailyMarketValues("", "", 0, false, -1); }},
      {"ens_getName", R"([1,"0x00ab"])", [] { return getEnsName(1, "0x00ab"); }},
      {"zephelext_deleteSavedAddress", R"(["0xab",false])", [] { return rpcDeleteSavedAddress("0xab", false); }},
      {"zephelext_deleteSavedAddress", R"(["0xab",true])", [] { return rpcDeleteSavedAddress("0xab", true); }},
      {"permissions_addDappPermissions", R"([{"dapp":"Uni \"swap\"","address":"0x1","permissions":["web3","x"]}])",
       [] { return addDappPermissions(std::make_shared<DappPermissionsEntry>(
                DappPermissionsEntry{"Uni \"swap\"", "0x1", {"web3", "x"}})); }},
      {"permissions_addDappPermissions", "[null]", [] { return addDappPermissions(nullptr); }},
      {"permissions_deleteDappPermissionsByNameAndAddress", R"(["dapp","0x2"])",
       [] { return deleteDappPermissionsByNameAndAddress("dapp", "0x2"); }},
      {"zephelext_emojiReactionsByChatIDMessageID", R"(["chat","msg"])",
       [] { return getEmojiReactionsByChatIDMessageID("chat", "msg"); }},
      {"zephelext_emojiReactionsByChatID", R"(["chat","",20])", [] { return getEmojiReactionsByChatID("chat", "", 20); }},
      {"zephelext_sendEmojiReaction", "[\"chat\",\"msg\",\"\xf0\x9f\x91\x8d\"]",
       [] { return sendEmojiReaction("chat", "msg", "\xf0\x9f\x91\x8d"); }},
      {"zephelext_sendEmojiReactionRetraction", R"(["r1"])", [] { return sendEmojiReactionRetraction("r1"); }},
      {"zephelext_markMessageAsUnread", R"(["chat","msg"])", [] { return rpcMarkMessageAsUnread("chat", "msg"); }},
      {"zephelext_messageByMessageID", R"(["msg"])", [] { return getMessageByMessageID("msg"); }},
      {"newsfeed_enabled", "[]", [] { return newsfeedEnabled(); }},
      {"newsfeed_notificationsEnabled", "[]", [] { return newsfeedNotificationsEnabled(); }},
      {"newsfeed_rSSEnabled", "[]", [] { return newsfeedRSSEnabled(); }},
      {"settings_notificationsGetExGlobalMentions", R"(["0xcommunity"])",
       [] { return notificationsGetExGlobalMentions("0xcommunity"); }},
      {"settings_notificationsGetExOtherMessages", R"([""])", [] { return notificationsGetExOtherMessages(""); }},
      {"wallet_getSuggestedFees", "[10]", [] { return getSuggestedFees(10); }},
      {"eth_estimateGas", R"([1,{"to":"0x1","value":"0x0","data":null}])",
       [] { return estimateGas(1, Json::parse(R"({"to":"0x1","value":"0x0","data":null})", nullptr, true, false)); }},
      {"wallet_getCollectiblesByUniqueIDAsync",
       R"([-3,[{"contractID":{"chainID":10,"address":"0xAbC"},"tokenID":"1000000000000000000000000000007"}],2])",
       [bigToken] { return getCollectiblesByUniqueIDAsync(-3, {bigToken}, 2); }},
      {"wallet_getCollectiblesByUniqueIDAsync", "[2147483647,[],255]",
       [] { return getCollectiblesByUniqueIDAsync(std::numeric_limits<std::int32_t>::max(), {}, 255); }},
      {"wallet_fetchCollectionSocialsAsync", R"([{"chainID":1,"address":"0xdef"}])",
       [] { return fetchCollectionSocialsAsync({1, "0xdef"}); }},
      {"zephelext_registerLostOwnershipNotification", R"([""])", [] { return registerLostOwnershipNotification(""); }},
      {"zephelext_registerOwnerTokenReceivedNotification", R"(["0xc"])",
       [] { return registerOwnerTokenReceivedNotification("0xc"); }},
      {"zephelext_registerReceivedCommunityTokenNotification", R"(["0xc",true,"{\"chainId\":1}"])",
       [] { return registerReceivedCommunityTokenNotification("0xc", true, R"({"chainId":1})"); }},
      {"communitytokens_remainingSupply", R"([11155111,"0xAb"])", [] { return remainingSupply(11155111, "0xAb"); }},
      {"communitytokens_remoteDestructedAmount", R"([0,""])", [] { return remoteDestructedAmount(0, ""); }},
  };
}

TEST_F(BackendCalls, EachWrapperSendsItsMethodAndParamsExactly) {
  for (const auto& c : wrapperCases()) {
    // Several rows share a method name, so without the reset a script or a count from the row
    // before could carry over into this one.
    fake_backend::reset();
    // The object holds an array with a number and a string, so a wrapper that reshaped or
    // unwrapped the result would be noticed below.
    fake_backend::script(c.method, R"({"a":[1,"x"]})");
    const auto reply = c.call();
    // Must be an assertion that ends the test, because the next line calls back(), which is
    // undefined on an empty list.
    ASSERT_EQ(fake_backend::requests().size(), 1u) << c.method;
    EXPECT_EQ(fake_backend::requests().back(), expectedRequest(c.method, c.params)) << c.method;
    EXPECT_EQ(reply.result.dump(), R"({"a":[1,"x"]})") << c.method;
    EXPECT_EQ(reply.jsonrpc, "2.0") << c.method;
    EXPECT_FALSE(reply.error) << c.method;
    // The reply text is freed exactly once per call, neither kept nor released twice.
    EXPECT_EQ(fake_backend::freeCount(), 1u) << c.method;
  }
}

TEST_F(BackendCalls, BackendErrorsRaiseRpcExceptionWithMethodCodeAndMessage) {
  for (const auto& c : wrapperCases()) {
    fake_backend::reset();
    // Only the method name differs from row to row, so the expected message can be put together
    // from the row itself.
    fake_backend::scriptError(c.method, -32000, "no such thing");
    // The stored call is passed on without being run here, since the helper has to be the one that
    // catches the exception and returns its message.
    EXPECT_EQ(errorMessageOf<RpcException>(c.call),
              std::string("\nveltrixd error [methodName:") + c.method + ", code:-32000, message:no such thing ]\n")
        << c.method;
  }
}

TEST_F(BackendCalls, UnreadableRepliesRaiseRpcException) {
  for (const auto& c : wrapperCases()) {
    fake_backend::reset();
    // This is valid JSON with a usable result, but the additional "extra" member alone makes the
    // envelope unreadable. A reply is therefore refused as a whole and not read as far as
    // possible.
    fake_backend::scriptReply(c.method, std::string(R"({"jsonrpc":"2.0","id":1,"result":1,"extra":0})"));
    EXPECT_THROW(c.call(), RpcException) << c.method;
    // No text at all must also end in an RpcException and not in a crash or an empty response.
    fake_backend::scriptReply(c.method, std::nullopt);
    EXPECT_THROW(c.call(), RpcException) << c.method;
    // Counts only null texts handed back, so the unreadable reply before it adds nothing. The
    // wrapper passes a null reply to the free function as well.
    EXPECT_EQ(fake_backend::nullFreeCount(), 1u) << c.method;
  }
}

TEST(CollectibleValues, FetchCriteriaAndEnumNumbers) {
  // These keys are written in snake case, unlike the camel case members of the request objects
  // above, and the comparison fixes that spelling and their order.
  EXPECT_EQ(collectiblesFetchCriteriaToJson(2, 3600).dump(), R"({"fetch_type":2,"max_cache_age_seconds":3600})");
  // 255 is the top of an unsigned 8-bit range and -1 lies below zero; both must come out as given,
  // without being clamped or wrapped.
  EXPECT_EQ(collectiblesFetchCriteriaToJson(255, -1).dump(), R"({"fetch_type":255,"max_cache_age_seconds":-1})");
  EXPECT_EQ(enumNumberToJson(0).dump(), "0");
  // 200 lies above 127, where a signed 8-bit value would turn into -56. The result must also be a
  // JSON integer and not a one-character string.
  EXPECT_TRUE(enumNumberToJson(200).is_number_integer());
  EXPECT_EQ(enumNumberToJson(200).dump(), "200");
}

}  // namespace
