// The wallet networks page in the logged-in window on the local backend, loaded on its
// own over the window with the networks module as "networksModule": the test-networks
// switch by mouse and keyboard, one chain shown alone through the toggle and all back,
// and an own RPC URL checked by its chain, saved with a notice and listed again after
// the profile is opened anew. Any QML warning fails the test.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>

#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/networks/module.h"
#include "platform/backend/local/method_table.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/support/window_shot.h"

namespace {

struct Section : wallet_section::AccessInterface {
  void networksModuleDidLoad() override {}
};

class NetworksPageWindow : public ui_test::LoggedInWindow {
 protected:
  NetworksPageWindow()
      : LoggedInWindow("veltrix-networks-window", "0x" + std::string(64, 'b'), "networks-window-test") {}

  void beforeStart() override {
    // Which chain an RPC URL serves is not this backend's own yet: chain 1 for any URL,
    // as the stand-in answers it.
    auto& table = local_backend::MethodTable::instance();
    if (!table.find("wallet_fetchChainIDForURL"))
      table.add("wallet_fetchChainIDForURL",
                [](local_backend::MethodContext&, const nlohmann::ordered_json&) { return nlohmann::ordered_json(1); });
  }
  void beforeWindow() override { startNetworks(); }
  void TearDown() override {
    m_page.reset();
    LoggedInWindow::TearDown();
    m_module.reset();
  }

  // The services and the module as the wallet section builds them after login.
  void startNetworks() {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    m_networks = std::make_shared<network::Service>(m_events, m_settings);
    m_networks->init();
    m_wallet = std::make_shared<wallet_account::Service>(m_events, m_pool, m_settings, nullptr, nullptr, m_networks,
                                                         nullptr);
    m_module = std::make_unique<wallet_networks::Module>(m_section, m_events, m_networks, m_wallet, m_settings);
    m_module->load();
  }
  // The page over the whole window, with the keyboard focus in it.
  void showPage() {
    QQmlComponent component(m_window->engine(), QUrl(QStringLiteral("qrc:/wallet_section/NetworksPage.qml")));
    ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
    m_page.reset(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"networks", m_module->viewVariant()}}, m_window->rootContext())));
    ASSERT_NE(m_page, nullptr);
    m_page->setParentItem(m_window->contentItem());
    m_page->setZ(1000);
    m_page->setSize(m_window->contentItem()->size());
    m_page->forceActiveFocus();
    ASSERT_NE(waitFor("networksList"), nullptr);
  }
  void shot(const char* name) {
    keepShot(*m_window, name);
  }
  QString enabledIds() const { return m_module->view().property("enabledChainIds").toString(); }
  bool checked(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found && found->property("checked").toBool();
  }
  void key(Qt::Key k) { QTest::keyClick(m_window.get(), k); }

  Section m_section;
  std::shared_ptr<settings::Service> m_settings;
  std::shared_ptr<network::Service> m_networks;
  std::shared_ptr<wallet_account::Service> m_wallet;
  std::unique_ptr<wallet_networks::Module> m_module;
  std::unique_ptr<QQuickItem> m_page;
};

TEST_F(NetworksPageWindow, TheTestSwitchShowsTheModesChainsByMouseAndKeyboard) {
  showPage();
  ASSERT_EVENTUALLY(drawn("networkRow_1") && drawn("networkRow_10"));
  EXPECT_FALSE(drawn("networkRow_11155111"));
  EXPECT_EQ(item("networkName_10")->property("text").toString(), "Optimism");
  EXPECT_TRUE(item("networkExplorer_10")->isEnabled());  // an https explorer
  shot("networks_main");

  click(item("networksTestSwitch"));
  ASSERT_EVENTUALLY(drawn("networkRow_11155111") && drawn("networkRow_11155420"));
  EXPECT_FALSE(drawn("networkRow_1"));
  EXPECT_TRUE(m_settings->areTestNetworksEnabled());
  EXPECT_EQ(enabledIds(), "11155111:11155420");
  EXPECT_TRUE(checked("networksTestSwitch"));

  // Space on the focused switch turns test networks off again.
  item("networksTestSwitch")->forceActiveFocus();
  key(Qt::Key_Space);
  ASSERT_EVENTUALLY(drawn("networkRow_1"));
  EXPECT_FALSE(m_settings->areTestNetworksEnabled());
  EXPECT_FALSE(checked("networksTestSwitch"));
}

