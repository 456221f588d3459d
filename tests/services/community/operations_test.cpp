// The community service's synchronous operations through the fake backend: the
// community as a whole, its channels and its categories; each request byte for
// byte, the events in order, and failures that end in a log line.
#include <gtest/gtest.h>

#include "records/chat/chat_event_args.h"
#include "records/communities/community_event_args.h"
#include "tests/services/community/community_fixture.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

// A community of two members, a category "cat" with channels at 0 and 1 and two
// channels without category at 0 and 4.
const char* kCommunity = R"({"id":"0xc","name":"Club","members":{"0xm1":{},"0xm2":{}},
  "categories":{"a":{"category_id":"cat","name":"Cat","position":0},"b":{"category_id":"cat2","name":"Two","position":1}},
  "chats":{"k1":{"id":"k1","position":0,"categoryId":"cat"},"k2":{"id":"k2","position":1,"categoryId":"cat"},
           "f1":{"id":"f1","position":4},"f2":{"id":"f2","position":0}}})";

// Every test starts from kCommunity stored under "0xc" and drives the service directly. The
// backend's replies are scripted before each call, the requests it got are read back with
// paramsOf, and the events named in record() pile up in seen in the order they arrive.
class CommunityOperations : public CommunityServiceTest {
 protected:
  // The base set-up runs first and the community is stored after it, so a test body finds two
  // members, two categories and four channels in place.
  void SetUp() override {
    CommunityServiceTest::SetUp();
    storeCommunity(kCommunity);
  }
  // Reads the store anew on each call, so a check made after an operation sees its result. The
  // returned reference lives as long as held does, and the next call replaces held, so don't keep
  // a reference from one call across another. The community must be stored, as the pointer is
  // dereferenced without a check.
  const CommunityDto& community() { return *(held = service->getCommunityById("0xc")); }
  // Owns the record community() returned last. Without it the shared pointer would be a temporary,
  // and the reference could outlive the record.
  std::shared_ptr<const CommunityDto> held;
};

// One successful edit is checked from request to store, then four more that must change nothing.
// The reply drops "0xm2" and brings settings, so the member event, the stored name and the
// settings can all be checked from a single call.
TEST_F(CommunityOperations, EditingTheCommunity) {
  // The order of the names here means nothing; seen holds the order of arrival, which is the
  // reverse of this list.
  record({"communityEdited", "communityMemberStatusChanged"});
  // The settings come in a list of their own beside the communities and are matched by
  // communityId; the edited record itself carries none.
  fake_backend::scriptOnce("zephelext_editCommunity",
                           R"({"communities":[{"id":"0xc","name":"New","members":{"0xm1":{}}}],
                               "communitiesSettings":[{"communityId":"0xc","historyArchiveSupportEnabled":true}]})");
  // The logo's rectangle is sent as two corners in whole numbers, and the sum is taken before the
  // fraction is cut: 10.7 + 100.6 = 111.3 gives imageBx 111, where cutting first would give 110.
  // The lower edge is 20 + 50 = 70. The banner instead keeps x, y, width and height.
  service->editCommunity("0xc", "New", "d", "i", "o", 1, "#fff", "",
                         R"({"imagePath":"file:///tmp/my%20logo.png","cropRect":{"x":10.7,"y":20,"width":100.6,"height":50}})",
                         R"({"imagePath":"file:///tmp/b.png","cropRect":{"x":1,"y":2,"width":3,"height":4}})", true, false);
  // The file URLs have become plain paths with "%20" decoded to a space, and the empty tags text
  // has become an empty array. The key order counts too, since the whole request is compared as
  // text.
  EXPECT_EQ(paramsOf("zephelext_editCommunity").at(0),
            R"([{"CommunityID":"0xc","membership":1,"name":"New","description":"d","introMessage":"i","outroMessage":"o",)"
            R"("ensOnly":false,"color":"#fff","tags":[],"image":"/tmp/my logo.png","imageAx":10,"imageAy":20,"imageBx":111,)"
            R"("imageBy":70,"banner":{"imagePath":"/tmp/b.png","x":1,"y":2,"width":3,"height":4},)"
            R"("historyArchiveSupportEnabled":true,"pinMessageAllMembersEnabled":false}])");
  // The member who went is announced before the edit.
  EXPECT_EQ(seen, (std::vector<std::string>{"communityMemberStatusChanged", "communityEdited"}));
  EXPECT_EQ(community().name, "New");
  // kCommunity holds no settings, so this value can only have come from the reply's
  // communitiesSettings.
  EXPECT_TRUE(community().settings.historyArchiveSupportEnabled);

  // A null result: nothing; malformed images or a reply without settings: a log line.
  seen.clear();
  // A null result is taken as "nothing to do", so this call must leave neither an event nor an
  // error line behind.
  fake_backend::scriptOnce("zephelext_editCommunity", "null");
  const std::string image = R"({"imagePath":"/a","cropRect":{"x":0,"y":0,"width":1,"height":1}})";
  service->editCommunity("0xc", "n", "", "", "", 1, "", "[]", image, image, false, false);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(logged("Error editing community"));
  // This reply serves only the next call. The two edits after it need none, because an image
  // without cropRect and an unclosed tags array fail while the request is still being built.
  fake_backend::scriptOnce("zephelext_editCommunity", R"({"communities":[{"id":"0xc"}]})");
  service->editCommunity("0xc", "n", "", "", "", 1, "", "[]", image, image, false, false);
  service->editCommunity("0xc", "n", "", "", "", 1, "", "[]", R"({"imagePath":"/a"})", image, false, false);
  service->editCommunity("0xc", "n", "", "", "", 1, "", "[", image, image, false, false);
  EXPECT_TRUE(seen.empty());
  // One line each for the reply without settings, the image without cropRect and the broken tags.
  // The null reply before them added none.
  EXPECT_EQ(loggedCount("Error editing community"), 3u);
  // Five edits were made in this test but three were sent: the first one, the null one and the one
  // whose reply lacks settings. Malformed input never reaches the backend.
  EXPECT_EQ(fake_backend::requests("zephelext_editCommunity").size(), 3u);
}

