// The network service through the fake backend: the list as the backend gives it,
// a lookup that fetches an empty list, and the app network of either mode.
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
    R"([{"chainId":1,"chainName":"Mainnet","isTest":false,"isActive":true,"extra":1,
         "rpcProviders":[{"id":1,"chainId":1,"type":"embedded-direct","authType":"no-auth"}]},
        {"chainId":10,"isTest":false},
        {"chainId":11155111,"chainName":"Sepolia","isTest":true},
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

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  network::Service service{events, settings};
};

TEST_F(NetworkServiceTest, TheAppNetworkFollowsTheTestNetworksSetting) {
  fake_backend::script("networks_getFlatEthereumChains", kNetworks);
  service.init();
  ASSERT_EQ(service.flatNetworks().size(), 4u);
  EXPECT_EQ(service.flatNetworks()[0].rpcProviders.size(), 1u);
  // The first network of a chain wins.
  EXPECT_EQ(service.resolveAppNetwork()->chainName, "Mainnet");
  setTestNetworks(true);
  EXPECT_EQ(service.resolveAppNetwork()->chainId, 11155111);
  EXPECT_EQ(fetches(), 1u);
  EXPECT_FALSE(appQuitting());
}

TEST_F(NetworkServiceTest, AnEmptyListIsFetchedAgainAndAFailedFetchKeepsTheList) {
  fake_backend::script("networks_getFlatEthereumChains", "null");
  service.init();
  EXPECT_TRUE(service.flatNetworks().empty());
  EXPECT_FALSE(service.getNetworkByChainId(10).has_value());
  EXPECT_EQ(fetches(), 2u);
  fake_backend::script("networks_getFlatEthereumChains", kNetworks);
  EXPECT_EQ(service.getNetworkByChainId(10)->chainId, 10);
  // A failed call and a reply of the wrong shape raise; the list stays.
  fake_backend::scriptError("networks_getFlatEthereumChains", -32000, "offline");
  EXPECT_THROW(service.fetchNetworks(), RpcException);
  fake_backend::script("networks_getFlatEthereumChains", R"({"chainId":1})");
  EXPECT_THROW(service.fetchNetworks(), VeltrixError);
  EXPECT_EQ(service.flatNetworks().size(), 4u);
  // A failed first fetch at start-up is only logged.
  network::Service fresh(events, settings);
  fake_backend::scriptError("networks_getFlatEthereumChains", -32000, "offline");
  EXPECT_NO_THROW(fresh.init());
  EXPECT_NE(console().find("error fetching networks"), std::string::npos);
}

// Quitting cannot be undone in a process: this case comes last (ctest runs each
// case in a process of its own).
TEST_F(NetworkServiceTest, WithoutTheAppChainTheApplicationQuits) {
  fake_backend::script("networks_getFlatEthereumChains", R"([{"chainId":10}])");
  EXPECT_FALSE(service.resolveAppNetwork().has_value());
  EXPECT_NE(console().find("the app network cannot be resolved"), std::string::npos);
  EXPECT_TRUE(appQuitting());
}

}  // namespace
