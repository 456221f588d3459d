// Communities of the local backend through its C exports: a created community in
// each of the start-up loads and after reopening the profile, its channels as chats,
// the category calls and the channel moves they cause, spectating and leaving,
// requests to join and moderation, and the peer actions that bring in a community,
// a request to join and a mention.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

using json = nlohmann::ordered_json;

// Kept here, not in the shared fixture, where the messaging tests bring their own.
json call(const std::string& method, const json& params) {
  // The request sits in a named string so that its buffer lives until the export returns. The id
  // is fixed at 3 because each call is answered by its own return value, and no reply has to be
  // matched to a request.
  std::string request = json{{"jsonrpc", "2.0"}, {"id", 3}, {"method", method}, {"params", params}}.dump();
  // Parsing throws on text that is not JSON, so a broken reply ends the test here instead of
  // surfacing later as a missing field.
  return json::parse(local_backend_test::take(CallPrivateRPC(request.data())));
}

// For calls that should succeed. An error reply is reported with its full text and null is
// returned, so the caller goes on with a null value. A method whose answer really is null passes
// the check, because the key is present; tests of such methods look at is_null() afterwards. Calls
// expected to fail go through call() instead.
json result(const std::string& method, const json& params) {
  const json reply = call(method, params);
  EXPECT_TRUE(reply.contains("result")) << method << ": " << reply.dump();
  return reply.value("result", json());
}

