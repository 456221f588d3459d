// The dapp connection services on the local backend, after the restore of a profile
// from a standard phrase: the test dapp page served on the loopback raises a sign
// request that reaches the connector's "ConnectorSign" event; and a dapp's message
// "hi" is hashed from its bytes, announced for signing, signed by the profile's
// password and answered with a signature that recovers to the account. The page's
// signature and transaction requests come once the test dapp holds a permission.
#include <gtest/gtest.h>

#include <unistd.h>


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include <QObject>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "services/connector/connector_events.h"
#include "services/connector/dapp_answers.h"
#include "services/connector/service.h"
#include "services/currency/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/token/service.h"
#include "services/transaction/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_connect/controller.h"
#include "services/wallet_connect/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/restored_profile.h"
#include "tests/support/environment.h"
#include "tests/support/loopback_http.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Written in lower case because the tests compare it as text with the addresses in signals, in
// session accounts and from signature recovery.
const std::string kAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";

using restored_profile::take;

using loopback_http::post;

// The services are members, so they are constructed before SetUp restores the profile; their init
// calls come only after the restore. Each test gets a new set of services and a newly restored
// profile.
class ConnectorRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the path, hence the removal before the restore.
    m_dir = fs::temp_directory_path() / ("veltrix-connector-road-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    restored_profile::restore(m_dir);
    // A fatal failure inside restore only leaves that helper, so it has to be asked for here;
    // otherwise the setup would go on without a restored profile.
    if (HasFatalFailure()) return;
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    m_keyUid = settings.value("key-uid", std::string());
    // The profile gets the key uid read from the backend's settings, the same value the signing
    // test expects to find in the signing request.
    global::getUserProfile()->setFixedData("Ann", QString::fromStdString(m_keyUid), "0x04", false, true);
    installBackendCallbacks();
    // Signals are routed to the manager before the services start, and the manager passes them on
    // through the shared emitter. The pointer is to a member of this fixture, which is why
    // TearDown clears it.
    setSignalReceivers(&manager, nullptr);
    network->init();
    tokens->init();
    wallet->init();
    connectorService->init();
    connectorService->setControllerHandler([] {});
    controller->init();
  }
  // Runs the setup backwards: signals are cut off from the manager first, the pool is shut down
  // before the logout, and the directory is removed last, once the process state is released.
  void TearDown() override {
    setSignalReceivers(nullptr, nullptr);
    wallet->destroy();
    pool->shutdown();
    take(Logout());
    startup::releaseProcessState();
    fs::remove_all(m_dir);
  }

  // Presses the page's connect button and approves the request as the wallet does: the
  // test dapp then holds a permission, and its signature and transaction requests come.
  void grantTestDapp() {
    std::vector<std::string> ids;
    const Uuid subscription = events->onWithUUID(connector::kConnectorSendRequestAccounts,
                                         [&](const signal_records::ConnectorSendRequestAccountsSignal& s) { ids.push_back(s.requestId); });
    // The 200 only says that the page took the post. The signal comes through the event loop, so
    // the id has to be waited for.
    ASSERT_TRUE(post(local_backend::test_dapp::url(), "/action/dappRequestAccounts",
                     "token=" + local_backend::test_dapp::formToken())
                    .starts_with("HTTP/1.1 200"));
    ASSERT_TRUE(runEventsUntil([&] { return !ids.empty(); }));
    // The listener writes into the local ids by reference, so it must be gone before a later
    // request for accounts, such as the one the button test raises after this call.
    events->disconnect(subscription);
    // The account granted here is the one that the page's later sign and transaction requests
    // carry.
    ASSERT_TRUE(connector::requestAccountsAcceptedFinishedRpc(ids[0], kAccount0, 1));
  }

  fs::path m_dir;
  std::string m_keyUid;
  // Members are initialised in the order of declaration, and the services below take the ones
  // above them as arguments. Moving one above something it uses would hand it a member not yet
  // constructed.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> network = std::make_shared<network::Service>(events, settingsService);
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, network, settingsService);
  std::shared_ptr<currency::Service> currency = std::make_shared<currency::Service>(events, pool, tokens, settingsService);
  // The fourth collaborator is left null; these tests run the account service without it.
  std::shared_ptr<wallet_account::Service> wallet = std::make_shared<wallet_account::Service>(
      events, pool, settingsService, nullptr, tokens, network, currency);
  std::shared_ptr<transaction::Service> transactions =
      std::make_shared<transaction::Service>(events, pool, currency, network, settingsService, tokens);
  std::shared_ptr<wallet_connect::Service> walletConnect =
      std::make_shared<wallet_connect::Service>(events, pool, settingsService, transactions);
  std::unique_ptr<wallet_connect::Controller> controller =
      std::make_unique<wallet_connect::Controller>(walletConnect, wallet, events);
  std::shared_ptr<connector::Service> connectorService = std::make_shared<connector::Service>(events, pool);
};

