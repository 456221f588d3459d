// The dapp connector screens in the whole program on the local backend, driven by the
// test dapp page on the loopback as a person presses its buttons: the connect request,
// approved for the first account on chain 1, lists the dapp under Wallet → Dapps; the
// sign request shows its challenge as plain text and, signed with the password,
// answers the dapp a signature that recovers to that account; with the Messages
// section open, a rejected sign request, a rejected transaction and a connect request
// refused with Escape reach the dapp as rejected; Disconnect takes the dapp off the
// list. With a second account, switching the dapp's account under Wallet → Dapps
// changes what the dapp's own eth_accounts reads, and after Disconnect it reads none.
// A dapp without a permission, or a connect request from an address that is no web page,
// is refused to the dapp and opens no dialog. A contract call shows what it signs (its
// data, gas, fees and nonce), and a field that is no hex quantity keeps Send disabled; a
// challenge and a name with a right-to-left override show it as a mark. The request
// dialogs keep their buttons inside at a narrow and a wide window. A transaction's
// summary names the accounts it goes from and to and writes its value, fee and total in
// dollars too, in the chain's own currency on a chain of another one, with the fee the
// wallet sets where the dapp leaves it out. Typed data is shown as typed data and signed
// as EIP-712 gives it; a request for an account the dapp was not given, or of a dapp
// that holds no permission, is refused in the window too, whatever the backend let
// through; bytes that are not text are shown in hex and not signed; a long challenge
// says its size and scrolls by keyboard and mouse; a transaction that is no JSON object
// is refused.
// Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/key_texts.h"
#include "tests/support/loopback_http.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

