// The wallet-connect service's backend operations and its three result slots on the
// fake backend: request texts, the accepted reply shapes, and the failure lines.
#include <QSignalSpy>

#include "services/wallet_connect/wallet_connect_events.h"
#include "tests/services/wallet_connect/wallet_connect_fixture.h"

namespace {

using namespace wallet_connect_test;

// Calls the service against scripted backend replies and checks the parameters sent, the value
// returned and the lines logged. Scripting a method again replaces its earlier reply, but recorded
// requests and log lines pile up within a test, so later checks use an index or clear the console
// first. The result slots are fed answer texts by hand, in the shape the estimate tasks deliver,
// and handlers on the shared emitter record what comes out. The nesting test also goes through the
// controller, to cover the other places where outside JSON is read.
TEST_F(WalletConnectTest, BuildTransactionReplyShapes) {
  struct Case {
    const char* name;
    std::string result;  // the reply's result, JSON
    std::string messageToSign;
    bool hasTxArgs;
    const char* line;  // the error line, or ""
  };
  // The sample hash has 66 characters, the prefix and 64 digits. With a wrong length the hash text
  // is still returned but txArgs stays empty, so a caller has to test txArgs, not the text, to
  // know that the result is usable. A hash that is not text reads as empty and fails the same
  // length check. Without txArgs the whole reply is refused and the hash is dropped too.
  const std::vector<Case> cases{
      {"usable", R"({"messageToSign":")" + kHash + R"(","txArgs":{"from":"0x1"}})", kHash, true, ""},
      {"65 characters", R"({"messageToSign":")" + kHash.substr(0, 65) + R"(","txArgs":{}})", kHash.substr(0, 65),
       false, "unexpected tx hash length"},
      {"67 characters", R"({"messageToSign":")" + kHash + R"(a","txArgs":{}})", kHash + "a", false,
       "unexpected tx hash length"},
      {"number hash", R"({"messageToSign":5,"txArgs":{}})", "", false, "unexpected tx hash length"},
      {"no txArgs", R"({"messageToSign":")" + kHash + R"("})", "", false, "unexpected wallet_buildTransaction response"},
      {"not an object", R"("0x12")", "", false, "unexpected wallet_buildTransaction response"},
  };
  for (const Case& c : cases) {
    fake_backend::script("wallet_buildTransaction", c.result);
    clearConsole();
    const auto built = service->buildTransaction(11155111, R"({"from":"0x1"})");
    EXPECT_EQ(built.messageToSign, c.messageToSign) << c.name;
    EXPECT_EQ(built.txArgs.has_value(), c.hasTxArgs) << c.name;
    if (*c.line) EXPECT_EQ(consoleLinesWith(c.line).size(), 1u) << c.name;
  }
  // The transaction travels as a JSON text inside the parameters, not as an object. The first
  // request is read, and all rows send the same one.
  EXPECT_EQ(paramsOf("wallet_buildTransaction"), Json::parse(R"([11155111,"{\"from\":\"0x1\"}"])"));
}

// An error reply must not escape as an exception: the caller gets an empty value, and the
// backend's message appears in both a warning and an error line.
TEST_F(WalletConnectTest, BackendFailuresGiveTheEmptyResultAndTwoLines) {
  fake_backend::scriptError("wallet_buildTransaction", -32000, "boom build");
  fake_backend::scriptError("wallet_buildRawTransaction", -32000, "boom raw");
  fake_backend::scriptError("wallet_sendTransactionWithSignature", -32000, "boom send");
  EXPECT_EQ(service->buildTransaction(1, "{}").messageToSign, "");
  EXPECT_EQ(service->buildRawTransaction(1, "{}", "ab"), "");
  EXPECT_EQ(service->sendTransactionWithSignature(1, "{}", "ab"), "");
  for (const auto& [warning, error, message] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"error building transaction", "veltrixd - wallet_buildTransaction failed", "boom build"},
           {"error building raw transaction", "veltrixd - wallet_buildRawTransaction failed", "boom raw"},
           {"error sending transaction", "veltrixd - sendTransactionWithSignature failed", "boom send"}}) {
    const auto warnings = consoleLinesWith(warning);
    const auto errors = consoleLinesWith(error);
    ASSERT_EQ(warnings.size(), 1u) << warning;
    ASSERT_EQ(errors.size(), 1u) << error;
    EXPECT_NE(warnings[0].find(message), std::string::npos) << warnings[0];
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
  // A reply without a result is the failure "no result".
  fake_backend::scriptReply("wallet_buildRawTransaction", R"({"jsonrpc":"2.0","id":9})");
  // The earlier failure of this method logged the same error line, so without clearing the count
  // below would be two.
  clearConsole();
  EXPECT_EQ(service->buildRawTransaction(1, "{}", "ab"), "");
  ASSERT_EQ(consoleLinesWith("veltrixd - wallet_buildRawTransaction failed").size(), 1u);
  EXPECT_NE(consoleLinesWith("veltrixd - wallet_buildRawTransaction failed")[0].find("no result"), std::string::npos);
}

TEST_F(WalletConnectTest, RawAndSentTransactionShapes) {
  fake_backend::script("wallet_buildRawTransaction", R"({"rawTx":"0xf86c"})");
  EXPECT_EQ(service->buildRawTransaction(10, R"({"a":1})", "sig"), "0xf86c");
  EXPECT_EQ(paramsOf("wallet_buildRawTransaction"), Json::parse(R"([10,"{\"a\":1}","sig"])"));
  // A rawTx that is not text also gives the empty text, but without an error line, so here the log
  // does not tell the caller why.
  fake_backend::script("wallet_buildRawTransaction", R"({"rawTx":7})");
  clearConsole();
  EXPECT_EQ(service->buildRawTransaction(10, "{}", "sig"), "");
  EXPECT_TRUE(consoleLinesWith("ERR").empty()) << console();

  fake_backend::script("wallet_sendTransactionWithSignature", R"("0xfeed")");
  // 130 hex digits are the 65 bytes of a signature: r, s and v.
  const std::string digits(130, 'c');
  struct Case {
    std::string signature, sent;
  };
  // Only the lower-case prefix is removed before sending. The upper-case one and the empty text go
  // through unchanged.
  for (const Case& c : std::vector<Case>{{"0x" + digits, digits}, {digits, digits}, {"0X" + digits, "0X" + digits},
                                         {"", ""}}) {
    // Requests add up over the rows, so the count before the call is the index of the request this
    // row makes.
    const std::size_t before = fake_backend::requests("wallet_sendTransactionWithSignature").size();
    EXPECT_EQ(service->sendTransactionWithSignature(1, "{}", c.signature), "0xfeed");
    EXPECT_EQ(paramsOf("wallet_sendTransactionWithSignature", before),
              Json::array({1, "WalletConnectTransfer", "{}", c.sent}));
  }
  // The result must be a bare text; an object with a hash inside is refused with one line.
  fake_backend::script("wallet_sendTransactionWithSignature", R"({"hash":"0xfeed"})");
  EXPECT_EQ(service->sendTransactionWithSignature(1, "{}", digits), "");
  EXPECT_EQ(consoleLinesWith("unexpected sendTransactionWithSignature response").size(), 1u);
}

TEST_F(WalletConnectTest, ResultSlotsEmitTheirEvents) {
  std::vector<wallet_connect::EstimatedTimeResponseArgs> times;
  std::vector<wallet_connect::SuggestedFeesResponseArgs> fees;
  std::vector<wallet_connect::EstimatedGasResponseArgs> gas;
  events->on(wallet_connect::kEstimatedTimeResponse, [&](const auto& a) { times.push_back(a); });
  events->on(wallet_connect::kSuggestedFeesResponse, [&](const auto& a) { fees.push_back(a); });
  events->on(wallet_connect::kEstimatedGasResponse, [&](const auto& a) { gas.push_back(a); });

  service->estimatedTimeResponse(R"({"topic":"t1","chainId":1,"estimatedTime":3})");
  // A member of the wrong kind still emits the event, with the time read as zero, while a missing
  // member emits nothing and logs a line. Hence two events from three calls.
  service->estimatedTimeResponse(R"({"topic":"t2","chainId":1,"estimatedTime":"3"})");
  service->estimatedTimeResponse(R"({"topic":"t3","chainId":1})");
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].topic, "t1");
  EXPECT_EQ(times[0].chainId, 1);
  EXPECT_EQ(times[0].estimatedTime, 3);
  EXPECT_EQ(times[1].estimatedTime, 0);
  EXPECT_EQ(consoleLinesWith("failed to parse estimated time response").size(), 1u);

