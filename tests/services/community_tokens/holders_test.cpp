// The holders of the followed community token over the fake backend: who may follow
// them, the waits between fetches, an asset's members with a balance and a
// collectible's owners matched to members, the cache and the two announcements, and
// what a failed or late reply, a stop and a refresh do.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "records/community_tokens/community_token_events.h"
#include "services/community_tokens/service.h"
#include "tests/services/community/community_fixture.h"
#include "tests/support/gate.h"

namespace {

using Json = nlohmann::ordered_json;
using community_tokens::CommunityCollectibleOwner;
using community_tokens::CommunityTokenOwnersArgs;

constexpr std::int64_t kStart = 1'700'000'000;

// One holder as "contactId name imageSource ownerAddress tokenId:balance ...".
std::string describe(const CommunityCollectibleOwner& owner) {
  std::string text = owner.contactId + " " + owner.name + " " + owner.imageSource + " " +
                     owner.collectibleOwner->ownerAddress;
  for (const auto& balance : owner.collectibleOwner->tokenBalances)
    text += " " + balance->tokenId.toDecimal() + ":" + balance->balance.toDecimal();
  return text;
}

std::vector<std::string> describe(const std::vector<CommunityCollectibleOwner>& owners) {
  std::vector<std::string> out;
  for (const auto& owner : owners) out.push_back(describe(owner));
  return out;
}

Json token(const std::string& address, int tokenType, int deployState, const std::string& communityId = "0xc") {
  return Json{{"tokenType", tokenType}, {"communityId", communityId}, {"address", address}, {"name", "T"},
              {"symbol", "T"},         {"supply", "10"},           {"chainId", 10},       {"deployState", deployState},
              {"privilegesLevel", 2}};
}

Json contact(const std::string& id, const std::string& name) {
  return Json{{"id", id}, {"displayName", name}, {"images", {{"thumbnail", {{"localUrl", "https://img/" + name}}}}}};
}

class TokenHolders : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    tokens->setClock([this] { return now; });
    events->on(community_tokens::kTokenOwnersFetchedEvent,
               [this](const Args& a) { fetched.push_back(static_cast<const CommunityTokenOwnersArgs&>(a)); });
    events->on(community_tokens::kTokenOwnersLoadingFailedEvent,
               [this](const Args& a) { failed.push_back(static_cast<const CommunityTokenOwnersArgs&>(a)); });
  }
  void TearDown() override {
    tokens->destroy();
    CommunityServiceTest::TearDown();
  }
  // The community "0xc" with the user's role, and the service's tokens.
  void load(const std::string& communityJson, const Json& tokenList) {
    storeCommunity(communityJson);
    fake_backend::script("zephelext_getAllCommunityTokens", tokenList.dump());
    tokens->init();
    ASSERT_TRUE(runEventsUntil([&] { return tokens->communityTokens().size() == tokenList.size(); }));
    clearConsole();
  }
  void loadOwned(const Json& tokenList) { load(R"({"id":"0xc","name":"Climbers","memberRole":1})", tokenList); }
  // Runs the events until the timer, armed at once, has fired and nothing waits.
  bool firedAndIdle() {
    return runEventsUntil([&] { return !tokens->tokenHoldersTimer().isActive(); });
  }

  std::int64_t now = kStart;
  std::shared_ptr<community_tokens::Service> tokens = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, service, nullptr);
  std::vector<CommunityTokenOwnersArgs> fetched;
  std::vector<CommunityTokenOwnersArgs> failed;
};

