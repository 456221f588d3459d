// The connector's task bodies on the fake backend, as tables: the backend call each
// makes with its parameters, the success answer, and the failure answer after an error
// reply with its log line; then the particulars of the approval, the session list and
// the pass-through call, and the argument reading all of them share.
#include <functional>

#include "core/errors.h"
#include "records/connector/connector_task_args.h"
#include "services/connector/async_tasks.h"
#include "services/connector/async_tasks_wc.h"
#include "services/connector/chain_ids.h"
#include "tests/services/connector/connector_fixture.h"

namespace {

using namespace connector_test;
using namespace records::connector;

// A row holds nothing of the fixture: run gets it at the call and builds its arguments anew, so
// the table test can call the same row twice, once for the success answer and once for the
// failure.
struct TaskCase {
  const char* line;  // the failure line, also the case's name
  const char* method;
  std::function<std::string(ConnectorTest&)> run;
  // The whole parameter array as compact JSON. It is compared as text, so the order of the values,
  // and whether one is a string or a number, both count.
  std::string params;
  std::string success;
  std::string failure;  // with "boom" as the error's text
};

std::vector<TaskCase> taskCases() {
  return {
      {"pairWalletConnectTask failed", "connector_pairWalletConnect",
       [](ConnectorTest& t) {
         PairWalletConnectTaskArg a;
         a.requestId = "pair-1";
         a.uri = "wc:x@2";
         return t.run(connector::pairWalletConnectTask, a);
       },
       R"(["wc:x@2"])", R"({"requestId":"pair-1","ok":true,"error":""})",
       R"({"requestId":"pair-1","ok":false,"error":"boom"})"},
      {"rejectWCSessionTask failed", "connector_rejectWCSession",
       [](ConnectorTest& t) {
         RejectWCSessionTaskArg a;
         a.requestId = "reject-2";
         a.proposalId = "p-9";
         return t.run(connector::rejectWCSessionTask, a);
       },
       R"(["p-9"])", R"({"requestId":"reject-2","proposalId":"p-9","ok":true,"error":""})",
       R"({"requestId":"reject-2","proposalId":"p-9","ok":false,"error":"boom"})"},
      {"approveWCSessionRequestTask failed", "connector_approveWCSessionRequest",
       [](ConnectorTest& t) {
         // The arguments set no accept value, yet both answers carry one: true from this task and
         // false from the rejecting one below. That member is what tells the two answers apart.
         ApproveWCSessionRequestTaskArg a;
         a.requestId = "approve-request-3";
         a.topic = "top";
         a.sessionRequestId = "77";
         a.signature = "0xsig";
         return t.run(connector::approveWCSessionRequestTask, a);
       },
       R"(["top","77","0xsig"])",
       R"({"requestId":"approve-request-3","topic":"top","sessionRequestId":"77","accept":true,"ok":true,"error":""})",
       R"({"requestId":"approve-request-3","topic":"top","sessionRequestId":"77","accept":true,"ok":false,"error":"boom"})"},
      {"rejectWCSessionRequestTask failed", "connector_rejectWCSessionRequest",
       [](ConnectorTest& t) {
         // Only the topic and the request's id are set here. The 5000 and "User rejected" expected
         // after them in the parameters are not the caller's to choose in this row.
         RejectWCSessionRequestTaskArg a;
         a.requestId = "reject-request-4";
         a.topic = "top";
         a.sessionRequestId = "78";
         return t.run(connector::rejectWCSessionRequestTask, a);
       },
       R"(["top","78",5000,"User rejected"])",
       R"({"requestId":"reject-request-4","topic":"top","sessionRequestId":"78","accept":false,"ok":true,"error":""})",
       R"({"requestId":"reject-request-4","topic":"top","sessionRequestId":"78","accept":false,"ok":false,"error":"boom"})"},
      {"disconnectWCSessionTask failed", "connector_disconnectWCSession",
       [](ConnectorTest& t) {
         DisconnectWCSessionTaskArg a;
         a.requestId = "disconnect-5";
         a.topic = "top";
         return t.run(connector::disconnectWCSessionTask, a);
       },
       R"(["top"])", R"({"requestId":"disconnect-5","topic":"top","ok":true,"error":""})",
       R"({"requestId":"disconnect-5","topic":"top","ok":false,"error":"boom"})"},
      {"getWCActiveSessionsTask failed", "connector_getWCActiveSessions",
       [](ConnectorTest& t) {
         // sessionsJson is "[]" both when the backend replies null and when it fails, so it can be
         // parsed in either case; only ok tells an empty list from a failed call.
         GetWCActiveSessionsTaskArg a;
         a.requestId = "get-sessions-6";
         // A negative value has to come through with its sign, both in the parameters and in the
         // answer.
         a.validAtTimestamp = -12;
         return t.run(connector::getWCActiveSessionsTask, a);
       },
       R"([-12])",
       R"({"requestId":"get-sessions-6","validAtTimestamp":-12,"sessionsJson":"[]","ok":true,"error":""})",
       R"({"requestId":"get-sessions-6","validAtTimestamp":-12,"sessionsJson":"[]","ok":false,"error":"boom"})"},
      {"emitWCSessionEventTask failed", "connector_emitWCSessionEvent",
       [](ConnectorTest& t) {
         EmitWCSessionEventTaskArg a;
         a.requestId = "emit-event-7";
         a.topic = "top";
         a.name = "chainChanged";
         // The space after the colon is deliberate test data: it is still there in the expected
         // parameters, so the text is passed on as it stands. Parsing it and writing it again
         // would give {"a":1}.
         a.dataJson = R"({"a": 1})";
         a.chainId = "eip155:1";
         return t.run(connector::emitWCSessionEventTask, a);
       },
       R"(["top","chainChanged","{\"a\": 1}","eip155:1"])",
       R"({"requestId":"emit-event-7","topic":"top","name":"chainChanged","ok":true,"error":""})",
       R"({"requestId":"emit-event-7","topic":"top","name":"chainChanged","ok":false,"error":"boom"})"},
      {"connectorCallRPCTask failed", "connector_callRPC",
       [](ConnectorTest& t) {
         // This task's answer has a shape of its own: the request id is a number, there is no ok
         // member, and a failure leaves result out altogether instead of setting it to null.
         ConnectorCallRPCTaskArg a;
         a.requestId = 9;
         a.message = Json::parse(R"({"method":"eth_accounts","params":[]})");
         return t.run(connector::connectorCallRPCTask, a);
       },
       R"(["{\"method\":\"eth_accounts\",\"params\":[]}"])", R"({"requestId":9,"result":null,"error":""})",
       R"({"requestId":9,"error":"boom"})"},
  };
}

