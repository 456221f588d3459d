// Both send modules over the real transaction service and the fake backend: loading
// and its report, route requests with their exact texts, the one send road (build,
// sign request, one signature per hash, send, sent and status) with its cancel and
// failures, fee calls, and two modules beside an unrelated send without cross-talk.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/send/module.h"
#include "modules/wallet_section/send/send_view.h"
#include "modules/wallet_section/send/transaction_routes.h"
#include "modules/wallet_section/send_new/module.h"
#include "modules/wallet_section/send_new/path_model.h"
#include "modules/wallet_section/send_new/view.h"
#include "records/notifications/notification_details.h"
#include "records/notifications/notification_events.h"
#include "records/router/router_path_dto.h"
#include "records/wallet/network_events.h"
#include "records/wallet/transaction_event_args.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"
#include "services/global/qml_engine.h"
#include "tests/services/transaction/transaction_fixture.h"

namespace {

using nlohmann::ordered_json;

// Stands in for the parent section and counts load reports. Both modules get the same stub, so one
// load of each brings the count to 2. The fixture declares it before the module pointers, so it
// outlives them.
class SectionStub : public wallet_section::AccessInterface {
 public:
  void sendModuleDidLoad() override { ++sendReports; }
  int sendReports = 0;
};

// 0x + r (64) + s (64) + v 1b.
const std::string kSignature = "0x" + std::string(64, 'a') + std::string(64, 'b') + "1b";

// The values are pasted into the JSON without escaping, so a uuid or address must not hold quotes
// or backslashes. The callers in this fixture leave the sender at kAccountA, which makes the
// fromAddress of a sign request independent of the address said to be signing.
std::string sendDetails(const std::string& uuid, const std::string& from = kAccountA) {
  return R"({"uuid":")" + uuid + R"(","sendType":0,"fromChain":1,"toChain":1,"fromAddress":")" + from +
         R"(","toAddress":")" + kAccountB + R"(","fromToken":"ETH","toToken":"ETH","fromAmount":"0x5","toAmount":"0x5"})";
}

// Owns both modules beside the base fixture's service, events and fake backend. The tests act as
// the user through the views and as the backend through signal(), then compare what the views
// emitted with what the fake backend was sent.
class SendModulesTest : public TransactionServiceTest {
 protected:
  // The base set-up comes first because the scripts and the subscription below need its backend
  // and events. Both calls are scripted to answer null: the outcome of a build or a send reaches
  // the modules later, through the signals a test raises.
  void SetUp() override {
    TransactionServiceTest::SetUp();
    fake_backend::script("wallet_buildTransactionsFromRoute", "null");
    fake_backend::script("wallet_sendRouterTransactionsWithSignatures", "null");
    events->on(notifications::kDisplayAppNotification,
               [this](const notifications::NotificationArgs& args) { notices.push_back(args); });
  }
  void TearDown() override {
    // The modules go before the engine, whose root context holds their views as properties, and
    // before the base fixture's own teardown. A test that has already called destroy() on them
    // still passes through here.
    first.reset();
    second.reset();
    global::destroyEngine();
    TransactionServiceTest::TearDown();
  }
  // May be called again within one test. Each assignment builds the new module and then deletes
  // the old one, and loading waits until both assignments are done, so neither new module loads
  // while an old one is still there.
  void makeBoth() {
    first = std::make_unique<wallet_send::Module>(section, events, transactions, networks);
    second = std::make_unique<wallet_send_new::Module>(section, events, transactions);
    first->load();
    second->load();
  }
  // The signer goes only into signingDetails.address, while sendDetails keeps kAccountA as
  // fromAddress, so passing kAccountB makes the two disagree. The hashes are raw JSON array text
  // such as ["0xh1"], pasted in unquoted.
  void signRequest(const std::string& uuid, const std::string& signer, const std::string& hashes) {
    signal("wallet.router.sign-transactions", R"({"sendDetails":)" + sendDetails(uuid) +
                                                  R"(,"signingDetails":{"address":")" + signer +
                                                  R"(","addressPath":"m/44'/60'/0'/0/0","keyUid":"0xkey","hashes":)" +
                                                  hashes + "}}");
  }
  // Takes raw JSON array text for the transactions, so a test can leave members out. An entry
  // without approvalTx is reported as no approval.
  void sent(const std::string& uuid, const std::string& transactionsJson) {
    signal("wallet.router.transactions-sent",
           R"({"sendDetails":)" + sendDetails(uuid) + R"(,"sentTransactions":)" + transactionsJson + "}");
  }

  // The whole road for each module, the three differences being the caller's choice.
  template <class M, class V>
  void sendThrough(M& module, V* view, const std::function<void(const QString&)>& authenticate) {
    // A spy records only what is emitted after it was made, so all three are set up before the
    // send starts.
    QSignalSpy signing(view, &V::signingRequested);
    QSignalSpy sentSpy(view, &V::transactionSent);
    QSignalSpy complete(view, &V::transactionSendingComplete);
    authenticate("u1");
    // The build request carries nothing but the uuid of the chosen route. The recorded calls pile
    // up within a test, hence back() for the latest one.
    EXPECT_EQ(paramsOf("wallet_buildTransactionsFromRoute").back(), R"(["u1"])");
    EXPECT_TRUE(module.flow().transferInProgress());

    // Two hashes are the least that show the one-at-a-time rule: the second is asked for only
    // after the first is answered, and nothing is sent until both are signed.
    signRequest("u1", kAccountA, R"(["0xh1","0xh2"])");
    ASSERT_EQ(signing.count(), 1);
    // The arguments are key uid, hash, derivation path and address, in that order. All of them are
    // strings, so a swap would compile and show up only here.
    EXPECT_EQ(signing[0], (QVariantList{"0xkey", "0xh1", "m/44'/60'/0'/0/0", kAccountA}));
    view->onSigningResult(QString::fromStdString(kSignature));
    ASSERT_EQ(signing.count(), 2);
    EXPECT_EQ(signing[1][1], "0xh2");
    EXPECT_TRUE(paramsOf("wallet_sendRouterTransactionsWithSignatures").empty());
    // substr(2, 128) drops the leading 0x and the final 1b, leaving r and s; with 1c added the
    // answer has 130 digits and no prefix. It is accepted like the prefixed one. The last byte is
    // sent less 27: 1b (27) becomes 00 and 1c (28) becomes 01.
    view->onSigningResult(QString::fromStdString(kSignature.substr(2, 128) + "1c"));
    const std::string r(64, 'a');
    const std::string s(64, 'b');
    EXPECT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures").back(),
              R"([{"uuid":"u1","signatures":{"0xh1":{"r":")" + r + R"(","s":")" + s + R"(","v":"00"},"0xh2":{"r":")" +
                  r + R"(","s":")" + s + R"(","v":"01"}}}])");

    // One event with two transactions gives two view signals. The first already ends the send, yet
    // the second must still be passed on.
    sent("u1", R"([{"hash":"0xt1","fromChain":1},{"hash":"0xt2","fromChain":1}])");
    ASSERT_EQ(sentSpy.count(), 2);
    // The fields are uuid, chain, approval flag, hash and error text. The error is empty for a
    // transaction that has a hash.
    EXPECT_EQ(sentSpy[0], (QVariantList{"u1", qlonglong(1), false, "0xt1", QString()}));
    EXPECT_EQ(sentSpy[1][3], "0xt2");
    EXPECT_FALSE(module.flow().transferInProgress());
    EXPECT_TRUE(module.flow().tmpData().uuid.empty());

    // The status details travel as JSON text inside JSON: this object is dumped to a string and
    // that string becomes the message member of the outer event. Nesting it as an object would
    // give the event another shape.
    const ordered_json message{{"status", "Success"}, {"hash", "0xt1"}, {"chainId", 1},
                               {"sendDetails", ordered_json::parse(sendDetails("u1"))},
                               {"sentTransactions", ordered_json::parse(R"([{"hash":"0xt1"}])")}};
    signal("wallet", ordered_json{{"type", "pending-transaction-status-changed"},
                                       {"accounts", {kAccountA}},
                                       {"chainId", 1},
                                       {"message", message.dump()}}
                              .dump());
    // The record of the send was emptied above, so the completion cannot depend on it: hash and
    // status come from the event itself.
    ASSERT_EQ(complete.count(), 1);
    EXPECT_EQ(complete[0], (QVariantList{"0xt1", "Success"}));
  }


  SectionStub section;
  std::unique_ptr<wallet_send::Module> first;
  std::unique_ptr<wallet_send_new::Module> second;
  std::vector<notifications::NotificationArgs> notices;
};

