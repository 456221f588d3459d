// The community service through the fake backend: loading every community at
// start, fetching one, and the results of its background checks.
#include <gtest/gtest.h>

#include <QMetaMethod>

#include <algorithm>

#include "records/communities/community_event_args.h"
#include "tests/services/community/community_fixture.h"
#include "tests/support/answer_every_task.h"
#include "tests/support/held_metrics_backend.h"
#include "tests/services/community/community_signal_fixture.h"
#include "tests/support/held_reply.h"

namespace {

using namespace records::communities;

// Takes the community service from its load at login to single fetches, metrics and join checks.
// Some tests go through the fake backend: replies are scripted first, a call starts a task, and
// runEventsUntil waits for the answer. Others pass a response text straight to a slot and check
// the outcome at once. Events land in seen, which a test clears or counts to tell one step from
// the next. CommunityLoadingBesideSignals, further down, holds a load open while signals change
// the same communities.
class CommunityLoading : public CommunityServiceTest {
 protected:
  // The five loading replies; "communities" and "requests" are the two that vary.
  void scriptLoad(const std::string& communities, const std::string& requests, const std::string& collapsed = "null") {
    fake_backend::script("zephelext_communityTags", R"(["art", "music"])");
    fake_backend::script("zephelext_communities", communities);
    // Fixed for every load: settings for 0xa, and for 0xgone, which no communities reply here
    // names. Settings without a community must neither stop the load nor create a record.
    fake_backend::script("zephelext_getCommunitiesSettings",
                         R"([{"communityId":"0xa","historyArchiveSupportEnabled":true},{"communityId":"0xgone"}])");
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", requests);
    fake_backend::script("zephelext_collapsedCommunityCategories", collapsed);
  }
  // A service of its own that starts loading over the five replies with `change` applied.
  std::shared_ptr<community::Service> freshLoad(const std::function<void()>& change) {
    // The order matters: the old scripts go first, then the working replies are set, and `change`
    // comes last so that it overrides one of them. The console is emptied because the caller waits
    // for a line that an earlier case may have logged already.
    fake_backend::reset();
    clearConsole();
    scriptLoad(R"([{"id":"0xa"}])", "[]");
    change();
    seen.clear();
    // Built on the fixture's events, so what this service announces lands in the same seen.
    auto fresh = std::make_shared<community::Service>(events, pool, chatService, nullptr, nullptr);
    fresh->init();
    return fresh;
  }
  // Call scriptLoad first. The event is recorded before init, so it cannot be missed. The wait
  // ends as soon as seen holds anything, so seen must be empty on entry.
  void load() {
    record({"communityDataLoaded"});
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
  }
};

// The replies mix entries that read with ones that do not. Each bad entry is dropped on its own
// with a console line, and the load goes on to its end.
TEST_F(CommunityLoading, LoadsCommunitiesSettingsAndRequestsAndSkipsWhatDoesNotRead) {
  scriptLoad(R"([{"id":"0xa","name":"A","categories":{"x":{"id":"cat1"},"y":{"id":"cat2"}},
                  "members":{"0xm1":{},"0xm2":{}},"chats":{"c1":{"id":"c1"}}},
                 {"id":"0xbad","tokenPermissions":{"p":{"token_criteria":[{"contract_addresses":{"one":""}}]}}},
                 {"id":"0xb","name":"B"}])",
             R"([{"id":"r1","communityId":"0xa","state":1},{"id":"r2","communityId":"0xa","state":6},
                 {"id":"r3","communityId":"0xa","state":3},{"id":"r4","communityId":"0xa","state":2},
                 {"id":"r5","communityId":"0xa","state":4},{"id":"r6","communityId":"0xa","state":7},
                 {"id":"r7","communityId":"0xnone","state":1},{"id":"r8","communityId":"0xa","state":9},
                 {"id":"r9","communityId":"0xa","revealedAccounts":[{}]},{"id":"r10","communityId":"0xb","state":5}])",
             R"([{"categoryId":"cat2"}])");
  load();
  // Each of the five methods once, with no parameters.
  for (const char* method : {"zephelext_communityTags", "zephelext_communities", "zephelext_getCommunitiesSettings",
                             "zephelext_allNonApprovedCommunitiesRequestsToJoin",
                             "zephelext_collapsedCommunityCategories"})
    EXPECT_EQ(paramsOf(method), std::vector<std::string>{"[]"}) << method;
  // The tags come back written anew from the parsed JSON: scripted with a space after the comma,
  // returned without one.
  EXPECT_EQ(service->getCommunityTags(), R"(["art","music"])");
  // Three communities were sent and 0xbad was dropped, which leaves 0xa and 0xb.
  EXPECT_EQ(service->getAllCommunities().size(), 2u);
  EXPECT_TRUE(service->getCommunityById("0xbad")->id.empty());
  EXPECT_TRUE(logged("community skipped: it does not read"));

  const auto a = service->getCommunityById("0xa");
  EXPECT_TRUE(a->settings.historyArchiveSupportEnabled);
  // The categories keep the order of the reply, so index 0 is cat1 and index 1 is cat2, the only
  // one the collapsed list names.
  EXPECT_FALSE(a->categories[0].collapsed);
  EXPECT_TRUE(a->categories[1].collapsed);
  const auto ids = [](const std::vector<CommunityMembershipRequestDto>& list) {
    std::vector<std::string> out;
    for (const auto& request : list) out.push_back(request.id);
    return out;
  };
  // The state decides the list: 1 and 6 are pending, 2 declined, 4 canceled and 7 awaiting
  // addresses. r3, with state 3, goes into none of them.
  EXPECT_EQ(ids(a->pendingRequestsToJoin), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(ids(a->declinedRequestsToJoin), std::vector<std::string>{"r4"});
  EXPECT_EQ(ids(a->canceledRequestsToJoin), std::vector<std::string>{"r5"});
  EXPECT_EQ(ids(a->awaitingAddressesRequestsToJoin), std::vector<std::string>{"r6"});
  // State 5 counts as pending too, and the request goes to the community it names, not to the
  // first one.
  EXPECT_EQ(ids(service->getCommunityById("0xb")->pendingRequestsToJoin), std::vector<std::string>{"r10"});
  // One line for each kind of dropped request: r7 names an unknown community, r8 has state 9, and
  // r9 has a revealed account that does not read.
  EXPECT_TRUE(logged("community was not found for community request"));
  EXPECT_TRUE(logged("community request skipped: unknown state"));
  EXPECT_TRUE(logged("community request skipped: it does not read"));
  // The channel shares its community's member list.
  EXPECT_TRUE(a->chats.at(0).members.sharesWith(a->members));
}