TEST_F(ConnectorRoad, TheTestDappsSignRequestReachesConnectorSign) {
  std::vector<signal_records::ConnectorSignSignal> signs;
  events->on(connector::kConnectorSign, [&](const signal_records::ConnectorSignSignal& s) { signs.push_back(s); });
  const std::string url = local_backend::test_dapp::url();
  ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
  // The page's address is also written to a file in the profile's data directory, and its first
  // line must match what the server reports.
  std::ifstream written(m_dir / "data" / "test-dapp.url");
  std::string line;
  std::getline(written, line);
  EXPECT_EQ(line, url);

  const std::string page = loopback_http::get(url, "/");
  ASSERT_TRUE(page.starts_with("HTTP/1.1 200")) << page;
  // The quotes belong to the searched text, so only a complete id matches and not a longer one
  // that begins the same way.
  for (const char* button : {"dappRequestAccounts", "dappSign", "dappSendTransaction", "wcProposal"})
    EXPECT_NE(page.find(std::string("id=\"") + button + "\""), std::string::npos) << button;
  // A post without the page's token raises nothing.
  EXPECT_TRUE(post(url, "/action/dappSign", "token=wrong").starts_with("HTTP/1.1 403"));
  // With the right token an unknown action gives 404, which shows that the 403 above came from the
  // token and not from the action.
  EXPECT_TRUE(post(url, "/action/peerMessage", "token=" + local_backend::test_dapp::formToken())
                  .starts_with("HTTP/1.1 404"));

  grantTestDapp();
  ASSERT_TRUE(post(url, "/action/dappSign", "token=" + local_backend::test_dapp::formToken())
                  .starts_with("HTTP/1.1 200"));
  ASSERT_TRUE(runEventsUntil([&] { return !signs.empty(); }));
  // Exactly one event: neither the refused post nor the granting of the permission has raised a
  // sign request.
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_FALSE(signs[0].requestId.empty());
  EXPECT_EQ(signs[0].address, kAccount0);
  // The challenge is the message's bytes in hex: 0x68 is "h" and 0x69 is "i".
  EXPECT_EQ(signs[0].challenge, "0x6869");
  EXPECT_EQ(signs[0].method, "personal_sign");
  EXPECT_EQ(signs[0].name, "Test dapp");
}

TEST_F(ConnectorRoad, AMessageIsSignedByThePasswordAndRecoversToTheAccount) {
  // The fields stand in the order of the controller signal's arguments, since the listener fills
  // them by position.
  struct Requested {
    std::string reason, keyUid, hash, path, address;
  };
  std::vector<Requested> requested;
  std::vector<std::vector<std::string>> results;
  QObject::connect(controller.get(), &wallet_connect::Controller::signingRequested,
                   [&](const QString& reason, const QString& keyUid, const QString& hash, const QString& path,
                       const QString& address) {
                     requested.push_back({reason.toStdString(), keyUid.toStdString(), hash.toStdString(),
                                          path.toStdString(), address.toStdString()});
                   });
  QObject::connect(controller.get(), &wallet_connect::Controller::signingResultReceived,
                   [&](const QString& topic, const QString& id, const QString& data) {
                     results.push_back({topic.toStdString(), id.toStdString(), data.toStdString()});
                   });
  const fs::path journal = m_dir / "journal.jsonl";
  // The journal is switched on for this one call only, so the file read below shows what
  // signMessage asked of the backend and nothing from the setup or from the signing later on.
  test_env::set("VELTRIX_STANDIN_JOURNAL", journal.c_str());
  controller->signMessage("dapp-topic", "3", QString::fromStdString(kAccount0), "hi");
  test_env::clear("VELTRIX_STANDIN_JOURNAL");
  // Checked without running the event loop: the signing request is raised before signMessage
  // returns.
  ASSERT_EQ(requested.size(), 1u);
  // The EIP-191 hash of the two bytes 0x6869.
  const std::string eip191 = std::string("\x19") + "Ethereum Signed Message:\n2hi";
  // The prefix byte stands in a literal of its own because the E of "Ethereum" is a hex digit and
  // would be read as part of the escape. The 2 before "hi" is the message's length in bytes.
  const auto digest = keccak256(eip191);
  const std::string expected = "0x" + keykit::toHex(digest);
  EXPECT_EQ(requested[0].hash, expected);
  EXPECT_EQ(requested[0].keyUid, m_keyUid);
  EXPECT_EQ(requested[0].path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(requested[0].address, kAccount0);
  std::ifstream in(journal);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(lines.find("wallet_hashMessageEIP191"), std::string::npos) << lines;
  // The backend receives the message as hex bytes, although the controller was given the plain
  // text "hi".
  EXPECT_NE(lines.find(R"(["0x6869"])"), std::string::npos) << lines;

  // The interface signs with the password and answers.
  const auto [signature, error] = transactions->signMessage(kAccount0, hashPassword("pw"), requested[0].hash);
  // What gets signed is the hash from the signing request, not the message, so the prefix is not
  // applied a second time.
  ASSERT_EQ(error, "");
  // The reason goes back exactly as it was received. Topic and id are not passed again, yet the
  // result carries both, so the reason is what links the answer to the dapp's request.
  controller->onSigningResult(QString::fromStdString(requested[0].reason), QString::fromStdString(signature));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0][0], "dapp-topic");
  EXPECT_EQ(results[0][1], "3");
  const std::string& data = results[0][2];
  // 132 characters are "0x" and 130 hex digits, that is 65 bytes: 32 for r, 32 for s and one for
  // v.
  ASSERT_EQ(data.size(), 132u) << data;
  const SignatureParts parts = splitSignature(data);
  const keykit::Bytes hashBytes(digest.begin(), digest.end());
  // Recovery runs over the hash computed in this test. A signature made over any other hash, or by
  // another key, would give a different address.
  EXPECT_EQ(local_backend::transfer_signing::recoverAddress(hashBytes, parts.r, parts.s, parts.v), kAccount0);
}

}  // namespace