const json kCreate = {{"Membership", 1},
                      {"name", "Birds"},
                      {"description", "All about birds"},
                      {"introMessage", "hi"},
                      {"outroMessage", "bye"},
                      {"ensOnly", false},
                      {"color", "#88B0FF"},
                      {"tags", json::array({"Nature"})},
                      {"image", "/tmp/logo.png"},
                      {"imageAx", 0},
                      {"imageAy", 0},
                      {"imageBx", 10},
                      {"imageBy", 10},
                      {"historyArchiveSupportEnabled", true},
                      {"pinMessageAllMembersEnabled", false},
                      {"banner", {{"imagePath", ""}, {"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}}}};

using local_backend_test::runAction;

// Looks a chat up by its full id, which is the community id followed by the channel's key. The
// list is fetched anew each time, so a check made through here sees the backend's present state
// and not the reply of the call that changed it. Null means that the chat is not among the active
// ones.
json chatOf(const std::string& id) {
  for (const auto& chat : result("zephelext_activeChats", json::array()))
    if (chat["id"] == id) return chat;
  return json();
}

// Reads the community from the full list, as chatOf does for chats, and returns null for an id
// that is not listed. Because the result is a fresh, non-const value, indexing a field it lacks
// gives null rather than undefined behaviour.
json communityOf(const std::string& id) {
  for (const auto& community : result("zephelext_communities", json::array()))
    if (community["id"] == id) return community;
  return json();
}

// The settings of the channel calls, as the client writes them.
json channelSettings(const std::string& name, const std::string& emoji = "") {
  // The empty category_id leaves the channel outside any category. Tests that move a channel by
  // editing it overwrite this one field and send the rest unchanged.
  return {{"permissions", {{"access", 1}}},
          {"identity", {{"display_name", name}, {"description", ""}, {"emoji", emoji}, {"color", ""}}},
          {"category_id", ""},
          {"viewers_can_post_reactions", true},
          {"hide_if_permissions_not_met", false}};
}

// Gives the channel's key inside the community, not its chat id; callers put the community id in
// front to get that. The ordered JSON type keeps insertion order, so in a newly created community
// this is "general". The community must have at least one channel, since an empty object has no
// first key.
std::string firstChannel(const json& community) { return community["chats"].begin().key(); }

// Gives each test a logged-in profile whose own key is known. m_me is the key under which the user
// shows up in members, in requests to join and in mentions, so the tests compare against it.
class LocalCommunities : public local_backend_test::LoggedInProfile {
 protected:
  LocalCommunities() : LoggedInProfile("veltrix-communities", "0x" + std::string(64, 'c')) {}
  void SetUp() override {
    // The base set-up has to come first, because the setting saved below goes into the profile it
    // prepares.
    LoggedInProfile::SetUp();
    // The fixture's profile has no seeded settings: give it its chat key.
    m_me = local_backend::ChatStore::peerKey("Me");
    result("settings_saveSetting", json::array({"public-key", m_me}));
  }
  // A new community of the user's; its record.
  json create(const std::string& name = "Birds") {
    // The shared request is copied so that changing the name does not leak into other tests. If
    // the creation fails, the reply is null and indexing it as a const value throws, which ends
    // the test at once.
    json request = kCreate;
    request["name"] = name;
    const json reply = result("zephelext_createCommunity", json::array({request}));
    return reply["communities"][0];
  }
  std::string m_me;
};

// The record returned by the creation is the reference: every later load is compared with it as a
// whole, so a field lost or changed in storage shows up even if no single check names it.
TEST_F(LocalCommunities, ACreatedCommunityIsInEachLoadAndStaysAfterReopening) {
  const json reply = result("zephelext_createCommunity", json::array({kCreate}));
  ASSERT_EQ(reply["communities"].size(), 1u);
  ASSERT_EQ(reply["communitiesSettings"].size(), 1u);
  const json c = reply["communities"][0];
  const std::string id = c["id"];
  // The id is a compressed secp256k1 public key in hex: 2 characters for "0x" and 66 digits for 33
  // bytes make 68. The first byte of such a key is 02 or 03, depending on the parity of y.
  EXPECT_EQ(id.size(), 68u);
  EXPECT_TRUE(id.starts_with("0x02") || id.starts_with("0x03")) << id;
  // Ordered JSON objects compare entry by entry in sequence, so the order of the keys matters in
  // this and the other whole-object comparisons.
  EXPECT_EQ(reply["communitiesSettings"][0], json({{"communityId", id}, {"historyArchiveSupportEnabled", true}}));
  EXPECT_EQ(c["name"], "Birds");
  EXPECT_EQ(c["memberRole"], 1);
  EXPECT_TRUE(c["isControlNode"].get<bool>() && c["joined"].get<bool>() && c["isMember"].get<bool>());
  EXPECT_EQ(c["permissions"], json({{"access", 1}, {"ens_only", false}}));
  EXPECT_EQ(c["images"]["thumbnail"]["uri"], "file:///tmp/logo.png");
  EXPECT_FALSE(c["images"].contains("banner"));
  EXPECT_EQ(c["tags"], json::array({"Nature"}));
  EXPECT_TRUE(c["categories"].is_object() && c["categories"].empty());
  // This must stop the test on failure: the lines below index the const record by m_me, and a
  // const lookup of a missing key is undefined.
  ASSERT_TRUE(c["members"].contains(m_me));
  EXPECT_EQ(c["members"][m_me]["roles"], json::array({1}));
  // The compressed key is written in multibase form: "z" stands for base58btc, and a secp256k1 key
  // with its type prefix starts with these characters.
  EXPECT_EQ(c["members"][m_me]["compressedKey"].get<std::string>().substr(0, 5), "zQ3sh");
  ASSERT_EQ(c["chats"].size(), 1u);
  const std::string general = firstChannel(c);
  EXPECT_EQ(c["chats"][general]["id"], general);
  EXPECT_EQ(c["chats"][general]["name"], "general");
  EXPECT_EQ(c["chats"][general]["position"], 0);

  // The first round reads the loads right after the creation. The reopen at the end of the body
  // makes the second round read what was stored, and the same expectations must hold. A last
  // reopen follows the second round, so the checks after the loop also run on a reopened profile.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as created" : "after reopening");
    EXPECT_EQ(result("zephelext_communityTags", json::array()), json::object());
    EXPECT_EQ(communityOf(id), c);
    EXPECT_EQ(result("zephelext_getCommunitiesSettings", json::array()), reply["communitiesSettings"]);
    EXPECT_EQ(result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array()), json::array());
    EXPECT_EQ(result("zephelext_collapsedCommunityCategories", json::array()), json::array());
    // The chat list uses the joined id, while the community's own chats object is keyed by the
    // channel part alone.
    const json chat = chatOf(id + general);
    ASSERT_TRUE(chat.is_object());
    EXPECT_EQ(chat["chatType"], 6);
    EXPECT_EQ(chat["communityId"], id);
    EXPECT_EQ(chat["name"], "general");
    EXPECT_TRUE(chat["active"].get<bool>());
    EXPECT_EQ(result("zephelext_fetchCommunity", json::array({{{"communityKey", id}, {"tryDatabase", true}}})), c);
    reopen();
  }
  // An unknown key is a valid question with the answer null here, unlike the calls that act on a
  // community, which reply with an error for an id they do not know.
  EXPECT_TRUE(result("zephelext_fetchCommunity", json::array({{{"communityKey", "0x02ab"}}})).is_null());

  // A second community takes the next key.
  const json second = create("Fish");
  // The two requests differ only in name, so the distinct ids show that a new key was used, and
  // that reopening in between did not start the keys over from the first one.
  EXPECT_NE(second["id"], id);
  EXPECT_EQ(result("zephelext_communities", json::array()).size(), 2u);
}

TEST_F(LocalCommunities, ChannelsAreChatsOfTheirCommunity) {
  const json c = create();
  const std::string id = c["id"];
  const std::string general = firstChannel(c);
  const json settings = channelSettings("news", "📰");
  const json created = result("zephelext_createCommunityChat", json::array({id, settings}));
  // The reply lists the new channel alone and not the "general" channel that was already there.
  ASSERT_EQ(created["chats"].size(), 1u);
  const json chat = created["chats"][0];
  const std::string chatId = chat["id"];
  ASSERT_TRUE(chatId.starts_with(id));
  // Cutting off the community id leaves the key under which the community's record lists the
  // channel. For a 68-character id, that is everything from position 68 on.
  const std::string news = chatId.substr(id.size());
  EXPECT_EQ(chat["chatType"], 6);
  EXPECT_EQ(chat["name"], "news");
  EXPECT_EQ(chat["emoji"], "📰");
  EXPECT_EQ(chat["position"], 1) << "after general";
  EXPECT_EQ(created["communities"][0]["chats"][news]["position"], 1);

  // A text sent to the channel is stored in its chat.
  const json sent = result("zephelext_sendChatMessage",
                           json::array({{{"chatId", chatId}, {"text", "hello birds"}, {"communityId", id}}}));
  // The chat returned by the send still carries its community id, so the client can place it
  // without another load.
  EXPECT_EQ(sent["chats"][0]["communityId"], id);
  EXPECT_EQ(chatOf(chatId)["lastMessage"]["text"], "hello birds");

  json edit = settings;
  edit["identity"]["display_name"] = "headlines";
  // The place sent with the edit is the one the channel already has, so this edit changes the name
  // and nothing else.
  edit["position"] = 1;
  const json edited = result("zephelext_editCommunityChat", json::array({id, chatId, edit}));
  EXPECT_EQ(edited["chats"][0]["name"], "headlines");
  reopen();
  // A channel's name is kept in the community's record and in its chat row. Both are read after
  // reopening, because an edit that reached just one of them would leave the client with two
  // names.
  EXPECT_EQ(communityOf(id)["chats"][news]["name"], "headlines");
  EXPECT_EQ(chatOf(chatId)["name"], "headlines");
  EXPECT_EQ(chatOf(chatId)["lastMessage"]["text"], "hello birds") << "the chat keeps its messages";

  // Moving news to the first place, counted from 1.
  const json moved = result("zephelext_reorderCommunityChat",
                            json::array({{{"communityId", id}, {"categoryId", ""}, {"chatId", chatId}, {"position", 1}}}));
  // The request counts places from 1 and the record counts from 0, so position 1 is stored as 0.
  // General, which held 0, moves to 1.
  EXPECT_EQ(moved["communities"][0]["chats"][news]["position"], 0);
  EXPECT_EQ(moved["communities"][0]["chats"][general]["position"], 1);
  // The call did not name general, yet its chat row has to follow the shift too.
  EXPECT_EQ(chatOf(id + general)["position"], 1);

  // Into a category: it leaves a gap-free list behind.
  const std::string talk = result("zephelext_createCommunityCategory",
                                  json::array({{{"communityId", id}, {"categoryName", "Talk"}, {"chatIds", json::array()}}}))
                               ["communityChanges"][0]["categoriesAdded"].begin().key();
  // Place 5 lies beyond the end of the empty category, so the channel lands at the last place
  // there is, which is 0. General was at 1 behind it and closes up to 0.
  const json across = result("zephelext_reorderCommunityChat",
                             json::array({{{"communityId", id}, {"categoryId", talk}, {"chatId", chatId}, {"position", 5}}}));
  EXPECT_EQ(across["communities"][0]["chats"][news]["categoryId"], talk);
  EXPECT_EQ(across["communities"][0]["chats"][news]["position"], 0);
  EXPECT_EQ(across["communities"][0]["chats"][general]["position"], 0);
  EXPECT_EQ(chatOf(chatId)["categoryId"], talk);

  // Two views have to agree on the deletion: the channel leaves the community's record and its
  // chat leaves the active list. General stays at 0, as the deleted channel was in a category and
  // not in its list.
  const json gone = result("zephelext_deleteCommunityChat", json::array({id, chatId}));
  EXPECT_FALSE(gone["communities"][0]["chats"].contains(news));
  EXPECT_EQ(gone["communities"][0]["chats"][general]["position"], 0);
  EXPECT_TRUE(chatOf(chatId).is_null()) << "a deleted channel's chat is no longer active";
}

TEST_F(LocalCommunities, CategoriesGatherAndReleaseChannels) {
  const json c = create();
  const std::string id = c["id"];
  const std::string general = firstChannel(c);
  const json settings = channelSettings("news");
  const std::string newsId = result("zephelext_createCommunityChat", json::array({id, settings}))["chats"][0]["id"];
  const std::string news = newsId.substr(id.size());

  // The list names news before general and holds the number 7, which is no chat id and is passed
  // over. Positions in the category follow this list and not the earlier order: news goes from 1
  // to 0 and general from 0 to 1.
  const json created = result("zephelext_createCommunityCategory",
                              json::array({{{"communityId", id}, {"categoryName", "Talk"}, {"chatIds", {newsId, id + general, 7}}}}));
  ASSERT_EQ(created["communityChanges"].size(), 1u);
  const json change = created["communityChanges"][0];
  ASSERT_EQ(change["categoriesAdded"].size(), 1u);
  const std::string talk = change["categoriesAdded"].begin().key();
  EXPECT_EQ(change["categoriesAdded"][talk]["name"], "Talk");
  EXPECT_EQ(change["categoriesAdded"][talk]["position"], 0);
  // The request names channels by chat id, but the change report keys them by the channel part, as
  // the community's record does.
  EXPECT_EQ(change["chatsModified"][news], json({{"CategoryModified", talk}, {"PositionModified", 0}}));
  EXPECT_EQ(change["chatsModified"][general], json({{"CategoryModified", talk}, {"PositionModified", 1}}));
  EXPECT_EQ(change["community"], created["communities"][0]);
  EXPECT_EQ(chatOf(newsId)["categoryId"], talk);

  // Edited to hold news alone: general is released to the channels without category.
  const json edited = result("zephelext_editCommunityCategory",
                             json::array({{{"communityId", id}, {"categoryId", talk}, {"categoryName", "Chat"}, {"chatIds", {newsId}}}}));
  const json editChange = edited["communityChanges"][0];
  EXPECT_EQ(editChange["categoriesModified"][talk]["name"], "Chat");
  // News stays at place 0 of the category, so it is not reported as modified. General is the one
  // entry: its category becomes empty, and it takes place 0 because no other channel is outside a
  // category at this point.
  EXPECT_EQ(editChange["chatsModified"], json({{general, {{"CategoryModified", ""}, {"PositionModified", 0}}}}));
  EXPECT_EQ(edited["communities"][0]["categories"][talk]["name"], "Chat");

  // The new category's id is known only from the key of the change report. The key is copied into
  // a string within the same statement, while the temporary reply it belongs to is still alive.
  const std::string moreId = result("zephelext_createCommunityCategory",
                                    json::array({{{"communityId", id}, {"categoryName", "More"}, {"chatIds", json::array()}}}))
                                 ["communityChanges"][0]["categoriesAdded"].begin().key();
  // Category places count from 0 in the request, unlike the channel places of
  // zephelext_reorderCommunityChat, which count from 1. More goes from 1 to 0 and pushes Talk from
  // 0 to 1.
  const json reordered = result("zephelext_reorderCommunityCategories",
                                json::array({{{"communityId", id}, {"categoryId", moreId}, {"position", 0}}}));
  EXPECT_EQ(reordered["communities"][0]["categories"][moreId]["position"], 0);
  EXPECT_EQ(reordered["communities"][0]["categories"][talk]["position"], 1);

  // Collapsing is the user's own and outlasts a reopen.
  EXPECT_EQ(result("zephelext_toggleCollapsedCommunityCategory",
                   json::array({{{"communityId", id}, {"categoryId", talk}, {"collapsed", true}}})),
            json::object());
  reopen();
  // The list holds just the collapsed categories, so an entry needs no flag; the flag itself
  // appears in the community's record, checked next.
  EXPECT_EQ(result("zephelext_collapsedCommunityCategories", json::array()),
            json::array({{{"communityId", id}, {"categoryId", talk}}}));
  EXPECT_TRUE(communityOf(id)["categories"][talk]["collapsed"].get<bool>());

  // Muting a category reaches the chats of the channels in it. The two calls take their parameters
  // differently: an object to mute, and a plain list of community id and category id to unmute.
  EXPECT_EQ(result("zephelext_muteCommunityCategory", json::array({{{"communityId", id}, {"categoryId", talk}, {"mutedType", 1}}})),
            json::object());
  EXPECT_TRUE(chatOf(newsId)["muted"].get<bool>());
  EXPECT_EQ(result("zephelext_unmuteCommunityCategory", json::array({id, talk})), json::object());
  EXPECT_FALSE(chatOf(newsId)["muted"].get<bool>());

  // Deleting a category releases its channels and does not delete them. News goes behind general,
  // so it gets place 1, and the collapsed entry for the category goes as well, or the client would
  // load a category that no longer exists.
  const json deleted = result("zephelext_deleteCommunityCategory", json::array({{{"communityId", id}, {"categoryId", talk}}}));
  const json after = deleted["communities"][0];
  EXPECT_FALSE(after["categories"].contains(talk));
  EXPECT_EQ(after["categories"][moreId]["position"], 0);
  EXPECT_EQ(after["chats"][news]["categoryId"], "");
  EXPECT_EQ(after["chats"][news]["position"], 1) << "after general, which was free before";
  EXPECT_EQ(result("zephelext_collapsedCommunityCategories", json::array()), json::array());
  EXPECT_EQ(chatOf(newsId)["categoryId"], "");
}

TEST_F(LocalCommunities, UnknownCommunitiesCategoriesAndChannelsAreErrors) {
  const json c = create();
  const std::string id = c["id"];
  // The codes separate two kinds of failure. -32602, the JSON-RPC code for invalid parameters,
  // answers a request with the wrong shape or a value out of range, such as a mutedType of 0 or 8.
  // -32000 answers a well-formed request that names a community, channel, category or request to
  // join that is not there.
  const struct {
    const char* method;
    json params;
    int code;
  } cases[] = {
      {"zephelext_spectateCommunity", json::array({"0x02ff"}), -32000},
      {"zephelext_leaveCommunity", json::array({"0x02ff"}), -32000},
      {"zephelext_createCommunityChat", json::array({"0x02ff", json::object()}), -32000},
      {"zephelext_editCommunityChat", json::array({id, "nochannel", json::object()}), -32000},
      {"zephelext_deleteCommunityCategory", json::array({{{"communityId", id}, {"categoryId", "nocat"}}}), -32000},
      {"zephelext_reorderCommunityChat", json::array({{{"communityId", id}, {"categoryId", "nocat"}, {"chatId", id + firstChannel(c)}, {"position", 1}}}), -32000},
      {"zephelext_acceptRequestToJoinCommunity", json::array({{{"id", "0x99"}}}), -32000},
      {"zephelext_createCommunity", json::array({"text"}), -32602},
      {"zephelext_setCommunityMuted", json::array({{{"communityId", id}, {"mutedType", 8}}}), -32602},
      {"zephelext_setCommunityMuted", json::array({{{"communityId", id}, {"mutedType", 0}}}), -32602},
  };
  for (const auto& k : cases) {
    const json reply = call(k.method, k.params);
    // The check must stop the test, since the next line indexes the const reply by "error".
    ASSERT_TRUE(reply.contains("error")) << k.method << ": " << reply.dump();
    EXPECT_EQ(reply["error"]["code"], k.code) << k.method;
  }
  EXPECT_EQ(communityOf(id), c) << "no failed call changed the community";
}

TEST_F(LocalCommunities, EditShareExportAndMute) {
  const json c = create();
  const std::string id = c["id"];
  // An edit takes the create fields with two differences: the community is named by CommunityID,
  // and the access value is sent as lower-case membership. The capitalised key is removed so that
  // only the edit's own spelling can have an effect.
  json edit = kCreate;
  edit.erase("Membership");
  edit["CommunityID"] = id;
  edit["membership"] = 3;
  edit["name"] = "Birds of prey";
  edit["historyArchiveSupportEnabled"] = false;
  edit["pinMessageAllMembersEnabled"] = true;
  const json edited = result("zephelext_editCommunity", json::array({edit}));
  EXPECT_EQ(edited["communities"][0]["name"], "Birds of prey");
  EXPECT_EQ(edited["communitiesSettings"][0]["historyArchiveSupportEnabled"], false);
  reopen();
  const json stored = communityOf(id);
  EXPECT_EQ(stored["name"], "Birds of prey");
  // The membership value 3 from the edit is stored as permissions.access, just as Membership 1 was
  // at creation.
  EXPECT_EQ(stored["permissions"]["access"], 3);
  EXPECT_TRUE(stored["adminSettings"]["pinMessageAllMembersEnabled"].get<bool>());
  EXPECT_EQ(stored["chats"], c["chats"]) << "editing keeps the channels";

  EXPECT_TRUE(result("zephelext_shareCommunity", json::array({{{"communityId", id}, {"users", json::array()}, {"inviteMessage", ""}}})).is_null());
  const std::string key = result("zephelext_exportCommunity", json::array({id}));
  // The exported key is a 32-byte private key in hex: 2 characters for "0x" and 64 digits.
  EXPECT_EQ(key.size(), 66u);
  EXPECT_EQ(result("zephelext_exportCommunity", json::array({id})), key) << "the same key every time";

  result("zephelext_setCommunityMuted", json::array({{{"communityId", id}, {"mutedType", 1}}}));
  EXPECT_TRUE(communityOf(id)["muted"].get<bool>());
  // A mutedType of 7 goes through the same call but lifts the mute. It is tried after type 1 and
  // again after type 2, because it has to clear the flag whichever kind of mute came before.
  result("zephelext_setCommunityMuted", json::array({{{"communityId", id}, {"mutedType", 7}}}));
  EXPECT_FALSE(communityOf(id)["muted"].get<bool>());
  result("zephelext_setCommunityMuted", json::array({{{"communityId", id}, {"mutedType", 2}}}));
  result("zephelext_setCommunityMuted", json::array({{{"communityId", id}, {"mutedType", 7}}}));
  EXPECT_FALSE(communityOf(id)["muted"].get<bool>());
}

TEST_F(LocalCommunities, EmptyAndFixedAnswers) {
  const std::string id = create()["id"];
  // In the JSON initialisers, a list of pairs that start with a string becomes an object, and one
  // more pair of braces makes an array around it. So "intervals" here is an array with a single
  // object. The interval from 0 to 5 comes back with its bounds, no timestamps and a count of 0.
  const struct {
    const char* method;
    json params;
    json expected;
  } cases[] = {
      {"zephelext_checkPermissionsToJoinCommunity", json::array({{{"communityId", id}, {"addresses", json::array()}}}),
       {{"satisfied", true}, {"permissions", json::object()}, {"validCombinations", json::array()}}},
      {"zephelext_curatedCommunities", json::array(),
       {{"communities", json::object()}, {"unknownCommunities", json::array()}, {"contractFeaturedCommunities", json::array()}}},
      {"zephelext_getCommunityMemberAllMessages", json::array({{{"communityId", id}, {"memberPublicKey", "0x04aa"}}}),
       json::array()},
      {"zephelext_collectCommunityMetrics",
       json::array({{{"communityId", id}, {"type", 1}, {"intervals", {{{"startTimestamp", 0}, {"endTimestamp", 5}}}}}}),
       {{"communityId", id},
        {"type", 1},
        {"intervals", {{{"startTimestamp", 0}, {"endTimestamp", 5}, {"timestamps", json::array()}, {"count", 0}}}}}},
  };
  for (const auto& k : cases) EXPECT_EQ(result(k.method, k.params), k.expected) << k.method;
}

TEST_F(LocalCommunities, LeavingAndSpectating) {
  const json c = create();
  const std::string id = c["id"];
  const std::string chatId = id + firstChannel(c);
  const json left = result("zephelext_leaveCommunity", json::array({id}));
  // Leaving does not remove the community's record. It stays in the list with joined and isMember
  // false and the user taken out of members, while the chats of its channels disappear.
  const json after = left["communities"][0];
  EXPECT_FALSE(after["joined"].get<bool>());
  EXPECT_FALSE(after["isMember"].get<bool>());
  EXPECT_FALSE(after["members"].contains(m_me));
  EXPECT_TRUE(chatOf(chatId).is_null()) << "the channels of a left community are not loaded";
  reopen();
  EXPECT_FALSE(communityOf(id)["joined"].get<bool>());

  // Spectating works on the record that leaving kept. The channel's chat becomes active again
  // without the user having joined.
  const json spectated = result("zephelext_spectateCommunity", json::array({id}));
  EXPECT_TRUE(spectated["communities"][0]["spectated"].get<bool>());
  EXPECT_EQ(spectated["communitiesSettings"][0]["communityId"], id);
  EXPECT_TRUE(chatOf(chatId)["active"].get<bool>());
}

TEST_F(LocalCommunities, RequestsToJoinAndModeration) {
  const json c = create();
  const std::string id = c["id"];
  // The request comes from a peer, so it reaches the client as a signal. runAction returns the
  // signals that the action caused, in an array.
  const json signals = runAction("joinRequest", {{"peer", "Nova"}, {"communityId", id}});
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_EQ(signals[0]["type"], "messages.new");
  // The announced request is kept whole, so that the load after reopening can be compared with
  // exactly what the signal said. State 1 is a request that still waits for an answer.
  const json request = signals[0]["event"]["requestsToJoinCommunity"][0];
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  EXPECT_EQ(request["publicKey"], nova);
  EXPECT_EQ(request["state"], 1);
  EXPECT_EQ(signals[0]["event"]["activityCenterNotifications"][0]["type"], 8);
  reopen();
  EXPECT_EQ(result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array()), json::array({request}));

  // Acceptance moves the request to state 3, makes Nova a member and raises the count from 1 to 2.
  // The request also drops out of the list of non-approved ones.
  const json accepted = result("zephelext_acceptRequestToJoinCommunity", json::array({{{"id", request["id"]}}}));
  EXPECT_EQ(accepted["requestsToJoinCommunity"][0]["state"], 3);
  EXPECT_TRUE(accepted["communities"][0]["members"].contains(nova));
  EXPECT_EQ(accepted["communities"][0]["activeMembersCount"], 2);
  EXPECT_EQ(result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array()), json::array());
  const json declineAccepted = call("zephelext_declineRequestToJoinCommunity", json::array({{{"id", request["id"]}}}));
  // The chained defaults give 0 when the reply has no error, so a call that wrongly succeeds shows
  // up as a plain mismatch with -32000 instead of an exception.
  EXPECT_EQ(declineAccepted.value("error", json::object()).value("code", 0), -32000) << "an accepted request is closed";

  const std::string orion = runAction("joinRequest", {{"peer", "Orion"}, {"communityId", id}})[0]["event"]
                                ["requestsToJoinCommunity"][0]["id"];
  EXPECT_EQ(result("zephelext_declineRequestToJoinCommunity", json::array({{{"id", orion}}}))["requestsToJoinCommunity"][0]["state"], 2);
  // A declined request stays in the list with state 2. It is the first entry because Nova's
  // accepted request is no longer there.
  EXPECT_EQ(result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array())[0]["state"], 2);

  const json banned = result("zephelext_banUserFromCommunity",
                             json::array({{{"communityId", id}, {"user", nova}, {"deleteAllMessages", false}}}));
  EXPECT_FALSE(banned["communities"][0]["members"].contains(nova));
  // A banned user leaves members and is listed here with 0 when the messages are kept.
  EXPECT_EQ(banned["communities"][0]["pendingAndBannedMembers"][nova], 0);
  // Lifting the ban removes the entry but does not bring the membership back. The removal that
  // follows therefore names somebody who is no member, and it still succeeds, with the user as the
  // one member left.
  const json unbanned = result("zephelext_unbanUserFromCommunity", json::array({{{"communityId", id}, {"user", nova}}}));
  EXPECT_FALSE(unbanned["communities"][0]["pendingAndBannedMembers"].contains(nova));
  const json removed = result("zephelext_removeUserFromCommunity", json::array({id, nova}));
  EXPECT_EQ(removed["communities"][0]["members"].size(), 1u);
  // The user cannot be removed from the community by this call, even as its owner.
  const json self = call("zephelext_removeUserFromCommunity", json::array({id, m_me}));
  EXPECT_EQ(self.value("error", json::object()).value("code", 0), -32000) << self.dump();
}