TEST_F(CommunityLoading, NullResultsLoadNothingButStillFinish) {
  // A null list counts as an empty one. The settings reply still names 0xa, yet no community comes
  // of it.
  scriptLoad("null", "null");
  load();
  EXPECT_EQ(seen, std::vector<std::string>{"communityDataLoaded"});
  EXPECT_TRUE(service->getAllCommunities().empty());
}

// A failed load is logged once and not made again: the communities wait for the next login.
TEST_F(CommunityLoading, AFailedLoadIsLoggedAndAnnouncesNothing) {
  // The first case fails in the backend call; the other two get an answer of the wrong shape. The
  // two kinds are logged under different texts. A collapsed list of null is accepted elsewhere in
  // these tests, but the number 7 is not.
  const struct {
    const char* what;
    std::function<void()> script;
    const char* line;
  } cases[] = {
      {"error reply", [] { fake_backend::scriptError("zephelext_communities", -32000, "db locked"); },
       "error loading communities data"},
      {"requests no list", [] { fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", R"({"a":1})"); },
       "error loading all communities: "},
      {"collapsed no list", [] { fake_backend::script("zephelext_collapsedCommunityCategories", "7"); },
       "error loading all communities: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record({"communityDataLoaded"});
    auto fresh = freshLoad(c.script);
    // A failed load raises no event, so the console line is the only sign that it has ended.
    ASSERT_TRUE(runEventsUntil([&] { return logged(c.line); }));
    // Leaves time for a late event or a second load to show itself before the checks that there
    // was none.
    runEventsFor(20);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(logged("loaded again")) << console();
    // This service was started by the test and not by the fixture, so it is shut down here before
    // the next case builds another on the same events.
    fresh->destroy();
  }
}

TEST_F(CommunityLoading, AResultTextIsReadInTheSlotAndWhatReadBeforeAFailureStays) {
  record({"communityDataLoaded"});
  // Tags and communities are taken in before the requests are read. The 7 in place of the request
  // list then fails the load: 0xa and the tags stay stored, but the loaded event is not sent.
  service->asyncCommunitiesDataLoaded(
      R"({"tags":{"result":["t"]},"communities":{"result":[{"id":"0xa"}]},"settings":{"result":[]},)"
      R"("nonAprrovedRequestsToJoin":{"result":7},"collapsedCommunityCategories":{"result":null},"error":""})");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(service->getCommunityById("0xa")->id, "0xa");
  EXPECT_EQ(service->getCommunityTags(), R"(["t"])");
  service->asyncCommunitiesDataLoaded(R"({"error":""})");
  service->asyncCommunitiesDataLoaded("{x");
  // One line from each of the three failed calls: the wrong request list, the answer with no
  // results, and the text that is not JSON.
  EXPECT_EQ(loggedCount("error loading all communities: "), 3u);
  // A null request list and a collapsed answer without a result both pass as empty, so this call
  // completes. It is the only one of the four that announces anything.
  service->asyncCommunitiesDataLoaded(
      R"({"tags":{"result":[]},"communities":{"result":[]},"settings":{"result":[]},)"
      R"("nonAprrovedRequestsToJoin":{"result":null},"collapsedCommunityCategories":{},"error":""})");
  EXPECT_EQ(seen, std::vector<std::string>{"communityDataLoaded"});
}

TEST_F(CommunityLoading, FetchingOneCommunity) {
  record({"communityImported", "communityDataImported", "communityUpdated", "communityLoadDataFailed"});
  std::vector<CommunityArgs> failures;
  onEvent = [&](const std::string& name, const Args& args) {
    // The arguments are copied, since the reference is only good during the event. The cast is
    // unchecked, so the name is tested first.
    if (name == "communityLoadDataFailed") failures.push_back(static_cast<const CommunityArgs&>(args));
  };
  // Found, and imported.
  fake_backend::scriptOnce("zephelext_fetchCommunity", R"({"id":"0xf","name":"Found"})");
  // The second argument asks for an import, which puts communityImported ahead of the two events
  // that a plain fetch ends in. The third goes out as tryDatabase.
  service->requestCommunityInfo("0xf", true, false, std::chrono::milliseconds(0));
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"communityImported", "communityDataImported", "communityUpdated"}));
  EXPECT_EQ(paramsOf("zephelext_fetchCommunity").at(0),
            R"([{"communityKey":"0xf","tryDatabase":false,"waitForResponse":true}])");
  EXPECT_EQ(service->getCommunityById("0xf")->name, "Found");

  // A second request of the same community within the interval sends nothing.
  service->requestCommunityInfo("0xf");
  // Both calls use the default interval, and the fetch above already counted as the last request
  // for 0xf, though its own interval was zero. Neither is sent, so the count below stays at 1.
  service->requestCommunityInfo("0xf");
  // Gives a request wrongly sent the time to reach the backend before the requests are counted.
  runEventsFor(30);
  EXPECT_EQ(fake_backend::requests("zephelext_fetchCommunity").size(), 1u);

  // Not found, failing, and a community that does not read.
  const struct {
    const char* what;
    std::function<void()> script;
  } cases[] = {
      {"null", [] { fake_backend::scriptOnce("zephelext_fetchCommunity", "null"); }},
      {"failing", [] { fake_backend::scriptError("zephelext_fetchCommunity", -32000, "offline"); }},
      {"malformed",
       [] {
         fake_backend::scriptOnce("zephelext_fetchCommunity",
                                  R"({"id":"0xm","tokenPermissions":{"p":{"token_criteria":[{"contract_addresses":{"z":""}}]}}})");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The wait below ends on the first recorded event, so one left from the case before would end
    // it too early.
    seen.clear();
    failures.clear();
    c.script();
    // All three cases ask for the same id. With an interval above zero, the second and third would
    // be dropped as too early.
    service->requestCommunityInfo("0xm", false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
    // A listener cannot tell the three causes apart: the event, the id and the error text are the
    // same for each.
    EXPECT_EQ(seen, std::vector<std::string>{"communityLoadDataFailed"});
    EXPECT_EQ(failures.at(0).communityId, "0xm");
    EXPECT_EQ(failures.at(0).error, "Couldn't find community info");
    EXPECT_TRUE(service->getCommunityById("0xm")->id.empty());
  }
  EXPECT_EQ(failures.at(0).community.id, "");  // the malformed one carries no record
}

TEST_F(CommunityLoading, CommunityInfoResultsThatDoNotReadStillAnnounceTheFailure) {
  record({"communityLoadDataFailed", "communityImported", "communityDataImported"});
  // The result has a name but no id, and a community without an id counts as not found, whatever
  // else it carries.
  service->asyncCommunityInfoLoaded(R"({"communityId":"0xq","importing":"true","response":{"result":{"name":"x"}}})");
  EXPECT_EQ(seen, std::vector<std::string>{"communityLoadDataFailed"});  // no id: not found
  seen.clear();
  service->asyncCommunityInfoLoaded(R"({"communityId":"0xq","importing":"true","response":{"result":{"id":"0xq"}}})");
  EXPECT_EQ(seen, std::vector<std::string>{"communityDataImported"});  // "true" as a text is no import
  seen.clear();
  // The text cannot be parsed, so it yields no community id, yet the failure event is still sent
  // and whoever waits for an answer gets one.
  service->asyncCommunityInfoLoaded("not json");
  EXPECT_EQ(seen, std::vector<std::string>{"communityLoadDataFailed"});
  EXPECT_TRUE(logged("Error requesting community info"));
}

TEST_F(CommunityLoading, MetricsReplaceTheEarlierOnesAndBadResultsAreLogged) {
  record({"communityMetricsUpdated"});
  // Type 1 is the message count. The first answer holds one interval and the second two; finding 2
  // afterwards, and not 3, shows that an answer replaces the earlier one instead of adding to it.
  service->asyncCommunityMetricsLoaded(
      R"({"communityId":"0xa","response":{"result":{"type":1,"intervals":[{"count":2}]}},"error":""})");
  service->asyncCommunityMetricsLoaded(
      R"({"communityId":"0xa","response":{"result":{"type":1,"intervals":[{"count":5},{"count":1}]}},"error":""})");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(service->getCommunityMetrics("0xa", CommunityMetricsType::MessagesCount).intervals.size(), 2u);
  // An answer with an error and one that is not JSON are both logged under the same text, and
  // neither raises an event, so seen stays at 2.
  service->asyncCommunityMetricsLoaded(R"({"communityId":"0xa","error":"timeout"})");
  service->asyncCommunityMetricsLoaded("[1,");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(loggedCount("Error collecting community metrics"), 2u);

  // Through the backend: the request and its intervals.
  fake_backend::script("zephelext_collectCommunityMetrics", R"({"communityId":"0xa","type":0,"intervals":[]})");
  // The intervals are handed over as JSON text and go out as an array, not as a quoted string. The
  // method itself sets the type, here 0 for timestamps.
  service->collectCommunityMetricsMessagesTimestamps("0xa", R"([{"startTimestamp":1,"endTimestamp":2}])");
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(paramsOf("zephelext_collectCommunityMetrics").at(0),
            R"([{"communityId":"0xa","type":0,"intervals":[{"startTimestamp":1,"endTimestamp":2}]}])");
}

// The metrics of one kind are kept apart from another's, each as the last request of
// its kind asked: the answer to a request for earlier intervals, coming after a later
// request's answer, replaces nothing and announces nothing.
TEST_F(CommunityLoading, MetricsAreKeptByKindAndAsTheLastRequestOfTheirKindAsked) {
  std::vector<std::pair<std::string, CommunityMetricsType>> updated;
  record({"communityMetricsUpdated"});
  onEvent = [&](const std::string&, const Args& args) {
    const auto& metrics = static_cast<const CommunityMetricsArgs&>(args);
    updated.emplace_back(metrics.communityId, metrics.metricsType);
  };
  // The start of the first interval tells which request's answer is stored. -1 means that no
  // interval is held, a value none of the requests here uses as a start.
  const auto firstStart = [&](CommunityMetricsType type) {
    const auto metrics = service->getCommunityMetrics("0xa", type);
    return metrics.intervals.empty() ? std::int64_t(-1) : metrics.intervals.front().startTimestamp;
  };
  // Set up before any metrics are asked for. It holds back the answer to the request that starts
  // at 5 until the gate is released.
  HeldMetricsBackend backend(/*heldStart=*/5);

  // Timestamps and counts, answered in whichever order the workers finish.
  service->collectCommunityMetricsMessagesTimestamps("0xa", R"([{"startTimestamp":1,"endTimestamp":2}])");
  service->collectCommunityMetricsMessagesCount("0xa", R"([{"startTimestamp":3,"endTimestamp":4}])");
  // The workers may finish in either order, so the test waits for both updates and asserts no
  // order between them.
  ASSERT_TRUE(runEventsUntil([&] { return updated.size() == 2; }));
  EXPECT_EQ(firstStart(CommunityMetricsType::MessagesTimestamps), 1);
  EXPECT_EQ(firstStart(CommunityMetricsType::MessagesCount), 3);
  EXPECT_EQ(service->getCommunityMetrics("0xa", CommunityMetricsType::MessagesCount).intervals.front().count, 30);
  EXPECT_EQ(std::count(updated.begin(), updated.end(), std::pair{std::string("0xa"), CommunityMetricsType::MessagesCount}), 1);
  EXPECT_EQ(firstStart(CommunityMetricsType::Members), -1) << "a kind never asked for";

  // Counts over other days: the first request is held, the second answered before it.
  updated.clear();
  service->collectCommunityMetricsMessagesCount("0xa", R"([{"startTimestamp":5,"endTimestamp":6}])");
  // The first request must have reached the backend and be held there before the second is made;
  // otherwise the answers might not come in the reverse order this test is about.
  ASSERT_TRUE(runEventsUntil([&] { return backend.heldAsked->load(); }));
  service->collectCommunityMetricsMessagesCount("0xa", R"([{"startTimestamp":7,"endTimestamp":8}])");
  ASSERT_TRUE(runEventsUntil([&] { return updated.size() == 1; }));
  EXPECT_EQ(firstStart(CommunityMetricsType::MessagesCount), 7);
  backend.gate->release();
  // Runs until the released answer has been handled as well. Without this, the checks below could
  // pass merely because it had not arrived yet.
  ASSERT_TRUE(answerEveryTask(*pool));
  EXPECT_EQ(firstStart(CommunityMetricsType::MessagesCount), 7) << "replaced by the earlier request's answer";
  EXPECT_EQ(updated.size(), 1u) << "the earlier request's answer announced";
  // The two later requests were for counts, so the timestamps keep the answer that starts at 1.
  EXPECT_EQ(firstStart(CommunityMetricsType::MessagesTimestamps), 1);
}

// Each join check gets the next number, from 1 on; its answer or failure names the
// community and carries the number back.
TEST_F(CommunityLoading, TheJoinCheckAnswersOrFails) {
  record({"checkPermissionsToJoinResponse", "checkPermissionsToJoinFailed"});
  std::vector<std::string> communities;
  bool satisfied = false;
  // Either outcome adds an entry like "0xa #1" to the same list, so one comparison at the end
  // covers the ids, the numbers and the order.
  onEvent = [&](const std::string& name, const Args& args) {
    if (name == "checkPermissionsToJoinResponse") {
      const auto& response = static_cast<const CheckPermissionsToJoinResponseArgs&>(args);
      communities.push_back(response.communityId + " #" + std::to_string(response.checkNumber));
      satisfied = response.checkPermissionsToJoinResponse.satisfied;
    } else {
      const auto& failure = static_cast<const CheckPermissionsToJoinFailedArgs&>(args);
      communities.push_back(failure.communityId + " #" + std::to_string(failure.checkNumber));
    }
  };
  fake_backend::scriptOnce("zephelext_checkPermissionsToJoinCommunity", R"({"satisfied":true,"permissions":{}})");
  // The number is returned by the call itself, before the answer exists, so a caller can match the
  // later event to its own check.
  EXPECT_EQ(service->asyncCheckPermissionsToJoin("0xa", {"0x1", "0x2"}), 1);
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 1; }));
  EXPECT_TRUE(satisfied);
  EXPECT_EQ(paramsOf("zephelext_checkPermissionsToJoinCommunity").at(0),
            R"([{"communityId":"0xa","addresses":["0x1","0x2"]}])");
  fake_backend::scriptError("zephelext_checkPermissionsToJoinCommunity", -32000, "no");
  // The count runs across communities: the first check of 0xb gets 2, not 1. An empty address list
  // is sent like a full one.
  EXPECT_EQ(service->asyncCheckPermissionsToJoin("0xb", {}), 2);
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.back(), "checkPermissionsToJoinFailed");
  EXPECT_EQ(communities, (std::vector<std::string>{"0xa #1", "0xb #2"}));
}