// A name that was never set yields an invalid variant and so a null pointer, which makes the
// comparison in the test fail instead of crashing.
QObject* contextObject(const char* name) {
  return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
}

// Builds the modules by hand rather than through makeBoth, because the state between construction
// and load is part of what is checked.
TEST_F(SendModulesTest, LoadSetsTheViewsAndReportsOnceEach) {
  first = std::make_unique<wallet_send::Module>(section, events, transactions, networks);
  second = std::make_unique<wallet_send_new::Module>(section, events, transactions);
  EXPECT_FALSE(first->isLoaded());
  first->load();
  second->load();
  EXPECT_TRUE(first->isLoaded());
  EXPECT_TRUE(second->isLoaded());
  EXPECT_EQ(section.sendReports, 2);
  EXPECT_EQ(contextObject("walletSectionSend"), static_cast<QObject*>(first->view()));
  EXPECT_EQ(contextObject("walletSectionSendNew"), static_cast<QObject*>(second->view()));
  // The first view's route rows: one per current network, from and to.
  EXPECT_EQ(first->view()->fromNetworksModel().items().size(), networks->getCurrentNetworks().size());
  // Only the first module is given the network service and follows network changes, so two modules
  // leave one handler here.
  EXPECT_EQ(events->handlerCount("walletAccount/networkEnabledUpdated"), 1u);
}

