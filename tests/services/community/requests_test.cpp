// Requests to join through the fake backend: the user's own request, accepting and
// declining others', and the moves between the request lists.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "records/communities/community_event_args.h"
#include "tests/services/community/community_fixture.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

// A requester with a long key, "0x04" and 128 further characters, beside the short made-up keys of
// the others. It belongs to request "p1".
const std::string kOther = "0x04" + std::string(128, 'b');

// Starts each test from a loaded table with requests in several states. The tests either go
// through the fake backend and wait for the events, or hand a finished result straight to the
// slot, which then has done its work when the call returns.
class CommunityRequests : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    fake_backend::script("zephelext_communityTags", "[]");
    // "0xc" has one member and gets the requests below. "0xd" starts without requests and serves
    // the tests of the user's own request.
    fake_backend::script("zephelext_communities",
                         R"([{"id":"0xc","members":{"0xold":{}}},{"id":"0xd"}])");
    fake_backend::script("zephelext_getCommunitiesSettings", "[]");
    // The state decides the list: 1 goes to pending (p1, p2), 2 to declined (d1) and 7 to awaiting
    // addresses (w1, w2). "x1" with state 4 lands in none of them, so looking it up later fails.
    // "w1" is the user's own.
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin",
                         R"([{"id":"p1","communityId":"0xc","publicKey":")" + kOther + R"(","state":1},
                             {"id":"p2","communityId":"0xc","publicKey":"0xk2","state":1},
                             {"id":"d1","communityId":"0xc","publicKey":"0xk3","state":2},
                             {"id":"w1","communityId":"0xc","publicKey":")" + kSelfKey + R"(","state":7},
                             {"id":"w2","communityId":"0xc","publicKey":"0xk4","state":7},
                             {"id":"x1","communityId":"0xc","publicKey":"0xk5","state":4}])");
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    record({"communityDataLoaded"});
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
    // Drops the loaded event, so that the counts in the tests start at zero.
    seen.clear();
  }

  std::vector<std::string> ids(std::vector<CommunityMembershipRequestDto> CommunityDto::*list) const {
    std::vector<std::string> out;
    // Unary * binds tighter than .*, so the community is dereferenced first and the member pointer
    // then picks one of its lists. An entry reads "p2:1", request id and state, in list order.
    for (const auto& request : (*service->getCommunityById("0xc").*list)) out.push_back(request.id + ":" + std::to_string(request.state));
    return out;
  }
  // A community as a reply might bring it, with nothing but its id and members. The member keys
  // show afterwards whether the stored record was replaced.
  CommunityDto updated(const std::string& members) const {
    return toCommunityDto(Json::parse(R"({"id":"0xc","members":)" + members + "}"));
  }

  // An accept result as the task posts it, the backend's reply holding the request in `state`.
  static QString acceptResult(const std::string& requestId, int state, const std::string& error = "") {
    // The id appears twice: out here it tells the slot which request was meant, and inside the
    // reply it marks the request whose state is read.
    Json result{{"communityId", "0xc"}, {"requestId", requestId}};
    result["response"] = Json{{"jsonrpc", "2.0"},
                              {"result",
                               {{"communities", Json::array({Json{{"id", "0xc"}, {"members", {{"0xnew", Json::object()}}}}})},
                                {"requestsToJoinCommunity", Json::array({Json{{"id", requestId}, {"state", state}}})}}},
                              {"id", 1},
                              {"error", nullptr}};
    // This is the task's own error, apart from the one within the reply. Empty text means that the
    // call went through.
    result["error"] = error;
    return QString::fromStdString(result.dump());
  }
};

