// Whole communities pushed with the backend's "messages.new", from the fake backend's
// signal thread through the signals manager: the stored record is replaced and each
// difference against it is announced, in a fixed order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/chat/chat_event_args.h"
#include "records/communities/community_event_args.h"
#include "services/signals/signals_manager.h"
#include "tests/services/community/community_fixture.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_events.h"
#include "records/signals/signal_events.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;
using List = std::vector<std::string>;

// A community the user owns: two categories, two channels (one without a category),
// an owner and a member, one token permission and one community token.
Json baseCommunity() {
  // Channels go by a short id here ("g", "r"), while "chat_ids" and the signal's "removedChats"
  // name a channel by community id plus short id: "0xc" and "g" make "0xcg". Role 1 is the
  // owner's, for the user through "memberRole" and for "0xowner" through "roles". Tests start from
  // a fresh copy, so a change made in one does not reach another.
  return Json::parse(R"({"id":"0xc","name":"Climbers","memberRole":1,"joined":true,"isMember":true,
    "members":{"0xowner":{"roles":[1]},"0xm":{}},
    "categories":{"k1":{"category_id":"k1","name":"One","position":0},
                  "k2":{"category_id":"k2","name":"Two","position":1}},
    "chats":{"g":{"id":"g","name":"general","position":0,"categoryId":"k1"},
             "r":{"id":"r","name":"random","position":1}},
    "tokenPermissions":{"p1":{"id":"p1","type":1,"chat_ids":["0xcg"],
      "token_criteria":[{"symbol":"ABC","amount":"1","decimals":18,"tokenIds":["1"],"amountInWei":"1"}]}},
    "communityTokensMetadata":[{"symbol":"ABC","name":"Abc"}]})");
}