TEST_F(CommunityLoading, SharedAddressesAndFailuresWithAnOddCommunityId) {
  record({"communityEditSharedAddressesSucceded", "communityEditSharedAddressesFailed"});
  fake_backend::script("zephelext_editSharedAddressesForCommunity", "{}");
  service->asyncEditSharedAddresses("0xa", {"0x1"}, {"s"}, "0x1");
  ASSERT_TRUE(runEventsUntil([&] { return seen.size() == 1; }));
  EXPECT_EQ(paramsOf("zephelext_editSharedAddressesForCommunity").at(0),
            R"([{"communityId":"0xa","addressesToReveal":["0x1"],"signatures":["s"],"airdropAddress":"0x1"}])");
  // A failure whose community id is no text still ends in the failure event.
  service->onAsyncEditSharedAddressesDone(R"({"communityId":7,"error":"bad"})");
  // With the id missing altogether, the outcome is the same as with the number 7: each of the two
  // calls adds one failure event.
  service->onAsyncEditSharedAddressesDone(R"({"error":"bad"})");
  EXPECT_EQ(seen, (std::vector<std::string>{"communityEditSharedAddressesSucceded", "communityEditSharedAddressesFailed",
                                            "communityEditSharedAddressesFailed"}));
  // A failed collapse is checked by its console line alone, as neither recorded event belongs to
  // it.
  service->onAsyncCollapseCategoryDone(R"({"error":"gone"})");
  EXPECT_TRUE(logged("Error toggling collapsed community category"));
}

