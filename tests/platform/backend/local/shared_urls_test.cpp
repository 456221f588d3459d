// Shared links on the local backend: a community, channel, user or message link made
// by the backend reads back to what it shares; texts that are no link of the web host
// get the errors the client passes over in silence; links of the host that are broken
// get another error; community and channel links unfurl to their previews. Also the
// small replies the main window reads after login.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/birds_community.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

using json = nlohmann::ordered_json;

// Sends one JSON-RPC request through the C entry point and returns the whole reply, with either
// "result" or "error", for the two helpers below to judge.
json call(const std::string& method, const json& params) {
  // Held in a named string because the call is given a pointer into it, which must stay valid and
  // writable until the call returns.
  std::string request = json{{"jsonrpc", "2.0"}, {"id", 5}, {"method", method}, {"params", params}}.dump();
  return json::parse(local_backend_test::take(CallPrivateRPC(request.data())));
}

// Expects success. On an error the test is marked failed but goes on with null, so a caller that
// turns the result into a string then throws. A null result is a valid answer too, and only the
// check for the "result" key tells the two apart.
json result(const std::string& method, const json& params) {
  const json reply = call(method, params);
  EXPECT_TRUE(reply.contains("result")) << method << ": " << reply.dump();
  return reply.value("result", json());
}

// The opposite of result: expects a failure and returns its message. An unexpected success fails
// the test and gives an empty string, which matches none of the texts compared below.
std::string errorOf(const std::string& method, const json& params) {
  const json reply = call(method, params);
  EXPECT_TRUE(reply.contains("error")) << method << ": " << reply.dump();
  return reply.contains("error") ? reply["error"].value("message", std::string()) : std::string();
}

// Ends in a slash, so the tests can append a link's kind and check it as a prefix: "c/" community,
// "cc/" channel, "u/" user, "m/" message.
const std::string kHost = "https://veltrix.invalid/";

// Each test makes a link with one call and reads it back with another, so the form of the link
// itself is checked only at its start and, for communities, at its key.
class SharedUrls : public local_backend_test::LoggedInProfile {
 protected:
  SharedUrls() : LoggedInProfile("veltrix-shared-urls", "0x" + std::string(64, 'e')) {}
  // The base class has to set up the profile first, as the settings are saved into it. The user
  // link test relies on both: the key makes m_me the profile's own, and the name is what its links
  // read back to.
  void SetUp() override {
    LoggedInProfile::SetUp();
    m_me = local_backend::ChatStore::peerKey("Me");
    result("settings_saveSetting", json::array({"public-key", m_me}));
    result("settings_saveSetting", json::array({"display-name", "Heron"}));
  }
  json createCommunity() {
    // The reply lists the communities, and the new one is the first and only one a test makes. Its
    // "chats" is an object keyed by channel id, from which the tests take the first key.
    const json request = local_backend_test::birdsCommunityRequest();
    return result("zephelext_createCommunity", json::array({request}))["communities"][0];
  }
  std::string m_me;
};

TEST_F(SharedUrls, ACommunityLinkOfEitherFormReadsBackToTheCommunity) {
  const json community = createCommunity();
  const std::string id = community["id"];
  // The json type here keeps the order of keys, and its comparison heeds that order, so the fields
  // have to be listed as the reply gives them.
  const json expected = {{"community",
                          {{"displayName", "Birds"},
                           {"description", "All about birds"},
                           {"membersCount", 1},
                           {"color", "#88B0FF"},
                           {"communityId", id}}}};
  for (const char* method : {"sharedurls_shareCommunityURLWithData", "sharedurls_shareCommunityURLWithChatKey"}) {
    const std::string link = result(method, json::array({id}));
    EXPECT_TRUE(link.starts_with(kHost + "c/")) << link;
    // The key follows the "#". The broken links further down show that other text in its place is
    // refused.
    EXPECT_NE(link.find("#zQ3sh"), std::string::npos) << link;
    EXPECT_EQ(result("sharedurls_parseSharedURL", json::array({link})), expected) << method;
  }
  // The data form carries the names, so a profile that does not know the community reads them too.
  const std::string withData = result("sharedurls_shareCommunityURLWithData", json::array({id}));
  reopen();
  EXPECT_EQ(result("sharedurls_parseSharedURL", json::array({withData})), expected);
  // The id is well formed but belongs to no community, so the error comes from the lookup and not
  // from the check of the parameter.
  EXPECT_EQ(errorOf("sharedurls_shareCommunityURLWithData", json::array({"0x02" + std::string(64, '1')})),
            "community not found");
}

