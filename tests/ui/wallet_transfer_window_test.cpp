// A transfer between two accounts of the profile in the whole program on the local
// backend, and the Assets tab of each account afterwards: a new profile gets a second
// account, the program's own transaction service asks for a route for 1 ETH from the
// default account to it on chain 1, builds it, signs each hash with the profile's
// password and sends it; once the backend reports "Success" the Assets tab of the
// default account shows 0.749958 ETH (1.75 less 1 and 42,000 gwei of fees: "0.75 ETH"
// in ETH's four decimals, $1,499.92) and that of the second account 1 ETH. And a
// community token that the backend reports received by the default account (Echo's
// "/signal" action) is announced with the account's name, and the wallet, which does
// not hold the token, refreshes its tokens. Any QML warning fails the test.
#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "records/community_tokens/received_community_token.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"
#include "tests/ui/program_window.h"
#include "records/community_tokens/community_token_events.h"
#include "services/token/token_events.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::until;

const QString kSavings = QStringLiteral("0x5a7e000000000000000000000000000000000003");

class WalletTransferWalk : public ui_test::ProgramWindow {
 protected:
  // One account alone by Enter on its row, then its Assets tab.
  void showAssetsOf(const QString& address, const QString& name) {
    click(waitFor("walletTabAccounts"));
    QQuickItem* row = waitFor("accountRow_" + address);
    ASSERT_NE(row, nullptr);
    row->forceActiveFocus();
    ASSERT_TRUE(until([&] { return row->hasActiveFocus(); }));
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(showsText("walletHeaderName", name)) << text("walletHeaderName").toStdString();
    click(waitFor("walletTabAssets"));
    ASSERT_NE(waitFor("assetsList"), nullptr);
  }

  // The program's own transaction service, and what it announces.
  void followTransactions() {
    for (const char* name : {"suggestedRoutesReady", "signRouterTransactions", "transactionSent", "transactionStatusChanged"})
      m_foundation->events->on(name, [this, name](const Args& args) {
        const std::string event = name;
        if (event == "suggestedRoutesReady")
          m_routes = std::make_shared<transaction::RoutesReadyArgs>(argsAs<transaction::RoutesReadyArgs>(args));
        if (event == "signRouterTransactions") m_signing = argsAs<transaction::SigningRequestArgs>(args).data;
        if (event == "transactionSent") m_sent.push_back(argsAs<transaction::RouterTransactionArgs>(args));
        if (event == "transactionStatusChanged") m_statuses.push_back(argsAs<transaction::RouterTransactionArgs>(args));
      });
  }

  std::shared_ptr<transaction::RoutesReadyArgs> m_routes;
  std::shared_ptr<const records::router::RouterSignTransactionsDto> m_signing;
  std::vector<transaction::RouterTransactionArgs> m_sent;
  std::vector<transaction::RouterTransactionArgs> m_statuses;
};

