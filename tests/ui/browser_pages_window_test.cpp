// The Browser section's pages in a logged-in window on the local backend, with the web
// engine: a loopback page opened from the address bar in a tab, a second tab and Ctrl+W,
// a page out of sight (another tab, another section) frozen and woken as it was,
// addresses of other schemes refused with a banner (typed, or asked for by the page),
// a page's window opened as a tab, its notification request refused, a download asking
// first and, when kept, landing whole in the downloads folder, and the wallet's
// provider: the account request asks once, Allow grants "web3" for the view's origin
// (scheme, host and port) and the page reads account 1 and chain 1, while a page of the
// same host on another port gets no account and is asked anew; Withdraw on the permissions page leaves it no
// account; another account, picked in the current-account menu, is not the page's until
// the page asks and the user allows. The star's dialog adds, changes and removes the
// page's bookmark, saving only web addresses. And in the whole program: after a page, a
// collectible's picture and a restart on a data folder opened to others, nothing under
// the folder is open to them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQmlContext>
#include <QStandardPaths>
#include <QQuickItem>
#include <QTest>

#include <QStringList>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/rpc/rpc_core.h"
#include "modules/browser_section/bookmarks/module.h"
#include "modules/browser_section/bookmarks/view.h"
#include "modules/browser_section/current_account/module.h"
#include "modules/browser_section/dapps/module.h"
#include "modules/browser_section/module.h"
#include "modules/browser_section/provider/provider.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/test_dapp_server.h"
#include "platform/backend/veltrix_backend.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"
#include "tests/support/eventually.h"
#include "tests/support/local_http_server.h"
#include "tests/ui/program_window.h"
#include "tests/ui/wallet_window_fixture.h"

namespace {

using namespace ui_test;

const std::string kSecondAccount = "0x" + std::string(40, '5');

// The test dapp: each call's outcome goes into the title, where the test reads it.
const QByteArray kDappPage = R"HTML(<!doctype html>
<html><head><title>Loopback dapp</title>
<script>
function show(label, value) { document.title = label + " " + JSON.stringify(value); }
function call(method) {
  window.ethereum.request({ method: method, params: [] }).then(
    function (result) { show(method, result); },
    function (error) { show(method, { code: error.code, message: error.message }); });
}
function notify() {
  Notification.requestPermission().then(function (answer) { show("notification", answer); });
}
</script></head>
<body><h1>Loopback dapp</h1><p>A page served on 127.0.0.1 for the browser's tests.</p></body></html>)HTML";

const QByteArray kOtherPage = R"HTML(<!doctype html>
<html><head><title>Second page</title></head><body><p>Second</p></body></html>)HTML";

class BrowserPagesWindow : public WalletWindow {
 protected:
  BrowserPagesWindow() : WalletWindow("veltrix-browser-pages-ui", "0x" + std::string(64, 'b'), "browser-pages-ui") {}

  std::vector<const char*> walletViews() const override {
    return {"walletSection",  "walletSectionOverview",         "walletSectionAccounts", "browserSection",
            "bookmarkModule", "dappPermissionsModule", "browserSectionCurrentAccount", "dappProvider"};
  }
  void beforeStart() override {
    WalletWindow::beforeStart();
    // A second wallet account of the profile keypair, for the switch.
    local_backend::ProfileDb& profile = local_backend::Backend::instance().activeProfile();
    local_backend::KeypairStore(profile.db())
        .putAccount(nlohmann::ordered_json{{"address", kSecondAccount}, {"mixedcase-address", kSecondAccount},
                                           {"key-uid", m_keyUid}, {"name", "Account 2"}, {"chat", false},
                                           {"wallet", false}, {"type", "generated"}, {"path", "m/44'/60'/0'/0/1"},
                                           {"colorId", "purple"}, {"operable", "fully"}, {"position", 1},
                                           {"hidden", false}, {"emoji", ""}, {"removed", false}, {"createdAt", 2}});
  }
  void addServices(main_module::Services& services) override {
    WalletWindow::addServices(services);
    m_bookmarks = std::make_shared<bookmarks::Service>(m_events);
    services.bookmarks = m_bookmarks;
    services.dappPermissions = std::make_shared<dapp_permissions::Service>();
  }
  void beforeWindow() override { m_bookmarks->init(); }
  void SetUp() override {
    m_server.route("/dapp.html", test_http::LocalHttpServer::reply("HTTP/1.1 200 OK", "Content-Type: text/html\r\n", kDappPage));
    m_server.route("/second.html", test_http::LocalHttpServer::reply("HTTP/1.1 200 OK", "Content-Type: text/html\r\n", kOtherPage));
    WalletWindow::SetUp();
    if (HasFatalFailure()) return;
    m_module->setActiveSectionById("browser");
    ASSERT_NE(waitFor("addressField"), nullptr);
  }

