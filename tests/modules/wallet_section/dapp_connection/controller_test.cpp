// The dapp connector controller on the fake backend: its face toward QML, the answers
// it sends and the signals that tell QML how they went, the chain id texts, the
// payloads QML gets for the service's events (a dapp's transaction and sign requests
// only when it holds a permission), the WalletConnect bookkeeping, and that
// a failing receiver of any of its signals never stops an event.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QMetaMethod>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/wallet_section/dapp_connection/controller.h"
#include "qml_bridge/guard_check.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/connector/connector_events.h"
#include "records/signals/signal_events.h"
#include "services/connector/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/wallet_section/dapp_connection/failing_receiver_fixture.h"
#include "tests/support/eventually.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace signal_records;

using dapps_connector_test::FailingReceiver;

// A fixture with its own emitter, pool and controller for each test, over a fake backend that is
// shared and so has to be reset around each one. Tests that pass true to make() emit the raw
// connector signal or let the pool answer, and the service turns that into the events the
// controller listens to. Tests that pass false emit those second-stage events themselves, under
// the names in the connector namespace.
class DappsControllerTest : public LogCapture {
 protected:
  // The log capture starts first so that whatever the later steps write is already caught. The
  // reset clears what an earlier test scripted or recorded. The scripted null answers the request
  // that make() causes as soon as a service is there, so a test that is not about it need not
  // think of it.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("connector_deleteEphemeralDApps", "null");
  }
  // The order is the reverse of the building: the controller goes while the service, pool and
  // emitter it was built with still exist, then the pool is shut down, and then the fake backend
  // is reset. The log capture ends last, so lines written during the shutdown still land in it.
  void TearDown() override {
    controller.reset();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // A controller over a live service, or over none (only its own bookkeeping then).
  void make(bool withService = true) {
    // Without a service the shared pointer stays null and the controller gets it like that. Its
    // direct answers, such as approveConnection and getDApps, still reach the fake backend then,
    // which is why most tests here need no service. The WalletConnect calls take their ids from
    // the controller in that state too, and a test plays the results back by hand.
    if (withService) {
      service = std::make_shared<connector::Service>(events, pool);
      service->init();
    }
    controller = std::make_unique<dapps_connector::Controller>(service, events);
  }
  // Gives the params of the request at a zero-based index among those recorded for a method, or an
  // empty text when there are not that many, so a missing request fails the comparison instead of
  // reading past the end. Json is the ordered kind and dump() writes compactly: an expected text
  // must have the keys in the order they were sent, and no spaces between tokens.
  static std::string paramsOf(const std::string& method, std::size_t index = 0) {
    const auto requests = fake_backend::requests(method);
    return requests.size() > index ? Json::parse(requests[index])["params"].dump() : std::string();
  }
  // Flattens one recorded emission so that it can be compared in a single line. QVariant writes a
  // bool as "true" or "false" and an integer in decimal, which is why the expected lists hold such
  // texts for arguments that are no strings.
  static QStringList texts(const QList<QVariant>& arguments) {
    QStringList all;
    for (const QVariant& value : arguments) all << value.toString();
    return all;
  }

  // The members are destroyed from the bottom up, so the controller, if still there, goes before
  // the service, and both go before the pool and the emitter they were given. Keep this order when
  // adding a member that holds one of the others.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<connector::Service> service;
  std::unique_ptr<dapps_connector::Controller> controller;
};

// QML binds to these members by name and argument types, so a changed signature breaks it without
// a compile error. The comparison also fixes the order of declaration: a new signal or slot has to
// be entered at the same place in the list here as in the class.
TEST_F(DappsControllerTest, MetaObjectKeepsItsSignalsAndSlotsInOrder) {
  make(false);
  const QMetaObject* meta = controller->metaObject();
  QStringList signalNames;
  QStringList slotNames;
  // Starting at methodOffset() leaves out what QObject itself declares, such as destroyed and
  // deleteLater. Whatever is not a signal lands in the second list, so an invokable method would
  // show up among the slots. The signatures are the normalized ones, where a const QString&
  // argument reads as QString.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    (method.methodType() == QMetaMethod::Signal ? signalNames : slotNames) << QString::fromLatin1(method.methodSignature());
  }
  EXPECT_EQ(signalNames,
            QStringList({"connectRequested(QString,QString)", "connected(QString)", "disconnected(QString)",
                         "sendTransaction(QString,QString)", "sign(QString,QString)",
                         "approveConnectResponse(QString,bool)", "rejectConnectResponse(QString,bool)",
                         "connectorCallRPCResult(qlonglong,QString)", "chainIdSwitched(QString)",
                         "accountChanged(QString)", "approveTransactionResponse(QString,QString,bool)",
                         "rejectTransactionResponse(QString,QString,bool)", "approveSignResponse(QString,QString,bool)",
                         "rejectSignResponse(QString,QString,bool)", "wcSessionProposal(QString,QString,QString)",
                         "wcSessionRequest(QString,QString,QString)", "wcSessionDelete(QString,QString)",
                         "wcPairWalletConnectDone(bool,QString)", "wcApproveSessionDone(QString,QString,QString)",
                         "wcRejectSessionDone(QString,QString)",
                         "wcSessionRequestAnswerDone(QString,QString,bool,QString)",
                         "wcEmitSessionEventDone(QString,QString,QString)", "wcGetActiveSessionsDone(QString,QString)",
                         "wcDisconnectSessionDone(QString,QString,QString)"}));
  EXPECT_EQ(slotNames,
            QStringList({"approveConnection(QString,QString,QString)", "rejectConnection(QString)",
                         "approveTransaction(QString,QString,QString)", "rejectTransaction(QString,QString)",
                         "disconnect(QString,QString)", "deleteEphemeralDApps()", "pairWalletConnect(QString)",
                         "approveWCSession(QString,QString,QString,QString,QString,QString)",
                         "rejectWCSession(QString)", "approveWCSessionRequest(QString,QString,QString)",
                         "rejectWCSessionRequest(QString,QString)", "disconnectWCSession(QString,QString)",
                         "getWCActiveSessions(qlonglong)", "emitWCSessionEvent(QString,QString,QString,QString)",
                         "getDApps()", "getDAppsByClientId(QString)", "approveSigning(QString,QString,QString)",
                         "rejectSigning(QString,QString)", "connectorCallRPC(qlonglong,QString)",
                         "changeAccount(QString,QString,QString)"}));
  // The names QML reads the arguments by.
  const QMetaMethod approve = meta->method(meta->indexOfSignal("approveConnectResponse(QString,bool)"));
  // The signature strings compared above carry types only, so a renamed argument would pass them.
  // A QML handler that reads the argument by its name would then find nothing, and this line is
  // what notices it.
  EXPECT_EQ(approve.parameterNames(), (QList<QByteArray>{"payload", "error"}));
}

