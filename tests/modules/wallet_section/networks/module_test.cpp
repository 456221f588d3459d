// The wallet networks submodule through the fake backend: what it publishes and reports
// on load, the enabled chains of the current mode, the toggle's rules, enabling,
// activation, the test-networks switch, the user's own RPC URLs (trimmed, and refused
// unless http(s) or ws(s) with a host and no user info), the chain of an RPC URL, and a
// refused backend call that still leaves the page showing the lists as they are.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <algorithm>
#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/networks/module.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "services/global/qml_engine.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "records/wallet/network_events.h"

namespace {

using wallet_account_test::Json;

struct Section : wallet_section::AccessInterface {
  int networksLoaded = 0;
  void networksModuleDidLoad() override { ++networksLoaded; }
};

// One network of the backend's list.
Json network(std::int64_t chainId, bool isTest, bool enabled, bool active = true) {
  return Json{{"chainId", chainId},
              {"chainName", "Chain " + std::to_string(chainId)},
              {"blockExplorerUrl", "https://explorer.example/" + std::to_string(chainId) + "/"},
              {"isTest", isTest},
              {"enabled", enabled},
              {"isActive", active},
              {"rpcProviders", Json::array({Json{{"id", chainId * 10},
                                                  {"chainId", chainId},
                                                  {"name", "built-in"},
                                                  {"url", "https://rpc.example/" + std::to_string(chainId)},
                                                  {"type", "embedded-direct"},
                                                  {"enabled", true},
                                                  {"authType", "no-auth"}}})}};
}

// Main chains 1 and 10, test chains 11155111 and 11155420, and the inactive main chain
// 42161, which is enabled but never counts.
Json standardNetworks() {
  return Json::array({network(1, false, true), network(10, false, true), network(11155111, true, true),
                      network(11155420, true, true), network(42161, false, true, false)});
}

// Records the view's four refresh signals by name, in order.
void recordRefreshSignals(bridge::WalletNetworksView& view, std::vector<std::string>& out) {
  using V = bridge::WalletNetworksView;
  QObject::connect(&view, &V::areTestNetworksEnabledChanged, [&out] { out.push_back("areTestNetworksEnabledChanged"); });
  QObject::connect(&view, &V::flatNetworksChanged, [&out] { out.push_back("flatNetworksChanged"); });
  QObject::connect(&view, &V::rpcProvidersChanged, [&out] { out.push_back("rpcProvidersChanged"); });
  QObject::connect(&view, &V::enabledChainIdsChanged, [&out] { out.push_back("enabledChainIdsChanged"); });
}

class NetworksModuleTest : public wallet_account_test::WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("settings_getSettings", R"({"test-networks-enabled?":false})");
    fake_backend::script("settings_saveSetting", "null");
    for (const char* method : {"networks_setChainEnabled", "networks_setChainActive", "networks_setChainUserRpcProviders"})
      fake_backend::script(method, "null");
    scriptNetworks(standardNetworks());
    settings->init();
  }
  void TearDown() override {
    module.reset();
    WalletAccountTest::TearDown();
  }

  void scriptNetworks(const Json& list) {
    fake_backend::script("networks_getFlatEthereumChains", list.dump());
    networks->fetchNetworks();
  }

  // The module loaded, with the view's signals recorded from then on.
  void loadModule() {
    module = std::make_unique<wallet_networks::Module>(section, events, networks, service, settings);
    module->load();
    recordRefreshSignals(module->view(), emitted);
  }

  std::vector<Json> sent(const std::string& method) const {
    std::vector<Json> out;
    for (const std::string& request : fake_backend::requests(method)) out.push_back(params(request));
    return out;
  }
  std::size_t fetches() const { return fake_backend::requests("networks_getFlatEthereumChains").size(); }
  QString enabledChainIds() const { return module->view().property("enabledChainIds").toString(); }
  std::size_t refreshes() const { return std::count(emitted.begin(), emitted.end(), "enabledChainIdsChanged"); }

  Section section;
  std::unique_ptr<wallet_networks::Module> module;
  std::vector<std::string> emitted;
};