TEST_F(TokenHolders, OnlyTheControlNodeOwnerAdminAndTokenMasterMayFollowHolders) {
  struct Case {
    const char* community;
    bool privileged;
  };
  const Case cases[] = {
      {R"({"id":"0xc","memberRole":0,"isControlNode":true})", true},
      {R"({"id":"0xc","memberRole":1})", true},
      {R"({"id":"0xc","memberRole":4})", true},
      {R"({"id":"0xc","memberRole":5})", true},
      {R"({"id":"0xc","memberRole":2})", false},
      {R"({"id":"0xc","memberRole":3})", false},
      {R"({"id":"0xc","memberRole":0})", false},
  };
  storeCommunity(R"({"id":"0xc"})");
  fake_backend::script("zephelext_getAllCommunityTokens", Json::array({token("0xt", 1, 1)}).dump());
  tokens->init();
  ASSERT_TRUE(runEventsUntil([&] { return tokens->communityTokens().size() == 1; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.community);
    tokens->stopTokenHoldersManagement();
    storeCommunity(c.community);
    clearConsole();
    EXPECT_EQ(tokens->startTokenHoldersManagement(10, "0xt"), c.privileged);
    EXPECT_EQ(tokens->tokenHoldersManagementStarted(), c.privileged);
    EXPECT_EQ(logged("can't get token holders - not privileged user"), !c.privileged) << console();
  }
  // A token the service does not keep has no community to be privileged in.
  storeCommunity(R"({"id":"0xc","memberRole":1})");
  EXPECT_FALSE(tokens->startTokenHoldersManagement(10, "0xT"));
}

// The wait counts from the start of the token's last fetch; a token not deployed yet
// starts no fetch but still counts as fetched when the timer fires.
TEST_F(TokenHolders, TheWaitIsWhatRemainsOfTheTokensPeriod) {
  loadOwned(Json::array({token("0xt", 1, 1)}));
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 0) << "never fetched";
  ASSERT_TRUE(firedAndIdle());
  EXPECT_TRUE(fake_backend::requests("zephelext_getCommunityMembersForWalletAddresses").empty());
  EXPECT_FALSE(logged("Unable to fetch token hodlers")) << console();
  struct Case {
    std::int64_t elapsed;
    int interval;
  };
  const Case cases[] = {{0, 300'000}, {100, 200'000}, {299, 1'000}, {300, 0}, {4'000, 0},
                        // The clock was set back: the period plus the difference, as far
                        // as the timer can wait.
                        {-50, 350'000}, {-3'000'000, 2'147'483'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    now = kStart + c.elapsed;
    tokens->stopTokenHoldersManagement();
    ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
    EXPECT_EQ(tokens->tokenHoldersTimer().interval(), c.interval);
    EXPECT_TRUE(tokens->tokenHoldersTimer().isActive());
  }
  tokens->stopTokenHoldersManagement();
  EXPECT_FALSE(tokens->tokenHoldersTimer().isActive());
}

TEST_F(TokenHolders, AnAssetsHoldersAreTheMembersWithABalanceEachOnceInUpperCase) {
  loadOwned(Json::array({token("0xt", 1, 2)}));
  // Ann's wallet is listed twice, in two letter cases: the later listing names her.
  const Json members{{"0xAbc1", contact("0x04z", "Zed")},
                     {"0xdef2", contact("0x04b", "Bob")},
                     {"0x3333", contact("0x04c", "Cid")},
                     {"0xABC1", contact("0x04a", "Ann")}};
  fake_backend::script("zephelext_getCommunityMembersForWalletAddresses", members.dump());
  // Bob holds nothing; a later balance of Ann's wallet replaces the earlier one; chains
  // and tokens are taken as they come.
  const Json balances{{"10", {{"0xabc1", {{"0xt", "0x5"}}}, {"0xDEF2", {{"0xt", "0x0"}}}}},
                      {"11", {{"0x3333", {{"0xother", "0x10"}}}, {"0xABC1", {{"0xt", "0x2"}}}}}};
  fake_backend::script("wallet_getBalancesByChain", balances.dump());
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
  ASSERT_TRUE(runEventsUntil([&] { return !fetched.empty() || !failed.empty(); }));
  ASSERT_TRUE(failed.empty()) << failed[0].error;
  EXPECT_EQ(paramsOf("zephelext_getCommunityMembersForWalletAddresses"), std::vector<std::string>{R"(["0xc",10])"});
  EXPECT_EQ(paramsOf("wallet_getBalancesByChain"),
            std::vector<std::string>{R"([[10],["0xAbc1","0xdef2","0x3333","0xABC1"],["0xt"]])"});
  const std::vector<std::string> expected{"0x04a Ann https://img/Ann 0XABC1 0:2", "0x04c Cid https://img/Cid 0X3333 0:16"};
  EXPECT_EQ(describe(fetched[0].owners), expected);
  EXPECT_EQ(fetched[0].communityId, "0xc");
  EXPECT_EQ(fetched[0].contractAddress, "0xt");
  EXPECT_EQ(fetched[0].chainId, 10);
  EXPECT_EQ(describe(tokens->getCommunityTokenOwners(10, "0xt")), expected);
  EXPECT_TRUE(tokens->getCommunityTokenOwners(10, "0xT").empty());
  // The next fetch comes a whole period after this one started.
  EXPECT_TRUE(tokens->tokenHoldersTimer().isActive());
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 300'000);

  // A balance of an address that no member shared fails the fetch, naming the address;
  // the list fetched before stays.
  fake_backend::script("wallet_getBalancesByChain", R"({"10":{"0xabc1":{"0xt":"0x5"},"0x9999":{"0xt":"0x7"}}})");
  tokens->refreshTokenHolders(tokens->getCommunityTokenBy(10, "0xt"));
  ASSERT_TRUE(runEventsUntil([&] { return !failed.empty(); }));
  EXPECT_EQ(fetched.size(), 1u);
  const std::string& error = failed[0].error;
  EXPECT_EQ(error.substr(error.size() - std::min<std::size_t>(error.size(), 6)), "0X9999") << error;
  EXPECT_EQ(describe(tokens->getCommunityTokenOwners(10, "0xt")), expected);
}

TEST_F(TokenHolders, ACollectiblesOwnersAreMatchedToMembersAndTheZeroAddressIsNoHolder) {
  loadOwned(Json::array({token("0xn", 2, 2)}));
  const Json owners{{"contractAddress", "0xN"},
                    {"owners",
                     {{{"ownerAddress", "0xAbc1"}, {"tokenBalances", {{{"tokenId", "3"}, {"balance", "1"}}}}},
                      {{"ownerAddress", "0x0000000000000000000000000000000000000000"},
                       {"tokenBalances", {{{"tokenId", "4"}, {"balance", "1"}}}}},
                      {{"ownerAddress", "0x7777"},
                       {"tokenBalances", {{{"tokenId", "5"}, {"balance", "1"}}, {{"tokenId", "6"}, {"balance", "1"}}}}}}}};
  fake_backend::script("wallet_getCollectibleOwnersByContractAddress", owners.dump());
  fake_backend::script("zephelext_getCommunityMembersForWalletAddresses",
                       Json{{"0xABC1", contact("0x04a", "Ann")}, {"0xabc1", contact("0x04z", "Zed")}}.dump());
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xn"));
  ASSERT_TRUE(runEventsUntil([&] { return !fetched.empty() || !failed.empty(); }));
  ASSERT_TRUE(failed.empty()) << failed[0].error;
  EXPECT_EQ(paramsOf("wallet_getCollectibleOwnersByContractAddress"), std::vector<std::string>{R"([10,"0xn"])"});
  EXPECT_EQ(describe(fetched[0].owners),
            (std::vector<std::string>{"0x04a Ann https://img/Ann 0xAbc1 3:1", "   0x7777 5:1 6:1"}));
}

// A failed fetch keeps the list fetched before and is tried again a period later; a
// reply that comes after the stop is still kept and announced, but arms nothing.
TEST_F(TokenHolders, AFailureKeepsTheCachedListAndALateReplyArmsNothing) {
  loadOwned(Json::array({token("0xt", 1, 2)}));
  fake_backend::script("zephelext_getCommunityMembersForWalletAddresses", Json{{"0xa1", contact("0x04a", "Ann")}}.dump());
  fake_backend::script("wallet_getBalancesByChain", R"({"10":{"0xa1":{"0xt":"0x1"}}})");
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
  ASSERT_TRUE(runEventsUntil([&] { return fetched.size() == 1; }));

  fake_backend::scriptError("zephelext_getCommunityMembersForWalletAddresses", -32000, "members unavailable");
  tokens->refreshTokenHolders(tokens->getCommunityTokenBy(10, "0xt"));
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 0) << "a refresh of the followed token fetches at once";
  ASSERT_TRUE(runEventsUntil([&] { return failed.size() == 1; }));
  EXPECT_EQ(failed[0].communityId, "0xc");
  EXPECT_EQ(failed[0].chainId, 10);
  EXPECT_NE(failed[0].error.find("members unavailable"), std::string::npos) << failed[0].error;
  EXPECT_TRUE(failed[0].owners.empty());
  EXPECT_EQ(loggedCount("Can't fetch community token owners"), 1u) << console();
  EXPECT_EQ(describe(tokens->getCommunityTokenOwners(10, "0xt")),
            std::vector<std::string>{"0x04a Ann https://img/Ann 0XA1 0:1"});
  EXPECT_TRUE(tokens->tokenHoldersTimer().isActive());
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 300'000);

  // A reply arriving after the stop, of a fetch started before it.
  auto gate = std::make_shared<Gate>();
  const OpenedAtExit opened{gate};
  fake_backend::onRpc("zephelext_getCommunityMembersForWalletAddresses", [gate](const std::string& request) {
    gate->wait();
    return fake_backend::Reply(R"({"jsonrpc":"2.0","id":)" + Json::parse(request).at("id").dump() + R"(,"result":{}})");
  });
  fake_backend::script("wallet_getBalancesByChain", "{}");
  const std::size_t asked = fake_backend::requests("zephelext_getCommunityMembersForWalletAddresses").size();
  tokens->refreshTokenHolders(tokens->getCommunityTokenBy(10, "0xt"));
  ASSERT_TRUE(runEventsUntil([&] {
    return fake_backend::requests("zephelext_getCommunityMembersForWalletAddresses").size() == asked + 1;
  }));
  tokens->stopTokenHoldersManagement();
  gate->release();
  ASSERT_TRUE(runEventsUntil([&] { return fetched.size() == 2; }));
  EXPECT_TRUE(fetched[1].owners.empty());
  EXPECT_TRUE(tokens->getCommunityTokenOwners(10, "0xt").empty()) << "an empty list is a list";
  EXPECT_FALSE(tokens->tokenHoldersTimer().isActive());
}