TEST_F(SharedUrls, AChannelLinkReadsBackToTheCommunityAndTheChannel) {
  const json community = createCommunity();
  const std::string id = community["id"];
  const std::string uuid = community["chats"].begin().key();
  // A channel can be named by its own id or by the community's id with the channel's appended.
  // Both have to give the same link target, and channelUuid always reads back as the short form.
  for (const std::string& chatId : {uuid, id + uuid})
    for (const char* method :
         {"sharedurls_shareCommunityChannelURLWithData", "sharedurls_shareCommunityChannelURLWithChatKey"}) {
      const std::string link = result(method, json::array({id, chatId}));
      EXPECT_TRUE(link.starts_with(kHost + "cc/")) << link;
      const json parsed = result("sharedurls_parseSharedURL", json::array({link}));
      EXPECT_EQ(parsed["community"]["communityId"], id);
      EXPECT_EQ(parsed["community"]["displayName"], "Birds");
      EXPECT_EQ(parsed["channel"],
                json({{"displayName", "general"}, {"description", ""}, {"emoji", ""}, {"color", ""}, {"channelUuid", uuid}}))
          << method << " " << chatId;
    }
  EXPECT_EQ(errorOf("sharedurls_shareCommunityChannelURLWithData", json::array({id, "nope"})), "channel not found");
}

TEST_F(SharedUrls, AUserLinkReadsBackToTheUser) {
  // Nova is never added as a contact or chat, so the profile has a key for her but no name.
  const std::string stranger = local_backend::ChatStore::peerKey("Nova");
  // The last row shows the limit of the chat key form: it carries no name, so a stranger's reads
  // back empty, while the profile's own key still gives "Heron".
  const struct {
    const char* method;
    std::string key;
    std::string name;
  } cases[] = {
      {"sharedurls_shareUserURLWithData", m_me, "Heron"},
      {"sharedurls_shareUserURLWithChatKey", m_me, "Heron"},  // the profile knows its own name
      {"sharedurls_shareUserURLWithENS", m_me, "Heron"},
      {"sharedurls_shareUserURLWithChatKey", stranger, ""},
  };
  for (const auto& c : cases) {
    const std::string link = result(c.method, json::array({c.key}));
    EXPECT_TRUE(link.starts_with(kHost + "u/")) << link;
    EXPECT_EQ(result("sharedurls_parseSharedURL", json::array({link})),
              json({{"contact", {{"displayName", c.name}, {"description", ""}, {"publicKey", c.key}}}}))
        << c.method;
  }
  EXPECT_EQ(call("sharedurls_shareUserURLWithData", json::array({"0x04nothex"}))["error"]["code"], -32602);
}

TEST_F(SharedUrls, AMessageLinkReadsBackToTheMessage) {
  const std::string peer = local_backend::ChatStore::peerKey("Nova");
  // The chat has to exist before a message in it can be shared; an unknown chat is refused, as the
  // end of the test shows. The message itself is not looked up: "0xabc" was never sent.
  result("chat_createOneToOneChat", json::array({"", peer, ""}));
  const std::string link = result("sharedurls_shareMessageURL", json::array({peer, "0xabc"}));
  EXPECT_TRUE(link.starts_with(kHost + "m/")) << link;
  // A one-to-one chat belongs to no community, so that field is empty rather than left out.
  EXPECT_EQ(result("sharedurls_parseMessageURL", json::array({link})),
            json({{"communityId", ""}, {"chatId", peer}, {"messageId", "0xabc"}}));

  const json community = createCommunity();
  // The chat id of a community channel is the community's id followed by the channel's. The link
  // reads back to both the whole id and the community's part.
  const std::string channel = community["id"].get<std::string>() + community["chats"].begin().key();
  const std::string inCommunity = result("sharedurls_shareMessageURL", json::array({channel, "0xdef"}));
  EXPECT_EQ(result("sharedurls_parseMessageURL", json::array({inCommunity})),
            json({{"communityId", community["id"]}, {"chatId", channel}, {"messageId", "0xdef"}}));
  EXPECT_EQ(errorOf("sharedurls_shareMessageURL", json::array({"no-such-chat", "0x1"})), "chat not found");
}