TEST_F(CommunityLoading, UnknownIdsGiveTheEmptyCommunity) {
  EXPECT_TRUE(service->getCommunityById("")->id.empty());
  EXPECT_TRUE(service->getCommunityById("0xnothing")->id.empty());
  // Unknown ids share one empty community. The result can be read without a null check; an empty
  // id is what marks it as not found.
  EXPECT_EQ(service->getCommunityById(""), service->getCommunityById("0xnothing"));
  // Looking up an unknown id must not add an entry for it.
  EXPECT_TRUE(service->getAllCommunities().empty());
}

}  // namespace

namespace {

// The communities are loaded at login, beside the first signals, and the load can answer
// after them. A community a signal stored, changed or found meanwhile stays as the table
// has it, and takes from the load only what no other road brings: the collapsed marks of
// its categories, settings when it has none, and the requests to join that none of its
// lists holds and that were not accepted or cancelled meanwhile. A community nothing
// touched is the load's; one only a signal brought stays.
class CommunityLoadingBesideSignals : public CommunitySignalTest {};

// Three phases: some communities are stored, the load is started and held while signals, the
// directory and the user change things, and then it is let go and merged. The names tell the
// source: "A read" comes from the load, "A signalled" from a signal.
TEST_F(CommunityLoadingBesideSignals, ALoadAnsweredLateKeepsWhatChangedMeanwhile) {
  // Stored before the load is asked: F as fetched; I and J with the user's own request.
  storeCommunity(R"({"id":"0xf","name":"F fetched"})");
  for (const char* id : {"0xi", "0xj"}) {
    const std::string community = id;
    storeCommunity(R"({"id":")" + community + R"(","name":"fetched"})");
    // The request ids are built from the community ids, giving m0xi and m0xj, the same ids the
    // load's request list carries further down.
    fake_backend::scriptOnce("zephelext_requestToJoinCommunity",
                             R"({"requestsToJoinCommunity":[{"id":"m)" + community + R"(","communityId":")" + community +
                                 R"(","publicKey":")" + kSelfKey + R"(","state":1}]})");
    service->asyncRequestToJoinCommunity(community, "", {"0x1"}, {"sig"}, "0x1");
    ASSERT_TRUE(runEventsUntil([&] { return service->isMyCommunityRequestPending(QString::fromStdString(community)); }));
  }
  // Holds back one of the five loading replies, which keeps the load from completing. It must be
  // in place before init asks for it.
  HeldReply held("zephelext_communityTags", "[]");
  const std::string categories = R"("categories":{"x":{"id":"cat1"},"y":{"id":"cat2"}})";
  fake_backend::script("zephelext_communities",
                       R"([{"id":"0xa","name":"A read",)" + categories +
                           R"(},{"id":"0xb","name":"B read"},{"id":"0xc","name":"C read"},)"
                           R"({"id":"0xe","name":"E read"},{"id":"0xf","name":"F read"},{"id":"0xg","name":"G read"},)"
                           R"({"id":"0xh","name":"H read"},{"id":"0xi","name":"I read"},{"id":"0xj","name":"J read"},)"
                           R"({"id":"0xk","name":"K read"}])");
  // The load has archives on for 0xa, 0xb and 0xc. A signal later turns them off for 0xb, so
  // archives showing there would mean the load had overwritten newer settings.
  fake_backend::script("zephelext_getCommunitiesSettings",
                       R"([{"communityId":"0xa","historyArchiveSupportEnabled":true},
                           {"communityId":"0xb","historyArchiveSupportEnabled":true},
                           {"communityId":"0xc","historyArchiveSupportEnabled":true}])");
  // These are older states: r2 is still pending here though a signal will decline it, and m0xi and
  // m0xj are listed though the one gets cancelled and the other accepted before the load answers.
  fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin",
                       R"([{"id":"r1","communityId":"0xa","publicKey":"0xk1","state":1},
                           {"id":"r2","communityId":"0xa","publicKey":"0xk2","state":1},
                           {"id":"r3","communityId":"0xc","publicKey":"0xk3","state":1},
                           {"id":"m0xi","communityId":"0xi","publicKey":")" + kSelfKey + R"(","state":1},
                           {"id":"m0xj","communityId":"0xj","publicKey":")" + kSelfKey + R"(","state":1}])");
  fake_backend::script("zephelext_collapsedCommunityCategories", R"([{"categoryId":"cat2"}])");
  record({"communityDataLoaded"});

  service->init();
  // The changes below must fall between the load's start and its answer. Waiting until the held
  // method is asked makes sure that the load is under way.
  ASSERT_TRUE(runEventsUntil([&] { return held.asked->load(); }));
  // 0xd is in no reply of the load. It remains only if the load is merged into the table and does
  // not replace it.
  deliver("messages.new", R"({"communities":[{"id":"0xa","name":"A signalled",)" + categories +
                              R"(},{"id":"0xb","name":"B signalled"},{"id":"0xd","name":"D signalled"}]})");
  deliver("community.found", R"({"id":"0xe","name":"E found"})");
  // B's own settings, and the owner's answer to r2, come after the communities.
  deliver("messages.new",
          R"({"communitiesSettings":[{"communityId":"0xb","historyArchiveSupportEnabled":false}],
              "requestsToJoinCommunity":[{"id":"r2","communityId":"0xa","publicKey":"0xk2","state":2}]})");
  // F, stored already, changes; the directory lists G, and K as a community it knows no
  // more of; the user looks into H and cancels the request to join I; the owner of J
  // accepts the user's request.
  deliver("messages.new", R"({"communities":[{"id":"0xf","name":"F signalled"}]})");
  // 0xg comes with a record, which the load must leave alone. 0xk is only a placeholder, so the
  // load's record takes its place and it reads "K read".
  service->onAsyncLoadCuratedCommunitiesDone(QString::fromStdString(
      R"({"response":{"jsonrpc":"2.0","id":1,"result":{"communities":{"k":{"id":"0xg","name":"G listed"}},)"
      R"("unknownCommunities":["0xk"],"contractFeaturedCommunities":[]}},"error":""})"));
  fake_backend::scriptOnce("zephelext_spectateCommunity",
                           R"({"communities":[{"id":"0xh","name":"H spectated","spectated":true}],
                               "communitiesSettings":[{"communityId":"0xh"}]})");
  EXPECT_EQ(service->spectateCommunity("0xh"), "");
  fake_backend::scriptOnce("zephelext_cancelRequestToJoinCommunity", "{}");
  service->cancelRequestToJoinCommunity("0xi");
  // The request has to be gone before the load answers; otherwise its absence at the end would not
  // show that the load refrained from bringing it back.
  ASSERT_FALSE(service->isMyCommunityRequestPending("0xi"));
  // State 3 accepts the request, after which none of the lists holds it. The load must remember
  // that it was settled, since looking through the lists alone would make m0xj seem new.
  deliver("messages.new", R"({"requestsToJoinCommunity":[{"id":"m0xj","communityId":"0xj","publicKey":")" + kSelfKey +
                              R"(","state":3}]})");
  ASSERT_FALSE(service->isMyCommunityRequestPending("0xj"));
  seen.clear();
  // Only now can the load finish, with every change above already applied.
  held.release();
  ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));

  // Writes the parts in a fixed order, each only when present, so a mark, category or request that
  // should not be there fails the comparison just as a missing one does.
  const auto shown = [&](const std::string& id) {
    const auto community = service->getCommunityById(id);
    std::string text = community->name + (community->settings.historyArchiveSupportEnabled ? " archives" : "") +
                       (community->listed ? " listed" : "");
    for (const auto& category : community->categories)
      if (category.collapsed) text += " collapsed:" + category.id;
    for (const auto& request : community->pendingRequestsToJoin) text += " pending:" + request.id;
    for (const auto& request : community->declinedRequestsToJoin) text += " declined:" + request.id;
    return text;
  };
  // 0xa shows the merge in full: its name stays as signalled, archives and the collapsed cat2 come
  // from the load, r1 is added, and r2 stays declined instead of returning as pending. 0xc was not
  // touched and is wholly the load's. 0xi and 0xj keep their fetched names and show no request.
  const struct {
    const char* id;
    const char* expected;
  } cases[] = {
      {"0xa", "A signalled archives collapsed:cat2 pending:r1 declined:r2"},
      {"0xb", "B signalled"},
      {"0xc", "C read archives pending:r3"},
      {"0xd", "D signalled"},
      {"0xe", "E found"},
      {"0xf", "F signalled"},
      {"0xg", "G listed listed"},
      {"0xh", "H spectated"},
      {"0xi", "fetched"},
      {"0xj", "fetched"},
      {"0xk", "K read"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.id), c.expected) << c.id;
}