TEST_F(CommunityRequests, LookupsSearchPendingThenDeclined) {
  // Indexes count within one list: "p2" comes after "p1" and has index 1, while "d1" is alone in
  // its list with index 0. An unknown community gives -1.
  EXPECT_EQ(service->getPendingRequestIndex("0xc", "p2"), 1);
  EXPECT_EQ(service->getDeclinedRequestIndex("0xc", "d1"), 0);
  EXPECT_EQ(service->getAwaitingAddressesRequestIndex("0xc", "w2"), 1);
  EXPECT_EQ(service->getPendingRequestIndex("", "p2"), -1);
  EXPECT_EQ(service->getUserPubKeyFromPendingRequest("0xc", "d1"), "0xk3");
  // "w1" is known, but the lookup goes through pending and declined requests only, so it fails
  // just like "x1", which is in no list, and "nope", which does not exist.
  for (const char* id : {"w1", "x1", "nope"}) {
    try {
      service->getUserPubKeyFromPendingRequest("0xc", id);
      // Reached only if the call did not throw; it records the failure and lets the other ids be
      // tried.
      ADD_FAILURE() << id;
    } catch (const RpcException& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Community request not found: ") + id);
    }
  }
  // True because "w1" carries the user's own key in the awaiting list. An unknown community gives
  // false and a log line, not an exception.
  EXPECT_TRUE(service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin("0xc"));
  EXPECT_FALSE(service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin("0xunknown"));
  EXPECT_TRUE(logged("waitingOnNewCommunityOwnerToConfirmRequestToRejoin failed: unknown community"));
  // The user's "w1" is awaiting addresses, and that does not count as pending.
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xc"));
}

TEST_F(CommunityRequests, StateMovesBetweenTheLists) {
  record({"requestToJoinCommunityCanceled", "waitingOnNewCommunityOwnerToConfirmRequestToRejoin"});
  // The member here is "0xm" while the stored community has "0xold", so the first member tells
  // whether a call took over the given community.
  const CommunityDto community = updated(R"({"0xm":{}})");
  // Declined to declined again, and to 6: nothing changes.
  EXPECT_FALSE(service->updateMembershipRequestToNewState("0xc", "d1", community, 2));
  EXPECT_FALSE(service->updateMembershipRequestToNewState("0xc", "d1", community, 6));
  // A refused move returns false and leaves everything as it was, the members included.
  EXPECT_EQ(service->getCommunityById("0xc")->members.at(0).id, "0xold");
  // Pending to 5 stays pending; to 4 is cancelled and announced with the requester's key.
  std::string canceledKey;
  onEvent = [&](const std::string& name, const Args& args) {
    if (name == "requestToJoinCommunityCanceled") canceledKey = static_cast<const CanceledCommunityRequestArgs&>(args).pubKey;
  };
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "p2", community, 5));
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), (std::vector<std::string>{"p1:1", "p2:5"}));
  // A move that succeeds also replaces the stored community with the given one, even when the
  // request stays in its list.
  EXPECT_EQ(service->getCommunityById("0xc")->members.at(0).id, "0xm");
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "p2", community, 4));
  EXPECT_EQ(canceledKey, "0xk2");
  // Cancelled requests are not kept in the pending list; "p1" is now alone there.
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), std::vector<std::string>{"p1:1"});
  // Pending to 2 moves to declined.
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "p1", community, 2));
  // The moved request goes to the end of the declined list and takes its new state with it, so
  // "p1:2" follows "d1:2".
  EXPECT_EQ(ids(&CommunityDto::declinedRequestsToJoin), (std::vector<std::string>{"d1:2", "p1:2"}));
  // Declined to another state leaves every list.
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "d1", community, 3));
  EXPECT_EQ(ids(&CommunityDto::declinedRequestsToJoin), std::vector<std::string>{"p1:2"});
  // Awaiting addresses: another member's request leaves quietly, the user's own with
  // state 2 lands in declined and is announced.
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "w2", community, 7));
  // The call before this one moved "w2" from 7 to 7 and left it in its list, for a request that is
  // in no list would throw, as "x1" does at the end.
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "w2", community, 1));
  // Still just the one cancel event from "p2": the two moves of another member's awaiting request
  // told nobody anything.
  EXPECT_EQ(seen, std::vector<std::string>{"requestToJoinCommunityCanceled"});
  EXPECT_TRUE(service->updateMembershipRequestToNewState("0xc", "w1", community, 2));
  EXPECT_EQ(seen.back(), "waitingOnNewCommunityOwnerToConfirmRequestToRejoin");
  // The user's request is moved with the state it had, so it reads "w1:7" among the declined ones,
  // unlike "p1", which took over the 2.
  EXPECT_EQ(ids(&CommunityDto::declinedRequestsToJoin), (std::vector<std::string>{"p1:2", "w1:7"}));
  EXPECT_TRUE(ids(&CommunityDto::awaitingAddressesRequestsToJoin).empty());
  EXPECT_THROW(service->updateMembershipRequestToNewState("0xc", "x1", community, 1), RpcException);
}