TEST_F(NetworksModuleTest, PublishedAtOnceThenLoadedReportedAndRefreshed) {
  module = std::make_unique<wallet_networks::Module>(section, events, networks, service, settings);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("networksModule").value<QObject*>(), &module->view());
  EXPECT_FALSE(module->isLoaded());
  EXPECT_EQ(enabledChainIds(), "");
  auto* flat = qobject_cast<QAbstractItemModel*>(module->view().property("flatNetworks").value<QObject*>());
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->rowCount(), 5);  // the models answer from the service's lists before any refresh
  std::vector<std::string> order;
  recordRefreshSignals(module->view(), order);
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.networksLoaded, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"areTestNetworksEnabledChanged", "flatNetworksChanged",
                                             "rpcProvidersChanged", "enabledChainIdsChanged"}));
  EXPECT_EQ(enabledChainIds(), "1:10");  // not the inactive 42161, nor the test chains
  EXPECT_EQ(module->view().property("areTestNetworksEnabled").toBool(), false);
  auto* providers = qobject_cast<QAbstractItemModel*>(module->view().property("rpcProviders").value<QObject*>());
  ASSERT_NE(providers, nullptr);
  EXPECT_EQ(providers->rowCount(), 5);
  EXPECT_EQ(providers->data(providers->index(1, 0), 260).toString(), "https://rpc.example/10");
  // "/tx" follows the explorer URL as it is, a trailing slash included.
  EXPECT_EQ(module->view().getBlockExplorerTxURL(10), "https://explorer.example/10//tx");
  EXPECT_EQ(module->view().getBlockExplorerTxURL(5), "");
}