// EIP-712's own example: the Mail of Cow to Bob, on chain 1.
nlohmann::ordered_json mailTypedData() {
  return nlohmann::ordered_json::parse(R"({
    "types": {
      "EIP712Domain": [{"name":"name","type":"string"},{"name":"version","type":"string"},
                       {"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}],
      "Person": [{"name":"name","type":"string"},{"name":"wallet","type":"address"}],
      "Mail": [{"name":"from","type":"Person"},{"name":"to","type":"Person"},{"name":"contents","type":"string"}]
    },
    "primaryType": "Mail",
    "domain": {"name":"Ether Mail","version":"1","chainId":1,"verifyingContract":"0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"},
    "message": {"from":{"name":"Cow","wallet":"0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826"},
                "to":{"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},"contents":"Hello, Bob!"}
  })");
}
// Its EIP-712 digest, as the standard publishes it.
constexpr const char* kMailDigest = "0xbe609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2";

class DappsWalk : public ui_test::ProgramWindow {
 protected:
  // Presses one of the page's buttons.
  void press(const std::string& action) {
    const std::string reply = loopback_http::post(local_backend::test_dapp::url(), "/action/" + action,
                                                  "token=" + local_backend::test_dapp::formToken());
    ASSERT_NE(reply.find("200 OK"), std::string::npos) << reply;
  }
  // The page's answer line for a request, once the wallet answered it.
  std::string answerFor(const QString& requestId) {
    const std::string opening = "<li>" + requestId.toStdString() + ": ";
    std::string line;
    until([&] {
      const std::string page = loopback_http::get(local_backend::test_dapp::url(), "/");
      const auto at = page.find(opening);
      if (at == std::string::npos) return false;
      const auto end = page.find("</li>", at);
      line = page.substr(at + opening.size(), end - at - opening.size());
      return true;
    });
    return line;
  }
  // The page's own reads of its accounts ("accounts <address>" or "refused <why>"),
  // oldest first, once there are `count` of them.
  std::vector<std::string> reads(std::size_t count) {
    std::vector<std::string> found;
    until([&] {
      found.clear();
      const std::string page = loopback_http::get(local_backend::test_dapp::url(), "/");
      for (std::size_t at = page.find("<li>"); at != std::string::npos; at = page.find("<li>", at + 1)) {
        const std::string line = page.substr(at + 4, page.find("</li>", at) - at - 4);
        const auto colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const std::string what = line.substr(colon + 2);
        if (what.starts_with("accounts") || what.starts_with("refused")) found.push_back(what);
      }
      return found.size() >= count;
    });
    return found;
  }
  // Runs one of the simulated dapp's actions with arguments of the test's own, as the
  // page's buttons run theirs.
  void dappAction(const char* name, nlohmann::ordered_json args) {
    args["do"] = name;
    auto& backend = local_backend::Backend::instance();
    ASSERT_TRUE(backend.runAction(backend.generation(), args)) << name;
  }
  // A connector signal as the backend sends it, whatever the connector would let through.
  void connectorSignal(const char* type, const nlohmann::ordered_json& event) {
    dappAction("signal", {{"signal", nlohmann::ordered_json{{"type", type}, {"event", event}}}});
  }
  // The address that signed the 32-byte digest, lower case.
  static std::string signerOf(const std::string& digestHex, const std::string& signature) {
    const SignatureParts parts = splitSignature(signature);
    return local_backend::transfer_signing::recoverAddress(*keykit::fromPrefixedHex(digestHex), parts.r, parts.s, parts.v)
        .value_or("none");
  }
  // Signs the open request with the password; the signature the dapp was answered.
  std::string signWithPassword(const QString& requestId) {
    click(waitFor("dappSignApprove"));
    EXPECT_NE(waitFor("signingSecretField"), nullptr);
    typeKeys("signingSecretField", ui_test::kPassword);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(closed("dappSignContent"));
    const std::string answer = answerFor(requestId);
    EXPECT_TRUE(answer.starts_with("signed 0x")) << answer;
    return answer.starts_with("signed ") ? answer.substr(std::string("signed ").size()) : std::string();
  }
  // The vertical scroll bar of the challenge's box.
  QObject* challengeBar() {
    QQuickItem* view = item("dappSignChallengeView");
    return view ? view->property("bar").value<QObject*>() : nullptr;
  }
  // Connects the test dapp for the first account on chain 1.
  void connectTestDapp(const QString& account) {
    press("dappRequestAccounts");
    ASSERT_NE(waitFor("dappConnectContent"), nullptr);
    click(waitFor("dappConnectAccount_" + account));
    click(waitFor("dappConnectApprove"));
    ASSERT_TRUE(closed("dappConnectContent"));
  }
  // The popup's own item around a dialog's content: what the person sees as the dialog.
  static QQuickItem* dialogBox(QQuickItem* content) {
    QQuickItem* box = content;
    while (box && !QByteArray(box->metaObject()->className()).contains("PopupItem")) box = box->parentItem();
    return box;
  }
  // A dialog by its content, which is an item where the dialog itself is not.
  QString requestOf(const char* content) { return item(content)->property("requestId").toString(); }
  bool closed(const char* content) {
    return until([&] { return item(content) == nullptr || !item(content)->isVisible(); });
  }
};

TEST_F(DappsWalk, ConnectSignRejectAndDisconnect) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  ASSERT_FALSE(local_backend::test_dapp::url().empty());

  // Connect: the first account on chain 1.
  press("dappRequestAccounts");
  ASSERT_NE(waitFor("dappConnectContent"), nullptr);
  EXPECT_TRUE(showsText("dappConnectName", "Test dapp"));
  const QString connectId = requestOf("dappConnectContent");
  click(waitFor("dappConnectAccount_" + account));
  click(waitFor("dappConnectChain_1"));
  shot("dapp_connect_request");
  click(waitFor("dappConnectApprove"));
  ASSERT_TRUE(closed("dappConnectContent"));
  EXPECT_EQ(answerFor(connectId), "approved " + account.toStdString());

  click(waitFor("walletTabDapps"));
  ASSERT_NE(waitFor("connectedDappsView"), nullptr);
  ASSERT_TRUE(showsText("connectedDappName", "Test dapp"));
  EXPECT_TRUE(showsText("connectedDappAccount", "Sees " + account));
  shot("dapp_connected_list");

  // Sign: the challenge as text, the password, a signature of the first account.
  press("dappSign");
  ASSERT_NE(waitFor("dappSignContent"), nullptr);
  QQuickItem* challenge = waitFor("dappSignChallenge");
  ASSERT_NE(challenge, nullptr);
  EXPECT_EQ(challenge->property("text").toString(), "hi");
  EXPECT_EQ(challenge->property("textFormat").toInt(), Qt::PlainText);
  const QString signId = requestOf("dappSignContent");
  shot("dapp_sign_request");
  click(waitFor("dappSignApprove"));
  ASSERT_NE(waitFor("signingSecretField"), nullptr);
  typeKeys("signingSecretField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(closed("dappSignContent"));
  const std::string signed_ = answerFor(signId);
  ASSERT_TRUE(signed_.starts_with("signed 0x")) << signed_;
  const std::string signature = signed_.substr(std::string("signed ").size());
  ASSERT_EQ(signature.size(), 132u) << signature;
  const auto digest = keccak256(std::string("\x19") + "Ethereum Signed Message:\n2hi");
  const SignatureParts parts = splitSignature(signature);
  EXPECT_EQ(local_backend::transfer_signing::recoverAddress(keykit::Bytes(digest.begin(), digest.end()), parts.r,
                                                             parts.s, parts.v),
            account.toLower().toStdString());

  // A rejection reaches the dapp; the request shows over another section too.
  openMessagesSection();
  press("dappSign");
  ASSERT_NE(waitFor("dappSignContent"), nullptr);
  const QString rejectedId = requestOf("dappSignContent");
  ASSERT_NE(rejectedId, signId);
  click(waitFor("dappSignReject"));
  ASSERT_TRUE(closed("dappSignContent"));
  EXPECT_EQ(answerFor(rejectedId), "rejected");

  // So does the rejection of a transaction, shown with its sender.
  press("dappSendTransaction");
  ASSERT_NE(waitFor("dappTransactionContent"), nullptr);
  EXPECT_TRUE(showsText("dappTransactionChain", "Mainnet")) << text("dappTransactionChain").toStdString();
  EXPECT_TRUE(showsText("dappSummaryAmount", "0 ETH ($0.00)"));
  // The dapp leaves the gas and the fees to the wallet: the fee is the wallet's, 21,000
  // gas at 2 gwei at most, and the total holds it.
  EXPECT_TRUE(showsText("dappSummaryFee", "at most 0.000042 ETH ($0.08)")) << text("dappSummaryFee").toStdString();
  EXPECT_TRUE(showsText("dappSummaryTotal", "at most 0.000042 ETH ($0.08)")) << text("dappSummaryTotal").toStdString();
  const QString transactionId = requestOf("dappTransactionContent");
  shot("dapp_transaction_request");
  click(waitFor("dappTransactionReject"));
  ASSERT_TRUE(closed("dappTransactionContent"));
  EXPECT_EQ(answerFor(transactionId), "rejected");

  // Escape refuses a connect request from the keyboard.
  press("dappRequestAccounts");
  ASSERT_NE(waitFor("dappConnectContent"), nullptr);
  const QString escapedId = requestOf("dappConnectContent");
  ASSERT_TRUE(until([&] { return item("dappConnectReject")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(closed("dappConnectContent"));
  EXPECT_EQ(answerFor(escapedId), "rejected");

  // Disconnect takes it off the list.
  openWallet();
  click(waitFor("walletTabDapps"));
  click(waitFor("connectedDappDisconnect"));
  ASSERT_TRUE(until([&] { return item("connectedDapp_0") == nullptr; }));
  EXPECT_TRUE(showsText("connectedDappsEmpty", "No dapp is connected"));
}

// A second account, from a phrase imported through the backend; the dapp connected
// for the first sees the second once it is switched to it under Wallet → Dapps.
TEST_F(DappsWalk, TheDappReadsTheAccountItIsSwitchedTo) {
  using json = nlohmann::ordered_json;
  start();
  createProfile();
  callPrivateRPC("accounts_addKeypairViaSeedPhrase",
                 json::array({"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
                              hashPassword(ui_test::kPassword.toStdString()), "Second keys", "",
                              {{"name", "Second"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "army"}}}));
  QString second;
  for (const json& keypair : callPrivateRPC("accounts_getKeypairs", json::array()).result)
    if (keypair.value("name", std::string()) == "Second keys")
      second = QString::fromStdString(keypair["accounts"][0]["address"].get<std::string>());
  ASSERT_FALSE(second.isEmpty());
  stop();
  start();
  logIn();
  openWallet();
  const QString first = firstAccountRow();
  ASSERT_FALSE(first.isEmpty());
  ASSERT_NE(first.toLower(), second.toLower());

  press("dappRequestAccounts");
  ASSERT_NE(waitFor("dappConnectContent"), nullptr);
  click(waitFor("dappConnectAccount_" + first));
  click(waitFor("dappConnectChain_1"));
  click(waitFor("dappConnectApprove"));
  ASSERT_TRUE(closed("dappConnectContent"));
  press("dappAccounts");
  ASSERT_EQ(reads(1).size(), 1u);
  EXPECT_EQ(QString::fromStdString(reads(1)[0]).toLower(), "accounts " + first.toLower());

  // Wallet → Dapps: the dapp is given the second account.
  click(waitFor("walletTabDapps"));
  ASSERT_TRUE(showsText("connectedDappName", "Test dapp"));
  EXPECT_TRUE(showsText("connectedDappAccount", "Sees " + first));
  EXPECT_TRUE(until([&] { return item("connectedDappAccount_" + first) &&
                                 item("connectedDappAccount_" + first)->property("primary").toBool(); }));
  click(waitFor("connectedDappAccount_" + second));
  EXPECT_TRUE(showsText("connectedDappAccount", "Sees " + second)) << text("connectedDappAccount").toStdString();
  EXPECT_TRUE(until([&] { return item("connectedDappAccount_" + second)->property("primary").toBool(); }));
  shot("dapp_account_changed");
  press("dappAccounts");
  ASSERT_EQ(reads(2).size(), 2u);
  EXPECT_EQ(QString::fromStdString(reads(2)[1]).toLower(), "accounts " + second.toLower());

  // Disconnected, the dapp reads no account any more.
  click(waitFor("connectedDappDisconnect"));
  ASSERT_TRUE(until([&] { return item("connectedDapp_0") == nullptr; }));
  press("dappAccounts");
  ASSERT_EQ(reads(3).size(), 3u);
  EXPECT_TRUE(reads(3)[2].starts_with("refused")) << reads(3)[2];
}

// Requests the connector refuses: a signature and a transaction of a dapp that never
// connected, and a connect request from a javascript: address. Each reaches the dapp as
// refused, and none opens a dialog: the next request the person sees is the test
// dapp's own connect request.
TEST_F(DappsWalk, RequestsOfDappsWithoutAPermissionAreRefused) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  dappAction("dappSign", {{"url", "https://never-connected.example"}, {"requestId", "never-sign"}});
  dappAction("dappSendTransaction", {{"url", "https://never-connected.example"}, {"requestId", "never-send"}});
  dappAction("dappRequestAccounts", {{"url", "javascript:alert(document.cookie)"}, {"requestId", "js-connect"}});
  EXPECT_EQ(answerFor("never-sign"), "refused the dapp holds no permission");
  EXPECT_EQ(answerFor("never-send"), "refused the dapp holds no permission");
  EXPECT_EQ(answerFor("js-connect"), "refused the dapp is no web page (http or https)");
  // The same requests signalled as if the backend had let them through: the window asks
  // nothing, and answers each as refused. Signals reach the window in the order they are
  // sent, so by the time the connect request below shows, these have been handled.
  connectorSignal("connector.Sign", {{"url", "https://never-connected.example"}, {"name", "Never"}, {"iconUrl", ""},
                                     {"requestId", "never-signal-sign"}, {"clientId", "veltrix-test-dapp"},
                                     {"challenge", "0x6869"}, {"address", account.toStdString()}, {"method", "personal_sign"}});
  connectorSignal("connector.sendTransaction",
                  {{"url", "https://never-connected.example"}, {"name", "Never"}, {"iconUrl", ""},
                   {"requestId", "never-signal-send"}, {"clientId", "veltrix-test-dapp"}, {"chainId", 1},
                   {"txArgs", nlohmann::ordered_json{{"from", account.toStdString()}, {"to", account.toStdString()}}.dump()}});

  press("dappRequestAccounts");
  ASSERT_NE(waitFor("dappConnectContent"), nullptr);
  EXPECT_FALSE(requestOf("dappConnectContent").startsWith("js-"));
  EXPECT_TRUE(showsText("dappConnectUrl", "http://127.0.0.1/test-dapp"));
  EXPECT_FALSE(shown("dappSignContent"));
  EXPECT_FALSE(shown("dappTransactionContent"));
  shot("dapp_unpermitted_refused");
  click(waitFor("dappConnectReject"));
  ASSERT_TRUE(closed("dappConnectContent"));

  // Once connected, the same dapp's signature request opens its dialog.
  connectTestDapp(account);
  // Only for the account it was given, and only a message or typed data.
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "other-account"},
                          {"address", "0x" + std::string(40, 'b')}});
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "oldest-typed-data"},
                          {"method", "eth_signTypedData"}});
  EXPECT_EQ(answerFor("other-account"), "refused the dapp was not given this account");
  RecordProperty("otherAccountAnswer", answerFor("other-account"));
  EXPECT_EQ(answerFor("oldest-typed-data"), "refused the wallet does not answer eth_signTypedData for a dapp");
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "granted-sign"}});
  ASSERT_NE(waitFor("dappSignContent"), nullptr);
  EXPECT_EQ(requestOf("dappSignContent"), "granted-sign");
  click(waitFor("dappSignReject"));
  ASSERT_TRUE(closed("dappSignContent"));
  EXPECT_EQ(answerFor("granted-sign"), "rejected");
}