TEST_F(CommunityRequests, AcceptingThroughTheBackend) {
  record({"acceptRequestToJoinLoading", "communityEdited", "communityMemberStatusChanged", "communityMemberApproved",
          "acceptRequestToJoinFailed", "acceptRequestToJoinFailedNoPermission"});
  // The reply holds both halves of an accept: the community with the new member in it and the
  // request with state 3. The checks below look for each of them in the table.
  fake_backend::scriptOnce("zephelext_acceptRequestToJoinCommunity",
                           R"({"communities":[{"id":"0xc","members":{"0xold":{},")" + kOther +
                               R"(":{}}}],"requestsToJoinCommunity":[{"id":"p1","state":3}]})");
  service->asyncAcceptRequestToJoinCommunity("0xc", "p1");
  // The loading event is sent at the start and the other three follow the answer, so four events
  // mean that the round is complete.
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 4; }));
  EXPECT_EQ(paramsOf("zephelext_acceptRequestToJoinCommunity").at(0), R"([{"id":"p1"}])");
  EXPECT_EQ(seen, (std::vector<std::string>{"acceptRequestToJoinLoading", "communityEdited",
                                            "communityMemberStatusChanged", "communityMemberApproved"}));
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), std::vector<std::string>{"p2:1"});
  // "0xold" and the accepted member: the list comes from the reply's community.
  EXPECT_EQ(service->getCommunityById("0xc")->members.size(), 2u);

  // State 5 keeps the request pending, and the three events still come.
  seen.clear();
  // Hands the result to the slot directly, so there is no loading event this time and no waiting.
  service->onAsyncAcceptRequestToJoinCommunityDone(acceptResult("p2", 5));
  EXPECT_EQ(seen, (std::vector<std::string>{"communityEdited", "communityMemberStatusChanged", "communityMemberApproved"}));
  EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), std::vector<std::string>{"p2:5"});

  // Refused for lack of permission, refused otherwise, not found, out of range.
  const struct {
    // The words of the error choose the event: a text about missing permission gets an event of
    // its own, other errors the general one. "w1" fails because it is neither pending nor
    // declined, and 9 because a request state runs from 1 to 7.
    QString result;
    const char* event;
  } failures[] = {
      {acceptResult("p2", 3, "user has no permission to join"), "acceptRequestToJoinFailedNoPermission"},
      {acceptResult("p2", 3, "timeout"), "acceptRequestToJoinFailed"},
      {acceptResult("w1", 3), "acceptRequestToJoinFailed"},
      {acceptResult("p2", 9), "acceptRequestToJoinFailed"},
      {R"({"communityId":"0xc","requestId":"p2","response":{"result":{"communities":[]}},"error":""})",
       "acceptRequestToJoinFailed"},
      {R"({"communityId":{"x":1},"requestId":"p2","error":"x"})", "acceptRequestToJoinFailed"},
  };
  for (const auto& c : failures) {
    seen.clear();
    service->onAsyncAcceptRequestToJoinCommunityDone(c.result);
    EXPECT_EQ(seen, std::vector<std::string>{c.event}) << c.result.toStdString();
    // A failure must leave the request as it was, "p2" with state 5. The next row relies on that
    // too, since the rows share one table.
    EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), std::vector<std::string>{"p2:5"});
  }

  // An id the community does not hold starts nothing.
  seen.clear();
  // The id is checked before anything is sent, so not even the loading event comes, only a log
  // line.
  service->asyncAcceptRequestToJoinCommunity("0xc", "nope");
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(logged("Error accepting request to join community"));
}

