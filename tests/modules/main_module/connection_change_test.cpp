// A change of the network connection as the window reports it, on the fake backend
// with the wallet's connection states kept by a started network connection service:
// back online, a source held as completely down is reloaded (the chains through the
// wallet's reload, the market data through the token service) and the collectibles
// are fetched again; a source only partly down is left to its own retry; offline,
// every source starts over and says so, so that no banner keeps an old failure. The
// backend hears of every change.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/wallet/connection_update_args.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/token/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "window_links_fixture.h"

namespace {

using nlohmann::ordered_json;
using records::wallet::ConnectionUpdateArgs;
using records::wallet::kBlockchainsSource;
using records::wallet::kCollectiblesSource;
using records::wallet::kMarketSource;

class ConnectionChangeTest : public main_module_test::WindowTest {
 protected:
  // The replies are scripted before the services are initialised and the module is started, so
  // that requests made on the way already find an answer. A backend event takes the path from the
  // fake backend through the signal intake and the manager to m_events, where the services hear
  // it.
  void SetUp() override {
    WindowTest::SetUp();
    m_manager = std::make_unique<SignalsManager>(m_events);
    connectSignalIntake(m_manager.get());
    // Two active chains, 1 and 10, the same two that chainHealth reports on. It takes both of them
    // being down for the blockchains to count as completely down.
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":10,"isTest":false,"isActive":true,"enabled":true}])");
    fake_backend::script("zephelext_connectionStatus", R"({"isOnline":true})");
    fake_backend::script("wallet_getUnsupportedCollectibleChainIds", "[]");
    fake_backend::script("wallet_restartWalletReloadTimer", "null");
    fake_backend::script("wallet_refetchOwnedCollectibles", "null");
    fake_backend::script("wallet_fetchMarketValues", "{}");
    fake_backend::script("wallet_fetchPrices", "{}");
    for (const char* method : {"wallet_getTokensOfInterestForActiveNetworksMode", "accounts_getTokenPreferences",
                               "wallet_getAllTokens", "wallet_getAllTokenLists"})
      fake_backend::script(method, "[]");
    m_services = services();
    m_services.network = std::make_shared<network::Service>(m_events, m_services.settings);
    m_services.node = std::make_shared<node::Service>(m_events, m_services.settings, nullptr);
    m_services.token = std::make_shared<token::Service>(m_events, m_pool, m_services.network, m_services.settings);
    // Takes the network, node and token services made just above, so it must come after them;
    // built earlier, it would hold whatever the base set contained. The token service is not
    // initialised here: only the test that needs its fetches does that.
    m_services.networkConnection = std::make_shared<network_connection::Service>(
        m_events, m_services.walletAccount, m_services.network, m_services.node, m_services.token);
    m_services.network->init();
    m_services.node->init();
    m_services.networkConnection->init();
    // Keeps a copy of every announced update in order of arrival. The listener is added after the
    // service's init, so the list starts with what the tests themselves cause.
    m_events->on(records::wallet::kConnectionUpdateEvent,
                 [this](const Args& args) { m_updates.push_back(argsAs<ConnectionUpdateArgs>(args)); });
    start(QString(), m_services);
  }
  // The services and the module are taken down before the pool they work with is shut down. The
  // intake holds a plain pointer to m_manager, which lives until the fixture is destroyed, so it
  // is disconnected here while the manager still exists.
  void TearDown() override {
    m_services.networkConnection->destroy();
    m_services.token->destroy();
    m_services.node->destroy();
    m_module.reset();
    m_pool->shutdown();
    disconnectSignalIntake();
    WindowTest::TearDown();
  }

  // Reads the record the service itself keeps, as opposed to m_updates, which holds what was
  // announced. The tests check both, since either could change without the other.
  std::shared_ptr<const records::wallet::SourceConnection> state(const char* source) const {
    return m_services.networkConnection->connection(source);
  }
  // The backend's health report: chain 10 down, chain 1 as given.
  void chainHealth(const std::string& chain1) {
    // Chain 10 is down in every report and only chain 1 varies. With "down" the source is
    // completely down; with "up" it is in failure but not completely down, although the overall
    // status in the report says "down" both times.
    const auto provider = [](const std::string& status) {
      return ordered_json{{"name", "p"},         {"last_success_at", 1700000000}, {"last_error_at", 0},
                          {"last_error", ""},    {"status", status},              {"total_duration_ms", 0},
                          {"total_requests", 0}, {"total_timeout_count", 0},      {"total_error_count", 0}};
    };
    deliver("networks.blockchainHealthChanged",
            {{"status", provider("down")},
             {"statusPerChain", {{"1", provider(chain1)}, {"10", provider("down")}}},
             {"statusPerChainPerProvider", ordered_json::object()}});
  }
  void marketDown() {
    deliver("wallet", {{"type", "wallet-market-status-changed"}, {"accounts", ordered_json::array()},
                       {"chainId", 0}, {"blockNumber", 0}, {"at", 1700000100}, {"message", "down"}});
  }
  // Returns only once the event has led to at least one new update, so the tests can read the
  // states straight away. It therefore suits only events that announce something; any other would
  // run into the wait's limit. A failed assert leaves this function, not the test that called it.
  void deliver(const std::string& type, const ordered_json& event) {
    const std::size_t before = m_updates.size();
    fake_backend::emitEvent(type, event.dump());
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return m_updates.size() > before; })) << type;
  }
  // Counts the requests since the start of the test, not since the last call, so a test that
  // expects further ones has to compare with an earlier count.
  static std::size_t count(const char* method) { return fake_backend::requests(method).size(); }

  // Declared before the services and so destroyed after them, as members go in reverse order.
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(2);
  std::unique_ptr<SignalsManager> m_manager;
  main_module::Services m_services;
  std::vector<ConnectionUpdateArgs> m_updates;
};

