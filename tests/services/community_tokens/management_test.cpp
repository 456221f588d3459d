// The owner's management of community tokens over the fake backend: a token forgotten
// on the backend and in the list, an owner token's deployment followed again, an
// ownership declined with its notification, and the owner token's holder asked for
// the community whose owner-token permission names the contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "records/communities/community_dto.h"
#include "records/community_tokens/community_token_events.h"
#include "services/activity_center/service.h"
#include "services/community_tokens/service.h"
#include "tests/services/community/community_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The type, community and deploy state are fixed because the tests here tell records apart by
// chain and address alone.
Json token(const std::string& address, std::int64_t chainId) {
  return Json{{"tokenType", 2}, {"communityId", "0xc"}, {"address", address}, {"chainId", chainId}, {"deployState", 2}};
}

// Events are gathered in two ways. The names passed to record() end up in seen, with details
// holding the arguments of two of them; the owner address answers have their own handler and go to
// answers. A failed removal therefore shows in seen and adds nothing to details.
class TokenManagement : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    record({"communityTokens-communityTokenRemoved", "communityTokens-removeCommunityTokenFailed",
            "communityTokens-finaliseOwnershipStatus"});
    // The casts are unchecked, so each branch must name the event that really carries that
    // argument type. An event recorded without a branch here is still seen, only without details.
    onEvent = [this](const std::string& name, const Args& args) {
      if (name == "communityTokens-communityTokenRemoved") {
        const auto& removed = static_cast<const community_tokens::CommunityTokenRemovedArgs&>(args);
        details.push_back(removed.communityId + " " + std::to_string(removed.chainId) + " " + removed.contractAddress);
      } else if (name == "communityTokens-finaliseOwnershipStatus") {
        const auto& status = static_cast<const community_tokens::FinaliseOwnershipStatusArgs&>(args);
        details.push_back((status.isPending ? "pending " : "not pending ") + status.communityId);
      }
    };
    events->on(community_tokens::kOwnerTokenOwnerAddressEvent, [this](const Args& args) {
      const auto& answer = static_cast<const community_tokens::OwnerTokenOwnerAddressArgs&>(args);
      answers.push_back(std::to_string(answer.chainId) + " " + answer.contractAddress + " " + answer.address);
    });
  }
  // Both services were built on the base fixture's events and pool, so they are destroyed before
  // its teardown, and the token service goes before the notification centre it was given. This
  // also runs after tests that did not call init().
  void TearDown() override {
    tokens->destroy();
    center->destroy();
    CommunityServiceTest::TearDown();
  }
  // The reply has to be scripted before init(), which starts the loading. The wait compares sizes,
  // so it also relies on the service keeping repeated records: a list of four with two equal
  // entries must arrive as four.
  void loadTokens(const Json& list) {
    fake_backend::script("zephelext_getAllCommunityTokens", list.dump());
    tokens->init();
    ASSERT_TRUE(runEventsUntil([&] { return tokens->communityTokens().size() == list.size(); }));
    // Later checks count console lines, so whatever the loading logged is dropped first.
    clearConsole();
  }
  // Gives "chainId address" in the service's own order and letter case, so a comparison also
  // catches a reordered list or a changed case.
  std::vector<std::string> addresses() const {
    std::vector<std::string> out;
    for (const auto& t : tokens->communityTokens()) out.push_back(std::to_string(t.chainId) + " " + t.address);
    return out;
  }

  // Must stay declared above tokens: members are initialised in declaration order, and the
  // initialiser of tokens passes center on.
  std::shared_ptr<activity_center::Service> center =
      std::make_shared<activity_center::Service>(events, pool, chatService);
  std::shared_ptr<community_tokens::Service> tokens = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, nullptr, nullptr, nullptr, nullptr, center, service, nullptr);
  std::vector<std::string> details;
  std::vector<std::string> answers;
};