// A method run as the export runs it, with the signals it queued and their delays.
struct Queued {
  json result;
  std::vector<std::pair<json, std::chrono::milliseconds>> signals;
};
// Calls the method directly instead of through the C export, so that the queued signals and their
// delays can be read; the export's reply shows neither. It works on the shared backend instance,
// so changes made here are visible to result() and communityOf().
Queued runQueued(const std::string& method, const json& params) {
  local_backend::MethodContext context(local_backend::Backend::instance());
  const local_backend::Method* found = local_backend::MethodTable::instance().find(method);
  // A function that returns a value cannot use the fatal ASSERT macros, so the failure is recorded
  // here and the empty result returned below keeps the null pointer from being called.
  EXPECT_NE(found, nullptr) << method;
  Queued out;
  if (!found) return out;
  out.result = (*found)(context, params);
  for (const auto& signal : context.outbox()) out.signals.emplace_back(json::parse(signal.text), signal.delay);
  return out;
}

// Every moderation sends the community as the other members see it half a second
// after the reply; a ban that deletes the member's messages lists the member with 4.
TEST_F(LocalCommunities, ModerationListsTheBanAndSendsTheCommunityHalfASecondLater) {
  const std::string id = create()["id"];
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  // The cases build on each other and must run in this order. Nova starts as a member and is
  // removed, is then banned with 0, is unbanned so that the entry disappears, and is finally
  // banned again with her messages deleted, which gives 4.
  const struct {
    const char* what;
    const char* method;
    json params;
    json code;  // Nova's entry in pendingAndBannedMembers afterwards; null for none
  } cases[] = {
      {"remove", "zephelext_removeUserFromCommunity", json::array({id, nova}), nullptr},
      {"ban, messages kept", "zephelext_banUserFromCommunity",
       json::array({{{"communityId", id}, {"user", nova}, {"deleteAllMessages", false}}}), 0},
      {"unban", "zephelext_unbanUserFromCommunity", json::array({{{"communityId", id}, {"user", nova}}}), nullptr},
      {"ban, messages deleted", "zephelext_banUserFromCommunity",
       json::array({{{"communityId", id}, {"user", nova}, {"deleteAllMessages", true}}}), 4},
  };
  // Nova has to ask and be accepted first, or the first case would have no member to remove.
  const std::string request =
      runAction("joinRequest", {{"peer", "Nova"}, {"communityId", id}})[0]["event"]["requestsToJoinCommunity"][0]["id"];
  result("zephelext_acceptRequestToJoinCommunity", json::array({{{"id", request}}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Queued done = runQueued(c.method, c.params);
    const json& listed = done.result["communities"][0]["pendingAndBannedMembers"];
    // The const lookup is made only after contains(), since indexing a const object by a missing
    // key is undefined. Null stands for no entry, which matches the nullptr in the cases.
    EXPECT_EQ(listed.contains(nova) ? listed[nova] : json(), c.code);
    ASSERT_EQ(done.signals.size(), 1u);
    EXPECT_EQ(done.signals[0].first["type"], "messages.new");
    // The signal must carry the very record that the reply returned, so that the other members and
    // the user end up with the same state.
    EXPECT_EQ(done.signals[0].first["event"]["communities"][0], done.result["communities"][0]);
    EXPECT_EQ(done.signals[0].second, std::chrono::milliseconds(500));
    EXPECT_FALSE(done.result["communities"][0]["members"].contains(nova));
  }
}

// A token permission is kept in the community's record under its id, in the form the
// client reads; an edit replaces it and a delete takes it out. Each change sends the
// changed community at once. A request that names no usable grant, channel, permission
// or managed community changes nothing.
TEST_F(LocalCommunities, TokenPermissionsAreKeptEditedAndDeletedInTheCommunity) {
  const json c = create();
  const std::string id = c["id"];
  const std::string general = id + firstChannel(c);
  const json criterion = {{"contract_addresses", {{"1", "0xabc"}}}, {"type", 2}, {"symbol", "HPASS"},
                          {"name", "Heron Pass"}, {"amount", "1"}, {"decimals", 0}};
  // The request and the stored form spell some fields differently: tokenCriteria and isPrivate
  // come back as token_criteria and is_private, while chat_ids keeps its name. The record also
  // gains an id, equal to its key in tokenPermissions, and a state.
  const json member = {{"communityId", id}, {"type", 2}, {"tokenCriteria", {criterion}}, {"chat_ids", json::array()},
                       {"isPrivate", false}};
  const Queued made = runQueued("zephelext_createCommunityTokenPermission", json::array({member}));
  EXPECT_EQ(made.result, json::object());
  ASSERT_EQ(made.signals.size(), 1u);
  EXPECT_EQ(made.signals[0].first["type"], "messages.new");
  EXPECT_EQ(made.signals[0].second, std::chrono::milliseconds(0));
  const json sent = made.signals[0].first["event"]["communities"][0];
  // The record announced in the signal is the one a later load returns, so the client need not ask
  // again after a change.
  EXPECT_EQ(sent, communityOf(id));
  ASSERT_EQ(sent["tokenPermissions"].size(), 1u);
  const std::string memberId = sent["tokenPermissions"].begin().key();
  EXPECT_EQ(sent["tokenPermissions"][memberId],
            json({{"id", memberId}, {"type", 2}, {"token_criteria", {criterion}}, {"chat_ids", json::array()},
                  {"is_private", false}, {"state", 0}}));

  // A channel grant names its channels; the ids a channel grant repeats are kept once.
  json post = member;
  post["type"] = 4;
  // The same channel is given twice on purpose; the stored permission must list it once.
  post["chat_ids"] = {general, general};
  result("zephelext_createCommunityTokenPermission", json::array({post}));
  json permissions = communityOf(id)["tokenPermissions"];
  ASSERT_EQ(permissions.size(), 2u);
  // Permissions keep the order in which they were made, so the second key belongs to the channel
  // grant.
  const std::string postId = std::next(permissions.begin()).key();
  EXPECT_NE(postId, memberId);
  EXPECT_EQ(permissions[postId]["chat_ids"], json::array({general}));
  EXPECT_EQ(permissions[postId]["type"], 4);

  json edited = post;
  // An edit is a full request plus the id of the permission to replace. Here the type goes from 4
  // to 3 and the grant becomes private, while the key stays the same.
  edited["permissionId"] = postId;
  edited["type"] = 3;
  edited["isPrivate"] = true;
  const Queued edit = runQueued("zephelext_editCommunityTokenPermission", json::array({edited}));
  ASSERT_EQ(edit.signals.size(), 1u);
  reopen();
  permissions = communityOf(id)["tokenPermissions"];
  // The signal was taken before reopening and the permissions were read after it, so this
  // comparison covers both the announcement and the storage.
  EXPECT_EQ(edit.signals[0].first["event"]["communities"][0]["tokenPermissions"], permissions);
  EXPECT_EQ(permissions[postId]["type"], 3);
  EXPECT_TRUE(permissions[postId]["is_private"].get<bool>());
  EXPECT_EQ(permissions.begin().key(), memberId) << "an edit keeps the order";

  const std::string other = "0x03" + std::string(64, '4');
  // The role 0 makes this a community the user belongs to but does not manage, which is needed for
  // the last refused case.
  runAction("community", {{"community", {{"id", other}, {"name", "Theirs"}, {"memberRole", 0}}}});
  json foreign = member;
  foreign["communityId"] = other;
  // Each variant breaks one thing in an otherwise valid request, so a refusal can be traced to
  // that one cause. An empty channel list and a missing one are separate cases, as they take
  // different forms in the request.
  json noChannel = post;
  noChannel["chat_ids"] = json::array();
  json missingChannels = post;
  missingChannels.erase("chat_ids");
  json strangeChannel = post;
  strangeChannel["chat_ids"] = {general, id + "nope"};
  json typeSeven = member;
  typeSeven["type"] = 7;
  json typeBelow = member;
  typeBelow["type"] = -1;
  json unknownEdit = member;
  unknownEdit["permissionId"] = "nope";
  // Codes follow the rule used for the other calls: -32602 for a request that is malformed in
  // itself, such as type 7 or a channel grant without channels, and -32000 for one that names a
  // channel, permission or managed community that does not exist.
  const struct {
    const char* what;
    const char* method;
    json request;
    int code;
  } refused[] = {
      {"a channel grant without channels", "zephelext_createCommunityTokenPermission", noChannel, -32602},
      {"a channel grant without its list", "zephelext_createCommunityTokenPermission", missingChannels, -32602},
      {"a channel the community lacks", "zephelext_createCommunityTokenPermission", strangeChannel, -32000},
      {"type 7", "zephelext_createCommunityTokenPermission", typeSeven, -32602},
      {"type -1", "zephelext_createCommunityTokenPermission", typeBelow, -32602},
      {"an edit to a channel the community lacks", "zephelext_editCommunityTokenPermission",
       [&] { json e = strangeChannel; e["permissionId"] = postId; return e; }(), -32000},
      {"an edit of an unknown id", "zephelext_editCommunityTokenPermission", unknownEdit, -32000},
      {"a delete of an unknown id", "zephelext_deleteCommunityTokenPermission",
       {{"communityId", id}, {"permissionId", "nope"}}, -32000},
      {"a community the user does not manage", "zephelext_createCommunityTokenPermission", foreign, -32000},
  };
  for (const auto& r : refused) {
    const json reply = call(r.method, json::array({r.request}));
    EXPECT_EQ(reply.value("error", json::object()).value("code", 0), r.code) << r.what << ": " << reply.dump();
    // The comparison is repeated after each refusal, so a request that is refused but still leaves
    // a partial change is caught at the case that caused it.
    EXPECT_EQ(communityOf(id)["tokenPermissions"], permissions) << r.what;
  }
  // The record comes back as a fresh, non-const value, so a missing field reads as null. The
  // community must have no tokenPermissions field at all.
  EXPECT_EQ(communityOf(other)["tokenPermissions"], json()) << "nothing kept for the foreign community";

  const Queued gone = runQueued("zephelext_deleteCommunityTokenPermission",
                                json::array({{{"communityId", id}, {"permissionId", memberId}}}));
  EXPECT_EQ(gone.result, json::object());
  ASSERT_EQ(gone.signals.size(), 1u);
  permissions = communityOf(id)["tokenPermissions"];
  EXPECT_EQ(gone.signals[0].first["event"]["communities"][0]["tokenPermissions"], permissions);
  ASSERT_EQ(permissions.size(), 1u);
  EXPECT_TRUE(permissions.contains(postId));
}

// "0x" + the Keccak-256 of a message's bytes (hex data) or of its text.
TEST_F(LocalCommunities, AMessageHashesAsKeccak) {
  // The quotes belong to the value because it is placed as it stands into the expected reply text.
  const std::string helloWorld = "\"0x47173285a8d7341e5e972fc677286384f802f8ef42a5ec5f03bbfa254cb01fad\"";
  // The first two cases are the same bytes written in two ways: 0x68 is "h", 0x65 is "e" and so
  // on. They must give one hash, which shows that a message in hex is decoded before it is hashed.
  const struct {
    std::string message;
    std::string result;
  } cases[] = {
      {"hello world", helloWorld},
      {"0x68656c6c6f20776f726c64", helloWorld},
      {"", "\"0xc5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470\""},
  };
  for (const auto& c : cases) {
    // The export is given a pointer to characters it could write to, so it gets a copy and the
    // case stays unchanged for the failure text.
    std::string message = c.message;
    // The reply is compared as text, which fixes the order of the fields, the absence of spaces
    // and the id 0.
    EXPECT_EQ(local_backend_test::take(HashMessage(message.data())), R"({"jsonrpc":"2.0","id":0,"result":)" + c.result + "}")
        << c.message;
  }
}

TEST_F(LocalCommunities, AKeyThatIsNoneIsRefusedWithoutEchoingIt) {
  // Three ways of being no key: hex that is too short, the right length with characters that are
  // not hex digits, and plain text.
  for (const std::string key : {std::string("0x12"), "0x" + std::string(64, 'z'), std::string("not a key")}) {
    const json reply = call("zephelext_getCommunityPublicKeyFromPrivateKey", json::array({key}));
    // The whole error object is compared, so a message that repeated any part of the input would
    // fail.
    EXPECT_EQ(reply["error"], json({{"code", -32000}, {"message", "invalid private key"}})) << key;
  }
}

TEST_F(LocalCommunities, TheUsersOwnRequestToJoinAndItsCancel) {
  const std::string other = "0x02" + std::string(64, '7');
  // A community from a peer is joined unless the record says otherwise, so joined and isMember are
  // set to false here; otherwise there would be nothing to ask for.
  runAction("community", {{"community", {{"id", other}, {"name", "Open"}, {"joined", false}, {"isMember", false},
                                         {"memberRole", 0}, {"chats", json::object()}}}});
  const json asked = result("zephelext_requestToJoinCommunity",
                            json::array({{{"communityId", other}, {"ensName", ""}, {"addressesToReveal", json::array()},
                                          {"signatures", json::array()}, {"airdropAddress", ""}}}));
  const json request = asked["requestsToJoinCommunity"][0];
  EXPECT_EQ(request["publicKey"], m_me);
  EXPECT_EQ(request["state"], 1);
  // This flag tells the user's own request apart from those made by others; both kinds share one
  // list.
  EXPECT_TRUE(request["our"].get<bool>());
  EXPECT_EQ(asked["communities"][0]["id"], other);
  EXPECT_EQ(asked["activityCenterNotifications"], json::array());
  const json again = result("zephelext_requestToJoinCommunity", json::array({{{"communityId", other}}}));
  // The second call names only the community, yet it returns the first request unchanged, with the
  // same id. The list then still has a single entry.
  EXPECT_EQ(again["requestsToJoinCommunity"][0], request) << "a pending request is answered, not made twice";
  EXPECT_EQ(result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array()).size(), 1u);
  EXPECT_EQ(result("zephelext_cancelRequestToJoinCommunity", json::array({{{"id", request["id"]}}})), json::object());
  // A cancelled request stays in the list with state 4. It is closed all the same, so cancelling
  // it again is an error.
  EXPECT_EQ(result("zephelext_allNonApprovedCommunitiesRequestsToJoin", json::array())[0]["state"], 4);
  const json twice = call("zephelext_cancelRequestToJoinCommunity", json::array({{{"id", request["id"]}}}));
  EXPECT_EQ(twice.value("error", json::object()).value("code", 0), -32000) << twice.dump();
  // A community the user only belongs to is not the user's to manage.
  const json refused = call("zephelext_editCommunity", json::array({{{"CommunityID", other}, {"name", "Mine"}}}));
  EXPECT_EQ(refused.value("error", json::object()).value("code", 0), -32000) << refused.dump();
  const json unexported = call("zephelext_exportCommunity", json::array({other}));
  EXPECT_EQ(unexported.value("error", json::object()).value("code", 0), -32000) << unexported.dump();
}

TEST_F(LocalCommunities, SharedAddressesTravelWithTheRequestAndTheKeyGivesTheId) {
  const std::string other = "0x02" + std::string(64, '5');
  runAction("community", {{"community", {{"id", other}, {"joined", false}, {"isMember", false}, {"memberRole", 0}}}});
  const std::string a = "0x" + std::string(40, 'a');
  const std::string b = "0x" + std::string(40, 'b');
  const json toSign = result("zephelext_generateJoiningCommunityRequestsForSigning", json::array({m_me, other, {a, b}}));
  // There is one entry per address, in the order given. Each carries its own data to sign, 66
  // characters or 32 bytes in hex, and the data differs between the addresses although user and
  // community are the same.
  ASSERT_EQ(toSign.size(), 2u);
  EXPECT_EQ(toSign[1]["account"], b);
  EXPECT_EQ(toSign[1]["password"], "");
  EXPECT_EQ(toSign[1]["data"].get<std::string>().size(), 66u);
  EXPECT_NE(toSign[0]["data"], toSign[1]["data"]);

  // The airdrop address is written with capital B digits and the revealed address with small ones.
  // They must be recognised as the same address, so the second account is the one flagged below.
  result("zephelext_requestToJoinCommunity",
         json::array({{{"communityId", other}, {"ensName", ""}, {"addressesToReveal", {a, b}},
                       {"signatures", {"0x01", "0x02"}}, {"airdropAddress", "0x" + std::string(40, 'B')}}}));
  const json revealed = result("zephelext_getRevealedAccounts", json::array({other, m_me}));
  EXPECT_EQ(revealed, json::array({{{"address", a}, {"chain_ids", json::array()}, {"isAirdropAddress", false}},
                                   {{"address", b}, {"chain_ids", json::array()}, {"isAirdropAddress", true}}}));
  // The edit replaces the shared addresses and does not add to them: b is gone afterwards, and the
  // airdrop flag has moved to a.
  EXPECT_TRUE(result("zephelext_editSharedAddressesForCommunity",
                     json::array({{{"communityId", other}, {"addressesToReveal", {a}}, {"signatures", {"0x01"}},
                                   {"airdropAddress", a}}}))
                  .is_null());
  EXPECT_EQ(result("zephelext_getRevealedAccountsForAllMembers", json::array({other})),
            json({{m_me, {{{"address", a}, {"chain_ids", json::array()}, {"isAirdropAddress", true}}}}}));
  // A member who revealed nothing gets an empty list and not an error.
  EXPECT_EQ(result("zephelext_getRevealedAccounts", json::array({other, "0x04ff"})), json::array());
  EXPECT_EQ(call("zephelext_promoteSelfToControlNode", json::array({other})).value("error", json::object()).value("code", 0),
            -32000);

  const json mine = create();
  const std::string id = mine["id"];
  const std::string key = result("zephelext_exportCommunity", json::array({id}));
  // A round trip: the public key computed from the exported private key is the community's id.
  EXPECT_EQ(result("zephelext_getCommunityPublicKeyFromPrivateKey", json::array({key})), id);
  // The user already controls this community, so the call changes nothing and still answers with
  // the record. For the other community, where the user's role is 0, it was refused above.
  EXPECT_TRUE(result("zephelext_promoteSelfToControlNode", json::array({id}))["communities"][0]["isControlNode"].get<bool>());
  EXPECT_TRUE(result("zephelext_reevaluateCommunityMembersPermissions", json::array({{{"communityId", id}}})).is_null());

  // The contact record is built from the key alone and supplies the alias by which the check below
  // must recognise Nova. She has to be accepted first, because the check looks at members.
  const json nova = local_backend::ChatStore::contactOf(local_backend::ChatStore::peerKey("Nova"), "");
  const std::string request = runAction("joinRequest", {{"peer", "Nova"}, {"communityId", id}})[0]["event"]
                                  ["requestsToJoinCommunity"][0]["id"];
  result("zephelext_acceptRequestToJoinCommunity", json::array({{{"id", request}}}));
  EXPECT_TRUE(result("zephelext_isDisplayNameDupeOfCommunityMember", json::array({nova["alias"]})).get<bool>());
  EXPECT_FALSE(result("zephelext_isDisplayNameDupeOfCommunityMember", json::array({"Nobody Here"})).get<bool>());
}

TEST_F(LocalCommunities, ACommunityFromAPeerIsStoredAsGivenAndJoined) {
  const std::string id = "0x03" + std::string(64, 'a');
  // The record says nothing of joined and lists just one foreign member. The backend has to add
  // the rest itself, as the checks after reopening show.
  const json given = {{"id", id},
                      {"name", "Friends"},
                      {"memberRole", 0},
                      {"members", {{"0x04" + std::string(128, 'b'), {{"roles", json::array()}}}}},
                      {"chats", {{"c1", {{"id", "c1"}, {"name", "lobby"}, {"position", 0}}}}},
                      {"categories", json::object()}};
  const json signals = runAction("community", {{"community", given}});
  ASSERT_EQ(signals.size(), 1u);
  EXPECT_EQ(signals[0]["type"], "messages.new");
  EXPECT_EQ(signals[0]["event"]["chats"][0]["id"], id + "c1");

  // Malformed: the client skips it, the backend keeps what it was given, and it
  // stands in the way of neither the other community nor the chat loading.
  const std::string bad = "0x03" + std::string(64, 'e');
  const json malformed = {{"id", bad}, {"memberRole", "owner"}, {"chats", {{"x", {{"name", 5}, {"position", "top"}, {"canPost", "yes"}}}}},
                          {"members", json::array({1, 2})}};
  runAction("community", {{"community", malformed}});
  // Without an id, or when it is no object at all, a community cannot be stored under any key. The
  // action fails outright, in contrast to the malformed record above, which has an id and is kept.
  EXPECT_THROW(runAction("community", {{"community", {{"name", "no id"}}}}), local_backend::RpcFailure);
  EXPECT_THROW(runAction("community", {{"community", "text"}}), local_backend::RpcFailure);
  reopen();

  json stored = communityOf(id);
  EXPECT_TRUE(stored["joined"].get<bool>());
  EXPECT_TRUE(stored["members"].contains(m_me));
  // The two members are the one given and the user, who was added on arrival.
  EXPECT_EQ(stored["members"].size(), 2u);
  EXPECT_EQ(stored["chats"], given["chats"]);
  EXPECT_EQ(chatOf(id + "c1")["name"], "lobby");

  json storedBad = communityOf(bad);
  EXPECT_EQ(storedBad["memberRole"], "owner");
  EXPECT_EQ(storedBad["members"], json::array({1, 2})) << "members of another kind are kept as given";
  const json badChat = chatOf(bad + "x");
  ASSERT_TRUE(badChat.is_object());
  EXPECT_EQ(badChat["name"], "") << "the chat row takes only values of the kinds a chat has";
  EXPECT_EQ(badChat["position"], 0);
  // Each of the three values has the wrong kind and falls back to its default: the number 5 to an
  // empty name, "top" to position 0 and "yes" to true.
  EXPECT_EQ(badChat["canPost"], true);
}

// A channel's key may already hold the community id; its chat still takes the id the
// client reads (the community id once), in the signal, the chat list and the calls.
TEST_F(LocalCommunities, AChannelKeyHoldingTheCommunityIdGivesTheChatIdTheClientReads) {
  const std::string id = "0x03" + std::string(64, 'd');
  // The two channels cover both forms of key: one starts with the community id and the other does
  // not. The chat ids must have the same form for both, the community id once and then c1 or c2.
  const json given = {{"id", id},
                      {"name", "Keys"},
                      {"memberRole", 1},
                      {"chats", {{id + "c1", {{"name", "lobby"}, {"position", 0}}}, {"c2", {{"name", "plain"}, {"position", 1}}}}},
                      {"categories", json::object()}};
  const json signals = runAction("community", {{"community", given}});
  ASSERT_EQ(signals.size(), 1u);
  std::vector<std::string> announced;
  for (const auto& chat : signals[0]["event"]["chats"]) announced.push_back(chat["id"]);
  EXPECT_EQ(announced, (std::vector<std::string>{id + "c1", id + "c2"}));
  EXPECT_EQ(chatOf(id + "c1")["name"], "lobby");
  EXPECT_TRUE(chatOf(id + id + "c1").is_null()) << "no chat under the doubled id";
  // The calls that name the channel by that chat id find it.
  const json moved = result("zephelext_reorderCommunityChat",
                            json::array({{{"communityId", id}, {"categoryId", ""}, {"chatId", id + "c1"}, {"position", 2}}}));
  // The record keeps the key it was given, long form included; only the chat id is normalised.
  // Place 2 is stored as 1, and the other channel moves from 1 to 0.
  EXPECT_EQ(moved["communities"][0]["chats"][id + "c1"]["position"], 1);
  EXPECT_EQ(moved["communities"][0]["chats"]["c2"]["position"], 0);
}

// Editing a channel into another category puts it last there and closes the gap it
// leaves; both categories stay numbered 0, 1, …
TEST_F(LocalCommunities, AChannelEditedIntoAnotherCategoryLeavesAGapFreeList) {
  const json c = create();
  const std::string id = c["id"];
  const std::string general = firstChannel(c);
  std::vector<std::string> own;
  // The channels are added after general, so they start at places 1, 2 and 3. Art is the last one,
  // so moving it to Talk leaves no gap behind.
  for (const char* name : {"news", "games", "art"}) {
    const std::string chatId = result("zephelext_createCommunityChat", json::array({id, channelSettings(name)}))["chats"][0]["id"];
    own.push_back(chatId.substr(id.size()));
  }
  const std::string talk = result("zephelext_createCommunityCategory",
                                  json::array({{{"communityId", id}, {"categoryName", "Talk"}, {"chatIds", {id + own[2]}}}}))
                               ["communityChanges"][0]["categoriesAdded"].begin().key();
  // general 0, news 1, games 2 without a category; art 0 in Talk.
  json edit = channelSettings("news");
  edit["category_id"] = talk;
  const json edited = result("zephelext_editCommunityChat", json::array({id, id + own[0], edit}));
  const json& channels = edited["communities"][0]["chats"];
  const struct {
    std::string channel, category;
    int position;
  } expected[] = {{general, "", 0}, {own[1], "", 1}, {own[2], talk, 0}, {own[0], talk, 1}};
  for (const auto& e : expected) {
    EXPECT_EQ(channels[e.channel]["categoryId"], e.category) << e.channel;
    EXPECT_EQ(channels[e.channel]["position"], e.position) << e.channel;
    // The chat rows have to be renumbered together with the community's record, including the rows
    // of channels that the edit did not name.
    EXPECT_EQ(chatOf(id + e.channel)["position"], e.position) << e.channel;
  }
  edit["category_id"] = "nocat";
  EXPECT_EQ(call("zephelext_editCommunityChat", json::array({id, id + own[0], edit}))["error"]["code"], -32000);
}

TEST_F(LocalCommunities, AMentionInAChannelIsReadMeasuredAndRemoved) {
  const json c = create();
  const std::string id = c["id"];
  const std::string chatId = id + firstChannel(c);
  // This action finds the channel by its display name, "general", while the calls of the client
  // use chat ids.
  const json signals = runAction("mention", {{"peer", "Nova"}, {"communityId", id}, {"channel", "general"}, {"text", "look up"}});
  ASSERT_EQ(signals.size(), 1u);
  const json event = signals[0]["event"];
  const json message = event["messages"][0];
  EXPECT_TRUE(message["mentioned"].get<bool>());
  EXPECT_EQ(message["chatId"], chatId);
  // The mention is a node of its own at the start of the parsed text, holding the user's key, so
  // the client can show the user's current name.
  EXPECT_EQ(message["parsedText"][0]["children"][0], json({{"type", "mention"}, {"literal", m_me}}));
  EXPECT_EQ(event["chats"][0]["unviewedMentionsCount"], 1);
  EXPECT_EQ(event["activityCenterNotifications"][0]["type"], 3);
  EXPECT_EQ(chatOf(chatId)["unviewedMessagesCount"], 1);
  EXPECT_THROW(runAction("mention", {{"peer", "Nova"}, {"communityId", id}, {"channel", "nochannel"}}),
               local_backend::RpcFailure);
  // Without names, as from a slash command: the first joined community, its first channel.
  const json bare = runAction("mention", {{"peer", "Nova"}});
  EXPECT_EQ(bare[0]["event"]["messages"][0]["chatId"], chatId);
  EXPECT_EQ(chatOf(chatId)["unviewedMentionsCount"], 2);

  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  const json own = result("zephelext_getCommunityMemberAllMessages",
                          json::array({{{"communityId", id}, {"memberPublicKey", nova}}}));
  // Both messages come from Nova and are listed in the order in which they were sent, the named
  // mention first and the bare one second.
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]["id"], message["id"]);
  EXPECT_EQ(own[1]["id"], bare[0]["event"]["messages"][0]["id"]);

  const std::int64_t at = message["timestamp"];
  const json metrics = result("zephelext_collectCommunityMetrics",
                              json::array({{{"communityId", id},
                                            {"type", 0},
                                            {"intervals", {{{"startTimestamp", at - 1}, {"endTimestamp", at + 1}},
                                                           {{"startTimestamp", 0}, {"endTimestamp", at - 1}}}}}}));
  // At least one, and not exactly one, because the second mention may carry a time that also falls
  // inside this narrow interval. The other interval ends one millisecond before the first message,
  // so it must count none.
  EXPECT_GE(metrics["intervals"][0]["count"], 1);
  EXPECT_EQ(metrics["intervals"][0]["timestamps"][0], at);
  EXPECT_EQ(metrics["intervals"][1]["count"], 0);

  const json read = result("zephelext_markAllReadInCommunity", json::array({id}));
  // Just the channel that had something unread is returned, with both counters at 0. The list is
  // read again below to see that the chat row was changed and not only the reply.
  ASSERT_EQ(read["chats"].size(), 1u);
  EXPECT_EQ(read["chats"][0]["unviewedMessagesCount"], 0);
  EXPECT_EQ(read["chats"][0]["unviewedMentionsCount"], 0);
  EXPECT_EQ(read["messages"], json::array());
  EXPECT_EQ(chatOf(chatId)["unviewedMentionsCount"], 0);

  const json deleted = result("zephelext_deleteCommunityMemberMessages",
                              json::array({{{"communityId", id}, {"memberPubKey", nova},
                                            {"messages", {{{"id", message["id"]}, {"chat_id", chatId}}}},
                                            {"deleteAll", false}}}));
  // The reply groups the deleted message ids by chat id, so the client knows which chats to
  // update.
  EXPECT_EQ(deleted, json({{"deletedMessages", {{chatId, {message["id"]}}}}}));
  const json left = result("zephelext_getCommunityMemberAllMessages",
                           json::array({{{"communityId", id}, {"memberPublicKey", nova}}}));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["id"], bare[0]["event"]["messages"][0]["id"]);
  // With deleteAll set, the empty message list does not matter: the remaining message of the
  // member is found and deleted.
  EXPECT_EQ(result("zephelext_deleteCommunityMemberMessages",
                   json::array({{{"communityId", id}, {"memberPubKey", nova}, {"messages", json::array()}, {"deleteAll", true}}}))
                ["deletedMessages"][chatId],
            json::array({left[0]["id"]}));
  EXPECT_FALSE(chatOf(chatId).contains("lastMessage")) << "the chat lost its last message";
}