// A refresh while a fetch of the token runs starts a second fetch, and the two may
// answer in either order (the parameter: whether the first one started answers first).
// Only the second one's list counts: the first one's, read earlier, neither replaces
// the list nor is announced, also when it comes last; it used to overwrite the newer
// list. The timer is armed by the second one's reply.
class TokenHoldersTwoFetches : public TokenHolders, public ::testing::WithParamInterface<bool> {};

TEST_P(TokenHoldersTwoFetches, OnlyTheFetchStartedLastGivesTheHolders) {
  loadOwned(Json::array({token("0xt", 1, 2)}));
  fake_backend::script("zephelext_getCommunityMembersForWalletAddresses",
                       Json{{"0xa1", contact("0x04a", "Ann")}, {"0xb2", contact("0x04b", "Bob")}}.dump());
  // The first fetch reads Ann's balance before it changed; the second reads both.
  const auto earlier = std::make_shared<Gate>();
  const auto later = std::make_shared<Gate>();
  const OpenedAtExit openedEarlier{earlier};
  const OpenedAtExit openedLater{later};
  auto reads = std::make_shared<std::atomic<int>>(0);
  fake_backend::onRpc("wallet_getBalancesByChain", [=](const std::string& request) -> fake_backend::Reply {
    const bool first = reads->fetch_add(1) == 0;
    (first ? earlier : later)->wait();
    const char* balances =
        first ? R"({"10":{"0xa1":{"0xt":"0x1"}}})" : R"({"10":{"0xa1":{"0xt":"0x2"},"0xb2":{"0xt":"0x3"}}})";
    return R"({"jsonrpc":"2.0","id":)" + Json::parse(request).at("id").dump() + R"(,"result":)" + balances + "}";
  });
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
  ASSERT_TRUE(runEventsUntil([&] { return reads->load() == 1; }));
  tokens->refreshTokenHolders(tokens->getCommunityTokenBy(10, "0xt"));
  ASSERT_TRUE(runEventsUntil([&] { return reads->load() == 2; }));

  const std::vector<std::string> newer{"0x04a Ann https://img/Ann 0XA1 0:2", "0x04b Bob https://img/Bob 0XB2 0:3"};
  const auto theEarlierAnswered = [&] {
    return logged("holders of an earlier fetch dropped") || fetched.size() + failed.size() == (GetParam() ? 1u : 2u);
  };
  if (GetParam()) {
    earlier->release();
    ASSERT_TRUE(runEventsUntil(theEarlierAnswered)) << console();
    EXPECT_TRUE(fetched.empty()) << fetched.size();
    EXPECT_TRUE(tokens->getCommunityTokenOwners(10, "0xt").empty());
    EXPECT_FALSE(tokens->tokenHoldersTimer().isActive()) << "armed before the second fetch answered";
    later->release();
    ASSERT_TRUE(runEventsUntil([&] { return !fetched.empty(); }));
  } else {
    later->release();
    ASSERT_TRUE(runEventsUntil([&] { return !fetched.empty(); }));
    earlier->release();
    ASSERT_TRUE(runEventsUntil(theEarlierAnswered)) << console();
  }
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(describe(fetched[0].owners), newer);
  EXPECT_EQ(describe(tokens->getCommunityTokenOwners(10, "0xt")), newer);
  EXPECT_TRUE(tokens->tokenHoldersTimer().isActive());
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 300'000);
}