TEST_F(ConnectionChangeTest, BackOnlineTheSourcesThatAreCompletelyDownAreReloaded) {
  chainHealth("down");
  marketDown();
  ASSERT_TRUE(state(kBlockchainsSource)->completelyDown);
  ASSERT_TRUE(state(kMarketSource)->completelyDown);
  // Initialising the token service starts a market fetch of its own. The test waits for it and
  // counts it first; otherwise it could pass for the reload that the change of connection has to
  // cause.
  m_services.token->init();
  ASSERT_TRUE(runEventsUntil([&] { return count("wallet_fetchMarketValues") > 0; }))
      << "the token service's own first fetch";
  const std::size_t fetchesBefore = count("wallet_fetchMarketValues");

  m_module->view()->connectionChange("wifi", false, true);
  // Read without running any events, so the request must have been made during the call itself.
  // The market fetch runs in the background and has to be waited for.
  EXPECT_EQ(count("wallet_restartWalletReloadTimer"), 1u) << "the chains are reloaded";
  EXPECT_TRUE(runEventsUntil([&] { return count("wallet_fetchMarketValues") > fetchesBefore; }))
      << "the market data are fetched again";
  EXPECT_EQ(count("wallet_refetchOwnedCollectibles"), 2u) << "the wallet's reload and the window's own";
  EXPECT_EQ(fake_backend::calls("ConnectionChange").size(), 1u);
  // The states wait for what the reloads find.
  EXPECT_TRUE(state(kBlockchainsSource)->completelyDown);
  // A reload has been asked for, but no result has been reported yet, so both sources still count
  // as completely down.
  EXPECT_TRUE(state(kMarketSource)->completelyDown);
}

TEST_F(ConnectionChangeTest, BackOnlineAChainThatIsOnlyPartlyDownIsNotReloaded) {
  chainHealth("up");
  // The two asserts pin down the case under test: the source has failed, yet chain 1 still works.
  // Without them the missing reload could just as well mean that nothing was wrong.
  ASSERT_EQ(state(kBlockchainsSource)->connectionState, records::wallet::ConnectionState::Failure);
  ASSERT_FALSE(state(kBlockchainsSource)->completelyDown);
  m_module->view()->connectionChange("wifi", false, true);
  EXPECT_EQ(count("wallet_restartWalletReloadTimer"), 0u);
  // One fetch here against two in the test above: with no reload of the wallet, only the window's
  // own is left.
  EXPECT_EQ(count("wallet_refetchOwnedCollectibles"), 1u) << "the collectibles are fetched whatever their state";
  EXPECT_EQ(fake_backend::calls("ConnectionChange").size(), 1u);
}

TEST_F(ConnectionChangeTest, OfflineEverySourceStartsOverAndSaysSoWithoutAReload) {
  chainHealth("down");
  marketDown();
  const std::size_t before = m_updates.size();
  m_module->view()->connectionChange("none", false, false);
  EXPECT_EQ(count("wallet_restartWalletReloadTimer"), 0u);
  EXPECT_EQ(count("wallet_refetchOwnedCollectibles"), 0u);
  // The collectibles never reported a failure, yet they are reset and announced like the two that
  // did. A last check of -1 is part of the fresh state, so the time of the old failure is gone
  // too.
  for (const char* source : {kBlockchainsSource, kMarketSource, kCollectiblesSource}) {
    const auto record = state(source);
    EXPECT_EQ(record->connectionState, records::wallet::ConnectionState::Successful) << source;
    EXPECT_FALSE(record->completelyDown) << source;
    EXPECT_TRUE(record->chainIds.empty()) << source;
    EXPECT_EQ(record->lastCheckedAt, -1) << source;
  }
  // Announced, so the banners follow.
  ASSERT_EQ(m_updates.size(), before + 3);
  std::vector<std::string> announced;
  for (std::size_t i = before; i < m_updates.size(); ++i) {
    announced.push_back(m_updates[i].website);
    EXPECT_EQ(m_updates[i].connectionState, 0) << m_updates[i].website;
    EXPECT_FALSE(m_updates[i].completelyDown) << m_updates[i].website;
    EXPECT_EQ(m_updates[i].chainIds, "") << m_updates[i].website;
  }
  // The order of the announcements is checked too: blockchains, market, collectibles.
  EXPECT_EQ(announced, (std::vector<std::string>{kBlockchainsSource, kMarketSource, kCollectiblesSource}));
  const auto notices = fake_backend::calls("ConnectionChange");
  ASSERT_EQ(notices.size(), 1u);
  // The notice carries the type and whether the connection is expensive. Being offline shows only
  // in the type "none"; there is no separate field for it.
  EXPECT_EQ(notices[0].args.at(0), R"({"type":"none","expensive":false})");
}

}  // namespace
