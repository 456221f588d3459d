// Communities the backend finds or re-lists for the directory, from the fake
// backend's signals: a found community replaces the stored one but keeps what no
// signal carries (settings, requests to join, curated and featured marks), and a
// curated placeholder that is found is announced to the portal; a changed directory
// is passed on and nothing stored.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "tests/services/community/community_signal_fixture.h"

namespace {

using namespace records::communities;

class FoundCommunities : public CommunitySignalTest {
 protected:
  void SetUp() override {
    CommunitySignalTest::SetUp();
    initService(R"([{"id":"0xc","name":"C","description":"Known"}])",
                R"([{"communityId":"0xc","historyArchiveSupportEnabled":true}])",
                R"([{"id":"p1","communityId":"0xc","publicKey":"0xk1","state":1}])");
    // The directory lists 0xc and two ids the backend does not know yet; 0xu is featured.
    service->onAsyncLoadCuratedCommunitiesDone(QString::fromStdString(
        R"({"response":{"jsonrpc":"2.0","id":1,"result":{"communities":{"k":{"id":"0xc","name":"C","description":"Known"}},)"
        R"("unknownCommunities":["0xu","0xv"],"contractFeaturedCommunities":["0xu"]}},"error":""})"));
    record({"communityDataImported", "curatedCommunityFound", "curatedCommunitiesUpdated"});
    onEvent = [this](const std::string& name, const Args& args) {
      if (const auto* one = dynamic_cast<const CommunityArgs*>(&args))
        details.push_back(name + " " + one->community.id + ":" + one->community.name + (one->community.listed ? " curated" : "") +
                          (one->community.featured ? " featured" : ""));
      else if (const auto* many = dynamic_cast<const CommunitiesArgs*>(&args))
        for (const auto& c : many->communities) details.push_back(name + " " + c.id + ":" + c.name);
    };
  }
  // The stored entry: name, marks, settings and pending requests.
  std::string stored(const std::string& id) const {
    const auto c = service->getCommunityById(id);
    std::string text = c->id + ":" + c->name + (c->listed ? " curated" : "") + (c->featured ? " featured" : "") +
                       (c->settings.historyArchiveSupportEnabled ? " archives" : "");
    for (const auto& r : c->pendingRequestsToJoin) text += " " + r.id;
    return text;
  }
  std::vector<std::string> details;
};

TEST_F(FoundCommunities, AFoundCommunityReplacesTheStoredOneAndKeepsWhatNoSignalCarries) {
  const struct {
    const char* what;
    const char* event;
    std::vector<std::string> events;
    const char* stored;
  } cases[] = {
      {"a featured placeholder", R"({"id":"0xu","name":"Nova","description":"Found"})",
       {"communityDataImported 0xu:Nova curated featured", "curatedCommunityFound 0xu:Nova curated featured"},
       "0xu:Nova curated featured"},
      {"a placeholder found without a description", R"({"id":"0xv","name":"Vela"})",
       {"communityDataImported 0xv:Vela curated", "curatedCommunityFound 0xv:Vela curated"}, "0xv:Vela curated"},
      {"a known curated community", R"({"id":"0xc","name":"Renamed","description":"Known"})",
       {"communityDataImported 0xc:Renamed curated"}, "0xc:Renamed curated archives p1"},
      {"the found one again, now complete", R"({"id":"0xu","name":"Nova 2","description":"Found"})",
       {"communityDataImported 0xu:Nova 2 curated featured"}, "0xu:Nova 2 curated featured"},
      {"a community nobody listed", R"({"id":"0xn","name":"New"})", {"communityDataImported 0xn:New"}, "0xn:New"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    details.clear();
    deliver("community.found", c.event);
    EXPECT_EQ(details, c.events);
    const std::string id = nlohmann::ordered_json::parse(c.event)["id"];
    EXPECT_EQ(stored(id), c.stored);
  }
}

TEST_F(FoundCommunities, AChangedDirectoryIsPassedOnAndNothingStored) {
  deliver("curated.communities.update",
          R"({"communities":{"a":{"id":"0xa","name":"A"},"b":{"id":"0xu","name":"Nova"}},"unknownCommunities":["0xz"]})");
  EXPECT_EQ(details, (std::vector<std::string>{"curatedCommunitiesUpdated 0xa:A", "curatedCommunitiesUpdated 0xu:Nova"}));
  EXPECT_TRUE(service->getCommunityById("0xa")->id.empty());
  EXPECT_EQ(stored("0xu"), "0xu: curated featured");
  EXPECT_TRUE(service->getCommunityById("0xz")->id.empty());
}

}  // namespace