// Whatever reply replaces the stored community, a changed member list is announced
// once, after it is stored, with the whole new list; an unchanged one is not.
TEST_F(CommunityOperations, AReplyThatChangesTheMembersAnnouncesTheNewList) {
  // One inner list for each event, so the comparison below catches a missing or doubled event as
  // well as a wrong list.
  std::vector<std::vector<std::string>> announced;
  record({"communityMembersChanged"});
  onEvent = [&](const std::string&, const Args& args) {
    // The cast to a reference throws if the event carries another type, so a wrong argument class
    // fails the test instead of being misread.
    const auto& changed = dynamic_cast<const CommunityMembersArgs&>(args);
    EXPECT_EQ(changed.communityId, "0xc");
    std::vector<std::string> ids;
    for (const auto& member : changed.members) ids.push_back(member.id);
    announced.push_back(ids);
    // Handlers read the stored community already changed.
    EXPECT_EQ(service->getCommunityById("0xc")->members.size(), ids.size());
  };
  // The rows build on each other, since each reply is compared with what the row before left
  // stored. From two members the first row goes to "0xm1", the second repeats that and must stay
  // silent, the third adds "0xm3". The last keeps both ids and changes only a role, which still
  // counts as a change. Reordering the rows would change what is expected.
  const struct {
    const char* label;
    const char* members;
    std::vector<std::vector<std::string>> expected;
  } cases[] = {
      {"one member went", R"({"0xm1":{}})", {{"0xm1"}}},
      {"the same members", R"({"0xm1":{}})", {}},
      {"a member came", R"({"0xm1":{},"0xm3":{}})", {{"0xm1", "0xm3"}}},
      {"a member's role changed", R"({"0xm1":{"roles":[4]},"0xm3":{}})", {{"0xm1", "0xm3"}}},
  };
  for (const auto& c : cases) {
    // Emptied for each row, so the expectation covers this row's events alone while the stored
    // community carries over.
    announced.clear();
    fake_backend::scriptOnce("zephelext_editCommunity",
                             std::string(R"({"communities":[{"id":"0xc","name":"Club","members":)") + c.members +
                                 R"(}],"communitiesSettings":[{"communityId":"0xc"}]})");
    // An empty path with a zero rectangle is still well formed, so the edit passes the image step
    // and gets as far as the reply, which is what matters here.
    const std::string image = R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})";
    service->editCommunity("0xc", "Club", "", "", "", 1, "", "[]", image, image, false, false);
    EXPECT_EQ(announced, c.expected) << c.label;
  }
}

// Follows a new community into both services: the returned record, the events for its channels and
// for itself, and the channels as the chat service then holds them.
TEST_F(CommunityOperations, CreatingACommunityStoresItAndItsChannels) {
  record({"communityCreated", "chatAddedOrUpdated"});
  // The backend names the channels "a" and "b" without their community. They are stored under the
  // community's id followed by their own, so "b" becomes "0xnb".
  fake_backend::scriptOnce("zephelext_createCommunity",
                           R"({"communities":[{"id":"0xn","name":"Fresh","chats":{"a":{"id":"a"},"b":{"id":"b"}}}],
                               "communitiesSettings":[{"communityId":"0xn"}]})");
  const auto created = service->createCommunity("Fresh", "", "", "", 1, "#000", "", "file:///tmp/l.png", 0, 0, 5, 5,
                                                false, true, R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})");
  // Must stop the test if nothing was created, since the next line dereferences the result.
  ASSERT_TRUE(created);
  EXPECT_EQ(created->id, "0xn");
  // One event for each of the two channels, and both before the community's own, so whoever hears
  // communityCreated has already been told of its channels.
  EXPECT_EQ(seen, (std::vector<std::string>{"chatAddedOrUpdated", "chatAddedOrUpdated", "communityCreated"}));
  EXPECT_EQ(chatService->getChatById("0xnb").communityId, "0xn");
  EXPECT_NE(paramsOf("zephelext_createCommunity").at(0).find(R"("tags":[],"image":"/tmp/l.png")"), std::string::npos);
}