TEST_F(SendModulesTest, RouteRequestsCarrySlippageAndPackIdOnlyAsTheyRead) {
  makeBoth();
  // sentSlippage and sentExtra are what must reach the router for the text typed in slippage and
  // extra. Bad text is never an error to the caller: the request still goes out, with zero or
  // empty values in its place.
  struct Case {
    qlonglong sendType;
    const char* slippage;
    const char* extra;
    double sentSlippage;
    ordered_json sentExtra;  // the members after "communityRouteInputParams"
  };
  // Pack ids are read as decimal and sent as hex: 255 is 15 * 16 + 15, so 0xff, while 0x10 is no
  // decimal number and becomes 0x0. A public key that is no string becomes empty, and an array
  // adds no members. Send type 0 drops even a valid slippage of 0.5.
  const Case cases[] = {
      {8, "0.5", R"({"packID":"255"})", 0.5, {{"packID", "0xff"}}},
      {8, "abc", R"({"packID":"0x10"})", 0.0, {{"packID", "0x0"}}},
      {8, "nan", R"({"publicKey":7})", 0.0, {{"publicKey", ""}}},
      // The extra members go out in the order they came in, not sorted.
      {8, "1", R"({"publicKey":"0xk","packID":"2"})", 1.0, {{"publicKey", "0xk"}, {"packID", "0x2"}}},
      // A number below zero is a number: the router judges it.
      {8, "-1", "[1]", -1.0, ordered_json::object()},
      {0, "0.5", "not json", 0.0, ordered_json::object()},
  };
  for (const auto& c : cases) {
    // Emptying the recorded calls on each pass is what lets the size check below expect exactly
    // one request. The reset drops the scripts too, so the common answers and the route answer
    // have to be set again after it.
    fake_backend::reset();
    scriptEmptyBackend();
    fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
    second->view()->fetchSuggestedRoutes("u-new", c.sendType, 1, kAccountA, kAccountB, "1000", "eth-native", "",
                                         "eth-native", c.slippage, c.extra);
    const auto params = paramsOf("wallet_getSuggestedRoutesAsync");
    ASSERT_EQ(params.size(), 1u) << c.slippage;
    // The recorded text is the whole parameter array, and its first member is the request. It has
    // to be parsed as ordered_json: the plain json type sorts its keys and would lose the order
    // the loop below relies on.
    const auto request = ordered_json::parse(params[0])[0];
    EXPECT_EQ(request["slippagePercentage"].get<double>(), c.sentSlippage) << c.slippage;
    ordered_json extra = ordered_json::object();
    bool after = false;
    // Collects the members that follow communityRouteInputParams. The flag is raised after the
    // copy step, so the marker itself is not collected. Objects of ordered_json compare member by
    // member in order, so the same members in another order would fail.
    for (const auto& [key, value] : request.items()) {
      if (after) extra[key] = value;
      if (key == "communityRouteInputParams") after = true;
    }
    EXPECT_EQ(extra, c.sentExtra) << c.extra;
    EXPECT_EQ(request["fromChainID"], 1);
    EXPECT_EQ(request["toChainID"], 1);
    EXPECT_EQ(request["tokenIDIsOwnerToken"], false);
  }
  EXPECT_TRUE(logged("Error parsing extraParamsJson: "));
  EXPECT_TRUE(logged("parsing slippage failed"));
}

// The first form takes no sender with the call, so the account must be selected beforehand. It has
// to be kAccountA, because the sign request names that account as the signer.
TEST_F(SendModulesTest, FirstModuleSendsTheChosenRouteFromItsSelectedSender) {
  makeBoth();
  first->view()->setSelectedSenderAccountAddress(kAccountA);
  sendThrough(*first, first->view(), [&](const QString& uuid) { first->view()->authenticateAndTransfer(uuid); });
}

// The second form is told its sender with each call and has a signal of its own for the moment the
// last signature is in, which is checked around the shared road.
TEST_F(SendModulesTest, SecondModuleSendsFromItsArgumentAndSaysWhenAllIsSigned) {
  makeBoth();
  QSignalSpy authenticated(second->view(), &wallet_send_new::View::successfullyAuthenticated);
  // Starts false, so the test also fails if the signal never comes. The lambda runs inside the
  // emit and looks at the recorded calls at that moment: an empty list proves the signal goes out
  // ahead of the send request.
  bool beforeSending = false;
  QObject::connect(second->view(), &wallet_send_new::View::successfullyAuthenticated,
                   [&] { beforeSending = paramsOf("wallet_sendRouterTransactionsWithSignatures").empty(); });
  sendThrough(*second, second->view(),
              [&](const QString& uuid) { second->view()->authenticateAndTransfer(uuid, kAccountA); });
  ASSERT_EQ(authenticated.count(), 1);
  EXPECT_EQ(authenticated[0][0], "u1");
  EXPECT_TRUE(beforeSending);
}

