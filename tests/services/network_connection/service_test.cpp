// The network connection service through the fake backend: the blockchains' health
// signal, the market and collectibles status in the wallet signal, the retries and
// what a token rebuild does to a source that is still down, each checked on the
// records it stores and the "signalConnectionUpdate" events it emits.
#include "services/network_connection/service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/connection_update_args.h"
#include "services/network/service.h"
#include "services/node/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/token_balances.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/signals/backend_signal_intake.h"

namespace {

using nlohmann::ordered_json;
using records::wallet::ConnectionState;
using records::wallet::ConnectionUpdateArgs;

// Three current main chains (137 inactive networks aside) and a test chain.
constexpr const char* kNetworks =
    R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true},
        {"chainId":10,"isTest":false,"isActive":true,"enabled":true},
        {"chainId":137,"isTest":false,"isActive":true,"enabled":true},
        {"chainId":5,"isTest":false,"isActive":false,"enabled":true},
        {"chainId":11155111,"isTest":true,"isActive":true,"enabled":true}])";

// One provider health record as the backend writes it.
ordered_json health(const std::string& status, std::int64_t lastSuccessAt) {
  return {{"name", "provider"},     {"last_success_at", lastSuccessAt}, {"last_error_at", 0},
          {"last_error", ""},       {"status", status},                 {"total_duration_ms", 0},
          {"total_requests", 0},    {"total_timeout_count", 0},         {"total_error_count", 0}};
}

// An update as the tests compare it: "website state down chains time".
std::string text(const ConnectionUpdateArgs& a) {
  return a.website + " " + std::to_string(a.connectionState) + " " + (a.completelyDown ? "down" : "-") + " [" +
         a.chainIds + "] " + std::to_string(a.lastCheckedAt);
}
using Updates = std::vector<std::string>;

class NetworkConnectionServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    connectSignalIntake(&m_manager);
    fake_backend::script("networks_getFlatEthereumChains", kNetworks);
    fake_backend::script("zephelext_connectionStatus", R"({"isOnline":true})");
    fake_backend::script("wallet_getUnsupportedCollectibleChainIds", "[]");
    fake_backend::script("wallet_restartWalletReloadTimer", "null");
    fake_backend::script("wallet_refetchOwnedCollectibles", "null");
    networks->init();
  }
  void TearDown() override {
    service.destroy();
    node->destroy();
    disconnectSignalIntake();
    LogCapture::TearDown();
  }

  // The node's status, then the service, then the test's own counters, so that they
  // see each signal after the service has handled it.
  void start(const char* connectionStatus = R"({"isOnline":true})") {
    fake_backend::script("zephelext_connectionStatus", connectionStatus);
    node->init();
    service.init();
    for (const char* name : {"signal:networks.blockchainHealthChanged", "signal:wallet"})
      events->on(name, [this](const Args&) { ++m_handled; });
    events->on(records::wallet::kConnectionUpdateEvent,
               [this](const Args& args) { m_updates.push_back(text(argsAs<ConnectionUpdateArgs>(args))); });
  }

  void waitHandled(int before) { ASSERT_TRUE(runEventsUntil([&] { return m_handled > before; })); }

  // A health signal with the given per-chain statuses, e.g. {{"1","up",5}}.
  void deliverHealth(const std::vector<std::tuple<std::string, std::string, std::int64_t>>& chains) {
    ordered_json perChain = ordered_json::object();
    for (const auto& [chain, status, at] : chains) perChain[chain] = health(status, at);
    const ordered_json event = {{"status", health("up", 0)},
                                {"statusPerChain", perChain},
                                {"statusPerChainPerProvider", ordered_json::object()}};
    const int before = m_handled;
    fake_backend::emitEvent("networks.blockchainHealthChanged", event.dump());
    ASSERT_TRUE(fake_backend::waitForSignals());
    waitHandled(before);
  }

  void deliverWallet(const std::string& type, const std::string& message, std::int64_t at = 0) {
    const ordered_json event = {{"type", type}, {"accounts", ordered_json::array()}, {"chainId", 0},
                                {"blockNumber", 0}, {"at", at},                     {"message", message}};
    const int before = m_handled;
    fake_backend::emitEvent("wallet", event.dump());
    ASSERT_TRUE(fake_backend::waitForSignals());
    waitHandled(before);
  }
  void deliverCollectibles(const std::string& message) { deliverWallet("wallet-collectible-status-changed", message); }
  void deliverMarket(const std::string& status, std::int64_t at) {
    deliverWallet("wallet-market-status-changed", status, at);
  }

  std::string stored(const char* source) const {
    const auto record = service.connection(source);
    ConnectionUpdateArgs args;
    args.website = source;
    args.connectionState = static_cast<std::uint8_t>(record->connectionState);
    args.completelyDown = record->completelyDown;
    for (std::size_t i = 0; i < record->chainIds.size(); ++i)
      args.chainIds += (i ? ";" : "") + std::to_string(record->chainIds[i]);
    args.lastCheckedAt = record->lastCheckedAt;
    return text(args);
  }

  std::vector<std::string> linesWith(const std::string& needle) const {
    std::vector<std::string> found;
    for (const auto& line : consoleLines())
      if (line.find(needle) != std::string::npos) found.push_back(line);
    return found;
  }

  Updates takeUpdates() { return std::exchange(m_updates, {}); }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settings);
  std::shared_ptr<node::Service> node = std::make_shared<node::Service>(events, settings, nullptr);
  // Never started: a retry's wallet reload shows as its backend call.
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, nullptr, settings, nullptr, nullptr, networks, nullptr);
  network_connection::Service service{events, wallet, networks, node, nullptr};
  SignalsManager m_manager{events};
  int m_handled = 0;
  Updates m_updates;
};

