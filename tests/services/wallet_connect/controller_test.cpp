// The wallet-connect controller on the fake backend: the signing exchange with the
// interface for messages, typed data and transactions, its failures, the pending
// requests of two dapps, and the estimate requests reaching the interface.
#include <QSignalSpy>

#include "qml_bridge/guard_check.h"
#include "services/wallet_connect/wallet_connect_events.h"
#include "tests/services/wallet_connect/wallet_connect_fixture.h"

namespace {

using namespace wallet_connect_test;

// Plays the interface's part in a signing exchange. A slot call makes the controller get a hash
// from the backend and ask for a signature, which lands in signings; the test replies through
// onSigningResult with that request's reason, and the dapp's reply, made of topic, id and result,
// lands in answers. Transactions add a build step before the signature and a raw or send step
// after it. A request that fails on the way is answered with an empty result, so the dapp is not
// left waiting. Estimates take another path: a task, an event, then a signal once init() has run.
TEST_F(WalletConnectTest, SignMessageHashesTheBytesAndAnswersTheSignature) {
  fake_backend::script("wallet_hashMessageEIP191", "\"" + kHash + "\"");
  controller->signMessage("topic-a", "5", QString::fromStdString(kProfileAccount), "hi");
  controller->signMessageUnsafe("topic-b", "6", QString::fromStdString(kProfileAccount), "0x6869");
  EXPECT_EQ(paramsOf("wallet_hashMessageEIP191", 0), Json::array({"0x6869"}));
  EXPECT_EQ(paramsOf("wallet_hashMessageEIP191", 1), Json::array({"0x307836383639"}));
  ASSERT_EQ(signings.size(), 2u);
  EXPECT_EQ(signings[0].keyUid, kProfileUid);
  EXPECT_EQ(signings[0].hash, kHash);
  EXPECT_EQ(signings[0].path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(signings[0].address, kProfileAccount);
  EXPECT_EQ(signings[0].reason, "wallet-connect-5");
  EXPECT_EQ(signings[1].reason, "wallet-connect-6");
  // The interface answers with the reason as the signature request named it.
  controller->onSigningResult("wallet-connect-5", QString::fromStdString(kSignature));
  EXPECT_EQ(answers, (std::vector<Answer>{{"topic-a", "5", kSignature}}));
  // A repeated or an unknown answer changes nothing.
  controller->onSigningResult(QString::fromStdString(signings[0].reason), QString::fromStdString(kSignature));
  controller->onSigningResult("wallet-connect-77", QString::fromStdString(kSignature));
  EXPECT_EQ(answers.size(), 1u);
  controller->onSigningResult(QString::fromStdString(signings[1].reason), "");
  EXPECT_EQ(answers.back(), (Answer{"topic-b", "6", ""}));
  EXPECT_EQ(controller->pendingCount(), 0u);
}

// Each row breaks the exchange before a signature can be requested: no message, an unusable or
// failed hash, or an account for which no signing parameters are found. Every time the dapp must
// get one empty answer and the console one line with the cause.
TEST_F(WalletConnectTest, SigningFailuresAnswerEmpty) {
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string address;
    std::string message;
    const char* line;
  };
  const std::vector<Case> cases{
      {"empty message", [] {}, kProfileAccount, "", "message is empty"},
      {"hash not a text", [] { fake_backend::script("wallet_hashMessageEIP191", "5"); }, kProfileAccount, "hi",
       "hashMessageEIP191 failed"},
      {"backend error", [] { fake_backend::scriptError("wallet_hashMessageEIP191", -32000, "hash down"); },
       kProfileAccount, "hi", "hash down"},
      {"watch-only", [] { fake_backend::script("wallet_hashMessageEIP191", "\"" + kHash + "\""); }, kWatchAccount, "hi",
       "wallet connect: cannot resolve signing params"},
      {"unknown", [] { fake_backend::script("wallet_hashMessageEIP191", "\"" + kHash + "\""); }, "0x9", "hi",
       "wallet connect: cannot resolve signing params"},
  };
  for (const Case& c : cases) {
    // Each row starts from an empty backend, so a hash scripted for one row cannot help the next.
    fake_backend::reset();
    c.script();
    clearConsole();
    answers.clear();
    controller->signMessage("t", "1", QString::fromStdString(c.address), QString::fromStdString(c.message));
    EXPECT_EQ(answers, (std::vector<Answer>{{"t", "1", ""}})) << c.name;
    // Counts only the controller's own lines with this text. Exactly one is wanted: none would
    // hide the cause, two would report it twice.
    std::size_t lines = 0;
    for (const std::string& line : consoleLinesWith("topic=wallet-connect-controller"))
      if (line.find(c.line) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u) << c.name << "\n" << console();
  }
  // Signings are not cleared between the rows, so this covers all of them.
  EXPECT_TRUE(signings.empty());
  // The reset at the top of the loop leaves only the last row's requests to count here.
  EXPECT_TRUE(fake_backend::requests("wallet_hashMessageEIP191").size() <= 1);
}

TEST_F(WalletConnectTest, CardKeypairSignsWithItsOwnKeyUid) {
  fake_backend::script("wallet_hashMessageEIP191", "\"" + kHash + "\"");
  controller->signMessage("t", "1", QString::fromStdString(kCardAccount), "hi");
  // The request names the keypair the account belongs to and that account's own path, not those of
  // the profile.
  ASSERT_EQ(signings.size(), 1u);
  EXPECT_EQ(signings[0].keyUid, kCardUid);
  EXPECT_EQ(signings[0].path, "m/44'/60'/0'/0/7");
}

// The reason is made from the request id alone, so two dapps using id 1 share "wallet-connect-1".
// The topic is what keeps their pending requests apart, and both stay pending.
TEST_F(WalletConnectTest, TwoDappsWithOneIdEachGetTheirOwnAnswer) {
  fake_backend::script("wallet_hashMessageEIP191", "\"" + kHash + "\"");
  controller->signMessage("dapp-a", "1", QString::fromStdString(kProfileAccount), "hi");
  controller->signMessage("dapp-b", "1", QString::fromStdString(kProfileAccount), "hi");
  ASSERT_EQ(signings.size(), 2u);
  EXPECT_EQ(signings[0].reason, "wallet-connect-1");
  EXPECT_EQ(signings[1].reason, "wallet-connect-1");
  EXPECT_EQ(controller->pendingCount(), 2u);
  // One reason for both: the answer goes to the request announced last, the next
  // answer to the one before it, and each dapp gets exactly one answer.
  controller->onSigningResult("wallet-connect-1", "0xbb");
  controller->onSigningResult("wallet-connect-1", "0xaa");
  // Both requests are settled by now, so this third answer finds nothing and is dropped.
  controller->onSigningResult("wallet-connect-1", "0xcc");
  EXPECT_EQ(answers, (std::vector<Answer>{{"dapp-b", "1", "0xbb"}, {"dapp-a", "1", "0xaa"}}));
  // The same dapp asking again under one id replaces its pending request.
  controller->signMessage("dapp-a", "2", QString::fromStdString(kProfileAccount), "hi");
  controller->signMessage("dapp-a", "2", QString::fromStdString(kProfileAccount), "hi");
  // Topic and id together identify a pending request, so the second call takes the place of the
  // first instead of queueing behind it.
  EXPECT_EQ(controller->pendingCount(), 1u);
  controller->onSigningResult("wallet-connect-2", "0xdd");
  controller->onSigningResult("wallet-connect-2", "0xee");
  // Two answers from before plus one: "0xdd" settled the only pending request and "0xee" had none
  // left.
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers.back(), (Answer{"dapp-a", "2", "0xdd"}));
  EXPECT_EQ(controller->pendingCount(), 0u);
}