// A contract call of 700,000 bytes reads as one: the dialog says it calls a contract,
// shows the data's size, selector and first bytes, the gas limit, the fees and the nonce.
// A gas limit or a value that is no hex quantity is an error, and Send stays disabled.
TEST_F(DappsWalk, AContractCallShowsItsDataAndGasAndABadQuantityBlocksSend) {
  using json = nlohmann::ordered_json;
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  const QString ownName = text("accountName_" + account);
  ASSERT_FALSE(ownName.isEmpty());
  connectTestDapp(account);
  const std::string from = account.toLower().toStdString();
  const std::string to = "0x" + std::string(40, 'c');
  std::string data = "0xa9059cbb" + std::string(64, '0') + std::string(56, 'e');
  data += std::string(2 * 700000 - (data.size() - 2), '5');
  ASSERT_EQ(data.size(), 2u + 2 * 700000);
  dappAction("dappSendTransaction",
             {{"requestId", "call-1"},
              {"txArgs", json{{"from", from}, {"to", to}, {"value", "0x0"}, {"data", data}, {"gas", "0x2dc6c0"},
                              {"maxFeePerGas", "0x77359400"}, {"maxPriorityFeePerGas", "0x3b9aca00"}, {"nonce", "0x7"}}
                             .dump()}});
  ASSERT_NE(waitFor("dappTransactionContent"), nullptr);
  EXPECT_EQ(requestOf("dappTransactionContent"), "call-1");
  EXPECT_TRUE(showsText("dappTransactionKind", "This transaction calls a contract."));
  EXPECT_TRUE(showsText("dappTransactionDataSize", "700000 bytes, method 0xa9059cbb"));
  EXPECT_TRUE(showsText("dappTransactionData", QString::fromStdString(data.substr(0, 66)) + QString::fromUtf8("…")));
  EXPECT_TRUE(showsText("dappSummaryAmount", "0 ETH ($0.00)"));
  EXPECT_TRUE(showsText("dappTransactionGas", "3000000"));
  EXPECT_TRUE(showsText("dappTransactionFees", "at most 2 gwei per gas, tip 1 gwei"));
  EXPECT_TRUE(showsText("dappTransactionNonce", "7"));
  // Over the details, the summary every send shows: 3,000,000 gas at 2 gwei at most, in
  // dollars too (ETH at 2,000); the sender by its name.
  EXPECT_TRUE(showsText("dappSummaryFrom", ownName + "\n" + QString::fromStdString(keykit::checksumAddress(from))))
      << text("dappSummaryFrom").toStdString();
  EXPECT_TRUE(showsText("dappSummaryTo", QString::fromStdString(keykit::checksumAddress(to))));
  EXPECT_TRUE(showsText("dappSummaryAmount", "0 ETH ($0.00)"));
  EXPECT_TRUE(showsText("dappSummaryNetwork", "Mainnet")) << text("dappSummaryNetwork").toStdString();
  EXPECT_TRUE(showsText("dappSummaryFee", "at most 0.006 ETH ($12.00)")) << text("dappSummaryFee").toStdString();
  EXPECT_TRUE(showsText("dappSummaryTotal", "at most 0.006 ETH ($12.00)")) << text("dappSummaryTotal").toStdString();
  EXPECT_TRUE(until([&] { return item("dappTransactionApprove")->isEnabled(); }));
  EXPECT_FALSE(shown("dappTransactionError"));
  shot("dapp_contract_call");
  click(waitFor("dappTransactionReject"));
  ASSERT_TRUE(closed("dappTransactionContent"));
  EXPECT_EQ(answerFor("call-1"), "rejected");

  struct Bad {
    const char* id;
    json tx;
    const char* error;
  };
  const Bad cases[] = {
      {"bad-gas", json{{"from", from}, {"to", to}, {"value", "0x0"}, {"gas", "21000"}},
       "The transaction's gas is not a hex quantity; it cannot be sent."},
      {"bad-value", json{{"from", from}, {"to", to}, {"value", "1.5"}},
       "The transaction's value is not a hex quantity; it cannot be sent."},
      {"bad-data", json{{"from", from}, {"to", to}, {"data", "0xa9059cbz"}},
       "The transaction's data is not hex bytes; it cannot be sent."},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.id);
    dappAction("dappSendTransaction", {{"requestId", c.id}, {"txArgs", c.tx.dump()}});
    ASSERT_TRUE(until([&] { return item("dappTransactionContent") && requestOf("dappTransactionContent") == c.id &&
                                   item("dappTransactionContent")->isVisible(); }));
    EXPECT_TRUE(showsText("dappTransactionError", c.error));
    EXPECT_FALSE(item("dappTransactionApprove")->isEnabled());
    if (std::string(c.id) == "bad-gas") shot("dapp_transaction_bad_gas");
    click(waitFor("dappTransactionReject"));
    ASSERT_TRUE(closed("dappTransactionContent"));
    EXPECT_EQ(answerFor(c.id), "rejected");
  }
}

