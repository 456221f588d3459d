// The three estimate task bodies on the fake backend: the backend calls and their
// parameters, the answers as the receiver gets them, the failure answers (with the
// failure's message beside the empty value) and the unreadable argument.
#include "core/tasks/task_arg.h"
#include "records/wallet/transaction_task_args.h"
#include "services/wallet_connect/async_tasks.h"
#include "tests/services/wallet_connect/wallet_connect_fixture.h"

namespace {

using namespace wallet_connect_test;
using records::wallet::AsyncEstimateGasArgs;
using records::wallet::AsyncGetEstimatedTimeArgs;
using records::wallet::AsyncSuggestedFeesArgs;

// Calls the estimate task bodies directly on the test's own thread and reads the JSON texts they
// deliver to the receiver's slot. A test scripts the backend, builds an argument with argFor, then
// calls run, which encodes it, runs the body and pumps events until one more answer has come in.
// Because the fake backend keeps its requests, a test can then check what was sent, or that
// nothing was. Failures inside a body show up as an ordinary answer with an empty or zero value
// plus one log line, while an unreadable argument makes the body throw.
class EstimateTasks : public WalletConnectTest {
 protected:
  template <class Arg>
  Arg argFor(TaskProc body) {
    // The slot is given by name as text, so it must match the receiver's take slot. The fixed
    // topic and chain below reappear in the expected answers.
    auto arg = taskArgFor<Arg>(&receiver, body, "take");
    arg.topic = "topic-1";
    arg.chainId = 10;
    return arg;
  }
  // Runs the body here and returns the answer it delivered.
  template <class Arg>
  Json run(TaskProc body, const Arg& arg) {
    // Counted before the body runs, so an answer from an earlier run cannot end the wait, and one
    // that arrives during the call still counts.
    const std::size_t before = receiver.answers.size();
    body(encodeTaskArg(arg));
    EXPECT_TRUE(runEventsUntil([&] { return receiver.answers.size() > before; }));
    // A failed expectation does not stop the function, so the size is tested again: taking the
    // last element of an empty vector is undefined. Without an answer the caller compares against
    // null.
    return receiver.answers.size() > before ? Json::parse(receiver.answers.back()) : Json();
  }
  AnswerReceiver receiver;
};

// The three maximum fees differ, so the amount sent to the backend reveals which one was chosen.
// The placeholder takes the bare JSON word true or false.
const char* kFees =
    R"({"gasPrice":"1","baseFee":"1","maxPriorityFeePerGas":"1","maxFeePerGasLow":"1.5","maxFeePerGasMedium":"2","maxFeePerGasHigh":"3","l1GasFee":"0","eip1559Enabled":%s})";

std::string fees(bool eip1559) {
  char text[512];
  std::snprintf(text, sizeof text, kFees, eip1559 ? "true" : "false");
  return text;
}

// A blank fee text makes the body ask for suggested fees and take the medium one when
// eip1559Enabled is true, the low one otherwise. A given fee is sent without asking, with leading
// zeros dropped and letters in lower case: 0x00ABcd becomes 0xabcd.
TEST_F(EstimateTasks, EstimatedTimeFeeChoice) {
  struct Case {
    std::string maxFee;
    std::string suggested;  // "" when the suggested fees are not asked
    std::string sent;
  };
  const std::vector<Case> cases{
      {"", fees(true), "0x77359400"},        // the medium fee, 2 gwei
      {"   ", fees(false), "0x59682f00"},    // the low fee, 1.5 gwei
      {"\t", fees(true), "0x77359400"},
      {"0x00ABcd", "", "0xabcd"},
      {"0X1", "", "0x1"},
  };
  fake_backend::script("wallet_getTransactionEstimatedTimeV2", "45");
  for (const Case& c : cases) {
    // Drops the requests of the previous row, so that the counts and the first recorded request
    // below belong to this row.
    fake_backend::reset();
    fake_backend::script("wallet_getTransactionEstimatedTimeV2", "45");
    if (!c.suggested.empty()) fake_backend::script("wallet_getSuggestedFees", c.suggested);
    auto arg = argFor<AsyncGetEstimatedTimeArgs>(wallet_connect::asyncGetEstimatedTimeTask);
    arg.maxFeePerGasHex = c.maxFee;
    // The scripted 45 seconds lie between 30 and 59, hence class 2.
    EXPECT_EQ(run(wallet_connect::asyncGetEstimatedTimeTask, arg),
              Json::parse(R"({"topic":"topic-1","chainId":10,"estimatedTime":2})"))
        << c.maxFee;
    EXPECT_EQ(fake_backend::requests("wallet_getSuggestedFees").size(), c.suggested.empty() ? 0u : 1u) << c.maxFee;
    EXPECT_EQ(paramsOf("wallet_getTransactionEstimatedTimeV2"), Json::array({10, "0x0", c.sent, "0x0"})) << c.maxFee;
  }
}

// A failure is told by its log line; the answer stays as it stood, with no member of its own.
TEST_F(EstimateTasks, EstimatedTimeFailuresAreLoggedAndAnswerClassZero) {
  // Stricter than the controller's hex conversion: here the prefix is required and at least one
  // digit must follow it.
  for (const std::string bad : {"1234", "0xzz", "0x"}) {
    clearConsole();
    auto arg = argFor<AsyncGetEstimatedTimeArgs>(wallet_connect::asyncGetEstimatedTimeTask);
    arg.maxFeePerGasHex = bad;
    const Json answer = run(wallet_connect::asyncGetEstimatedTimeTask, arg);
    EXPECT_EQ(answer, Json::parse(R"({"topic":"topic-1","chainId":10,"estimatedTime":0})")) << bad;
    const auto lines = consoleLinesWith("asyncGetEstimatedTime failed: ");
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_NE(lines[0].find("failed to parse maxFeePerGasHex " + bad), std::string::npos) << lines[0];
  }
  // All three texts are refused before the estimate is requested.
  EXPECT_TRUE(fake_backend::requests("wallet_getTransactionEstimatedTimeV2").empty());
  // A reply without a result value cannot be read as fees.
  fake_backend::scriptReply("wallet_getSuggestedFees", R"({"jsonrpc":"2.0","id":1})");
  // The fee text is left unset, which sends the body to the suggested fees and so to the reply
  // without a result.
  auto arg = argFor<AsyncGetEstimatedTimeArgs>(wallet_connect::asyncGetEstimatedTimeTask);
  clearConsole();
  const Json answer = run(wallet_connect::asyncGetEstimatedTimeTask, arg);
  EXPECT_EQ(answer, Json::parse(R"({"topic":"topic-1","chainId":10,"estimatedTime":0})"));
  const auto lines = consoleLinesWith("asyncGetEstimatedTime failed: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no result"), std::string::npos) << lines[0];
}

