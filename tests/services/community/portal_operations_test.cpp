// The portal's operations on the community service through the fake backend:
// leaving forgets the channels' message positions, the user's request is cancelled,
// one member's revealed accounts are read, the name check, the promotion to control
// node, a create that makes nothing, and the links and keys; each request byte for
// byte, failures too. Every reply that replaces a stored community keeps what its
// reader cannot fill.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "tests/services/community/community_signal_fixture.h"
#include "records/communities/community_events.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

// Runs the service's own start with three scripted lists, so that the stored communities already
// have settings and requests to join, which an ordinary reply doesn't bring.
class PortalOperations : public CommunitySignalTest {
 protected:
  void SetUp() override {
    CommunitySignalTest::SetUp();
    // The requests are chosen for the cancelling test: "o1" is another person's, while "m1" and
    // "m2" are the user's own with states 1 and 5. "0xd" has neither settings nor requests and
    // serves as the second community that must be left alone, or as the one to promote.
    initService(R"([{"id":"0xc","name":"C","description":"D","joined":true,"isMember":true,
                     "chats":{"k1":{"id":"k1"},"k2":{"id":"k2"}}},{"id":"0xd","name":"Dee"}])",
                R"([{"communityId":"0xc","historyArchiveSupportEnabled":true}])",
                R"([{"id":"o1","communityId":"0xc","publicKey":"0xother","state":1},
                    {"id":"m1","communityId":"0xc","publicKey":")" +
                    kSelfKey + R"(","state":1},
                    {"id":"m2","communityId":"0xc","publicKey":")" +
                    kSelfKey + R"(","state":5}])");
  }
  // Gives the ids of the pending requests in stored order, so a test can see which one went and
  // that the others kept their places.
  std::vector<std::string> pending(const std::string& id = "0xc") const {
    std::vector<std::string> out;
    for (const auto& r : service->getCommunityById(id)->pendingRequestsToJoin) out.push_back(r.id);
    return out;
  }
};

TEST_F(PortalOperations, LeavingForgetsTheMessagePositionsOfTheChannelsBetweenItsTwoEvents) {
  // Asking for a cursor is what creates it, so these three calls set up two channels of "0xc" and
  // one of "0xd".
  messageService->messageCursorFor("0xck1");
  messageService->messageCursorFor("0xck2");
  messageService->messageCursorFor("0xdother");
  std::vector<std::string> cursorsAtEvents;
  record({"communityUpdated", "communityLeft"});
  // The cursors are looked up while the event is being delivered. Checking after the call would
  // only show that they are gone, not between which events that happened.
  onEvent = [&](const std::string& name, const Args&) {
    cursorsAtEvents.push_back(name + (messageService->hasMessageCursor("0xck1") ? " k1" : "") +
                              (messageService->hasMessageCursor("0xck2") ? " k2" : ""));
  };
  fake_backend::scriptOnce("zephelext_leaveCommunity",
                           R"({"communities":[{"id":"0xc","joined":false,"chats":{"k1":{"id":"k1"},"k2":{"id":"k2"}}}]})");
  service->leaveCommunity("0xc");
  EXPECT_EQ(cursorsAtEvents, (std::vector<std::string>{"communityUpdated k1 k2", "communityLeft"}));
  // Only the channels of the community that was left are forgotten; a position in another one
  // stays.
  EXPECT_TRUE(messageService->hasMessageCursor("0xdother"));
}