TEST_F(ConnectorTest, TaskParamsAndAnswers) {
  for (const TaskCase& c : taskCases()) {
    // Each row starts from an empty backend, which is what lets the count of requests below be
    // exactly 1.
    fake_backend::reset();
    fake_backend::script(c.method, "null");
    EXPECT_EQ(c.run(*this), c.success) << c.line;
    ASSERT_EQ(fake_backend::requests(c.method).size(), 1u) << c.line;
    // Read before the second run, while the method has a single recorded request.
    EXPECT_EQ(paramsOf(c.method).dump(), c.params) << c.line;
    // The failure answer carries the raised message; the fake's error text is the rpc
    // layer's, so "boom" is checked within it.
    fake_backend::scriptError(c.method, -32000, "boom");
    // The success run may have written to the console too; clearing it ties the one line counted
    // below to the failing run.
    clearConsole();
    const Json failed = Json::parse(c.run(*this));
    Json expected = Json::parse(c.failure);
    // Stops the test here when the member is missing, because reading an absent key of a const
    // JSON object on the next line is undefined.
    ASSERT_TRUE(failed.contains("error")) << c.line;
    EXPECT_NE(failed["error"].get<std::string>().find("boom"), std::string::npos) << c.line;
    // The real error text is copied into the expected answer, so the comparison that follows is
    // strict about the other members and cannot trip over the wording around "boom".
    expected["error"] = failed["error"];
    EXPECT_EQ(failed, expected) << c.line;
    const auto lines = consoleLinesWith(c.line);
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_NE(lines[0].find("topic=connector-service"), std::string::npos) << lines[0];
  }
}