TEST_F(TokenManagement, RemovingForgetsEveryRecordOfThatChainAndExactAddress) {
  // The first and last records are equal and both must go. The second differs from them only in
  // letter case and the third only in chain, so these two stay, in their order.
  loadTokens(Json::array({token("0xr", 10), token("0xR", 10), token("0xr", 11), token("0xr", 10)}));
  fake_backend::script("zephelext_removeCommunityToken", "null");
  tokens->removeCommunityToken("0xc", 10, "0xr");
  // Checked without running events, so the call must have had its reply by the time it returns.
  // The request carries the chain and the address; the community id appears only in the
  // announcement.
  EXPECT_EQ(paramsOf("zephelext_removeCommunityToken"), std::vector<std::string>{R"([10,"0xr"])"});
  EXPECT_EQ(addresses(), (std::vector<std::string>{"10 0xR", "11 0xr"}));
  // A token the list does not hold is still announced as removed.
  tokens->removeCommunityToken("0xc", 12, "0xnone");
  EXPECT_EQ(addresses(), (std::vector<std::string>{"10 0xR", "11 0xr"}));
  EXPECT_EQ(seen, (std::vector<std::string>(2, "communityTokens-communityTokenRemoved")));
  EXPECT_EQ(details, (std::vector<std::string>{"0xc 10 0xr", "0xc 12 0xnone"}));

  // With the backend refusing, the record must stay in the list. Clearing seen first leaves the
  // failure as the one event to compare.
  fake_backend::scriptError("zephelext_removeCommunityToken", -32000, "locked");
  seen.clear();
  tokens->removeCommunityToken("0xc", 10, "0xR");
  EXPECT_EQ(seen, std::vector<std::string>{"communityTokens-removeCommunityTokenFailed"});
  EXPECT_EQ(addresses(), (std::vector<std::string>{"10 0xR", "11 0xr"}));
  EXPECT_EQ(linesWith("Error removing community token").size(), 1u) << console();
}

TEST_F(TokenManagement, ReTrackingAsksTheBackendAndOnlyLogsAFailure) {
  fake_backend::script("communitytokens_reTrackOwnerTokenDeploymentTransaction", "null");
  tokens->refreshCommunityToken(10, "0xo");
  EXPECT_EQ(paramsOf("communitytokens_reTrackOwnerTokenDeploymentTransaction"),
            std::vector<std::string>{R"([10,"0xo"])"});
  EXPECT_FALSE(logged("can't retrack token transaction"));
  fake_backend::scriptError("communitytokens_reTrackOwnerTokenDeploymentTransaction", -32000, "gone");
  tokens->refreshCommunityToken(10, "0xo");
  // One line after two calls shows that the successful one logged nothing.
  EXPECT_EQ(linesWith("can't retrack token transaction").size(), 1u) << console();
  // Neither outcome raises a recorded event.
  EXPECT_TRUE(seen.empty());
}