// A challenge that would read "Sign in to app.examplex<NUL>evil.com" reversed shows its
// override and its NUL as marks, and so does the dapp's name in the title.
TEST_F(DappsWalk, AChallengeShowsItsOverrideAndNulAsMarks) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  connectTestDapp(account);
  const std::string challenge = std::string("Sign in to app.example\u202emoc.live") + std::string(1, '\0');
  std::string hex = "0x";
  static constexpr char kHex[] = "0123456789abcdef";
  for (const unsigned char c : challenge) hex += {kHex[c >> 4], kHex[c & 15]};
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "bidi-1"},
                          {"name", "Test \u202eppad"}, {"challenge", hex}});
  ASSERT_NE(waitFor("dappSignContent"), nullptr);
  QQuickItem* shownChallenge = waitFor("dappSignChallenge");
  ASSERT_NE(shownChallenge, nullptr);
  EXPECT_EQ(shownChallenge->property("text").toString(), "Sign in to app.example<U+202E>moc.live<NUL>");
  EXPECT_TRUE(showsText("dappSignRequestDialogTitle", "Signature requested by Test <U+202E>ppad"));
  shot("dapp_sign_bidi_challenge");
  click(waitFor("dappSignReject"));
  ASSERT_TRUE(closed("dappSignContent"));
}

