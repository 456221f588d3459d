// Requests to join that arrive with the backend's "messages.new" signal, from the fake
// backend's signal thread through the signals manager: each lands in the list of its
// state and is announced once; unknown communities and requests are logged and the
// signal's other requests still count.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "services/signals/signals_manager.h"
#include "tests/services/community/community_fixture.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "records/signals/signal_events.h"

namespace {

using namespace records::communities;

// Each test starts from one loaded community, 0xc, which has p1 pending and d1 declined. A test
// sends signals with requests(), reads the resulting events from takeDetails(), and checks the
// lists through ids() or where(). State carries over between signals within a test, so a request
// needs a fresh id unless a repeat is intended.
class CommunitySignals : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    connectSignalIntake(&m_manager);
    fake_backend::script("zephelext_communityTags", "[]");
    fake_backend::script("zephelext_communities", R"([{"id":"0xc","members":{"0xold":{}}}])");
    fake_backend::script("zephelext_getCommunitiesSettings", "[]");
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin",
                         R"([{"id":"p1","communityId":"0xc","publicKey":"0xk1","state":1},
                             {"id":"d1","communityId":"0xc","publicKey":"0xk3","state":2}])");
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    record({"communityDataLoaded"});
    service->init();
    // A fatal failure here keeps the test body from running, so no test works on a half-loaded
    // community. The load's own event is then cleared from seen.
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
    seen.clear();
    // Subscribed after the service: it has handled a signal when this runs.
    events->on(signal_records::kMessagesNewSignal, [this](const Args&) { ++m_handled; });
    record({"newRequestToJoinCommunity", "requestToJoinCommunityAccepted", "communityMemberStatusChanged",
            "waitingOnNewCommunityOwnerToConfirmRequestToRejoin", "requestToJoinCommunityCanceled"});
    // Writes each recorded event as one line, so that names, contents and order can be compared at
    // once: a new request n1 with key 0xk9 gives "newRequestToJoinCommunity n1:0xk9", a member's
    // change to state 3 gives "communityMemberStatusChanged 0xa1:3". Events with other argument
    // types, such as the cancelled one, leave just their name.
    onEvent = [this](const std::string& name, const Args& args) {
      if (const auto* request = dynamic_cast<const CommunityRequestArgs*>(&args))
        m_details.push_back(name + " " + request->communityRequest.id + ":" + request->communityRequest.publicKey);
      else if (const auto* state = dynamic_cast<const CommunityMemberStateArgs*>(&args))
        m_details.push_back(name + " " + state->memberPubkey + ":" + std::to_string(state->state));
      else
        m_details.push_back(name);
    };
  }
  // The intake is disconnected while m_manager still exists, because fixture members are destroyed
  // only after TearDown returns.
  void TearDown() override {
    disconnectSignalIntake();
    CommunityServiceTest::TearDown();
  }

  // The backend sends a "messages.new" with these requests to join (a JSON array text).
  void requests(const std::string& list) {
    // Read before the signal goes out; a count taken later could already include it, and the wait
    // below would then never be satisfied.
    const int before = m_handled;
    fake_backend::emitSignal(R"({"type":"messages.new","event":{"requestsToJoinCommunity":)" + list + "}}");
    // First the signal thread has to finish, then the event loop runs until the handler has
    // counted the signal. A failed ASSERT leaves only this helper, so the calling test goes on to
    // its own checks.
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return m_handled > before; })) << list;
  }
  // Builds one JSON object by plain concatenation, without escaping, so ids and keys must not
  // contain quotes or backslashes.
  static std::string request(const std::string& id, const std::string& key, int state,
                             const std::string& community = "0xc") {
    return R"({"id":")" + id + R"(","communityId":")" + community + R"(","publicKey":")" + key +
           R"(","state":)" + std::to_string(state) + "}";
  }
  // The member pointer selects which of the community's request lists to read. List order is kept,
  // so p1, which came with the load, stands before requests added by signals.
  std::vector<std::string> ids(std::vector<CommunityMembershipRequestDto> CommunityDto::*list) const {
    std::vector<std::string> out;
    // Unary * binds tighter than .*, so the community is dereferenced first and the list is then
    // picked from it.
    for (const auto& r : (*service->getCommunityById("0xc").*list)) out.push_back(r.id + ":" + std::to_string(r.state));
    return out;
  }
  // The list that holds the request, with its state there.
  std::string where(const std::string& id) const {
    // Pending is searched first and the first match wins. A result of "declined:2" therefore also
    // proves that the request has left the pending list, while "nowhere" means that none of the
    // three lists holds it.
    for (const auto& [name, list] : {std::pair{"pending", &CommunityDto::pendingRequestsToJoin},
                                     std::pair{"declined", &CommunityDto::declinedRequestsToJoin},
                                     std::pair{"awaiting", &CommunityDto::awaitingAddressesRequestsToJoin}})
      for (const auto& r : (*service->getCommunityById("0xc").*list))
        if (r.id == id) return std::string(name) + ":" + std::to_string(r.state);
    return "nowhere";
  }
  // Empties the record as it returns it, so each check sees only the events since the previous
  // call.
  std::vector<std::string> takeDetails() { return std::exchange(m_details, {}); }

  SignalsManager m_manager{events};
  int m_handled = 0;
  std::vector<std::string> m_details;
};

