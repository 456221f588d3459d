// The token selector in the logged-in window on the local backend, loaded over the window
// and handed the wallet section's token selector view: the default account's held
// groups first with their balances, a typed search that narrows the list through the
// catalogue's search results, a pick by keyboard (Down, Enter) and one by mouse, each
// giving the group's key, symbol and chain. Any QML warning fails the test.
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/wallet_window_fixture.h"

namespace {

class TokenSelectorWindow : public ui_test::WalletWindow {
 protected:
  TokenSelectorWindow()
      : WalletWindow("veltrix-token-selector-window", "0x" + std::string(64, 'e'), "token-selector-window-test") {}

  std::vector<const char*> walletViews() const override {
    return {"walletSection", "walletSectionOverview", "walletSectionAllTokens", "walletSectionTokenSelector"};
  }
  void TearDown() override {
    m_selector.reset();
    WalletWindow::TearDown();
  }
  // The selector over the whole window, with the keyboard focus in its search field.
  void showSelector() {
    QQmlComponent component(m_window->engine(), QUrl(QStringLiteral("qrc:/wallet_section/TokenSelector.qml")));
    ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
    // Handed the published view, as the send form hands it its own.
    const QVariantMap initial{{QStringLiteral("selectorView"),
                               QVariant::fromValue(published("walletSectionTokenSelector"))}};
    m_selector.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial, m_window->rootContext())));
    ASSERT_NE(m_selector, nullptr);
    m_selector->setParentItem(m_window->contentItem());
    m_selector->setZ(1000);
    m_selector->setSize(m_window->contentItem()->size());
    m_selector->forceActiveFocus();
    ASSERT_NE(waitFor("tokenSelectorList"), nullptr);
  }
  QString picked(const char* property) const { return m_selector->property(property).toString(); }

  std::unique_ptr<QQuickItem> m_selector;
};

TEST_F(TokenSelectorWindow, TypesASearchAndPicksByKeyboardAndByMouse) {
  ASSERT_EVENTUALLY(published("walletSectionTokenSelector") != nullptr);
  ASSERT_EVENTUALLY(m_tokens->tokenGroups().size() >= 2);
  showSelector();
  // The default account's groups come first with its balances.
  ASSERT_EVENTUALLY(drawn("tokenSelectorRow_eth-native") && drawn("tokenSelectorRow_usdx"));
  ASSERT_EVENTUALLY_EQ(text("tokenSelectorBalance_eth-native"), QString("1.75 ETH"));
  EXPECT_EQ(text("tokenSelectorBalance_usdx"), "250 USDX");
  shot("token_selector");

  // Typed into the field, "usd" leaves the groups that match; Down and Enter pick USDX.
  ASSERT_EVENTUALLY(!m_tokens->allTokenGroups().empty());
  typeInto("tokenSelectorSearch", "usd");
  ASSERT_EVENTUALLY(!drawn("tokenSelectorRow_eth-native") && drawn("tokenSelectorRow_usdx"));
  shot("token_selector_search_usd");
  QQuickItem* field = item("tokenSelectorSearch");
  ASSERT_NE(field, nullptr);
  field->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  ASSERT_EVENTUALLY(item("tokenSelectorRow_usdx") && item("tokenSelectorRow_usdx")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(picked("selectedKey"), QString("usdx"));
  EXPECT_EQ(picked("selectedSymbol"), "USDX");
  EXPECT_EQ(m_selector->property("selectedChainId").toInt(), 1);

  // The search cleared, a click on ETH picks it on the chain of its largest balance.
  typeInto("tokenSelectorSearch", "");
  ASSERT_EVENTUALLY(drawn("tokenSelectorRow_eth-native"));
  click(item("tokenSelectorRow_eth-native"));
  ASSERT_EVENTUALLY_EQ(picked("selectedKey"), QString("eth-native"));
  EXPECT_EQ(picked("selectedSymbol"), "ETH");
  EXPECT_EQ(m_selector->property("selectedChainId").toInt(), 1);
  shot("token_selector_picked");
}

}  // namespace