INSTANTIATE_TEST_SUITE_P(AnswerOrder, TokenHoldersTwoFetches, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TheEarlierAnswerFirst" : "TheEarlierAnswerLast");
                         });

// The slot's reading of replies: each either announces its list or fails with a message.
TEST_F(TokenHolders, RepliesThatCannotBeReadAreFailuresOfTheTokenTheyName) {
  struct Case {
    const char* reply;
    const char* error;  // none: the success
    std::int64_t chainId;
    const char* contractAddress;
  };
  const Case cases[] = {
      {R"({"chainId":10,"contractAddress":"0xt","communityId":"0xc","result":"","error":"node down"})", "node down", 10,
       "0xt"},
      {R"({"chainId":"10","contractAddress":7,"communityId":"0xc","result":[]})", nullptr, 0, ""},
      {R"({"chainId":10,"contractAddress":"0xt","result":[{"contactId":1,"collectibleOwner":{"ownerAddress":"0xa",)"
       R"("tokenBalances":[{"tokenId":"0","balance":"9"}]}}],"error":""})",
       nullptr, 10, "0xt"},
      {R"({"chainId":10,"contractAddress":"0xt","result":[{"contactId":"x"}],"error":""})", "tokenBalances", 10, "0xt"},
      {R"({"chainId":10,"contractAddress":"0xt","error":""})", "array expected", 10, "0xt"},
      {R"(not json)", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    fetched.clear();
    failed.clear();
    QMetaObject::invokeMethod(tokens.get(), "onCommunityTokenOwnersFetched", Q_ARG(QString, c.reply));
    if (!c.error) {
      ASSERT_EQ(fetched.size(), 1u);
      EXPECT_TRUE(failed.empty());
      EXPECT_EQ(fetched[0].chainId, c.chainId);
      EXPECT_EQ(fetched[0].contractAddress, c.contractAddress);
    } else {
      ASSERT_EQ(failed.size(), 1u);
      EXPECT_TRUE(fetched.empty());
      EXPECT_NE(failed[0].error.find(c.error), std::string::npos) << failed[0].error;
      EXPECT_FALSE(failed[0].error.empty());
      EXPECT_EQ(failed[0].chainId, c.chainId);
      EXPECT_EQ(failed[0].contractAddress, c.contractAddress);
    }
  }
  EXPECT_EQ(describe(tokens->getCommunityTokenOwners(10, "0xt")), std::vector<std::string>{"   0xa 0:9"});
}

// Only deployed assets and collectibles are fetched; a refresh of another token than the
// followed one only makes its next start fetch at once.
TEST_F(TokenHolders, OtherKindsAreNotFetchedAndARefreshOfAnotherTokenOnlyForgetsItsTime) {
  loadOwned(Json::array({token("0xe", 3, 2), token("0xt", 1, 1)}));
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xe"));
  ASSERT_TRUE(firedAndIdle());
  ASSERT_TRUE(runEventsUntil([&] { return logged("Unable to fetch token hodlers for token type "); })) << console();
  EXPECT_TRUE(logged("ERC1155")) << console();
  EXPECT_TRUE(fake_backend::requests("zephelext_getCommunityMembersForWalletAddresses").empty());

  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
  ASSERT_TRUE(firedAndIdle());
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xe"));
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 300'000);
  tokens->refreshTokenHolders(tokens->getCommunityTokenBy(10, "0xt"));
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 300'000) << "not the followed token";
  ASSERT_TRUE(tokens->startTokenHoldersManagement(10, "0xt"));
  EXPECT_EQ(tokens->tokenHoldersTimer().interval(), 0);
}

}  // namespace
