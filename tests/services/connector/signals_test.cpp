// The connector's backend signals through the service: each reaches its application
// event with the very record the signals manager emitted, the gate before a controller
// is attached, the request-id checks, and which subscriber failures are caught.
#include "tests/services/connector/connector_fixture.h"

namespace {

using namespace connector_test;
using namespace signal_records;

// Makes a record with a request id that is not empty, so it passes the service's checks unless a
// test asks for "".
template <class S>
std::shared_ptr<S> record(const std::string& requestId = "r-1") {
  auto s = std::make_shared<S>();
  // The id is set only on record types that have such a member; for the others the branch is
  // discarded when compiled. This lets one helper serve every signal type.
  if constexpr (requires { s->requestId = requestId; }) s->requestId = requestId;
  return s;
}

// The shared pointer keeps the record alive while its address is compared with the one heard.
struct Route {
  std::string signal;
  std::string event;
  std::shared_ptr<Args> record;
};

// Each call makes new records, so a test that compares addresses must use the records of the same
// call that it emitted.
std::vector<Route> routes() {
  return {
      {"connector.sendRequestAccounts", "ConnectorSendRequestAccounts", record<ConnectorSendRequestAccountsSignal>()},
      {"connector.sendTransaction", "ConnectorSendTransaction", record<ConnectorSendTransactionSignal>()},
      {"connector.dAppPermissionGranted", "ConnectorGrantDAppPermission", record<ConnectorDAppPermissionGrantedSignal>()},
      {"connector.dAppPermissionRevoked", "ConnectorRevokeDAppPermission",
       record<ConnectorDAppPermissionRevokedSignal>()},
      {"connector.Sign", "ConnectorSign", record<ConnectorSignSignal>()},
      {"connector.dAppChainIdSwitched", "ConnectorDAppChainIdSwitched", record<ConnectorDAppChainIdSwitchedSignal>()},
      {"connector.dAppAccountChanged", "ConnectorAccountChanged", record<ConnectorDAppAccountChangedSignal>()},
      {"connector.wcSessionProposal", "WCSessionProposal", record<WalletConnectSessionProposalSignal>()},
      {"connector.wcSessionRequest", "WCSessionRequest", record<WalletConnectSessionRequestSignal>()},
      {"connector.wcSessionDelete", "WCSessionDelete", record<WalletConnectSessionDeleteSignal>()},
  };
}

TEST_F(ConnectorTest, EachSignalReachesItsEventWithTheSameRecord) {
  attach();
  for (const Route& r : routes()) {
    heard.clear();
    // The signals manager emits under the signal's name with "signal:" in front; the table leaves
    // the prefix out.
    events->emitEvent("signal:" + r.signal, *r.record);
    ASSERT_EQ(namesHeard(), std::vector<std::string>{r.event}) << r.signal;
    // Equal addresses show that the record was passed on by reference and not copied on the way.
    EXPECT_EQ(heard[0].record, r.record.get()) << r.signal;
  }
}

// Calls init() without setting a controller handler. Of the ten signals nine are dropped, and the
// empty log shows that this happens silently and is not treated as an error.
TEST_F(ConnectorTest, BeforeAControllerOnlyASessionDeleteGoesOn) {
  service->init();
  for (const Route& r : routes()) events->emitEvent("signal:" + r.signal, *r.record);
  EXPECT_EQ(namesHeard(), std::vector<std::string>{"WCSessionDelete"});
  EXPECT_TRUE(consoleLinesWith("connector-service").empty()) << console();
}

// With the gate open, an empty id is the only reason left for a refusal. Each of the three signals
// must then log its own line and emit nothing.
TEST_F(ConnectorTest, EmptyRequestIdsAreRefused) {
  attach();
  struct Case {
    std::string signal;
    std::shared_ptr<Args> record;
    std::string line;
  };
  const std::vector<Case> cases{
      {"connector.sendRequestAccounts", record<ConnectorSendRequestAccountsSignal>(""),
       "ConnectorSendRequestAccountsSignal failed, requestId is empty"},
      {"connector.sendTransaction", record<ConnectorSendTransactionSignal>(""),
       "ConnectorSendTransactionSignal failed, requestId is empty"},
      {"connector.Sign", record<ConnectorSignSignal>(""), "ConnectorSignSignal failed, requestId is empty"},
  };
  for (const Case& c : cases) {
    // Clearing before each case means that after the loop only the last one's lines remain. The
    // checks below on the ConnectorSign lines therefore need that case to stay last.
    clearConsole();
    events->emitEvent("signal:" + c.signal, *c.record);
    EXPECT_EQ(consoleLinesWith(c.line).size(), 1u) << c.signal;
  }
  EXPECT_TRUE(heard.empty());
  const auto received = consoleLinesWith("ConnectorSign received");
  ASSERT_EQ(received.size(), 1u);
  // The signal is logged on arrival with the length of its id, before the check refuses it; the
  // line for emitting must not follow.
  EXPECT_NE(received[0].find("requestIdLen=0"), std::string::npos) << received[0];
  EXPECT_TRUE(consoleLinesWith("ConnectorSign emitting signal").empty());
}

TEST_F(ConnectorTest, SubscriberFailuresCaughtOnlyForSessionAndChainEvents) {
  attach();
  // Every event gets a subscriber that throws, so the outcome depends only on whether the service
  // catches around that emission.
  for (const Route& r : routes())
    events->on(r.event, [](const Args&) { throw std::invalid_argument("subscriber broke"); });
  // Five of the ten events are listed. For the others the exception passes through the service to
  // whoever emitted the signal.
  const std::vector<std::string> caught{"ConnectorDAppChainIdSwitched", "ConnectorAccountChanged", "WCSessionProposal",
                                        "WCSessionRequest", "WCSessionDelete"};
  for (const Route& r : routes()) {
    clearConsole();
    const bool isCaught = std::find(caught.begin(), caught.end(), r.event) != caught.end();
    if (isCaught) {
      EXPECT_NO_THROW(events->emitEvent("signal:" + r.signal, *r.record)) << r.signal;
      const auto lines = consoleLinesWith("failed to process " + r.event);
      ASSERT_EQ(lines.size(), 1u) << r.signal;
      EXPECT_NE(lines[0].find("subscriber broke"), std::string::npos);
      // The log names the exception's readable type as well as its message.
      EXPECT_NE(lines[0].find("exceptionName=std::invalid_argument"), std::string::npos) << lines[0];
    } else {
      // Pins the other half of the rule: catching these as well would hide the failure from the
      // emitter and break this test.
      EXPECT_THROW(events->emitEvent("signal:" + r.signal, *r.record), std::invalid_argument) << r.signal;
    }
  }
}

}  // namespace
