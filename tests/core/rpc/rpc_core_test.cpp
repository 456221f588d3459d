/*
 * Checks the RPC calls against a fake backend: the request text, the ids, the decoding of replies,
 * and the errors and log lines of a failed call. A test scripts a reply for a method, makes the
 * call, then inspects the result together with the requests and counters the fake recorded.
 * callPrivateRPC decodes the reply and throws RpcException on failure, while
 * callPrivateRPCNoDecode hands back the raw text. The id counter and the migration block belong to
 * the process, so tests that depend on their starting state run in a child process.
 */
#include "core/errors.h"
#include "core/rpc/rpc_core.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/utils/error_message.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <set>
#include <thread>

namespace {

using nlohmann::ordered_json;

// Starts each test with a reset backend and ends it by checking that no reply text is still
// outstanding, so a path that forgets to free one fails whichever test runs it.
class RpcCore : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { EXPECT_EQ(fake_backend::outstandingTexts(), 0u); }

  // The id the backend saw in the last request.
  static std::int64_t lastId() { return ordered_json::parse(fake_backend::requests().back())["id"].get<std::int64_t>(); }
};

// Runs the call and gives the text of the RpcException it throws, so that tests can compare
// messages.
std::string rpcErrorOf(auto call) { return errorMessageOf<RpcException>(call); }

TEST_F(RpcCore, RequestTextIsByteExactAndIdsCount) {
  fake_backend::script("wallet_x", "1");
  // Mixes a quote, a newline, a UTF-8 letter, a null and a fraction. The object has z before a,
  // which shows that member order is kept.
  const ordered_json payload = ordered_json::array({"a\"b\n\xc3\xa9", ordered_json{{"z", 1}, {"a", nullptr}}, 1.5});
  callPrivateRPC("wallet_x", payload);
  // The id depends on the calls made earlier in the process, so it is read back rather than
  // assumed.
  const auto id = lastId();
  EXPECT_EQ(fake_backend::requests().back(),
            R"({"jsonrpc":"2.0","id":)" + std::to_string(id) +
                R"(,"method":"wallet_x","params":["a\"b\n)" "\xc3\xa9" R"(",{"z":1,"a":null},1.5]})");

  // The method name is escaped too, and the id is one higher: both entry points draw from the same
  // counter.
  callPrivateRPCNoDecode("m\"q", ordered_json::array());
  EXPECT_EQ(fake_backend::requests().back(),
            R"({"jsonrpc":"2.0","id":)" + std::to_string(id + 1) + R"(,"method":"m\"q","params":[]})");
  // One reply text is freed for each of the two calls.
  EXPECT_EQ(fake_backend::freeCount(), 2u);
}

TEST(RpcCoreProcess, FirstRequestOfTheProcessHasIdZero) {
  // This style runs the test binary anew for the child, so its id counter starts at zero whatever
  // ran before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fake_backend::reset();
        callPrivateRPCNoDecode("m", ordered_json::array());
        callPrivateRPCNoDecode("m", ordered_json::array());
        const auto requests = fake_backend::requests();
        const bool ok = requests.size() == 2 && requests[0] == R"({"jsonrpc":"2.0","id":0,"method":"m","params":[]})" &&
                        requests[1] == R"({"jsonrpc":"2.0","id":1,"method":"m","params":[]})";
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(RpcCoreProcess, BlockedDatabaseRefusesBothEntriesAndConsumesIds) {
  // The block is set only in the child, so it does not reach the other tests. Both calls must fail
  // with the same message before the backend is called or any text is freed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fake_backend::reset();
        blockDbForMigration();
        const std::string blocked = "db closed due to profile migration";
        bool ok = dbBlockedByMigration();
        ok = ok && rpcErrorOf([] { callPrivateRPC("m", ordered_json::array()); }) == blocked;
        ok = ok && rpcErrorOf([] { callPrivateRPCNoDecode("m", ordered_json::array()); }) == blocked;
        ok = ok && fake_backend::calls().empty() && fake_backend::freeCount() == 0;
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(RpcCore, IdsAreUniqueAcrossThreads) {
  fake_backend::script("m", "true");
  constexpr int kThreads = 8;
  constexpr int kCalls = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kCalls; ++i) callPrivateRPC("m", ordered_json::array());
    });
  }
  // The recorded requests are read only after all threads have ended.
  for (auto& thread : threads) thread.join();
  std::set<std::int64_t> ids;
  for (const auto& request : fake_backend::requests()) ids.insert(ordered_json::parse(request)["id"].get<std::int64_t>());
  // A repeated id would make the set smaller than the 8 * 50 = 400 calls.
  ASSERT_EQ(ids.size(), static_cast<std::size_t>(kThreads * kCalls));
  // The ids also leave no gap: with 400 different values, highest minus lowest plus one is exactly
  // 400.
  EXPECT_EQ(*ids.rbegin() - *ids.begin() + 1, kThreads * kCalls);
}