  void TearDown() override {
    // The web engine lets go of the profile's storage on its own threads after the
    // window's pages and profile are gone; the data folder is removed only once it has
    // (its temporary files gone, and none new for a few rounds).
    const QString storage = m_module && m_module->browserSection() && section().dappProvider()
                                ? section().dappProvider()->getStoragePath()
                                : QString();
    m_window.reset();
    if (!storage.isEmpty()) {
      int quiet = 0;
      runEventsUntil([&] {
        const bool busy = !QDir(storage + "/storage").entryList({".org.chromium.*"}, QDir::Files | QDir::Hidden).isEmpty();
        quiet = busy ? 0 : quiet + 1;
        if (quiet < 5) QTest::qWait(50);
        return quiet >= 5;
      });
    }
    WalletWindow::TearDown();
  }

  browser_section::Module& section() { return *m_module->browserSection(); }
  QQuickItem* browserView() {
    QQuickItem* field = item("addressField");
    QQuickItem* view = field;
    while (view && !view->property("tabCount").isValid()) view = view->parentItem();
    return view;
  }
  int tabCount() { return browserView()->property("tabCount").toInt(); }
  QObject* page(int tab) { return item("webPage_" + QString::number(tab)); }
  QString title(int tab) {
    QObject* shown = page(tab);
    return shown ? shown->property("title").toString() : QString();
  }
  bool loaded(int tab, const QString& expectedTitle) {
    QObject* shown = page(tab);
    return shown && !shown->property("loading").toBool() && shown->property("title").toString() == expectedTitle;
  }
  void runScript(int tab, const QString& script) {
    QObject* shown = page(tab);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(shown, "runJavaScript", Q_ARG(QString, script)));
  }
  // Types into the address bar and presses Enter.
  void go(const QString& address) {
    QTest::keyClick(m_window.get(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_EVENTUALLY(item("addressField")->hasActiveFocus());
    typeInto("addressField", address);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
  }
  void openDapp() {
    go(m_server.url("/dapp.html"));
    ASSERT_EVENTUALLY(loaded(0, "Loopback dapp"));
  }
  QString bannerText() {
    QQuickItem* text = item("browserBannerText");
    return text && item("browserBanner")->isVisible() ? text->property("text").toString() : QString();
  }
  bool granted(const std::string& address) {
    return section().dappsModule()->hasPermission("http://127.0.0.1:" + std::to_string(m_server.port()), address, "web3");
  }

  // The bookmarks bar's entries as "name|url", in the bar's order.
  QStringList barEntries() {
    QStringList entries;
    for (int row = 0; QQuickItem* mark = item("bookmarksBarItem_" + QString::number(row)); ++row)
      entries << mark->property("name").toString() + "|" + mark->property("url").toString();
    return entries;
  }
  QQuickItem* openBookmarkDialog() {
    click(waitFor("bookmarkPageButton"));
    QQuickItem* name = waitFor("bookmarkDialogNameField");
    if (name) EXPECT_TRUE(runEventsUntil([&] { return name->hasActiveFocus(); }));
    return name;
  }
  // The backend's bookmarks as "name|url", deletion markers left out.
  QStringList storedBookmarks() {
    QStringList entries;
    for (const auto& mark : callPrivateRPC("browsers_getBookmarks", nlohmann::ordered_json::array()).result)
      if (!mark.value("removed", false))
        entries << QString::fromStdString(mark.value("name", std::string()) + "|" + mark.value("url", std::string()));
    return entries;
  }
  QString star() { return item("bookmarkPageButton")->property("glyph").toString(); }
  bool dialogOpen() {
    QQuickItem* name = item("bookmarkDialogNameField");
    return name && name->isVisible();
  }

  test_http::LocalHttpServer m_server;
  std::shared_ptr<bookmarks::Service> m_bookmarks;
};

// A dapp that never connected asks for a signature: the connector refuses it before
// the wallet sees it, and the dapp's own page (the local backend's test dapp, opened
// in a tab) lists the refusal.
TEST_F(BrowserPagesWindow, TheDappsPageShowsTheRefusalOfARequestWithoutAPermission) {
  const QString dapp = QString::fromStdString(local_backend::test_dapp::url());
  ASSERT_FALSE(dapp.isEmpty());
  auto& backend = local_backend::Backend::instance();
  ASSERT_TRUE(backend.runAction(backend.generation(), nlohmann::ordered_json{{"do", "dappSign"},
                                                                             {"url", "https://never-connected.example"},
                                                                             {"requestId", "never-connected-sign"}}));
  go(dapp);
  ASSERT_EVENTUALLY(loaded(0, "Test dapp")) << dapp.toStdString() << " " << title(0).toStdString() << " " << page(0)->property("url").toString().toStdString();
  runScript(0, "document.title = document.getElementById('answers').innerText");
  ASSERT_EVENTUALLY(title(0).contains("never-connected-sign: refused the dapp holds no permission"));
  shot("dapp-page-refused");
}

// The star asks before it keeps anything: the page's title and address stand in the
// dialog, Enter saves them, and the bar shows the bookmark. On a bookmarked page the star
// is filled and opens the bookmark to change or remove it; Escape changes nothing.
TEST_F(BrowserPagesWindow, TheStarOpensTheBookmarkDialog) {
  openDapp();
  const QString dapp = m_server.url("/dapp.html");
  EXPECT_EQ(star(), QString::fromUtf8("\u2606"));
  QQuickItem* name = openBookmarkDialog();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("text").toString(), "Loopback dapp");
  EXPECT_EQ(item("bookmarkDialogUrlField")->property("text").toString(), dapp);
  // A page not bookmarked yet has nothing to remove.
  EXPECT_FALSE(item("bookmarkDialogRemoveButton")->isVisible());
  shot("browser-bookmark-dialog-add");
  name->setProperty("text", "Dapp <i>one</i>");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(barEntries() == QStringList{"Dapp <i>one</i>|" + dapp});
  ASSERT_EVENTUALLY(!dialogOpen());
  ASSERT_EVENTUALLY(star() == QString::fromUtf8("\u2605"));
  // Kept by the backend, not only shown.
  EXPECT_EQ(storedBookmarks(), QStringList{"Dapp <i>one</i>|" + dapp});

  // Escape gives up a change.
  name = openBookmarkDialog();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("text").toString(), "Dapp <i>one</i>");
  EXPECT_TRUE(item("bookmarkDialogRemoveButton")->isVisible());
  name->setProperty("text", "Not kept");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!dialogOpen());
  EXPECT_EQ(barEntries(), QStringList{"Dapp <i>one</i>|" + dapp});

  // Remove deletes it: the bar empties and the star is hollow again.
  ASSERT_NE(openBookmarkDialog(), nullptr);
  shot("browser-bookmark-dialog-edit");
  click(waitFor("bookmarkDialogRemoveButton"));
  ASSERT_EVENTUALLY(barEntries().isEmpty());
  ASSERT_EVENTUALLY(star() == QString::fromUtf8("\u2606"));
  EXPECT_TRUE(storedBookmarks().isEmpty());
}