TEST_F(CommunityRequests, DecliningThroughTheBackend) {
  record({"declineRequestToJoinLoading", "communityEdited", "communityMemberStatusChanged", "declineRequestToJoinSuccess",
          "declineRequestToJoinFailed"});
  // Used up by the first call, so the error scripted further down answers the second one.
  fake_backend::scriptOnce("zephelext_declineRequestToJoinCommunity",
                           R"({"communities":[{"id":"0xc"}],"requestsToJoinCommunity":[{"id":"p2","state":2}]})");
  service->asyncDeclineRequestToJoinCommunity("0xc", "p2");
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 4; }));
  EXPECT_EQ(paramsOf("zephelext_declineRequestToJoinCommunity").at(0), R"([{"id":"p2"}])");
  EXPECT_EQ(seen, (std::vector<std::string>{"declineRequestToJoinLoading", "communityEdited",
                                            "communityMemberStatusChanged", "declineRequestToJoinSuccess"}));
  // "p2" has left the pending list and stands behind "d1", with the state from the reply.
  EXPECT_EQ(ids(&CommunityDto::declinedRequestsToJoin), (std::vector<std::string>{"d1:2", "p2:2"}));
  fake_backend::scriptError("zephelext_declineRequestToJoinCommunity", -32000, "no");
  seen.clear();
  service->asyncDeclineRequestToJoinCommunity("0xc", "p1");
  // Loading and then the failure: the loading event goes out before the backend is asked, so it
  // comes for a call that is refused as well.
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.back(), "declineRequestToJoinFailed");
  EXPECT_FALSE(logged("error declining request to join: ")) << "the backend's refusal is reported, not logged";
}

