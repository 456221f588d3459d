// The token catalogue and the token settings in the logged-in window on the local
// backend, each loaded on its own over the window with the all-tokens module as
// "walletSectionAllTokens": a search for "usd" puts USDX first, pinning ETH moves it
// first, USDX hidden and shown again, ETH's market details with price and 24 h change;
// a settings switch that is still on after the profile is opened anew. Any QML warning
// fails the test.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>

#include "modules/wallet_section/all_tokens/module.h"
#include "modules/wallet_section/io_interface.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/support/window_shot.h"

namespace {

struct Section : wallet_section::AccessInterface {
  void allTokensModuleDidLoad() override {}
};

class TokenCatalogueWindow : public ui_test::LoggedInWindow {
 protected:
  TokenCatalogueWindow()
      : LoggedInWindow("veltrix-token-catalogue-window", "0x" + std::string(64, 'c'), "token-catalogue-window-test") {}

  void beforeWindow() override { startTokens(); }
  void TearDown() override {
    m_page.reset();
    LoggedInWindow::TearDown();
    stopTokens();
  }

  // The services and the module as the wallet section builds them after login.
  void startTokens() {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    m_networks = std::make_shared<network::Service>(m_events, m_settings);
    m_networks->init();
    m_tokens = std::make_shared<token::Service>(m_events, m_pool, m_networks, m_settings);
    m_tokens->init();
    m_currency = std::make_shared<currency::Service>(m_events, m_pool, m_tokens, m_settings);
    m_module = std::make_unique<all_tokens::Module>(m_section, m_events, m_tokens, m_currency, m_settings, nullptr);
    m_module->load();
    ASSERT_EVENTUALLY(m_tokens->tokenGroups().size() >= 2 && !m_tokens->getTokensMarketValuesLoading());
  }
  void stopTokens() {
    m_module.reset();
    if (m_tokens) m_tokens->destroy();
  }
  // The page over the whole window, with the keyboard focus in it.
  void showPage(const char* file, const char* ready) {
    QQmlComponent component(m_window->engine(), QUrl(QStringLiteral("qrc:/wallet_section/") + file));
    ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
    m_page.reset(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"tokens", m_module->viewVariant()}}, m_window->rootContext())));
    ASSERT_NE(m_page, nullptr);
    m_page->setParentItem(m_window->contentItem());
    m_page->setZ(1000);
    m_page->setSize(m_window->contentItem()->size());
    m_page->forceActiveFocus();
    ASSERT_NE(waitFor(ready), nullptr);
  }
  void shot(const char* name) {
    keepShot(*m_window, name);
  }
  // The group keys of the rows shown, top to bottom.
  QStringList shownKeys() {
    QStringList keys;
    const QVariantList rows = m_page->property("rows").toList();
    for (const QVariant& row : rows) keys << row.toMap().value("key").toString();
    return keys;
  }
  QString text(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  bool checked(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found && found->property("checked").toBool();
  }

  Section m_section;
  std::shared_ptr<settings::Service> m_settings;
  std::shared_ptr<network::Service> m_networks;
  std::shared_ptr<token::Service> m_tokens;
  std::shared_ptr<currency::Service> m_currency;
  std::unique_ptr<all_tokens::Module> m_module;
  std::unique_ptr<QQuickItem> m_page;
};