  // An empty fees object is what the task delivers after a failure, so it must reach the handlers
  // like a filled one.
  service->suggestedFeesResponse(R"({"topic":"t","chainId":5,"suggestedFees":{}})");
  service->suggestedFeesResponse(R"({"topic":"t","chainId":5,"suggestedFees":{"gasPrice":"1"}})");
  service->suggestedFeesResponse("not json");
  ASSERT_EQ(fees.size(), 2u);
  EXPECT_EQ(fees[0].suggestedFees, Json::object());
  EXPECT_EQ(fees[1].suggestedFees, Json::parse(R"({"gasPrice":"1"})"));
  EXPECT_EQ(consoleLinesWith("failed to parse suggested fees response").size(), 1u);

  // A gas amount that is a number is passed on as the empty text, since the event carries text.
  service->estimatedGasResponse(R"({"topic":"t","chainId":5,"estimatedGas":21000})");
  ASSERT_EQ(gas.size(), 1u);
  EXPECT_EQ(gas[0].estimatedGas, "");
  // A failing handler is logged with its message; the slot returns normally.
  events->on(wallet_connect::kEstimatedGasResponse,
             [](const wallet_connect::EstimatedGasResponseArgs&) { throw std::runtime_error("handler broke"); });
  // The text itself is well formed. The exception comes from the handler and is logged under the
  // same line as a parse failure, so only the message tells them apart.
  service->estimatedGasResponse(R"({"topic":"t","chainId":5,"estimatedGas":"0x5208"})");
  const auto lines = consoleLinesWith("failed to parse estimated gas response");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("handler broke"), std::string::npos);
}