// Covers three kinds of answer: an export that gives a text or an empty one, a share that gives an
// empty text on success and an error text otherwise, and mutes that answer only through events and
// the log.
TEST_F(CommunityOperations, ExportShareAndMutes) {
  fake_backend::scriptOnce("zephelext_exportCommunity", R"("0xsecretkey")");
  EXPECT_EQ(service->exportCommunity("0xc"), "0xsecretkey");
  EXPECT_EQ(paramsOf("zephelext_exportCommunity").at(0), R"(["0xc"])");
  // A result that is not a text gives an empty key, just as a failed call does; the caller can't
  // tell the two apart from the return value.
  fake_backend::scriptOnce("zephelext_exportCommunity", "7");
  EXPECT_EQ(service->exportCommunity("0xc"), "");
  fake_backend::scriptError("zephelext_exportCommunity", -32000, "no");
  EXPECT_EQ(service->exportCommunity("0xc"), "");
  // Checked after the success and both failures: the exported key goes to the caller but must not
  // show up in the log.
  EXPECT_FALSE(logged("0xsecretkey"));

  fake_backend::scriptOnce("zephelext_shareCommunity", "{}");
  // An entry that isn't a text is neither dropped nor refused: the number 2 goes out as "", so the
  // list sent has the same length as the one given.
  EXPECT_EQ(service->shareCommunityToUsers("0xc", R"(["0x1",2])", "come"), "");
  EXPECT_EQ(paramsOf("zephelext_shareCommunity").at(0), R"([{"communityId":"0xc","users":["0x1",""],"inviteMessage":"come"}])");
  // The keys must form an array. An object is turned down before any request is made, which the
  // count of requests below confirms.
  EXPECT_EQ(service->shareCommunityToUsers("0xc", R"({"a":1})", ""), "Error sharing community: the public keys are not a JSON array");
  fake_backend::scriptError("zephelext_shareCommunity", -32000, "nope");
  // rfind with position 0 tests only the beginning of the text, so the backend's own wording may
  // follow the prefix.
  EXPECT_EQ(service->shareCommunityToUsers("0xc", "[]", "").rfind("Error sharing community: ", 0), 0u);
  // Three shares, two requests: the first and the one the backend refused. The object in between
  // was never sent.
  EXPECT_EQ(fake_backend::requests("zephelext_shareCommunity").size(), 2u);

  record({"categoryMuted", "categoryUnmuted", "communityMuted"});
  // A null result means success for all three calls, in contrast to some category operations
  // below, where it is logged as an error.
  fake_backend::script("zephelext_muteCommunityCategory", "null");
  fake_backend::script("zephelext_unmuteCommunityCategory", "null");
  fake_backend::script("zephelext_setCommunityMuted", "null");
  service->muteCategory("0xc", "cat", 2);
  service->unmuteCategory("0xc", "cat");
  service->setCommunityMuted("0xc", 1);
  // Muting a category sends one object with the type, while unmuting sends the two ids as plain
  // positional parameters.
  EXPECT_EQ(paramsOf("zephelext_muteCommunityCategory").at(0), R"([{"communityId":"0xc","categoryId":"cat","mutedType":2}])");
  EXPECT_EQ(paramsOf("zephelext_unmuteCommunityCategory").at(0), R"(["0xc","cat"])");
  EXPECT_EQ(paramsOf("zephelext_setCommunityMuted").at(0), R"([{"communityId":"0xc","mutedType":1}])");
  EXPECT_EQ(seen, (std::vector<std::string>{"categoryMuted", "categoryUnmuted", "communityMuted"}));
  EXPECT_TRUE(community().muted);
  // From here on muting the category fails; the count of three events shows that no categoryMuted
  // goes out for a refused call.
  fake_backend::scriptError("zephelext_muteCommunityCategory", -32000, "no");
  service->muteCategory("0xc", "cat", 2);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(logged("Error muting category"));
}