using List = std::vector<std::string>;

TEST_F(CommunitySignals, ANewRequestIsListedAndAnnouncedOnce) {
  requests("[" + request("n1", "0xk9", 1) + "]");
  EXPECT_EQ(takeDetails(), List{"newRequestToJoinCommunity n1:0xk9"});
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), (List{"p1:1", "n1:1"}));
  // The same request again, and one the loading brought: no second copy, no event.
  requests("[" + request("n1", "0xk9", 1) + "," + request("p1", "0xk1", 1) + "]");
  // An empty list is meaningful here because requests() returns only after the signal was handled.
  EXPECT_EQ(takeDetails(), List{});
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), (List{"p1:1", "n1:1"}));
}

TEST_F(CommunitySignals, AcceptedAndDeclinedRequestsMoveOrAreAnnouncedAsTheMembersNewStanding) {
  // The cases run in order on the same community, so each has its own id and the declined ones
  // stay listed for later cases. The events must match exactly, in order; an empty list means that
  // nothing is announced.
  const struct {
    const char* what;
    std::string id;
    bool pendingBefore;  // a state 1 signal lists it first
    int state;
    List events;
    const char* listedAfter;
  } cases[] = {
      {"an accepted request the community does not list", "a1", false, 3,
       {"requestToJoinCommunityAccepted a1:0xa1", "communityMemberStatusChanged 0xa1:3"}, "nowhere"},
      {"an accepted pending request", "a2", true, 3,
       {"requestToJoinCommunityAccepted a2:0xa2", "communityMemberStatusChanged 0xa2:3"}, "nowhere"},
      {"a declined request the community does not list", "a3", false, 2, {"communityMemberStatusChanged 0xa3:2"},
       "declined:2"},
      {"a declined pending request", "a4", true, 2, {"communityMemberStatusChanged 0xa4:2"}, "declined:2"},
      {"a declined request declined already", "d1", false, 2, {}, "declined:2"},
      {"a cancelled pending request", "a5", true, 4, {"requestToJoinCommunityCanceled"}, "nowhere"},
  };
  for (const auto& c : cases) {
    // Keys follow from the id, as a1 gives 0xa1, except for d1, which was loaded with key 0xk3.
    const std::string key = c.id == "d1" ? "0xk3" : "0x" + c.id;
    if (c.pendingBefore) {
      requests("[" + request(c.id, key, 1) + "]");
      ASSERT_EQ(where(c.id), "pending:1") << c.what;
      // Drops the announcement of the pending request, leaving only the second signal's events to
      // compare.
      takeDetails();
    }
    requests("[" + request(c.id, key, c.state) + "]");
    EXPECT_EQ(takeDetails(), c.events) << c.what;
    EXPECT_EQ(where(c.id), c.listedAfter) << c.what;
  }
  // After all cases only p1 is left, so no accepted, declined or cancelled request stayed behind
  // as pending.
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), List{"p1:1"});
}