TEST_F(NetworkConnectionServiceTest, EverySourceStartsSuccessfulAndAnUnknownSourceHasNoRecord) {
  for (const char* source : {"blockchains", "market", "collectibles"})
    EXPECT_EQ(stored(source), std::string(source) + " 0 - [] -1");
  EXPECT_EQ(service.connection("wallet"), nullptr);
}

TEST_F(NetworkConnectionServiceTest, WhileTheNodeIsOfflineNoSignalChangesAnything) {
  start(R"({"isOnline":false})");
  deliverHealth({{"1", "down", 5}, {"10", "down", 6}, {"137", "down", 7}});
  deliverCollectibles(R"({"1":{"value":2},"10":{"value":2},"137":{"value":2}})");
  EXPECT_TRUE(m_updates.empty());
  EXPECT_EQ(stored("blockchains"), "blockchains 0 - [] -1");
  EXPECT_EQ(stored("collectibles"), "collectibles 0 - [] -1");
  // The market status does not wait for the node.
  deliverMarket("down", 3);
  EXPECT_EQ(takeUpdates(), (Updates{"market 1 down [] 3"}));
}

TEST_F(NetworkConnectionServiceTest, BlockchainHealthSetsFailureResetAndCompleteDown) {
  start();
  // Every current chain down: completely down with all of them and the latest success;
  // chain 5 is not current and 11155111 a test chain, so neither counts.
  deliverHealth({{"1", "down", 5}, {"10", "down", 9}, {"137", "down", 7}, {"5", "up", 1}, {"11155111", "up", 1}});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 1 down [1;10;137] 9"}));
  // Now only 10 is down: the complete failure is reset first, then the partial one.
  deliverHealth({{"1", "up", 20}, {"10", "down", 9}, {"137", "up", 20}});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 0 - [] -1", "blockchains 1 - [10] 9"}));
  // The same partial report announces again.
  deliverHealth({{"1", "up", 20}, {"10", "down", 9}, {"137", "up", 20}});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 1 - [10] 9"}));
  // All up: one announcement of the default record.
  deliverHealth({{"1", "up", 30}, {"10", "up", 30}, {"137", "up", 30}});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 0 - [] -1"}));
  EXPECT_EQ(stored("blockchains"), "blockchains 0 - [] -1");
  // Up again while fine: nothing to announce.
  deliverHealth({{"1", "up", 40}, {"10", "up", 40}, {"137", "up", 40}});
  EXPECT_TRUE(m_updates.empty());
}

