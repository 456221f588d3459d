// The dapp connector screens in the whole program on the local backend, driven by the
// test dapp page on the loopback as a person presses its buttons: the connect request,
// approved for the first account on chain 1, lists the dapp under Wallet → Dapps; the
// sign request shows its challenge as plain text and, signed with the password,
// answers the dapp a signature that recovers to that account; with the Messages
// section open, a rejected sign request, a rejected transaction and a connect request
// refused with Escape reach the dapp as rejected; Disconnect takes the dapp off the
// list. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <string>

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

}  // namespace