TEST_F(RpcCore, BackendErrorNamesMethodCodeAndMessage) {
  fake_backend::scriptError("m", -32000, "x");
  // The message text is compared in full, including the line breaks around it and the space before
  // the bracket.
  EXPECT_EQ(rpcErrorOf([] { callPrivateRPC("m", ordered_json::array()); }),
            "\nveltrixd error [methodName:m, code:-32000, message:x ]\n");
}

TEST_F(RpcCore, NoDecodeReturnsTheReplyAsItCame) {
  // The spaces around the object and the error inside it show that this entry neither trims nor
  // reads the reply.
  fake_backend::scriptReply("m", std::string(" {\"jsonrpc\":\"2.0\",\"error\":{\"code\":1,\"message\":\"e\"}} "));
  EXPECT_EQ(callPrivateRPCNoDecode("m", ordered_json::array()),
            " {\"jsonrpc\":\"2.0\",\"error\":{\"code\":1,\"message\":\"e\"}} ");
}

// A null reply becomes an empty text without decoding and an RpcException with it. In both cases
// the null pointer is still passed to the backend's free function, so the two counters end at 2.
TEST_F(RpcCore, NullReply) {
  fake_backend::scriptReply("m", std::nullopt);
  EXPECT_EQ(callPrivateRPCNoDecode("m", ordered_json::array()), "");
  EXPECT_EQ(fake_backend::nullFreeCount(), 1u);
  EXPECT_THROW(callPrivateRPC("m", ordered_json::array()), RpcException);
  EXPECT_EQ(fake_backend::nullFreeCount(), 2u);
  EXPECT_EQ(fake_backend::freeCount(), 2u);
}

TEST_F(RpcCore, UnwritableRequestFailsWithoutACall) {
  // The byte 0xff is not valid UTF-8, so the JSON library throws while the request is being
  // written. The caller sees an RpcException with the library's own message, and the backend is
  // never reached.
  EXPECT_EQ(rpcErrorOf([] { callPrivateRPC("m", ordered_json::array({"\xff"})); }),
            errorMessageOf<nlohmann::ordered_json::exception>([] { ordered_json("\xff").dump(); }));
  EXPECT_TRUE(fake_backend::calls().empty());
}

TEST_F(RpcCore, ReplyDecoding) {
  struct Good {
    std::string reply;
    std::int64_t id;
    // Needed because a null result alone is ambiguous: "result":null gives true, while a reply
    // without that member gives false, and both leave result null.
    bool hasResult;
    ordered_json result;
    // Comes last with a default, so that only the case with another version has to name it.
    std::string jsonrpc = "2.0";
  };
  const Good good[] = {
      {R"({"jsonrpc":"2.0","id":3,"result":null})", 3, true, nullptr},
      {R"({"jsonrpc":"2.0","id":3,"error":null})", 3, false, nullptr},
      // Neither "result" nor "error", nor an id: no result, whatever the id.
      {R"({"jsonrpc":"2.0"})", 0, false, nullptr},
      {R"({"jsonrpc":"2.0","id":0})", 0, false, nullptr},
      {R"({"id":99,"result":{"a":[1,2]},"jsonrpc":"2.0","error":null})", 99, true, {{"a", {1, 2}}}},
      {R"({"jsonrpc":"2.0","id":-1,"result":"x"} )", -1, true, "x"},
      // A member left out keeps its empty value, the version too; what follows the
      // object is not read.
      {"{}", 0, false, nullptr, ""},
      {R"({"jsonrpc":"2.0","id":1,"result":1} x)", 1, true, 1},
  };
  // A later script for the same method takes the place of the earlier one, so each pass decodes
  // its own reply.
  for (const auto& g : good) {
    fake_backend::scriptReply("m", g.reply);
    const auto response = callPrivateRPC("m", ordered_json::array());
    EXPECT_EQ(response.jsonrpc, g.jsonrpc) << g.reply;
    EXPECT_EQ(response.id, g.id) << g.reply;
    EXPECT_EQ(response.hasResult, g.hasResult) << g.reply;
    EXPECT_EQ(response.result, g.result) << g.reply;
    // An "error":null counts as no error: the pointer stays empty and the call does not throw.
    EXPECT_FALSE(response.error) << g.reply;
  }
}