// A report in which no current chain is up is a complete failure, also when it names
// no current chain or only as unknown; it lists no chain, as none was seen down.
TEST_F(NetworkConnectionServiceTest, AReportWithoutAnyCurrentChainUpIsCompletelyDown) {
  start();
  struct Case {
    const char* name;
    std::vector<std::tuple<std::string, std::string, std::int64_t>> chains;
  };
  const std::vector<Case> cases = {
      {"no chain at all", {}},
      {"only chains that are not current", {{"5", "down", 1}, {"11155111", "down", 1}}},
      {"current chains all unknown", {{"1", "unknown", 1}, {"10", "unknown", 1}, {"137", "unknown", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deliverHealth(c.chains);
    EXPECT_EQ(takeUpdates(), (Updates{"blockchains 1 down [] -1"}));
    EXPECT_EQ(stored("blockchains"), "blockchains 1 down [] -1");
  }
  // A partial failure after it resets first; an empty report then is complete again.
  deliverHealth({{"1", "up", 4}, {"10", "down", 3}});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 0 - [] -1", "blockchains 1 - [10] 3"}));
  deliverHealth({});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 1 down [] -1"}));
}

TEST_F(NetworkConnectionServiceTest, ADownChainWithTheOthersUnknownIsCompletelyDown) {
  start();
  deliverHealth({{"1", "unknown", 4}, {"10", "down", 3}});
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 1 down [10] 3"}));
}

TEST_F(NetworkConnectionServiceTest, MarketStatusDownThenUpAndUpWhileFineIsSilent) {
  start();
  deliverMarket("up", 1);
  EXPECT_TRUE(takeUpdates().empty());
  deliverMarket("down", 1700000000);
  EXPECT_EQ(takeUpdates(), (Updates{"market 1 down [] 1700000000"}));
  deliverMarket("Down", 5);  // only the exact text "down" is down
  EXPECT_EQ(takeUpdates(), (Updates{"market 0 - [] -1"}));
  deliverWallet("wallet-tick-reload", "down", 5);  // other wallet events are not the market's
  EXPECT_TRUE(takeUpdates().empty());
}

TEST_F(NetworkConnectionServiceTest, RetriesAnnounceRetryingReloadAndARebuildTurnsThemBackToFailure) {
  start();
  deliverMarket("down", 7);
  deliverHealth({{"1", "up", 4}, {"10", "down", 3}});
  takeUpdates();

  service.marketRetry();
  EXPECT_EQ(takeUpdates(), (Updates{"market 2 down [] 7"}));
  EXPECT_EQ(fake_backend::requests("wallet_restartWalletReloadTimer").size(), 1u);
  EXPECT_EQ(fake_backend::requests("wallet_refetchOwnedCollectibles").size(), 1u);
  service.blockchainsRetry();
  EXPECT_EQ(takeUpdates(), (Updates{"blockchains 2 - [10] 3"}));
  EXPECT_EQ(fake_backend::requests("wallet_restartWalletReloadTimer").size(), 2u);

  // Nothing changed meanwhile: the rebuild puts both back to failure.
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs());
  EXPECT_EQ(takeUpdates(), (Updates{"market 1 down [] 7", "blockchains 1 - [10] 3"}));

  // A source that works is left alone by a rebuild.
  deliverMarket("up", 8);
  deliverHealth({{"1", "up", 4}, {"10", "up", 4}, {"137", "up", 4}});
  takeUpdates();
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs());
  EXPECT_TRUE(takeUpdates().empty());
}

TEST_F(NetworkConnectionServiceTest, CollectiblesNeedEverySupportedCurrentChainKnown) {
  fake_backend::script("wallet_getUnsupportedCollectibleChainIds", "[137]");
  start();
  // 137 is missing: no update while it counts.
  service.getUnsupportedCollectibleChainIds();
  fake_backend::script("wallet_getUnsupportedCollectibleChainIds", "[]");
  EXPECT_EQ(service.getUnsupportedCollectibleChainIds(), std::vector<std::int64_t>{});
  deliverCollectibles(R"({"1":{"value":1,"last_success_at":3},"10":{"value":2,"last_success_at":8}})");
  EXPECT_TRUE(takeUpdates().empty());
  // With 137 unsupported the same message is complete; a null member is skipped.
  fake_backend::script("wallet_getUnsupportedCollectibleChainIds", "[137]");
  EXPECT_EQ(service.getUnsupportedCollectibleChainIds(), std::vector<std::int64_t>{137});
  deliverCollectibles(
      R"({"1":{"value":1,"last_success_at":3,"last_checked_at":9},"10":{"value":2,"last_success_at":8},"137":null})");
  EXPECT_EQ(takeUpdates(), (Updates{"collectibles 1 - [10] 8"}));
  deliverCollectibles(R"({"1":{"value":2,"last_success_at":2},"10":{"value":2,"last_success_at":"x"}})");
  // From partly to completely down is one announcement, no reset.
  EXPECT_EQ(takeUpdates(), (Updates{"collectibles 1 down [1;10] 2"}));
  // A value outside 0..2 or a member that is no object counts as unknown: incomplete.
  deliverCollectibles(R"({"1":{"value":1},"10":{"value":7}})");
  deliverCollectibles(R"({"1":{"value":1},"10":[2]})");
  EXPECT_TRUE(takeUpdates().empty());
  // Null is no chain at all, so the current chains are not known: no update.
  deliverCollectibles("null");
  EXPECT_TRUE(takeUpdates().empty());
  EXPECT_EQ(stored("collectibles"), "collectibles 1 down [1;10] 2");
  // With every current chain unsupported all considered chains are known, and none
  // is up: completely down without a chain.
  fake_backend::script("wallet_getUnsupportedCollectibleChainIds", "[1,10,137]");
  service.getUnsupportedCollectibleChainIds();
  deliverCollectibles("{}");
  EXPECT_EQ(takeUpdates(), (Updates{"collectibles 1 down [] -1"}));
}

// A broken status message raises to the emitter of the wallet signal: a handler
// before this service sees the signal, the handlers after it (the test's counter) do
// not, and the records stay as they were.
TEST_F(NetworkConnectionServiceTest, ACollectiblesMessageThatCannotBeReadRaisesToTheEmitter) {
  int arrived = 0;
  events->on(signal_records::kWalletSignal, [&](const signal_records::WalletSignal&) { ++arrived; });
  start();
  const std::vector<const char*> messages = {"{not json", "", R"({"1":{"value":1},"1":{"value":2}})", "[1,2]",
                                             "\"down\""};
  for (std::size_t i = 0; i < messages.size(); ++i) {
    SCOPED_TRACE(messages[i]);
    const ordered_json event = {{"type", "wallet-collectible-status-changed"},
                                {"accounts", ordered_json::array()},
                                {"chainId", 0},
                                {"blockNumber", 0},
                                {"at", 0},
                                {"message", messages[i]}};
    fake_backend::emitEvent("wallet", event.dump());
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return arrived == int(i) + 1; }));
  }
  EXPECT_EQ(m_handled, 0);
  EXPECT_TRUE(takeUpdates().empty());
  EXPECT_EQ(stored("collectibles"), "collectibles 0 - [] -1");
  // A readable message afterwards goes on to the later handlers again.
  deliverCollectibles("null");
  EXPECT_EQ(m_handled, 1);
}