TEST_F(CommunityLoading, TheServiceObjectShowsItsSixteenSlotsInOrder) {
  const QMetaObject* meta = service->metaObject();
  std::vector<std::string> names;
  // Starting at methodOffset leaves out the methods inherited from the base classes.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Slot) continue;
    // Parameter names are part of the meta-object, so renaming a slot's parameter fails this test
    // just as renaming or moving the slot does.
    names.push_back(method.name().toStdString() + "(" + method.parameterNames().join(",").toStdString() + ")");
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "asyncCommunitiesDataLoaded(response)", "onAsyncCollapseCategoryDone(rpcResponse)",
                       "asyncCommunityMetricsLoaded(rpcResponse)", "asyncCommunityInfoLoaded(communityIdAndRpcResponse)",
                       "onAsyncCheckPermissionsToJoinDone(rpcResponse)",
                       "onAsyncRequestToJoinCommunityDone(communityIdAndRpcResponse)",
                       "onAsyncEditSharedAddressesDone(communityIdAndRpcResponse)",
                       "onAsyncAcceptRequestToJoinCommunityDone(response)", "onAsyncLoadCuratedCommunitiesDone(response)",
                       "onAsyncDeclineRequestToJoinCommunityDone(response)",
                       "onAsyncCommunityMemberActionCompleted(response)", "isMyCommunityRequestPending(communityId)",
                       "waitingOnNewCommunityOwnerToConfirmRequestToRejoin(communityId)",
                       "onAsyncGetRevealedAccountsForMemberCompleted(response)",
                       "onAsyncGetRevealedAccountsForAllMembersCompleted(response)",
                       "onAsyncReevaluateCommunityMembersPermissionsCompleted(response)"}));
  // The class declares no signals of its own.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
    EXPECT_NE(meta->method(i).methodType(), QMetaMethod::Signal);
  // Equal numbers mean that the class adds no property to the inherited ones, such as QObject's
  // objectName.
  EXPECT_EQ(meta->propertyCount(), meta->propertyOffset());
}

}  // namespace