// The user may have several requests pending, and each call withdraws one: the first in stored
// order that carries the user's key. So "o1" is passed over, "m1" goes first and "m2" on the next
// call.
TEST_F(PortalOperations, CancellingWithdrawsTheUsersFirstPendingRequestOnly) {
  std::vector<std::string> canceled;
  record({"requestToJoinCommunityCanceled"});
  onEvent = [&](const std::string&, const Args& args) {
    const auto& c = static_cast<const CanceledCommunityRequestArgs&>(args);
    canceled.push_back(c.communityId + " " + c.requestId + " " + c.pubKey.substr(0, 6));
  };
  // The backend refuses: logged, the request stays pending.
  fake_backend::scriptError("zephelext_cancelRequestToJoinCommunity", -32000, "request not found");
  service->cancelRequestToJoinCommunity("0xc");
  EXPECT_TRUE(logged("Error canceled request to join community"));
  EXPECT_EQ(pending(), (std::vector<std::string>{"o1", "m1", "m2"}));
  EXPECT_TRUE(canceled.empty());

  fake_backend::script("zephelext_cancelRequestToJoinCommunity", R"({"activityCenterNotifications":[]})");
  service->cancelRequestToJoinCommunity("0xc");
  EXPECT_EQ(canceled, (std::vector<std::string>{"0xc m1 0x04aa"}));
  EXPECT_EQ(pending(), (std::vector<std::string>{"o1", "m2"}));
  // Still true because of "m2": a request in state 5 counts as pending just like one in state 1.
  EXPECT_TRUE(service->isMyCommunityRequestPending("0xc"));
  // A withdrawn request is dropped and not moved to the list of cancelled ones.
  EXPECT_TRUE(service->getCommunityById("0xc")->canceledRequestsToJoin.empty());
  service->cancelRequestToJoinCommunity("0xc");
  EXPECT_EQ(pending(), std::vector<std::string>{"o1"});
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xc"));
  // "m1" appears twice, once for the refused attempt and once for the one that worked.
  EXPECT_EQ(paramsOf("zephelext_cancelRequestToJoinCommunity"),
            (std::vector<std::string>{R"([{"id":"m1"}])", R"([{"id":"m1"}])", R"([{"id":"m2"}])"}));

  // Nothing of the user's left, or an unknown community: no call.
  clearConsole();
  service->cancelRequestToJoinCommunity("0xc");
  service->cancelRequestToJoinCommunity("0xnone");
  EXPECT_EQ(fake_backend::requests("zephelext_cancelRequestToJoinCommunity").size(), 3u);
  EXPECT_TRUE(logged("Cancel request to join community failed: unknown community"));
  EXPECT_EQ(canceled.size(), 2u);
}

// The reading has two halves, the call and its completion handler. The table goes through both;
// the last check feeds the handler by itself with an envelope the call would not produce.
TEST_F(PortalOperations, OneMembersRevealedAccountsAreAnnouncedOrTheFailureLogged) {
  std::vector<std::string> loaded;
  record({"communityMemberRevealedAccountsLoaded"});
  onEvent = [&](const std::string&, const Args& args) {
    const auto& a = static_cast<const CommunityMemberRevealedAccountsArgs&>(args);
    std::string text = a.communityId + " " + a.memberPubkey + ":";
    // Packs each account into a word: address, a star for the airdrop address, number of chains.
    // So "0xA12" is address "0xA1" with two chains, and "0xb2*1" is "0xb2" with the star and one
    // chain. The address keeps its capitals.
    for (const auto& account : a.memberRevealedAccounts)
      text += " " + account.address + (account.isAirdropAddress ? "*" : "") + std::to_string(account.chainIds.size());
    loaded.push_back(text);
  };
  // Rows with nullptr are those that must announce nothing. An empty array is not among them: a
  // member without revealed accounts is still announced, with an empty list.
  expectReads(
      {
          {"two accounts",
           [] {
             fake_backend::scriptOnce("zephelext_getRevealedAccounts",
                                      R"([{"address":"0xA1","chain_ids":[1,10],"isAirdropAddress":false},
                                          {"address":"0xb2","chain_ids":[1],"isAirdropAddress":true}])");
           },
           "0xc 0xmember: 0xA12 0xb2*1"},
          {"none", [] { fake_backend::scriptOnce("zephelext_getRevealedAccounts", "[]"); }, "0xc 0xmember:"},
          {"null", [] { fake_backend::scriptOnce("zephelext_getRevealedAccounts", "null"); }, nullptr},
          {"an object", [] { fake_backend::scriptOnce("zephelext_getRevealedAccounts", "{}"); }, nullptr},
          {"backend error",
           [] { fake_backend::scriptError("zephelext_getRevealedAccounts", -32000, "no such member"); }, nullptr},
      },
      [&] { service->asyncGetRevealedAccountsForMember("0xc", "0xmember"); }, loaded,
      "error while getting the community members' revealed addressesses");
  EXPECT_EQ(paramsOf("zephelext_getRevealedAccounts").at(0), R"(["0xc","0xmember"])");
  // A result without the member's key is a failure too.
  clearConsole();
  // The result is a valid empty array and the error is empty, so the absent member key is the only
  // reason for this to fail.
  service->onAsyncGetRevealedAccountsForMemberCompleted(
      R"({"communityId":"0xc","response":{"jsonrpc":"2.0","id":1,"result":[],"error":null},"error":""})");
  EXPECT_TRUE(logged("error while getting the community members' revealed addressesses"));
  EXPECT_TRUE(loaded.empty());
}