// A cancel and a signer other than the sender end the send without sending; a signature
// of the wrong length leaves its hash unsigned and it is asked for again; a last byte
// that is no hex number is sent as it came.
TEST_F(SendModulesTest, CancelAndForeignSignerEndTheSendAndAShortSignatureIsAskedForAgain) {
  makeBoth();
  QSignalSpy signing(second->view(), &wallet_send_new::View::signingRequested);
  QSignalSpy sentSpy(second->view(), &wallet_send_new::View::transactionSent);
  // answers are given one after another, and an empty one cancels. signingRequests is the total
  // over the whole pass, so a repeated question counts again. sentV is read only where error is
  // empty.
  struct Case {
    const char* name;
    std::string signer;
    std::vector<std::string> answers;  // "" cancels
    std::string error;                 // empty: the send goes out
    int signingRequests;
    std::string sentV;
  };
  // r and s without the last byte, 128 digits. Alone it makes the answer two digits short; with zz
  // added the length is right and only the last byte is unreadable.
  const std::string digits = std::string(64, 'a') + std::string(64, 'b');
  // In the short case the first answer lacks the last byte, so 0xh1 is asked for a second time and
  // the empty answer then cancels: two requests. The foreign case stops before any request, so it
  // needs no answers. The odd-v case has a full-length signature and is the only one sent.
  const Case cases[] = {
      {"cancel", kAccountA, {""}, "authenticationCanceled", 1, ""},
      {"short", kAccountA, {"0x" + digits, ""}, "authenticationCanceled", 2, ""},
      {"foreign", kAccountB, {}, "the signing account is not the sender", 0, ""},
      {"odd-v", kAccountA, {"0x" + digits + "zz"}, "", 1, "zz"},
  };
  for (const auto& c : cases) {
    signing.clear();
    sentSpy.clear();
    const QString uuid = QString("u-") + c.name;
    second->view()->authenticateAndTransfer(uuid, kAccountA);
    signRequest(uuid.toStdString(), c.signer, R"(["0xh1"])");
    for (const auto& answer : c.answers) {
      // Checked ahead of every answer, so in the short case the repeated request is seen to name
      // the same hash as the first.
      for (const auto& args : signing) EXPECT_EQ(args[1], "0xh1") << c.name;
      second->view()->onSigningResult(QString::fromStdString(answer));
    }
    EXPECT_EQ(signing.count(), c.signingRequests) << c.name;
    // A send that went out signals nothing until its transactions are reported, hence the zero.
    // Its record is still open when the pass ends, which is why the checks for an emptied record
    // are skipped here. This case stands last in the table.
    if (c.error.empty()) {
      EXPECT_EQ(sentSpy.count(), 0) << c.name;
      const auto sentRequest = ordered_json::parse(paramsOf("wallet_sendRouterTransactionsWithSignatures").back());
      EXPECT_EQ(sentRequest[0]["uuid"], uuid.toStdString()) << c.name;
      EXPECT_EQ(sentRequest[0]["signatures"]["0xh1"]["v"], c.sentV) << c.name;
      continue;
    }
    ASSERT_EQ(sentSpy.count(), 1) << c.name;
    // A send that ended before any transaction existed is reported with chain 0, no approval and
    // no hash. The error text alone tells a cancel from a foreign signer.
    EXPECT_EQ(sentSpy[0], (QVariantList{uuid, qlonglong(0), false, QString(), QString::fromStdString(c.error)}))
        << c.name;
    EXPECT_TRUE(second->flow().tmpData().uuid.empty()) << c.name;
    EXPECT_FALSE(second->flow().transferInProgress()) << c.name;
  }
  // Counted over all four passes: one request, from odd-v. The cancelled and refused sends put
  // nothing on the wire.
  EXPECT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures").size(), 1u);
  EXPECT_TRUE(logged("signer is not the sender"));
}

// Both modules listen on the same event bus, so every answer reaches both of them and the uuid
// decides whose it is. The test runs three uuids side by side: one for each form and one that
// belongs to neither.
TEST_F(SendModulesTest, TwoModulesAndAnUnrelatedSendHearOnlyTheirOwn) {
  makeBoth();
  first->view()->setSelectedSenderAccountAddress(kAccountA);
  QSignalSpy firstSigning(first->view(), &send::View::signingRequested);
  QSignalSpy firstSent(first->view(), &send::View::transactionSent);
  QSignalSpy secondSigning(second->view(), &wallet_send_new::View::signingRequested);
  QSignalSpy secondSent(second->view(), &wallet_send_new::View::transactionSent);
  QSignalSpy firstRoutes(first->view(), &send::View::suggestedRoutesReady);
  QSignalSpy secondRoutes(second->view(), &wallet_send_new::View::suggestedRoutesReady);

  first->view()->setSelectedAssetKey("eth-native");
  first->view()->suggestedRoutes("u-first", "1000", "", "", "");
  second->view()->fetchSuggestedRoutes("u-second", 0, 1, kAccountA, kAccountB, "1000", "eth-native", "", "eth-native",
                                       "", "");
  // Whatever the service answered at once; the answers below are placed on the bus.
  firstRoutes.clear();
  secondRoutes.clear();
  // An answer to the first form's request reaches the first form alone.
  transaction::RoutesReadyArgs answer;
  // The answer carries nothing but a uuid, so matching it against each form's latest request is
  // all that can steer it.
  answer.uuid = "u-first";
  events->emitEvent(transaction::kSuggestedRoutesReadyEvent, answer);
  EXPECT_EQ(firstRoutes.count(), 1);
  EXPECT_EQ(secondRoutes.count(), 0);
  answer.uuid = "u-second";
  events->emitEvent(transaction::kSuggestedRoutesReadyEvent, answer);
  EXPECT_EQ(firstRoutes.count(), 1);
  EXPECT_EQ(secondRoutes.count(), 1);

  // Both sends are now open together. Only the first gets a sign request, so it waits for a
  // signature on 0xf1 while the second still waits for its hashes.
  first->view()->authenticateAndTransfer("u-first");
  second->view()->authenticateAndTransfer("u-second", kAccountA);
  signRequest("u-first", kAccountA, R"(["0xf1"])");
  EXPECT_EQ(firstSigning.count(), 1);
  EXPECT_EQ(secondSigning.count(), 0);

  // An unrelated send (another screen's uuid) ends neither form's send.
  sent("u-other", R"([{"hash":"0xo1"}])");
  signal("wallet.router.sign-transactions",
         R"({"sendDetails":)" + sendDetails("u-other") + R"(,"signingDetails":{"hashes":[]},"errorResponse":null})");
  EXPECT_EQ(firstSent.count(), 0);
  EXPECT_EQ(secondSent.count(), 0);
  // The unrelated sign request had an empty hash list. Had either form taken it for its own, the
  // first would no longer be waiting on 0xf1 or the second would have lost its uuid.
  EXPECT_EQ(first->flow().tmpData().txHashBeingSigned, "0xf1");
  EXPECT_EQ(second->flow().tmpData().uuid, "u-second");

  // The second form's failure is its own, under its uuid.
  ordered_json failed = ordered_json::parse(sendDetails("u-second"));
  // The failure sits inside sendDetails and there are no signingDetails at all. What the view
  // reports is the details text; the code E1 does not appear.
  failed["errorResponse"] = {{"code", "E1"}, {"details", "insufficient funds"}};
  signal("wallet.router.sign-transactions", R"({"sendDetails":)" + failed.dump() + "}");
  ASSERT_EQ(secondSent.count(), 1);
  EXPECT_EQ(secondSent[0], (QVariantList{"u-second", qlonglong(0), false, QString(), "insufficient funds"}));
  EXPECT_EQ(firstSent.count(), 0);
  // The first form's signature is given after the second form has failed, which shows that the
  // failure left its pending hash alone. The second form's count must then stay at one.
  first->view()->onSigningResult(QString::fromStdString(kSignature));
  sent("u-first", R"([{"hash":"0xf1sent","fromChain":1}])");
  ASSERT_EQ(firstSent.count(), 1);
  EXPECT_EQ(firstSent[0][3], "0xf1sent");
  EXPECT_EQ(secondSent.count(), 1);
}

