// The dapp connector screens in the whole program on the local backend, driven by the
// test dapp page on the loopback as a person presses its buttons: the connect request,
// approved for the first account on chain 1, lists the dapp under Wallet → Dapps; the
// sign request shows its challenge as plain text and, signed with the password,
// answers the dapp a signature that recovers to that account; with the Messages
// section open, a rejected sign request, a rejected transaction and a connect request
// refused with Escape reach the dapp as rejected; Disconnect takes the dapp off the
// list. With a second account, switching the dapp's account under Wallet → Dapps
// changes what the dapp's own eth_accounts reads, and after Disconnect it reads none.
// Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "tests/support/loopback_http.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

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
  EXPECT_TRUE(showsText("dappTransactionChain", "1"));
  EXPECT_TRUE(showsText("dappTransactionValue", "0 ETH"));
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
  EXPECT_TRUE(showsText("connectedDappsEmpty", "No dapp is connected."));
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

}  // namespace