// The ownership ends in any case; its type-13 notification goes only when there is one.
TEST_F(TokenManagement, DecliningOwnershipEndsItWhateverTheBackendSays) {
  struct Case {
    const char* name;
    Json notifications;
    bool registrationFails;
    // The parameters of each expected deletion request; an empty list means that none may be sent.
    std::vector<std::string> deleted;
  };
  // The two notifications share community and author, so picking n13 and leaving n8 has to rest on
  // the type.
  const Json ownership{{"id", "n13"}, {"communityId", "0xw"}, {"type", 13}, {"author", "0x04p"}};
  const Json other{{"id", "n8"}, {"communityId", "0xw"}, {"type", 8}, {"author", "0x04p"}};
  const Case cases[] = {
      {"with its notification", Json::array({other, ownership}), false, {R"([["n13"]])"}},
      {"without one", Json::array({other}), false, {}},
      {"the registration fails", Json::array({ownership}), true, {R"([["n13"]])"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one registration request, so the requests and replies of the case
    // before must be gone.
    fake_backend::reset();
    clearConsole();
    details.clear();
    fake_backend::script("zephelext_activityCenterNotifications",
                         Json{{"cursor", ""}, {"notifications", c.notifications}}.dump());
    fake_backend::script("zephelext_deleteActivityCenterNotifications", "null");
    if (c.registrationFails)
      fake_backend::scriptError("zephelext_registerSetSignerDeclinedNotification", -32000, "offline");
    else
      fake_backend::script("zephelext_registerSetSignerDeclinedNotification", R"({"activityCenterNotifications":[]})");
    tokens->declineOwnership("0xw");
    EXPECT_EQ(paramsOf("zephelext_deleteActivityCenterNotifications"), c.deleted);
    EXPECT_EQ(paramsOf("zephelext_registerSetSignerDeclinedNotification"), std::vector<std::string>{R"(["0xw"])"});
    EXPECT_EQ(linesWith("Error registering decline set signer notification").size(), c.registrationFails ? 1u : 0u)
        << console();
    // The status is announced as not pending even when the registration was answered with an
    // error.
    EXPECT_EQ(details, std::vector<std::string>{"not pending 0xw"});
  }
}

// Permissions are taken in written order, and the first of type 6 that yields a contract wins. In
// the first case p1 is skipped for its type, then p2's first criterion gives chain 11 with 0xo,
// although chain 10 and a second criterion follow. Chain 0 with an empty contract stands for no
// owner token.
TEST_F(TokenManagement, TheOwnerTokenIsTheOneTheFirstOwnerTokenPermissionNames) {
  struct Case {
    const char* name;
    const char* permissions;
    std::int64_t chainId;
    const char* contract;
  };
  const Case cases[] = {
      {"first criterion, first chain",
       R"({"p1":{"type":1,"token_criteria":[{"contract_addresses":{"5":"0xmember"}}]},)"
       R"("p2":{"type":6,"token_criteria":[{"contract_addresses":{"11":"0xo","10":"0xp"}},)"
       R"({"contract_addresses":{"1":"0xq"}}]}})",
       11, "0xo"},
      {"an owner permission without chains is passed over",
       R"({"p1":{"type":6,"token_criteria":[{"contract_addresses":{}}]},)"
       R"("p2":{"type":6,"token_criteria":[{"contract_addresses":{"10":"0xo2"}}]}})",
       10, "0xo2"},
      {"one without criteria ends the search",
       R"({"p1":{"type":6,"token_criteria":[]},"p2":{"type":6,"token_criteria":[{"contract_addresses":{"10":"0xo"}}]}})",
       0, ""},
      {"no owner permission", R"({"p1":{"type":1,"token_criteria":[{"contract_addresses":{"10":"0xo"}}]}})", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Json keeps keys in the order written. With a type that sorts them, "10" would come before
    // "11" and the first case would give 0xp.
    const auto community =
        records::communities::toCommunityDto(Json{{"id", "0xc"}, {"tokenPermissions", Json::parse(c.permissions)}});
    const auto contract = community_tokens::Service::ownerTokenContractOf(community);
    EXPECT_EQ(contract.chainId, c.chainId);
    EXPECT_EQ(contract.contractAddress, c.contract);
  }
}

// Two questions in a row: the answer to the first names a contract no longer asked
// about, and must not be read against the second community. A community without an
// owner token asks on chain 0 with no contract; an unknown one asks nothing.
TEST_F(TokenManagement, OnlyTheAnswerForTheContractAskedLastCounts) {
  storeCommunity(R"({"id":"0xa","name":"A","tokenPermissions":{"p":{"type":6,"token_criteria":)"
                 R"([{"contract_addresses":{"10":"0xoa"}}]}}})");
  storeCommunity(R"({"id":"0xb","name":"B","tokenPermissions":{"p":{"type":6,"token_criteria":)"
                 R"([{"contract_addresses":{"11":"0xob"}}]}}})");
  storeCommunity(R"({"id":"0xn","name":"N"})");
  fake_backend::script("communitytokens_ownerTokenOwnerAddress", R"("0xholder")");
  EXPECT_EQ(tokens->asyncGetOwnerTokenDetails("0xa").name, "A");
  EXPECT_EQ(tokens->asyncGetOwnerTokenDetails("0xb").name, "B");
  // Both answers are announced, the outdated one too; it is up to the receiver to ask
  // answersOwnerTokenDetails() whether an answer still counts.
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 2; }));
  EXPECT_FALSE(tokens->answersOwnerTokenDetails(10, "0xoa"));
  EXPECT_TRUE(tokens->answersOwnerTokenDetails(11, "0xob"));
  // Two pool threads: the questions reach the backend in either order.
  std::vector<std::string> asked = paramsOf("communitytokens_ownerTokenOwnerAddress");
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{R"([10,"0xoa"])", R"([11,"0xob"])"}));

  EXPECT_EQ(tokens->asyncGetOwnerTokenDetails("0xn").name, "N");
  // Checked before the third answer is awaited: asking is what replaces the contract, not the
  // reply.
  EXPECT_FALSE(tokens->answersOwnerTokenDetails(11, "0xob"));
  EXPECT_TRUE(tokens->answersOwnerTokenDetails(0, ""));
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(paramsOf("communitytokens_ownerTokenOwnerAddress").size(), 3u);
  // An unknown community comes back as a record with an empty id, plus one console line.
  EXPECT_TRUE(tokens->asyncGetOwnerTokenDetails("0xunknown").id.empty());
  EXPECT_EQ(linesWith("No community with id").size(), 1u) << console();
  // A request that must not happen gives nothing to wait for, so events run for a short while
  // before the counts are compared again.
  runEventsFor(50);
  EXPECT_EQ(fake_backend::requests("communitytokens_ownerTokenOwnerAddress").size(), 3u);
  EXPECT_EQ(answers.size(), 3u);
}

}  // namespace