// A profile restored from a known phrase derives its community keys by the standard
// path m/43'/60'/1581'/2'/i, so the community id and the exported key follow from
// the phrase alone.
std::mutex g_loginLock;
std::condition_variable g_loginArrived;
// Guarded by g_loginLock once the callback is registered. The flag remembers a login signal that
// arrives before the test starts to wait, which the condition variable alone would lose.
bool g_loggedIn = false;

// The callback is a plain function pointer, so it can carry no state and works through the
// globals. It takes the lock because the signal may arrive on another thread than the waiting
// test.
void onSignal(const char* text) {
  // The search includes the quotes, so it matches the whole JSON string node.login and not a
  // longer name that contains it. Other signals are ignored.
  if (std::string_view(text).find("\"node.login\"") == std::string_view::npos) return;
  std::lock_guard guard(g_loginLock);
  g_loggedIn = true;
  g_loginArrived.notify_all();
}

// A plain test without the fixture, because it needs a profile restored from a phrase of its own.
// It then derives the same keys independently with KeyRing and compares them with what the backend
// hands out.
TEST(LocalCommunityKeys, ComeFromTheProfilesPhrase) {
  namespace fs = std::filesystem;
  const std::string phrase =
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
  // The process id keeps test runs that happen at the same time out of each other's directory.
  // Anything left there by an earlier run is removed before the start.
  const fs::path dir = fs::temp_directory_path() / ("veltrix-community-keys-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  local_backend_test::take(Logout());
  // The flag is cleared before the callback is registered; the other way round, an early signal
  // could be wiped out and the wait would run into its limit.
  g_loggedIn = false;
  SetSignalEventCallback(&onSignal);
  std::string init = json{{"dataDir", dir.string()}, {"logDir", (dir / "logs").string()}}.dump();
  local_backend_test::take(InitializeApplication(init.data()));
  std::string restore = json{{"rootDataDir", dir.string()},
                             {"kdfIterations", 4000},
                             {"displayName", ""},
                             {"password", "0x" + keykit::toHex(keykit::keccak256(std::string("pw")))},
                             {"mnemonic", phrase},
                             {"customizationColor", "primary"}}
                            .dump();
  // An empty error does not yet mean that the login is finished. That is announced by the signal
  // waited for below, and the community calls come after it.
  EXPECT_EQ(local_backend_test::take(RestoreAccountAndLogin(restore.data())), R"({"error":""})");
  {
    // The block ends the lock before the callback is taken away, since onSignal needs the same
    // lock. The wait checks the flag first, so a login that is already complete returns at once,
    // and it gives up after 30 seconds.
    std::unique_lock guard(g_loginLock);
    ASSERT_TRUE(g_loginArrived.wait_for(guard, std::chrono::seconds(30), [] { return g_loggedIn; }));
  }
  SetSignalEventCallback(nullptr);

  auto ring = keykit::KeyRing::fromPhrase(phrase);
  ASSERT_TRUE(ring);
  // The first community must use the key at index 0 and the second the key at index 1, so the loop
  // checks the starting index as well as the step.
  for (int i = 0; i < 2; ++i) {
    const auto key = ring->derive("m/43'/60'/1581'/2'/" + std::to_string(i));
    ASSERT_TRUE(key);
    // The second argument asks for the compressed form, which is the form the community id has.
    const auto compressed = keykit::publicKeyOf(key->privateKey, true);
    ASSERT_TRUE(compressed);
    const json made = result("zephelext_createCommunity", json::array({kCreate}));
    const std::string id = made["communities"][0]["id"];
    EXPECT_EQ(id, "0x" + keykit::toHex(*compressed)) << i;
    EXPECT_EQ(result("zephelext_exportCommunity", json::array({id})), "0x" + keykit::toHex(key->privateKey)) << i;
  }
  // The profile is closed before its directory is deleted, so that no open database is left
  // working on removed files.
  local_backend_test::take(Logout());
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A community named in a message search stands for all its channels, and only its.
TEST_F(LocalCommunities, AMessageSearchOfACommunityCoversItsChannels) {
  const json birds = create();
  const json fish = create("Fish");
  const std::string birdsId = birds["id"];
  const std::string general = birdsId + firstChannel(birds);
  const std::string news =
      result("zephelext_createCommunityChat", json::array({birdsId, channelSettings("news", "📰")}))["chats"][0]["id"];
  const std::string fishGeneral = fish["id"].get<std::string>() + firstChannel(fish);
  // The elements of the list must all have one type. That is why the id of the second community is
  // converted to a string here: as a JSON value it would give a different tuple.
  for (const auto& [chatId, communityId, text] :
       {std::tuple{general, birdsId, "Hello birds"}, std::tuple{news, birdsId, "news: HELLO"},
        std::tuple{fishGeneral, fish["id"].get<std::string>(), "hello fish"}})
    result("zephelext_sendChatMessage",
           json::array({{{"chatId", chatId}, {"text", text}, {"communityId", communityId}}}));
  // Sorts the texts, so the tests do not depend on the order of the search results. Capitals sort
  // before small letters, which puts "Hello birds" ahead of "hello fish" in the expected lists.
  const auto texts = [](const json& reply) {
    std::vector<std::string> found;
    for (const auto& m : reply["messages"]) found.push_back(m["text"]);
    std::sort(found.begin(), found.end());
    return found;
  };
  const char* method = "zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm";
  // The parameters are the communities, the single chats, the term and a flag. With the flag
  // false, "hello" also finds "Hello" and "HELLO". The text in the other community matches too but
  // must stay out.
  EXPECT_EQ(texts(result(method, json::array({json::array({birdsId}), json::array(), "hello", false}))),
            (std::vector<std::string>{"Hello birds", "news: HELLO"}));
  // A chat named on its own is added to the channels of the named community, so the two lists are
  // joined and do not narrow each other.
  EXPECT_EQ(texts(result(method, json::array({json::array({birdsId}), json::array({fishGeneral}), "hello", false}))),
            (std::vector<std::string>{"Hello birds", "hello fish", "news: HELLO"}));
  // An unknown community matches no channel and gives an empty result. It must neither be an error
  // nor turn into a search of all chats.
  EXPECT_TRUE(texts(result(method, json::array({json::array({"0x02none"}), json::array(), "hello", false}))).empty());
}

}  // namespace