// A new channel gets the highest position among the channels of its own category plus one. The
// channels without category stand at 0 and 4, so the next is 5; those of "cat" at 0 and 1 play no
// part.
TEST_F(CommunityOperations, CreatingAChannelPutsItAfterTheLastOfItsCategory) {
  record({"communityChannelCreated"});
  std::vector<ChatDto> created;
  // The unchecked cast is good only as long as communityChannelCreated is the single event
  // recorded in this test.
  onEvent = [&](const std::string&, const Args& args) { created.push_back(static_cast<const CommunityChannelArgs&>(args).chat); };
  // Neither channel in the reply has a position, so the service has to work one out. Two channels
  // in one reply show how it treats them together.
  fake_backend::scriptOnce("zephelext_createCommunityChat", R"({"chats":[{"id":"new1"},{"id":"new2"}]})");
  // No category is given and it is sent as "". The position is not part of the request, and the
  // access of 1 is not an argument of this call but is put in by the service.
  service->createCommunityChannel("0xc", "general", "talk", "x", "#f00", "", true, false);
  EXPECT_EQ(paramsOf("zephelext_createCommunityChat").at(0),
            R"(["0xc",{"permissions":{"access":1},"identity":{"display_name":"general","description":"talk","emoji":"x",)"
            R"("color":"#f00"},"category_id":"","viewers_can_post_reactions":true,"hide_if_permissions_not_met":false}])");
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].id, "0xcnew1");
  EXPECT_EQ(created[0].position, 5);
  // Also 5 and not 6: the first channel of the same reply is not counted when the second is
  // placed.
  EXPECT_EQ(created[1].position, 5);
  // The reply gives the channels no members, and they then share the stored community's list
  // instead of holding one of their own.
  EXPECT_TRUE(created[0].members.sharesWith(community().members));
  // New channels are appended in the order of the reply, so the second one is last.
  EXPECT_EQ(community().chats.back().id, "0xcnew2");
  // The chat service must hold the computed position too, not the reply's record without one.
  EXPECT_EQ(chatService->getChatById("0xcnew1").position, 5);

  fake_backend::scriptOnce("zephelext_createCommunityChat", R"({"chats":[{"id":"n3"}]})");
  // No stored channel belongs to this category, so there is no highest position to go on from and
  // the numbering starts at 0.
  service->createCommunityChannel("0xc", "x", "", "", "", "empty-category", true, true);
  EXPECT_EQ(created.back().position, 0);

  // A null result leaves two log lines, a general one and one naming the community, and no event.
  // The total stays at three channels: two from the first reply and one from the second.
  fake_backend::scriptOnce("zephelext_createCommunityChat", "null");
  service->createCommunityChannel("0xc", "x", "", "", "", "", true, true);
  EXPECT_TRUE(logged("response is invalid"));
  EXPECT_TRUE(logged("createCommunityChannel; there is no `chats` key in the response for community id: 0xc"));
  EXPECT_EQ(created.size(), 3u);
}

// The service knows a channel by the community's id plus the channel's own, but the backend's edit
// call wants the latter alone. So "0xcf1" goes out as "f1", and the reply's "f1" is found again as
// "0xcf1" in the store.
TEST_F(CommunityOperations, EditingAChannelSendsItsOwnId) {
  record({"communityChannelEdited"});
  fake_backend::script("zephelext_editCommunityChat", R"({"chats":[{"id":"f1","name":"renamed","position":4}]})");
  service->editCommunityChannel("0xc", "0xcf1", "renamed", "", "", "", "", 4, false, true);
  EXPECT_EQ(paramsOf("zephelext_editCommunityChat").at(0),
            R"(["0xc","f1",{"permissions":{"access":1},"identity":{"display_name":"renamed","description":"","emoji":"",)"
            R"("color":""},"category_id":"","position":4,"viewers_can_post_reactions":false,"hide_if_permissions_not_met":true}])");
  EXPECT_EQ(seen.size(), 1u);
  const auto index = std::find_if(community().chats.begin(), community().chats.end(),
                                  [](const ChatDto& chat) { return chat.id == "0xcf1"; });
  EXPECT_EQ(index->name, "renamed");
  // An id that doesn't begin with the community's has nothing to strip and goes out unchanged. The
  // scripted reply still speaks of "f1", and it is the reply that is announced.
  service->editCommunityChannel("0xc", "other", "r", "", "", "", "", 0, false, true);
  // The first 15 characters take in both ids and the comma after them; the rest of the request is
  // covered by the full comparison above.
  EXPECT_EQ(paramsOf("zephelext_editCommunityChat").at(1).substr(0, 15), R"(["0xc","other",)");
  fake_backend::scriptError("zephelext_editCommunityChat", -32000, "denied");
  service->editCommunityChannel("0xc", "0xcf1", "r", "", "", "", "", 0, false, true);
  EXPECT_TRUE(logged("Error editing community channel"));
  // One event from each of the two answered edits; the denied one adds none.
  EXPECT_EQ(seen.size(), 2u);
}