// Each test starts with an empty community table and gets its records through push(). The events
// named in SetUp() are turned into short text by describe() and gathered in m_details in the order
// they came, so a test compares one list for both content and order.
class CommunityReconcile : public CommunityServiceTest {
 protected:
  void SetUp() override {
    CommunityServiceTest::SetUp();
    // From here on the fake backend's signals go to m_manager, which passes them on through the
    // shared events object. TearDown() undoes it.
    connectSignalIntake(&m_manager);
    fake_backend::script("zephelext_communityTags", "[]");
    // No communities come from the start-up load, so the first push of an id is seen as a new
    // community and the second as an update of a known one.
    fake_backend::script("zephelext_communities", "[]");
    fake_backend::script("zephelext_getCommunitiesSettings", "[]");
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", "[]");
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    fake_backend::script("zephelext_registerLostOwnershipNotification", R"({"activityCenterNotifications":null})");
    // Just the loaded event is recorded at first, so a non-empty `seen` means that init() has
    // finished its load and not that some other event came by.
    record({"communityDataLoaded"});
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return !seen.empty(); }));
    seen.clear();
    // Counts the signals that have come through. push() waits on this count because a signal may
    // rightly announce nothing, as when it carries settings of a community that is not joined.
    events->on(signal_records::kMessagesNewSignal, [this](const Args&) { ++m_handled; });
    // An expected list can rule out only the events named here. An event added to the service has
    // to be added to this list too, or the cases below pass without noticing it.
    record({"communityAdded", "communityJoined", "communitySpectated", "communityMemberStatusChanged",
            "chatMemberUpdated", "communityLostOwnership", "communityTokensChanged", "communityCategoryCreated",
            "communityCategoryDeleted", "communityCategoryReordered", "communityCategoryNameEdited",
            "communityChannelCreated", "communityChannelDeleted", "communityChannelReordered",
            "communityChannelCategoryChanged", "communityChannelEdited", "communityMembersChanged",
            "communityTokenMetadataAdded", "communityTokenPermissionCreated", "communityTokenPermissionUpdated",
            "communityTokenPermissionDeleted", "communityUpdated", "communityKicked", "communityLeft",
            "communityEdited"});
    // The text is made while the event is being delivered, so nothing has to hold on to the
    // arguments, and lookups such as the one in the chat service show the state at that very
    // moment.
    onEvent = [this](const std::string& name, const Args& args) { m_details.push_back(describe(name, args)); };
  }
  void TearDown() override {
    // The intake holds a pointer to m_manager, which is a member of this fixture, so it is cut
    // before the rest is taken down.
    disconnectSignalIntake();
    CommunityServiceTest::TearDown();
  }

  // The type of the arguments, not the event's name, picks the detail that is added: an id, a
  // position, a state or a count. Arguments of a type not tried here give the bare name, so
  // "communityUpdated" stands without detail in the expected lists.
  std::string describe(const std::string& name, const Args& args) const {
    // Channels are named without their community's id.
    const auto bare = [](const std::string& id, const std::string& communityId) {
      // rfind with start 0 can match only at the very beginning, which makes it a prefix test.
      // With community "0xc14" the id "0xc14g" becomes "g"; an id without the prefix is left
      // whole.
      return id.rfind(communityId, 0) == 0 ? id.substr(communityId.size()) : id;
    };
    if (const auto* a = dynamic_cast<const CommunityChannelArgs*>(&args)) {
      // The chat service knows a created channel before anyone hears of it.
      if (name == "communityChannelCreated" && chatService->getChatById(a->chat.id, false).id.empty())
        return name + " " + bare(a->chat.id, a->chat.communityId) + " (not in the chat service)";
      return name + " " + bare(a->chat.id, a->chat.communityId);
    }
    if (const auto* a = dynamic_cast<const CategoryChangeArgs*>(&args)) return name + " " + a->category.id;
    if (const auto* a = dynamic_cast<const CategoryPositionArgs*>(&args))
      return name + " " + a->categoryId + ":" + std::to_string(a->position);
    if (const auto* a = dynamic_cast<const CommunityTokenPermissionArgs*>(&args))
      return name + " " + a->tokenPermission.id;
    if (const auto* a = dynamic_cast<const CommunityTokenMetadataArgs*>(&args))
      return name + " " + a->tokenMetadata.symbol;
    // The user's own key is written as "self", which keeps the expected lists readable: state 8
    // for the user reads "communityMemberStatusChanged self:8".
    if (const auto* a = dynamic_cast<const CommunityMemberStateArgs*>(&args))
      return name + " " + (a->memberPubkey == kSelfKey ? std::string("self") : a->memberPubkey) + ":" +
             std::to_string(a->state);
    // The prefix is taken from m_communityId here, so a test that uses another community id must
    // set that field before it pushes.
    if (const auto* a = dynamic_cast<const records::chat::ChatMemberUpdatedArgs*>(&args))
      return name + " " + bare(a->chatId, m_communityId) + ":" + a->memberId;
    // The number of members is enough for the cases: two in the base community, so
    // "communityMembersChanged 3" after one has joined.
    if (const auto* a = dynamic_cast<const CommunityMembersArgs*>(&args))
      return name + " " + std::to_string(a->members.size());
    return name;
  }

  // The backend pushes these communities (and removed chats) with "messages.new".
  void push(const Json& communities, const Json& removedChats = Json::array(), const Json& extra = Json::object()) {
    // Read before the signal goes out, so the wait at the end is for this signal and is not met by
    // an earlier one.
    const int before = m_handled;
    Json event = {{"communities", communities}, {"removedChats", removedChats}};
    // A key in `extra` is added to the event or replaces the one already there; this is how
    // "communitiesSettings" gets into the signal.
    for (const auto& [key, value] : extra.items()) event[key] = value;
    fake_backend::emitSignal(Json{{"type", "messages.new"}, {"event", event}}.dump());
    // Two waits for two stages: first the signal thread has to hand the signal over, then the
    // test's event loop has to run until the listeners have been called.
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return m_handled > before; }));
  }
  // Hands over what was gathered and leaves the list empty, so the next call shows just what came
  // in between. Calling it and dropping the result discards the events of a preparing step.
  List take() { return std::exchange(m_details, {}); }

  SignalsManager m_manager{events};
  int m_handled = 0;
  List m_details;
  // The community whose id describe() strips from the channel ids in chatMemberUpdated. The table
  // test below sets it anew for each row.
  std::string m_communityId = "0xc";
};