// The dialog saves only an http or https address that no other bookmark has; a new
// address and name replace the bookmark's, and Cancel changes nothing.
TEST_F(BrowserPagesWindow, TheBookmarkDialogSavesOnlyAWebAddressOfItsOwn) {
  const QString other = m_server.url("/second.html");
  section().bookmarksModule()->view()->addBookmark(other, "Second");
  openDapp();
  ASSERT_EVENTUALLY(barEntries() == QStringList{"Second|" + other});
  const QString dapp = m_server.url("/dapp.html");
  ASSERT_NE(openBookmarkDialog(), nullptr);
  click(waitFor("bookmarkDialogSaveButton"));
  ASSERT_EVENTUALLY(barEntries().contains("Loopback dapp|" + dapp));

  ASSERT_NE(openBookmarkDialog(), nullptr);
  struct Case {
    QString url;
    bool saves;
  };
  const Case cases[] = {{"javascript:alert(1)", false},
                        {"file:///etc/hostname", false},
                        {"data:text/html,<p>x</p>", false},
                        {"https://", false},
                        {"https://exa mple.org/", false},
                        {"", false},
                        {other, false},  // the other bookmark's
                        {dapp, true},    // its own
                        {"HTTPS://docs.example.org/a?b=1#c", true},
                        {"http://127.0.0.1:8080/", true}};
  for (const Case& c : cases) {
    typeInto("bookmarkDialogUrlField", c.url);
    ASSERT_EVENTUALLY(item("bookmarkDialogSaveButton")->isEnabled() == c.saves) << c.url.toStdString();
    EXPECT_EQ(drawn("bookmarkDialogUrlError"), !c.saves) << c.url.toStdString();
  }
  typeInto("bookmarkDialogUrlField", "javascript:alert(1)");
  // Enter does not save what Save would not.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  shot("browser-bookmark-dialog-refused");
  EXPECT_TRUE(dialogOpen());
  click(waitFor("bookmarkDialogCancelButton"));
  ASSERT_EVENTUALLY(!dialogOpen());
  EXPECT_TRUE(barEntries().contains("Loopback dapp|" + dapp));

  // A new address and name: the bookmark moves, the other stays, the page has none now.
  QQuickItem* name = openBookmarkDialog();
  ASSERT_NE(name, nullptr);
  name->setProperty("text", "Docs");
  typeInto("bookmarkDialogUrlField", "https://docs.example.org/start");
  click(waitFor("bookmarkDialogSaveButton"));
  ASSERT_EVENTUALLY(barEntries().contains("Docs|https://docs.example.org/start"));
  EXPECT_FALSE(barEntries().contains("Loopback dapp|" + dapp));
  EXPECT_TRUE(barEntries().contains("Second|" + other));
  EXPECT_EQ(storedBookmarks().size(), 2);
  EXPECT_TRUE(storedBookmarks().contains("Docs|https://docs.example.org/start"));
  ASSERT_EVENTUALLY(star() == QString::fromUtf8("\u2606"));
}