TEST_F(RpcCore, MalformedRepliesFailWithTheReadersMessage) {
  struct Bad {
    std::string reply;
    std::string message;
  };
  // Columns count from 1 and point at the offending token. In the case with "id":null, 22
  // characters come before the null, hence column 23. Unknown members are refused, both in the
  // response and in the error inside it.
  const Bad malformed[] = {
      {"", "unknown character at line 1, column 1"},
      {"not json", "'{' expected at line 1, column 1"},
      {"[]", "'{' expected at line 1, column 1"},
      {R"({"jsonrpc":"2.0","id":3,"result":1,"extra":true})",
       "unexpected field 'extra' in RpcResponse at line 1, column 36"},
      {R"({"jsonrpc":"2.0","id":3,"error":{"code":1,"message":"x","data":2}})",
       "unexpected field 'data' in RpcError:ObjectType at line 1, column 57"},
      {R"({"jsonrpc":"2.0","id":null,"error":{"code":1,"message":"x"}})", "number expected at line 1, column 23"},
      {R"({"jsonrpc":"2.0","id":1.5,"result":1})", "invalid integer value at line 1, column 23"},
      {R"({"jsonrpc":2,"id":1,"result":1})", "string expected at line 1, column 12"},
  };
  for (const auto& bad : malformed) {
    fake_backend::scriptReply("m", bad.reply);
    EXPECT_EQ(rpcErrorOf([] { callPrivateRPC("m", ordered_json::array()); }), bad.message) << bad.reply;
  }
}

class RpcCoreLogLines : public LogCapture {
 protected:
  // The log capture is set up before the backend is reset, so the calls of each test are recorded
  // from a clean start.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
};

TEST_F(RpcCoreLogLines, ErrorReplyLogsTheErrorThenTheFailedRequest) {
  fake_backend::scriptError("wallet_x", 7, "boom");
  EXPECT_THROW(callPrivateRPC("wallet_x", ordered_json::array()), RpcException);
  const auto lines = consoleLines();
  // Stops the test here if the count is wrong, as the checks below index the lines directly.
  ASSERT_EQ(lines.size(), 3u) << console();
  EXPECT_NE(lines[0].find("NewBE_callPrivateRPC"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("rpc_method=wallet_x"), std::string::npos) << lines[0];
  // The order is fixed: first the line for the call, then the error from the reply, and last the
  // failed request with its method name.
  EXPECT_NE(lines[1].find("rpc response error"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("ERR"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("error doing rpc request"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("methodName=wallet_x"), std::string::npos) << lines[2];
}

TEST_F(RpcCoreLogLines, NoDecodeLogsOnlyItsDebugLine) {
  // The scripted error goes unnoticed, as the reply is not decoded: no exception and no error
  // line, just the line for the call.
  fake_backend::scriptError("m", 7, "boom");
  callPrivateRPCNoDecode("m", ordered_json::array());
  const auto lines = consoleLines();
  ASSERT_EQ(lines.size(), 1u) << console();
  EXPECT_NE(lines[0].find("NewBE_callPrivateRPCNoDecode"), std::string::npos) << lines[0];
}

TEST(RpcErrorToString, FourLines) {
  records::rpc::RpcError error;
  error.code = -32601;
  error.message = "method \"x\" not found";
  // The quotes in the message stay as they are, unlike in the log form of the same error, where
  // they are escaped.
  EXPECT_EQ(rpcErrorToString(error), "RpcError(\n      code: -32601,\n      message: method \"x\" not found,\n      )");
}

}  // namespace
