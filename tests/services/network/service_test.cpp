// The network service through the fake backend: the list as the backend gives it,
// its items, the current and enabled chains of either test-network mode, a lookup
// that fetches an empty list, and the app network of either mode.
#include "services/network/service.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/foundation/app_quitting.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

constexpr const char* kNetworks =
    R"([{"chainId":1,"chainName":"Mainnet","isTest":false,"isActive":true,"enabled":true,"extra":1,
         "rpcProviders":[{"id":1,"chainId":1,"type":"embedded-direct","authType":"no-auth"}]},
        {"chainId":10,"isTest":false,"isActive":true,"enabled":false,
         "rpcProviders":[{"id":2,"chainId":10,"type":"user","authType":"puzzle-auth"},
                         {"id":3,"chainId":10,"type":"embedded-eth-rpc-proxy","authType":"basic-auth"}]},
        {"chainId":42161,"isTest":false,"isActive":false,"enabled":true},
        {"chainId":11155111,"chainName":"Sepolia","isTest":true,"isActive":true,"enabled":true},
        {"chainId":1,"chainName":"second of chain 1"}])";

class NetworkServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    fake_backend::reset();
    LogCapture::TearDown();
  }
  void setTestNetworks(bool enabled) {
    records::settings::SettingsDto dto;
    dto.testNetworksEnabled = enabled;
    settings->setSettings(std::move(dto));
  }
  std::size_t fetches() const { return fake_backend::requests("networks_getFlatEthereumChains").size(); }
  std::vector<qlonglong> providerIds() const {
    std::vector<qlonglong> ids;
    for (const auto& provider : service.flatRpcProviders()) ids.push_back(provider->id());
    return ids;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  network::Service service{events, settings};
};

TEST_F(NetworkServiceTest, TheAppNetworkFollowsTheTestNetworksSetting) {
  fake_backend::script("networks_getFlatEthereumChains", kNetworks);
  service.init();
  ASSERT_EQ(service.flatNetworks().size(), 5u);
  EXPECT_EQ(service.flatNetworks()[0]->rpcProviders().size(), 1u);
  // The first network of a chain wins.
  EXPECT_EQ(service.resolveAppNetwork()->chainName(), "Mainnet");
  setTestNetworks(true);
  EXPECT_EQ(service.resolveAppNetwork()->chainId(), 11155111);
  EXPECT_EQ(fetches(), 1u);
  EXPECT_FALSE(appQuitting());
}

TEST_F(NetworkServiceTest, CurrentAndEnabledChainsFollowTheSettingOnEveryCall) {
  // Before any fetch nothing is current, and asking does not fetch.
  EXPECT_TRUE(service.getCurrentNetworks().empty());
  EXPECT_EQ(fetches(), 0u);
  fake_backend::script("networks_getFlatEthereumChains", kNetworks);
  service.init();
  // 42161 is inactive, the second chain 1 is inactive, 11155111 is a test network;
  // chain 10 is current but not enabled.
  EXPECT_EQ(service.getCurrentChainIds(), (std::vector<std::int64_t>{1, 10}));
  EXPECT_EQ(service.getEnabledChainIds(), (std::vector<std::int64_t>{1}));
  // Still found by its chain id, whatever its flags.
  ASSERT_NE(service.getNetworkByChainId(42161), nullptr);
  EXPECT_FALSE(service.getNetworkByChainId(42161)->isActive());
  setTestNetworks(true);
  EXPECT_EQ(service.getCurrentChainIds(), (std::vector<std::int64_t>{11155111}));
  EXPECT_EQ(service.getEnabledChainIds(), (std::vector<std::int64_t>{11155111}));
}

TEST_F(NetworkServiceTest, ItemsCarryTheRecordsAndProvidersFollowTheNetworks) {
  fake_backend::script("networks_getFlatEthereumChains", kNetworks);
  service.init();
  const auto optimism = service.getNetworkByChainId(10);
  ASSERT_NE(optimism, nullptr);
  EXPECT_FALSE(optimism->isEnabled());
  EXPECT_TRUE(optimism->isActive());
  ASSERT_EQ(optimism->rpcProviders().size(), 2u);
  EXPECT_EQ(optimism->rpcProviders()[0]->getProviderType(), "user");
  EXPECT_EQ(optimism->rpcProviders()[0]->getAuthType(), "puzzle-auth");
  EXPECT_EQ(optimism->rpcProviders()[1]->getProviderType(), "embedded-eth-rpc-proxy");
  EXPECT_TRUE(service.getNetworkByChainId(42161)->rpcProviders().empty());
  EXPECT_EQ(providerIds(), (std::vector<qlonglong>{1, 2, 3}));
  // A refetch makes new items; a holder keeps the old one alive and unchanged.
  fake_backend::script("networks_getFlatEthereumChains",
                       R"([{"chainId":1,"rpcProviders":[{"id":9,"chainId":1,"type":"user","authType":"token-auth"}]}])");
  service.fetchNetworks();
  EXPECT_EQ(providerIds(), (std::vector<qlonglong>{9}));
  EXPECT_EQ(optimism->rpcProviders().size(), 2u);
  EXPECT_EQ(optimism->chainId(), 10);
  // A null result empties both lists.
  fake_backend::script("networks_getFlatEthereumChains", "null");
  service.fetchNetworks();
  EXPECT_TRUE(service.flatNetworks().empty());
  EXPECT_TRUE(service.flatRpcProviders().empty());
}