// At the narrowest window and at a wide one the connect request's buttons lie within
// its dialog.
TEST_F(DappsWalk, TheConnectRequestsButtonsStayInsideItsDialog) {
  start();
  createProfile();
  openWallet();
  for (const QSize size : {QSize(360, 640), QSize(1280, 800), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return window()->width() == size.width(); }));
    press("dappRequestAccounts");
    QQuickItem* content = waitFor("dappConnectContent");
    ASSERT_NE(content, nullptr);
    QQuickItem* box = dialogBox(content);
    ASSERT_NE(box, nullptr);
    for (const char* button : {"dappConnectReject", "dappConnectApprove"}) {
      SCOPED_TRACE(button);
      QQuickItem* shownButton = waitFor(button);
      ASSERT_NE(shownButton, nullptr);
      ASSERT_TRUE(until([&] {
        const QRectF outer = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const QRectF inner = shownButton->mapRectToScene(QRectF(0, 0, shownButton->width(), shownButton->height()));
        return outer.contains(inner) && QRectF(0, 0, window()->width(), window()->height()).contains(outer);
      })) << "dialog " << box->width() << " wide, button at " << shownButton->mapToScene(QPointF(0, 0)).x() - box->mapToScene(QPointF(0, 0)).x()
          << " and " << shownButton->width() << " wide";
    }
    if (size.width() == 1280) shot("dapp_connect_1280");
    click(waitFor("dappConnectReject"));
    ASSERT_TRUE(closed("dappConnectContent"));
  }
}

// A transaction of half an ether to an own account names both accounts and writes its
// value, its fee and its total in dollars too (ETH at 2,000): the summary the send form
// shows, over the dapp's request.
TEST_F(DappsWalk, ATransactionNamesItsAccountsAndShowsItsValueInTheCurrency) {
  using json = nlohmann::ordered_json;
  const QString savings = "0x5a7e000000000000000000000000000000000001";
  start();
  createProfile();
  startChatWithEcho();
  send("/syncAccount Savings " + savings);
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  ASSERT_TRUE(showsText("accountName_" + savings, "Savings"));
  const QString ownName = text("accountName_" + account);
  ASSERT_FALSE(ownName.isEmpty());
  connectTestDapp(account);
  const std::string from = account.toLower().toStdString();
  // 0.5 ETH; 21,000 gas at 2 gwei at most: 0.000042 ETH.
  dappAction("dappSendTransaction",
             {{"requestId", "value-1"},
              {"txArgs", json{{"from", from}, {"to", savings.toStdString()}, {"value", "0x6f05b59d3b20000"},
                              {"gas", "0x5208"}, {"maxFeePerGas", "0x77359400"}}
                             .dump()}});
  ASSERT_NE(waitFor("dappTransactionContent"), nullptr);
  EXPECT_EQ(requestOf("dappTransactionContent"), "value-1");
  EXPECT_TRUE(showsText("dappSummaryFrom", ownName + "\n" + QString::fromStdString(keykit::checksumAddress(from))))
      << text("dappSummaryFrom").toStdString();
  EXPECT_TRUE(showsText("dappSummaryTo",
                        "Savings\n" + QString::fromStdString(keykit::checksumAddress(savings.toStdString()))))
      << text("dappSummaryTo").toStdString();
  EXPECT_TRUE(showsText("dappSummaryAmount", "0.5 ETH ($1,000.00)")) << text("dappSummaryAmount").toStdString();
  EXPECT_TRUE(showsText("dappSummaryFee", "at most 0.000042 ETH ($0.08)")) << text("dappSummaryFee").toStdString();
  EXPECT_TRUE(showsText("dappSummaryTotal", "at most 0.500042 ETH ($1,000.08)"))
      << text("dappSummaryTotal").toStdString();
  shot("dapp_transaction_named_with_value");
  click(waitFor("dappTransactionReject"));
  ASSERT_TRUE(closed("dappTransactionContent"));
  EXPECT_EQ(answerFor("value-1"), "rejected");
}

