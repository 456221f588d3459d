// The Assets tab of the Wallet section in the logged-in window on the local backend: the
// default account's ETH (1.5 on chain 1 and 0.25 on chain 10) and USDX 250 with their
// values in dollars, the sort by value and by name both ways by mouse and keyboard, and
// Enter selecting the row that has the focus. Any QML warning fails the test.
#include <QTest>

#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/wallet_window_fixture.h"

namespace {

class AssetsViewWindow : public ui_test::WalletWindow {
 protected:
  AssetsViewWindow() : WalletWindow("veltrix-assets-view", "0x" + std::string(64, 'a'), "assets-view-test") {}

  std::vector<const char*> walletViews() const override {
    return {"walletSection", "walletSectionOverview", "walletSectionAssetsView"};
  }
  QAbstractItemModel* assets() const {
    QObject* view = published("walletSectionAssetsView");
    return view ? qobject_cast<QAbstractItemModel*>(view->property("assetsModel").value<QObject*>()) : nullptr;
  }
  // The key of the shown row of that symbol, or "".
  QString keyOf(const char* symbol) const {
    QAbstractItemModel* model = assets();
    if (!model) return {};
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->data(model->index(row, 0), 259).toString() == QLatin1String(symbol))
        return model->data(model->index(row, 0), 257).toString();
    return {};
  }
  // The shown rows' symbols from top to bottom.
  QStringList symbols() const {
    QStringList out;
    if (QAbstractItemModel* model = assets())
      for (int row = 0; row < model->rowCount(); ++row) out << model->data(model->index(row, 0), 259).toString();
    return out;
  }

};

TEST_F(AssetsViewWindow, TheDefaultAccountsTokensWithTheirValuesSortedAndSelected) {
  ASSERT_EVENTUALLY(drawn("walletPageBody"));
  ASSERT_EVENTUALLY_EQ(text("walletHeaderBalance"), QString("$3,750.00"));
  click(item("walletTabAssets"));
  ASSERT_EVENTUALLY(drawn("assetsList"));
  ASSERT_EVENTUALLY(!keyOf("ETH").isEmpty() && !keyOf("USDX").isEmpty());
  const QString eth = keyOf("ETH");
  const QString usdx = keyOf("USDX");
  ASSERT_EVENTUALLY(drawn("assetRow_" + eth) && drawn("assetRow_" + usdx));
  ASSERT_EVENTUALLY_EQ(text("assetBalance_" + eth), QString("1.75 ETH"));
  EXPECT_EQ(text("assetValue_" + eth), QString("$3,500.00"));
  EXPECT_EQ(text("assetBalance_" + usdx), QString("250 USDX"));
  EXPECT_EQ(text("assetValue_" + usdx), QString("$250.00"));
  EXPECT_EQ(text("assetName_" + usdx), QString("USDX Dollar"));
  EXPECT_FALSE(text("assetChange_" + eth).isEmpty());
  // $3,500 + $250: the header's total.
  EXPECT_EQ(text("walletHeaderBalance"), QString("$3,750.00"));
  // By value, largest first, as the page opens.
  EXPECT_EQ(symbols(), QStringList({"ETH", "USDX"}));
  shot("assets_by_value");

  // Value again: smallest first.
  click(item("assetsSort_marketBalance"));
  ASSERT_EVENTUALLY_EQ(symbols(), QStringList({"USDX", "ETH"}));
  // By name: A to Z, then Z to A by keyboard.
  click(item("assetsSort_name"));
  ASSERT_EVENTUALLY_EQ(symbols(), QStringList({"ETH", "USDX"}));
  m_window->requestActivate();
  ASSERT_EVENTUALLY(m_window->isActive());
  QQuickItem* byName = item("assetsSort_name");
  byName->forceActiveFocus();
  ASSERT_EVENTUALLY(byName->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Space);
  ASSERT_EVENTUALLY_EQ(symbols(), QStringList({"USDX", "ETH"}));
  shot("assets_by_name_descending");

  // Into the list, Down to the second row, Enter selects it.
  QQuickItem* list = item("assetsList");
  list->forceActiveFocus();
  ASSERT_EVENTUALLY(list->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  QQuickItem* view = item("assetsView");
  ASSERT_NE(view, nullptr);
  ASSERT_EVENTUALLY_EQ(view->property("selectedKey").toString(), eth);
  shot("assets_selected");
}

}  // namespace