namespace {

// Listens to four events at once, so a button that raised the wrong event, or a second one besides
// its own, would show in the list. The sign button has its own test above and is left out of the
// table.
TEST_F(ConnectorRoad, EachTestDappButtonReachesItsEvent) {
  std::vector<std::string> heard;
  // The name is captured by value, since the loop variable changes with each turn; the list is
  // shared by reference.
  for (const char* name : {"ConnectorSendRequestAccounts", "ConnectorSendTransaction", "ConnectorSign",
                           "WCSessionProposal"})
    events->on(name, [&heard, name](const Args&) { heard.push_back(name); });
  std::vector<signal_records::ConnectorSendTransactionSignal> transactions;
  // A second listener on an event already heard by name: the first records that it came, this one
  // keeps the typed signal so that its content can be checked after the loop.
  events->on(connector::kConnectorSendTransaction,
             [&](const signal_records::ConnectorSendTransactionSignal& s) { transactions.push_back(s); });
  const std::string url = local_backend::test_dapp::url();
  // One token serves the posts of the whole loop.
  const std::string token = "token=" + local_backend::test_dapp::formToken();
  grantTestDapp();
  const std::vector<std::pair<std::string, std::string>> buttons{{"dappRequestAccounts", "ConnectorSendRequestAccounts"},
                                                                 {"dappSendTransaction", "ConnectorSendTransaction"},
                                                                 {"wcProposal", "WCSessionProposal"}};
  for (const auto& [button, event] : buttons) {
    // Drops what earlier steps left behind; before the first row that is the account request
    // raised by grantTestDapp.
    heard.clear();
    ASSERT_TRUE(post(url, "/action/" + button, token).starts_with("HTTP/1.1 200")) << button;
    ASSERT_TRUE(runEventsUntil([&] { return !heard.empty(); })) << button;
    EXPECT_EQ(heard, std::vector<std::string>{event}) << button;
  }
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(transactions[0].chainId, 1);
  // The transaction's arguments arrive as JSON text and have to be parsed before the sender can be
  // compared.
  EXPECT_EQ(json::parse(transactions[0].txArgs).value("from", std::string()), kAccount0);
}

// The simulated WalletConnect dapp through the connector's tasks: pairing a pasted
// URI brings the dapp's proposal, the approved proposal is a session that is listed,
// the dapp's sign request in it is answered once, and the disconnected session is
// listed no more; an unknown proposal or a URI that is not one fails with ok false.
TEST_F(ConnectorRoad, WalletConnectTasksOnTheLocalBackend) {
  // The raw payloads of the result events, kept under the event's name in order of arrival.
  // Nothing is removed during the test, so the indices and counts below run on over the whole
  // test.
  std::map<std::string, std::vector<std::string>> payloads;
  for (auto event : {connector::kWCPairResult, connector::kWCApproveSessionResult,
                     connector::kWCGetActiveSessionsResult, connector::kWCRejectSessionResult,
                     connector::kWCSessionRequestAnswerResult, connector::kWCDisconnectSessionResult})
    events->on(event, [&payloads, name = std::string(event.name())](const connector::WCResultArgs& args) {
      payloads[name].push_back(args.payload);
    });
  std::vector<signal_records::WalletConnectSessionProposalSignal> proposals;
  events->on(connector::kWCSessionProposal,
             [&](const signal_records::WalletConnectSessionProposalSignal& s) { proposals.push_back(s); });
  std::vector<signal_records::WalletConnectSessionRequestSignal> requests;
  events->on(connector::kWCSessionRequest,
             [&](const signal_records::WalletConnectSessionRequestSignal& s) { requests.push_back(s); });
  // The count is the total since the test began, not the number of new answers: the second pairing
  // waits for 2. Asking for 1 again would return at once with the old answer.
  const auto waitFor = [&](const char* name, std::size_t count) {
    return runEventsUntil([&] { return payloads[name].size() >= count; });
  };

  const std::string uri = "wc:7f6e5d@2?relay-protocol=irn&symKey=0123";
  connectorService->pairWalletConnectAsync("pair-1", "https://not-a-pairing.example");
  ASSERT_TRUE(waitFor("WCPairResult", 1));
  // The fallback is the opposite of the expected value, so an answer without an ok member fails
  // the check. The later uses of value with ok do the same.
  EXPECT_EQ(json::parse(payloads["WCPairResult"][0]).value("ok", true), false);
  connectorService->pairWalletConnectAsync("pair-2", uri);
  ASSERT_TRUE(waitFor("WCPairResult", 2));
  EXPECT_EQ(payloads["WCPairResult"][1], R"({"requestId":"pair-2","ok":true,"error":""})");
  // The pairing answer and the proposal are separate events, so having the first does not mean the
  // second has come; it gets its own wait.
  ASSERT_TRUE(runEventsUntil([&] { return proposals.size() == 1; }));
  EXPECT_EQ(proposals[0].uri, uri);
  const json proposal = json::parse(proposals[0].proposal);
  EXPECT_EQ(proposal["id"], proposals[0].requestId);
  // The topic is the part of the URI between "wc:" and "@".
  EXPECT_EQ(proposal["params"]["pairingTopic"], "7f6e5d");
  EXPECT_EQ(proposal["params"]["proposer"]["metadata"]["name"], "Test dapp");
  EXPECT_TRUE(proposal["params"]["proposer"]["metadata"]["icons"][0].get<std::string>().starts_with("data:image/png;"));
  EXPECT_EQ(proposal["params"]["requiredNamespaces"]["eip155"]["chains"], json::array({"eip155:1"}));

  // Each answer awaited before the next request: the pool runs tasks in no set order.
  connectorService->approveWCSessionAsync("approve-3", proposals[0].requestId, kAccount0, "https://dapp.example",
                                          "Dapp", "", "[1,10]");
  ASSERT_TRUE(waitFor("WCApproveSessionResult", 1));
  // These two may run together: they report through different events, and both are expected to
  // fail whichever comes first. One repeats an answered proposal, the other names an unknown one.
  connectorService->approveWCSessionAsync("approve-4", proposals[0].requestId, kAccount0, "https://dapp.example",
                                          "Dapp", "", "[1]");
  connectorService->rejectWCSessionAsync("reject-5", "p-unknown");
  ASSERT_TRUE(waitFor("WCApproveSessionResult", 2) && waitFor("WCRejectSessionResult", 1));
  // Keyed by request id so that the checks do not lean on the order in which the answers came.
  std::map<std::string, json> approvals;
  for (const std::string& payload : payloads["WCApproveSessionResult"]) {
    const json answer = json::parse(payload);
    approvals[answer["requestId"].get<std::string>()] = answer;
  }
  ASSERT_EQ(approvals["approve-3"]["ok"], true) << approvals["approve-3"].dump();
  EXPECT_EQ(approvals["approve-4"]["ok"], false) << "a proposal is answered once";
  // The session is JSON text inside the JSON answer, hence the second parse. Its topic is the key
  // for every later step, from the list to the disconnect.
  const json session = json::parse(approvals["approve-3"]["sessionJson"].get<std::string>());
  const std::string topic = session["topic"].get<std::string>();
  // One account entry for each approved chain: "[1,10]" gives eip155:1 and eip155:10 with the same
  // address, although the proposal itself requires only eip155:1.
  EXPECT_EQ(session["namespaces"]["eip155"]["accounts"],
            json::array({"eip155:1:" + kAccount0, "eip155:10:" + kAccount0}));
  // The address shown for the peer is the one passed with the approval.
  EXPECT_EQ(session["peer"]["metadata"]["url"], "https://dapp.example");
  EXPECT_EQ(json::parse(payloads["WCRejectSessionResult"][0]).value("ok", true), false);

  // The same timestamp is used for the second list after the disconnect, so the difference between
  // the two lists comes from the session and not from the time asked for.
  connectorService->getWCActiveSessionsAsync("get-sessions-6", 1700000000);
  ASSERT_TRUE(waitFor("WCGetActiveSessionsResult", 1));
  const json listed = json::parse(json::parse(payloads["WCGetActiveSessionsResult"][0])["sessionsJson"].get<std::string>());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["topic"], topic);

