// The community service's membership work through the fake backend: spectating a
// community (what is sent, stored and announced, and each way the reply can fail) and
// the revealed accounts of all members.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "services/activity_center/service.h"
#include "tests/services/community/community_fixture.h"
#include "records/communities/community_events.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

// Adds canned spectate replies to the shared service fixture. The tests script the fake backend
// first, then call the service, then compare the requests sent, the events seen, the stored
// community and the log.
class CommunityMembership : public CommunityServiceTest {
 protected:
  // Both keys are always written, so a test gets a failing reply by passing an empty array, which
  // the service reports the same way as an absent key.
  static std::string spectateReply(const Json& communities, const Json& settings) {
    return Json{{"communities", communities}, {"communitiesSettings", settings}}.dump();
  }
  // The map keys repeat the channel ids. After spectating, both channels must be known with the
  // community in front: "news" becomes "0xwnews", while "0xwtalk" stays as it is and is not
  // prefixed twice.
  static Json walkers() {
    return Json{
        {"id", "0xw"},
        {"name", "Walkers"},
        {"spectated", true},
        // One channel id is given bare, one already with the community in front.
        {"chats", {{"news", {{"id", "news"}, {"name", "news"}}}, {"0xwtalk", {{"id", "0xwtalk"}, {"name", "talk"}}}}}};
  }
  // Settings come in a list beside the communities and are matched by communityId, so the id here
  // has to equal the one in walkers().
  static Json walkersSettings() {
    return Json::array({{{"communityId", "0xw"}, {"historyArchiveSupportEnabled", true}}});
  }
};

TEST_F(CommunityMembership, ASpectatedCommunityIsStoredItsChannelsKnownAndAnnouncedInOrder) {
  record({"communityUpdated", "communitySpectated"});
  // Both flags start at the opposite of what is expected, so the checks also fail if the event
  // never arrives.
  bool fromUser = false;
  bool pending = true;
  // The cast to CommunityArgs is unchecked, so the name is tested first: communityUpdated is
  // delivered here too and must not be read as this type.
  onEvent = [&](const std::string& name, const Args& args) {
    if (name != "communitySpectated") return;
    const auto& spectated = static_cast<const CommunityArgs&>(args);
    fromUser = spectated.fromUserAction;
    pending = spectated.isPendingOwnershipRequest;
  };
  fake_backend::script("zephelext_spectateCommunity", spectateReply(Json::array({walkers()}), walkersSettings()));
  EXPECT_EQ(service->spectateCommunity("0xw"), "");
  EXPECT_EQ(paramsOf("zephelext_spectateCommunity"), std::vector<std::string>{R"(["0xw"])"});
  EXPECT_EQ(seen, (std::vector<std::string>{"communityUpdated", "communitySpectated"}));
  EXPECT_TRUE(fromUser);
  EXPECT_FALSE(pending) << "no ownership notification is held";
  const auto stored = service->getCommunityById("0xw");
  EXPECT_TRUE(stored->spectated);
  EXPECT_TRUE(stored->settings.historyArchiveSupportEnabled);
  EXPECT_EQ(chatService->getChatById("0xwnews", false).id, "0xwnews");
  EXPECT_EQ(chatService->getChatById("0xwtalk", false).id, "0xwtalk");

  // Spectated now: nothing is sent again.
  EXPECT_EQ(service->spectateCommunity("0xw"), "");
  // The count covers both calls, so 1 means the second returned an empty error without reaching
  // the backend.
  EXPECT_EQ(fake_backend::requests("zephelext_spectateCommunity").size(), 1u);
}