TEST_F(SendModulesTest, FilterChangeSelectsTheFirstAddressOnlyWhenChanged) {
  makeBoth();
  QSignalSpy sender(first->view(), &send::View::selectedSenderAccountAddressChanged);
  // The flag says whether the addresses changed. Neither a list without the flag nor the flag with
  // an empty list selects anything, so the first element is never read from an empty list.
  first->filterChanged({"0xa", "0xb"}, false);
  first->filterChanged({}, true);
  EXPECT_EQ(sender.count(), 0);
  first->filterChanged({"0xa", "0xb"}, true);
  EXPECT_EQ(sender.count(), 1);
  EXPECT_EQ(first->view()->getSelectedSenderAccountAddress(), "0xa");
  EXPECT_EQ(first->view()->getSelectedReceiveAccountAddress(), "0xa");
  // Each changed filter sets both again and says so, also with the same first address.
  QSignalSpy receiver(first->view(), &send::View::selectedReceiveAccountAddressChanged);
  first->filterChanged({"0xa"}, true);
  EXPECT_EQ(sender.count(), 2);
  EXPECT_EQ(receiver.count(), 1);
}

// Leaves a send waiting for a signature, then asks for a new route. The old uuid and key must be
// gone before the new request counts, or a late answer for u-old could still be signed.
TEST_F(SendModulesTest, RouteRequestEmptiesTheSendUnderWayFirstAndHandsOnEveryValue) {
  makeBoth();
  first->view()->setSelectedSenderAccountAddress(kAccountA);
  first->view()->authenticateAndTransfer("u-old");
  signRequest("u-old", kAccountA, R"(["0xh1"])");
  ASSERT_EQ(first->flow().tmpData().txHashBeingSigned, "0xh1");
  // The owner-token flag is no argument of the route call. It is kept in the view and has to find
  // its way into the request from there.
  first->view()->setSelectedTokenIsOwnerToken(true);
  first->view()->fetchSuggestedRoutesWithParameters("u-new", kAccountA, kAccountB, "1000", "2000", "eth-native",
                                                    "eth-native", 1, 1, 8, "0.5", "route-order");
  EXPECT_TRUE(first->flow().tmpData().uuid.empty());
  EXPECT_TRUE(first->flow().tmpData().keyUid.empty());
  EXPECT_EQ(first->lastRouteUuid(), "u-new");
  const auto request = ordered_json::parse(paramsOf("wallet_getSuggestedRoutesAsync").back())[0];
  EXPECT_EQ(request["uuid"], "u-new");
  EXPECT_EQ(request["sendType"], 8);
  EXPECT_EQ(request["addrFrom"], kAccountA);
  EXPECT_EQ(request["addrTo"], kAccountB);
  // Decimal amounts go out as hex: 1000 is 3 * 256 + 14 * 16 + 8, so 0x3e8, and 2000 is 7 * 256 +
  // 13 * 16, so 0x7d0.
  EXPECT_EQ(request["amountIn"], "0x3e8");
  EXPECT_EQ(request["amountOut"], "0x7d0");
  EXPECT_EQ(request["tokenIDIsOwnerToken"], true);
  EXPECT_EQ(request["slippagePercentage"], 0.5);
  EXPECT_EQ(request["routeOrder"], "route-order");
  // A later sign request for the forgotten send is ignored.
  QSignalSpy signing(first->view(), &send::View::signingRequested);
  signRequest("u-old", kAccountA, R"(["0xh1"])");
  EXPECT_EQ(signing.count(), 0);
}

