// Owner tokens received for communities the communities service knows: the owner token
// of a community the user owns already is passed over without a word, that of a
// community the user does not own is announced with its pending ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/community_tokens/community_token_events.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "services/community_tokens/service.h"
#include "tests/services/community/community_fixture.h"

namespace {

// Adds a community tokens service to the community fixture, on the same events, pool and community
// service, so that ownership is judged by what storeCommunity put there. Owner token announcements
// are kept as community ids in owners.
class OwnedCommunityTokens : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    fake_backend::script("zephelext_registerOwnerTokenReceivedNotification", "{}");
    events->on(community_tokens::kOwnerTokenReceivedEvent, [this](const Args& args) {
      owners.push_back(static_cast<const community_tokens::OwnerTokenReceivedArgs&>(args).communityId);
    });
  }
  // The token service goes first, because it works on the events, pool and community service that
  // the base takes down.
  void TearDown() override {
    tokens->destroy();
    CommunityServiceTest::TearDown();
  }
  // Level 0 marks the owner token. The signal names no accounts, which fits a service built here
  // without a wallet account service.
  void receiveOwnerToken(const std::string& communityId) {
    signal_records::WalletSignal signal(SignalType::Wallet);
    signal.eventType = "wallet-collectibles-community-collectibles-received";
    signal.message = R"([{"data_type":2,"id":{"contractID":{"chainID":1,"address":"0xo"},"tokenID":"1"},)"
                     R"("community_data":{"id":")" + communityId + R"(","name":"n","color":"","privileges_level":0}}])";
    events->emitEvent(signal_records::kWalletSignal, signal);
  }

  std::shared_ptr<community_tokens::Service> tokens = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, service, nullptr);
  std::vector<std::string> owners;
};

// Role 1 counts as owning and role 4 does not. The second delivery is the control: it shows that
// listener and backend answer work, so the silence after the first one comes from the ownership
// check.
TEST_F(OwnedCommunityTokens, AnOwnedCommunitysOwnerTokenIsPassedOver) {
  storeCommunity(R"({"id":"0xowned","name":"Mine","memberRole":1})");
  storeCommunity(R"({"id":"0xjoined","name":"Theirs","memberRole":4})");
  fake_backend::script("zephelext_getAllCommunityTokens", "[]");
  tokens->init();
  // Whatever init logged is dropped, so the check for log lines covers the delivery alone.
  clearConsole();
  receiveOwnerToken("0xowned");
  EXPECT_TRUE(owners.empty());
  EXPECT_TRUE(fake_backend::requests("zephelext_registerOwnerTokenReceivedNotification").empty());
  EXPECT_TRUE(linesWith("community-tokens-service").empty()) << console();
  receiveOwnerToken("0xjoined");
  EXPECT_EQ(owners, std::vector<std::string>{"0xjoined"});
  EXPECT_EQ(fake_backend::requests("zephelext_registerOwnerTokenReceivedNotification").size(), 1u);
}

}  // namespace