// The ownership handed to the user waits in the activity center as a type-13
// notification of the community; the look-up reads a first page of 20 of its own,
// of that type alone and whatever its read state.
TEST_F(CommunityMembership, ASpectatedCommunityIsAPendingOwnershipWhenTheCenterHoldsItsTypeThirteen) {
  // The center shares the event emitter, pool and chat service with the community services below,
  // and one instance serves all the cases.
  auto center = std::make_shared<activity_center::Service>(events, pool, chatService);
  const auto notification = [](const char* id, const char* communityId, int type) {
    return Json{{"id", id}, {"communityId", communityId}, {"type", type}, {"author", "0x04p"}};
  };
  struct Case {
    const char* name;
    Json notifications;
    bool pending;
  };
  // The first row puts another community's type 8 ahead of the match, so taking the first
  // notification returned would not pass. The next two rows each get only one of type and
  // community right.
  const Case cases[] = {
      {"type 13 of this community", Json::array({notification("n1", "0xo", 8), notification("n2", "0xw", 13)}), true},
      {"type 13 of another community", Json::array({notification("n3", "0xo", 13)}), false},
      {"another type of this community", Json::array({notification("n4", "0xw", 8)}), false},
      {"none", Json::array(), false},
  };
  bool pending = false;
  // Registered once, outside the loop, because the emitter is shared by every service the loop
  // creates. The handler writes to a local by reference.
  events->on(records::communities::kCommunitySpectated,
             [&](const Args& args) { pending = static_cast<const CommunityArgs&>(args).isPendingOwnershipRequest; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the requests of the previous case, since the check below expects exactly two in each.
    fake_backend::reset();
    fake_backend::script("zephelext_spectateCommunity", spectateReply(Json::array({walkers()}), walkersSettings()));
    fake_backend::script("zephelext_activityCenterNotifications",
                         Json{{"cursor", "next"}, {"notifications", c.notifications}}.dump());
    // Seeded with the wrong answer, so a missing event cannot pass for a correct one.
    pending = !c.pending;
    // A new service for each case: one that already holds 0xw as spectated would send nothing and
    // announce nothing.
    auto withCenter = std::make_shared<community::Service>(events, pool, chatService, center, messageService);
    EXPECT_EQ(withCenter->spectateCommunity("0xw"), "");
    EXPECT_EQ(pending, c.pending);
    // This is the second look-up; the first was made inside spectateCommunity. Together they give
    // the two identical requests expected below, although the first reply offered the cursor
    // "next".
    EXPECT_EQ(bool(center->getNotificationForTypeAndCommunityId("0xw")), c.pending);
    const std::string firstPage = R"([{"cursor":"","limit":20,"activityTypes":[13],"readType":3}])";
    EXPECT_EQ(paramsOf("zephelext_activityCenterNotifications"), std::vector<std::string>(2, firstPage))
        << "always the first page, whatever cursor the backend gave";
    withCenter->destroy();
  }
}

TEST_F(CommunityMembership, OnlyACommunityNeitherSpectatedNorJoinedAsMemberIsSpectated) {
  struct Case {
    const char* name;
    bool joined, isMember, spectated;
    std::size_t sent;
  };
  // Being joined blocks the request only together with isMember, so the third row still sends one.
  const Case cases[] = {
      {"spectated", false, false, true, 0},
      {"member", true, true, false, 0},
      {"joined without membership", true, false, false, 1},
      {"neither", false, false, false, 1},
  };
  fake_backend::script("zephelext_spectateCommunity", spectateReply(Json::array({walkers()}), walkersSettings()));
  for (const Case& c : cases) {
    // Stored afresh each time, because a successful spectate replaces the community with a
    // spectated one. Without this, the third row's success would make the fourth send nothing.
    storeCommunity(
        Json{{"id", "0xw"}, {"joined", c.joined}, {"isMember", c.isMember}, {"spectated", c.spectated}}.dump());
    // Requests add up over the loop, so each row is judged by the difference: the last goes from 1
    // to 2.
    const std::size_t before = fake_backend::requests("zephelext_spectateCommunity").size();
    service->spectateCommunity("0xw");
    EXPECT_EQ(fake_backend::requests("zephelext_spectateCommunity").size() - before, c.sent) << c.name;
  }
}

// The caller hears of every failure, an unusable reply as much as a backend error.
TEST_F(CommunityMembership, AnUnusableSpectateReplyStoresAndAnnouncesNothing) {
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string logLine;
    // Only the start of the returned text; the backend error row leaves open what follows the
    // colon.
    std::string result;
  };
  const Case cases[] = {
      {"null result", [] { fake_backend::script("zephelext_spectateCommunity", "null"); }, "result is nil",
       "Error joining the community: result is nil"},
      {"no communities",
       [] { fake_backend::script("zephelext_spectateCommunity", spectateReply(Json::array(), walkersSettings())); },
       "no 'communities' key in response", "Error joining the community: no 'communities' key in response"},
      {"not an object", [] { fake_backend::script("zephelext_spectateCommunity", "[1]"); },
       "no 'communities' key in response", "Error joining the community: no 'communities' key in response"},
      {"no settings",
       [] {
         // The community itself is usable here, yet nothing may be stored: the settings have to be
         // found before the service keeps or announces anything.
         fake_backend::script("zephelext_spectateCommunity", spectateReply(Json::array({walkers()}), Json::array()));
       },
       "no 'communitiesSettings' key in response",
       "Error joining the community: no 'communitiesSettings' key in response"},
      {"backend error", [] { fake_backend::scriptError("zephelext_spectateCommunity", -32000, "unknown community"); },
       "Error joining the community", "Error joining the community: "},
  };
  record({"communityUpdated", "communitySpectated"});
  for (const Case& c : cases) {
    c.script();
    const std::string result = service->spectateCommunity("0xw");
    EXPECT_EQ(result.substr(0, c.result.size()), c.result) << c.name;
    EXPECT_EQ(result.empty(), c.result.empty()) << c.name;
    EXPECT_TRUE(logged(c.logLine)) << c.name;
    EXPECT_TRUE(seen.empty()) << c.name;
    // An unknown id yields an object with an empty id rather than a null pointer, so an empty id
    // means nothing was stored.
    EXPECT_TRUE(service->getCommunityById("0xw")->id.empty()) << c.name;
  }
}