// Code that recurses once per level could run out of stack on 100000 nested arrays, which would
// end the process and not just fail the call. The depth must therefore be refused at all three
// entry points, with the usual failure result.
TEST_F(WalletConnectTest, DeeplyNestedAnswersAreRefusedNotOverflowed) {
  int heardFees = 0;
  events->on(wallet_connect::kSuggestedFeesResponse, [&](const auto&) { ++heardFees; });
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  service->suggestedFeesResponse(QString::fromStdString(R"({"topic":"t","chainId":1,"suggestedFees":)" + deep + "}"));
  EXPECT_EQ(heardFees, 0);
  EXPECT_EQ(consoleLinesWith("failed to parse suggested fees response").size(), 1u);
  EXPECT_EQ(controller->convertFeesInfoToHex(QString::fromStdString(R"({"maxFeePerGas":)" + deep + "}")), "");
  QSignalSpy gas(controller.get(), &wallet_connect::Controller::estimatedGasResponse);
  // Here the nested array is the whole transaction text, and the refusal must come without an
  // answer signal.
  controller->requestGasEstimate("t", 1, QString::fromStdString(deep));
  EXPECT_EQ(consoleLinesWith("requestGasEstimate: invalid transaction JSON").size(), 1u);
  EXPECT_EQ(gas.count(), 0);
}

// The flag chooses the export: false calls HashTypedDataV4, true calls HashTypedData. An error
// reply, a result that is not text and a reply that is not JSON all give the empty text, but with
// different lines.
TEST_F(WalletConnectTest, TypedDataHashing) {
  fake_backend::scriptExport("HashTypedDataV4", R"({"jsonrpc":"2.0","id":0,"result":")" + kHash + R"("})");
  fake_backend::scriptExport("HashTypedData", R"({"jsonrpc":"2.0","id":0,"error":{"code":1,"message":"bad types"}})");
  EXPECT_EQ(service->hashTypedData(R"({"types":{}})", false), kHash);
  ASSERT_EQ(fake_backend::calls("HashTypedDataV4").size(), 1u);
  EXPECT_EQ(fake_backend::calls("HashTypedDataV4")[0].args, std::vector<std::string>{R"({"types":{}})"});
  EXPECT_EQ(service->hashTypedData("{}", true), "");
  EXPECT_EQ(consoleLinesWith("veltrixd - hashTypedData failed").size(), 1u);
  fake_backend::scriptExport("HashTypedDataV4", R"({"jsonrpc":"2.0","id":0,"result":5})");
  EXPECT_EQ(service->hashTypedData("{}", false), "");
  EXPECT_EQ(consoleLinesWith("unexpected hashTypedDataV4 response").size(), 1u);
  fake_backend::scriptExport("HashTypedDataV4", "not a reply");
  EXPECT_EQ(service->hashTypedData("{}", false), "");
  EXPECT_EQ(consoleLinesWith("error hashing data v4").size(), 1u);
  // Texts handed out by the exports have to be released by the caller, and this includes the paths
  // that end in a failure.
  EXPECT_EQ(fake_backend::outstandingTexts(), 0u);
}

}  // namespace