// The reply brings only changes, not a whole community. The service has to merge them into the
// stored one: add the category, move the channels it knows, and leave the rest as it was.
TEST_F(CommunityOperations, CreatingACategoryRegroupsItsChannels) {
  record({"communityCategoryCreated", "communityCategoryReordered", "communityCategoryNameEdited"});
  CategoryChangeArgs createdArgs;
  onEvent = [&](const std::string& name, const Args& args) {
    if (name == "communityCategoryCreated") createdArgs = static_cast<const CategoryChangeArgs&>(args);
  };
  // Two traps are built into this reply: "gone" is a channel the community doesn't hold, and "cat"
  // comes with position 2 although it is stored at 0.
  fake_backend::scriptOnce("zephelext_createCommunityCategory", R"({"communityChanges":[{
      "community":{"id":"0xc","categories":{"a":{"category_id":"cat","name":"Cat","position":2}}},
      "chatsModified":{"f1":{"CategoryModified":"new","PositionModified":0},"f2":{"CategoryModified":"new","PositionModified":1},
                       "gone":{"CategoryModified":"new","PositionModified":2}},
      "categoriesAdded":{"x":{"category_id":"new","name":"New","position":2}}}]})");
  // Here the channel ids go to the backend whole, with the community's id in front, unlike in the
  // edit of a single channel.
  service->createCommunityCategory("0xc", "New", {"0xcf1", "0xcf2"});
  EXPECT_EQ(paramsOf("zephelext_createCommunityCategory").at(0),
            R"([{"communityId":"0xc","categoryName":"New","chatIds":["0xcf1","0xcf2"]}])");
  // The reordering is told before the creation. communityCategoryNameEdited is recorded only to
  // show that it stays away, as "Cat" comes back under the same name.
  EXPECT_EQ(seen, (std::vector<std::string>{"communityCategoryReordered", "communityCategoryCreated"}));
  EXPECT_EQ(createdArgs.category.id, "new");
  // Three channels were reported as modified but only two are passed on, because "gone" is
  // skipped. The test must stop here on another size, since index 1 is read next.
  ASSERT_EQ(createdArgs.chats.size(), 2u);
  // The chat service knew neither channel: records with empty ids that carry the move.
  EXPECT_EQ(createdArgs.chats[1].position, 1);
  EXPECT_EQ(createdArgs.chats[1].categoryId, "new");
  // The added category goes to the end of the stored list.
  EXPECT_EQ(community().categories.back().id, "new");
  EXPECT_EQ(community().categories.front().position, 0);  // the stored categories keep theirs
  for (const auto& chat : community().chats)
    if (chat.id == "0xcf2") EXPECT_EQ(chat.categoryId, "new");

  // A null result does nothing and logs nothing; a reply without changes is logged.
  seen.clear();
  fake_backend::scriptOnce("zephelext_createCommunityCategory", "null");
  service->createCommunityCategory("0xc", "N", std::vector<std::string>{});
  fake_backend::scriptOnce("zephelext_createCommunityCategory", "{}");
  service->createCommunityCategory("0xc", "N", std::vector<std::string>{});
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(loggedCount("Error creating community category"), 1u);

}