TEST_F(WalletConnectTest, TransactionsAreSignedAndSentWithTheSplitSignature) {
  // The build reply gives the hash to sign and the completed arguments. It is these arguments,
  // written back as JSON text, that go into the next step, not the ones the dapp passed in.
  fake_backend::script("wallet_buildTransaction", R"({"messageToSign":")" + kHash + R"(","txArgs":{"from":"0x1","to":"0x2"}})");
  fake_backend::script("wallet_buildRawTransaction", R"({"rawTx":"0xraw"})");
  fake_backend::script("wallet_sendTransactionWithSignature", R"("0xhash")");
  const QString account = QString::fromStdString(kProfileAccount);
  // Both calls share the build and the signature, then part: signTransaction answers with the raw
  // transaction and sends nothing, while sendTransaction sends it and answers with the transaction
  // hash.
  controller->signTransaction("t", "1", account, 1, R"({"from":"0x1"})");
  controller->sendTransaction("t", "2", account, 10, R"({"from":"0x1"})");
  ASSERT_EQ(signings.size(), 2u);
  EXPECT_EQ(signings[0].hash, kHash);
  // The r and s parts of the signature, 32 bytes or 64 hex digits each. Only the v byte after them
  // is changed before the backend gets it.
  const std::string rs = std::string(64, '1') + std::string(64, '2');
  controller->onSigningResult(QString::fromStdString(signings[0].reason), QString::fromStdString(kSignature));
  controller->onSigningResult(QString::fromStdString(signings[1].reason),
                              QString::fromStdString(rs + "1b"));  // without "0x", v 27
  EXPECT_EQ(answers, (std::vector<Answer>{{"t", "1", "0xraw"}, {"t", "2", "0xhash"}}));
  // The signature goes out without "0x" and with v counted from 0 instead of 27: the 1b of the
  // second answer is 27 and is sent as 00, while the first answer ends in 01.
  EXPECT_EQ(paramsOf("wallet_buildRawTransaction"), Json::array({1, R"({"from":"0x1","to":"0x2"})", rs + "01"}));
  EXPECT_EQ(paramsOf("wallet_sendTransactionWithSignature"),
            Json::array({10, "WalletConnectTransfer", R"({"from":"0x1","to":"0x2"})", rs + "00"}));

  // A signature that is not 65 bytes sends nothing.
  controller->sendTransaction("t", "3", account, 10, "{}");
  controller->onSigningResult(QString::fromStdString(signings[2].reason), "0x1234");
  EXPECT_EQ(answers.back(), (Answer{"t", "3", ""}));
  EXPECT_EQ(fake_backend::requests("wallet_sendTransactionWithSignature").size(), 1u);
  EXPECT_EQ(consoleLinesWith("invalid signature").size(), 1u);

  // A build without arguments signs nothing.
  fake_backend::script("wallet_buildTransaction", R"({"messageToSign":"0x12","txArgs":{}})");
  // Empty arguments are caught before a signature is requested: the dapp is answered at once, and
  // the number of signings stays at three.
  controller->signTransaction("t", "4", account, 1, "{}");
  EXPECT_EQ(answers.back(), (Answer{"t", "4", ""}));
  EXPECT_EQ(consoleLinesWith("signTransaction failed: ").size(), 1u);
  EXPECT_EQ(signings.size(), 3u);
}