// A connected dapp's typed data (EIP-712's Mail) is shown as typed data, its primary
// type, its domain and the domain's chain by name, and its message's fields, and signed
// as EIP-712 hashes it: the signature recovers to the account from the standard's
// published digest. The dapp's run is recorded ("mailSignature", "mailSigner") for the
// outside check. Version 3 of the same data with a list refuses with the backend's
// reason; typed data of another chain than the dapp's says so.
TEST_F(DappsWalk, TypedDataIsShownAndSignedAsTypedData) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  connectTestDapp(account);
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "mail-v4"},
                          {"method", "eth_signTypedData_v4"}, {"challenge", mailTypedData().dump()}});
  ASSERT_NE(waitFor("dappSignContent"), nullptr);
  EXPECT_EQ(requestOf("dappSignContent"), "mail-v4");
  EXPECT_TRUE(showsText("dappSignKind", "Typed data"));
  EXPECT_TRUE(showsText("dappSignPrimaryType", "Mail"));
  EXPECT_TRUE(showsText("dappSignDomain", "Ether Mail, version 1"));
  EXPECT_TRUE(showsText("dappSignDomainChain", "Mainnet"));
  EXPECT_TRUE(showsText("dappSignDomainContract", "0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"));
  EXPECT_FALSE(shown("dappSignChainWarning"));
  EXPECT_FALSE(shown("dappSignRefusal"));
  const QString fields = text("dappSignChallenge");
  for (const char* field : {"\"contents\": \"Hello, Bob!\"", "\"name\": \"Cow\"", "\"name\": \"Bob\""})
    EXPECT_TRUE(fields.contains(QString::fromUtf8(field))) << field << "\n" << fields.toStdString();
  shot("dapp_sign_typed_data");
  const std::string signature = signWithPassword("mail-v4");
  ASSERT_EQ(signature.size(), 132u) << signature;
  EXPECT_EQ(signerOf(kMailDigest, signature), account.toLower().toStdString());
  RecordProperty("mailSignature", signature);
  RecordProperty("mailSigner", account.toStdString());

  // Version 3 takes no list: nothing is signed, and the dialog says why.
  nlohmann::ordered_json listed = mailTypedData();
  listed["types"]["Mail"][1]["type"] = "Person[]";
  listed["message"]["to"] = nlohmann::ordered_json::array({listed["message"]["to"]});
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "mail-v3-list"},
                          {"method", "eth_signTypedData_v3"}, {"challenge", listed.dump()}});
  ASSERT_TRUE(until([&] { return item("dappSignContent") && requestOf("dappSignContent") == "mail-v3-list" &&
                                 item("dappSignContent")->isVisible(); }));
  click(waitFor("dappSignApprove"));
  EXPECT_TRUE(showsText("dappSignError", "Nothing was signed: arrays need typed data version 4: Person[]"))
      << text("dappSignError").toStdString();
  EXPECT_FALSE(shown("signingSecretField"));
  click(waitFor("dappSignReject"));
  ASSERT_TRUE(closed("dappSignContent"));
  EXPECT_EQ(answerFor("mail-v3-list"), "rejected");

  // Typed data for Optimism, asked by a dapp connected on Mainnet: its chain and a warning.
  nlohmann::ordered_json optimism = mailTypedData();
  optimism["domain"]["chainId"] = 10;
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "mail-optimism"},
                          {"method", "eth_signTypedData_v4"}, {"challenge", optimism.dump()}});
  ASSERT_TRUE(until([&] { return item("dappSignContent") && requestOf("dappSignContent") == "mail-optimism" &&
                                 item("dappSignContent")->isVisible(); }));
  EXPECT_TRUE(showsText("dappSignDomainChain", "Optimism"));
  EXPECT_TRUE(showsText("dappSignChainWarning",
                        "This typed data is for Optimism, not for Mainnet, the chain the dapp is connected on."))
      << text("dappSignChainWarning").toStdString();
  shot("dapp_sign_typed_data_other_chain");
  click(waitFor("dappSignReject"));
  ASSERT_TRUE(closed("dappSignContent"));
}

