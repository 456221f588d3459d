// The fee computations of the tokens module: what each keeps for the sending, the
// owner and master tokens named after the community, and the requests that cannot go
// on, which QML hears about at once with the code "-1" and the reason.
#include <gtest/gtest.h>

#include <QVariant>

#include "core/utils/token_keys.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/transaction_args.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/modules/communities/tokens/tokens_fixture.h"

namespace {

using communities::tokens::ContractAction;
using records::wallet::TokenType;
using tokens_test::communityJson;
using tokens_test::Json;

const std::string kOwner = "0x" + std::string(40, '1');
const std::string kMaster = "0x" + std::string(40, '2');
const std::string kToken = "0x" + std::string(40, 'b');

class TokenFees : public tokens_test::TokensModuleTest {
 protected:
  // The answers QML heard: uuid, costs, code and reason.
  QStringList answers() const {
    QStringList out;
    for (const auto& call : routes) out << call[0].toString() + " " + call[3].toString() + " " + call[4].toString() + " " + call[5].toString();
    return out;
  }
  void storeOneToken() {
    fake_backend::script("zephelext_getAllCommunityTokens",
                         Json::array({{{"address", kToken}, {"chainId", 1}, {"tokenType", 2}, {"name", "Pass"},
                                       {"symbol", "PASS"}, {"supply", "10"}, {"communityId", "0xc1"},
                                       {"deployState", 2}, {"privilegesLevel", 2}}})
                             .dump());
    tokensService->getAllCommunityTokensAsync();
    ASSERT_TRUE(runEventsUntil([&] { return tokensService->communityTokens().size() == 1; }));
  }
  QSignalSpy routes{&view(), &communities::tokens::View::suggestedRoutesReady};
};

TEST_F(TokenFees, OwnerAndMasterSymbolsTakeTheFirstThreeCharactersOfTheName) {
  struct Case {
    const char* name;
    const char* owner;
    const char* master;
  };
  const Case cases[] = {{"abcd", "OWNABC", "TMABC"},
                        {"ab", "OWNAB", "TMAB"},
                        {"été d'or", "OWNÉTÉ", "TMÉTÉ"},
                        {"日本語の会", "OWN日本語", "TM日本語"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "0xc" + std::to_string(++n);
    storeCommunity(communityJson(id, c.name).dump());
    const auto [owner, master] = module->createOwnerAndMasterDeploymentParams(id);
    EXPECT_EQ(owner.symbol, c.owner) << c.name;
    EXPECT_EQ(master.symbol, c.master) << c.name;
    EXPECT_EQ(owner.name, std::string("Owner-") + c.name);
    EXPECT_EQ(master.name, std::string("TMaster-") + c.name);
  }
}

TEST_F(TokenFees, OwnerTokensAreNamedAfterTheCommunityAndNotDeployedTwice) {
  storeCommunity(communityJson("0xc1", "abcd").dump());
  storeCommunity(communityJson("0xc2", "done", kOwner, kMaster).dump());
  view().computeDeployTokenOwnerFee("u1", "0xc1", "0xfrom", "mine", "MINE", "the owner", "tm", "TM", "the masters",
                                    1, R"({"imagePath":"file:///tmp/logo.png"})");
  EXPECT_EQ(module->tempUuid(), "u1");
  EXPECT_EQ(module->tempAddressFrom(), "0xfrom");
  EXPECT_EQ(module->tempContractAction(), ContractAction::DeployOwnerToken);
  const auto& owner = module->tempOwnerDeploymentParams();
  const auto& master = module->tempMasterDeploymentParams();
  EXPECT_EQ(owner.symbol, "OWNABC") << "the names QML passed are not used";
  EXPECT_EQ(owner.supply, UInt256(1));
  EXPECT_TRUE(owner.transferable);
  EXPECT_FALSE(owner.infiniteSupply);
  EXPECT_FALSE(owner.remoteSelfDestruct);
  EXPECT_EQ(owner.description, "the owner");
  EXPECT_EQ(master.supply, UInt256(0));
  EXPECT_TRUE(master.infiniteSupply);
  EXPECT_FALSE(master.transferable);
  EXPECT_TRUE(master.remoteSelfDestruct);
  EXPECT_EQ(master.description, "the masters");
  for (const auto* params : {&owner, &master}) {
    EXPECT_EQ(params->tokenType, TokenType::ERC721);
    EXPECT_EQ(params->base64image, "/tmp/logo.png");
    EXPECT_TRUE(params->croppedImage.empty());
    EXPECT_EQ(params->tokenUri.back(), '/');
    EXPECT_EQ(params->communityId, "0xc1");
  }
  EXPECT_EQ(owner.tokenUri, master.tokenUri);

  routes.clear();
  view().computeDeployTokenOwnerFee("u2", "0xc2", "0xother", "", "", "", "", "", "", 1, "");
  ASSERT_EQ(routes.count(), 1);
  EXPECT_EQ(answers(), QStringList({"u2 [] -1 Owner token and master token are deployed or pending"}));
  EXPECT_EQ(module->tempUuid(), "u1") << "a refused computation changes nothing";
}

TEST_F(TokenFees, TokensNeedTheOwnerAndMasterTokensAndAnAssetStartsAfresh) {
  storeCommunity(communityJson("0xc1", "bare").dump());
  storeCommunity(communityJson("0xc2", "ready", kOwner, kMaster).dump());
  view().computeDeployCollectiblesFee("u1", "0xc1", "0xfrom", "Pass", "PASS", "", "5", false, true, true, 1, "");
  ASSERT_EQ(routes.count(), 1);
  EXPECT_EQ(answers(), QStringList({"u1 [] -1 Owner token and master token not deployed"}));
  EXPECT_EQ(module->tempUuid(), "");
  EXPECT_EQ(module->tempContractAction(), ContractAction::None);

  const std::string crop = R"({"imagePath":"file:///tmp/pass%20art.png","cropRect":{"x":0}})";
  view().computeDeployCollectiblesFee("u2", "0xc2", "0xfrom", "Pass", "PASS", "entry", "5", false, true, true, 1,
                                      QString::fromStdString(crop));
  const auto& collectible = module->tempDeploymentParams();
  EXPECT_EQ(module->tempContractAction(), ContractAction::Deploy);
  EXPECT_EQ(collectible.ownerTokenAddress, kOwner);
  EXPECT_EQ(collectible.masterTokenAddress, kMaster);
  EXPECT_EQ(collectible.supply, UInt256(5));
  EXPECT_EQ(collectible.tokenType, TokenType::ERC721);
  EXPECT_EQ(collectible.decimals, 0);
  EXPECT_TRUE(collectible.transferable);
  EXPECT_TRUE(collectible.remoteSelfDestruct);
  EXPECT_EQ(collectible.croppedImage, crop);
  EXPECT_EQ(collectible.base64image, "/tmp/pass art.png");

  view().computeDeployAssetsFee("u3", "0xc2", "0xfrom", "Gold", "GLD", "", "1000", false, 1, "");
  const auto& asset = module->tempDeploymentParams();
  EXPECT_EQ(module->tempUuid(), "u3");
  EXPECT_EQ(asset.tokenType, TokenType::ERC20);
  EXPECT_EQ(asset.decimals, 18);
  EXPECT_FALSE(asset.transferable) << "the collectible's flags do not carry over";
  EXPECT_FALSE(asset.remoteSelfDestruct);
  EXPECT_EQ(asset.name, "Gold");
}

// Input that does not say what to do is refused before anything is kept or asked.
TEST_F(TokenFees, UnusableRequestsAreRefusedAtOnce) {
  storeOneToken();
  const std::string key = contractUniqueKey(1, kToken);
  const QString unknownKey = QString::fromStdString(contractUniqueKey(1, "0x" + std::string(40, 'c')));
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* reason;
  };
  const QString k = QString::fromStdString(key);
  const std::vector<Case> cases{
      {"burn of a text", [&] { view().computeBurnFee("b1", k, "abc", "0xfrom"); },
       "the amount to burn must be a positive whole number"},
      {"burn of nothing", [&] { view().computeBurnFee("b2", k, "0", "0xfrom"); },
       "the amount to burn must be a positive whole number"},
      {"burn of a negative amount", [&] { view().computeBurnFee("b3", k, "-1", "0xfrom"); },
       "the amount to burn must be a positive whole number"},
      {"negative destruction",
       [&] { view().computeSelfDestructFee("d1", R"([{"walletAddress":"0xa","amount":1},{"walletAddress":"0xb","amount":-2}])", k, "0xfrom"); },
       "a negative amount cannot be destroyed"},
      {"destruction of no one", [&] { view().computeSelfDestructFee("d2", "[]", k, "0xfrom"); },
       "No collectibles/assets to burn"},
      {"airdrop with an unknown token",
       [&] {
         view().computeAirdropFee("a1", "0xc1",
                                  QString(R"([{"contractUniqueKey":"%1","amount":"2"},{"contractUniqueKey":"%2","amount":"1"}])")
                                      .arg(k, unknownKey),
                                  R"(["0xa"])", "0xfrom");
       },
       "No tokens to airdrop"},
      {"airdrop with a bad amount",
       [&] {
         view().computeAirdropFee("a2", "0xc1", QString(R"([{"contractUniqueKey":"%1","amount":"two"}])").arg(k),
                                  R"(["0xa"])", "0xfrom");
       },
       "No tokens to airdrop"},
  };
  for (const Case& c : cases) {
    routes.clear();
    c.call();
    ASSERT_EQ(routes.count(), 1) << c.what;
    EXPECT_EQ(routes[0][4].toString(), "-1") << c.what;
    EXPECT_EQ(routes[0][5].toString().toStdString(), c.reason) << c.what;
    EXPECT_EQ(routes[0][3].toString(), "[]") << c.what;
    const auto* fee = qobject_cast<wallet_common::CurrencyAmount*>(routes[0][1].value<QObject*>());
    ASSERT_NE(fee, nullptr) << c.what;
    EXPECT_EQ(fee->amount(), 0.0);
    EXPECT_EQ(module->tempContractAction(), ContractAction::None) << c.what;
    EXPECT_EQ(module->tempUuid(), "") << c.what;
  }
}

TEST_F(TokenFees, OnlyCommunityRouteAnswersReachThePageWithTheirCostsPerContract) {
  transaction::RoutesReadyArgs swap;
  swap.uuid = "s";
  swap.sendType = records::wallet::SendType::Swap;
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
  EXPECT_EQ(Json::parse(routes[0][3].toString().toStdString()),
            Json::parse(R"([{"nativeCryptoFee":{"amount":0.25,"tokenKey":"ETH","symbol":"ETH","displayDecimals":4,"stripTrailingZeroes":true},
                            "fiatFee":{"amount":500.0,"tokenKey":"USD","symbol":"USD","displayDecimals":2,"stripTrailingZeroes":false},
                            "contractUniqueKey":"1_0xb"}])"));
  EXPECT_EQ(routes[0][4].toString(), "");
  const auto* fiat = qobject_cast<wallet_common::CurrencyAmount*>(routes[0][2].value<QObject*>());
  ASSERT_NE(fiat, nullptr);
  EXPECT_EQ(fiat->amount(), 500.0);
}

}  // namespace