// The state the backend gives the declined request is the one stored and announced;
// a state outside 1 to 7, or a reply without the request, is a failure that is logged.
TEST_F(CommunityRequests, ADeclineTakesTheStateTheBackendAnswered) {
  record({"communityEdited", "communityMemberStatusChanged", "declineRequestToJoinSuccess", "declineRequestToJoinFailed"});
  std::vector<std::string> statuses;
  // Gathers key and state of the member events alone; the other recorded events are checked by
  // name through `seen`.
  onEvent = [&](const std::string& name, const Args& args) {
    if (name != "communityMemberStatusChanged") return;
    const auto& status = static_cast<const CommunityMemberStateArgs&>(args);
    statuses.push_back(status.memberPubkey + ":" + std::to_string(status.state));
  };
  // Puts the result together as text: `requests` goes in as JSON, while `error` is placed between
  // quotes as it is and so must not contain any itself.
  const auto declineResult = [](const std::string& requestId, const std::string& requests, const std::string& error) {
    return QString::fromStdString(R"({"communityId":"0xc","requestId":")" + requestId +
                                  R"(","response":{"jsonrpc":"2.0","result":{"communities":[{"id":"0xc"}],"requestsToJoinCommunity":)" +
                                  requests + R"(},"id":1,"error":null},"error":")" + error + R"("})");
  };
  // The rows share one table. The first changes "p2" to state 6, and the later ones expect "p2:6"
  // beside an untouched "p1:1", which shows that a failure stores nothing.
  const struct {
    const char* name;
    QString result;
    std::vector<std::string> events;
    std::vector<std::string> statuses;
    std::vector<std::string> pending;
    // Whether the failure also leaves a log line. It does for a reply that makes no sense, and
    // does not for an error reported by the call.
    bool logs;
  } cases[] = {
      {"a pending request answered with 6 stays pending with 6", declineResult("p2", R"([{"id":"p2","publicKey":"0xk2","state":6}])", ""),
       {"communityEdited", "communityMemberStatusChanged", "declineRequestToJoinSuccess"}, {"0xk2:6"}, {"p1:1", "p2:6"}, false},
      {"state 8 is no request state", declineResult("p1", R"([{"id":"p1","publicKey":"0xk1","state":8}])", ""),
       {"declineRequestToJoinFailed"}, {}, {"p1:1", "p2:6"}, true},
      {"state 0 is no request state", declineResult("p1", R"([{"id":"p1","publicKey":"0xk1","state":0}])", ""),
       {"declineRequestToJoinFailed"}, {}, {"p1:1", "p2:6"}, true},
      {"no request in the reply", declineResult("p1", "[]", ""), {"declineRequestToJoinFailed"}, {}, {"p1:1", "p2:6"}, true},
      {"the call failed", declineResult("p1", "[]", "timeout"), {"declineRequestToJoinFailed"}, {}, {"p1:1", "p2:6"}, false},
  };
  for (const auto& c : cases) {
    seen.clear();
    statuses.clear();
    // Emptied per row, or the line logged by one row would answer for the next.
    clearConsole();
    service->onAsyncDeclineRequestToJoinCommunityDone(c.result);
    EXPECT_EQ(seen, c.events) << c.name;
    EXPECT_EQ(statuses, c.statuses) << c.name;
    EXPECT_EQ(ids(&CommunityDto::pendingRequestsToJoin), c.pending) << c.name;
    EXPECT_EQ(logged("error declining request to join: "), c.logs) << c.name;
  }
}

TEST_F(CommunityRequests, TheUsersOwnRequest) {
  record({"communityMyRequestAdded", "communityMyRequestFailed", "parseRawActivityCenterNotifications"});
  // The request carries the user's own key and state 1, which is what makes it count as the user's
  // pending request further down.
  fake_backend::scriptOnce("zephelext_requestToJoinCommunity",
                           R"({"requestsToJoinCommunity":[{"id":"m1","communityId":"0xd","publicKey":")" + kSelfKey +
                               R"(","state":1}],"activityCenterNotifications":[{"id":"n"}]})");
  service->asyncRequestToJoinCommunity("0xd", "me.eth", {"0x1"}, {"sig"}, "0x1");
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(paramsOf("zephelext_requestToJoinCommunity").at(0),
            R"([{"communityId":"0xd","ensName":"me.eth","addressesToReveal":["0x1"],"signatures":["sig"],"airdropAddress":"0x1"}])");
  // The notifications from the reply are passed on before the request is announced.
  EXPECT_EQ(seen, (std::vector<std::string>{"parseRawActivityCenterNotifications", "communityMyRequestAdded"}));
  EXPECT_TRUE(service->isMyCommunityRequestPending("0xd"));

  // Two requests, the second for a community nobody knows: the first stays, then the failure.
  seen.clear();
  // "m2" is for a known community and "m3" for one that is not in the table. Requests are taken
  // one after the other, so "m2" is already stored and announced when "m3" fails.
  fake_backend::scriptOnce("zephelext_requestToJoinCommunity",
                           R"({"requestsToJoinCommunity":[{"id":"m2","communityId":"0xd"},{"id":"m3","communityId":"0xz"}]})");
  service->asyncRequestToJoinCommunity("0xd", "", {}, {}, "");
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"communityMyRequestAdded", "communityMyRequestFailed"}));
  EXPECT_TRUE(logged("Request to join for an unknown community"));
  // "m1" from the first call and "m2" from this one; the failure over "m3" does not take "m2"
  // back.
  EXPECT_EQ(service->getCommunityById("0xd")->pendingRequestsToJoin.size(), 2u);

  // No requests in the reply, a backend error, and a failure whose community id is no text.
  for (const QString& result : {QString(R"({"communityId":"0xd","response":{"jsonrpc":"2.0","result":{},"id":1,"error":null},"error":""})"),
                                QString(R"({"communityId":"0xd","error":"refused"})"),
                                QString(R"({"communityId":false,"error":"refused"})"), QString("[")}) {
    // The last of the four inputs is not even complete JSON. Each must end in exactly one failure
    // event and let no exception out of the slot.
    seen.clear();
    service->onAsyncRequestToJoinCommunityDone(result);
    EXPECT_EQ(seen, std::vector<std::string>{"communityMyRequestFailed"}) << result.toStdString();
  }
  EXPECT_TRUE(logged("no 'requestsToJoinCommunity' key in response"));
}