TEST_F(DappsControllerTest, EverySlotRunsGuarded) {
  make(false);
  EXPECT_EQ(bridge::unguardedEntries(*controller), QStringList());
}

TEST_F(DappsControllerTest, CreationAttachesAndForgetsTheEphemeralDapps) {
  make();
  // The request has already been recorded when make() returns, so no waiting is needed. The count
  // guards against it being sent twice, for example by the service and by the controller.
  EXPECT_EQ(fake_backend::requests("connector_deleteEphemeralDApps").size(), 1u);
  EXPECT_EQ(paramsOf("connector_deleteEphemeralDApps"), "[]");
  // Attached: the service hands a connect request on.
  QSignalSpy requested(controller.get(), &dapps_connector::Controller::connectRequested);
  // This is the raw signal, one stage before the event the controller handles. Seeing
  // connectRequested after it proves both links: the service translates the signal, and the
  // controller has subscribed to the result. The count is read straight after emitEvent, so the
  // whole chain has to run within that call.
  ConnectorSendRequestAccountsSignal signal;
  signal.requestId = "r-1";
  signal.url = "https://dapp.example";
  events->emitEvent(kConnectorSendRequestAccountsSignal, signal);
  EXPECT_EQ(requested.count(), 1);
  // A connect request from an address that is no web page is refused, never asked.
  for (const char* url : {"javascript:alert(document.cookie)", "file:///etc/passwd", "", "https://"}) {
    SCOPED_TRACE(url);
    signal.requestId = std::string("r-") + url;
    signal.url = url;
    // The count is taken before each emission because the refusals add up over the loop. This test
    // scripts no answer for the rejection, and the request is recorded all the same. The signal
    // count has to stay at 1, the one from the address accepted above.
    const auto before = fake_backend::requests("connector_requestAccountsRejected").size();
    events->emitEvent(kConnectorSendRequestAccountsSignal, signal);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(fake_backend::requests("connector_requestAccountsRejected").size(), before + 1);
  }
}

// The table pairs each address with whether QML may be asked. The scheme is compared without
// regard to case, a port may go up to 65535, user info and a trailing dot are accepted, while an
// empty host, an empty label or a label starting with a hyphen is not. The character 0x1a differs
// from a colon (0x3a) only in the bit 0x20 that lowercases ASCII letters, so a comparison that
// sets that bit on each character would wrongly accept that case.
TEST_F(DappsControllerTest, AConnectRequestIsAskedOnlyForAWebPageAddress) {
  make();
  QSignalSpy requested(controller.get(), &dapps_connector::Controller::connectRequested);
  // Plain addresses are read without a URL parser, the rest by QUrl: both roads agree.
  const std::vector<std::pair<const char*, bool>> cases{
      {"https://dapp.example", true},
      {"HTTP://Dapp.Example:8080/path?q=1#top", true},
      {"http://127.0.0.1:3000", true},
      {"https://dapp.example/a%20b?x=[1]", true},
      {"https://user@dapp.example/", true},
      {"https://dapp.example:65535/", true},
      {"https://dapp.example:65536/", false},
      {"https://dapp.example:99999", false},
      {"https://", false},
      {"https:///path", false},
      {"ftp://dapp.example", false},
      {"httpx://dapp.example", false},
      {"https\x1a//dapp.example", false},
      {"https://-dapp.example", false},
      {"HTTPS://DAPP.EXAMPLE", true},
      {"http:/dapp.example", false},
      {"https://dapp..example", false},
      {"https://dapp.example.", true},
      {"javascript:alert(document.cookie)", false},
      {"data:text/html,<b>x</b>", false},
  };
  // The running number of addresses that should have been asked. After the first six cases it is
  // 6; the seventh, with port 65536, leaves it at 6 and has to add one rejection instead. So each
  // case proves one outcome and also the absence of the other.
  int asked = 0;
  for (const auto& [url, webPage] : cases) {
    SCOPED_TRACE(url);
    ConnectorSendRequestAccountsSignal signal;
    signal.requestId = std::string("r-") + url;
    signal.url = url;
    const auto refused = fake_backend::requests("connector_requestAccountsRejected").size();
    events->emitEvent(kConnectorSendRequestAccountsSignal, signal);
    if (webPage) ++asked;
    EXPECT_EQ(requested.count(), asked);
    EXPECT_EQ(fake_backend::requests("connector_requestAccountsRejected").size(), refused + (webPage ? 0 : 1));
  }
}