// Three operations in a row on one community, each with its own way of using the reply: the edit
// compares names, the deletion replaces the channels, the reordering takes over nothing but the
// categories.
TEST_F(CommunityOperations, EditingDeletingAndReorderingCategories) {
  // The member event is recorded so that a stray one would show up in seen. The first two replies
  // therefore repeat both stored members, as a list without them would count as a change.
  record({"communityCategoryEdited", "communityCategoryNameEdited", "communityCategoryDeleted", "communityCategoryReordered",
          "communityMemberStatusChanged"});
  // The same move is told twice, as a list of changes and as the whole community. Both categories
  // are in the second part, but only "cat" has a new name.
  fake_backend::scriptOnce("zephelext_editCommunityCategory", R"({
      "communityChanges":[{"chatsModified":{"f1":{"CategoryModified":"","PositionModified":3}},
                           "categoriesModified":{"a":{"category_id":"cat","name":"Renamed","position":0}}}],
      "communities":[{"id":"0xc","members":{"0xm1":{},"0xm2":{}},
                      "categories":{"a":{"category_id":"cat","name":"Renamed","position":0},"b":{"category_id":"cat2","name":"Two","position":1}},
                      "chats":{"f1":{"id":"f1","position":3}}}]})");
  service->editCommunityCategory("0xc", "cat", "Renamed", std::vector<std::string>{});
  EXPECT_EQ(paramsOf("zephelext_editCommunityCategory").at(0),
            R"([{"communityId":"0xc","categoryId":"cat","categoryName":"Renamed","chatIds":[]}])");
  // One name event, for "Cat" becoming "Renamed"; "Two" is unchanged and gives none. It goes out
  // before the event for the edit as a whole.
  EXPECT_EQ(seen, (std::vector<std::string>{"communityCategoryNameEdited", "communityCategoryEdited"}));
  EXPECT_EQ(community().categories.front().name, "Renamed");

  seen.clear();
  CategoryChangeArgs deleted;
  // Events other than the deletion are recorded as well, so the name has to be checked before the
  // cast.
  onEvent = [&](const std::string& name, const Args& args) {
    if (name == "communityCategoryDeleted") deleted = static_cast<const CategoryChangeArgs&>(args);
  };
  fake_backend::scriptOnce("zephelext_deleteCommunityCategory",
                           R"({"communities":[{"id":"0xc","members":{"0xm1":{},"0xm2":{}},"chats":{"k1":{"id":"k1"}}}]})");
  service->deleteCommunityCategory("0xc", "cat2");
  EXPECT_EQ(paramsOf("zephelext_deleteCommunityCategory").at(0), R"([{"communityId":"0xc","categoryId":"cat2"}])");
  EXPECT_EQ(seen, std::vector<std::string>{"communityCategoryDeleted"});
  EXPECT_EQ(deleted.category.id, "cat2");
  // The event carries the id that was asked for and nothing more of the category, even though the
  // store knew it as "Two".
  EXPECT_EQ(deleted.category.name, "");
  // The channels in the event are those of the community in the reply, here "k1" alone, and the
  // store below holds the same single one.
  ASSERT_EQ(deleted.chats.size(), 1u);
  EXPECT_EQ(community().chats.size(), 1u);

  seen.clear();
  // The deletion left one channel behind. Storing the community again brings back all four, which
  // the check after the reordering relies on.
  storeCommunity(kCommunity);
  fake_backend::scriptOnce("zephelext_reorderCommunityCategories",
                           R"({"communities":[{"id":"0xc","categories":{"b":{"category_id":"cat2","position":0},"a":{"category_id":"cat","position":1}}}]})");
  // The name is already recorded above. Recording it again adds a second listener next to the
  // first, so every reordering event is entered in seen twice.
  record({"communityCategoryReordered"});
  service->reorderCommunityCategories("0xc", "cat2", 0);
  EXPECT_EQ(paramsOf("zephelext_reorderCommunityCategories").at(0),
            R"([{"communityId":"0xc","categoryId":"cat2","position":0}])");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "communityCategoryReordered"), 4);  // two listeners, two categories
  // "cat2" moved from position 1 to 0 and now stands first in the stored list.
  EXPECT_EQ(community().categories.front().id, "cat2");
  EXPECT_EQ(community().chats.size(), 4u);  // nothing else of the community changes

  // For reordering and deleting, a null result is an error and is logged, while creating a
  // category passes over it in silence.
  fake_backend::scriptOnce("zephelext_reorderCommunityCategories", "null");
  service->reorderCommunityCategories("0xc", "cat2", 0);
  fake_backend::scriptOnce("zephelext_deleteCommunityCategory", "null");
  service->deleteCommunityCategory("0xc", "cat2");
  EXPECT_TRUE(logged("Error reordering category channel"));
  EXPECT_TRUE(logged("Error deleting community category"));
}

// An empty category id selects the channels without category. They come by position and not in
// stored order: "f1" at 4 is listed first in kCommunity, yet "f2" at 0 is returned first.
TEST_F(CommunityOperations, ChannelsOfACategoryByPosition) {
  const auto free = service->getChatsInCategory("0xc", "");
  ASSERT_EQ(free.size(), 2u);
  EXPECT_EQ(free[0].id, "0xcf2");
  EXPECT_EQ(free[1].id, "0xcf1");
  // An unknown community gives an empty list and a log line, not an exception.
  EXPECT_TRUE(service->getChatsInCategory("0xnone", "").empty());
  const auto lines = linesWith("trying to get community chats for an unexisting community id");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("communityId="), std::string::npos) << "the line names no community: " << lines[0];
}

// Leaving first stores and announces the reply's community and then tells that it was left, so
// listeners get communityUpdated with the new record before communityLeft. A null result ends in a
// log line.
TEST_F(CommunityOperations, LeavingTheCommunity) {
  record({"communityUpdated", "communityLeft"});
  fake_backend::scriptOnce("zephelext_leaveCommunity", R"({"communities":[{"id":"0xc","joined":false}]})");
  service->leaveCommunity("0xc");
  EXPECT_EQ(paramsOf("zephelext_leaveCommunity").at(0), R"(["0xc"])");
  EXPECT_EQ(seen, (std::vector<std::string>{"communityUpdated", "communityLeft"}));
  fake_backend::scriptOnce("zephelext_leaveCommunity", "null");
  service->leaveCommunity("0xc");
  EXPECT_TRUE(logged("result is nil"));
}

}  // namespace

