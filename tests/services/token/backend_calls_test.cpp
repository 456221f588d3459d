// The token registry's call functions: their params, and failures given as texts.
#include <nlohmann/json.hpp>

#include "services/token/backend_calls.h"
#include "tests/services/token/token_fixture.h"

namespace {

TEST_F(TokenServiceTest, CallsSendTheirParamsAndGiveFailuresAsTexts) {
  fake_backend::script("wallet_getTokensByKeys", "[]");
  EXPECT_EQ(token::calls::getTokensByKeys({}).error, "");
  token::calls::getTokensByKeys({"1-0xa", "10-0xb"});
  EXPECT_EQ(paramsOf("wallet_getTokensByKeys"), (std::vector<std::string>{"[[]]", R"([["1-0xa","10-0xb"]])"}));

  // A reply without a result: "no result" and no warning.
  fake_backend::onRpc("wallet_getAllTokens", [](const std::string& request) -> fake_backend::Reply {
    return R"({"jsonrpc":"2.0","id":)" + nlohmann::ordered_json::parse(request)["id"].dump() + "}";
  });
  const token::CallResult none = token::calls::getAllTokens();
  EXPECT_EQ(none.error, "no result");
  EXPECT_TRUE(none.result.is_null());
  EXPECT_FALSE(logged("error getting all tokens"));

  fake_backend::scriptError("wallet_getTokensByChain", -32000, "chain down");
  const token::TokenItemsResult failed = token::calls::getTokenItemsByChain(8453);
  EXPECT_NE(failed.error.find("chain down"), std::string::npos) << failed.error;
  EXPECT_TRUE(failed.items.empty());
  EXPECT_TRUE(logged("error getting tokens by chain id"));
  EXPECT_EQ(paramsOf("wallet_getTokensByChain"), (std::vector<std::string>{"[8453]"}));
  // The service's own lookup of every token reports the failure in the log only.
  fake_backend::scriptError("wallet_getAllTokens", -32000, "down");
  EXPECT_TRUE(service->getAllTokens().empty());
  EXPECT_TRUE(logged("errDesription="));
}

}  // namespace