TEST_F(EstimateTasks, EstimatedSecondsToClasses) {
  // Only whole numbers count as seconds. A quoted number, null and a fraction give class 0, the
  // same as zero or negative seconds.
  const std::vector<std::pair<std::string, int>> cases{{"29", 1},  {"30", 2},   {"239", 5},    {"240", 6},
                                                       {"300", 6}, {"301", 7},  {"0", 0},      {"-3", 0},
                                                       {"\"60\"", 0}, {"null", 0}, {"12.5", 0}};
  for (const auto& [seconds, klass] : cases) {
    fake_backend::script("wallet_getTransactionEstimatedTimeV2", seconds);
    auto arg = argFor<AsyncGetEstimatedTimeArgs>(wallet_connect::asyncGetEstimatedTimeTask);
    arg.maxFeePerGasHex = "0x1";
    EXPECT_EQ(run(wallet_connect::asyncGetEstimatedTimeTask, arg)["estimatedTime"], klass) << seconds;
  }
}

TEST_F(EstimateTasks, SuggestedFeesAnswers) {
  fake_backend::script("wallet_getSuggestedFees", fees(true));
  auto arg = argFor<AsyncSuggestedFeesArgs>(wallet_connect::asyncSuggestedFeesTask);
  const Json answer = run(wallet_connect::asyncSuggestedFeesTask, arg);
  // Comparing the dumped text checks the order of the members as well, since the JSON type keeps
  // insertion order.
  EXPECT_EQ(answer.dump(), R"({"topic":"topic-1","chainId":10,"suggestedFees":)" + Json::parse(fees(true)).dump() + "}");
  EXPECT_EQ(paramsOf("wallet_getSuggestedFees"), Json::array({10}));

  fake_backend::scriptError("wallet_getSuggestedFees", -32000, "fees down");
  const Json failed = run(wallet_connect::asyncSuggestedFeesTask, arg);
  // After a failure the member is still there as an empty object, so a reader finds the same shape
  // in both cases.
  EXPECT_EQ(failed.dump(), R"({"topic":"topic-1","chainId":10,"suggestedFees":{}})");
  const auto lines = consoleLinesWith("asyncSuggestedFees failed: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("fees down"), std::string::npos) << lines[0];
}

TEST_F(EstimateTasks, GasLimitCallObject) {
  fake_backend::script("eth_estimateGas", R"("0x5208")");
  auto arg = argFor<AsyncEstimateGasArgs>(wallet_connect::asyncGasLimitTask);
  // The members are out of order on purpose: the call object must come out as from, to, value, and
  // without gas and nonce.
  arg.txJson = Json::parse(R"({"gas":"0x1","value":"0x10","to":"0xb","nonce":3,"from":"0xa"})");
  EXPECT_EQ(run(wallet_connect::asyncGasLimitTask, arg),
            Json::parse(R"({"topic":"topic-1","chainId":10,"estimatedGas":"0x5208"})"));
  EXPECT_EQ(paramsOf("eth_estimateGas").dump(), R"([10,{"from":"0xa","to":"0xb","value":"0x10"}])");

  arg.txJson = Json::parse(R"({"from":5,"to":"0xb","data":"0xdead"})");
  run(wallet_connect::asyncGasLimitTask, arg);
  // Index 1 picks the second request. A sender that is not text is sent as the empty text and does
  // not stop the estimate.
  EXPECT_EQ(paramsOf("eth_estimateGas", 1).dump(), R"([10,{"from":"","to":"0xb","data":"0xdead"}])");

  // A missing recipient or a transaction that is no object fails before the backend is called, so
  // the request count below stays at the two earlier runs.
  for (const char* tx : {R"({"from":"0xa"})", R"([1])", "null"}) {
    arg.txJson = Json::parse(tx);
    const Json failed = run(wallet_connect::asyncGasLimitTask, arg);
    EXPECT_EQ(failed, Json::parse(R"({"topic":"topic-1","chainId":10,"estimatedGas":""})")) << tx;
  }
  EXPECT_EQ(fake_backend::requests("eth_estimateGas").size(), 2u);
  EXPECT_EQ(consoleLinesWith("asyncGasLimit failed: ").size(), 3u);
}

TEST_F(EstimateTasks, ArgumentReading) {
  fake_backend::script("wallet_getSuggestedFees", "{}");
  // Written by hand instead of through the encoder, so the tests can vary the text around it. The
  // handle and slot name tell the body where to deliver.
  const std::string slot = R"(,"vptr":)" + std::to_string(taskReceiverHandle(&receiver)) + R"(,"slot":"take")";
  // Extra members and "$type" are skipped, a missing topic is the empty text, trailing
  // commas are read.
  wallet_connect::asyncSuggestedFeesTask(R"({"$type":"X","extra":[1],"chainId":3)" + slot + ",}");
  ASSERT_EVENTUALLY(receiver.answers.size() == 1);
  EXPECT_EQ(receiver.answers[0], R"({"topic":"","chainId":3,"suggestedFees":{}})");
  // A member of the wrong kind, or a text that is no object, leaves the body: no answer.
  EXPECT_ANY_THROW(wallet_connect::asyncSuggestedFeesTask(R"({"chainId":"3")" + slot + "}"));
  EXPECT_ANY_THROW(wallet_connect::asyncSuggestedFeesTask("[]"));
  EXPECT_ANY_THROW(wallet_connect::asyncSuggestedFeesTask("{"));
}

}  // namespace