namespace {

// One call serves both creating and editing: the permission's id decides which backend method is
// used and which event reports a failure.
TEST_F(CommunityOperations, SavingAndDeletingTokenPermissions) {
  record({"communityTokenPermissionCreationOrUpdateSucceeded", "communityTokenPermissionCreationFailed",
          "communityTokenPermissionUpdateFailed", "communityTokenPermissionDeletionFailed"});
  CommunityTokenPermissionDto permission;
  permission.type = 1;
  permission.chatIds = {"0xck1"};
  // Parsing into ordered_json keeps chain 10 before chain 1, where a sorted map would turn them
  // round. The addresses are put in lower case on the way, "0xB" becoming "0xb".
  permission.tokenCriteria.push_back(toTokenCriteriaDto(
      Json::parse(R"({"type":1,"symbol":"SNT","amount":"1","decimals":18,"contract_addresses":{"10":"0xB","1":"0xA"}})")));
  // An empty object is a result, and that is enough for success; the service doesn't look for
  // content in it.
  fake_backend::scriptOnce("zephelext_createCommunityTokenPermission", "{}");
  service->createOrEditCommunityTokenPermission("0xc", permission);
  // The chains go back in the order the backend gave them.
  EXPECT_EQ(paramsOf("zephelext_createCommunityTokenPermission").at(0),
            R"([{"communityId":"0xc","type":1,"tokenCriteria":[{"contract_addresses":{"10":"0xb","1":"0xa"},"type":1,)"
            R"("symbol":"SNT","name":"","amount":"1","decimals":18,"tokenIds":[],"ens_pattern":"","amountInWei":""}],)"
            R"("chat_ids":["0xck1"],"isPrivate":false}])");
  // With an id set, the same permission goes to the edit method, and permissionId joins the
  // request right after communityId.
  permission.id = "p1";
  fake_backend::scriptOnce("zephelext_editCommunityTokenPermission", "null");
  service->createOrEditCommunityTokenPermission("0xc", permission);
  EXPECT_EQ(paramsOf("zephelext_editCommunityTokenPermission").at(0).substr(0, 42),
            R"([{"communityId":"0xc","permissionId":"p1",)");
  EXPECT_TRUE(logged("No result returned from create/edit community token permission"));
  // The null result of the second call is told as a failed update, not as a failed creation,
  // because the permission had an id.
  EXPECT_EQ(seen, (std::vector<std::string>{"communityTokenPermissionCreationOrUpdateSucceeded",
                                            "communityTokenPermissionUpdateFailed"}));
}

// A reply without result is a deletion the backend did not make, which the section is
// told of; a failed call is only logged.
TEST_F(CommunityOperations, ADeletionWithoutResultIsReportedAndAFailedCallOnlyLogged) {
  const struct {
    const char* label;
    const char* result;  // nullptr: the call fails
    bool reported;
    bool logged;
  } cases[] = {
      {"a result", "{}", false, false},
      {"a null result", "null", true, false},
      {"a failed call", nullptr, false, true},
  };
  record({"communityTokenPermissionDeletionFailed"});
  std::string failedId;
  onEvent = [&](const std::string&, const Args& args) {
    const auto& failed = static_cast<const CommunityTokenPermissionArgs&>(args);
    failedId = failed.communityId + "/" + failed.tokenPermission.id;
  };
  for (const auto& c : cases) {
    // Both the captured id and the log start empty in each row; otherwise a report from the row
    // before could pass for this one's.
    failedId.clear();
    clearConsole();
    if (c.result)
      fake_backend::scriptOnce("zephelext_deleteCommunityTokenPermission", c.result);
    else
      fake_backend::scriptError("zephelext_deleteCommunityTokenPermission", -32000, "no");
    service->deleteCommunityTokenPermission("0xc", "p1");
    EXPECT_EQ(paramsOf("zephelext_deleteCommunityTokenPermission").at(0),
              R"([{"communityId":"0xc","permissionId":"p1"}])")
        << c.label;
    // The null reply names no permission, so the ids in the event are those of the request.
    EXPECT_EQ(failedId, c.reported ? "0xc/p1" : "") << c.label;
    EXPECT_EQ(logged("Error deleting community token permission"), c.logged) << c.label;
  }
}

}  // namespace