TEST_F(SendModulesTest, FeeCallsSendTheirExactParamsAndFailuresNotify) {
  makeBoth();
  fake_backend::script("wallet_setFeeMode", "null");
  fake_backend::script("wallet_setCustomTxDetails", "null");
  auto* view = second->view();
  // The two calls differ in their optional parts. A false approval flag and an empty community id
  // are left out of the JSON altogether, while true and c-1 appear as members. The fee mode
  // follows the path as a second parameter.
  view->setFeeMode(2, "u1", "Transfer", 1, false, "");
  view->setFeeMode(1, "u1", "Transfer", 10, true, "c-1");
  EXPECT_EQ(paramsOf("wallet_setFeeMode"),
            (std::vector<std::string>{R"([{"routerInputParamsUuid":"u1","pathName":"Transfer","chainID":1},2])",
                                      R"([{"routerInputParamsUuid":"u1","pathName":"Transfer","chainID":10,)"
                                      R"("isApprovalTx":true,"communityID":"c-1"},1])"}));
  // The gas price 255 becomes 0xff, and the empty priority fee is sent as 0x0 just like a written
  // zero. The gasFeeMode of 3 is no argument here: the call adds it by itself.
  view->setCustomTxDetails(7, 21000, "255", "0", "", "u1", "Transfer", 1, false, "");
  EXPECT_EQ(paramsOf("wallet_setCustomTxDetails").back(),
            R"([{"routerInputParamsUuid":"u1","pathName":"Transfer","chainID":1},)"
            R"({"gasFeeMode":3,"nonce":7,"gasAmount":21000,"gasPrice":"0xff","maxFeesPerGas":"0x0","priorityFee":"0x0"}])");
  EXPECT_TRUE(notices.empty());

  // A gas price that is no decimal number is refused, never sent as zero.
  for (const char* bad : {"abc", "0x10", " 1", "-1"}) {
    notices.clear();
    view->setCustomTxDetails(7, 21000, bad, "1", "1", "u1", "Transfer", 1, false, "");
    ASSERT_EQ(notices.size(), 1u) << bad;
    EXPECT_EQ(notices[0].title, "Setting custom fee") << bad;
  }
  // Still the one request from the valid call above: the four refused values never reached the
  // backend.
  EXPECT_EQ(paramsOf("wallet_setCustomTxDetails").size(), 1u);

  notices.clear();
  // Replaces the null scripted earlier, so the same call now fails. The user sees a title naming
  // the operation and, inside the message, the backend's own words.
  fake_backend::scriptError("wallet_setFeeMode", -32000, "no such path");
  view->setFeeMode(2, "u1", "Transfer", 1, false, "");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].title, "Setting fee mode");
  EXPECT_NE(notices[0].message.indexOf("no such path"), -1);

  fake_backend::script("wallet_getTransactionEstimatedTimeV2", "45");
  // The fees are given as decimal text and sent as hex: 1000000000 is 0x3b9aca00.
  EXPECT_EQ(view->getEstimatedTime(1, "1000000000", "0", "0"), 45);
  EXPECT_EQ(paramsOf("wallet_getTransactionEstimatedTimeV2").back(), R"([1,"0x3b9aca00","0x0","0x0"])");
  // The number now comes back as a JSON string. It is not converted: the estimate falls back to 0
  // and nothing is thrown into QML.
  fake_backend::script("wallet_getTransactionEstimatedTimeV2", R"("45")");
  EXPECT_EQ(view->getEstimatedTime(1, "1", "0", "0"), 0);
}

// After an approval transaction the send's uuid stays for the transaction that follows
// it, whether the approval carried a hash or not; any other end empties the record.
TEST_F(SendModulesTest, AnApprovalKeepsTheUuidOfTheSendForWhatFollows) {
  // keptUuid is what the record must hold after the report. The last two cases differ only in the
  // approval flag, so the flag decides and not the missing hash.
  struct Case {
    const char* name;
    const char* transactions;
    const char* keptUuid;
  } cases[] = {
      {"approval with a hash", R"([{"hash":"0xa1","fromChain":1,"approvalTx":true}])", "u1"},
      {"approval without a hash", R"([{"hash":"","fromChain":1,"approvalTx":true}])", "u1"},
      {"transfer without a hash", R"([{"hash":"","fromChain":1,"approvalTx":false}])", ""},
  };
  for (const auto& c : cases) {
    // Fresh modules for each case, since the first two leave a uuid behind that would otherwise
    // carry over into the next.
    makeBoth();
    first->view()->setSelectedSenderAccountAddress(kAccountA);
    first->view()->authenticateAndTransfer("u1");
    sent("u1", c.transactions);
    EXPECT_EQ(first->flow().tmpData().uuid, c.keptUuid) << c.name;
    // Keeping the uuid does not keep the transfer open: all three reports end it, the approval
    // included.
    EXPECT_FALSE(first->flow().transferInProgress()) << c.name;
  }
}

// A report without a hash is the failure of the send under way: it goes out under that
// send's uuid, with chain 0 and no approval, whatever the report named.
TEST_F(SendModulesTest, AFailureWithoutAHashIsReportedUnderTheSendUnderWay) {
  makeBoth();
  QSignalSpy sentSpy(first->view(), &send::View::transactionSent);
  first->view()->setSelectedSenderAccountAddress(kAccountA);
  first->view()->authenticateAndTransfer("u1");
  // Called on the module directly so that the uuid, chain 10 and approval flag can all differ from
  // the send under way. None of them survives into the view's signal; only the error text does.
  first->transactionWasSent("u-other", 10, true, "", "boom");
  ASSERT_EQ(sentSpy.count(), 1);
  EXPECT_EQ(sentSpy[0], (QVariantList{"u1", qlonglong(0), false, QString(), "boom"}));

  // The first transaction's report empties the record; the second one's failure still
  // belongs to the route, so the window can tell the user it was not sent.
  sentSpy.clear();
  first->view()->authenticateAndTransfer("u2");
  signRequest("u2", kAccountA, R"(["0xh1"])");
  first->view()->onSigningResult(QString::fromStdString(kSignature));
  // Both transactions come in one event. The first has a hash and ends the send, so by the second
  // the record is empty and the uuid u2 must come from elsewhere than the record.
  sent("u2", R"([{"hash":"0xt1","fromChain":1},{"hash":"","fromChain":1}])");
  ASSERT_EQ(sentSpy.count(), 2);
  EXPECT_EQ(sentSpy[1], (QVariantList{"u2", qlonglong(0), false, QString(), QString()}));
}