// The member's standing as the returned community shows it (its pending and banned
// members first), else against the stored community: one no longer banned was
// unbanned, fewer members means kicked, and otherwise there is nothing to tell.
TEST_F(CommunityRequests, MemberActionsSendTheirRequestsAndAnnounceTheMember) {
  record({"communityMemberStatusChanged"});
  std::vector<std::string> announced;
  // Community, member and state are joined into one text, such as "0xc 0xold 8", so a row can give
  // its expectation as a single string.
  onEvent = [&](const std::string&, const Args& args) {
    const auto& a = static_cast<const CommunityMemberStateArgs&>(args);
    announced.push_back(a.communityId + " " + a.memberPubkey + " " + std::to_string(a.state));
  };
  // The values serve as indexes into `methods` below, so both must keep the same order.
  enum Action { Remove, Ban, Unban };
  const char* member = R"({"id":"0xc","members":{"0xold":{}}})";
  const char* two = R"({"id":"0xc","members":{"0xold":{},"0xk":{}}})";
  // "0xold" is banned here and no longer a member. An answer without the ban entry can then be
  // told apart from one about a member who was never banned.
  const char* banned = R"({"id":"0xc","members":{"0xk":{}},"pendingAndBannedMembers":{"0xold":0}})";
  // An entry for the member in the reply decides at once: 0, 1, 2, 3 and 4 give the states 8, 10,
  // 11, 12 and 14. Without one the stored community is needed. If it had the ban, the state is 13;
  // if it had more members, as with two against one, it is 9; otherwise 0 is announced.
  const struct {
    const char* what;
    const char* stored;  // the community the table holds as the action starts
    Action action;
    const char* reply;      // the backend's result
    const char* announced;  // none: the failure line
    // Part of the log line expected when nothing is announced. Rows that leave it out get a null
    // pointer and do not read it.
    const char* line;
  } cases[] = {
      {"banned", member, Ban, R"({"communities":[{"id":"0xc","pendingAndBannedMembers":{"0xold":0}}]})", "0xc 0xold 8"},
      {"banned with every message deleted", member, Ban,
       R"({"communities":[{"id":"0xc","pendingAndBannedMembers":{"0xold":4}}]})", "0xc 0xold 14"},
      {"a ban pending", member, Ban, R"({"communities":[{"id":"0xc","pendingAndBannedMembers":{"0xold":1}}]})",
       "0xc 0xold 10"},
      {"an unban pending", banned, Unban, R"({"communities":[{"id":"0xc","pendingAndBannedMembers":{"0xold":2}}]})",
       "0xc 0xold 11"},
      {"a kick pending, whatever the action", banned, Unban,
       R"({"communities":[{"id":"0xc","pendingAndBannedMembers":{"0xold":3}}]})", "0xc 0xold 12"},
      {"unbanned, though the members changed too", banned, Unban, R"({"communities":[{"id":"0xc"}]})",
       "0xc 0xold 13"},
      {"kicked: fewer members than stored", two, Remove, R"({"communities":[{"id":"0xc","members":{"0xk":{}}}]})",
       "0xc 0xold 9"},
      {"as many members: nothing to tell", member, Remove,
       R"({"communities":[{"id":"0xc","members":{"0xk":{}}}]})", "0xc 0xold 0"},
      {"more members", member, Remove, R"({"communities":[{"id":"0xc","members":{"0xk":{},"0xl":{}}}]})",
       "0xc 0xold 0"},
      {"banned in a community the table does not hold", member, Ban,
       R"({"communities":[{"id":"0xz","pendingAndBannedMembers":{"0xold":0}}]})", "0xz 0xold 8"},
      {"not banned in a community the table does not hold", member, Remove, R"({"communities":[{"id":"0xz"}]})",
       nullptr, "0xz"},
      {"an empty list", member, Remove, R"({"communities":[]})", nullptr,
       "`communities` array is empty in the response"},
      {"a null list", member, Remove, R"({"communities":null})", nullptr,
       "`communities` array is empty in the response"},
      {"no list", member, Remove, R"({"members":[]})", nullptr, "there is no `communities` key in the response"},
  };
  const char* methods[] = {"zephelext_removeUserFromCommunity", "zephelext_banUserFromCommunity",
                           "zephelext_unbanUserFromCommunity"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back for every row, so that each action starts from the community its row names.
    storeCommunity(c.stored);
    announced.clear();
    clearConsole();
    fake_backend::scriptOnce(methods[c.action], c.reply);
    if (c.action == Remove) service->asyncRemoveUserFromCommunity("0xc", "0xold");
    if (c.action == Ban) service->asyncBanUserFromCommunity("0xc", "0xold", true);
    if (c.action == Unban) service->asyncUnbanUserFromCommunity("0xc", "0xold");
    // A null pointer stands for a failure. Nothing is announced then, so the test has to wait for
    // the log line instead of an event.
    if (c.announced) {
      ASSERT_TRUE(runEventsUntil([&] { return !announced.empty(); }));
      EXPECT_EQ(announced, std::vector<std::string>{c.announced});
    } else {
      ASSERT_TRUE(runEventsUntil([&] { return logged("error while performing a community member action"); }));
      EXPECT_TRUE(logged(c.line)) << console();
      EXPECT_TRUE(announced.empty());
    }
    // The answer never takes the place of the stored community.
    EXPECT_EQ(service->getCommunityById("0xc")->members.size(), toCommunityDto(Json::parse(c.stored)).members.size());
  }
  EXPECT_EQ(paramsOf("zephelext_removeUserFromCommunity").at(0), R"(["0xc","0xold"])");
  EXPECT_EQ(paramsOf("zephelext_banUserFromCommunity").at(0),
            R"([{"communityId":"0xc","user":"0xold","deleteAllMessages":true}])");
  EXPECT_EQ(paramsOf("zephelext_unbanUserFromCommunity").at(0), R"([{"communityId":"0xc","user":"0xold"}])");
  // A reply about a community the table does not hold must not add it, although one such row did
  // announce its member.
  EXPECT_EQ(service->getCommunityById("0xz")->id, "");

  // Results as the slot receives them: a reply that carries an error fails with its
  // message, an empty "error" is no failure, and a missing "pubKey" is the empty key.
  const struct {
    const char* what;
    const char* result;
    const char* announced;
    const char* line;
  } results[] = {
      {"the reply's error",
       R"({"communityId":"0xc","pubKey":"0xold","response":{"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"boom"}},"error":""})",
       nullptr, "msg=boom"},
      {"the task's error", R"({"communityId":"0xc","pubKey":"0xold","error":"refused"})", nullptr, "msg=refused"},
      {"an empty error",
       R"({"communityId":"0xc","pubKey":"0xold","response":{"jsonrpc":"2.0","id":1,"result":{"communities":[{"id":"0xc","pendingAndBannedMembers":{"0xold":0}}]},"error":null},"error":""})",
       "0xc 0xold 8", nullptr},
      {"no member key",
       R"({"communityId":"0xc","response":{"jsonrpc":"2.0","id":1,"result":{"communities":[{"id":"0xc","pendingAndBannedMembers":{"":0}}]},"error":null},"error":""})",
       "0xc  8", nullptr},
  };
  // These results skip the backend. The one without "pubKey" is matched against the entry with an
  // empty key, and its text "0xc  8" has two spaces because the key between them is empty.
  for (const auto& r : results) {
    SCOPED_TRACE(r.what);
    announced.clear();
    clearConsole();
    // The slot has finished when this returns, so the checks need no waiting.
    service->onAsyncCommunityMemberActionCompleted(r.result);
    if (r.announced) {
      EXPECT_EQ(announced, std::vector<std::string>{r.announced});
    } else {
      EXPECT_TRUE(announced.empty());
      EXPECT_TRUE(logged("error while performing a community member action"));
      EXPECT_TRUE(logged(r.line)) << console();
      EXPECT_FALSE(logged("there is no `communities` key in the response")) << console();
    }
  }
}