// Requests the window refuses by itself, each signalled as if the backend had let it
// through: a signature and a transaction for an account the dapp was not given, and a
// message whose bytes are no text (shown in hex with its size, never signed as its
// digits). Sign (Send) stays disabled and Reject answers the dapp.
TEST_F(DappsWalk, RequestsForAnotherAccountOrOfBytesAreRefusedInTheWindow) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  connectTestDapp(account);
  const std::string other = "0x" + std::string(40, 'b');
  const nlohmann::ordered_json dapp{{"url", "http://127.0.0.1/test-dapp"}, {"name", "Test dapp"}, {"iconUrl", ""},
                                    {"clientId", "veltrix-test-dapp"}};
  struct SignCase {
    const char* id;
    std::string address, challenge;
    QString refusal, size;
  };
  const SignCase cases[] = {
      {"another-account", other, "0x6869", "The dapp was not given this account.", "2 characters, 1 line"},
      {"bytes", account.toStdString(), "0xff00fe", "The message is not text and is not signed here.", "3 bytes, not text"},
  };
  for (const SignCase& c : cases) {
    SCOPED_TRACE(c.id);
    nlohmann::ordered_json event = dapp;
    event.update({{"requestId", c.id}, {"challenge", c.challenge}, {"address", c.address}, {"method", "personal_sign"}});
    connectorSignal("connector.Sign", event);
    ASSERT_TRUE(until([&] { return item("dappSignContent") && requestOf("dappSignContent") == c.id &&
                                   item("dappSignContent")->isVisible(); }));
    EXPECT_TRUE(showsText("dappSignRefusal", c.refusal)) << text("dappSignRefusal").toStdString();
    EXPECT_TRUE(showsText("dappSignSize", c.size)) << text("dappSignSize").toStdString();
    EXPECT_FALSE(item("dappSignApprove")->isEnabled());
    if (std::string(c.id) == "bytes") {
      EXPECT_EQ(text("dappSignChallenge"), "0xff00fe");
      shot("dapp_sign_bytes_refused");
    }
    click(waitFor("dappSignReject"));
    ASSERT_TRUE(closed("dappSignContent"));
  }

  nlohmann::ordered_json tx = dapp;
  tx.update({{"requestId", "another-sender"}, {"chainId", 1},
             {"txArgs", nlohmann::ordered_json{{"from", other}, {"to", account.toStdString()}, {"value", "0x0"}}.dump()}});
  connectorSignal("connector.sendTransaction", tx);
  ASSERT_NE(waitFor("dappTransactionContent"), nullptr);
  EXPECT_EQ(requestOf("dappTransactionContent"), "another-sender");
  EXPECT_TRUE(showsText("dappTransactionError", "The dapp was not given this account."));
  EXPECT_FALSE(item("dappTransactionApprove")->isEnabled());
  click(waitFor("dappTransactionReject"));
  ASSERT_TRUE(closed("dappTransactionContent"));
}

// A challenge of 64 KB in 1,024 lines: the dialog says how long it is, its box shows a
// scroll bar, and the keys (Page Down, End, Home, the arrows) and the mouse wheel move
// what it shows.
TEST_F(DappsWalk, ALongChallengeSaysItsSizeAndScrollsByKeyboardAndMouse) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  connectTestDapp(account);
  std::string challenge;
  for (int line = 0; line < 1024; ++line) {
    std::string text = "Line " + std::to_string(line + 1) + " of the terms ";
    text.resize(line == 1023 ? 64 : 63, '.');
    challenge += text + (line == 1023 ? "" : "\n");
  }
  ASSERT_EQ(challenge.size(), 65536u);
  std::string hex = "0x";
  static constexpr char kHex[] = "0123456789abcdef";
  for (const unsigned char c : challenge) hex += {kHex[c >> 4], kHex[c & 15]};
  dappAction("dappSign", {{"url", "http://127.0.0.1/test-dapp"}, {"requestId", "long-1"}, {"challenge", hex}});
  ASSERT_NE(waitFor("dappSignContent"), nullptr);
  EXPECT_TRUE(showsText("dappSignSize", "65,536 characters, 1,024 lines")) << text("dappSignSize").toStdString();
  EXPECT_EQ(text("dappSignChallenge").size(), 65536);
  // Drawn before anything moves it: its handle is there to be seen, not only while it scrolls.
  QObject* bar = nullptr;
  ASSERT_TRUE(until([&] {
    bar = challengeBar();
    QQuickItem* handle = bar ? bar->property("contentItem").value<QQuickItem*>() : nullptr;
    return bar && bar->property("visible").toBool() && handle && handle->isVisible() && handle->opacity() > 0.5 &&
           handle->height() >= 10;
  }));
  EXPECT_LT(bar->property("size").toDouble(), 0.05);
  EXPECT_EQ(bar->property("position").toDouble(), 0.0);
  shot("dapp_sign_64k_challenge");

  // The keyboard: Tab reaches the box (after the dialog's first field), then the keys move it.
  QQuickItem* box = waitFor("dappSignChallenge");
  ASSERT_TRUE(until([&] {
    if (box->hasActiveFocus()) return true;
    QTest::keyClick(window(), Qt::Key_Tab);
    return box->hasActiveFocus();
  }));
  QTest::keyClick(window(), Qt::Key_PageDown);
  ASSERT_TRUE(until([&] { return bar->property("position").toDouble() > 0.0; }));
  const double afterPage = bar->property("position").toDouble();
  QTest::keyClick(window(), Qt::Key_Down);
  ASSERT_TRUE(until([&] { return bar->property("position").toDouble() > afterPage; }));
  QTest::keyClick(window(), Qt::Key_End);
  ASSERT_TRUE(until([&] {
    return std::abs(bar->property("position").toDouble() + bar->property("size").toDouble() - 1.0) < 1e-6;
  }));
  shot("dapp_sign_64k_challenge_end");
  QTest::keyClick(window(), Qt::Key_Home);
  ASSERT_TRUE(until([&] { return bar->property("position").toDouble() == 0.0; }));

  // The mouse wheel over the box.
  const QPointF over = box->mapToScene(QPointF(box->width() / 2, 20));
  ASSERT_TRUE(until([&] {
    QWheelEvent wheel(over, window()->mapToGlobal(over.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window(), &wheel);
    return bar->property("position").toDouble() > 0.0;
  }));
  click(waitFor("dappSignReject"));
  ASSERT_TRUE(closed("dappSignContent"));
}