TEST_F(CommunityReconcile, ANewCommunityIsAddedAndJoinedOrSpectatedAndNothingElse) {
  // communityJoined needs both `joined` and `isMember`, while communitySpectated follows
  // `spectated` alone, as the last row shows with a user who has joined but is no member. None of
  // the rows expects communityUpdated, which belongs to known communities.
  const struct {
    const char* what;
    bool joined, isMember, spectated;
    List events;
  } cases[] = {
      {"joined and a member", true, true, false, {"communityAdded", "communityJoined"}},
      {"spectated", false, false, true, {"communityAdded", "communitySpectated"}},
      {"joined, not a member", true, false, false, {"communityAdded"}},
      {"joined, not a member, spectated", true, false, true, {"communityAdded", "communitySpectated"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    Json community = baseCommunity();
    // A fresh id per row ("0xnew0", "0xnew1" and so on) keeps the community unknown to the table;
    // with a repeated id the second row would be an update.
    community["id"] = "0xnew" + std::to_string(n++);
    community["joined"] = c.joined;
    community["isMember"] = c.isMember;
    community["spectated"] = c.spectated;
    push(Json::array({community}));
    EXPECT_EQ(take(), c.events) << c.what;
    EXPECT_EQ(service->getCommunityById(community["id"])->name, "Climbers") << c.what;
  }
}

TEST_F(CommunityReconcile, EachDifferenceOfAKnownCommunityIsAnnouncedInOrder) {
  using Change = std::function<void(Json&)>;
  // One row is one update of a known community. An empty function means no change at that step,
  // and `removed` becomes the signal's "removedChats". The expected events are in the order in
  // which they must come.
  const struct {
    const char* what;
    // The update starts as a copy of the stored record, so what `before` sets is in the update as
    // well unless `after` changes it back.
    Change before;  // applied to the stored community
    Change after;   // applied to the update
    Json removed;
    List events;
  } cases[] = {
      {"nothing changed", {}, {}, Json::array(), {"communityUpdated"}},
      {"a category added", {}, [](Json& c) { c["categories"]["k3"] = {{"category_id", "k3"}, {"name", "Three"}}; },
       Json::array(), {"communityCategoryCreated k3", "communityUpdated"}},
      {"a category removed", {}, [](Json& c) { c["categories"].erase("k2"); }, Json::array(),
       {"communityCategoryDeleted k2", "communityUpdated"}},
      {"one category removed, another added",
       {},
       [](Json& c) {
         // One category goes and one comes, so there are two before and after. In that case
         // neither a created nor a deleted event is expected, unlike the rows above where the
         // number changes.
         c["categories"].erase("k2");
         c["categories"]["k3"] = {{"category_id", "k3"}, {"name", "Three"}};
       },
       Json::array(),
       {"communityUpdated"}},
      {"a category moved and renamed", {},
       [](Json& c) {
         // Position and name are separate differences of the same category, and each gets its
         // event, the position first.
         c["categories"]["k1"]["position"] = 5;
         c["categories"]["k1"]["name"] = "First";
       },
       Json::array(), {"communityCategoryReordered k1:5", "communityCategoryNameEdited k1", "communityUpdated"}},
      {"a channel added", {}, [](Json& c) { c["chats"]["n"] = {{"id", "n"}, {"name", "new"}, {"position", 2}}; },
       Json::array(), {"communityChannelCreated n", "communityChannelReordered n", "communityUpdated"}},
      {"a channel replaced, nothing removed", {},
       [](Json& c) {
         // "r" gives way to "n", so the number of channels stays at two, and the signal lists no
         // removed chat. Just communityUpdated is expected, with no word of "n".
         c["chats"].erase("r");
         c["chats"]["n"] = {{"id", "n"}, {"name", "new"}};
       },
       Json::array(), {"communityUpdated"}},
      {"a channel replaced, one removed", {},
       [](Json& c) {
         // The same swap, but now the signal names "0xcr" as removed. That brings the deleted
         // event for "r"; the new channel "n" still goes without one.
         c["chats"].erase("r");
         c["chats"]["n"] = {{"id", "n"}, {"name", "new"}};
       },
       Json::array({"0xcr"}), {"communityChannelDeleted r", "communityUpdated"}},
      {"a channel removed", {}, [](Json& c) { c["chats"].erase("r"); }, Json::array({"0xcr"}),
       {"communityChannelDeleted r", "communityUpdated"}},
      {"a channel moved while the signal removed chats", {}, [](Json& c) { c["chats"]["g"]["position"] = 4; },
       Json::array({"0xcx"}), {"communityUpdated"}},
      {"a channel moved, recategorised and renamed", {},
       [](Json& c) {
         // "removedChats" is empty here, and that matters: the row above also moves "g" to
         // position 4, but its signal carries a removed chat and no reorder event is expected.
         // Here the three differences of one channel come as three events, in the order position,
         // category, name.
         c["chats"]["g"]["position"] = 4;
         c["chats"]["g"]["categoryId"] = "k2";
         c["chats"]["g"]["name"] = "lobby";
       },
       Json::array(),
       {"communityChannelReordered g", "communityChannelCategoryChanged g", "communityChannelEdited g",
        "communityUpdated"}},
      {"a channel's reaction flag and highlight only", {},
       [](Json& c) {
         // These two fields do not count as an edit of the channel: no communityChannelEdited is
         // expected, only the closing communityUpdated.
         c["chats"]["g"]["canPostReactions"] = false;
         c["chats"]["g"]["highlight"] = true;
       },
       Json::array(), {"communityUpdated"}},
      {"a member joined", {}, [](Json& c) { c["members"]["0xn"] = Json::object(); }, Json::array(),
       {"communityMembersChanged 3", "communityUpdated"}},
      {"another owner", {},
       [](Json& c) {
         // Role 1 passes from "0xowner" to "0xm". The new owner is announced once for each of the
         // two channels, the former one not at all, and the members count as changed although
         // there are still two of them.
         c["members"]["0xowner"]["roles"] = Json::array();
         c["members"]["0xm"]["roles"] = {1};
       },
       Json::array(),
       {"chatMemberUpdated g:0xm", "chatMemberUpdated r:0xm", "communityMembersChanged 2", "communityUpdated"}},
      {"the user no longer owns it", {}, [](Json& c) { c["memberRole"] = 4; }, Json::array(),
       {"communityLostOwnership", "communityUpdated"}},
      {"a community token added", {},
       [](Json& c) { c["communityTokensMetadata"].push_back({{"symbol", "XYZ"}}); }, Json::array(),
       {"communityTokensChanged", "communityTokenMetadataAdded XYZ", "communityUpdated"}},
      {"a community token of a known symbol added", {},
       [](Json& c) { c["communityTokensMetadata"].push_back({{"symbol", "ABC"}}); }, Json::array(),
       {"communityTokensChanged", "communityUpdated"}},
      {"a permission added", {},
       [](Json& c) { c["tokenPermissions"]["p2"] = {{"id", "p2"}, {"type", 2}}; }, Json::array(),
       {"communityTokenPermissionCreated p2", "communityUpdated"}},
      {"a permission removed", {}, [](Json& c) { c["tokenPermissions"].erase("p1"); }, Json::array(),
       {"communityTokenPermissionDeleted p1", "communityUpdated"}},
      {"a criterion's token ids and amount in wei only", {},
       [](Json& c) {
         // Token ids and the amount in wei are left out when permissions are compared, so a change
         // in these alone gives no updated event. The next row changes "amount", which is
         // compared.
         c["tokenPermissions"]["p1"]["token_criteria"][0]["tokenIds"] = {"2"};
         c["tokenPermissions"]["p1"]["token_criteria"][0]["amountInWei"] = "7";
       },
       Json::array(), {"communityUpdated"}},
      {"a criterion's amount", {},
       [](Json& c) { c["tokenPermissions"]["p1"]["token_criteria"][0]["amount"] = "2"; }, Json::array(),
       {"communityTokenPermissionUpdated p1", "communityUpdated"}},
      {"a permission's channel swapped", {}, [](Json& c) { c["tokenPermissions"]["p1"]["chat_ids"] = {"0xcr"}; },
       Json::array(), {"communityTokenPermissionUpdated p1", "communityUpdated"}},
      {"a permission turned private", {}, [](Json& c) { c["tokenPermissions"]["p1"]["is_private"] = true; },
       Json::array(), {"communityTokenPermissionUpdated p1", "communityUpdated"}},
      {"joined from spectating",
       [](Json& c) {
         // The record is first stored as spectated, and "spectated" stays true in the update
         // because `after` leaves it alone. Joining from there is expected to give communityJoined
         // twice before communityUpdated.
         c["joined"] = false;
         c["isMember"] = false;
         c["spectated"] = true;
       },
       [](Json& c) {
         c["joined"] = true;
         c["isMember"] = true;
       },
       Json::array(), {"communityJoined", "communityJoined", "communityUpdated"}},
      {"left", {},
       [](Json& c) {
         // With "spectated" unset the user counts as gone: communityLeft follows communityUpdated,
         // and then the user's own state 9. The spectating row further down ends in
         // communityKicked instead and announces no state.
         c["joined"] = false;
         c["isMember"] = false;
       },
       Json::array(), {"communityUpdated", "communityLeft", "communityMemberStatusChanged self:9"}},
      {"banned", {},
       [](Json& c) {
         c["joined"] = false;
         c["isMember"] = false;
         // The value beside the key tells the kind of ban: 0 is announced as state 8, and 4, in
         // the next row, as state 14. Both come after communityLeft, since the user also stops
         // being a member.
         c["pendingAndBannedMembers"] = {{kSelfKey, 0}};
       },
       Json::array(), {"communityUpdated", "communityLeft", "communityMemberStatusChanged self:8"}},
      {"banned, every message deleted", {},
       [](Json& c) {
         c["joined"] = false;
         c["isMember"] = false;
         c["pendingAndBannedMembers"] = {{kSelfKey, 4}};
       },
       Json::array(), {"communityUpdated", "communityLeft", "communityMemberStatusChanged self:14"}},
      {"kicked while spectating", {},
       [](Json& c) {
         // Membership ends while spectating begins in the same update, so the spectated event
         // comes first and the kicked event last, after communityUpdated.
         c["joined"] = false;
         c["isMember"] = false;
         c["spectated"] = true;
       },
       Json::array(), {"communitySpectated", "communityUpdated", "communityKicked"}},
      {"unbanned",
       [](Json& c) {
         // The user is neither joined nor a member before or after, so the one difference is the
         // ban entry that disappears. It is announced as state 13, with no joined or left event.
         c["joined"] = false;
         c["isMember"] = false;
         c["pendingAndBannedMembers"] = {{kSelfKey, 0}};
       },
       [](Json& c) { c.erase("pendingAndBannedMembers"); }, Json::array(),
       {"communityUpdated", "communityMemberStatusChanged self:13"}},
  };
  // The id of a row is "0xc" plus its index, counted from 0. "the user no longer owns it" has
  // index 14, and the last check of this test expects "0xc14", so a row put in or taken out above
  // it changes that id.
  int n = 0;
  for (const auto& c : cases) {
    // A community of its own per case, so that no case sees another's record.
    const std::string id = "0xc" + std::to_string(n++);
    // Works on the JSON as text, so the community's own id and the ids built from it change
    // together: for row 8, "0xc" becomes "0xc8" and the removed chat "0xcr" becomes "0xc8r".
    const auto withId = [&](Json community) {
      std::string text = community.dump();
      // The new id itself begins with "0xc", so the search goes on behind the inserted text.
      // Starting again at the same place would find the id just written and never end.
      for (auto at = text.find("0xc"); at != std::string::npos; at = text.find("0xc", at + id.size()))
        text.replace(at, 3, id);
      return Json::parse(text);
    };
    m_communityId = id;
    Json stored = withId(baseCommunity());
    // The changes run on JSON whose ids are already rewritten, so an id they write stays as
    // written. The swapped permission channel remains "0xcr", and it is enough that this differs
    // from the stored one.
    if (c.before) c.before(stored);
    push(Json::array({stored}));
    // Drops the events of the first push, which announce a new community and are the subject of
    // the test above.
    take();
    Json update = stored;
    if (c.after) c.after(update);
    Json removed = withId(c.removed);
    push(Json::array({update}), removed);
    EXPECT_EQ(take(), c.events) << c.what;
  }
  // Losing ownership told the backend once, for that community only.
  EXPECT_EQ(paramsOf("zephelext_registerLostOwnershipNotification"), List{R"(["0xc14"])"});
}

TEST_F(CommunityReconcile, APendingRequesterWhoIsAMemberNowWasAccepted) {
  push(Json::array({baseCommunity()}));
  // Sent directly and not through push(), since the signal carries requests and no communities.
  // The wait below therefore looks for the stored result, two pending requests.
  fake_backend::emitSignal(R"({"type":"messages.new","event":{"requestsToJoinCommunity":[
      {"id":"q1","communityId":"0xc","publicKey":"0xn","state":1},
      {"id":"q2","communityId":"0xc","publicKey":"0xw","state":1}]}})");
  ASSERT_TRUE(fake_backend::waitForSignals());
  ASSERT_TRUE(runEventsUntil([&] { return service->getCommunityById("0xc")->pendingRequestsToJoin.size() == 2; }));
  take();
  Json update = baseCommunity();
  // "0xn" has a pending request and now appears among the members. That is taken as accepted,
  // state 3, announced before the change of members. "0xw" is not a member yet, so its request
  // "q2" has to stay.
  update["members"]["0xn"] = Json::object();
  push(Json::array({update}));
  EXPECT_EQ(take(), (List{"communityMemberStatusChanged 0xn:3", "communityMembersChanged 3", "communityUpdated"}));
  const auto& pending = service->getCommunityById("0xc")->pendingRequestsToJoin;
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, "q2");
}