// Each case runs twice, first against a backend that accepts and then against one that refuses.
// The signal, where the call has one, must come both times, since QML learns of a failure from its
// last argument. Recall and change account have no such signal, so their return value and the log
// line are all that tells of a refusal.
TEST_F(DappsControllerTest, AnswersAreSentByteForByteAndSignalled) {
  make(false);
  struct Case {
    const char* name;
    std::function<bool(dapps_connector::Controller&)> call;
    std::string method;
    std::string params;
    const char* signal;
    QStringList signalArgs;
  };
  using C = dapps_connector::Controller;
  // The ids and accounts must pass unchanged: "0xAbC" keeps its case and " r 4 " its spaces. Of
  // several chains the first is sent, so "[137, 1]" gives 137. 18446744073709551615 is the largest
  // unsigned 64-bit value and would be lost in a signed integer or a double. A topic goes back to
  // QML in the signal but is not sent to the backend. Recall sends two positional values, change
  // account one object whose keys are not in the order of the slot's arguments.
  const std::vector<Case> cases{
      {"connect", [](C& c) { return c.approveConnection("r-1", "0xAbC", "[1]"); }, "connector_requestAccountsAccepted",
       R"([{"requestId":"r-1","account":"0xAbC","chainId":1}])", SIGNAL(approveConnectResponse(QString,bool)),
       {"r-1", "false"}},
      {"connect, first of two chains",
       [](C& c) { return c.approveConnection("r-2", "0x1", "[137, 1]"); }, "connector_requestAccountsAccepted",
       R"([{"requestId":"r-2","account":"0x1","chainId":137}])", SIGNAL(approveConnectResponse(QString,bool)),
       {"r-2", "false"}},
      {"connect, the largest chain id",
       [](C& c) { return c.approveConnection("r-3", "0x1", "[18446744073709551615]"); },
       "connector_requestAccountsAccepted", R"([{"requestId":"r-3","account":"0x1","chainId":18446744073709551615}])",
       SIGNAL(approveConnectResponse(QString,bool)), {"r-3", "false"}},
      {"connect refused", [](C& c) { return c.rejectConnection(" r 4 "); }, "connector_requestAccountsRejected",
       R"([{"requestId":" r 4 "}])", SIGNAL(rejectConnectResponse(QString,bool)), {" r 4 ", "false"}},
      {"transaction", [](C& c) { return c.approveTransaction("topic", "t-1", "0xhash"); },
       "connector_sendTransactionAccepted", R"([{"requestId":"t-1","hash":"0xhash"}])",
       SIGNAL(approveTransactionResponse(QString,QString,bool)), {"topic", "t-1", "false"}},
      {"transaction refused, no topic", [](C& c) { return c.rejectTransaction("", "t-2"); },
       "connector_sendTransactionRejected", R"([{"requestId":"t-2"}])",
       SIGNAL(rejectTransactionResponse(QString,QString,bool)), {"", "t-2", "false"}},
      {"signature", [](C& c) { return c.approveSigning("topic", "s-1", "0xsig"); }, "connector_signAccepted",
       R"([{"requestId":"s-1","signature":"0xsig"}])", SIGNAL(approveSignResponse(QString,QString,bool)),
       {"topic", "s-1", "false"}},
      {"signature refused", [](C& c) { return c.rejectSigning("topic", "s-2"); }, "connector_signRejected",
       R"([{"requestId":"s-2"}])", SIGNAL(rejectSignResponse(QString,QString,bool)), {"topic", "s-2", "false"}},
      {"recall", [](C& c) { return c.disconnect("https://dapp.example", "client-1"); },
       "connector_recallDAppPermissionV2", R"(["https://dapp.example","client-1"])", nullptr, {}},
      {"change account", [](C& c) { return c.changeAccount("https://dapp.example", "client-1", "0x2"); },
       "connector_changeAccount", R"([{"url":"https://dapp.example","account":"0x2","clientID":"client-1"}])",
       nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases use the same backend method. Without the reset the request at index 0, which
    // paramsOf reads by default, would still be that of the earlier case.
    fake_backend::reset();
    fake_backend::script(c.method, "null");
    std::unique_ptr<QSignalSpy> spy;
    // The spy takes the text that the SIGNAL macro makes, because the signals in the table differ
    // in their argument lists and could not share one member pointer type. It is created anew for
    // each case, so its count starts at zero.
    if (c.signal) spy = std::make_unique<QSignalSpy>(controller.get(), c.signal);
    EXPECT_TRUE(c.call(*controller));
    EXPECT_EQ(paramsOf(c.method), c.params);
    if (spy) {
      ASSERT_EQ(spy->count(), 1);
      EXPECT_EQ(texts(spy->at(0)), c.signalArgs);
    }
    // The backend refusing: false, the error flag set, one line of the service's own.
    fake_backend::scriptError(c.method, -32000, "no such request");
    // Clears what the accepted call may have written, so the single line expected below belongs to
    // the refused one.
    clearConsole();
    EXPECT_FALSE(c.call(*controller));
    if (spy) {
      ASSERT_EQ(spy->count(), 2);
      // The error flag stands last in both shapes of signal, the one with a payload and the one
      // with a topic and an id, so last() serves them both.
      EXPECT_TRUE(spy->at(1).last().toBool());
    }
    EXPECT_EQ(consoleLinesWith("connector-service").size(), 1u);
  }
}

// Checks the parser on its own and then, for texts it rejects, the slot that uses it. Two failures
// are told apart: text the reader cannot take as JSON, such as "[1", and JSON of the wrong shape,
// such as "1" or "[]".
TEST_F(DappsControllerTest, ChainIdTexts) {
  make(false);
  struct Case {
    std::string text;
    bool ok;
    std::uint64_t chainId;
    std::string failure;
  };
  // Only an unsigned integer in the first place of an array counts. "[10,5]" gives 10;
  // 9223372036854775808 is one more than a signed 64-bit integer holds and must still be exact;
  // "[1.0]" and "[1e2]" are whole numbers by value but floating point to the JSON reader, and so
  // are refused.
  const std::vector<Case> cases{
      {"[1]", true, 1, ""},
      {"[10,5]", true, 10, ""},
      {" [ 0 ] ", true, 0, ""},
      {"[9223372036854775808]", true, 9223372036854775808ull, ""},
      {"[-1]", false, 0, "Invalid JSON array format"},
      {"1", false, 0, "Invalid JSON array format"},
      {"[]", false, 0, "Invalid JSON array format"},
      {R"(["1"])", false, 0, "Invalid JSON array format"},
      {"[1.0]", false, 0, "Invalid JSON array format"},
      {"[1e2]", false, 0, "Invalid JSON array format"},
      // Beyond 64 bits the reader takes the number for no number at all.
      {"[18446744073709551616]", false, 0, "Failed to parse JSON"},
      {R"({"chainId":1})", false, 0, "Invalid JSON array format"},
      {"", false, 0, "Failed to parse JSON"},
      {"[1", false, 0, "Failed to parse JSON"},
  };
  // The backend would accept the request if it were sent. A false from approveConnection below can
  // therefore come only from the controller's own check of the text.
  fake_backend::script("connector_requestAccountsAccepted", "null");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.ok) {
      EXPECT_EQ(dapps_connector::Controller::parseSingleUInt(c.text), c.chainId);
      continue;
    }
    // EXPECT_THROW could not compare the message, hence the try block. ADD_FAILURE does not leave
    // the function, so a text that is wrongly accepted is reported and the later checks and cases
    // still run.
    try {
      dapps_connector::Controller::parseSingleUInt(c.text);
      ADD_FAILURE() << "read as a chain id";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), c.failure);
    }
    // Refused before the backend: the answer says so and nothing is sent.
    const std::size_t sent = fake_backend::requests("connector_requestAccountsAccepted").size();
    QSignalSpy answered(controller.get(), &dapps_connector::Controller::approveConnectResponse);
    // The message goes to standard output, not to the log lines the fixture offers, and is
    // compared whole, so nothing else may be printed during the call. The capture must be closed
    // by GetCapturedStdout before the next round opens another one, which is why no ASSERT stands
    // between the two.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(controller->approveConnection("r-9", "0x1", QString::fromStdString(c.text)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to parse chain ID\n");
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(texts(answered.at(0)), QStringList({"r-9", "true"}));
    EXPECT_EQ(fake_backend::requests("connector_requestAccountsAccepted").size(), sent);
  }
}