TEST_F(NetworksModuleTest, TheToggleFollowsItsRulesWithOneCall) {
  const struct {
    const char* name;
    Json networks;
    std::int64_t toggled;
    Json expected;  // the networks_setChainEnabled params, in order
  } cases[] = {
      {"all enabled: the others go off", standardNetworks(), 10, Json::parse("[[1,false]]")},
      {"all enabled, unknown chain: every current one goes off", standardNetworks(), 5,
       Json::parse("[[1,false],[10,false]]")},
      {"the only enabled one: all come back",
       Json::array({network(1, false, true), network(10, false, false), network(8453, false, false)}), 1,
       Json::parse("[[10,true],[8453,true]]")},
      {"one of two enabled goes off",
       Json::array({network(1, false, true), network(10, false, true), network(8453, false, false)}), 10,
       Json::parse("[[10,false]]")},
      {"a disabled one comes on", Json::array({network(1, false, true), network(10, false, false)}), 10,
       Json::parse("[[10,true]]")},
      {"unknown chain while not all are enabled",
       Json::array({network(1, false, true), network(10, false, false)}), 5, Json::array()},
      {"a single current network stays", Json::array({network(1, false, true), network(10, false, true, false)}), 1,
       Json::array()},
      {"an inactive chain counts as no current network", Json::array({network(10, false, false, false)}), 10,
       Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scriptNetworks(c.networks);
    module.reset();
    emitted.clear();
    loadModule();
    fake_backend::reset();
    fake_backend::script("networks_getFlatEthereumChains", c.networks.dump());
    fake_backend::script("networks_setChainEnabled", "null");
    module->view().toggleNetwork(c.toggled);
    EXPECT_EQ(Json(sent("networks_setChainEnabled")), c.expected);
    EXPECT_EQ(fetches(), 1u);      // the lists are read again
    EXPECT_EQ(refreshes(), 1u);    // and shown, through the event
  }
}

TEST_F(NetworksModuleTest, EnablingSendsEveryKnownChainAgainAndActivationOnlyAChange) {
  loadModule();
  int enabledUpdates = 0;
  events->on(records::wallet::kNetworkEnabledUpdated, [&enabledUpdates](const Args&) { ++enabledUpdates; });
  module->setNetworksState({10, 5, 1}, true);  // 5 is no network: skipped
  EXPECT_EQ(Json(sent("networks_setChainEnabled")), Json::parse("[[10,true],[1,true]]"));
  EXPECT_EQ(enabledUpdates, 1);
  module->view().enableNetwork(11155111);
  EXPECT_EQ(sent("networks_setChainEnabled").back(), Json::parse("[11155111,true]"));

  emitted.clear();
  const std::size_t before = fetches();
  module->view().setNetworkActive(1, true);  // already active
  EXPECT_TRUE(sent("networks_setChainActive").empty());
  EXPECT_EQ(fetches(), before + 1);
  EXPECT_EQ(refreshes(), 2u);  // the event's and its own
  module->view().setNetworkActive(10, false);
  EXPECT_EQ(Json(sent("networks_setChainActive")), Json::parse("[[10,false]]"));
  module->view().setNetworkActive(5, false);  // no such network: only read again and shown
  EXPECT_EQ(sent("networks_setChainActive").size(), 1u);
  EXPECT_EQ(enabledUpdates, 5);
}

TEST_F(NetworksModuleTest, TheTestSwitchShowsTheTestChainsOnlyOnceSaved) {
  loadModule();
  std::vector<bool> modes;
  events->on(records::settings::kNetworkModeUpdated, [&modes](const Args& args) {
    modes.push_back(argsAs<records::settings::SettingsBoolValueArgs>(args).value);
  });
  module->view().toggleTestNetworksEnabled();
  EXPECT_EQ(sent("settings_saveSetting").back(), Json::parse(R"(["test-networks-enabled?",true])"));
  EXPECT_EQ(module->view().property("areTestNetworksEnabled").toBool(), true);
  EXPECT_EQ(enabledChainIds(), "11155111:11155420");
  EXPECT_EQ(modes, std::vector<bool>{true});
  emitted.clear();
  fake_backend::scriptError("settings_saveSetting", -32000, "read-only");
  module->view().toggleTestNetworksEnabled();
  EXPECT_EQ(module->view().property("areTestNetworksEnabled").toBool(), true);
  EXPECT_EQ(modes, std::vector<bool>{true});
  EXPECT_EQ(refreshes(), 2u);  // refreshed all the same
}

TEST_F(NetworksModuleTest, OwnRpcUrlsAreTrimmedSentAsUserProvidersAndAnnounced) {
  loadModule();
  std::vector<records::wallet::NetworkEndpointArgs> announced;
  events->on(records::wallet::kNetworkEndPointUpdatedEvent, [&announced](const Args& args) {
    announced.push_back(argsAs<records::wallet::NetworkEndpointArgs>(args));
  });
  const auto provider = [](int id, std::int64_t chainId, const char* url) {
    return Json{{"id", id},           {"chainId", chainId},      {"name", "user-rpc-provider-" + std::to_string(id)},
                {"url", url},         {"enableRpsLimiter", false}, {"type", "user"},
                {"enabled", true},    {"authType", "no-auth"},   {"authLogin", ""},
                {"authPassword", ""}, {"authToken", ""}};
  };
  const struct {
    std::int64_t chainId;
    const char* main;
    const char* failover;
    Json expected;
  } cases[] = {
      {10, "  https://rpc.example/a \n", "\twss://rpc.example/b ",
       Json::array({10, Json::array({provider(1, 10, "https://rpc.example/a"), provider(2, 10, "wss://rpc.example/b")})})},
      {10, "", "ws://10.0.0.2:8546", Json::array({10, Json::array({provider(2, 10, "ws://10.0.0.2:8546")})})},
      {11155111, "   ", "", Json::array({11155111, Json::array()})},
  };
  std::size_t count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.dump());
    module->view().updateNetworkEndPointValues(c.chainId, c.main, c.failover);
    const std::vector<Json> requests = sent("networks_setChainUserRpcProviders");
    ASSERT_EQ(requests.size(), ++count);
    EXPECT_EQ(requests.back(), c.expected);
  }
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(announced[0].networkName, "Chain 10");
  EXPECT_FALSE(announced[0].isTest);
  EXPECT_TRUE(announced[2].isTest);
  // Shown through the event: the page reads the lists again.
  EXPECT_EQ(refreshes(), 3u);
  module->view().updateNetworkEndPointValues(5, "https://rpc.example", "");  // no such network
  EXPECT_EQ(sent("networks_setChainUserRpcProviders").size(), 3u);
}