TEST_F(NetworkConnectionServiceTest, ACollectiblesRetryTheBackendRefusesIsAFailure) {
  start();
  service.collectiblesRetry();
  EXPECT_EQ(takeUpdates(), (Updates{"collectibles 2 - [] -1"}));
  EXPECT_EQ(fake_backend::requests("wallet_refetchOwnedCollectibles").size(), 1u);
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("wallet_refetchOwnedCollectibles")[0])["params"],
            ordered_json::array());

  fake_backend::scriptError("wallet_refetchOwnedCollectibles", -32000, "no provider");
  service.collectiblesRetry();
  EXPECT_EQ(takeUpdates(), (Updates{"collectibles 2 - [] -1", "collectibles 1 - [] -1"}));
  EXPECT_EQ(stored("collectibles"), "collectibles 1 - [] -1");
  EXPECT_EQ(linesWith("refetching the owned collectibles failed").size(), 1u);
}

TEST_F(NetworkConnectionServiceTest, UnsupportedCollectibleChainsAreReadOrLeftEmptyOnAnError) {
  fake_backend::script("wallet_getUnsupportedCollectibleChainIds", R"([10,"x",42161,1.5])");
  EXPECT_EQ(service.getUnsupportedCollectibleChainIds(), (std::vector<std::int64_t>{10, 0, 42161, 0}));
  fake_backend::script("wallet_getUnsupportedCollectibleChainIds", R"({"10":true})");
  EXPECT_TRUE(service.getUnsupportedCollectibleChainIds().empty());
  fake_backend::scriptError("wallet_getUnsupportedCollectibleChainIds", -32601, "method not found");
  EXPECT_TRUE(service.getUnsupportedCollectibleChainIds().empty());
  const auto lines = linesWith("unsupportedCollectibleChains: RPC error");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("method not found"), std::string::npos);
  for (const auto& request : fake_backend::requests("wallet_getUnsupportedCollectibleChainIds"))
    EXPECT_EQ(ordered_json::parse(request)["params"], ordered_json::array());
}

}  // namespace
