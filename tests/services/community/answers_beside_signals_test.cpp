// A community fetched on its own, and the curated directory, are asked in the background
// while the signals keep changing the table. An answer that comes after a signal changed
// a community was read before the change: the community stays as the table has it, and
// takes from the answer only what no other road brings (the directory's marks; a fetched
// description where the table holds only the directory's placeholder). The events carry
// the community as stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "modules/communities/curated_load.h"
#include "records/communities/community_event_args.h"
#include "tests/services/community/community_signal_fixture.h"
#include "tests/support/held_reply.h"

namespace {

using namespace records::communities;
using namespace std::chrono_literals;

std::string shown(const CommunityDto& community) {
  std::string text = community.id + " " + community.name;
  for (const auto& member : community.members) text += " " + member.id;
  if (community.joined) text += " joined";
  if (community.listed) text += " listed";
  if (community.featured) text += " featured";
  return text;
}

class AnswersBesideSignals : public CommunitySignalTest {
 protected:
  void SetUp() override {
    CommunitySignalTest::SetUp();
    initService(R"([{"id":"0xa","name":"A loaded","members":{"0xold":{}}},{"id":"0xb","name":"B loaded"}])");
    record({"communityDataImported", "curatedCommunitiesLoaded"});
    onEvent = [this](const std::string& name, const Args& args) {
      if (name == "communityDataImported") announced.push_back(shown(static_cast<const CommunityArgs&>(args).community));
      if (name == "curatedCommunitiesLoaded")
        for (const auto& community : static_cast<const CommunitiesArgs&>(args).communities)
          announced.push_back(shown(community));
    };
  }
  std::vector<std::string> announced;
};

// The user joined A on another device: the signal brings A renamed, with the user among
// its members, while the answer, read before, still has the older A.
const std::string kJoinedSignal =
    R"({"communities":[{"id":"0xa","name":"A signalled","members":{"0xold":{},"0xself":{}},"joined":true,"isMember":true}]})";

TEST_F(AnswersBesideSignals, AnAnswerReadBeforeASignalKeepsTheSignalsChange) {
  const struct {
    const char* what;
    const char* method;
    const char* reply;  // the held answer's result
    std::function<void(community::Service&, const std::shared_ptr<ThreadPool>&)> ask;
    std::function<void()> meanwhile;
    const char* answered;  // the event that tells the answer was taken
    std::map<std::string, std::string> stored;
    std::vector<std::string> announced;
  } cases[] = {
      {"a community fetched on its own", "zephelext_fetchCommunity",
       R"({"id":"0xa","name":"A fetched","members":{"0xold":{}}})",
       [](community::Service& service, const std::shared_ptr<ThreadPool>&) {
         service.requestCommunityInfo("0xa", false, true, 0ms);
       },
       [this] { deliver("messages.new", kJoinedSignal); }, "communityDataImported",
       {{"0xa", "0xa A signalled 0xold 0xself joined"}, {"0xb", "0xb B loaded"}},
       {"0xa A signalled 0xold 0xself joined"}},
      {"the curated directory", "zephelext_curatedCommunities",
       R"({"communities":{"k1":{"id":"0xa","name":"A listed","members":{"0xold":{}}},"k2":{"id":"0xb","name":"B listed"}},
           "unknownCommunities":[],"contractFeaturedCommunities":["0xa"]})",
       [](community::Service& service, const std::shared_ptr<ThreadPool>& pool) {
         communities::startCuratedCommunitiesLoad(service, pool);
       },
       [this] { deliver("messages.new", kJoinedSignal); }, "curatedCommunitiesLoaded",
       {{"0xa", "0xa A signalled 0xold 0xself joined listed featured"}, {"0xb", "0xb B listed listed"}},
       {"0xa A signalled 0xold 0xself joined listed featured", "0xb B listed listed"}},
      // The directory, answered meanwhile, listed the community before the backend knew
      // it: the fetch brings what no other road brought.
      {"a fetched community the directory only named meanwhile", "zephelext_fetchCommunity",
       R"({"id":"0xp","name":"P fetched","description":"Found"})",
       [](community::Service& service, const std::shared_ptr<ThreadPool>&) {
         service.requestCommunityInfo("0xp", false, true, 0ms);
       },
       [this] {
         service->onAsyncLoadCuratedCommunitiesDone(QString::fromStdString(
             R"({"response":{"jsonrpc":"2.0","id":1,"result":{"communities":{},"unknownCommunities":["0xp"],)"
             R"("contractFeaturedCommunities":[]}},"error":""})"));
       },
       "communityDataImported", {{"0xp", "0xp P fetched listed"}},
       {"0xp P fetched listed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeldReply held(c.method, c.reply);
    c.ask(*service, pool);
    ASSERT_TRUE(runEventsUntil([&] { return held.asked->load(); }));
    c.meanwhile();
    seen.clear();
    announced.clear();
    held.release();
    ASSERT_TRUE(runEventsUntil([&] { return std::find(seen.begin(), seen.end(), c.answered) != seen.end(); }));
    for (const auto& [id, expected] : c.stored) EXPECT_EQ(shown(*service->getCommunityById(id)), expected);
    EXPECT_EQ(announced, c.announced);
  }
}

}  // namespace
