// Communities that simulated peers own: made by the "peerCommunity" action (also from
// Echo's "/peerCommunity Nova Club"), listed by the curated directory with their
// featured marks (only where the action asked for one), and answered by their owner when the user asks to join.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/method_table.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Every helper goes through the same call path as a client and keeps no state, so a check reads
// the directory as it stands at that moment. Tests look a community up by name and then use its id
// for everything else.
class LocalPeerCommunities : public MessagingProfile {
 protected:
  LocalPeerCommunities() : MessagingProfile("veltrix-peer-communities", "0x" + std::string(64, 'e')) {}

  json curated() { return result("zephelext_curatedCommunities", json::array()); }
  // The id of the curated community of that name, or "".
  std::string curatedId(const std::string& name) {
    // The reply is held in a named variable because items() only refers to the JSON it walks;
    // called on a temporary, it would dangle inside the loop. Communities are keyed by id, and the
    // first one whose name matches wins.
    const json listed = curated();
    for (const auto& [id, community] : listed["communities"].items())
      if (community["name"] == name) return id;
    return "";
  }
  json ask(const std::string& id) {
    return result("zephelext_requestToJoinCommunity",
                  json::array({{{"communityId", id}, {"ensName", ""}, {"addressesToReveal", json::array()},
                                {"signatures", json::array()}, {"airdropAddress", ""}}}));
  }
  json runPeerCommunity(const json& args) { return runAction("peerCommunity", args); }
};

TEST_F(LocalPeerCommunities, EchosCommandMakesACommunityOfThePeerWithAGeneralChannelFeaturedWhenAsked) {
  // Comparing the whole object proves that the three keys are there even when nothing is listed,
  // which later lookups by key depend on.
  EXPECT_EQ(curated(), json({{"communities", json::object()},
                             {"unknownCommunities", json::array()},
                             {"contractFeaturedCommunities", json::array()}}));
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  // The whole rest of the line is the name, "Nova Club", whereas /peerMessage takes its first word
  // as the peer.
  result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "/peerCommunity Nova Club"}}}));
  // The checks must stay in this order: other "messages.new" events lack "communities", and a
  // const JSON object may not be indexed with a missing key.
  const json made = waitFor("messages.new", [](const json& e) {
    return e.contains("communities") && !e["communities"].empty() && e["communities"][0]["name"] == "Nova Club";
  });
  ASSERT_FALSE(made.is_null());
  const std::string id = curatedId("Nova Club");
  ASSERT_EQ(made["communities"][0]["id"], id);
  EXPECT_EQ(curated()["contractFeaturedCommunities"], json::array()) << "a community is featured only when asked";
  // Running the action again under the same name sets the mark on the existing community, so the
  // id read earlier still holds.
  runPeerCommunity({{"name", "Nova Club"}, {"featured", true}});
  const json listed = curated();
  EXPECT_EQ(listed["contractFeaturedCommunities"], json::array({id}));
  EXPECT_EQ(listed["unknownCommunities"], json::array());
  const json community = listed["communities"][id];
  // 68 characters are the "0x" prefix and 66 more.
  EXPECT_EQ(id.size(), 68u);
  EXPECT_EQ(id.substr(0, 2), "0x");
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  EXPECT_TRUE(community["members"].contains(nova));
  EXPECT_EQ(community["members"][nova]["roles"], json::array({1})) << "the peer owns it";
  EXPECT_FALSE(community["members"].contains(m_me));
  EXPECT_FALSE(community["joined"].get<bool>());
  EXPECT_FALSE(community["isMember"].get<bool>());
  EXPECT_FALSE(community["isControlNode"].get<bool>());
  // This has to stop the test on a mismatch, since the next line dereferences begin(), which is
  // invalid on an empty object.
  ASSERT_EQ(community["chats"].size(), 1u);
  EXPECT_EQ(community["chats"].begin().value()["name"], "general");
  // The same community again is the same one.
  runPeerCommunity({{"name", "Nova Club"}, {"featured", false}});
  EXPECT_EQ(curated()["communities"].size(), 1u);
  EXPECT_EQ(curated()["contractFeaturedCommunities"], json::array());
}

TEST_F(LocalPeerCommunities, TheOwnerAnswersARequestAsTheActionSaid) {
  // States as used here: 1 is pending, 2 declined, 3 accepted. The empty answer stands for leaving
  // the argument out, which must act like "accept".
  const struct {
    const char* answer;
    int state;  // 0: no answer comes
  } cases[] = {{"", 3}, {"accept", 3}, {"decline", 2}, {"none", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Each round gets a community name of its own, so curatedId cannot return one from an earlier
    // round.
    const std::string name = std::string("Answers ") + c.answer;
    json args{{"peer", "Orion"}, {"name", name}, {"description", "Stars"}};
    if (*c.answer) args["answer"] = c.answer;
    runPeerCommunity(args);
    const std::string id = curatedId(name);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(curated()["communities"][id]["description"], "Stars");
    const json asked = ask(id);
    const json request = asked["requestsToJoinCommunity"][0];
    EXPECT_EQ(request["state"], 1) << "the reply itself shows the request pending";
    // With "none" there is no signal to wait for, so the request is looked up among the open ones,
    // still in state 1, and then cancelled by its id.
    if (c.state == 0) {
      json pending;
      for (const auto& open : result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array()))
        if (open["id"] == request["id"]) pending = open;
      EXPECT_EQ(pending.value("state", 0), 1);
      EXPECT_EQ(result("zephelext_cancelRequestToJoinCommunity", json::array({{{"id", request["id"]}}})),
                json::object());
      continue;
    }
    // Matching on the request id keeps an answer from an earlier round from being taken for this
    // one.
    const json answered = waitFor("messages.new", [&](const json& e) {
      return e.contains("requestsToJoinCommunity") && e["requestsToJoinCommunity"][0]["id"] == request["id"];
    });
    ASSERT_FALSE(answered.is_null());
    EXPECT_EQ(answered["requestsToJoinCommunity"][0]["state"], c.state);
    const json community = answered["communities"][0];
    EXPECT_EQ(community["id"], id);
    // Membership shows in three places that must agree: for state 3 all are true, for state 2 all
    // are false.
    EXPECT_EQ(community["joined"].get<bool>(), c.state == 3);
    EXPECT_EQ(community["isMember"].get<bool>(), c.state == 3);
    EXPECT_EQ(community["members"].contains(m_me), c.state == 3);
    if (c.state == 3) {
      EXPECT_EQ(answered["chats"].size(), 1u) << "the joined community's channel comes as a chat";
      // Leaving takes the user out again.
      const json left = result("zephelext_leaveCommunity", json::array({id}));
      EXPECT_FALSE(left["communities"][0]["joined"].get<bool>());
    }
  }
  EXPECT_THROW(runPeerCommunity({{"answer", "maybe"}}), local_backend::RpcFailure);
}

}  // namespace