TEST_F(NetworksPageWindow, ShowingOnlyChainTenAndAllBack) {
  showPage();
  ASSERT_EVENTUALLY(drawn("networkShown_10"));
  EXPECT_EQ(enabledIds(), "1:10");
  EXPECT_TRUE(checked("networkShown_1"));
  // Every chain shown: the one clicked is singled out.
  click(item("networkShown_10"));
  ASSERT_EVENTUALLY_EQ(enabledIds(), QString("10"));
  ASSERT_EVENTUALLY(!checked("networkShown_1") && checked("networkShown_10"));
  shot("networks_only_10");
  // Stored by the backend: a fresh fetch shows the same.
  m_networks->fetchNetworks();
  EXPECT_FALSE(m_networks->getNetworkByChainId(1)->isEnabled());
  EXPECT_TRUE(m_networks->getNetworkByChainId(10)->isEnabled());
  // The only one shown, by keyboard: Space brings all back.
  item("networkShown_10")->forceActiveFocus();
  key(Qt::Key_Space);
  ASSERT_EVENTUALLY_EQ(enabledIds(), QString("1:10"));
  ASSERT_EVENTUALLY(checked("networkShown_1"));
}

TEST_F(NetworksPageWindow, AnOwnRpcUrlIsCheckedSavedWithANoticeAndListedAfterLoggingInAgain) {
  showPage();
  click(waitFor("networkEditRpc_1"));
  ASSERT_NE(waitFor("rpcMainUrlField"), nullptr);
  // A URL that is no web endpoint is refused before anything is asked.
  typeInto("rpcMainUrlField", "ftp://rpc.example");
  click(item("rpcCheckButton"));
  ASSERT_EVENTUALLY_EQ(item("rpcMainStatus")->property("text").toString(),
                       QString("Only http(s) and ws(s) URLs with a host"));
  EXPECT_FALSE(item("rpcSaveButton")->isEnabled());

  typeInto("rpcMainUrlField", "  https://rpc.example/mine ");
  click(item("rpcCheckButton"));
  ASSERT_EVENTUALLY_EQ(item("rpcMainStatus")->property("text").toString(), QString("Serves Mainnet"));
  ASSERT_EVENTUALLY(item("rpcSaveButton")->isEnabled());
  shot("networks_rpc_dialog");
  click(item("rpcSaveButton"));
  ASSERT_EVENTUALLY(drawn("networksNotice"));
  EXPECT_EQ(item("networksNoticeText")->property("text").toString(), "RPC URLs of Mainnet saved");
  shot("networks_rpc_saved");

  // The profile opened anew, the networks read again: the URL is the chain's own.
  m_page.reset();
  reopen();
  m_module.reset();
  startNetworks();
  showPage();
  click(waitFor("networkEditRpc_1"));
  ASSERT_NE(waitFor("rpcMainUrlField"), nullptr);
  ASSERT_EVENTUALLY_EQ(item("rpcMainUrlField")->property("text").toString(), QString("https://rpc.example/mine"));
  const auto network = m_networks->getNetworkByChainId(1);
  ASSERT_FALSE(network->rpcProviders().empty());
  EXPECT_EQ(network->rpcProviders().front()->url(), "https://rpc.example/mine");
  EXPECT_EQ(network->rpcProviders().front()->getProviderType(), "user");
  // Escape closes the dialog without a change.
  key(Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("rpcMainUrlField") || !item("rpcMainUrlField")->isVisible());
}

// The dialog on its own terms: a URL serving another chain is not saved, Tab walks its
// controls in order, and Escape leaves the chain's providers as they were.
TEST_F(NetworksPageWindow, TheRpcDialogRefusesAUrlOfAnotherChainAndWalksByKeyboard) {
  showPage();
  click(waitFor("networkEditRpc_10"));
  ASSERT_NE(waitFor("rpcMainUrlField"), nullptr);
  ASSERT_EVENTUALLY(item("rpcMainUrlField")->hasActiveFocus());
  typeInto("rpcFailoverUrlField", "wss://rpc.example/other");
  click(item("rpcCheckButton"));
  // The stand-in serves chain 1 on every URL: not Optimism's.
  ASSERT_EVENTUALLY_EQ(item("rpcFailoverStatus")->property("text").toString(), QString("Serves chain 1, not 10"));
  EXPECT_FALSE(item("rpcSaveButton")->isEnabled());
  item("rpcMainUrlField")->forceActiveFocus();
  for (const char* next : {"rpcFailoverUrlField", "rpcCheckButton", "rpcCancelButton"}) {
    key(Qt::Key_Tab);
    ASSERT_EVENTUALLY(item(next)->hasActiveFocus()) << next;
  }
  const std::size_t providers = m_networks->getNetworkByChainId(10)->rpcProviders().size();
  key(Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("rpcMainUrlField") || !item("rpcMainUrlField")->isVisible());
  EXPECT_EQ(m_networks->getNetworkByChainId(10)->rpcProviders().size(), providers);
  EXPECT_FALSE(drawn("networksNotice"));
}

}  // namespace
