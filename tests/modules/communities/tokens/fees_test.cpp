// The fees of the Tokens page's operations as the module carries them: QML's calls
// reach the community tokens service with the user's key where a signer is named, and
// only the community send types' answers come back, with their fees per contract; a
// request that cannot go on comes back at once with zero fees and its reason.
#include <gtest/gtest.h>

#include <QVariant>

#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/modules/communities/tokens/tokens_fixture.h"

namespace {

using tokens_test::communityJson;
using tokens_test::Json;

// The tests drive fee requests from the view's compute slots down to the fake backend and feed
// router answers back in as events, watching one signal, suggestedRoutesReady, at the view. Its
// arguments are read by position: uuid at 0, two CurrencyAmount objects at 1 and 2 with the fiat
// total at 2, the costs per contract as JSON text at 3, then an error code and its description. A
// request can end in silence until the router answers, or in an immediate signal with an error.
class TokensModuleFees : public tokens_test::TokensModuleTest {
 protected:
  // Built with the fixture object, before SetUp loads the module, so a signal sent while loading
  // would be counted too.
  QSignalSpy routes{&view(), &communities::tokens::View::suggestedRoutesReady};
};

TEST_F(TokensModuleFees, TheOwnerTokensAreAskedForWithTheUsersKeyAsSigner) {
  storeCommunity(communityJson("0xc1", "abcd").dump());
  fake_backend::script("zephelext_createCommunityTokenDeploymentSignature", R"("0xsignature")");
  fake_backend::script("wallet_getSuggestedRoutesAsync", "null");
  view().computeDeployTokenOwnerFee("u1", "0xc1", "0xfrom", "mine", "MINE", "the owner", "tm", "TM", "the masters",
                                    1, "");
  const auto requests = fake_backend::requests("wallet_getSuggestedRoutesAsync");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find(kSelfKey), std::string::npos) << requests[0];
  // The symbol comes from the community's stored name: "abcd" gives OWN plus its first three
  // letters in capitals, OWNABC, whereas QML passed "MINE".
  EXPECT_NE(requests[0].find("OWNABC"), std::string::npos) << "the names QML passed are not used";
  EXPECT_EQ(tokensService->tempValues().uuid, "u1");
  EXPECT_EQ(routes.count(), 0) << "the router answers later";
}

TEST_F(TokensModuleFees, ARequestThatCannotGoOnIsAnsweredAtOnceWithZeroFees) {
  // This community names no owner or master contract, which is what stops the collectibles
  // request.
  storeCommunity(communityJson("0xc1", "bare").dump());
  view().computeDeployCollectiblesFee("u1", "0xc1", "0xfrom", "Pass", "PASS", "", "5", false, true, true, 1, "");
  ASSERT_EQ(routes.count(), 1);
  EXPECT_EQ(routes[0][0].toString(), "u1");
  EXPECT_EQ(routes[0][3].toString(), "[]");
  EXPECT_EQ(routes[0][4].toString(), "-1");
  EXPECT_EQ(routes[0][5].toString(), "Owner token and master token not deployed");
  for (int fee : {1, 2}) {
    const auto* amount = qobject_cast<wallet_common::CurrencyAmount*>(routes[0][fee].value<QObject*>());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->amount(), 0.0);
  }
}

TEST_F(TokensModuleFees, OnlyCommunityRouteAnswersReachThePageWithTheirCostsPerContract) {
  transaction::RoutesReadyArgs swap;
  swap.uuid = "s";
  swap.sendType = records::wallet::SendType::Swap;
  // Handlers run inside emitEvent, so the count can be read on the next line without an event
  // loop.
  events->emitEvent(transaction::kSuggestedRoutesReadyEvent, swap);
  EXPECT_EQ(routes.count(), 0);

  transaction::RoutesReadyArgs burn;
  burn.uuid = "b";
  burn.sendType = records::wallet::SendType::CommunityBurn;
  burn.totalNative = wallet_common::newCurrencyAmount(0.25, "ETH", "ETH", 4, true);
  burn.totalFiat = wallet_common::newCurrencyAmount(500, "USD", "USD", 2, false);
  burn.costPerPath.push_back({"1_0xb", wallet_common::newCurrencyAmount(0.25, "ETH", "ETH", 4, true),
                              wallet_common::newCurrencyAmount(500, "USD", "USD", 2, false)});
  events->emitEvent(transaction::kSuggestedRoutesReadyEvent, burn);
  ASSERT_EQ(routes.count(), 1);
  EXPECT_EQ(routes[0][0].toString(), "b");
  // The text is compared whole, so key order and number format count as well: the fiat amount 500
  // must be written as 500.0.
  EXPECT_EQ(routes[0][3].toString().toStdString(),
            R"([{"nativeCryptoFee":{"amount":0.25,"tokenKey":"ETH","symbol":"ETH","displayDecimals":4,"stripTrailingZeroes":true},)"
            R"("fiatFee":{"amount":500.0,"tokenKey":"USD","symbol":"USD","displayDecimals":2,"stripTrailingZeroes":false},)"
            R"("contractUniqueKey":"1_0xb"}])");
  EXPECT_EQ(routes[0][4].toString(), "");
  const auto* fiat = qobject_cast<wallet_common::CurrencyAmount*>(routes[0][2].value<QObject*>());
  ASSERT_NE(fiat, nullptr);
  EXPECT_EQ(fiat->amount(), 500.0);
}

}  // namespace
