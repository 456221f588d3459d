// The connector service's result slots and its backend call of its own: which event
// each answer becomes, the request identity and payload it carries, and the failures.
#include "qml_bridge/guard_check.h"
#include "tests/services/connector/connector_fixture.h"

namespace {

using namespace connector_test;

// Calls each slot directly through a member pointer with the same answer, so the cases differ only
// in the event expected. No task or event loop takes part.
TEST_F(ConnectorTest, SlotsEmitTheirEvents) {
  struct Case {
    void (connector::Service::*slot)(const QString&);
    std::string event;
  };
  // Approving and rejecting a session request share one result event, so a subscriber tells the
  // requests apart by their id and not by the event's name.
  const std::vector<Case> cases{
      {&connector::Service::onPairWalletConnectResolved, "WCPairResult"},
      {&connector::Service::onApproveWCSessionResolved, "WCApproveSessionResult"},
      {&connector::Service::onRejectWCSessionResolved, "WCRejectSessionResult"},
      {&connector::Service::onApproveWCSessionRequestResolved, "WCSessionRequestAnswerResult"},
      {&connector::Service::onRejectWCSessionRequestResolved, "WCSessionRequestAnswerResult"},
      {&connector::Service::onEmitWCSessionEventResolved, "WCEmitEventResult"},
      {&connector::Service::onGetWCActiveSessionsResolved, "WCGetActiveSessionsResult"},
      {&connector::Service::onDisconnectWCSessionResolved, "WCDisconnectSessionResult"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the exact comparison below also proves that a slot emits one event
    // and no second one.
    heard.clear();
    (service.get()->*c.slot)(R"({ "requestId": "pair-1", "ok": true, "error": "" })");
    ASSERT_EQ(namesHeard(), std::vector<std::string>{c.event});
    EXPECT_EQ(heard[0].requestId, "pair-1");
    // Written again, compact, in the answer's own order.
    EXPECT_EQ(heard[0].payload, R"({"requestId":"pair-1","ok":true,"error":""})");
  }
  heard.clear();
  // A request id that is a number is not turned into text: the event still goes out, but with an
  // empty id.
  service->onPairWalletConnectResolved(R"({"requestId":5,"ok":false})");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].requestId, "");
}

// Unlike the WalletConnect slots, this one passes the answer on exactly as received, line break
// and spacing included. Its id has to be a JSON number; the text "42" is read as 0, yet the event
// is still emitted.
TEST_F(ConnectorTest, ConnectorCallAnswerKeepsItsText) {
  const std::string text = "{ \"requestId\": 42,\n \"result\": \"0x1\", \"error\": \"\" }";
  service->onConnectorCallRPCResolved(QString::fromStdString(text));
  service->onConnectorCallRPCResolved(R"({"requestId":"42","error":"x"})");
  ASSERT_EQ(namesHeard(), (std::vector<std::string>{"ConnectorCallRPCResult", "ConnectorCallRPCResult"}));
  EXPECT_EQ(heard[0].requestId, "42");
  EXPECT_EQ(heard[0].payload, text);
  EXPECT_EQ(heard[1].requestId, "0");
}

// An answer that cannot be parsed gives one log line and no event, so whoever waits for that event
// hears nothing. An exception from a subscriber is held in the slot as well and logged with its
// message.
TEST_F(ConnectorTest, UnreadableAnswersAndFailingSubscribersAreLogged) {
  service->onGetWCActiveSessionsResolved("not json");
  service->onConnectorCallRPCResolved("{");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(consoleLinesWith("onGetWCActiveSessionsResolved failed").size(), 1u);
  EXPECT_EQ(consoleLinesWith("onConnectorCallRPCResolved failed").size(), 1u);
  // Added beside the fixture's own subscriber, so that the emission inside the slot throws.
  events->on(connector::kWCEmitEventResult, [](const connector::WCResultArgs&) { throw std::runtime_error("no thanks"); });
  EXPECT_NO_THROW(service->onEmitWCSessionEventResolved(R"({"requestId":"e-1"})"));
  const auto lines = consoleLinesWith("onEmitWCSessionEventResolved failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no thanks"), std::string::npos);
}

TEST_F(ConnectorTest, DeeplyNestedAnswersAreRefusedNotOverflowed) {
  // This is well-formed JSON 100,000 arrays deep. Code that recursed once per level could exhaust
  // the stack, so the depth itself has to be refused.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  service->onApproveWCSessionResolved(QString::fromStdString(deep));
  // The id at the front is readable, but the nesting behind it still makes the whole answer fail,
  // and no event carries that id.
  service->onConnectorCallRPCResolved(QString::fromStdString(R"({"requestId":1,"result":)" + deep + "}"));
  service->connectorCallRPC(2, deep);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(consoleLinesWith("onApproveWCSessionResolved failed").size(), 1u);
  EXPECT_EQ(consoleLinesWith("onConnectorCallRPCResolved failed").size(), 1u);
  EXPECT_EQ(consoleLinesWith("connectorCallRPC: invalid JSON message").size(), 1u);
}