  // The dapp's sign request: the bytes of its message, the session's account.
  const std::string token = "token=" + local_backend::test_dapp::formToken();
  ASSERT_TRUE(post(local_backend::test_dapp::url(), "/action/wcRequest", token).starts_with("HTTP/1.1 200"));
  ASSERT_TRUE(runEventsUntil([&] { return requests.size() == 1; }));
  EXPECT_EQ(requests[0].topic, topic);
  const json request = json::parse(requests[0].requestJson);
  EXPECT_EQ(request["id"], requests[0].requestId);
  EXPECT_EQ(request["params"]["request"]["method"], "personal_sign");
  // personal_sign takes the message first and the address second. The 30 hex digits are the 15
  // bytes of the text.
  EXPECT_EQ(request["params"]["request"]["params"],
            json::array({"0x5369676e20696e20746f2044617070", kAccount0}));  // "Sign in to Dapp"
  EXPECT_EQ(request["params"]["chainId"], "eip155:1");
  // The signal carries the id as a number, but the connector's calls take it as text.
  const std::string id = std::to_string(requests[0].requestId);
  connectorService->approveWCSessionRequestAsync("approve-request-7", topic, id, "0xsig");
  // Approval and rejection report through the same event, so the approval is awaited before the
  // rejection is sent. That fixes index 0 as the approval and index 1 as the rejection.
  ASSERT_TRUE(waitFor("WCSessionRequestAnswerResult", 1));
  connectorService->rejectWCSessionRequestAsync("reject-request-8", topic, id);
  ASSERT_TRUE(waitFor("WCSessionRequestAnswerResult", 2));
  EXPECT_EQ(json::parse(payloads["WCSessionRequestAnswerResult"][0]).value("ok", false), true);
  EXPECT_EQ(json::parse(payloads["WCSessionRequestAnswerResult"][1]).value("ok", true), false)
      << "a request is answered once";
  // The store's own record shows what reached the dapp's side: the signature given for the
  // request, and the account with both chains for the proposal.
  const auto answers = local_backend::connector_store::answers();
  EXPECT_NE(std::find(answers.begin(), answers.end(), "wc-request-" + id + ": signed 0xsig"), answers.end());
  EXPECT_NE(std::find(answers.begin(), answers.end(), proposals[0].requestId + ": approved " + kAccount0 + " on 1,10"),
            answers.end());