// The last argument picks the backend function: true goes to HashTypedData, false to
// HashTypedDataV4. One is scripted to succeed and the other to fail, so a mix-up would show in the
// answers.
TEST_F(WalletConnectTest, TypedDataUsesTheVersionAsked) {
  // These scripts hold the whole JSON-RPC reply, envelope included, so an error or a broken reply
  // can be given as it would arrive.
  fake_backend::scriptExport("HashTypedData", R"({"jsonrpc":"2.0","id":0,"result":")" + kHash + R"("})");
  fake_backend::scriptExport("HashTypedDataV4", R"({"jsonrpc":"2.0","id":0,"error":{"code":1,"message":"v4 down"}})");
  const QString account = QString::fromStdString(kProfileAccount);
  QSignalSpy refused(controller.get(), &wallet_connect::Controller::signingRefused);
  controller->safeSignTypedData("t", "1", account, "{}", 1, true);
  controller->safeSignTypedData("t", "2", account, "{}", 1, false);
  // The first request has its hash and now waits for a signature, so it has no answer yet. Only
  // the failed second one is answered.
  EXPECT_EQ(signings.size(), 1u);
  EXPECT_EQ(answers, (std::vector<Answer>{{"t", "2", ""}}));
  EXPECT_EQ(consoleLinesWith("veltrixd - hashTypedDataV4 failed").size(), 1u);
  EXPECT_EQ(consoleLinesWith("safeSignTypedData failed: ").size(), 1u);
  // The backend's reason comes before the empty answer; a reply that says nothing gives none.
  ASSERT_EQ(refused.count(), 1);
  EXPECT_EQ(refused.at(0), (QList<QVariant>{"t", "2", "v4 down"}));
  // A reply that cannot be read carries no reason to show, so the dapp still gets its empty answer
  // but signingRefused is not emitted again.
  fake_backend::scriptExport("HashTypedDataV4", "not a reply");
  controller->safeSignTypedData("t", "3", account, "{}", 1, false);
  EXPECT_EQ(answers.back(), (Answer{"t", "3", ""}));
  EXPECT_EQ(refused.count(), 1);
}