TEST_F(SendModulesTest, ResetDataKeepsTheUuidOnlyDuringATransfer) {
  makeBoth();
  first->view()->setSelectedSenderAccountAddress(kAccountA);
  first->view()->authenticateAndTransfer("u1");
  signRequest("u1", kAccountA, R"(["0xh1"])");
  // The first form leaves a send alone while a signature is awaited; the second
  // always clears, keeping the uuid during a transfer.
  first->view()->resetData();
  EXPECT_EQ(first->flow().tmpData().txHashBeingSigned, "0xh1");
  second->view()->authenticateAndTransfer("u2", kAccountA);
  signRequest("u2", kAccountA, R"(["0xh2"])");
  second->view()->resetData();
  // The same call in the same state treats the two forms differently: here the pending hash and
  // the key are dropped and only the uuid stays, where the first form kept its hash.
  EXPECT_EQ(second->flow().tmpData().uuid, "u2");
  EXPECT_TRUE(second->flow().tmpData().txHashBeingSigned.empty());
  EXPECT_TRUE(second->flow().tmpData().keyUid.empty());
}

// The second form shows a result's paths through its one path model, in the route's
// order; a new request empties the model first, and another request's result leaves it.
TEST_F(SendModulesTest, SecondModuleShowsTheRoutesPathsThroughItsOnePathModel) {
  makeBoth();
  QSignalSpy routes(second->view(), &wallet_send_new::View::suggestedRoutesReady);
  second->view()->fetchSuggestedRoutes("u-paths", 0, 1, kAccountA, kAccountB, "1000", "eth-native", "", "eth-native",
                                       "", "");
  routes.clear();
  transaction::RoutesReadyArgs answer;
  answer.uuid = "u-paths";
  // Chain 10 before chain 1, so that a model which sorted its rows by chain would be caught.
  for (std::int64_t chain : {10, 1}) {
    auto path = std::make_shared<records::router::RouterPathDto>();
    path->processorName = "Transfer";
    path->fromChain.chainId = chain;
    path->toChain.chainId = chain;
    path->amountIn = UInt256(1000);
    path->txFee = UInt256(21000);
    answer.bestRoute.push_back(path);
  }
  events->emitEvent(transaction::kSuggestedRoutesReadyEvent, answer);
  ASSERT_EQ(routes.count(), 1);
  EXPECT_EQ(routes.at(0).at(0).toString(), "u-paths");
  auto* model = qobject_cast<wallet_send_new::PathModel*>(routes.at(0).at(1).value<QObject*>());
  // The signal carries the view's own model, not a copy made for this result. Whoever holds the
  // pointer sees the rows change with the next request.
  ASSERT_EQ(model, &second->view()->pathModel());
  ASSERT_EQ(model->rowCount(), 2);
  // The role is looked up by its name, as QML does, so the test does not depend on the role's
  // number.
  const int fromChain = model->roleNames().key("fromChain");
  EXPECT_EQ(model->index(0, 0).data(fromChain).toLongLong(), 10);
  EXPECT_EQ(model->index(1, 0).data(fromChain).toLongLong(), 1);
  EXPECT_EQ(model->index(1, 0).data(model->roleNames().key("amountIn")).toString(), "1000");

  answer.uuid = "u-other";
  events->emitEvent(transaction::kSuggestedRoutesReadyEvent, answer);
  EXPECT_EQ(routes.count(), 1);
  EXPECT_EQ(model->rowCount(), 2);

  second->view()->fetchSuggestedRoutes("u-next", 0, 1, kAccountA, kAccountB, "1000", "eth-native", "", "eth-native",
                                       "", "");
  EXPECT_EQ(model->rowCount(), 0) << "no path of the earlier request while the next is computed";
}

// resetData returns the first form to its start, and each property it changes says so:
// QML bound to the send type, recipient, asset or the unpreferred-chains flag would
// otherwise keep showing the old value. What it leaves alone announces nothing.
TEST_F(SendModulesTest, ResetDataAnnouncesEachPropertyItChanges) {
  makeBoth();
  send::View* view = first->view();
  // Everything is moved off its starting value before the spies exist. The signals of these calls
  // are therefore not counted, and each later count comes from resetData alone.
  view->setSelectedSenderAccountAddress(kAccountA);
  view->setSendType(8);
  view->setSelectedRecipient(kAccountB);
  view->setSelectedAssetKey("eth-native");
  view->toggleShowUnPreferredChains();
  QSignalSpy sendType(view, &send::View::sendTypeChanged);
  QSignalSpy recipient(view, &send::View::selectedRecipientChanged);
  QSignalSpy asset(view, &send::View::selectedAssetKeyChanged);
  QSignalSpy unpreferred(view, &send::View::showUnPreferredChainsChanged);
  QSignalSpy sender(view, &send::View::selectedSenderAccountAddressChanged);
  QSignalSpy routes(view, &send::View::suggestedRoutesReady);

  view->resetData();
  EXPECT_EQ(view->getSendType(), 0);
  EXPECT_EQ(view->getSelectedRecipient(), "");
  EXPECT_EQ(view->getSelectedAssetKey(), "");
  EXPECT_FALSE(view->getShowUnPreferredChains());
  // The selected sender is the one value set above that a reset keeps, so its spy stays at zero.
  EXPECT_EQ(view->getSelectedSenderAccountAddress(), QString::fromStdString(kAccountA));
  EXPECT_EQ(sendType.count(), 1);
  EXPECT_EQ(recipient.count(), 1);
  EXPECT_EQ(asset.count(), 1);
  EXPECT_EQ(unpreferred.count(), 1);
  EXPECT_EQ(sender.count(), 0);
  EXPECT_EQ(routes.count(), 0);

  view->resetData();  // nothing left to change
  // The sum is still the four signals of the first reset: a property already at its start is not
  // announced again.
  EXPECT_EQ(sendType.count() + recipient.count() + asset.count() + unpreferred.count(), 4);
}