// A transaction whose text is no JSON object, such as a list of 100,000 numbers, holds no
// transaction: the dialog says so (not that it creates a contract) and Send stays disabled.
TEST_F(DappsWalk, ARequestWhoseTransactionIsNoObjectIsRefused) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  connectTestDapp(account);
  std::string list = "[";
  for (int i = 0; i < 100000; ++i) list += i ? ",1" : "1";
  list += "]";
  for (const std::string& txArgs : {list, std::string("7"), std::string("not json")}) {
    SCOPED_TRACE(txArgs.substr(0, 10));
    const std::string id = "no-object-" + std::to_string(txArgs.size());
    dappAction("dappSendTransaction", {{"requestId", id}, {"txArgs", txArgs}});
    ASSERT_TRUE(until([&] { return item("dappTransactionContent") && requestOf("dappTransactionContent") == QString::fromStdString(id) &&
                                   item("dappTransactionContent")->isVisible(); }));
    EXPECT_TRUE(showsText("dappTransactionError", "The request holds no transaction"));
    EXPECT_FALSE(shown("dappTransactionKind"));
    EXPECT_FALSE(shown("dappTransactionSummary"));
    EXPECT_FALSE(item("dappTransactionApprove")->isEnabled());
    if (txArgs == list) shot("dapp_transaction_no_object");
    click(waitFor("dappTransactionReject"));
    ASSERT_TRUE(closed("dappTransactionContent"));
    EXPECT_EQ(answerFor(QString::fromStdString(id)), "rejected");
  }
}

// On a chain of its own currency (Polygon, 137, whose POL stands at $0.50), a dapp's
// transaction of 2 POL that leaves the gas and the fees to the wallet reads in POL and in
// dollars, with the wallet's fee and the total with it, and the chain by its name; sent,
// its value and fee leave the account's POL.
TEST_F(DappsWalk, ATransactionOnAChainOfAnotherCurrencyReadsInItsOwnSymbol) {
  using json = nlohmann::ordered_json;
  start();
  createProfile();
  dappAction("addNetwork", {{"chainId", 137}, {"name", "Polygon"}, {"symbol", "POL"}, {"currencyName", "Polygon"},
                            {"priceUsd", 0.5}});
  dappAction("incomingTransfer", {{"amount", "10"}, {"token", "POL"}, {"chainId", 137}});
  stop();
  start();
  logIn();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  connectTestDapp(account);
  const std::string from = account.toLower().toStdString();
  const std::string to = "0x" + std::string(40, 'c');
  dappAction("dappSendTransaction", {{"requestId", "polygon-1"}, {"chainId", 137},
                                     {"txArgs", json{{"from", from}, {"to", to}, {"value", "0x1bc16d674ec80000"}}.dump()}});
  ASSERT_NE(waitFor("dappTransactionContent"), nullptr);
  EXPECT_EQ(requestOf("dappTransactionContent"), "polygon-1");
  EXPECT_TRUE(showsText("dappSummaryAmount", "2 POL ($1.00)")) << text("dappSummaryAmount").toStdString();
  EXPECT_TRUE(showsText("dappSummaryNetwork", "Polygon")) << text("dappSummaryNetwork").toStdString();
  EXPECT_TRUE(showsText("dappTransactionChain", "Polygon")) << text("dappTransactionChain").toStdString();
  // 21,000 gas at 2 gwei: 0.000042 POL, two thousandths of a cent.
  EXPECT_TRUE(showsText("dappSummaryFee", "at most 0.000042 POL ($0.00)")) << text("dappSummaryFee").toStdString();
  EXPECT_TRUE(showsText("dappSummaryTotal", "at most 2.000042 POL ($1.00)")) << text("dappSummaryTotal").toStdString();
  EXPECT_FALSE(text("dappSummaryAmount").contains("ETH"));
  EXPECT_TRUE(showsText("dappTransactionKind", "This transaction sends POL; it calls no contract."))
      << text("dappTransactionKind").toStdString();
  shot("dapp_transaction_chain_137");

  click(waitFor("dappTransactionApprove"));
  ASSERT_NE(waitFor("signingSecretField"), nullptr);
  typeKeys("signingSecretField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(closed("dappTransactionContent"));
  const std::string sent = answerFor("polygon-1");
  ASSERT_TRUE(sent.starts_with("sent 0x")) << sent;
  // 10 - 2 - 0.000042 POL.
  const json balances = callPrivateRPC("wallet_fetchOrGetCachedWalletBalances", json::array({json::array({from}), false})).result;
  std::string pol;
  for (const json& balance : balances.value(from, json::array()))
    if (balance["tokenChainId"] == 137) pol = balance["rawBalance"].get<std::string>();
  EXPECT_EQ(pol, "7999958000000000000");
}

}  // namespace