TEST_F(CommunityReconcile, APushedRecordKeepsWhatItCannotCarryAndTheTableIsNewBeforeTheEvents) {
  push(Json::array({baseCommunity()}));
  // A community record has no settings in it; they come in a signal of their own. The later push
  // of the renamed community must not reset them.
  push(Json::array(), Json::array(),
       Json{{"communitiesSettings", Json::array({{{"communityId", "0xc"}, {"historyArchiveSupportEnabled", true}}})}});
  ASSERT_TRUE(service->getCommunityById("0xc")->settings.historyArchiveSupportEnabled);
  take();
  std::string nameWhenUpdated;
  // Looks the community up from within the event. It sees the new name only if the table was
  // changed before the event was sent, and listeners that read the service rely on that order.
  events->on(records::communities::kCommunityUpdated, [&](const Args&) { nameWhenUpdated = service->getCommunityById("0xc")->name; });
  Json update = baseCommunity();
  update["name"] = "Boulderers";
  push(Json::array({update}));
  EXPECT_EQ(nameWhenUpdated, "Boulderers");
  EXPECT_TRUE(service->getCommunityById("0xc")->settings.historyArchiveSupportEnabled);
}

TEST_F(CommunityReconcile, SettingsOfJoinedCommunitiesAreAnnouncedAndOthersOnlyStored) {
  Json spectated = baseCommunity();
  spectated["id"] = "0xs";
  spectated["joined"] = false;
  spectated["isMember"] = false;
  spectated["spectated"] = true;
  // The user has joined "0xc" and merely spectates "0xs", so one signal with settings for both
  // shows the difference between them.
  push(Json::array({baseCommunity(), spectated}));
  take();
  push(Json::array(), Json::array(),
       Json{{"communitiesSettings", Json::array({{{"communityId", "0xs"}, {"historyArchiveSupportEnabled", true}},
                                                  {{"communityId", "0xc"}, {"historyArchiveSupportEnabled", true}},
                                                  {{"communityId", "0xunknown"}}})}});
  // Three entries give one event, for the joined community. The entry for "0xunknown" creates no
  // record: its lookup returns a community with an empty id.
  EXPECT_EQ(take(), List{"communityEdited"});
  EXPECT_TRUE(service->getCommunityById("0xs")->settings.historyArchiveSupportEnabled);
  EXPECT_TRUE(service->getCommunityById("0xc")->settings.historyArchiveSupportEnabled);
  EXPECT_TRUE(service->getCommunityById("0xunknown")->id.empty());
}