// Anything but the JSON value true counts as "no duplicate": null, the text "true" and a failed
// call too. A caller therefore can't read false as proof that the name is free.
TEST_F(PortalOperations, TheNameCheckIsTrueOnlyForTrue) {
  const struct {
    const char* what;
    std::function<void()> script;
    bool dupe;
  } cases[] = {
      {"true", [] { fake_backend::scriptOnce("zephelext_isDisplayNameDupeOfCommunityMember", "true"); }, true},
      {"false", [] { fake_backend::scriptOnce("zephelext_isDisplayNameDupeOfCommunityMember", "false"); }, false},
      {"null", [] { fake_backend::scriptOnce("zephelext_isDisplayNameDupeOfCommunityMember", "null"); }, false},
      {"a text", [] { fake_backend::scriptOnce("zephelext_isDisplayNameDupeOfCommunityMember", R"("true")"); },
       false},
      {"backend error",
       [] { fake_backend::scriptError("zephelext_isDisplayNameDupeOfCommunityMember", -32000, "offline"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.script();
    // The spaces around the name are deliberate input: the request below shows that it goes out
    // untrimmed.
    EXPECT_EQ(service->isDisplayNameDupeOfCommunityMember(" Ann "), c.dupe);
  }
  EXPECT_TRUE(logged("error scanning communities for member name: "));
  EXPECT_EQ(paramsOf("zephelext_isDisplayNameDupeOfCommunityMember").at(0), R"([" Ann "])");
}

// Promoting "0xd" may change only "0xd". A reply that brings another community is an error, and
// its record must not be stored even though it is complete.
TEST_F(PortalOperations, APromotionIsStoredOnlyForTheCommunityItWasAskedFor) {
  std::vector<std::string> updated;
  record({"communityUpdated"});
  onEvent = [&](const std::string&, const Args& args) {
    for (const auto& c : static_cast<const CommunitiesArgs&>(args).communities) updated.push_back(c.id + ":" + c.name);
  };
  // A null result, a null list and an empty list are all treated as nil; a missing list or a wrong
  // id goes the way of an error. The successful row has to come last, because the earlier rows
  // expect the old name and the check after the loop reads what this one stored.
  const struct {
    const char* what;
    const char* result;
    std::vector<std::string> updated;
    const char* line;
    const char* name;  // the stored 0xd's name afterwards
  } cases[] = {
      {"null", "null", {}, "result is nil", "Dee"},
      {"communities null", R"({"communities":null})", {}, "result is nil", "Dee"},
      {"communities empty", R"({"communities":[]})", {}, "result is nil", "Dee"},
      {"no communities", R"({})", {}, "error promoting self to control node", "Dee"},
      {"another id", R"({"communities":[{"id":"0xc","name":"Other","isControlNode":true}]})", {},
       "error promoting self to control node", "Dee"},
      {"promoted", R"({"communities":[{"id":"0xd","name":"Dee 2","isControlNode":true}]})", {"0xd:Dee 2"}, nullptr,
       "Dee 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    updated.clear();
    clearConsole();
    fake_backend::scriptOnce("zephelext_promoteSelfToControlNode", c.result);
    service->promoteSelfToControlNode("0xd");
    EXPECT_EQ(updated, c.updated);
    // The successful row has no line to look for.
    if (c.line) EXPECT_TRUE(logged(c.line));
    EXPECT_EQ(service->getCommunityById("0xd")->name, c.name);
    // Catches the row with the other id, whose reply would rename "0xc" to "Other" if it were
    // stored.
    EXPECT_EQ(service->getCommunityById("0xc")->name, "C");
  }
  EXPECT_TRUE(service->getCommunityById("0xd")->isControlNode);
  EXPECT_EQ(paramsOf("zephelext_promoteSelfToControlNode").at(0), R"(["0xd"])");
}

// A create whose reply holds no result made nothing: nothing is stored, told or logged.
TEST_F(PortalOperations, ACreateThatMakesNothingSaysNothing) {
  record({"communityCreated"});
  fake_backend::scriptOnce("zephelext_createCommunity", "null");
  const auto created = service->createCommunity("Alpha", "", "", "", 1, "#000", "", "", 0, 0, 0, 0, false, false,
                                                R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})");
  // The caller has to expect an empty result: a null reply gives no community and, unlike a failed
  // call, no explanation in the log.
  EXPECT_FALSE(created);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(logged("Error creating community")) << console();
}

// Five calls that keep to one rule: a text is passed on, any other result gives an empty text in
// silence, and a failed call gives an empty text with one log line.
TEST_F(PortalOperations, LinksAndKeysAreTheBackendsTextsOrEmpty) {
  using Op = std::function<std::string()>;
  // The lambdas hide the different arguments, so the loop can treat a community's link, a
  // channel's link and a key alike.
  const struct {
    const char* method;
    Op call;
    const char* params;
    const char* line;
  } ops[] = {
      {"sharedurls_shareCommunityURLWithChatKey", [&] { return service->shareCommunityUrlWithChatKey("0xc"); },
       R"(["0xc"])", "error while getting community url with chat key"},
      {"sharedurls_shareCommunityURLWithData", [&] { return service->shareCommunityUrlWithData("0xc"); },
       R"(["0xc"])", "error while getting community url with data"},
      {"sharedurls_shareCommunityChannelURLWithChatKey",
       [&] { return service->shareCommunityChannelUrlWithChatKey("0xc", "0xck1"); }, R"(["0xc","0xck1"])",
       "error while getting community channel url with chat key "},
      {"sharedurls_shareCommunityChannelURLWithData",
       [&] { return service->shareCommunityChannelUrlWithData("0xc", "0xck1"); }, R"(["0xc","0xck1"])",
       "error while getting community channel url with data "},
      {"zephelext_getCommunityPublicKeyFromPrivateKey",
       [&] { return service->getCommunityPublicKeyFromPrivateKey("0x1234"); }, R"(["0x1234"])",
       "error while getting community public key"},
  };
  for (const auto& op : ops) {
    SCOPED_TRACE(op.method);
    clearConsole();
    // The three replies are queued and used up in this order by the three calls below: a text, a
    // number, null.
    fake_backend::scriptOnce(op.method, R"("veltrix-app://c/xyz")");
    fake_backend::scriptOnce(op.method, "7");
    fake_backend::scriptOnce(op.method, "null");
    EXPECT_EQ(op.call(), "veltrix-app://c/xyz");
    EXPECT_EQ(op.call(), "");
    EXPECT_EQ(op.call(), "");
    // Must be checked before the failure is scripted, as that one does write the line.
    EXPECT_FALSE(logged(op.line));
    fake_backend::scriptError(op.method, -32000, "unknown community");
    EXPECT_EQ(op.call(), "");
    // Exactly one line for one failure, and it has to carry the backend's own message as well.
    EXPECT_EQ(linesWith(op.line).size(), 1u);
    EXPECT_TRUE(logged("unknown community"));
    EXPECT_EQ(paramsOf(op.method).at(0), op.params);
  }
}

// A backend that echoes the private key in its error: the key goes out as given, and
// no log line shows it, with or without its "0x".
TEST_F(PortalOperations, APrivateKeyEchoedInAnErrorIsLoggedRedacted) {
  // "0x" followed by 62 sevens and "ab" makes 64 hex digits, a key of full length that can't turn
  // up in the log by chance.
  const std::string key = "0x" + std::string(62, '7') + "ab";
  fake_backend::scriptError("zephelext_getCommunityPublicKeyFromPrivateKey", -32000,
                            "invalid private key " + key + " (" + key.substr(2) + ")");
  EXPECT_EQ(service->getCommunityPublicKeyFromPrivateKey(key), "");
  // Redaction concerns the log alone; the backend must get the key unchanged.
  EXPECT_EQ(paramsOf("zephelext_getCommunityPublicKeyFromPrivateKey").at(0), "[\"" + key + "\"]");
  // Searching for the digits without "0x" covers both spellings, since the longer one contains the
  // shorter.
  EXPECT_EQ(console().find(key.substr(2)), std::string::npos) << console();
  EXPECT_EQ(linesWith("error while getting community public key").size(), 1u);
  EXPECT_TRUE(logged("invalid private key <redacted> (<redacted>)"));
}

// Each road by which a reply or signal replaces a stored community: the settings stay
// unless it brings its own, and so do the requests to join and the curated marks.
TEST_F(PortalOperations, AReplacingRecordKeepsWhatItsReaderCannotFill) {
  // Calls the completion handler directly to mark "0xc" as both listed and featured. These marks
  // come from this reply and not from the community's own record, so a replacing record has no way
  // to bring them.
  service->onAsyncLoadCuratedCommunitiesDone(QString::fromStdString(
      R"({"response":{"jsonrpc":"2.0","id":1,"result":{"communities":{"k":{"id":"0xc","name":"C","description":"D"}},)"
      R"("unknownCommunities":[],"contractFeaturedCommunities":["0xc"]}},"error":""})"));
  // Puts everything that must survive into one line of text, read from the store at each call. The
  // name stands in front because it is what should change, which proves that the record really was
  // replaced.
  const auto kept = [this] {
    const auto c = service->getCommunityById("0xc");
    std::string text = c->name + (c->listed ? " curated" : "") + (c->featured ? " featured" : "") +
                       (c->settings.historyArchiveSupportEnabled ? " archives" : "");
    for (const auto& r : c->pendingRequestsToJoin) text += " " + r.id;
    return text;
  };
  // If the starting state were not complete, the rows below would compare against something that
  // was never there, so the test stops here.
  ASSERT_EQ(kept(), "C curated featured archives o1 m1 m2");
  // The roads run one after the other on the same community, so a loss on one of them would also
  // show on the next. The spectating row comes last because it brings settings that switch the
  // archives off, and the rows before it expect them on.
  const struct {
    const char* what;
    std::function<void()> run;
    const char* kept;
  } roads[] = {
      {"found", [&] { deliver("community.found", R"({"id":"0xc","name":"Found"})"); },
       "Found curated featured archives o1 m1 m2"},
      {"left",
       [&] {
         fake_backend::scriptOnce("zephelext_leaveCommunity", R"({"communities":[{"id":"0xc","name":"Left"}]})");
         service->leaveCommunity("0xc");
       },
       "Left curated featured archives o1 m1 m2"},
      {"promoted",
       [&] {
         fake_backend::scriptOnce("zephelext_promoteSelfToControlNode",
                                  R"({"communities":[{"id":"0xc","name":"Promoted"}]})");
         service->promoteSelfToControlNode("0xc");
       },
       "Promoted curated featured archives o1 m1 m2"},
      {"spectated, bringing its settings",
       [&] {
         fake_backend::scriptOnce("zephelext_spectateCommunity",
                                  R"({"communities":[{"id":"0xc","name":"Seen","spectated":true}],
                                      "communitiesSettings":[{"communityId":"0xc","historyArchiveSupportEnabled":false}]})");
         // An empty text means success. On a failure ASSERT_EQ leaves only this lambda, and the
         // comparison in the loop still runs.
         ASSERT_EQ(service->spectateCommunity("0xc"), "");
       },
       "Seen curated featured o1 m1 m2"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    road.run();
    EXPECT_EQ(kept(), road.kept);
  }
}

}  // namespace
