// The all-tokens module's check of a received community token over the fake backend: a
// token the token service holds under its group key asks for nothing; one of another
// address or chain makes the service refresh its tokens of interest; a report the
// service cannot make a token of is logged and asks for nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/wallet_section/all_tokens/module.h"
#include "modules/wallet_section/io_interface.h"
#include "records/community_tokens/received_community_token.h"
#include "services/currency/service.h"
#include "tests/services/token/token_fixture.h"
#include "records/community_tokens/community_token_events.h"

namespace {

class Section : public wallet_section::AccessInterface {
 public:
  void allTokensModuleDidLoad() override {}
};

// A community token among the tokens of interest.
constexpr const char* kCommunityTokens = R"([
  {"address":"0xc0ffee0000000000000000000000000000000001","name":"Rope","symbol":"RP","decimals":0,"chainId":10,
   "communityData":{"id":"0xc","name":"Climbers"}}])";

class ReceivedTokenCheck : public TokenServiceTest {
 protected:
  void SetUp() override {
    TokenServiceTest::SetUp();
    scriptEmptyBackend();
    fake_backend::script("wallet_getTokensOfInterestForActiveNetworksMode", kCommunityTokens);
    module = std::make_unique<all_tokens::Module>(section, events, service, currency, settings, nullptr);
    module->load();
    service->refreshTokens(false);
    ASSERT_EVENTUALLY(service->tokenGroups().size() == 1);
  }
  void TearDown() override {
    module.reset();
    TokenServiceTest::TearDown();
  }
  std::size_t refreshes() const { return fake_backend::requests("wallet_getTokensOfInterestForActiveNetworksMode").size(); }
  static community_tokens::CommunityTokenReceivedArgs rope(const std::string& address, std::int64_t chainId) {
    community_tokens::CommunityTokenReceivedArgs args;
    args.address = address;
    args.chainId = chainId;
    args.name = "Rope";
    args.symbol = "RP";
    args.communityId = "0xc";
    return args;
  }

  Section section;
  std::shared_ptr<currency::Service> currency = std::make_shared<currency::Service>(events, pool, service, settings);
  std::unique_ptr<all_tokens::Module> module;
};

TEST_F(ReceivedTokenCheck, OnlyATokenTheServiceDoesNotHoldAsksForARefresh) {
  struct Case {
    const char* what;
    std::string address;
    std::int64_t chainId;
    bool refreshes;
  };
  const Case cases[] = {
      {"held", "0xc0ffee0000000000000000000000000000000001", 10, false},
      {"another address", "0xc0ffee0000000000000000000000000000000002", 10, true},
      {"another chain", "0xc0ffee0000000000000000000000000000000001", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EVENTUALLY(!service->tokenGroups().empty());
    const std::size_t before = refreshes();
    events->emitEvent(community_tokens::kTokenReceivedEvent, rope(c.address, c.chainId));
    if (c.refreshes)
      ASSERT_EVENTUALLY(refreshes() == before + 1);
    else
      EXPECT_EQ(refreshes(), before);
  }
}

TEST_F(ReceivedTokenCheck, ATokenThatCannotBeMadeIsLoggedAndAsksForNothing) {
  const std::size_t before = refreshes();
  events->emitEvent(community_tokens::kTokenReceivedEvent, rope("0xc0ffee0000000000000000000000000000000001", 0));
  EXPECT_EQ(refreshes(), before);
  EXPECT_TRUE(logged("invalid token dto")) << console();
}

}  // namespace