// The user's own request, answered before the request's reply is in: the answer's list
// holds it, and the reply neither makes a declined request pending nor lists one twice.
TEST_F(CommunitySignals, AnAnswerBeforeTheRequestsOwnReplyKeepsItsList) {
  // The reply always carries state 1, so it contradicts a signal that has already declined the
  // request. It is handed straight to the service, without a signal.
  const auto reply = [](const std::string& id) {
    return QString::fromStdString(R"({"communityId":"0xc","response":{"jsonrpc":"2.0","result":{"requestsToJoinCommunity":[)" +
                                  request(id, kSelfKey, 1) + R"(]},"id":1,"error":null},"error":""})");
  };
  requests("[" + request("m1", kSelfKey, 2) + "]");
  ASSERT_EQ(where("m1"), "declined:2");
  service->onAsyncRequestToJoinCommunityDone(reply("m1"));
  EXPECT_EQ(where("m1"), "declined:2");
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xc"));

  // Pending by the signal first: one entry, pending.
  requests("[" + request("m2", kSelfKey, 1) + "]");
  service->onAsyncRequestToJoinCommunityDone(reply("m2"));
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), (std::vector<std::string>{"p1:1", "m2:1"}));
  EXPECT_TRUE(service->isMyCommunityRequestPending("0xc"));
}

// Accepted first: the community comes with the user as a member, then the reply of the
// request. The request is not pending, and the join dialog still hears of it.
TEST_F(CommunitySignals, ARequestAcceptedBeforeItsOwnReplyIsNotPending) {
  // Sent by hand because requests() cannot put a community into the same event. The wait also
  // checks joined, so the membership is in place before the reply arrives.
  const int before = m_handled;
  fake_backend::emitSignal(R"({"type":"messages.new","event":{"communities":[{"id":"0xc","joined":true,"isMember":true,)"
                           R"("members":{"0xold":{},")" + std::string(kSelfKey) + R"(":{}}}],"requestsToJoinCommunity":[)" +
                           request("m3", kSelfKey, 3) + "]}}");
  ASSERT_TRUE(fake_backend::waitForSignals());
  ASSERT_TRUE(runEventsUntil([&] { return m_handled > before && service->getCommunityById("0xc")->joined; }));
  // Recorded only now, so the match in seen comes from the reply and not from the signal.
  record({"communityMyRequestAdded"});
  service->onAsyncRequestToJoinCommunityDone(QString::fromStdString(
      R"({"communityId":"0xc","response":{"jsonrpc":"2.0","result":{"requestsToJoinCommunity":[)" +
      request("m3", kSelfKey, 1) + R"(]},"id":1,"error":null},"error":""})"));
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), (std::vector<std::string>{"p1:1"}));
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xc"));
  EXPECT_NE(std::find(seen.begin(), seen.end(), "communityMyRequestAdded"), seen.end());
}

// State 7 lists both requests as awaiting, but only w2, which carries the user's own key, raises
// the event.
TEST_F(CommunitySignals, OnlyTheUsersOwnRequestToRejoinWaitsForTheNewOwner) {
  requests("[" + request("w1", "0xk6", 7) + "]");
  EXPECT_EQ(takeDetails(), List{});
  requests("[" + request("w2", kSelfKey, 7) + "]");
  EXPECT_EQ(takeDetails(), List{"waitingOnNewCommunityOwnerToConfirmRequestToRejoin"});
  EXPECT_EQ(ids(&CommunityDto::awaitingAddressesRequestsToJoin), (List{"w1:7", "w2:7"}));
  EXPECT_TRUE(service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin("0xc"));
}

// n2 comes last on purpose: handling that stopped at u1's unknown community or at x1, cancelled
// without ever being listed, would lose it.
TEST_F(CommunitySignals, UnknownCommunitiesAndRequestsAreLoggedAndTheOthersStillCount) {
  requests("[" + request("u1", "0xk5", 1, "0xunknown") + "," + request("x1", "0xk4", 4) + "," +
           request("n2", "0xk2", 1) + "]");
  EXPECT_EQ(loggedCount("Received a membership request for an unknown community"), 1u);
  EXPECT_EQ(loggedCount("Unknown request"), 1u);
  EXPECT_TRUE(logged("Community request not found: x1"));
  EXPECT_EQ(takeDetails(), List{"newRequestToJoinCommunity n2:0xk2"});
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), (List{"p1:1", "n2:1"}));
  // Looking up an unknown id yields a community with an empty id, which also shows that the signal
  // created no entry for it.
  EXPECT_TRUE(service->getCommunityById("0xunknown")->id.empty());
}

}  // namespace