TEST_F(WalletTransferWalk, ATransferBetweenTwoAccountsShowsInTheAssetsOfBoth) {
  start();
  createProfile();
  openWallet();
  ASSERT_TRUE(showsText("walletHeaderBalance", "$3,750.00")) << text("walletHeaderBalance").toStdString();
  const QString own = firstAccountRow();
  ASSERT_FALSE(own.isEmpty());

  // A second account of the profile's keypair; the wallet reads its accounts at login.
  const std::string password = hashPassword(ui_test::kPassword.toStdString());
  const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
  callPrivateRPC("accounts_addAccount",
                 json::array({password,
                              {{"address", kSavings.toStdString()}, {"key-uid", settings.value("key-uid", std::string())},
                               {"name", "Savings"}, {"type", "generated"}, {"colorId", "army"}, {"emoji", ""},
                               {"path", "m/44'/60'/0'/0/1"}, {"position", 1}, {"wallet", false}, {"chat", false},
                               {"hidden", false}}}));
  stop();
  start();
  logIn();
  openWallet();
  ASSERT_TRUE(showsText("accountName_" + kSavings, "Savings"));
  ASSERT_TRUE(showsText("accountBalance_" + kSavings, "$0.00")) << text("accountBalance_" + kSavings).toStdString();

  // 1 ETH from the default account to Savings on chain 1, through the program's service.
  followTransactions();
  transaction::Service& transactions = *m_controller->services().transaction;
  transactions.suggestedRoutes("walk", records::wallet::SendType::Transfer, own.toStdString(), kSavings.toStdString(),
                               "eth-native", false, "1000000000000000000", "", "", 1, 1, 0, "", {});
  ASSERT_TRUE(until([&] { return m_routes != nullptr; }));
  ASSERT_EQ(m_routes->errCode, "");
  ASSERT_EQ(transactions.buildTransactionsForRoute("walk"), "");
  ASSERT_TRUE(until([&] { return m_signing != nullptr; }));
  ASSERT_TRUE(m_signing->signingDetails);
  backend_calls::Signatures signatures;
  for (const std::string& hash : m_signing->signingDetails->hashes) {
    const auto [signature, error] = transactions.signMessage(own.toStdString(), password, hash);
    ASSERT_EQ(error, "");
    const SignatureParts parts = splitSignature(signature);
    signatures.push_back({hash, {parts.r, parts.s, parts.v}});
  }
  ASSERT_EQ(transactions.sendSignedRouteTransactions("walk", signatures), "");
  ASSERT_TRUE(until([&] { return !m_sent.empty(); }));
  ASSERT_TRUE(until([&] { return !m_statuses.empty(); }, 30000));
  EXPECT_EQ(m_statuses[0].status, "Success");

  // Each account's Assets tab, waiting for the reload that follows the transfer.
  showAssetsOf(own, "Account 1");
  EXPECT_TRUE(showsText("assetValue_eth-native", "$1,499.92")) << text("assetValue_eth-native").toStdString();
  EXPECT_TRUE(showsText("assetBalance_eth-native", "0.75 ETH")) << text("assetBalance_eth-native").toStdString();
  EXPECT_TRUE(showsText("assetValue_usdx", "$250.00")) << text("assetValue_usdx").toStdString();
  EXPECT_TRUE(showsText("walletHeaderBalance", "$1,749.92")) << text("walletHeaderBalance").toStdString();
  shot("wallet_transfer_assets_sender");

  showAssetsOf(kSavings, "Savings");
  EXPECT_TRUE(showsText("assetBalance_eth-native", "1 ETH")) << text("assetBalance_eth-native").toStdString();
  EXPECT_TRUE(showsText("assetValue_eth-native", "$2,000.00")) << text("assetValue_eth-native").toStdString();
  EXPECT_TRUE(until([&] { return item("assetRow_usdx") == nullptr; })) << "Savings holds no USDX";
  EXPECT_TRUE(showsText("walletHeaderBalance", "$2,000.00")) << text("walletHeaderBalance").toStdString();
  shot("wallet_transfer_assets_receiver");
}

TEST_F(WalletTransferWalk, AReceivedCommunityTokenIsAnnouncedAndTheWalletRefreshesItsTokens) {
  start();
  createProfile();
  openWallet();
  const QString own = firstAccountRow();
  ASSERT_FALSE(own.isEmpty());
  std::vector<community_tokens::CommunityTokenReceivedArgs> received;
  int refreshes = 0;
  m_foundation->events->on(community_tokens::kTokenReceivedEvent, [&](const Args& args) {
    received.push_back(argsAs<community_tokens::CommunityTokenReceivedArgs>(args));
  });
  m_foundation->events->on(token::kTokensListUpdated, [&](const Args&) { ++refreshes; });

  // The backend's wallet signal, as Echo's "/signal" action sends it.
  const json message = {{"address", "0xc0ffee0000000000000000000000000000000001"},
                        {"name", "Rope"}, {"symbol", "RP"}, {"chainId", 1}, {"decimals", 0},
                        {"community_data", {{"id", "0xc1"}, {"name", "Climbers"}}},
                        {"amount", 2.0}, {"txHash", "0xfeed"}, {"isFirst", true}};
  const json signal = {{"type", "wallet"},
                       {"event", {{"type", "wallet-community-token-received"},
                                  {"accounts", json::array({own.toStdString()})},
                                  {"message", message.dump()}}}};
  openMessagesSection();
  startChatWithEcho();
  send("/signal " + QString::fromStdString(signal.dump()));
  ASSERT_TRUE(until([&] { return !received.empty(); }, 30000));
  EXPECT_EQ(received[0].name, "Rope");
  EXPECT_EQ(received[0].communityName, "Climbers");
  EXPECT_EQ(received[0].accountName, "Account 1");
  EXPECT_FALSE(received[0].isWatchOnlyAccount);
  EXPECT_TRUE(until([&] { return refreshes > 0; }, 30000)) << "the wallet asks for its tokens again";
}

}  // namespace