TEST_F(TokenCatalogueWindow, SearchPinHideShowAndDetails) {
  showPage("TokenCatalogueView.qml", "tokenList");
  ASSERT_EVENTUALLY(drawn("tokenRow_eth-native") && drawn("tokenRow_usdx"));
  EXPECT_EQ(text("tokenName_usdx"), "USDX Dollar");
  shot("token_catalogue");

  // By symbol: USDX ranks first among all chains' groups.
  ASSERT_EVENTUALLY(!m_tokens->allTokenGroups().empty());
  typeInto("tokenSearchField", "usd");
  ASSERT_EVENTUALLY(!shownKeys().isEmpty() && shownKeys().first() == "usdx");
  EXPECT_FALSE(shownKeys().contains("eth-native"));
  shot("token_catalogue_search_usd");
  typeInto("tokenSearchField", "");
  ASSERT_EVENTUALLY(shownKeys().contains("eth-native"));

  // Pinned, ETH goes first and stays there once stored.
  const QStringList before = shownKeys();
  ASSERT_GE(before.size(), 2);
  click(waitFor("tokenPin_eth-native"));
  ASSERT_EVENTUALLY(shownKeys().first() == "eth-native");
  EXPECT_EQ(text("tokenPin_eth-native"), "Unpin");
  EXPECT_NE(m_tokens->getTokenPreferencesJson().find(R"("key":"eth-native","position":0)"), std::string::npos);
  shot("token_catalogue_pinned");

  // Hidden, USDX leaves the list; "Show hidden" lists it again and Show brings it back.
  click(waitFor("tokenHide_usdx"));
  ASSERT_EVENTUALLY(!shownKeys().contains("usdx"));
  EXPECT_FALSE(m_tokens->getTokenPreferences("usdx")->visible);
  click(item("tokenShowHidden"));
  ASSERT_EVENTUALLY(drawn("tokenRow_usdx"));
  EXPECT_EQ(text("tokenHide_usdx"), "Show");
  shot("token_catalogue_hidden_shown");
  click(item("tokenHide_usdx"));
  ASSERT_EVENTUALLY(m_tokens->getTokenPreferences("usdx")->visible);
  click(item("tokenShowHidden"));
  ASSERT_EVENTUALLY(drawn("tokenRow_usdx"));

  // ETH's details by keyboard: Enter on its row.
  QQuickItem* ethRow = waitFor("tokenRow_eth-native");
  ASSERT_NE(ethRow, nullptr);
  ethRow->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("tokenDetailsPane"));
  ASSERT_EVENTUALLY(text("tokenDetailsPrice").startsWith("Price 2,000"));
  EXPECT_EQ(text("tokenDetailsChange"), "24 h +1.80%");
  shot("token_catalogue_details_eth");
}

TEST_F(TokenCatalogueWindow, ASwitchKeepsItsStateAfterTheProfileIsOpenedAgain) {
  showPage("TokenPreferences.qml", "tokenHideBelowThresholdSwitch");
  EXPECT_FALSE(checked("tokenHideBelowThresholdSwitch"));
  click(item("tokenHideBelowThresholdSwitch"));
  ASSERT_EVENTUALLY(checked("tokenHideBelowThresholdSwitch"));
  EXPECT_TRUE(m_settings->displayAssetsBelowBalance());
  typeInto("tokenThresholdField", "300");
  click(waitFor("tokenThresholdSave"));
  // Kept in billionths of the currency, as the assets list reads it.
  ASSERT_EVENTUALLY_EQ(m_settings->displayAssetsBelowBalanceThreshold(), std::int64_t(300000000000));
  // Space on the focused auto-refresh switch flips it.
  const bool autoRefresh = checked("tokenAutoRefreshSwitch");
  item("tokenAutoRefreshSwitch")->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Space);
  ASSERT_EVENTUALLY(checked("tokenAutoRefreshSwitch") != autoRefresh);
  shot("token_preferences");

  // The profile opened anew, the settings read again.
  m_page.reset();
  reopen();
  stopTokens();
  startTokens();
  showPage("TokenPreferences.qml", "tokenHideBelowThresholdSwitch");
  ASSERT_EVENTUALLY(checked("tokenHideBelowThresholdSwitch"));
  EXPECT_EQ(checked("tokenAutoRefreshSwitch"), !autoRefresh);
  EXPECT_EQ(text("tokenThresholdField"), "300");
  EXPECT_FALSE(checked("tokenGroupByCommunitySwitch"));
}

}  // namespace