// Only the chain list varies between callers. The ids are fixed at "approve-1" and "p1", which the
// expected answers below repeat literally.
std::string approve(ConnectorTest& t, const std::string& chains) {
  ApproveWCSessionTaskArg a;
  a.requestId = "approve-1";
  a.proposalId = "p1";
  a.account = "0xacc";
  a.dappUrl = "https://dapp.example";
  a.dappName = "Dapp";
  a.dappIcon = "https://dapp.example/i.png";
  a.supportedChainsJson = chains;
  return t.run(connector::approveWCSessionTask, a);
}

TEST_F(ConnectorTest, ApprovalChainsAndResult) {
  // The result is a JSON string whose content is itself JSON: one round of unescaping gives
  // {"topic":"t"}, the text expected in sessionJson. Scripted once, it serves every row that
  // reaches the backend.
  fake_backend::script("connector_approveWCSession", R"("{\"topic\":\"t\"}")");
  struct Case {
    std::string chains;
    std::string sent;  // the last parameter, "" when no call is made
  };
  // Spaces and one trailing comma are dropped, and an empty list is valid. 18446744073709551615 is
  // the largest 64-bit unsigned value and passes, one more is refused; 1e3 is refused as well,
  // although it is a whole number.
  const std::vector<Case> cases{
      {"[1,10]", "[1,10]"},
      {"[]", "[]"},
      {" [ 1 , 10 , ] ", "[1,10]"},
      {"[18446744073709551615]", "[18446744073709551615]"},
      {"", ""},
      {"null", ""},
      {"[1.5]", ""},
      {"[-1]", ""},
      {"[1e3]", ""},
      {"[18446744073709551616]", ""},
      {"[1 2]", ""},
      {"[,]", ""},
      {"[1]x", ""},
      {"[\"1\"]", ""},
  };
  for (const Case& c : cases) {
    // Requests pile up over the rows, so the count taken before the call is also the zero-based
    // position of the request this row may add.
    const std::size_t before = fake_backend::requests("connector_approveWCSession").size();
    const Json answer = Json::parse(approve(*this, c.chains));
    // A refused list still gets an answer, with ok false and an empty session, but the backend is
    // not called.
    if (c.sent.empty()) {
      EXPECT_EQ(fake_backend::requests("connector_approveWCSession").size(), before) << c.chains;
      EXPECT_EQ(answer["ok"], false) << c.chains;
      EXPECT_EQ(answer["sessionJson"], "") << c.chains;
      continue;
    }
    const Json params = paramsOf("connector_approveWCSession", before);
    ASSERT_EQ(params.size(), 6u) << c.chains;
    EXPECT_EQ(Json(params.begin(), params.begin() + 5),
              Json::array({"p1", "0xacc", "https://dapp.example", "Dapp", "https://dapp.example/i.png"}));
    // Compared as text so that the largest id must keep all its digits; a detour through a
    // floating-point number would print it in another form.
    EXPECT_EQ(params[5].dump(), c.sent) << c.chains;
    EXPECT_EQ(answer.dump(),
              R"({"requestId":"approve-1","proposalId":"p1","sessionJson":"{\"topic\":\"t\"}","ok":true,"error":""})");
  }
}

TEST_F(ConnectorTest, ApprovalWithoutASessionTextIsNoApproval) {
  // The chain list is valid and the backend reports no error, but an object, a null and a number
  // are not a session text, so the answer turns to ok false.
  for (const char* result : {"{}", "null", "5"}) {
    fake_backend::script("connector_approveWCSession", result);
    EXPECT_EQ(approve(*this, "[1]"),
              R"({"requestId":"approve-1","proposalId":"p1","sessionJson":"","ok":false,"error":"unexpected connector_approveWCSession result"})")
        << result;
  }
}

TEST_F(ConnectorTest, SessionListsAndPassThroughResults) {
  GetWCActiveSessionsTaskArg sessions;
  sessions.requestId = "get-sessions-1";
  // A null result becomes an empty list, and a list is written again in compact form: the space
  // between the two sessions is gone from the expected text.
  for (const auto& [result, text] : std::vector<std::pair<std::string, std::string>>{
           {"null", "[]"}, {"[]", "[]"}, {R"([{"topic":"a"}, {"topic":"b"}])", R"([{"topic":"a"},{"topic":"b"}])"}}) {
    fake_backend::script("connector_getWCActiveSessions", result);
    EXPECT_EQ(Json::parse(run(connector::getWCActiveSessionsTask, sessions))["sessionsJson"], text) << result;
  }
  ConnectorCallRPCTaskArg call;
  call.requestId = 3;
  // The message need not be an object. Whatever its kind, it is sent as one string holding its
  // JSON, so "text" travels with its quotes and null as the four letters.
  for (const char* message : {"[1,2]", "\"text\"", "7", "null"}) {
    call.message = Json::parse(message);
    fake_backend::script("connector_callRPC", R"({"accounts":["0x1"]})");
    const std::size_t before = fake_backend::requests("connector_callRPC").size();
    // Here the result is nested in the answer as JSON, unlike sessionsJson above, which is a
    // string.
    EXPECT_EQ(run(connector::connectorCallRPCTask, call), R"({"requestId":3,"result":{"accounts":["0x1"]},"error":""})");
    EXPECT_EQ(paramsOf("connector_callRPC", before), Json::array({Json::parse(message).dump()})) << message;
  }
}

TEST_F(ConnectorTest, ArgumentReading) {
  fake_backend::script("connector_disconnectWCSession", "null");
  // The task is called with raw text here, so the receiver's handle and slot are written in by
  // hand. The piece ends without a comma: the first call adds ",}" and so also covers a trailing
  // comma.
  const std::string address =
      R"("vptr":)" + std::to_string(taskReceiverHandle(&receiver)) + R"(,"slot":"take")";
  // Extra members and "$type" are skipped; a missing topic is sent as "".
  connector::disconnectWCSessionTask(R"({"$type":"DisconnectWCSessionTaskArg:ObjectType","extra":{},"requestId":"d-1",)" +
                                     address + ",}");
  ASSERT_EVENTUALLY(receiver.answers.size() == 1);
  EXPECT_EQ(receiver.answers[0], R"({"requestId":"d-1","topic":"","ok":true,"error":""})");
  EXPECT_EQ(paramsOf("connector_disconnectWCSession"), Json::array({""}));
  // Not an object, not JSON, or a member of the wrong kind: the body ends without an answer.
  for (const std::string& bad : std::vector<std::string>{"[]", "{", R"({"requestId":5,)" + address + "}"})
    EXPECT_ANY_THROW(connector::disconnectWCSessionTask(bad)) << bad;
  // Still the one request of the good call: the bad texts threw before reaching the backend.
  EXPECT_EQ(fake_backend::requests("connector_disconnectWCSession").size(), 1u);
}

TEST(ConnectorChainIds, ReaderTable) {
  EXPECT_EQ(connector::readChainIds("[1,10]"), (std::vector<std::uint64_t>{1, 10}));
  EXPECT_EQ(connector::readChainIds("[\n]"), std::vector<std::uint64_t>{});
  // A single 0 is a number, while "[01]" in the table below is refused for its leading zero.
  EXPECT_EQ(connector::readChainIds("[0,]"), std::vector<std::uint64_t>{0});
  for (const char* bad : {"", "null", "[", "[01]", "[1,,2]", "1", "[1]]", "[+1]", "[1.0]", "[1E2]", "{}"})
    EXPECT_THROW(connector::readChainIds(bad), ValueError) << bad;
}

}  // namespace