// The same call is made twice, first with a null result, which counts as success and logs nothing,
// then with a backend error, which is logged with its message and does not reach the caller.
TEST_F(ConnectorTest, DeletingEphemeralDappsNeverRaises) {
  fake_backend::script("connector_deleteEphemeralDApps", "null");
  service->deleteEphemeralDApps();
  // The call takes no parameters, which is sent as an empty array.
  EXPECT_EQ(paramsOf("connector_deleteEphemeralDApps"), Json::array());
  EXPECT_TRUE(consoleLinesWith("deleteEphemeralDAppsRpc failed: ").empty());
  fake_backend::scriptError("connector_deleteEphemeralDApps", -32000, "gone");
  EXPECT_NO_THROW(service->deleteEphemeralDApps());
  const auto lines = consoleLinesWith("deleteEphemeralDAppsRpc failed: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("gone"), std::string::npos);
}

// Four calls are started but only three events are expected: the message that is not JSON is
// refused before any task is made and leaves only a log line.
TEST_F(ConnectorTest, StartedTasksAnswerThroughTheirEvents) {
  fake_backend::script("connector_pairWalletConnect", "null");
  fake_backend::script("connector_getWCActiveSessions", R"([{"topic":"a"}])");
  fake_backend::script("connector_callRPC", R"("0x1")");
  service->pairWalletConnectAsync("pair-1", "wc:abc");
  service->getWCActiveSessionsAsync("get-sessions-2", 1700000000);
  service->connectorCallRPC(7, R"({"method":"eth_chainId"})");
  service->connectorCallRPC(8, "{not json");
  ASSERT_EVENTUALLY(heard.size() == 3);
  // The tasks run on two pool threads and may finish in any order, so the events are looked up by
  // name and not by position.
  std::map<std::string, Heard> byEvent;
  for (const Heard& h : heard) byEvent[h.event] = h;
  EXPECT_EQ(byEvent["WCPairResult"].payload, R"({"requestId":"pair-1","ok":true,"error":""})");
  // The session list travels as text inside the JSON, which is why its quotes are escaped. The
  // timestamp given to the call comes back unchanged.
  EXPECT_EQ(byEvent["WCGetActiveSessionsResult"].payload,
            R"({"requestId":"get-sessions-2","validAtTimestamp":1700000000,"sessionsJson":"[{\"topic\":\"a\"}]","ok":true,"error":""})");
  EXPECT_EQ(byEvent["ConnectorCallRPCResult"].payload, R"({"requestId":7,"result":"0x1","error":""})");
  // The dapp's message is sent on as one string parameter, not as a parsed object. That it is the
  // sole request also shows that the refused message did not reach the backend.
  EXPECT_EQ(paramsOf("connector_callRPC"), Json::array({R"({"method":"eth_chainId"})"}));
  const auto invalid = consoleLinesWith("connectorCallRPC: invalid JSON message");
  ASSERT_EQ(invalid.size(), 1u);
  EXPECT_NE(invalid[0].find("messagePreview"), std::string::npos);
}

// A service made without a task pool (a window built for one page) answers each
// WalletConnect request with its failure at once, as when queuing fails, and starts no
// connector call, instead of crashing.
TEST_F(ConnectorTest, WithoutATaskPoolRequestsFailAtOnce) {
  // It shares the fixture's emitter, so the subscribers made in SetUp hear its events too.
  connector::Service poolless(events, nullptr);
  poolless.getWCActiveSessionsAsync("get-sessions-1", 1700000000);
  poolless.disconnectWCSessionAsync("disconnect-2", "t");
  poolless.connectorCallRPC(3, R"({"method":"eth_chainId"})");
  // Checked without running the event loop, so both failures must have been emitted inside the
  // calls themselves, in the order of the calls. The connector call has no event of its own here,
  // just the log line checked below.
  ASSERT_EQ(namesHeard(), (std::vector<std::string>{"WCGetActiveSessionsResult", "WCDisconnectSessionResult"}));
  // The failure keeps the shape of a success, with "[]" as the session list, so a reader of the
  // payload can parse it the same way.
  EXPECT_EQ(heard[0].payload, R"({"requestId":"get-sessions-1","validAtTimestamp":1700000000,"sessionsJson":"[]",)"
                              R"("ok":false,"error":"no task pool"})");
  EXPECT_EQ(consoleLinesWith("connectorCallRPC: starting async background task failed").size(), 1u);
  EXPECT_TRUE(fake_backend::requests("connector_callRPC").empty());
}

}  // namespace

namespace {

using namespace connector_test;

TEST_F(ConnectorTest, EverySlotRunsGuarded) {
  // Compared with an empty list instead of testing a flag, so that a failure prints the entries
  // that lack the guard.
  EXPECT_EQ(bridge::unguardedEntries(*service), QStringList());
}

}  // namespace