// The backend's own update of the community can reach the table before the action's
// answer: the member is judged against the community as it stood when the action started.
TEST_F(CommunityRequests, AMemberActionIsJudgedByTheCommunityAsTheActionStarted) {
  record({"communityMemberStatusChanged"});
  std::vector<int> states;
  // Gathers the states, so the check at the end sees both the value and that just one event came.
  onEvent = [&](const std::string&, const Args& args) {
    states.push_back(static_cast<const CommunityMemberStateArgs&>(args).state);
  };
  // The ban stored here is what the action has to remember. It is gone from the table before the
  // answer arrives.
  storeCommunity(R"({"id":"0xc","members":{"0xk":{}},"pendingAndBannedMembers":{"0xold":0}})");

  // Lets the test decide when the backend answers. It is shared by pointer because the handler
  // keeps its own hold on it and may still exist after the test body has ended.
  struct Held {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
  };
  auto held = std::make_shared<Held>();
  // The handler blocks until the test lets it go, so it has to run on a thread other than the
  // test's, which is the one that does the releasing.
  fake_backend::onRpc("zephelext_unbanUserFromCommunity", [held](const std::string& request) -> fake_backend::Reply {
    std::unique_lock guard(held->lock);
    // Waiting gives up the lock, so the test can take it and set `released`. The condition covers
    // a release that comes before the wait as well as a wake-up without cause, and the time limit
    // keeps a failed test from hanging.
    held->changed.wait_for(guard, std::chrono::seconds(10), [&] { return held->released; });
    // The answer repeats the id of the request, as JSON-RPC asks, so that the caller can match the
    // two.
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(Json::parse(request)["id"].get<std::int64_t>()) +
           R"(,"result":{"communities":[{"id":"0xc","members":{"0xk":{}}}]}})";
  });
  // Must come before the second storeCommunity(), since the community is noted as the action
  // starts and has to be the one with the ban.
  service->asyncUnbanUserFromCommunity("0xc", "0xold");
  // The community without the ban arrives first, as the backend's update would.
  storeCommunity(R"({"id":"0xc","members":{"0xk":{}}})");
  {
    // The flag is set under the same lock the handler holds while it checks it, so the change
    // cannot slip in between the check and the start of the wait.
    std::lock_guard guard(held->lock);
    held->released = true;
  }
  held->changed.notify_all();
  ASSERT_TRUE(runEventsUntil([&] { return states.size() == 1; }));
  // Judged by the table as it is now, there would be no ban and one member on both sides, which
  // gives state 0. Unbanned can come only from the community noted at the start.
  EXPECT_EQ(states.back(), static_cast<int>(MembershipRequestState::Unbanned));
}

}  // namespace
