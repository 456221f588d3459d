// The network connection module over a started service on the fake backend: the
// node online, chains 1, 10 and 137 current, the module loaded by a main module
// that counts its reports.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/main_module/io_interface.h"
#include "modules/network_connection/module.h"
#include "modules/network_connection/network_connection_item.h"
#include "modules/network_connection/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/network_connection/service.h"
#include "services/node/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/wallet_account/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/signals/backend_signal_intake.h"

namespace network_connection_test {

using nlohmann::ordered_json;

// The main module as the network connection module sees it: it counts the reports.
class MainModuleStub : public main_module::AccessInterface {
 public:
  void networkConnectionModuleDidLoad() override { ++loadedReports; }
  int loadedReports = 0;
};

// The services share m_events, and a test drives the module by sending a backend signal through
// health() or market() and then reading view(). Both helpers come back once the signal has been
// handled, so an expectation can follow directly.
class NetworkConnectionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The intake is connected before anything starts, so a signal emitted at any later point
    // already has m_manager to go to.
    connectSignalIntake(&m_manager);
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":10,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":137,"isTest":false,"isActive":true,"enabled":true}])");
    fake_backend::script("zephelext_connectionStatus", R"({"isOnline":true})");
    fake_backend::script("wallet_getUnsupportedCollectibleChainIds", unsupportedChains());
    fake_backend::script("wallet_restartWalletReloadTimer", "null");
    fake_backend::script("wallet_refetchOwnedCollectibles", "null");
    m_networks->init();
    m_node->init();
    m_service->init();
    // One counter serves both names, because deliver() looks for a rise and not for a total. A
    // helper for another signal has to add its name here, or its deliver() waits in vain.
    for (const char* name : {"signal:networks.blockchainHealthChanged", "signal:wallet"})
      m_events->on(name, [this](const Args&) { ++m_handled; });
    // SetUp makes no load call on the module; a test that needs one makes it.
    m_module = std::make_unique<network_connection_module::Module>(m_main, m_events, m_service);
  }
  // The module goes first, while the service and the main module it was given still exist. The
  // services then end in the reverse order of their init calls.
  void TearDown() override {
    m_module->destroy();
    m_module.reset();
    m_service->destroy();
    m_node->destroy();
    global::destroyEngine();
    disconnectSignalIntake();
  }
  // Asked from SetUp and not from a constructor, so an override in a derived fixture takes effect.
  // The text is used as a backend reply and has to be JSON.
  virtual std::string unsupportedChains() const { return "[]"; }

  network_connection_module::View& view() const { return m_module->view(); }

  // The backend's health signal with those chains' statuses ("up", "down").
  void health(const std::vector<std::pair<std::string, std::string>>& chains) {
    // Keyed by chain id as text: {{"10", "down"}} gives {"10": {..., "status": "down"}}. A chain
    // named twice keeps the last status, and an empty list gives an empty object.
    ordered_json perChain = ordered_json::object();
    for (const auto& [chain, status] : chains)
      perChain[chain] = provider(status);
    // The overall status stays "up" whatever the chains say, so a test sees the effect of the
    // per-chain statuses alone.
    deliver("networks.blockchainHealthChanged",
            {{"status", provider("up")},
             {"statusPerChain", perChain},
             {"statusPerChainPerProvider", ordered_json::object()}});
  }
  static ordered_json provider(const std::string& status) {
    return {{"name", "p"},          {"last_success_at", 1700000000}, {"last_error_at", 0},
            {"last_error", ""},     {"status", status},              {"total_duration_ms", 0},
            {"total_requests", 0},  {"total_timeout_count", 0},      {"total_error_count", 0}};
  }
  void market(const std::string& status) {
    deliver("wallet", {{"type", "wallet-market-status-changed"}, {"accounts", ordered_json::array()},
                       {"chainId", 0}, {"blockNumber", 0}, {"at", 1700000100}, {"message", status}});
  }
  void deliver(const std::string& type, const ordered_json& event) {
    // Read before the signal goes out; read afterwards, it could already include this signal and
    // the wait below would look for a second one.
    const int before = m_handled;
    fake_backend::emitEvent(type, event.dump());
    ASSERT_TRUE(fake_backend::waitForSignals());
    // A failed assertion leaves deliver() alone: the test that called health() or market() is
    // marked failed but runs on.
    ASSERT_TRUE(runEventsUntil([&] { return m_handled > before; })) << type;
  }

  // Members are built in declaration order and each initializer uses the ones above it, so
  // m_events stays first and a service stays below those it takes.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<network::Service> m_networks = std::make_shared<network::Service>(m_events, m_settings);
  std::shared_ptr<node::Service> m_node = std::make_shared<node::Service>(m_events, m_settings, nullptr);
  // Never started: a retry's wallet reload shows as its backend call.
  std::shared_ptr<wallet_account::Service> m_wallet = std::make_shared<wallet_account::Service>(
      m_events, nullptr, m_settings, nullptr, nullptr, m_networks, nullptr);
  std::shared_ptr<network_connection::Service> m_service =
      std::make_shared<network_connection::Service>(m_events, m_wallet, m_networks, m_node, nullptr);
  SignalsManager m_manager{m_events};
  MainModuleStub m_main;
  std::unique_ptr<network_connection_module::Module> m_module;
  int m_handled = 0;
};

}  // namespace network_connection_test