TEST_F(NetworksModuleTest, AnUrlThatIsNotAWebEndpointSendsNothing) {
  loadModule();
  const struct {
    const char* main;
    const char* failover;
  } cases[] = {
      {"ftp://rpc.example", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"rpc.example:8545", ""},
      {"/relative/path", ""},
      {"https://", ""},
      {"https://user:secret@rpc.example", ""},
      {"https://trusted.example@evil.example", ""},
      {"https://rpc.example/a b", ""},
      {"https://rpc.example", "ipc:///tmp/geth.ipc"},  // a good main URL is not sent alone either
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.main + std::string(" | ") + c.failover);
    clearConsole();
    module->view().updateNetworkEndPointValues(10, c.main, c.failover);
    EXPECT_TRUE(sent("networks_setChainUserRpcProviders").empty());
    EXPECT_NE(console().find("WRN"), std::string::npos) << console();
    EXPECT_EQ(console().find("secret"), std::string::npos);  // the refused text is not logged
  }
  module->view().updateNetworkEndPointValues(10, "HTTPS://RPC.example:8545/v1?key=k", "");
  EXPECT_EQ(sent("networks_setChainUserRpcProviders").size(), 1u);
}

TEST_F(NetworksModuleTest, ARefusedNetworksCallStillReadsTheListsAgainAndShowsThem) {
  loadModule();
  bool announced = false;
  events->on(records::wallet::kNetworkEndPointUpdatedEvent, [&announced](const Args&) { announced = true; });
  const struct {
    const char* method;
    std::function<void()> call;
  } cases[] = {
      {"networks_setChainEnabled", [this] { module->view().toggleNetwork(10); }},
      {"networks_setChainActive", [this] { module->view().setNetworkActive(10, false); }},
      {"networks_setChainUserRpcProviders",
       [this] { module->view().updateNetworkEndPointValues(10, "https://rpc.example", ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    fake_backend::scriptError(c.method, -32000, "refused");
    // The backend's list changed meanwhile: what the page shows must be read again.
    fake_backend::script("networks_getFlatEthereumChains",
                         Json::array({network(1, false, true), network(10, false, false)}).dump());
    emitted.clear();
    const std::size_t before = fetches();
    c.call();
    EXPECT_EQ(fake_backend::requests(c.method).size(), 1u);
    EXPECT_GT(fetches(), before);
    EXPECT_GE(refreshes(), 1u);
    EXPECT_EQ(enabledChainIds(), "1");
    fake_backend::script(c.method, "null");
    scriptNetworks(standardNetworks());
    module->refreshNetworks();
    fake_backend::reset();
    fake_backend::script("networks_getFlatEthereumChains", standardNetworks().dump());
  }
  EXPECT_FALSE(announced);  // nothing was saved, so no notice says so
  // One refused chain does not keep the next from its change.
  fake_backend::onRpc("networks_setChainEnabled", [](const std::string& request) -> fake_backend::Reply {
    if (Json::parse(request)["params"][0] == 1) return R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"no"}})";
    return R"({"jsonrpc":"2.0","id":1,"result":null})";
  });
  module->setNetworksState({1, 10}, false);
  EXPECT_EQ(Json(sent("networks_setChainEnabled")), Json::parse("[[1,false],[10,false]]"));
}

TEST_F(NetworksModuleTest, TheChainOfAnRpcUrlComesBackWithTheUrlAndWhichOneItWas) {
  loadModule();
  std::vector<QVariantList> answers;
  QObject::connect(&module->view(), &bridge::WalletNetworksView::chainIdFetchedForUrl,
                   [&answers](const QString& url, qlonglong chainId, bool success, bool isMainUrl) {
                     answers.push_back({url, chainId, success, isMainUrl});
                   });
  fake_backend::script("wallet_fetchChainIDForURL", "10");
  module->view().fetchChainIdForUrl("https://rpc.example/a", true);
  ASSERT_TRUE(runEventsUntil([&answers] { return answers.size() == 1; }));
  EXPECT_EQ(answers[0], (QVariantList{"https://rpc.example/a", qlonglong(10), true, true}));
  EXPECT_EQ(sent("wallet_fetchChainIDForURL").back(), Json::parse(R"(["https://rpc.example/a"])"));
  fake_backend::scriptError("wallet_fetchChainIDForURL", -32000, "unreachable");
  module->view().fetchChainIdForUrl("wss://rpc.example/b", false);
  ASSERT_TRUE(runEventsUntil([&answers] { return answers.size() == 2; }));
  EXPECT_EQ(answers[1], (QVariantList{"wss://rpc.example/b", qlonglong(-1), false, false}));
}

}  // namespace