// The client passes over these two texts in silence and logs any other failure.
TEST_F(SharedUrls, TextsThatAreNoLinkOfTheHostGetTheSilentErrors) {
  const std::string community = result("sharedurls_shareCommunityURLWithChatKey", json::array({createCommunity()["id"]}));
  const std::string message = kHost + "m/" + "eyJjaGF0SWQiOiJhIiwibWVzc2FnZUlkIjoiYiJ9";
  // A flag set to false means only that the silent text is not checked for that call, not that the
  // call succeeds. The rows also cover near misses of the host: http in place of https, the app's
  // own scheme, and a longer host name that merely begins with the right one.
  const struct {
    std::string text;
    bool sharedSilent;
    bool messageSilent;
  } cases[] = {
      {"", true, true},
      {"hello", true, true},
      {"https://example.com/c/e30#zQ3sh", true, true},
      {"http://veltrix.invalid/c/e30#zQ3sh", true, true},
      {"veltrix-app://c/e30", true, true},
      {"https://veltrix.invalid.example.com/u/", true, true},
      {message, true, false},
      {community, false, true},
      // The program's own paths on the host and links of other kinds are no message links.
      {kHost + "chats", false, true},
      {kHost + "p/0x04" + std::string(128, 'a'), false, true},
      {kHost + "x/e30#zQ3sh", false, true},
      {kHost + "c", false, true},
      {kHost + "c/%%%#zQ3sh", false, true},
  };
  for (const auto& c : cases) {
    if (c.sharedSilent) EXPECT_EQ(errorOf("sharedurls_parseSharedURL", json::array({c.text})), "not a veltrix shared url") << c.text;
    if (c.messageSilent)
      EXPECT_EQ(errorOf("sharedurls_parseMessageURL", json::array({c.text})), "not a veltrix message url") << c.text;
  }
  // No chat "a" exists in this profile, so reading a message link does not look the chat up,
  // unlike making one.
  EXPECT_EQ(result("sharedurls_parseMessageURL", json::array({message})),
            json({{"communityId", ""}, {"chatId", "a"}, {"messageId", "b"}}));
}

// A broken link of the host is a real failure: it is not given the silent text.
TEST_F(SharedUrls, BrokenLinksOfTheHostGetAnotherError) {
  // Some of these texts also stand in the test above, where the message call answers them with its
  // silent text. The same text is thus no message link to one call and a broken link to the other.
  for (const std::string& text : {kHost + "c/%%%#zQ3sh", kHost + "x/e30#zQ3sh", kHost + "c/e30#notakey",
                                  kHost + "c/WzFd#zQ3sh", kHost + "u/#", kHost + "cc/e30#zQ3sh", kHost + "c",
                                  kHost + "c/A#zQ3sh", kHost + "u/e30#zQ3sh-"}) {
    const std::string error = errorOf("sharedurls_parseSharedURL", json::array({text}));
    // Only the start of the message is fixed; what follows may differ with the fault.
    EXPECT_TRUE(error.starts_with("invalid shared url: ")) << text << " -> " << error;
  }
  for (const std::string& text : {kHost + "m/", kHost + "m/e30", kHost + "m/!!"}) {
    const std::string error = errorOf("sharedurls_parseMessageURL", json::array({text}));
    EXPECT_TRUE(error.starts_with("invalid shared url: ")) << text << " -> " << error;
  }
  // A parameter that is not text is an invalid parameter, not a broken link.
  EXPECT_EQ(call("sharedurls_parseSharedURL", json::array({5}))["error"]["code"], -32602);
}

