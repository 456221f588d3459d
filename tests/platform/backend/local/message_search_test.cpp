// The message search through its full-text index: any part of a text, whatever its
// case, in the named chats and the named communities' channels only; the index follows
// sends, edits, deletes and a cleared history; malformed parameters are refused. (A
// profile file from before the index: message_read_state_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/local/chat_store.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

constexpr const char* kSearch = "zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm";

// Sorting takes the reply's order out of the comparison, so an expected list has to be sorted as
// well, or hold at most one id.
std::vector<std::string> idsOf(const json& reply) {
  std::vector<std::string> ids;
  for (const auto& m : reply["messages"]) ids.push_back(m["id"]);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The four parameters go by position: community ids, chat ids, term, case flag. The tests here
// pass an empty community list, so the hits come from the named chats.
json searchFor(const json& communityIds, const json& chatIds, const std::string& term, bool caseSensitive = false) {
  return result(kSearch, json::array({communityIds, chatIds, term, caseSensitive}));
}

class MessageSearch : public MessagingProfile {
 protected:
  MessageSearch() : MessagingProfile("veltrix-message-search", "0x" + std::string(64, '5')) {}
};

TEST_F(MessageSearch, FindsAnyPartOfATextInTheNamedChatsWhateverItsCase) {
  const std::string a = quietChat("peer a");
  const std::string b = quietChat("peer b");
  const std::string hello = send(a, "Hello there, Ünïcode ÉCOLE")["id"];
  const std::string other = send(a, "nothing to see")["id"];
  const std::string inB = send(b, "well, HELLO again")["id"];
  (void)other;
  // "ELL" and "lo" show that a match may start inside a word and be two characters long; "école"
  // finds "ÉCOLE", so folding covers more than ASCII. "%" and the leading quote are taken as plain
  // text: as a wildcard or as query syntax they would match everything or fail.
  const struct {
    json chatIds;
    std::string term;
    bool caseSensitive;
    std::vector<std::string> found;
  } cases[] = {
      {json::array({a, b}), "hello", false, {hello, inB}},
      {json::array({a}), "hello", false, {hello}},
      {json::array({a, b}), "ELL", false, {hello, inB}},
      {json::array({a, b}), "HELLO", true, {inB}},
      {json::array({a}), "école", false, {hello}},
      {json::array({a, b}), "lo", false, {hello, inB}},
      {json::array({a, b}), "%", false, {}},
      {json::array({a, b}), "\"hello", false, {}},
      {json::array({"no such chat"}), "hello", false, {}},
  };
  for (const auto& c : cases) {
    // The ids are made at run time, so the order written in the table need not be sorted order.
    std::vector<std::string> expected = c.found;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(idsOf(searchFor(json::array(), c.chatIds, c.term, c.caseSensitive)), expected) << c.term;
  }
  // A found message is the record the chat's pages give.
  const json found = searchFor(json::array(), json::array({a}), "there")["messages"];
  // Stops here on an empty reply, before found[0] is read.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["text"], "Hello there, Ünïcode ÉCOLE");
  EXPECT_EQ(found[0]["localChatId"], a);
}

TEST_F(MessageSearch, TheIndexFollowsEditsDeletesAndAClearedHistory) {
  const std::string a = quietChat("peer a");
  const std::string first = send(a, "a first draft")["id"];
  const std::string second = send(a, "another draft")["id"];
  EXPECT_EQ(idsOf(searchFor(json::array(), json::array({a}), "draft")).size(), 2u);

  result("zephelext_editMessage", json::array({{{"id", first}, {"text", "a final version"}}}));
  // The edited message must lose its old words as well as gain the new ones: "draft" now gives
  // only the second id, "final" only the first.
  EXPECT_EQ(idsOf(searchFor(json::array(), json::array({a}), "draft")), std::vector<std::string>{second});
  EXPECT_EQ(idsOf(searchFor(json::array(), json::array({a}), "final")), std::vector<std::string>{first});

  result("zephelext_deleteMessageAndSend", json::array({second}));
  EXPECT_TRUE(idsOf(searchFor(json::array(), json::array({a}), "draft")).empty());

  // "final" still found the first message after the edit, so an empty answer now comes from the
  // clearing.
  result("zephelext_clearHistory", json::array({{{"id", a}}}));
  EXPECT_TRUE(idsOf(searchFor(json::array(), json::array({a}), "final")).empty());
}

TEST_F(MessageSearch, MalformedParametersAreRefused) {
  // In order: a string for the community list, a number as a chat id, an empty term, a string for
  // the case flag, and the last two parameters left out.
  const json bad[] = {
      json::array({"K", json::array(), "x", false}),
      json::array({json::array(), json::array({1}), "x", false}),
      json::array({json::array(), json::array({"c"}), "", false}),
      json::array({json::array(), json::array({"c"}), "x", "no"}),
      json::array({json::array(), json::array({"c"})}),
  };
  for (const auto& params : bad) {
    // call hands back the whole reply, so its error member can be looked at.
    const json reply = call(kSearch, params);
    EXPECT_TRUE(reply.contains("error")) << params.dump();
  }
}

}  // namespace