TEST_F(BrowserPagesWindow, TabsOpenALoopbackPageAndCtrlWClosesOne) {
  EXPECT_EQ(tabCount(), 1);
  openDapp();
  // The tab's title is the page's, shown as plain text.
  ASSERT_EVENTUALLY(item("browserTab_0")->property("title").toString() == "Loopback dapp");
  shot("browser-loopback-page");

  QTest::keyClick(m_window.get(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_EVENTUALLY(tabCount() == 2);
  go(m_server.url("/second.html"));
  ASSERT_EVENTUALLY(loaded(1, "Second page"));
  // The first tab kept its page.
  EXPECT_EQ(title(0), "Loopback dapp");

  QTest::keyClick(m_window.get(), Qt::Key_W, Qt::ControlModifier);
  ASSERT_EVENTUALLY(tabCount() == 1);
  EXPECT_EQ(title(0), "Loopback dapp");
  ASSERT_EVENTUALLY(item("addressField")->property("text").toString() == m_server.url("/dapp.html"));
}

// A page out of sight is frozen, not discarded: behind another tab, or with the Browser
// behind another section, it runs nothing and draws nothing; back in sight it is active
// again with the page as it was (a page thrown away and loaded anew would have lost the
// title its script wrote).
TEST_F(BrowserPagesWindow, APageOutOfSightIsFrozenAndBackInSightActiveAsItWas) {
  const int active = static_cast<int>(QWebEnginePage::LifecycleState::Active);
  const int frozen = static_cast<int>(QWebEnginePage::LifecycleState::Frozen);
  const auto state = [&](int tab) { return page(tab) ? page(tab)->property("lifecycleState").toInt() : -1; };
  openDapp();
  runScript(0, "document.title = 'written by the page'");
  ASSERT_EVENTUALLY(title(0) == "written by the page");
  EXPECT_EQ(state(0), active);

  QTest::keyClick(m_window.get(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_EVENTUALLY(tabCount() == 2);
  go(m_server.url("/second.html"));
  ASSERT_EVENTUALLY(loaded(1, "Second page"));
  ASSERT_EVENTUALLY(state(0) == frozen);
  EXPECT_EQ(state(1), active);

  m_module->setActiveSectionById("wallet");
  ASSERT_EVENTUALLY(state(1) == frozen);
  EXPECT_EQ(state(0), frozen);

  // Back in the Browser only the current tab's page wakes.
  m_module->setActiveSectionById("browser");
  ASSERT_EVENTUALLY(state(1) == active);
  EXPECT_EQ(state(0), frozen);
  EXPECT_EQ(title(1), "Second page");
  EXPECT_EQ(item("addressField")->property("text").toString(), m_server.url("/second.html"));

  click(waitFor("browserTab_0"));
  ASSERT_EVENTUALLY(state(0) == active);
  ASSERT_EVENTUALLY(state(1) == frozen);
  ASSERT_EVENTUALLY(item("addressField")->property("text").toString() == m_server.url("/dapp.html"));
  EXPECT_EQ(title(0), "written by the page");
  // Its scripts run again.
  runScript(0, "document.title = 'awake'");
  ASSERT_EVENTUALLY(title(0) == "awake");
}

TEST_F(BrowserPagesWindow, OnlyHttpAndHttpsOpen) {
  go("javascript:alert(1)");
  ASSERT_EVENTUALLY(bannerText().contains("javascript:alert(1)"));
  // Nothing was opened: the tab still shows its start page.
  EXPECT_EQ(page(0), nullptr);

  openDapp();
  EXPECT_EQ(bannerText(), "");
  // The page asks for a window of another scheme: refused, no tab opens, the page stays.
  runScript(0, "window.open('about:blank')");
  ASSERT_EVENTUALLY(bannerText().contains("about:blank"));
  EXPECT_EQ(tabCount(), 1);
  EXPECT_EQ(page(0)->property("url").toString(), m_server.url("/dapp.html"));
  // A file the page links to does not open either.
  runScript(0, "location.href = 'file:///etc/hostname'; setTimeout(function () { document.title = 'stayed'; }, 300)");
  ASSERT_EVENTUALLY(title(0) == "stayed");
  EXPECT_EQ(page(0)->property("url").toString(), m_server.url("/dapp.html"));
  go("data:text/html,<p>x</p>");
  ASSERT_EVENTUALLY(bannerText().contains("data:text/html"));
  EXPECT_EQ(page(0)->property("url").toString(), m_server.url("/dapp.html"));
}

TEST_F(BrowserPagesWindow, APageWindowOpensAsATabAndNotificationsAreRefused) {
  openDapp();
  runScript(0, "notify()");
  ASSERT_EVENTUALLY(title(0) == "notification \"denied\"");
  runScript(0, "window.open('" + m_server.url("/second.html") + "')");
  ASSERT_EVENTUALLY(tabCount() == 2);
  ASSERT_EVENTUALLY(loaded(1, "Second page"));
}

// A page that goes elsewhere by itself shows its new address in the address bar, unless
// the bar has the keyboard: what the user is typing there stays.
TEST_F(BrowserPagesWindow, TheAddressBarFollowsThePagesOwnMovesButNotWhileTheUserTypes) {
  openDapp();
  typeInto("addressField", "example.org/half-typed");
  runScript(0, "location.href = '" + m_server.url("/second.html") + "'");
  ASSERT_EVENTUALLY(loaded(0, "Second page"));
  EXPECT_EQ(item("addressField")->property("text").toString(), "example.org/half-typed");

  item("webPage_0")->forceActiveFocus();
  ASSERT_FALSE(item("addressField")->hasActiveFocus());
  runScript(0, "location.href = '" + m_server.url("/dapp.html") + "'");
  ASSERT_EVENTUALLY(loaded(0, "Loopback dapp"));
  ASSERT_EVENTUALLY(item("addressField")->property("text").toString() == m_server.url("/dapp.html"));
}

TEST_F(BrowserPagesWindow, ADownloadAsksFirst) {
  m_server.route("/report.csv", test_http::LocalHttpServer::reply(
                                    "HTTP/1.1 200 OK",
                                    "Content-Type: text/csv\r\nContent-Disposition: attachment; filename=report.csv\r\n",
                                    "a,b\n1,2\n"));
  openDapp();
  runScript(0, "location.href = '/report.csv'");
  QQuickItem* cancel = waitFor("downloadCancelButton");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(item("downloadQuestion")->property("text").toString().contains("report.csv"));
  // Until answered the file waits in the held folder, never in the downloads folder.
  const QString held = section().dappProvider()->getHeldDownloadsFolder();
  ASSERT_FALSE(held.isEmpty());
  EXPECT_FALSE(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/report.csv"));
  click(cancel);
  ASSERT_EVENTUALLY(!item("downloadCancelButton") || !item("downloadCancelButton")->isVisible());
  // Refused: nothing of it is left anywhere.
  ASSERT_EVENTUALLY(QDir(held).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/report.csv"));
  // The page stays where it was.
  EXPECT_EQ(page(0)->property("url").toString(), m_server.url("/dapp.html"));
}

// The same window with the user's downloads folder in a folder of the test's own: the
// desktop's folders are named in the user's config folder, which is moved here before
// the browser section is made.
class BrowserDownloadsWindow : public BrowserPagesWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    m_formerConfigHome = qgetenv("XDG_CONFIG_HOME");
    const QString config = m_home.filePath("config");
    ASSERT_TRUE(QDir().mkpath(config));
    QFile dirs(config + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOWNLOAD_DIR=\"" + m_home.filePath("downloads").toUtf8() + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), m_home.filePath("downloads"));
    BrowserPagesWindow::SetUp();
  }
  void TearDown() override {
    BrowserPagesWindow::TearDown();
    if (m_formerConfigHome.isNull())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", m_formerConfigHome);
  }
  QString downloads() const { return m_home.filePath("downloads"); }

 private:
  QTemporaryDir m_home;
  QByteArray m_formerConfigHome;
};

TEST_F(BrowserDownloadsWindow, ADownloadKeptLandsInTheDownloadsFolderWholeAndASecondBesideIt) {
  m_server.route("/report.csv", test_http::LocalHttpServer::reply(
                                    "HTTP/1.1 200 OK",
                                    "Content-Type: text/csv\r\nContent-Disposition: attachment; filename=report.csv\r\n",
                                    "a,b\n1,2\n"));
  openDapp();
  const QString held = section().dappProvider()->getHeldDownloadsFolder();
  ASSERT_FALSE(held.isEmpty());
  const auto readAll = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QString first = downloads() + "/report.csv";
  const QString second = downloads() + "/report (2).csv";
  for (const QString& expected : {first, second}) {
    runScript(0, "location.href = '/report.csv'");
    QQuickItem* save = waitFor("downloadSaveButton");
    ASSERT_NE(save, nullptr);
    ASSERT_EVENTUALLY(save->isVisible() && save->isEnabled());
    click(save);
    // Kept: the whole file in the downloads folder, nothing left in the held one; a
    // second of the same name goes beside the first, which stays as it was.
    ASSERT_EVENTUALLY(readAll(expected) == "a,b\n1,2\n");
    ASSERT_EVENTUALLY(QDir(held).entryList(QDir::Files).isEmpty());
    ASSERT_EVENTUALLY(!item("downloadSaveButton") || !item("downloadSaveButton")->isVisible());
  }
  EXPECT_EQ(readAll(first), "a,b\n1,2\n");
  EXPECT_EQ(page(0)->property("url").toString(), m_server.url("/dapp.html"));
}

TEST_F(BrowserPagesWindow, TheAccountRequestAsksThenThePageReadsAccountAndChain) {
  openDapp();
  runScript(0, "call('eth_accounts')");
  ASSERT_EVENTUALLY(title(0) == "eth_accounts []");

  runScript(0, "call('eth_requestAccounts')");
  QQuickItem* allow = waitFor("connectAllowButton");
  ASSERT_NE(allow, nullptr);
  // The question names the view's host and the account.
  EXPECT_TRUE(item("connectQuestion")->property("text").toString().contains("127.0.0.1"));
  EXPECT_TRUE(item("connectQuestion")->property("text").toString().contains(QString::fromStdString(kWalletDefault)));
  shot("browser-connect-question");
  click(allow);
  ASSERT_EVENTUALLY(title(0) == QString("eth_requestAccounts [\"%1\"]").arg(QString::fromStdString(kWalletDefault)));
  EXPECT_TRUE(granted(kWalletDefault));

  runScript(0, "call('eth_chainId')");
  ASSERT_EVENTUALLY(title(0) == "eth_chainId \"0x1\"");
  runScript(0, "call('eth_accounts')");
  ASSERT_EVENTUALLY(title(0) == QString("eth_accounts [\"%1\"]").arg(QString::fromStdString(kWalletDefault)));
  runScript(0, "call('eth_sendTransaction')");
  ASSERT_EVENTUALLY(title(0) == "eth_sendTransaction {\"code\":4200,\"message\":\"Unsupported method\"}");

  // Asked once: a second request is answered without a question.
  runScript(0, "call('eth_requestAccounts')");
  ASSERT_EVENTUALLY(title(0) == QString("eth_requestAccounts [\"%1\"]").arg(QString::fromStdString(kWalletDefault)));
  EXPECT_FALSE(item("connectAllowButton") && item("connectAllowButton")->isVisible());
}

// Allowed on one port of 127.0.0.1, the grant is that origin's: the same page on
// another port reads no account and asks, with the question naming its own origin.
TEST_F(BrowserPagesWindow, AGrantHoldsForItsOriginAloneNotForAnotherPort) {
  openDapp();
  runScript(0, "call('eth_requestAccounts')");
  click(waitFor("connectAllowButton"));
  ASSERT_EVENTUALLY(title(0) == QString("eth_requestAccounts [\"%1\"]").arg(QString::fromStdString(kWalletDefault)));
  EXPECT_TRUE(granted(kWalletDefault));

  test_http::LocalHttpServer other;
  other.route("/dapp.html", test_http::LocalHttpServer::reply("HTTP/1.1 200 OK", "Content-Type: text/html\r\n", kDappPage));
  ASSERT_NE(other.port(), m_server.port());
  go(other.url("/dapp.html"));
  ASSERT_EVENTUALLY(page(0)->property("url").toString() == other.url("/dapp.html") && loaded(0, "Loopback dapp"));
  runScript(0, "call('eth_accounts')");
  ASSERT_EVENTUALLY(title(0) == "eth_accounts []");
  runScript(0, "call('eth_requestAccounts')");
  QQuickItem* deny = waitFor("connectDenyButton");
  ASSERT_NE(deny, nullptr);
  EXPECT_TRUE(item("connectQuestion")->property("text").toString().contains(
      QString("http://127.0.0.1:%1").arg(other.port())));
  shot("browser-other-port-asks");
  click(deny);
  ASSERT_EVENTUALLY(title(0) == "eth_requestAccounts {\"code\":4001,\"message\":\"User rejected the request\"}");
  EXPECT_TRUE(granted(kWalletDefault));
}

TEST_F(BrowserPagesWindow, DenyingGivesThePageNoAccount) {
  openDapp();
  runScript(0, "call('eth_requestAccounts')");
  QQuickItem* deny = waitFor("connectDenyButton");
  ASSERT_NE(deny, nullptr);
  // A page raises the question whenever it likes: Enter then refuses, never grants.
  ASSERT_EVENTUALLY(deny->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(title(0) == "eth_requestAccounts {\"code\":4001,\"message\":\"User rejected the request\"}");
  EXPECT_FALSE(granted(kWalletDefault));
}

TEST_F(BrowserPagesWindow, WithdrawOnThePermissionsPageLeavesThePageNoAccount) {
  openDapp();
  runScript(0, "call('eth_requestAccounts')");
  click(waitFor("connectAllowButton"));
  ASSERT_EVENTUALLY(granted(kWalletDefault));

  // A new tab shows the start page with the connected dapps.
  click(waitFor("newTabButton"));
  ASSERT_EVENTUALLY(tabCount() == 2);
  QQuickItem* withdraw = waitFor("withdrawButton_0_0");
  ASSERT_NE(withdraw, nullptr);
  shot("browser-permissions");
  click(withdraw);
  ASSERT_EVENTUALLY(!granted(kWalletDefault));

  click(waitFor("browserTab_0"));
  runScript(0, "call('eth_accounts')");
  ASSERT_EVENTUALLY(title(0) == "eth_accounts []");
}

TEST_F(BrowserPagesWindow, SwitchingTheAccountChangesWhatThePageReads) {
  openDapp();
  runScript(0, "call('eth_requestAccounts')");
  click(waitFor("connectAllowButton"));
  ASSERT_EVENTUALLY(granted(kWalletDefault));
  runScript(0, "call('eth_accounts')");
  ASSERT_EVENTUALLY(title(0) == QString("eth_accounts [\"%1\"]").arg(QString::fromStdString(kWalletDefault)));

  // The switch through the current-account menu of a new tab's start page.
  QTest::keyClick(m_window.get(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_EVENTUALLY(tabCount() == 2);
  ASSERT_EVENTUALLY(drawn("currentAccountAddress"));
  ASSERT_EVENTUALLY(item("currentAccountAddress")->property("text").toString() == QString::fromStdString(kWalletDefault));
  QQuickItem* switchButton = waitFor("switchAccountButton");
  ASSERT_NE(switchButton, nullptr);
  click(switchButton);
  QObject* menu = switchButton->findChild<QObject*>("switchAccountMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_EVENTUALLY(menu->property("opened").toBool());
  // Every account of the wallet is offered, by name.
  ASSERT_NE(waitFor("switchAccountItem_1"), nullptr);
  EXPECT_EQ(item("switchAccountItem_1")->property("text").toString(), "Account 2");
  shot("browser-switch-account-menu");
  pickFromOpeningMenu(menu, "switchAccountItem_1");
  auto* current = section().currentAccountModule()->view();
  ASSERT_EVENTUALLY(current->address() == QString::fromStdString(kSecondAccount));
  ASSERT_EVENTUALLY(item("currentAccountName")->property("text").toString() == "Account 2");
  EXPECT_EQ(item("currentAccountAddress")->property("text").toString(), QString::fromStdString(kSecondAccount));
  QTest::keyClick(m_window.get(), Qt::Key_W, Qt::ControlModifier);
  ASSERT_EVENTUALLY(tabCount() == 1);
  runScript(0, "call('eth_accounts')");
  ASSERT_EVENTUALLY(title(0) == "eth_accounts []");

  // The other account is asked for anew.
  runScript(0, "call('eth_requestAccounts')");
  click(waitFor("connectAllowButton"));
  ASSERT_EVENTUALLY(title(0) == QString("eth_requestAccounts [\"%1\"]").arg(QString::fromStdString(kSecondAccount)));
  EXPECT_TRUE(granted(kSecondAccount));
}

// The whole program on a data folder of its own: what a page and a collectible's
// picture leave there is the owner's alone, also after a restart on a folder that
// `chmod -R go+rX` opened.
class OwnerOnlyDataWalk : public ProgramWindow {
 protected:
  void SetUp() override {
    m_server.route("/page.html", test_http::LocalHttpServer::reply("HTTP/1.1 200 OK", "Content-Type: text/html\r\n", kOtherPage));
    ProgramWindow::SetUp();
  }
  // A page opened in the browser, then the wallet's collectibles with a picture shown.
  void visitAPageAndAPicture() {
    click(waitFor("sectionButton_browser"));
    ASSERT_NE(waitFor("addressField"), nullptr);
    typeKeys("addressField", m_server.url("/page.html"));
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(until([&] {
      QQuickItem* page = item("webPage_0");
      return page && !page->property("loading").toBool() && page->property("title").toString() == "Second page";
    }, 30000));
    openWallet();
    click(waitFor("walletTabCollectibles"));
    ASSERT_TRUE(until([&] { return shownPicture(window()->contentItem()); }, 30000));
  }
  // The walk passes through the web page's view, whose items the web engine makes in code
  // built without type information; the undefined-behaviour sanitizer's type check cannot
  // read them (as in findItem).
  __attribute__((no_sanitize("vptr"))) static bool shownPicture(QQuickItem* at) {
    if (at->objectName().startsWith("collectibleImage_") && at->isVisible()) return true;
    for (QQuickItem* child : at->childItems())
      if (shownPicture(child)) return true;
    return false;
  }
  static unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  // Every entry below the folder; the folder itself is the test's.
  static QStringList entriesBelow(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entries << it.next();
    return entries;
  }
  test_http::LocalHttpServer m_server;
};

TEST_F(OwnerOnlyDataWalk, AfterAPageAPictureAndARestartOnAnOpenedFolderNothingIsOpenToOthers) {
  // Under a umask that opens new files to everyone, as many users have.
  struct Umask {
    mode_t before = ::umask(022);
    ~Umask() { ::umask(before); }
  } openUmask;
  start();
  createProfile();
  visitAPageAndAPicture();
  if (HasFatalFailure()) return;
  stop();
  // chmod -R go+rX
  QStringList opened;
  for (const QString& path : entriesBelow(m_data.path())) {
    if (QFileInfo(path).isSymLink()) continue;
    const unsigned mode = modeOf(path);
    const unsigned readable = 044 | (QFileInfo(path).isDir() || (mode & 0111) != 0 ? 011 : 0);
    if (::chmod(QFile::encodeName(path).constData(), mode | readable) == 0 && (mode | readable) != mode) opened << path;
  }
  ASSERT_FALSE(opened.isEmpty());
  // The backend lives on in this process; a new process starts it on no folder at all:
  // it is started on another folder first, so that the next start takes the data
  // folder as a new process does.
  {
    QTemporaryDir elsewhere;
    std::string init = nlohmann::ordered_json{{"dataDir", elsewhere.path().toStdString()},
                                              {"logDir", elsewhere.filePath("logs").toStdString()}}
                           .dump();
    Free(InitializeApplication(init.data()));
  }
  start();
  logIn();
  visitAPageAndAPicture();
  if (HasFatalFailure()) return;
  stop();
  QStringList open;
  const QStringList entries = entriesBelow(m_data.path());
  for (const QString& path : entries)
    if (!QFileInfo(path).isSymLink() && (modeOf(path) & 077) != 0) open << path;
  EXPECT_EQ(open.join('\n').toStdString(), "");
  // The walk went through what the page and the picture left.
  for (const char* made : {"/browser/", "/held-downloads", "/collectibles/", "/qt/"})
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const QString& path) { return path.contains(made); }))
        << made << "\n" << entries.join('\n').toStdString();
}

}  // namespace
