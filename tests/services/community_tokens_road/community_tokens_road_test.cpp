// The community tokens service on the local backend: the owner and master tokens and a
// collectible that a community's owner deployed are loaded at start, the community's
// token details arrive with each token's state, an undeployed token can still mint its
// whole supply, and a removed token is gone after the next load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "services/community_tokens/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

using json = nlohmann::ordered_json;

const std::string kCommunity = "0x02" + std::string(64, 'c');
const std::string kDeployer = "0x5A7E000000000000000000000000000000000002";

json deployment(const std::string& name) {
  return {{"name", name},          {"symbol", name.substr(0, 3)}, {"supply", "25"},         {"infiniteSupply", false},
          {"transferable", true},  {"remoteSelfDestruct", true},  {"tokenUri", ""},         {"decimals", 0},
          {"description", ""},     {"communityId", kCommunity},   {"base64image", ""},      {"tokenType", "ERC721"}};
}

class CommunityTokensRoad : public local_backend_test::LoggedInProfile {
 protected:
  CommunityTokensRoad() : LoggedInProfile("veltrix-community-tokens-road", "0x" + std::string(64, '7')) {}
  void SetUp() override {
    installBackendCallbacks();
    setSignalReceivers(&manager, nullptr);
    LoggedInProfile::SetUp();
  }
  void TearDown() override {
    clearSignalReceivers();
    service->destroy();
    pool->shutdown();
    LoggedInProfile::TearDown();
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  SignalsManager manager{events};
  std::shared_ptr<community_tokens::Service> service = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
};

TEST_F(CommunityTokensRoad, DeployedTokensLoadWithTheirDetails) {
  // What the deployment of the owner and master tokens and of a collectible stores.
  callPrivateRPC("communitytokens_storeDeployedOwnerToken",
                 json::array({kDeployer, 11155111, "0xh", deployment("Owner"), deployment("Master")}));
  callPrivateRPC("communitytokens_storeDeployedCollectibles",
                 json::array({kDeployer, "0xRope", 11155111, "0xt", deployment("Rope")}));

  service->init();
  ASSERT_TRUE(runEventsUntil([&] { return service->communityTokens().size() == 3; }));
  const auto owner = service->getCommunityTokenBy(11155111, "0xh-owner");
  EXPECT_EQ(owner.name, "Owner");
  EXPECT_EQ(owner.privilegesLevel, 0);
  EXPECT_EQ(owner.deployState, 1);
  EXPECT_EQ(owner.deployer, kDeployer);
  EXPECT_EQ(service->getCommunityTokenBy(11155111, "0xh-master").privilegesLevel, 1);
  // Still deploying: all of its supply can be minted, nothing was destroyed.
  EXPECT_EQ(service->getRemainingSupply(11155111, "0xRope"), UInt256(25));
  EXPECT_EQ(service->getRemoteDestructedAmount(11155111, "0xRope"), UInt256(0));

  std::optional<community_tokens::CommunityTokensDetailsArgs> details;
  events->on(community_tokens::kTokenDetailsLoadedEvent, [&](const community_tokens::CommunityTokensDetailsArgs& a) {
    details = a;
  });
  ASSERT_TRUE(service->getCommunityTokensDetailsAsync(kCommunity));
  ASSERT_TRUE(runEventsUntil([&] { return details.has_value(); }));
  EXPECT_EQ(details->communityId, kCommunity);
  ASSERT_EQ(details->communityTokens.size(), 3u);
  EXPECT_EQ(details->communityTokenJsonItems[2],
            json::parse(R"({"address":"0xRope","remainingSupply":"25","burnState":2,"remoteDestructedAddresses":[],)"
                        R"("destructedAmount":"0","error":""})"));

  callPrivateRPC("zephelext_removeCommunityToken", json::array({11155111, "0xRope"}));
  service->getAllCommunityTokensAsync();
  ASSERT_TRUE(runEventsUntil([&] { return service->communityTokens().size() == 2; }));
}

}  // namespace