TEST_F(NetworkServiceTest, AnEmptyListIsFetchedAgainAndAFailedFetchKeepsTheList) {
  fake_backend::script("networks_getFlatEthereumChains", "null");
  service.init();
  EXPECT_TRUE(service.flatNetworks().empty());
  EXPECT_EQ(service.getNetworkByChainId(10), nullptr);
  EXPECT_EQ(fetches(), 2u);
  fake_backend::script("networks_getFlatEthereumChains", kNetworks);
  EXPECT_EQ(service.getNetworkByChainId(10)->chainId(), 10);
  // A failed call and a reply of the wrong shape raise; the lists stay.
  fake_backend::scriptError("networks_getFlatEthereumChains", -32000, "offline");
  EXPECT_THROW(service.fetchNetworks(), RpcException);
  fake_backend::script("networks_getFlatEthereumChains", R"({"chainId":1})");
  EXPECT_THROW(service.fetchNetworks(), VeltrixError);
  EXPECT_EQ(service.flatNetworks().size(), 5u);
  EXPECT_EQ(service.flatRpcProviders().size(), 3u);
  // A failed first fetch at start-up is only logged.
  network::Service fresh(events, settings);
  fake_backend::scriptError("networks_getFlatEthereumChains", -32000, "offline");
  clearConsole();
  EXPECT_NO_THROW(fresh.init());
  const std::string text = console();
  const std::size_t start = text.find("error getting networks: ");
  ASSERT_NE(start, std::string::npos) << text;
  const std::string line = text.substr(start, text.find('\n', start) - start);
  EXPECT_NE(line.find("errDesription="), std::string::npos) << line;
  EXPECT_NE(line.find("offline"), std::string::npos) << line;
}

// A failed fetch while resolving reaches the caller; it is no reason to quit.
TEST_F(NetworkServiceTest, AFailedFetchWhileResolvingRaisesWithoutQuitting) {
  int failures = 0;
  service.setQuitWithFailure([&](const QString&) { ++failures; });
  fake_backend::scriptError("networks_getFlatEthereumChains", -32000, "offline");
  EXPECT_THROW(service.resolveAppNetwork(), RpcException);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(appQuitting());
}

// Without the app chain the program ends as a failure, with a message for the
// person, as it does for a profile keypair it cannot find.
TEST_F(NetworkServiceTest, WithoutTheAppChainTheProgramEndsWithAFailure) {
  std::vector<QString> messages;
  service.setQuitWithFailure([&](const QString& message) { messages.push_back(message); });
  fake_backend::script("networks_getFlatEthereumChains", R"([{"chainId":10}])");
  EXPECT_EQ(service.resolveAppNetwork(), nullptr);
  EXPECT_NE(console().find("ERR"), std::string::npos);
  EXPECT_NE(console().find("the app network cannot be resolved"), std::string::npos);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_FALSE(messages[0].isEmpty());

  // The services that start after it ask too: they get none, and the end is told once.
  for (int caller = 0; caller < 4; ++caller) EXPECT_EQ(service.resolveAppNetwork(), nullptr);
  EXPECT_EQ(messages.size(), 1u);
  const std::string log = console();
  std::size_t lines = 0;
  for (auto at = log.find("the app network cannot be resolved"); at != std::string::npos;
       at = log.find("the app network cannot be resolved", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << log;
}

// Quitting cannot be undone in a process: this case comes last (ctest runs each
// case in a process of its own).
TEST_F(NetworkServiceTest, WithoutAFailureHandlerTheApplicationStillQuits) {
  fake_backend::script("networks_getFlatEthereumChains", R"([{"chainId":10}])");
  EXPECT_EQ(service.resolveAppNetwork(), nullptr);
  EXPECT_TRUE(appQuitting());
}

}  // namespace