TEST_F(SharedUrls, TheMainWindowsSmallCallsAnswer) {
  // Where null is expected, the reply still has to carry a "result" key, which result() checks.
  // The two token amounts are strings, "0" and not 0.
  const struct {
    const char* method;
    json params;
    json expected;
  } cases[] = {
      {"zephelext_slowdownArchivesImport", json::array(), nullptr},
      {"zephelext_speedupArchivesImport", json::array(), nullptr},
      {"accounts_addressWasShown", json::array({"0x" + std::string(40, 'a')}), nullptr},
      {"wallet_refetchOwnedCollectibles", json::array(), nullptr},
      {"communitytokens_remainingSupply", json::array({1, "0x" + std::string(40, 'b')}), "0"},
      {"communitytokens_remoteDestructedAmount", json::array({1, "0x" + std::string(40, 'b')}), "0"},
      {"communitytokens_getAllCommunityTokens", json::array(), json::array()},
      {"communitytokens_getCommunityTokens", json::array({"0x02" + std::string(64, '1')}), json::array()},
  };
  for (const auto& c : cases) EXPECT_EQ(result(c.method, c.params), c.expected) << c.method;

  // The status is kept, each change with a higher clock.
  EXPECT_EQ(result("zephelext_setUserStatus", json::array({2, ""})), nullptr);
  const json first = result("settings_getSettings", json::array())["current-user-status"];
  EXPECT_EQ(first["statusType"], 2);
  EXPECT_EQ(result("zephelext_setUserStatus", json::array({1, ""})), nullptr);
  const json second = result("settings_getSettings", json::array())["current-user-status"];
  EXPECT_EQ(second["statusType"], 1);
  // Strictly greater, although the two changes may fall within the same tick of a clock, so a bare
  // timestamp could fail here.
  EXPECT_GT(second["clock"].get<std::int64_t>(), first["clock"].get<std::int64_t>());
  EXPECT_EQ(call("zephelext_setUserStatus", json::array({"away"}))["error"]["code"], -32602);
}

// A community link and a channel link unfurl to what they read to, as the message
// previews read them; a broken community link unfurls to nothing.
TEST_F(SharedUrls, CommunityAndChannelLinksUnfurlToTheirPreviews) {
  const json community = createCommunity();
  const std::string id = community["id"];
  const std::string uuid = community["chats"].begin().key();
  const std::string communityLink = result("sharedurls_shareCommunityURLWithData", json::array({id}));
  const std::string channelLink = result("sharedurls_shareCommunityChannelURLWithData", json::array({id, uuid}));
  // Starts like a community link, so it is the content that keeps it from getting a preview.
  const std::string broken = kHost + "c/not-base64#zQ3shX";
  // The inner array is a single parameter, the list of links.
  const json previews =
      result("linkpreview_unfurlURLs", json::array({json::array({communityLink, channelLink, broken})}));
  // Previews of the program's own links come in a list of their own, so the list for other pages
  // stays empty.
  EXPECT_EQ(previews["linkPreviews"], json::array());
  // A community without an icon or banner still has both fields, with zero sizes and empty texts.
  const json noImage = {{"width", 0}, {"height", 0}, {"url", ""}, {"dataUri", ""}};
  const json birds = {{"communityId", id},       {"displayName", "Birds"}, {"description", "All about birds"},
                      {"membersCount", 1},       {"activeMembersCount", 0}, {"color", "#88B0FF"},
                      {"icon", noImage},         {"banner", noImage}};
  // Three links give two previews: the broken one is dropped without failing the call, and the
  // others keep the order in which they were given. The entries are indexed next, so a wrong count
  // ends the test.
  ASSERT_EQ(previews["veltrixLinkPreviews"].size(), 2u) << previews.dump();
  EXPECT_EQ(previews["veltrixLinkPreviews"][0], json({{"url", communityLink}, {"community", birds}}));
  // A channel's preview holds the whole preview of its community, the same object as in the first
  // entry.
  EXPECT_EQ(previews["veltrixLinkPreviews"][1],
            json({{"url", channelLink},
                  {"channel",
                   {{"displayName", "general"},
                    {"description", ""},
                    {"emoji", ""},
                    {"color", ""},
                    {"channelUuid", uuid},
                    {"community", birds}}}}));
}

}  // namespace
