// A community fetched on its own (for a link preview in a chat, or to open a community
// link) replaces the stored description, but what only the client holds stays as
// stored: the settings, the requests to join (the user's own and the members' an admin
// answers) and the curated and featured marks; the events carry the community as stored.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "records/communities/community_event_args.h"
#include "tests/services/community/community_fixture.h"

namespace {

using namespace records::communities;
using namespace std::chrono_literals;

const std::string kOther = "0x04" + std::string(128, 'b');

std::string requestIds(const std::vector<CommunityMembershipRequestDto>& requests) {
  std::string text;
  for (const auto& request : requests) text += (text.empty() ? "" : " ") + request.id + ":" + std::to_string(request.state);
  return text;
}

class FetchedCommunityInfo : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    // Loaded with its settings and the members' requests in each list.
    fake_backend::script("zephelext_communityTags", "[]");
    fake_backend::script("zephelext_communities",
                         R"([{"id":"0xc","name":"Old","description":"Before","members":{"0xold":{}}}])");
    fake_backend::script("zephelext_getCommunitiesSettings",
                         R"([{"communityId":"0xc","historyArchiveSupportEnabled":true}])");
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin",
                         R"([{"id":"p1","communityId":"0xc","publicKey":")" + kOther + R"(","state":1},
                             {"id":"d1","communityId":"0xc","publicKey":"0xk3","state":2},
                             {"id":"x1","communityId":"0xc","publicKey":"0xk5","state":4},
                             {"id":"w1","communityId":"0xc","publicKey":"0xk4","state":7}])");
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    record({"communityDataLoaded", "communityMyRequestAdded", "communityDataImported", "communityUpdated"});
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return seen == std::vector<std::string>{"communityDataLoaded"}; }));

    // Listed and featured by the directory.
    service->onAsyncLoadCuratedCommunitiesDone(QString::fromStdString(
        R"({"response":{"jsonrpc":"2.0","id":1,"result":{"communities":{"k":{"id":"0xc","name":"Old","description":"Before"}},)"
        R"("unknownCommunities":[],"contractFeaturedCommunities":["0xc"]}},"error":""})"));

    // The user's own request to join, as the backend answers it.
    fake_backend::scriptOnce("zephelext_requestToJoinCommunity",
                             R"({"requestsToJoinCommunity":[{"id":"m1","communityId":"0xc","publicKey":")" + kSelfKey +
                                 R"(","state":1}]})");
    service->asyncRequestToJoinCommunity("0xc", "", {"0x1"}, {"sig"}, "0x1");
    ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
    ASSERT_EQ(seen.back(), "communityMyRequestAdded");
    ASSERT_TRUE(service->isMyCommunityRequestPending("0xc"));
    seen.clear();

    onEvent = [this](const std::string& name, const Args& args) {
      if (name == "communityDataImported") announced.push_back(static_cast<const CommunityArgs&>(args).community);
      if (name == "communityUpdated")
        for (const auto& community : static_cast<const CommunitiesArgs&>(args).communities) announced.push_back(community);
    };
  }
  std::vector<CommunityDto> announced;
};

TEST_F(FetchedCommunityInfo, AFetchedCommunityKeepsWhatOnlyTheStoredOneHolds) {
  // How each kept field reads, and how it read before the fetch.
  const struct {
    const char* what;
    std::function<std::string(const CommunityDto&)> read;
    const char* kept;
  } kept[] = {
      {"pending requests, the user's own last", [](const CommunityDto& c) { return requestIds(c.pendingRequestsToJoin); },
       "p1:1 m1:1"},
      {"declined requests", [](const CommunityDto& c) { return requestIds(c.declinedRequestsToJoin); }, "d1:2"},
      {"canceled requests", [](const CommunityDto& c) { return requestIds(c.canceledRequestsToJoin); }, "x1:4"},
      {"requests awaiting addresses",
       [](const CommunityDto& c) { return requestIds(c.awaitingAddressesRequestsToJoin); }, "w1:7"},
      {"settings",
       [](const CommunityDto& c) {
         return c.settings.communityId + (c.settings.historyArchiveSupportEnabled ? " archives" : "");
       },
       "0xc archives"},
      {"marks", [](const CommunityDto& c) { return std::string(c.listed ? "listed" : "") + (c.featured ? " featured" : ""); },
       "listed featured"},
  };
  // What the fetched record carries is the fetched one.
  const auto fetched = [](const CommunityDto& c) {
    std::string text = c.name + " / " + c.description + " /";
    for (const auto& member : c.members) text += " " + member.id;
    return text;
  };
  // The two ways a community is asked for on its own.
  const struct {
    const char* what;
    bool tryDatabase;
    std::chrono::milliseconds interval;
    const char* reply;
    const char* fetched;
  } requests[] = {
      {"a link preview in a chat", false, 10min,
       R"({"id":"0xc","name":"Previewed","description":"Now","members":{"0xold":{},"0xnew":{}}})",
       "Previewed / Now / 0xold 0xnew"},
      {"opening a community link", true, 0ms, R"({"id":"0xc","name":"Opened","description":"Later","members":{"0xnew":{}}})",
       "Opened / Later / 0xnew"},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.what);
    announced.clear();
    seen.clear();
    fake_backend::scriptOnce("zephelext_fetchCommunity", request.reply);
    service->requestCommunityInfo("0xc", false, request.tryDatabase, request.interval);
    ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"communityDataImported", "communityUpdated"}));
    ASSERT_EQ(announced.size(), 2u);

    const CommunityDto stored = *service->getCommunityById("0xc");
    EXPECT_EQ(fetched(stored), request.fetched);
    for (const auto& field : kept) {
      SCOPED_TRACE(field.what);
      EXPECT_EQ(field.read(stored), field.kept);
      for (const auto& community : announced) EXPECT_EQ(field.read(community), field.kept);
    }
    for (const auto& community : announced) EXPECT_EQ(fetched(community), request.fetched);
    EXPECT_TRUE(service->isMyCommunityRequestPending("0xc"));
  }
}

}  // namespace
