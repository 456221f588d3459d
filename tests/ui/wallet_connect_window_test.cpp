// WalletConnect in the whole program on the local backend, driven by its simulated
// dapp: a "wc:" link pasted under Wallet → Dapps and paired brings the dapp's
// proposal, which shows its name, address and icon as plain text and a picture, its
// chains and the account to share; approved, the session is listed with that account
// and its chains. The dapp's sign request shows what is signed in words and in full
// and, signed with the password, answers the dapp a signature that recovers to the
// account; a rejected request reaches the dapp as rejected; Disconnect takes the
// session off the list. A proposal refused with Escape reaches the dapp as rejected,
// and a session the dapp ends itself leaves the list. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <string>

#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/connector_store.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/key_texts.h"
#include "tests/support/loopback_http.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class WalletConnectWalk : public ui_test::ProgramWindow {
 protected:
  // Presses one of the test dapp page's buttons.
  void press(const std::string& action) {
    const std::string reply = loopback_http::post(local_backend::test_dapp::url(), "/action/" + action,
                                                  "token=" + local_backend::test_dapp::formToken());
    ASSERT_NE(reply.find("200 OK"), std::string::npos) << reply;
  }
  // What the dapp heard for `id` ("<id>: <what>" on its list), once it heard it.
  std::string answerFor(const std::string& id) {
    const std::string opening = id + ": ";
    std::string found;
    until([&] {
      for (const std::string& line : local_backend::connector_store::answers())
        if (line.starts_with(opening)) found = line.substr(opening.size());
      return !found.empty();
    });
    return found;
  }
  QString contentProperty(const char* content, const char* name) {
    QQuickItem* found = item(content);
    return found ? found->property(name).toString() : QString();
  }
  bool closed(const char* content) {
    return until([&] { return item(content) == nullptr || !item(content)->isVisible(); });
  }
  bool plainText(const char* name) {
    QQuickItem* found = item(name);
    return found && found->property("textFormat").toInt() == Qt::PlainText;
  }
  void openDapps() {
    openWallet();
    click(waitFor("walletTabDapps"));
    click(waitFor("dappsPartWalletConnect"));
    ASSERT_NE(waitFor("walletConnectView"), nullptr);
  }
};