// The send type is one of the router's seventeen: another value from QML is refused and
// logged, and the type kept before it stays (a value past a byte would otherwise be cut
// to another type by the route request).
TEST_F(SendModulesTest, ASendTypeOutsideTheRoutersIsRefused) {
  makeBoth();
  send::View* view = first->view();
  // The accepted types run from 0 to 16, and 16 is tried to show that the upper bound is included.
  view->setSendType(16);
  EXPECT_EQ(view->getSendType(), 16);
  view->setSendType(5);
  QSignalSpy changed(view, &send::View::sendTypeChanged);
  // 17 is the first value past the range. 256 + 5 is 261, whose low byte is 5, and the low byte of
  // -1 is 255, so the check must look at the full value before anything narrows it.
  for (const qlonglong refused : {17LL, -1LL, 255LL, 256LL + 5}) {
    view->setSendType(refused);
    EXPECT_EQ(view->getSendType(), 5) << refused;
  }
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(logged("unknown send type"));
}

TEST_F(SendModulesTest, DeletedModulesHearNoMoreEvents) {
  makeBoth();
  first->destroy();
  second->destroy();
  EXPECT_EQ(first->view(), nullptr);
  // The modules have been told to go but their pointers are still held. With the subscriptions
  // dropped, neither event may reach them or the view that is already null.
  EXPECT_NO_THROW(sent("u1", R"([{"hash":"0x1"}])"));
  EXPECT_NO_THROW(events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args()));
  EXPECT_EQ(events->handlerCount(transaction::kSignRouterTransactionsEvent), 1u);  // the fixture's own
}

// The hashes are offered for signing and their signatures sent in the order the
// backend listed them, each once, whatever their sorted order.
TEST_F(SendModulesTest, HashesAreSignedAndSentInTheBackendsOrder) {
  makeBoth();
  QSignalSpy signing(second->view(), &wallet_send_new::View::signingRequested);
  second->view()->authenticateAndTransfer("u1", kAccountA);
  // 0xh1 is listed twice and the list is unsorted. The first mention fixes the place, giving 0xh9,
  // 0xh1, 0xh5, so three answers complete the send and a fourth request would fail the count.
  signRequest("u1", kAccountA, R"(["0xh9","0xh1","0xh5","0xh1"])");
  for (int i = 0; i < 3; ++i) second->view()->onSigningResult(QString::fromStdString(kSignature));
  ASSERT_EQ(signing.count(), 3);
  EXPECT_EQ((QStringList{signing[0][1].toString(), signing[1][1].toString(), signing[2][1].toString()}),
            (QStringList{"0xh9", "0xh1", "0xh5"}));
  const std::string one = R"({"r":")" + std::string(64, 'a') + R"(","s":")" + std::string(64, 'b') + R"(","v":"00"})";
  ASSERT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures").size(), 1u);
  EXPECT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures").back(),
            R"([{"uuid":"u1","signatures":{"0xh9":)" + one + R"(,"0xh1":)" + one + R"(,"0xh5":)" + one + "}}]");
}

// Each module's delete drops every subscription it made, whichever of the two goes first.
TEST_F(SendModulesTest, EachModulesDeleteDropsItsSubscriptions) {
  // One position per event, in a fixed order: transaction sent, routes ready, sign request, status
  // change, network enabled. The vectors compared below use the same positions.
  const auto counts = [this] {
    return std::vector<std::size_t>{events->handlerCount(records::wallet::kTransactionSentEvent),
                                    events->handlerCount(transaction::kSuggestedRoutesReadyEvent),
                                    events->handlerCount(transaction::kSignRouterTransactionsEvent),
                                    events->handlerCount(records::wallet::kTransactionStatusChangedEvent),
                                    events->handlerCount(records::wallet::kNetworkEnabledUpdated)};
  };
  // Taken before the modules exist, because the base fixture has handlers of its own. The checks
  // compare against this baseline and not against zero.
  const auto without = counts();
  makeBoth();
  const auto both = counts();
  EXPECT_EQ(both, (std::vector<std::size_t>{without[0] + 2, without[1] + 2, without[2] + 2, without[3] + 2,
                                            without[4] + 1}));
  second->destroy();
  // The first four drop by one and the network count stays, since that handler is the first
  // module's. A delete that removed handlers by event name alone would take the other module's
  // along.
  EXPECT_EQ(counts(), (std::vector<std::size_t>{without[0] + 1, without[1] + 1, without[2] + 1, without[3] + 1,
                                                without[4] + 1}));
  first->destroy();
  EXPECT_EQ(counts(), without);
}

// The interfaces can be created by themselves, and an operation nobody overrides throws instead of
// doing nothing. The message ends with the operation's name, which the first check compares in
// full; the others test only the type.
TEST(SendInterfacesTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_send::AccessInterface send;
  wallet_send_new::AccessInterface sendNew;
  try {
    send.resetData();
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: resetData");
  }
  EXPECT_THROW(send.reevaluateSwap("u", 1, false), ValueError);
  EXPECT_THROW((void)sendNew.getEstimatedTime(1, "1", "1", "1"), ValueError);
  EXPECT_THROW(sendNew.destroy(), ValueError);
}

}  // namespace
