/*
 * Checks the log text of RPC responses and errors: a response shows only that its result or error
 * is set, while an error shows its code and message.
 */
#include "core/log/rpc_log_text.h"

#include <gtest/gtest.h>

#include "core/rpc/rpc_response.h"
#include "tests/core/log/log_capture_fixture.h"

using records::rpc::RpcError;
using records::rpc::RpcResponse;

TEST(RpcLogText, ResponseShowsOnlyWhetherResultAndErrorAreSet) {
  RpcResponse response;
  response.jsonrpc = "2.0";
  // The result holds a password, so its contents must not reach the text.
  response.result = {{"password", "hunter2"}};
  response.hasResult = true;
  response.id = 7;
  EXPECT_EQ(logValueText(response), "\"(jsonrpc: 2.0, result: ..., id: 7, error: nil)\"");

  // The same response is turned round: result becomes nil and error "...", with neither code nor
  // message shown.
  response.result = nullptr;
  response.hasResult = false;
  response.error = std::make_shared<RpcError>(RpcError{-32000, "boom"});
  const auto text = logValueText(response);
  EXPECT_EQ(text, "\"(jsonrpc: 2.0, result: nil, id: 7, error: ...)\"");
  EXPECT_EQ(text.find("boom"), std::string::npos);
  EXPECT_EQ(text.find("32000"), std::string::npos);
}

TEST(RpcLogText, ErrorReference) {
  // A null pointer gives a bare nil; a set one reads like the error itself.
  EXPECT_EQ(logValueText(std::shared_ptr<RpcError>()), "nil");
  EXPECT_EQ(logValueText(std::make_shared<RpcError>(RpcError{-32000, "boom"})), "\"(code: -32000, message: boom)\"");
  EXPECT_EQ(logValueText(RpcError{1, "q\"b\\s\nt\t\xC3"}), "\"(code: 1, message: q\\\"b\\\\s\\nt\\x09\\xc3)\"");
}

using RpcLogProperty = LogCapture;

TEST_F(RpcLogProperty, ErrorLoggedAsPropertyGetsTheConsoleColour) {
  vlog::setConsoleColours(true);
  vlog::Logger{"collectible-service"}.error("request failed",
                                            {{"error", std::make_shared<RpcError>(RpcError{3, "x"})}});
  // The quotes of the record lie inside the colour codes.
  EXPECT_NE(console().find("error=\x1b[94m\"(code: 3, message: x)\"\x1b[0m"), std::string::npos) << console();
}