// Every community of one signal is reconciled, and one whose handling fails does not
// keep the next from being stored and announced.
TEST_F(CommunityReconcile, EveryCommunityOfOneSignalIsReconciledEachUnderItsOwnGuard) {
  Json first = baseCommunity();
  Json second = baseCommunity();
  second["id"] = "0xd";
  push(Json::array({first, second}));
  EXPECT_EQ(take(), (List{"communityAdded", "communityJoined", "communityAdded", "communityJoined"}));

  // This listener fails for "0xc" alone. The community comes first in the signal, so "0xd" behind
  // it shows whether the rest is still handled.
  events->on(records::communities::kCommunityUpdated, [](const Args& args) {
    if (static_cast<const CommunitiesArgs&>(args).communities.at(0).id == "0xc") throw ValueError("view refused it");
  });
  first["name"] = "First";
  second["name"] = "Second";
  push(Json::array({first, second}));
  EXPECT_EQ(take(), (List{"communityUpdated", "communityUpdated"}));
  EXPECT_EQ(loggedCount("Error handling community updates"), 1u);
  EXPECT_TRUE(logged("view refused it"));
  // The new name is kept although the listener threw, because the table is written before the
  // event goes out.
  EXPECT_EQ(service->getCommunityById("0xc")->name, "First");
  EXPECT_EQ(service->getCommunityById("0xd")->name, "Second");
}

}  // namespace

