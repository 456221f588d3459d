// The local backend's rows for the wrapper calls of the backend bridge: every one
// answers a well-formed result on its main road and a params error on bad input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

using local_backend_test::take;

// Sends raw JSON-RPC requests through CallPrivateRPC and checks the parsed replies. One test walks
// a table of good calls and compares each result as text; the other expects the params error for
// malformed ones. The params text is spliced into the request unescaped, so it must already be
// valid JSON. Table rows run in order on one profile, so a row can depend on what earlier ones
// stored.
json call(const std::string& method, const std::string& params) {
  std::string request = R"({"jsonrpc":"2.0","id":3,"method":")" + method + R"(","params":)" + params + "}";
  return json::parse(take(CallPrivateRPC(request.data())));
}

class CallsMethods : public local_backend_test::LoggedInProfile {
 protected:
  CallsMethods() : LoggedInProfile("veltrix-calls", "0x" + std::string(64, 'c')) {}
};

TEST_F(CallsMethods, MainRoadsAnswerResults) {
  // The permission rows at the end form a chain: add, read, add again for the same dapp and
  // address with an empty list, read, delete, read. The second add replaces the first entry, and
  // the last read finds nothing, so these rows must keep their order. In the time rows the second
  // parameter is the legacy gas price and the third the maximum fee. A 1.5 gwei maximum with a 1
  // gwei fourth value still gives 60, so the two are not summed. The row with 2^64 must give 5;
  // cut to 64 bits it would be 0 and give 60.
  struct Case {
    const char* method;
    const char* params;
    const char* result;
  } cases[] = {
      {"accounts_getTokenPreferences", "[]", "[]"},
      {"wallet_getHourlyMarketValues", R"(["ETH","usd",168,1])", "[]"},
      {"wallet_getDailyMarketValues", R"(["ETH","usd",1,true,12])", "[]"},
      {"ens_getName", R"([1,"0xab"])", "null"},
      {"zephelext_deleteSavedAddress", R"(["0xab",false])", "null"},
      {"zephelext_activityCenterNotifications", R"([{"cursor":"","limit":20,"activityTypes":[3],"readType":3}])",
       R"({"cursor":"","notifications":[]})"},
      {"zephelext_activityCenterNotificationsCount", R"([{"activityTypes":[3,29],"readType":2}])", R"({"3":0,"29":0})"},
      {"zephelext_emojiReactionsByChatID", R"(["chat","",20])", "[]"},
      {"zephelext_emojiReactionsByChatIDMessageID", R"(["chat","m"])", "[]"},
      {"settings_notificationsGetExGlobalMentions", R"(["chat"])", R"("SendAlerts")"},
      {"settings_notificationsGetExOtherMessages", R"(["chat"])", R"("TurnOff")"},
      {"eth_estimateGas", R"([1,{"to":"0xab"}])", R"("0x5208")"},
      // The time follows the fee level, as the route paths give it: 1.5 gwei (low) 60 s,
      // 2 gwei (medium) 15 s, 3 gwei (high) 5 s; a legacy gas price counts the same.
      {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0x77359400","0x0"])", "15"},
      {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0x59682f00","0x3b9aca00"])", "60"},
      {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0xb2d05e00","0x0"])", "5"},
      {"wallet_getTransactionEstimatedTimeV2", R"([10,"0xb2d05e00","0x0","0x0"])", "5"},
      {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0x9502f900","0x0"])", "15"},
      {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0x0","0x0"])", "60"},
      {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0x10000000000000000","0x0"])", "5"},
      {"wallet_setCustomTxDetails", R"([{"routerInputParamsUuid":"u","pathName":"p","chainID":1},{"gasFeeMode":3}])",
       "null"},
      {"permissions_addDappPermissions", R"([{"dapp":"d","address":"0x1","permissions":["web3"]}])", "null"},
      {"permissions_getDappPermissions", "[]", R"([{"dapp":"d","address":"0x1","permissions":["web3"]}])"},
      {"permissions_addDappPermissions", R"([{"dapp":"d","address":"0x1","permissions":[]}])", "null"},
      {"permissions_getDappPermissions", "[]", R"([{"dapp":"d","address":"0x1","permissions":[]}])"},
      {"permissions_deleteDappPermissionsByNameAndAddress", R"(["d","0x1"])", "null"},
      {"permissions_getDappPermissions", "[]", "[]"},
  };
  for (const auto& c : cases) {
    const auto reply = call(c.method, c.params);
    ASSERT_TRUE(reply.contains("result")) << c.method << ": " << reply.dump();
    // Compares compact text, and ordered_json keeps keys as they were written, so key order and
    // spacing in the expected strings matter.
    EXPECT_EQ(reply["result"].dump(), c.result) << c.method;
  }
  // Copies the result out, because the reply it belongs to is a temporary.
  const auto fees = call("wallet_getSuggestedFees", "[1]")["result"];
  // A decimal string in gwei, in line with the 2 gwei medium level of the time rows.
  EXPECT_EQ(fees["maxFeePerGasMedium"], "2");
  EXPECT_EQ(fees["eip1559Enabled"], true);
}

TEST_F(CallsMethods, RouteRequestIsAcceptedAndBadInputIsAParamsError) {
  EXPECT_EQ(call("wallet_getSuggestedRoutesAsync", R"([{"uuid":"u-1","sendType":0}])")["result"], nullptr);
  // The rows cover a missing field, a null entry, too few parameters, bad hex digits, a number
  // text without "0x", and a JSON number where a hex string belongs.
  for (const auto& [method, params] : std::initializer_list<std::pair<const char*, const char*>>{
           {"wallet_getSuggestedRoutesAsync", "[{}]"},
           {"permissions_addDappPermissions", "[null]"},
           {"permissions_addDappPermissions", R"([{"dapp":"d"}])"},
           {"zephelext_deleteSavedAddress", R"(["0xab"])"},
           {"ens_getName", "[1]"},
           {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0","0xZZ","0x0"])"},
           {"wallet_getTransactionEstimatedTimeV2", R"([1,"15","0x0","0x0"])"},
           {"wallet_getTransactionEstimatedTimeV2", R"([1,"0x0",2000000000,"0x0"])"}}) {
    // -32602 is JSON-RPC's "invalid params" code. A reply without an error compares as null here,
    // so it fails the check instead of throwing.
    EXPECT_EQ(call(method, params)["error"]["code"], -32602) << method << params;
  }
  // An unknown message is no error: the answer is null.
  EXPECT_EQ(call("zephelext_messageByMessageID", R"(["m"])")["result"], nullptr);
}

}  // namespace
