// The Assets tab of the Wallet section follows the other wallet tabs of the logged-in
// window on the local backend, with no reload: USDX hidden in the token catalogue leaves
// the assets list and comes back when shown again; "Hide assets below the threshold"
// with 300 USD takes USDX's 250 off at once and the switch turned off brings it back.
// Enter on a row, and a click on one, open the group's market details (ETH at 2,000 USD,
// +1.80% in 24 h); Escape closes them. A token whose maker put an invisible character in
// its name shows it marked, in the row and in the details' title alike. Any QML warning
// fails the test.
#include <QTest>

#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/token_store.h"
#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/wallet_window_fixture.h"

namespace {

const QString kEth = QStringLiteral("eth-native");
const QString kUsdx = QStringLiteral("usdx");

class AssetsFollowWindow : public ui_test::WalletWindow {
 protected:
  AssetsFollowWindow() : WalletWindow("veltrix-assets-follow", "0x" + std::string(64, 'f'), "assets-follow-test") {}

  std::vector<const char*> walletViews() const override {
    return {"walletSection", "walletSectionOverview", "walletSectionAssetsView", "walletSectionAllTokens"};
  }
  // The assets list's model, the one object the Assets tab shows whenever it is made.
  QAbstractItemModel* assets() const {
    QObject* view = published("walletSectionAssetsView");
    return view ? qobject_cast<QAbstractItemModel*>(view->property("assetsModel").value<QObject*>()) : nullptr;
  }
  QStringList keys() const {
    QStringList out;
    if (QAbstractItemModel* model = assets())
      for (int row = 0; row < model->rowCount(); ++row) out << model->data(model->index(row, 0), 257).toString();
    out.sort();
    return out;
  }
  void openTab(const char* tab, const char* ready) {
    click(waitFor(tab));
    ASSERT_NE(waitFor(ready), nullptr) << ready;
  }
  // The Assets tab with exactly these rows drawn.
  void expectAssetRows(const QStringList& wanted) {
    openTab("walletTabAssets", "assetsList");
    for (const QString& key : {kEth, kUsdx}) {
      if (wanted.contains(key))
        ASSERT_EVENTUALLY(drawn("assetRow_" + key)) << key.toStdString();
      else
        ASSERT_EVENTUALLY(!item("assetRow_" + key)) << key.toStdString();
    }
  }
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    m_window->requestActivate();
    ASSERT_EVENTUALLY(m_window->isActive());
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
};

TEST_F(AssetsFollowWindow, HidingAGroupAndTheThresholdReachTheAssetsListAtOnce) {
  ASSERT_EVENTUALLY(drawn("walletPageBody"));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderBalance"), QString("$3,750.00"));
  const QStringList both{kEth, kUsdx};
  openTab("walletTabAssets", "assetsList");
  ASSERT_EVENTUALLY_EQ(keys(), both);

  // Hidden in the catalogue: the list loses the row while the catalogue shows.
  openTab("walletTabTokens", "tokenList");
  click(waitFor("tokenHide_usdx"));
  ASSERT_EVENTUALLY_EQ(keys(), QStringList{kEth});
  expectAssetRows({kEth});
  shot("assets_usdx_hidden");

  // Shown again from the hidden ones.
  openTab("walletTabTokens", "tokenList");
  click(waitFor("tokenShowHidden"));
  ASSERT_NE(waitFor("tokenHide_usdx"), nullptr);
  ASSERT_EVENTUALLY_EQ(text("tokenHide_usdx"), QString("Show"));
  click(item("tokenHide_usdx"));
  ASSERT_EVENTUALLY_EQ(keys(), both);
  expectAssetRows(both);

  // Below 300 USD hidden: the user's own save reaches the list at once.
  openTab("walletTabTokenSettings", "tokenHideBelowThresholdSwitch");
  click(item("tokenHideBelowThresholdSwitch"));
  ASSERT_EVENTUALLY(item("tokenHideBelowThresholdSwitch")->property("checked").toBool());
  typeInto("tokenThresholdField", "300");
  click(waitFor("tokenThresholdSave"));
  ASSERT_EVENTUALLY_EQ(m_settings->displayAssetsBelowBalanceThreshold(), std::int64_t(300'000'000'000));
  ASSERT_EVENTUALLY_EQ(keys(), QStringList{kEth});
  shot("assets_threshold_settings");
  expectAssetRows({kEth});
  shot("assets_below_threshold_hidden");

  // The switch turned off by keyboard: USDX is back.
  openTab("walletTabTokenSettings", "tokenHideBelowThresholdSwitch");
  press(item("tokenHideBelowThresholdSwitch"), Qt::Key_Space);
  ASSERT_EVENTUALLY(!m_settings->displayAssetsBelowBalance());
  ASSERT_EVENTUALLY_EQ(keys(), both);
  expectAssetRows(both);
}

TEST_F(AssetsFollowWindow, EnterOrAClickOnARowOpensItsMarketDetails) {
  ASSERT_EVENTUALLY(drawn("walletPageBody"));
  openTab("walletTabAssets", "assetsList");
  ASSERT_EVENTUALLY(drawn("assetRow_" + kEth) && drawn("assetRow_" + kUsdx));
  EXPECT_FALSE(drawn("assetDetailsPane"));

  // By keyboard: the list, Down to the first row (ETH, the larger value), Enter.
  QQuickItem* list = item("assetsList");
  press(list, Qt::Key_Down);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("assetDetailsPane"));
  EXPECT_EQ(text("assetDetailsTitle"), "Ether");
  ASSERT_EVENTUALLY_EQ(text("assetDetailsPrice"), QString("Price $2,000.00"));
  EXPECT_EQ(text("assetDetailsChange"), "24 h +1.80%");
  shot("assets_details_eth");
  // Escape closes them, and the list keeps the keyboard.
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("assetDetailsPane"));
  EXPECT_TRUE(list->hasActiveFocus());

  // By mouse: a click on USDX's row.
  click(item("assetRow_" + kUsdx));
  ASSERT_EVENTUALLY(drawn("assetDetailsPane"));
  EXPECT_EQ(text("assetDetailsTitle"), "USDX Dollar");
  ASSERT_EVENTUALLY_EQ(text("assetDetailsPrice"), QString("Price $1.00"));
  shot("assets_details_usdx");
}

// USDX named by its maker with a right-to-left override in its name.
class MarkedNameAssetsWindow : public AssetsFollowWindow {
 protected:
  void beforeStart() override {
    AssetsFollowWindow::beforeStart();
    local_backend::SqliteDb& db = local_backend::Backend::instance().activeProfile().db();
    local_backend::TokenStore seeded(db);
    db.run("UPDATE tokens SET record = json_set(record, '$.name', ?) WHERE json_extract(record, '$.symbol') = 'USDX'",
           {std::string("USDX\u202E Dollar")});
  }
};

TEST_F(MarkedNameAssetsWindow, TheNamesInvisibleCharacterIsMarkedInTheRowAndTheDetails) {
  ASSERT_EVENTUALLY(drawn("walletPageBody"));
  openTab("walletTabAssets", "assetsList");
  ASSERT_EVENTUALLY(drawn("assetRow_" + kUsdx));
  const QString marked = QStringLiteral("USDX<U+202E> Dollar");
  ASSERT_EVENTUALLY_EQ(text("assetName_" + kUsdx), marked);
  click(item("assetRow_" + kUsdx));
  ASSERT_EVENTUALLY(drawn("assetDetailsPane"));
  EXPECT_EQ(text("assetDetailsTitle"), marked);
}

}  // namespace
