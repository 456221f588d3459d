// The logged-in window loads the QML files of its section pages and big dialogs only
// when they first show: with Messages shown after login no file of the Wallet, Browser,
// Settings, Portal, Market or QR Scanner pages, of a community's members, activity,
// permissions and tokens pages, nor of the search, authentication and community-fetch
// dialogs has been loaded, nor the dialogs' module the composer's file
// dialog comes from; the composer has made no sticker picker and the Home Page, made with
// the window, none of its lists. Each is once its section first shows, and stays made as
// before (the wallet page goes when the wallet is left).
#include <gtest/gtest.h>

#include <QQmlAbstractUrlInterceptor>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <QSet>

#include <string>

#include "modules/main_module/view.h"
#include "tests/support/eventually.h"
#include "tests/ui/wallet_window_fixture.h"

namespace {

using namespace ui_test;

// The file names of the QML files the window's engine has loaded.
class LoadedFiles : public QQmlAbstractUrlInterceptor {
 public:
  QUrl intercept(const QUrl& url, DataType type) override {
    if (type == QmlFile) m_names.insert(url.fileName());
    if (type == QmldirFile) m_modules.insert(url.path());
    return url;
  }
  bool has(const QString& name) const { return m_names.contains(name); }
  // Whether a module's qmldir was read: the module was imported.
  bool imported(const QString& module) const {
    for (const QString& path : m_modules)
      if (path.endsWith("/" + module + "/qmldir")) return true;
    return false;
  }
  QSet<QString> m_names;
  QSet<QString> m_modules;
};

class LazyPagesWindow : public WalletWindow {
 protected:
  LazyPagesWindow() : WalletWindow("veltrix-lazy-pages", "0x" + std::string(64, 'c'), "lazy-pages-test") {}

  void addContextProperties(QQmlContext& context) override {
    WalletWindow::addContextProperties(context);
    context.engine()->addUrlInterceptor(&m_loaded);
  }
  void beforeWindow() override { m_module->setActiveSectionById(m_self); }
  void TearDown() override {
    if (m_window) m_window->engine()->removeUrlInterceptor(&m_loaded);
    WalletWindow::TearDown();
  }

  LoadedFiles m_loaded;
};

TEST_F(LazyPagesWindow, PagesAndDialogsLoadTheirFilesAtTheirFirstShowing) {
  ASSERT_NE(waitFor("chatSectionLoader"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return item("chatSectionLoader")->property("item").value<QObject*>() != nullptr; }));
  ASSERT_TRUE(m_loaded.has("MainView.qml"));
  ASSERT_TRUE(m_loaded.has("ChatSectionView.qml"));
  for (const char* file : {"WalletPage.qml", "BrowserView.qml", "SettingsPage.qml", "CommunitiesPortal.qml",
                           "MarketView.qml", "QrScannerView.qml", "AppSearchPopup.qml", "AuthenticationDialog.qml",
                           "OpenCommunityByKey.qml", "CommunityMembersView.qml", "CommunityMetricsView.qml",
                           "TokenPermissionsView.qml", "CommunityTokensPage.qml"})
    EXPECT_FALSE(m_loaded.has(file)) << file << " was loaded with Messages shown";
  EXPECT_EQ(item("walletPage"), nullptr);
  EXPECT_FALSE(m_loaded.imported("QtQuick/Dialogs")) << "the dialogs' module was imported with Messages shown";
  ASSERT_NE(item("attachButton"), nullptr) << "the composer's buttons are made";
  EXPECT_EQ(m_window->rootObject()->findChild<QObject*>("stickersPicker"), nullptr) << "a sticker picker was made";

  ASSERT_NE(item("homePage"), nullptr);
  EXPECT_EQ(item("homeRecentChats"), nullptr) << "the Home Page made its lists unseen";
  m_module->setActiveSectionById("homePage");
  EXPECT_TRUE(runEventsUntil([&] { return item("homeRecentChats") != nullptr && item("homeAccounts") != nullptr; }));

  m_module->setActiveSectionById("wallet");
  ASSERT_NE(waitFor("walletPageLoader"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return item("walletPageLoader")->property("item").value<QObject*>() != nullptr; }));
  EXPECT_TRUE(m_loaded.has("WalletPage.qml"));
  EXPECT_FALSE(m_loaded.has("SettingsPage.qml"));

  m_module->setActiveSectionById("profileSettings");
  ASSERT_NE(waitFor("settingsPageLoader"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return item("settingsPageLoader")->property("item").value<QObject*>() != nullptr; }));
  EXPECT_TRUE(m_loaded.has("SettingsPage.qml"));
  // Left, the wallet's page goes as before; back, it is made again with its views.
  ASSERT_TRUE(runEventsUntil([&] { return item("walletPageLoader")->property("item").value<QObject*>() == nullptr; }));
  m_module->setActiveSectionById("wallet");
  ASSERT_TRUE(runEventsUntil([&] { return item("walletPageLoader")->property("item").value<QObject*>() != nullptr; }));
  QObject* page = item("walletPageLoader")->property("item").value<QObject*>();
  EXPECT_EQ(page->property("walletSection").value<QObject*>(), m_window->rootContext()->contextProperty("walletSection").value<QObject*>());
}

// With the Wallet the section the window opens on, the window is made without its page,
// which is made over the frames that follow (the window's first frame waits for none of
// it) and then shows with its views; shown again later, the page is there at once, in the
// call that shows the section.
class WalletFirstWindow : public LazyPagesWindow {
 protected:
  void beforeWindow() override { m_module->setActiveSectionById("wallet"); }
  void addContextProperties(QQmlContext& context) override {
    LazyPagesWindow::addContextProperties(context);
    QObject::connect(m_window.get(), &QQuickView::statusChanged, [this](QQuickView::Status status) {
      if (status != QQuickView::Ready) return;
      QQuickItem* loader = item("walletPageLoader");
      m_loaderAtMaking = loader != nullptr;
      m_pageAtMaking = loader && loader->property("item").value<QObject*>() != nullptr;
    });
  }
  bool m_loaderAtMaking = false;
  bool m_pageAtMaking = true;
};

TEST_F(WalletFirstWindow, TheSectionShownFirstIsMadeAfterTheWindowAndALaterShowingAtOnce) {
  EXPECT_TRUE(m_loaderAtMaking);
  EXPECT_FALSE(m_pageAtMaking) << "the wallet's page was made within the window's making";
  ASSERT_TRUE(runEventsUntil([&] { return item("walletPageLoader")->property("item").value<QObject*>() != nullptr; }));
  EXPECT_NE(waitFor("walletPage"), nullptr);
  QObject* page = item("walletPageLoader")->property("item").value<QObject*>();
  EXPECT_EQ(page->property("walletSection").value<QObject*>(),
            m_window->rootContext()->contextProperty("walletSection").value<QObject*>());
  m_module->setActiveSectionById("profileSettings");
  ASSERT_TRUE(runEventsUntil([&] { return item("walletPageLoader")->property("item").value<QObject*>() == nullptr; }));
  m_module->setActiveSectionById("wallet");
  EXPECT_NE(item("walletPageLoader")->property("item").value<QObject*>(), nullptr)
      << "the wallet's page shown later was not made at once";
  EXPECT_NE(waitFor("walletPage"), nullptr);
}

}  // namespace
