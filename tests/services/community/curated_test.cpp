// The curated directory as the backend answers it: every entry stored and marked,
// featured ids matched byte for byte, and any failure announced.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "tests/services/community/community_fixture.h"

namespace {

using namespace records::communities;

// Passes reply texts straight to the slot onAsyncLoadCuratedCommunitiesDone, so each outcome is
// there as soon as the call returns. SetUp records the loaded and failed events in seen and turns
// the communities of a loaded event into short strings in listed. The tests then compare these
// with the records the service holds.
class CuratedCommunities : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    record({"curatedCommunitiesLoaded", "curatedCommunitiesLoadingFailed"});
    // Both events arrive here, so the name is checked before the unchecked cast. A community with
    // both marks reads "0xa curated featured".
    onEvent = [this](const std::string& name, const Args& args) {
      if (name != "curatedCommunitiesLoaded") return;
      listed.clear();
      for (const auto& c : static_cast<const CommunitiesArgs&>(args).communities)
        listed.push_back(c.id + (c.listed ? " curated" : "") + (c.featured ? " featured" : ""));
    };
  }
  // Puts a JSON result, inserted unquoted, into the envelope the slot reads. The cases with no
  // result or a failed task spell out their own envelope.
  static QString reply(const std::string& result) {
    return QString::fromStdString(R"({"response":{"jsonrpc":"2.0","id":1,"result":)" + result + R"(},"error":""})");
  }
  std::vector<std::string> listed;
};

// One service takes all the cases in turn, so records add up. In the second case 0xb precedes 0xa
// because the reply's order is kept, not the order of the keys. A null among the featured ids is
// passed over, while the number 7 fails the whole reply.
TEST_F(CuratedCommunities, TheDirectoryIsListedMarkedAndStoredOrItsFailureAnnounced) {
  const struct {
    const char* what;
    QString result;
    std::vector<std::string> events;
    std::vector<std::string> listed;
    // Null where the case checks no console line.
    const char* line;
  } cases[] = {
      {"empty", reply(R"({"communities":{},"unknownCommunities":[],"contractFeaturedCommunities":[]})"),
       {"curatedCommunitiesLoaded"}, {}, nullptr},
      {"known ones first, then placeholders; featured byte for byte",
       reply(R"({"communities":{"k2":{"id":"0xb","name":"B"},"k1":{"id":"0xa","name":"A"}},
                 "unknownCommunities":["0xu"],"contractFeaturedCommunities":["0xa","0xU",null]})"),
       {"curatedCommunitiesLoaded"}, {"0xb curated", "0xa curated featured", "0xu curated"}, nullptr},
      {"featured null", reply(R"({"communities":{},"unknownCommunities":["0xn"],"contractFeaturedCommunities":null})"),
       {"curatedCommunitiesLoaded"}, {"0xn curated"}, nullptr},
      {"featured missing", reply(R"({"communities":{},"unknownCommunities":["0xm"]})"),
       {"curatedCommunitiesLoadingFailed"}, {}, "error loading curated communities: "},
      {"a featured id of another kind", reply(R"({"communities":{},"unknownCommunities":[],"contractFeaturedCommunities":[7]})"),
       {"curatedCommunitiesLoadingFailed"}, {}, "error loading curated communities: "},
      {"no result", R"({"response":{"jsonrpc":"2.0","id":1},"error":""})", {"curatedCommunitiesLoadingFailed"}, {},
       "error loading curated communities: "},
      {"the task failed", R"({"error":"db closed"})", {"curatedCommunitiesLoadingFailed"}, {},
       "Error loading curated communities"},
  };
  for (const auto& c : cases) {
    // A failed event does not touch listed, so without this reset the entries of the case before
    // would show up in a failing one.
    seen.clear();
    listed.clear();
    clearConsole();
    service->onAsyncLoadCuratedCommunitiesDone(c.result);
    EXPECT_EQ(seen, c.events) << c.what;
    EXPECT_EQ(listed, c.listed) << c.what;
    if (c.line) EXPECT_TRUE(logged(c.line)) << c.what;
  }
  // These records come from the second case: later replies that do not name 0xa leave its marks
  // alone.
  EXPECT_TRUE(service->getCommunityById("0xa")->listed);
  EXPECT_TRUE(service->getCommunityById("0xa")->featured);
  EXPECT_EQ(service->getCommunityById("0xa")->name, "A");
  EXPECT_TRUE(service->getCommunityById("0xu")->listed);
  EXPECT_FALSE(service->getCommunityById("0xu")->featured);
  EXPECT_TRUE(service->getCommunityById("0xm")->id.empty()) << "a failed reply stores nothing";
}

// A curated record replaces the stored community but keeps its requests to join and
// settings, which the directory does not carry.
TEST_F(CuratedCommunities, ACuratedRecordKeepsTheStoredRequestsAndSettings) {
  storeCommunity(R"({"id":"0xa","name":"Old"})");
  // The load brings what the directory lacks: settings, and r1, whose state 1 makes it pending.
  service->asyncCommunitiesDataLoaded(
      R"({"tags":{"result":[]},"communities":{"result":[{"id":"0xa","name":"Old"}]},)"
      R"("settings":{"result":[{"communityId":"0xa","historyArchiveSupportEnabled":true}]},)"
      R"("nonAprrovedRequestsToJoin":{"result":[{"id":"r1","communityId":"0xa","state":1}]},)"
      R"("collapsedCommunityCategories":{"result":[]},"error":""})");
  // Without a request stored beforehand, the checks below would prove nothing.
  ASSERT_EQ(service->getCommunityById("0xa")->pendingRequestsToJoin.size(), 1u);
  service->onAsyncLoadCuratedCommunitiesDone(
      reply(R"({"communities":{"a":{"id":"0xa","name":"New"}},"unknownCommunities":[],"contractFeaturedCommunities":[]})"));
  const auto stored = service->getCommunityById("0xa");
  EXPECT_EQ(stored->name, "New");
  EXPECT_TRUE(stored->listed);
  // Stops the test before the index below could reach into an empty list.
  ASSERT_EQ(stored->pendingRequestsToJoin.size(), 1u);
  EXPECT_EQ(stored->pendingRequestsToJoin[0].id, "r1");
  EXPECT_TRUE(stored->settings.historyArchiveSupportEnabled);
}

}  // namespace