// Covers the full list and the list filtered by client for the same backend answer. A null becomes
// an empty array, and other JSON is written back compactly with its keys in the given order.
TEST_F(DappsControllerTest, PermittedDappLists) {
  make(false);
  struct Case {
    std::string result;
    std::string clientId;
    std::string all;
    std::string byClient;
  };
  // The client id is compared exactly: "c" does not find "C". An entry without a clientId key is
  // left out of the filtered list. The filter gives an empty array for an answer that is no array,
  // and also for an array with one element that is no object: the 3 in the last case drops the
  // matching entry beside it too, though getDApps still returns that list as it came.
  const std::vector<Case> cases{
      {"null", "c", "[]", "[]"},
      {"[]", "c", "[]", "[]"},
      {R"([ {"url":"a", "clientId":"c"}, {"url":"b","clientId":"C"}, {"url":"d"} ])", "c",
       R"([{"url":"a","clientId":"c"},{"url":"b","clientId":"C"},{"url":"d"}])", R"([{"url":"a","clientId":"c"}])"},
      {R"([{"url":"a","clientId":""},{"url":"b","clientId":7},{"url":"d"}])", "",
       R"([{"url":"a","clientId":""},{"url":"b","clientId":7},{"url":"d"}])",
       R"([{"url":"a","clientId":""},{"url":"b","clientId":7}])"},
      {R"({"url":"a"})", "c", R"({"url":"a"})", "[]"},
      {R"([{"url":"a","clientId":"c"},3])", "c", R"([{"url":"a","clientId":"c"},3])", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    fake_backend::script("connector_getPermittedDAppsList", c.result);
    EXPECT_EQ(controller->getDApps().toStdString(), c.all);
    EXPECT_EQ(controller->getDAppsByClientId(QString::fromStdString(c.clientId)).toStdString(), c.byClient);
  }
  EXPECT_EQ(paramsOf("connector_getPermittedDAppsList"), "[]");
  // A failing backend looks to QML like an empty list, so the log line is the one trace that tells
  // the two apart.
  fake_backend::scriptError("connector_getPermittedDAppsList", -32000, "gone");
  EXPECT_EQ(controller->getDApps(), "[]");
  EXPECT_EQ(consoleLinesWith("getDApps failed").size(), 1u);
}

// Emits the events first and compares afterwards, so each spy must have caught exactly its own
// event. The payload texts are compared whole: a reordered, missing or extra key fails, and so
// does a change of escaping.
TEST_F(DappsControllerTest, EventPayloads) {
  make(false);
  // Transaction and sign requests are looked up in this list, and without the entry for "u" and
  // "c" neither would reach QML. The account 0xA1 and the chains 10 and 1 differ from the values
  // in the events below, so the payloads show which source each field was taken from.
  fake_backend::script("connector_getPermittedDAppsList",
                       R"([{"url":"u","clientId":"c","sharedAccount":"0xA1","chains":[10,1]}])");
  QSignalSpy requested(controller.get(), &dapps_connector::Controller::connectRequested);
  QSignalSpy transaction(controller.get(), &dapps_connector::Controller::sendTransaction);
  QSignalSpy connected(controller.get(), &dapps_connector::Controller::connected);
  QSignalSpy disconnected(controller.get(), &dapps_connector::Controller::disconnected);
  QSignalSpy signing(controller.get(), &dapps_connector::Controller::sign);
  QSignalSpy switched(controller.get(), &dapps_connector::Controller::chainIdSwitched);
  QSignalSpy account(controller.get(), &dapps_connector::Controller::accountChanged);
  QSignalSpy rpc(controller.get(), &dapps_connector::Controller::connectorCallRPCResult);
  QSignalSpy session(controller.get(), &dapps_connector::Controller::wcSessionRequest);

  ConnectorSendRequestAccountsSignal connect;
  // The angle brackets and the ampersand must reach QML as they are, since JSON needs no escape
  // for them and the payload is not HTML.
  connect.url = "http://127.0.0.1/dapp?q=<b>&x";
  connect.requestId = "r-1";
  events->emitEvent(connector::kConnectorSendRequestAccounts, connect);
  ConnectorSendTransactionSignal tx;
  tx.url = "u";
  tx.name = "n";
  tx.iconUrl = "i";
  tx.requestId = "t-1";
  tx.chainId = 1;
  tx.txArgs = R"({"from":"0x1"})";
  tx.clientId = "c";
  events->emitEvent(connector::kConnectorSendTransaction, tx);
  ConnectorDAppPermissionGrantedSignal grant;
  grant.url = "u";
  grant.chains = "[1,10]";
  grant.sharedAccount = "0x1";
  grant.clientId = "c";
  events->emitEvent(connector::kConnectorGrantDAppPermission, grant);
  ConnectorDAppPermissionRevokedSignal revoke;
  revoke.url = "u";
  // The ë has to stay a plain character in the payload, while the line break must come out as the
  // two characters of its JSON escape. The expected text is a raw string, so the \n there is that
  // escape and not a line break.
  revoke.name = "Zoë\n";
  events->emitEvent(connector::kConnectorRevokeDAppPermission, revoke);
  ConnectorSignSignal sign;
  sign.url = "u";
  sign.requestId = "s-1";
  sign.challenge = "0x6869";
  sign.address = "0x1";
  sign.method = "personal_sign";
  sign.clientId = "c";
  events->emitEvent(connector::kConnectorSign, sign);
  ConnectorDAppChainIdSwitchedSignal chain;
  chain.url = "u";
  chain.chainId = "1";
  chain.clientId = "c";
  events->emitEvent(connector::kConnectorDAppChainIdSwitched, chain);
  ConnectorDAppAccountChangedSignal changed;
  changed.url = "u";
  changed.clientId = "c";
  changed.sharedAccount = "0x2";
  events->emitEvent(connector::kConnectorAccountChanged, changed);
  connector::ConnectorCallRPCResultArgs result;
  // A negative id shows that the number travels as a signed 64-bit value. The payload has spaces
  // inside its braces so that a parse and rewrite on the way would be noticed: it must be handed
  // on untouched.
  result.requestId = -3;
  result.payload = "{ \"result\": 1 }";
  events->emitEvent(connector::kConnectorCallRPCResult, result);
  WalletConnectSessionRequestSignal request;
  request.topic = "t";
  request.requestId = 0;
  request.requestJson = "{}";
  events->emitEvent(connector::kWCSessionRequest, request);

  // Each count is asserted before at(0) is read, because indexing an empty spy is out of range.
  // For the requests that QML has to answer, the id is an argument of its own ahead of the
  // payload.
  ASSERT_EQ(requested.count(), 1);
  EXPECT_EQ(texts(requested.at(0)),
            QStringList({"r-1", R"({"icon":"","name":"","url":"http://127.0.0.1/dapp?q=<b>&x","clientId":""})"}));
  // The chain id 1 is the one of the event, and the shared account 0xA1 the one of the permitted
  // list, although txArgs names 0x1. The txArgs stay a text inside the payload, so their quotes
  // are escaped once more.
  ASSERT_EQ(transaction.count(), 1);
  EXPECT_EQ(texts(transaction.at(0)),
            QStringList({"t-1", "{\"icon\":\"i\",\"name\":\"n\",\"url\":\"u\",\"chainId\":1,\"txArgs\":\"{\\\"from\\\":\\\"0x1\\\"}\","
                                "\"sharedAccount\":\"0xA1\"}"}));
  ASSERT_EQ(connected.count(), 1);
  EXPECT_EQ(connected.at(0).at(0).toString(),
            R"({"icon":"","name":"","url":"u","chains":"[1,10]","sharedAccount":"0x1","clientId":"c"})");
  ASSERT_EQ(disconnected.count(), 1);
  EXPECT_EQ(disconnected.at(0).at(0).toString(),
            QString::fromUtf8(R"({"icon":"","name":"Zoë\n","url":"u","clientId":""})"));
  // Unlike a transaction, a sign event brings no chain id, so the payload takes the first chain of
  // the permission: 10 out of [10,1]. The address 0x1 from the event and the shared account 0xA1
  // from the list stand side by side.
  ASSERT_EQ(signing.count(), 1);
  EXPECT_EQ(texts(signing.at(0)),
            QStringList({"s-1", R"({"icon":"","name":"","url":"u","challenge":"0x6869","address":"0x1","method":"personal_sign",)"
                                R"("sharedAccount":"0xA1","chainId":10})"}));
  ASSERT_EQ(switched.count(), 1);
  EXPECT_EQ(switched.at(0).at(0).toString(), R"({"url":"u","chainId":"1","clientId":"c"})");
  ASSERT_EQ(account.count(), 1);
  EXPECT_EQ(account.at(0).at(0).toString(), R"({"url":"u","clientId":"c","sharedAccount":"0x2"})");
  ASSERT_EQ(rpc.count(), 1);
  EXPECT_EQ(rpc.at(0).at(0).toLongLong(), -3);
  EXPECT_EQ(rpc.at(0).at(1).toString(), "{ \"result\": 1 }");
  // The session request's id is the number 0 in the event and becomes the text "0". A zero is a
  // valid id here and must not suppress the signal.
  ASSERT_EQ(session.count(), 1);
  EXPECT_EQ(texts(session.at(0)), QStringList({"t", "0", "{}"}));
}

// A transaction or a signature reaches QML only for a dapp among the permitted ones (its
// url and client both), a signature only of a message or typed data; any other is
// refused to the backend with the connector's error, whatever the backend let through.
TEST_F(DappsControllerTest, RequestsOfDappsWithoutAPermissionAreRefusedHere) {
  make(false);
  fake_backend::script("connector_signRejected", "null");
  fake_backend::script("connector_sendTransactionRejected", "null");
  // The chains appear in both forms the lookup has to read: an array for the first dapp and a text
  // holding an array for the second.
  const std::string permitted =
      R"([{"url":"https://app.example","clientId":"c","sharedAccount":"0xA1","chains":[137]},)"
      R"({"url":"https://other.example","clientId":"d","sharedAccount":"0xB2","chains":"[5]"}])";
  struct Case {
    const char* name;
    std::string list;  // the permitted dapps' list, or "" for a backend that fails
    std::string url, clientId, method;
    std::string refusal;  // "" when QML is asked
    std::string sharedAccount;
    std::int64_t chainId;
  };
  const std::vector<Case> cases{
      {"granted", permitted, "https://app.example", "c", "personal_sign", "", "0xA1", 137},
      {"granted, its chain as text", permitted, "https://other.example", "d", "eth_signTypedData_v4", "", "0xB2", 5},
      {"typed data v3", permitted, "https://app.example", "c", "eth_signTypedData_v3", "", "0xA1", 137},
      {"eth_sign", permitted, "https://app.example", "c", "eth_sign", "", "0xA1", 137},
      {"never connected", permitted, "https://never-connected.example", "c", "personal_sign",
       "the dapp holds no permission", "", 0},
      {"another client", permitted, "https://app.example", "d", "personal_sign", "the dapp holds no permission", "", 0},
      {"another path", permitted, "https://app.example/", "c", "personal_sign", "the dapp holds no permission", "", 0},
      {"no list", "", "https://app.example", "c", "personal_sign", "the dapp holds no permission", "", 0},
      {"a list that is none", R"({"url":"https://app.example","clientId":"c"})", "https://app.example", "c",
       "personal_sign", "the dapp holds no permission", "", 0},
      {"the oldest typed data", permitted, "https://app.example", "c", "eth_signTypedData",
       "the wallet does not answer eth_signTypedData for a dapp", "", 0},
      {"a transaction method", permitted, "https://app.example", "c", "eth_sendTransaction",
       "the wallet does not answer eth_sendTransaction for a dapp", "", 0},
      {"no method", permitted, "https://app.example", "c", "", "the wallet does not answer  for a dapp", "", 0},
  };
  QSignalSpy signing(controller.get(), &dapps_connector::Controller::sign);
  QSignalSpy transaction(controller.get(), &dapps_connector::Controller::sendTransaction);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.list.empty())
      fake_backend::scriptError("connector_getPermittedDAppsList", -32000, "gone");
    else
      fake_backend::script("connector_getPermittedDAppsList", c.list);
    clearConsole();
    // A fresh id for each case, starting with "r-1", ties the rejection seen by the backend to
    // this very request.
    const std::string id = "r-" + std::to_string(++n);
    ConnectorSignSignal sign;
    sign.url = c.url;
    sign.clientId = c.clientId;
    sign.requestId = id;
    sign.challenge = "0x6869";
    sign.address = "0xA1";
    sign.method = c.method;
    // The spies and the recorded requests live across the whole loop, so each case compares with
    // the numbers just before its own event.
    const int signedBefore = signing.count();
    const auto rejectedBefore = fake_backend::requests("connector_signRejected").size();
    events->emitEvent(connector::kConnectorSign, sign);
    if (c.refusal.empty()) {
      ASSERT_EQ(signing.count(), signedBefore + 1);
      const Json payload = Json::parse(signing.last().at(1).toString().toStdString());
      EXPECT_EQ(payload["sharedAccount"], c.sharedAccount);
      EXPECT_EQ(payload["chainId"], c.chainId);
      EXPECT_EQ(payload["method"], c.method);
      EXPECT_EQ(fake_backend::requests("connector_signRejected").size(), rejectedBefore);
    } else {
      EXPECT_EQ(signing.count(), signedBefore);
      ASSERT_EQ(fake_backend::requests("connector_signRejected").size(), rejectedBefore + 1);
      // With rejectedBefore requests recorded earlier, the new one has exactly that number as its
      // zero-based index.
      EXPECT_EQ(paramsOf("connector_signRejected", rejectedBefore), R"([{"requestId":")" + id + R"("}])");
      // Filtering by this text keeps other lines out of the count, such as one about the list that
      // could not be fetched.
      const auto lines = consoleLinesWith("a dapp request is refused");
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
    }
    // A transaction of the same dapp: asked when it holds the permission, whatever its method.
    ConnectorSendTransactionSignal tx;
    tx.url = c.url;
    tx.clientId = c.clientId;
    tx.requestId = id + "-tx";
    tx.chainId = 1;
    tx.txArgs = R"({"from":"0xA1"})";
    const int sentBefore = transaction.count();
    const auto txRejectedBefore = fake_backend::requests("connector_sendTransactionRejected").size();
    events->emitEvent(connector::kConnectorSendTransaction, tx);
    // The transaction path checks the permission but not a signing method. "the oldest typed data"
    // shows it: its signature is refused for the method, yet its transaction must be asked. "never
    // connected" has neither a shared account nor that refusal text, so its transaction must be
    // rejected.
    const bool permittedDapp = c.sharedAccount != "" || c.refusal.starts_with("the wallet does not answer");
    EXPECT_EQ(transaction.count(), sentBefore + (permittedDapp ? 1 : 0));
    EXPECT_EQ(fake_backend::requests("connector_sendTransactionRejected").size(), txRejectedBefore + (permittedDapp ? 0 : 1));
    if (permittedDapp)
      EXPECT_EQ(Json::parse(transaction.last().at(1).toString().toStdString())["sharedAccount"],
                c.sharedAccount.empty() ? "0xA1" : c.sharedAccount);
  }
}

// Plays results back by hand, with no service attached, to check how they are matched to what the
// controller asked. One counter numbers the requests of all kinds: two listings take 1 and 2, two
// disconnects 3 and 4, and the last line gets 5.
TEST_F(DappsControllerTest, WalletConnectResultsAndBookkeeping) {
  make(false);
  QSignalSpy paired(controller.get(), &dapps_connector::Controller::wcPairWalletConnectDone);
  QSignalSpy sessions(controller.get(), &dapps_connector::Controller::wcGetActiveSessionsDone);
  QSignalSpy disconnected(controller.get(), &dapps_connector::Controller::wcDisconnectSessionDone);
  QSignalSpy answered(controller.get(), &dapps_connector::Controller::wcSessionRequestAnswerDone);
  auto result = [&](const Event<connector::WCResultArgs>& event, const std::string& id,
                    const std::string& payload) {
    connector::WCResultArgs args;
    args.requestId = id;
    args.payload = payload;
    events->emitEvent(event, args);
  };
  // Pair results are handed on without having been asked for under these ids. An ok that is no
  // JSON bool counts as false, so "yes" does not pass for success, and an error text is passed on
  // even beside a true ok.
  result(connector::kWCPairResult, "pair-1", R"({"ok":"yes"})");
  result(connector::kWCPairResult, "pair-2", R"({"ok":true,"error":"late"})");
  ASSERT_EQ(paired.count(), 2);
  EXPECT_EQ(texts(paired.at(0)), QStringList({"false", ""}));
  EXPECT_EQ(texts(paired.at(1)), QStringList({"true", "late"}));

  // Before any listing only an empty id passes; then only the latest.
  result(connector::kWCGetActiveSessionsResult, "", R"({"error":3})");
  controller->getWCActiveSessions(0);
  controller->getWCActiveSessions(-5);
  // The second listing replaces the first, and a zero or negative argument does not stop it. The
  // answer to get-sessions-1 is therefore dropped, which keeps an outdated list from overwriting
  // the newer one.
  EXPECT_EQ(controller->pendingSessionsRequestId(), "get-sessions-2");
  result(connector::kWCGetActiveSessionsResult, "get-sessions-1", R"({"sessionsJson":"[1]"})");
  result(connector::kWCGetActiveSessionsResult, "get-sessions-2", R"({"sessionsJson":"[2]"})");
  ASSERT_EQ(sessions.count(), 2);
  EXPECT_EQ(texts(sessions.at(0)), QStringList({"[]", ""}));
  EXPECT_EQ(texts(sessions.at(1)), QStringList({"[2]", ""}));

  // Each disconnect finds its own url; an unreadable result still forgets it.
  controller->disconnectWCSession("t-a", "https://a.example");
  controller->disconnectWCSession("t-b", "https://b.example");
  EXPECT_EQ(controller->pendingDisconnectCount(), 2u);
  // The answers come in the reverse order of the requests, so the url must be found by id:
  // disconnect-4 belongs to b.example. The unreadable answer to disconnect-3 gives a log line and
  // no signal. An id that was never handed out, disconnect-9, is still signalled, with a blank
  // url.
  result(connector::kWCDisconnectSessionResult, "disconnect-4", R"({"topic":"t-b"})");
  result(connector::kWCDisconnectSessionResult, "disconnect-3", "not json");
  result(connector::kWCDisconnectSessionResult, "disconnect-9", R"({"topic":"t-c","error":"x"})");
  ASSERT_EQ(disconnected.count(), 2);
  EXPECT_EQ(texts(disconnected.at(0)), QStringList({"t-b", "https://b.example", ""}));
  EXPECT_EQ(texts(disconnected.at(1)), QStringList({"t-c", "", "x"}));
  EXPECT_EQ(controller->pendingDisconnectCount(), 0u);
  const auto lines = consoleLinesWith("error processing SIGNAL_WC_DISCONNECT_SESSION_RESULT");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("exceptionName"), std::string::npos);

  // Here accept is true and ok is false, so the "true" in the signal can come only from accept.
  // The failure reaches QML through the error text.
  result(connector::kWCSessionRequestAnswerResult, "approve-request-5",
         R"({"topic":"t","sessionRequestId":"7","accept":true,"ok":false,"error":"e"})");
  ASSERT_EQ(answered.count(), 1);
  EXPECT_EQ(texts(answered.at(0)), QStringList({"t", "7", "true", "e"}));
  // The counter goes on across kinds.
  EXPECT_EQ(controller->nextRequestId("pair"), "pair-5");
}

// The full round with a live service: the slot takes an id, the request reaches the backend, and
// the result event comes back under that id. This is how the url, which the backend's null answer
// does not contain, can still appear in the disconnect signal.
TEST_F(DappsControllerTest, WalletConnectRequestsReachTheBackendUnderTheirIds) {
  make();
  fake_backend::script("connector_pairWalletConnect", "null");
  fake_backend::script("connector_disconnectWCSession", "null");
  QSignalSpy paired(controller.get(), &dapps_connector::Controller::wcPairWalletConnectDone);
  QSignalSpy disconnected(controller.get(), &dapps_connector::Controller::wcDisconnectSessionDone);
  controller->pairWalletConnect("wc:abc@2");
  controller->disconnectWCSession("topic-1", "https://dapp.example");
  // The calls are answered through the pool, which has two threads, so neither result need be
  // there yet nor come first. Each is waited for on its own, and the spies are read only after
  // that.
  ASSERT_EVENTUALLY(paired.count() == 1);
  ASSERT_EVENTUALLY(disconnected.count() == 1);
  EXPECT_EQ(texts(paired.at(0)), QStringList({"true", ""}));
  EXPECT_EQ(texts(disconnected.at(0)), QStringList({"topic-1", "https://dapp.example", ""}));
  EXPECT_EQ(paramsOf("connector_pairWalletConnect"), R"(["wc:abc@2"])");
  EXPECT_EQ(controller->nextRequestId("pair"), "pair-3");
}

// Whatever a receiver of a signal does, the event goes on to its later handlers: each
// of the eighteen handlers logs the failure under its own message and returns.
TEST_F(DappsControllerTest, EveryHandlerIsGuarded) {
  make(false);
  // The entry matches events left at their default url and client id, so the transaction and sign
  // handlers get as far as their signals. Without it they would refuse the request, and the
  // receiver would never be called.
  fake_backend::script("connector_getPermittedDAppsList", R"([{"url":"","clientId":"","sharedAccount":"","chains":[]}])");
  FailingReceiver receiver;
  const QMetaObject* meta = controller->metaObject();
  // The connection is made through QMetaMethod objects, which lets one slot without arguments
  // serve signals of different shapes. It must be direct: the failure then happens inside the
  // controller's emit and has to be dealt with by the handler, whereas a queued call would come
  // later, outside it.
  const QMetaMethod fail = receiver.metaObject()->method(receiver.metaObject()->indexOfSlot("fail()"));
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    if (meta->method(i).methodType() == QMetaMethod::Signal)
      QObject::connect(controller.get(), meta->method(i), &receiver, fail, Qt::DirectConnection);

  std::vector<std::string> reached;
  // The follower is added after the controller's own handler for the same name, so it is reached
  // only if the emitter carries on past that one. It copies the name because it stays registered
  // after this lambda returns, and it holds reached by reference, so these events must not be
  // emitted once the test body has ended.
  const auto emitWithFollower = [&](const std::string& name, const Args& args) {
    events->on(name, [&reached, name](const Args&) { reached.push_back(name); });
    EXPECT_NO_THROW(events->emitEvent(name, args)) << name;
  };
  connector::WCResultArgs wc;
  // The payload has to be readable JSON. Otherwise a result handler could fail on parsing before
  // it emits, and the guard around the signal itself would not be tested.
  wc.payload = "{}";
  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"ConnectorSendRequestAccounts", [&] {
         ConnectorSendRequestAccountsSignal connect;
         connect.url = "https://dapp.example";
         emitWithFollower("ConnectorSendRequestAccounts", connect);
       }},
      {"ConnectorSendTransaction", [&] { emitWithFollower("ConnectorSendTransaction", ConnectorSendTransactionSignal{}); }},
      {"ConnectorGrantDAppPermission", [&] { emitWithFollower("ConnectorGrantDAppPermission", ConnectorDAppPermissionGrantedSignal{}); }},
      {"ConnectorRevokeDAppPermission", [&] { emitWithFollower("ConnectorRevokeDAppPermission", ConnectorDAppPermissionRevokedSignal{}); }},
      {"ConnectorSign", [&] {
         // A sign event without an allowed method is refused before the signal, so the receiver
         // would not be hit. The connect case above needs a web page address for the same reason.
         ConnectorSignSignal sign;
         sign.method = "personal_sign";
         emitWithFollower("ConnectorSign", sign);
       }},
      {"ConnectorCallRPCResult", [&] { emitWithFollower("ConnectorCallRPCResult", connector::ConnectorCallRPCResultArgs{}); }},
      {"ConnectorDAppChainIdSwitched", [&] { emitWithFollower("ConnectorDAppChainIdSwitched", ConnectorDAppChainIdSwitchedSignal{}); }},
      {"ConnectorAccountChanged", [&] { emitWithFollower("ConnectorAccountChanged", ConnectorDAppAccountChangedSignal{}); }},
      {"WCSessionProposal", [&] { emitWithFollower("WCSessionProposal", WalletConnectSessionProposalSignal{}); }},
      {"WCSessionRequest", [&] { emitWithFollower("WCSessionRequest", WalletConnectSessionRequestSignal{}); }},
      {"WCSessionDelete", [&] { emitWithFollower("WCSessionDelete", WalletConnectSessionDeleteSignal{}); }},
      {"WCPairResult", [&] { emitWithFollower("WCPairResult", wc); }},
      {"WCApproveSessionResult", [&] { emitWithFollower("WCApproveSessionResult", wc); }},
      {"WCRejectSessionResult", [&] { emitWithFollower("WCRejectSessionResult", wc); }},
      {"WCSessionRequestAnswerResult", [&] { emitWithFollower("WCSessionRequestAnswerResult", wc); }},
      {"WCEmitEventResult", [&] { emitWithFollower("WCEmitEventResult", wc); }},
      {"WCGetActiveSessionsResult", [&] { emitWithFollower("WCGetActiveSessionsResult", wc); }},
      {"WCDisconnectSessionResult", [&] { emitWithFollower("WCDisconnectSessionResult", wc); }},
  };
  std::vector<std::string> expected;
  for (const auto& [name, run] : cases) {
    expected.push_back(name);
    run();
  }
  // Equality with the ordered list shows that each follower ran exactly once and in turn, so no
  // failure cut an event short or made a handler run for another event.
  EXPECT_EQ(reached, expected);
  const auto lines = consoleLinesWith("the receiver failed");
  // One line for each case means that each signal did reach the failing receiver: a handler that
  // returned early without emitting would leave the number short. The loop below then samples four
  // of the messages to see that they name the right event.
  EXPECT_EQ(lines.size(), cases.size());
  for (const char* message : {"error processing SIGNAL_CONNECTOR_SEND_REQUEST_ACCOUNTS",
                              "error processing SIGNAL_CONNECTOR_CALL_RPC_RESULT",
                              "error processing SIGNAL_CONNECTOR_ACCOUNT_CHANGED",
                              "error processing SIGNAL_WC_GET_ACTIVE_SESSIONS_RESULT"})
    EXPECT_EQ(consoleLinesWith(message).size(), 1u) << message;
}

}  // namespace