TEST_F(CommunityMembership, TheRevealedAccountsOfAllMembersAreAnnouncedOrTheFailureLogged) {
  record({"communityMembersRevealedAccountsLoaded"});
  std::vector<std::string> loaded;
  onEvent = [&](const std::string&, const Args& args) {
    const auto& a = static_cast<const CommunityMembersRevealedAccountsArgs&>(args);
    // Flattens one event into a line: "*" marks an airdrop address and ";" ends each account.
    // Member 0xm with 0xa (airdrop) and 0xb gives " 0xm[0xa*;0xb;]", and a member without accounts
    // gives " 0xn[]".
    std::string text = a.communityId + ":";
    for (const auto& [member, accounts] : a.membersRevealedAccounts) {
      text += " " + member + "[";
      for (const auto& account : accounts) text += account.address + (account.isAirdropAddress ? "*" : "") + ";";
      text += "]";
    }
    loaded.push_back(text);
  };
  const std::string method = "zephelext_getRevealedAccountsForAllMembers";
  // Each row pairs a reply with the line it should announce; nullptr means no event and the logged
  // error instead. An empty object is a success with no members, unlike null or a list.
  expectReads(
      {
          {"two members",
           [&] {
             fake_backend::scriptOnce(
                 method, R"({"0xm":[{"address":"0xa","isAirdropAddress":true},{"address":"0xb"}],"0xn":[]})");
           },
           "0xc: 0xm[0xa*;0xb;] 0xn[]"},
          {"no members", [&] { fake_backend::scriptOnce(method, "{}"); }, "0xc:"},
          {"null", [&] { fake_backend::scriptOnce(method, "null"); }, nullptr},
          {"a list", [&] { fake_backend::scriptOnce(method, "[]"); }, nullptr},
          {"a member's accounts not a list", [&] { fake_backend::scriptOnce(method, R"({"0xm":{}})"); }, nullptr},
          {"backend error", [&] { fake_backend::scriptError(method, -32000, "db closed"); }, nullptr},
      },
      [&] { service->asyncGetRevealedAccountsForAllMembers("0xc"); }, loaded,
      "error while getting the community members' revealed addressesses");
  EXPECT_EQ(paramsOf("zephelext_getRevealedAccountsForAllMembers").at(0), R"(["0xc"])");

  // Results that come back failed, that do not read, or whose reply carries an error.
  clearConsole();
  // Handed straight to the completion handler, without a request. In turn: an error text,
  // unreadable JSON, no response at all, a response with its own error inside an empty outer one,
  // and a good response that lacks the communityId.
  for (const QString& result :
       {QString(R"({"communityId":"0xc","error":"db closed"})"), QString("not json"),
        QString(R"({"communityId":"0xc","error":""})"),
        QString(R"({"communityId":"0xc","response":{"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"boom"}},"error":""})"),
        QString(R"({"response":{"jsonrpc":"2.0","id":1,"result":{},"error":null},"error":""})")})
    service->onAsyncGetRevealedAccountsForAllMembersCompleted(result);
  EXPECT_TRUE(loaded.empty());
  // One line for each of the five results; the console was cleared first because the failing reads
  // above log the same text.
  EXPECT_EQ(loggedCount("error while getting the community members' revealed addressesses"), 5u);
  EXPECT_TRUE(logged("msg=boom")) << console();
}

// The re-evaluation names its community in a request object.
TEST_F(CommunityMembership, ReevaluatingPermissionsSendsTheCommunityAsAnObject) {
  fake_backend::script("zephelext_reevaluateCommunityMembersPermissions", "null");
  service->asyncReevaluateCommunityMembersPermissions("0xc");
  // The call returns before the request is made, so events are run until the backend has seen it.
  // ASSERT stops the test here if it never comes.
  ASSERT_TRUE(runEventsUntil(
      [] { return !fake_backend::requests("zephelext_reevaluateCommunityMembersPermissions").empty(); }));
  EXPECT_EQ(paramsOf("zephelext_reevaluateCommunityMembersPermissions"),
            std::vector<std::string>{R"([{"communityId":"0xc"}])"});
}

}  // namespace