namespace {

// A channel's members follow the update: the channels that share the community's list
// when that list changed, a token-gated channel with a list of its own when its own did.
TEST_F(CommunityReconcile, TheChannelsMembersFollowTheirListsChange) {
  List changed;
  events->on(records::chat::kChatMembersChanged, [&](const Args& args) {
    const std::string id = static_cast<const records::chat::ChatMembersChangedArgs&>(args).chatId;
    // Chat ids begin with the community's id, so cutting off its three characters turns "0xcg"
    // into "g".
    changed.push_back(id.substr(m_communityId.size()));
  });
  Json community = baseCommunity();
  // "t" brings a member list of its own with just the owner in it, while "g" and "r" have none and
  // go by the community's list.
  community["chats"]["t"] = Json::parse(R"({"id":"t","name":"gated","position":2,"tokenGated":true,
                                            "members":{"0xowner":{"roles":[1]}}})");
  push(Json::array({community}));
  // The chat service is given the stored channels first, so the rows below start from chats that
  // it holds.
  for (const auto& channel : service->getCommunityById("0xc")->chats) chatService->updateOrAddChat(channel);
  // The rows build on one another: `community` keeps the changes of earlier rows, so each push
  // differs from the one before by its own row's change. "0xn" joining the community reaches "g"
  // and "r" but not "t", whose own list is unchanged.
  const struct {
    const char* what;
    std::function<void(Json&)> change;
    List changed;
  } cases[] = {
      {"nothing", [](Json&) {}, {}},
      {"a member joined the community", [](Json& c) { c["members"]["0xn"] = Json::object(); }, {"g", "r"}},
      {"a member joined the gated channel", [](Json& c) { c["chats"]["t"]["members"]["0xm"] = Json::object(); },
       {"t"}},
      {"a channel renamed", [](Json& c) { c["chats"]["r"]["name"] = "chat"; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    changed.clear();
    c.change(community);
    push(Json::array({community}));
    EXPECT_EQ(changed, c.changed);
  }
}

}  // namespace