namespace {

// Muting takes the types 1 to 6 as muted and 7 as unmuted. The backend hears of every
// type and community; a type outside them, or a community the table does not hold, then
// changes nothing and is logged.
TEST_F(CommunityOperations, MuteTypesAndUnknownCommunitiesChangeNothingAfterTheBackendIsAsked) {
  // A refused type or community shows in three places at once: no event, one more error line, and
  // an unchanged muted flag. The request is still sent each time.
  record({"communityMuted"});
  fake_backend::script("zephelext_setCommunityMuted", "null");
  // The rows share one community. After 7 has unmuted it, 6 mutes it again, so the refused rows
  // that follow must find it still muted. The last row asks for another community, and its
  // mutedAfter still speaks of "0xc".
  const struct {
    const char* communityId;
    std::int64_t mutedType;
    const char* sent;
    bool refused;
    bool mutedAfter;
  } cases[] = {
      {"0xc", 1, R"([{"communityId":"0xc","mutedType":1}])", false, true},
      {"0xc", 7, R"([{"communityId":"0xc","mutedType":7}])", false, false},
      {"0xc", 6, R"([{"communityId":"0xc","mutedType":6}])", false, true},
      {"0xc", 0, R"([{"communityId":"0xc","mutedType":0}])", true, true},
      {"0xc", 8, R"([{"communityId":"0xc","mutedType":8}])", true, true},
      {"0xc", -1, R"([{"communityId":"0xc","mutedType":-1}])", true, true},
      {"0xunknown", 7, R"([{"communityId":"0xunknown","mutedType":7}])", true, true},
  };
  for (const auto& c : cases) {
    // Requests, events and log lines add up over all rows, so each row takes the counts first and
    // checks only the difference.
    const std::size_t sentBefore = paramsOf("zephelext_setCommunityMuted").size();
    const std::size_t seenBefore = seen.size();
    const std::size_t failuresBefore = loggedCount("Error setting community un/muted");
    service->setCommunityMuted(c.communityId, c.mutedType);
    const auto sent = paramsOf("zephelext_setCommunityMuted");
    // Stops the test if the call sent nothing, since the last entry would then belong to an
    // earlier row.
    ASSERT_EQ(sent.size(), sentBefore + 1) << c.communityId << " " << c.mutedType;
    EXPECT_EQ(sent.back(), c.sent);
    EXPECT_EQ(seen.size(), seenBefore + (c.refused ? 0 : 1)) << c.mutedType;
    EXPECT_EQ(loggedCount("Error setting community un/muted"), failuresBefore + (c.refused ? 1 : 0)) << c.mutedType;
    EXPECT_EQ(community().muted, c.mutedAfter) << c.communityId << " " << c.mutedType;
  }
}

// A channel is removed for an empty answer too; deleting one of a community the table
// does not hold asks the backend, then fails and tells nothing.
TEST_F(CommunityOperations, DeletingAChannelOnAnEmptyAnswerAndOfAnUnknownCommunity) {
  record({"communityChannelDeleted"});
  fake_backend::script("zephelext_deleteCommunityChat", "null");
  // The channel's id is sent as it was given, with the community's in front; only the edit takes
  // that off.
  service->deleteCommunityChat("0xc", "0xck1");
  EXPECT_EQ(paramsOf("zephelext_deleteCommunityChat"), std::vector<std::string>{R"(["0xc","0xck1"])"});
  // The empty answer is logged, but the removal goes on: the event is sent, and of four channels
  // three are left with "k2" now first.
  EXPECT_TRUE(logged("response is invalid"));
  EXPECT_EQ(seen, std::vector<std::string>{"communityChannelDeleted"});
  ASSERT_EQ(community().chats.size(), 3u);
  EXPECT_EQ(community().chats[0].id, "0xck2");

  service->deleteCommunityChat("0xunknown", "0xunknownk1");
  EXPECT_EQ(paramsOf("zephelext_deleteCommunityChat"),
            (std::vector<std::string>{R"(["0xc","0xck1"])", R"(["0xunknown","0xunknownk1"])"}));
  // Still the one event from the first deletion; the unknown community added a request and a log
  // line only.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(logged("Error deleting community channel"));
}

// The answer is false both for an unknown community and for a known one without a request of the
// user. Only the log tells them apart, which is why the count must stay at one after the second
// question.
TEST_F(CommunityOperations, AskingWhetherTheUsersRequestIsPendingForAnUnknownCommunityIsLogged) {
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xunknown"));
  EXPECT_EQ(loggedCount("IsMyCommunityRequestPending failed: unknown community"), 1u);
  EXPECT_FALSE(service->isMyCommunityRequestPending("0xc"));
  EXPECT_EQ(loggedCount("IsMyCommunityRequestPending failed: unknown community"), 1u);
}

}  // namespace