  connectorService->disconnectWCSessionAsync("disconnect-9", topic);
  // Waiting here makes sure the first disconnect is done before the second is sent; otherwise
  // either of them could be the one that finds the session.
  ASSERT_TRUE(waitFor("WCDisconnectSessionResult", 1));
  connectorService->disconnectWCSessionAsync("disconnect-10", topic);
  ASSERT_TRUE(waitFor("WCDisconnectSessionResult", 2));
  std::map<std::string, bool> disconnected;
  for (const std::string& payload : payloads["WCDisconnectSessionResult"]) {
    const json answer = json::parse(payload);
    disconnected[answer["requestId"].get<std::string>()] = answer["ok"].get<bool>();
  }
  // Comparing the whole map also catches an answer that is missing or carries another request id.
  EXPECT_EQ(disconnected, (std::map<std::string, bool>{{"disconnect-9", true}, {"disconnect-10", false}}));
  connectorService->getWCActiveSessionsAsync("get-sessions-11", 1700000000);
  ASSERT_TRUE(waitFor("WCGetActiveSessionsResult", 2));
  // The session was the only one listed before, so its disconnect leaves the text of an empty
  // list, not an empty string.
  EXPECT_EQ(json::parse(payloads["WCGetActiveSessionsResult"][1])["sessionsJson"], "[]");
  connectorService->deleteEphemeralDApps();
}

}  // namespace