TEST_F(WalletConnectWalk, PairApproveSignRejectAndDisconnect) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  const QString ownName = text("accountName_" + account);
  ASSERT_FALSE(ownName.isEmpty());
  openDapps();
  EXPECT_TRUE(showsText("wcSessionsEmpty", "No WalletConnect session."));

  // Not a pairing link: nothing to pair.
  typeKeys("wcUriField", "https://dapp.example");
  ASSERT_TRUE(until([&] { return shown("wcUriHint"); }));
  EXPECT_FALSE(item("wcPairButton")->isEnabled());

  // The link pasted, paired with Enter: the dapp proposes.
  typeKeys("wcUriField", "wc:7f6e5d@2?relay-protocol=irn&symKey=0123");
  ASSERT_TRUE(until([&] { return item("wcPairButton")->isEnabled(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("wcProposalContent"), nullptr);
  const std::string proposalId = contentProperty("wcProposalContent", "proposalId").toStdString();
  ASSERT_FALSE(proposalId.empty());
  EXPECT_TRUE(showsText("wcProposalName", "Test dapp"));
  EXPECT_TRUE(showsText("wcProposalUrl", "https://test-dapp.veltrix.invalid"));
  EXPECT_TRUE(plainText("wcProposalName") && plainText("wcProposalUrl") && plainText("wcProposalDescription"));
  EXPECT_TRUE(item("wcProposalIcon")->property("source").toString().startsWith("data:image/png;base64,"));
  ASSERT_NE(waitFor("wcProposalChain_1"), nullptr);
  ASSERT_NE(waitFor("wcProposalChain_10"), nullptr);
  EXPECT_TRUE(item("wcProposalChain_1")->property("primary").toBool());
  ASSERT_TRUE(until([&] {
    QQuickItem* choice = item("wcProposalAccount_" + account);
    return choice && choice->property("primary").toBool();
  }));
  ASSERT_TRUE(until([&] { return item("wcProposalReject")->hasActiveFocus(); }));
  shot("wc_proposal");
  click(waitFor("wcProposalApprove"));
  ASSERT_TRUE(closed("wcProposalContent"));
  EXPECT_EQ(QString::fromStdString(answerFor(proposalId)).toLower(),
            "approved " + account.toLower() + " on 1,10");

  // Listed with its account and chains.
  ASSERT_TRUE(showsText("wcSessionName", "Test dapp"));
  EXPECT_TRUE(showsText("wcSessionAccounts", "Sees " + account.toLower()));
  EXPECT_TRUE(until([&] { return text("wcSessionChains").startsWith("On "); }));
  EXPECT_FALSE(shown("wcSessionsEmpty"));
  EXPECT_TRUE(until([&] { return !shown("wcPairStatus"); })) << text("wcPairStatus").toStdString();
  shot("wc_session_listed");

  // The dapp's sign request: in words and in full, signed with the password.
  press("wcRequest");
  ASSERT_NE(waitFor("wcRequestContent"), nullptr);
  const std::string signId = contentProperty("wcRequestContent", "requestId").toStdString();
  EXPECT_TRUE(showsText("wcRequestAsked", "Sign a message"));
  EXPECT_TRUE(showsText("wcRequestText", "Sign in to Test dapp"));
  EXPECT_EQ(text("wcRequestFull"), "0x5369676e20696e20746f20546573742064617070");
  EXPECT_TRUE(plainText("wcRequestText"));
  EXPECT_EQ(item("wcRequestFull")->property("textFormat").toInt(), Qt::PlainText);
  shot("wc_sign_request");
  click(waitFor("wcRequestSign"));
  ASSERT_NE(waitFor("signingSecretField"), nullptr);
  typeKeys("signingSecretField", ui_test::kPassword);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(closed("wcRequestContent"));
  const std::string signed_ = answerFor("wc-request-" + signId);
  ASSERT_TRUE(signed_.starts_with("signed 0x")) << signed_;
  const std::string signature = signed_.substr(std::string("signed ").size());
  ASSERT_EQ(signature.size(), 132u) << signature;
  const std::string message = "Sign in to Test dapp";
  const auto digest = keccak256("\x19" "Ethereum Signed Message:\n" + std::to_string(message.size()) + message);
  const SignatureParts parts = splitSignature(signature);
  EXPECT_EQ(local_backend::transfer_signing::recoverAddress(keykit::Bytes(digest.begin(), digest.end()), parts.r,
                                                             parts.s, parts.v),
            account.toLower().toStdString());

  // A rejected request reaches the dapp as rejected.
  press("wcRequest");
  ASSERT_NE(waitFor("wcRequestContent"), nullptr);
  const std::string rejectId = contentProperty("wcRequestContent", "requestId").toStdString();
  ASSERT_NE(rejectId, signId);
  click(waitFor("wcRequestReject"));
  ASSERT_TRUE(closed("wcRequestContent"));
  EXPECT_EQ(answerFor("wc-request-" + rejectId), "rejected 5000 User rejected");

  // A transaction to send stands over the summary every send shows: to itself (the
  // account by its name), nothing sent (in dollars too), the fee the wallet will set, as a figure.
  auto& backend = local_backend::Backend::instance();
  ASSERT_TRUE(backend.runAction(backend.generation(), {{"do", "wcRequest"}, {"method", "eth_sendTransaction"}}));
  ASSERT_NE(waitFor("wcRequestContent"), nullptr);
  EXPECT_TRUE(showsText("wcRequestAsked", "Send a transaction"));
  const QString shownAccount = QString::fromStdString(keykit::checksumAddress(account.toLower().toStdString()));
  const QString named = ownName + "\n" + shownAccount;
  EXPECT_TRUE(showsText("wcSummaryFrom", named)) << text("wcSummaryFrom").toStdString();
  EXPECT_TRUE(showsText("wcSummaryTo", named)) << text("wcSummaryTo").toStdString();
  EXPECT_TRUE(showsText("wcSummaryAmount", "0 ETH ($0.00)")) << text("wcSummaryAmount").toStdString();
  EXPECT_TRUE(showsText("wcSummaryNetwork", "Mainnet")) << text("wcSummaryNetwork").toStdString();
  // What the dapp leaves to the wallet is estimated: the fee and the total are figures.
  EXPECT_TRUE(showsText("wcSummaryFee", "at most 0.000042 ETH ($0.08)")) << text("wcSummaryFee").toStdString();
  EXPECT_TRUE(showsText("wcSummaryTotal", "at most 0.000042 ETH ($0.08)")) << text("wcSummaryTotal").toStdString();
  shot("wc_transaction_request");
  const std::string sendId = contentProperty("wcRequestContent", "requestId").toStdString();
  click(waitFor("wcRequestReject"));
  ASSERT_TRUE(closed("wcRequestContent"));
  EXPECT_EQ(answerFor("wc-request-" + sendId), "rejected 5000 User rejected");

  // Disconnect takes it off the list.
  click(waitFor("wcSessionDisconnect"));
  ASSERT_TRUE(until([&] { return item("wcSession_0") == nullptr; }));
  EXPECT_TRUE(showsText("wcSessionsEmpty", "No WalletConnect session."));
  shot("wc_session_disconnected");
}

TEST_F(WalletConnectWalk, EscapeRefusesAProposalAndTheDappMayEndItsSession) {
  start();
  createProfile();
  openDapps();

  // A proposal the dapp sends by itself, refused from the keyboard.
  press("wcProposal");
  ASSERT_NE(waitFor("wcProposalContent"), nullptr);
  const std::string refusedId = contentProperty("wcProposalContent", "proposalId").toStdString();
  ASSERT_TRUE(until([&] { return item("wcProposalReject")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(closed("wcProposalContent"));
  EXPECT_EQ(answerFor(refusedId), "rejected");
  EXPECT_TRUE(shown("wcSessionsEmpty"));

  // Approved from the keyboard, then ended by the dapp.
  press("wcProposal");
  ASSERT_NE(waitFor("wcProposalContent"), nullptr);
  ASSERT_TRUE(until([&] { return item("wcProposalApprove")->isEnabled(); }));
  item("wcProposalApprove")->forceActiveFocus();
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(closed("wcProposalContent"));
  ASSERT_TRUE(showsText("wcSessionName", "Test dapp"));
  press("wcDelete");
  ASSERT_TRUE(until([&] { return item("wcSession_0") == nullptr; }));
  EXPECT_TRUE(showsText("wcSessionsEmpty", "No WalletConnect session."));
}

}  // namespace
