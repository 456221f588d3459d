// The connection banners offscreen over the network connection module's view, its
// service on the fake backend: a health signal with chain 10 down shows the
// blockchains banner naming 10, Retry by mouse or keyboard reaches the service and
// shows the retry until the next rebuild, "up" clears it; the market banner likewise;
// a refused collectibles refetch shows its banner. No QML warning on the way.
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTest>

#include "services/wallet_account/token_balances.h"
#include "tests/modules/network_connection/network_connection_fixture.h"
#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/window_shot.h"

namespace {

// Runs the banners' QML in a window of its own. The helpers look an item up by its object name on
// each call, so a test can ask for a banner before it is there, and TearDown turns any collected
// QML problem into a failure.
class ConnectionBanners : public network_connection_test::NetworkConnectionFixture {
 protected:
  void SetUp() override {
    // A static local, so the resource file is registered once per process and later tests reuse
    // the result; if it fails, every test stops at the assert below.
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    NetworkConnectionFixture::SetUp();
    m_module->load();
    // Installed before the view exists, so that problems raised while the QML loads are collected
    // too.
    ui_test::QmlProblems::install();
    m_window = std::make_unique<QQuickView>();
    // The banners are handed the module's view, as the wallet page hands it.
    m_window->setInitialProperties({{"connectionModule", QVariant::fromValue(static_cast<QObject*>(&view()))}});
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(720, 400);
    // Creates the root object from the resource, so the initial properties must be set before this
    // call to be there when its bindings first run.
    m_window->setSource(QUrl(QStringLiteral("qrc:/wallet_section/ConnectionBanners.qml")));
    ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }
  void TearDown() override {
    // The window goes first: its QML reads the module's view, which the fixture still holds here,
    // and problems raised while it closes are still collected.
    m_window.reset();
    ui_test::QmlProblems::uninstall();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    NetworkConnectionFixture::TearDown();
  }

  QQuickItem* item(const QString& objectName) { return ui_test::findItem(m_window->contentItem(), objectName); }
  // A banner that exists but is folded to height 0 counts as not shown, as does a missing one or
  // one inside a hidden parent.
  bool shown(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found && found->isVisible() && found->height() > 0;
  }
  // A missing item reads as empty text, so comparing with an empty string would not prove that the
  // item exists.
  QString text(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // The click point is worked out from the geometry, so the item has to come to rest first. An
  // item of 80 by 30 is hit at its own (40, 15), mapped to the window. A failed assert leaves only
  // this helper, not the calling test.
  void click(const QString& objectName) {
    QQuickItem* target = item(objectName);
    ASSERT_NE(target, nullptr) << objectName.toStdString();
    ASSERT_TRUE(ui_test::waitUntilSettled(*m_window->engine(), target)) << objectName.toStdString();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  }
  void shot(const char* name) {
    keepShot(*m_window, name);
  }
  // Counts all such requests so far, not those since the last call, so a second retry reads 2.
  std::size_t reloads() const { return fake_backend::requests("wallet_restartWalletReloadTimer").size(); }

  std::unique_ptr<QQuickView> m_window;
};

TEST_F(ConnectionBanners, TheBlockchainsBannerNamesTheDownChainRetriesAndClearsWhenItIsUp) {
  for (const char* banner : {"blockchainsConnectionBanner", "marketConnectionBanner", "collectiblesConnectionBanner"})
    EXPECT_FALSE(shown(banner)) << banner;

  health({{"1", "up"}, {"10", "down"}, {"137", "up"}});
  ASSERT_EVENTUALLY(shown("blockchainsConnectionBanner"));
  EXPECT_EQ(text("blockchainsConnectionBannerText"), "Blockchain data could not be loaded on chain 10.");
  EXPECT_TRUE(text("blockchainsConnectionBannerDetail").startsWith("Down since "));
  EXPECT_FALSE(shown("marketConnectionBanner"));
  // This pointer is used through the retry and the rebuild, so the button must live on across
  // both.
  QQuickItem* retry = item("blockchainsConnectionRetry");
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->property("text").toString(), "Retry");
  shot("connection_banners_chain_10_down");

  click("blockchainsConnectionRetry");
  ASSERT_EVENTUALLY(text("blockchainsConnectionBannerText") == "Blockchain data could not be loaded on chain 10. Retrying…");
  EXPECT_EQ(reloads(), 1u);
  EXPECT_FALSE(retry->isEnabled());
  shot("connection_banners_retrying");

  // The rebuild finds chain 10 still down: the failure again, and Retry by keyboard.
  m_events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs());
  ASSERT_EVENTUALLY(text("blockchainsConnectionBannerText") == "Blockchain data could not be loaded on chain 10.");
  // The button is disabled during a retry, and a disabled item takes no active focus, so this wait
  // has to come before the focus is forced.
  ASSERT_EVENTUALLY(retry->isEnabled());
  retry->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(retry->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(text("blockchainsConnectionBannerText") == "Blockchain data could not be loaded on chain 10. Retrying…");
  EXPECT_EQ(reloads(), 2u);

  // No rebuild followed the second retry: the health signal alone has to take the banner away,
  // even in its retrying state.
  health({{"1", "up"}, {"10", "up"}, {"137", "up"}});
  ASSERT_EVENTUALLY(!shown("blockchainsConnectionBanner"));

  // Every chain down names them all.
  health({{"1", "down"}, {"10", "down"}, {"137", "down"}});
  ASSERT_EVENTUALLY(text("blockchainsConnectionBannerText") ==
                    "Blockchain data could not be loaded: no chain can be reached (1, 10, 137).");
}

TEST_F(ConnectionBanners, TheMarketBannerShowsWhileTheMarketIsDownAndTabReachesItsRetry) {
  market("down");
  ASSERT_EVENTUALLY(shown("marketConnectionBanner"));
  EXPECT_EQ(text("marketConnectionBannerText"), "Market values could not be loaded.");
  EXPECT_FALSE(shown("blockchainsConnectionBanner"));
  shot("connection_banners_market_down");

  // Tab from nothing reaches the only button there is.
  m_window->requestActivate();
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(item("marketConnectionRetry")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Space);
  ASSERT_EVENTUALLY(text("marketConnectionBannerText") == "Market values could not be loaded. Retrying…");
  // The market's retry sends the same reload request as the blockchains' one, hence the shared
  // counter.
  EXPECT_EQ(reloads(), 1u);

  market("up");
  ASSERT_EVENTUALLY(!shown("marketConnectionBanner"));
}

TEST_F(ConnectionBanners, ARefusedCollectiblesRetryShowsTheCollectiblesBanner) {
  fake_backend::scriptError("wallet_refetchOwnedCollectibles", -32000, "no provider");
  view().refreshCollectiblesValues();
  ASSERT_EVENTUALLY(shown("collectiblesConnectionBanner"));
  EXPECT_EQ(text("collectiblesConnectionBannerText"), "Collectibles could not be loaded.");
  // The refusal has ended the retry, so the button can be used again at once.
  EXPECT_TRUE(item("collectiblesConnectionRetry")->isEnabled());
}

}  // namespace