TEST_F(WalletConnectTest, EstimatesReachTheInterfaceAfterInit) {
  fake_backend::script("wallet_getSuggestedFees", R"({"gasPrice":"1"})");
  fake_backend::script("eth_estimateGas", R"("0x5208")");
  fake_backend::script("wallet_getTransactionEstimatedTimeV2", "45");
  QSignalSpy fees(controller.get(), &wallet_connect::Controller::suggestedFeesResponse);
  QSignalSpy gas(controller.get(), &wallet_connect::Controller::estimatedGasResponse);
  QSignalSpy time(controller.get(), &wallet_connect::Controller::estimatedTimeResponse);
  int feeEvents = 0;
  // Listens on the emitter directly and so does not depend on init(). It tells when the early task
  // is done.
  events->on(wallet_connect::kSuggestedFeesResponse, [&](const wallet_connect::SuggestedFeesResponseArgs&) { ++feeEvents; });
  // Before init the task runs and its answer is emitted, but nothing reaches the interface.
  controller->requestSuggestedFeesJson("early", 1);
  // Waiting for the event is what gives the next line its meaning: without it, zero signals could
  // just mean that the task had not finished.
  ASSERT_EVENTUALLY(feeEvents == 1);
  EXPECT_EQ(fees.count(), 0);
  controller->init();
  controller->requestSuggestedFeesJson("t1", 1);
  controller->requestGasEstimate("t2", 1, R"({"from":"0xa","to":"0xb"})");
  // Arguments that are no JSON cause neither a backend request nor a signal, which is why one gas
  // signal and one eth_estimateGas request are expected for two calls.
  controller->requestGasEstimate("t3", 1, "not json");
  controller->requestEstimatedTime("t4", 1, "0x1");
  // The requests run as tasks and may finish in any order, so all three signals are awaited
  // together before their contents are read.
  ASSERT_EVENTUALLY(fees.count() == 1 && gas.count() == 1 && time.count() == 1);
  // The first signal belongs to "t1": the answer from before init() is not delivered late.
  EXPECT_EQ(fees[0][0].toString(), "t1");
  EXPECT_EQ(fees[0][1].toString(), R"({"gasPrice":"1"})");
  EXPECT_EQ(gas[0][0].toString(), "t2");
  EXPECT_EQ(gas[0][1].toString(), "0x5208");
  EXPECT_EQ(time[0][0].toString(), "t4");
  // The backend's 45 reaches the interface as 2, so the reply is translated on the way and not
  // passed through.
  EXPECT_EQ(time[0][1].toLongLong(), 2);
  EXPECT_EQ(fake_backend::requests("eth_estimateGas").size(), 1u);
}

}  // namespace

namespace {

using namespace wallet_connect_test;

// The check returns the entries that run without a guard, and the list must be empty for the
// controller and for the service. A slot added to either without its guard fails here.
TEST_F(WalletConnectTest, EverySlotRunsGuarded) {
  EXPECT_EQ(bridge::unguardedEntries(*controller), QStringList());
  EXPECT_EQ(bridge::unguardedEntries(*service), QStringList());
}

}  // namespace
