// The app search module over the chat, community, contacts and messages services on
// the fake backend: which chats and communities a search names, the hits of an answer
// and what each opens, answers of earlier searches and failed searches, the location
// menu's places and positions, the current place as JSON, the quick chat list
// following the services' events, and the handlers going with the module.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/app_search/chat_search_model.h"
#include "modules/app_search/controller.h"
#include "modules/app_search/location_menu_item.h"
#include "modules/app_search/location_menu_model.h"
#include "modules/app_search/module.h"
#include "modules/app_search/search_results_model.h"
#include "modules/app_search/sub_model.h"
#include "modules/app_search/view.h"
#include "modules/main_module/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/contacts/contacts_dto.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/notifications/notification_details.h"
#include "records/notifications/notification_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

namespace {

using namespace app_search;
using Json = nlohmann::ordered_json;
using records::messages::ChatDto;
using records::messages::ChatType;

// The user's own key does double duty: MainStub also returns it as the id of the section that
// holds the personal chats, so it turns up below both as a sender and as a section.
const std::string kSelf = "0x04" + std::string(128, 'a');
const std::string kPeer = "0x04" + std::string(128, 'b');
const char* kSearchMethod = "zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm";
constexpr int kRole = bridge::kFirstRole;

// Stands in for the main module: counts the load reports and names the sections. A community gets
// "Section " and its id, which differs from the community's real name, so a test can tell which of
// the two sources a name came from.
class MainStub : public main_module::AccessInterface {
 public:
  void appSearchDidLoad() override { ++didLoad; }
  QString getSectionId() const override { return QString::fromStdString(kSelf); }
  QString getSectionName(const QString& id) const override {
    return id == QString::fromStdString(kSelf) ? "Messages" : "Section " + id;
  }
  int didLoad = 0;
};

// Derives several fields from the arguments so that expected values can be worked out: the chat
// "K1-general" gets the colour "#K1-general", and position 3 gives the timestamp 103.
ChatDto chatDto(const std::string& id, const std::string& name, ChatType type, const std::string& communityId = {},
                std::int64_t position = 0, const std::string& categoryId = {}) {
  ChatDto c;
  c.id = id;
  c.name = name;
  c.chatType = type;
  c.active = true;
  c.communityId = communityId;
  c.position = position;
  c.categoryId = categoryId;
  c.color = "#" + id;
  c.emoji = "🙂";
  c.timestamp = 100 + position;
  return c;
}

// Carries the text twice, plain and as a parsed paragraph with one literal, in the shape of a
// message in the backend's answer. The number 1700 comes back as the text "1700" in a hit's time.
Json message(const std::string& id, const std::string& chatId, const std::string& from, int contentType,
             const std::string& text) {
  return Json{{"id", id},
              {"chatId", chatId},
              {"from", from},
              {"contentType", contentType},
              {"text", text},
              {"parsedText", Json::array({{{"type", "paragraph"}, {"children", Json::array({{{"literal", text}}})}}})},
              {"timestamp", 1700}};
}

// Sets up one personal chat, one inactive group, a joined and a spectated community, and a module
// over them that is built but not loaded; a test that needs it loaded calls load() itself.
class AppSearchModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // The user's key has to be known before the services and the module work with it, since it
    // decides which messages are titled "You".
    global::getUserProfile()->setFixedData("Self", "0xuid", QString::fromStdString(kSelf), false, false);
    records::contacts::ContactsDto echo;
    echo.id = kPeer;
    echo.displayName = "Echo";
    contactsService->updateContact(echo);

    // The one-to-one chat has the peer's key as its id and no name of its own; the "Echo" seen in
    // hits, menu and chat list comes from the contact stored above.
    ChatDto oneToOne = chatDto(kPeer, "", ChatType::OneToOne);
    ChatDto group = chatDto("g1", "Hello group", ChatType::PrivateGroupChat);
    // An inactive group is still named in a search over all personal chats, but it is no hit by
    // name, although "Hello group" would match, and it gets no place in the location menu.
    group.active = false;
    crafts.id = "K1";
    crafts.name = "Hello Crafts";
    crafts.color = "#c0ffee";
    crafts.images.thumbnail = "https://img.invalid/k1.png";
    crafts.joined = true;
    // Two channels stand outside any category at 0 and 3, two inside "cat" at 0 and 1, and one
    // names a category the community lacks. The overlapping positions are on purpose: the location
    // menu has to renumber the categorised ones.
    crafts.chats = {chatDto("K1-general", "general", ChatType::CommunityChat, "K1", 0),
                    chatDto("K1-hello", "hello-world", ChatType::CommunityChat, "K1", 3),
                    chatDto("K1-a", "a", ChatType::CommunityChat, "K1", 0, "cat"),
                    chatDto("K1-b", "b", ChatType::CommunityChat, "K1", 1, "cat"),
                    chatDto("K1-lost", "lost", ChatType::CommunityChat, "K1", 9, "no-such-category")};
    // Its name matches "hello", yet it must not show up as a hit, in the menu or in the chat list,
    // because it may not be viewed and asks to be hidden in that case.
    ChatDto hidden = chatDto("K1-hidden", "hello-hidden", ChatType::CommunityChat, "K1", 2);
    hidden.canView = false;
    hidden.hideIfPermissionsNotMet = true;
    crafts.chats.push_back(hidden);
    crafts.categories = {{"cat", "Category", 0, false}};
    // A community that is watched but not joined: its id goes into a search over everything and
    // its channel can be a hit, but it gets no place in the location menu.
    records::communities::CommunityDto spectated;
    spectated.id = "K2";
    spectated.name = "Other";
    spectated.spectated = true;
    spectated.chats = {chatDto("K2-hello", "hello-spectated", ChatType::CommunityChat, "K2")};
    // This is the call that puts the two communities into the community service; the tests rely on
    // finding them there.
    communityService->checkForMemberStatusUpdates(crafts);
    communityService->checkForMemberStatusUpdates(spectated);
    // The chat service is given the channels as well; the lists inside the community records do
    // not replace its own store.
    for (const ChatDto& c : {oneToOne, group}) chatService->updateOrAddChat(c);
    for (const auto& community : {crafts, spectated})
      for (const ChatDto& c : community.chats) chatService->updateOrAddChat(c);

    module = std::make_unique<Module>(main, events, contactsService, chatService, communityService, messageService);
    resultsTester = std::make_unique<QAbstractItemModelTester>(&view().resultModel(), kFatal);
    menuTester = std::make_unique<QAbstractItemModelTester>(&view().locationMenuModel(), kFatal);
    // Attaching this tester asks the quick chat list for its size, and the first such question
    // builds the list, so the services have to be filled before this point.
    chatsTester = std::make_unique<QAbstractItemModelTester>(&view().chatSearchModel(), kFatal);
    // Notes each request to open a place as "section|chat|message", with nothing between the bars
    // for a part that is empty. The handler captures the fixture, which holds the emitter too.
    events->on(notifications::kMakeSectionChatActive, [this](const notifications::ActiveSectionChatArgs& a) {
      opened << a.sectionId + "|" + a.chatId + "|" + a.messageId;
    });
  }
  // The order matters. The testers go before the module whose view holds their models, the module
  // lets go of its handlers before it is freed, and the pool stops before the backend drops its
  // prepared answers, which running tasks may still ask for.
  void TearDown() override {
    resultsTester.reset();
    menuTester.reset();
    chatsTester.reset();
    if (module) module->destroy();
    module.reset();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Needs a module; the reference is good only until the module is replaced or reset.
  View& view() { return *module->view(); }
  QStringList hitIds() {
    QStringList ids;
    for (const auto& hit : view().resultModel().items()) ids << hit.itemId;
    return ids;
  }
  // The same with the channels of the two communities sorted: the community service
  // keeps no order among its communities.
  QStringList hitIdsChannelsSorted() {
    QStringList ids = hitIds();
    // Position 0 is the community hit and stays put; just positions 1 and 2, the two channels, are
    // put in order. A shorter list is left as it is.
    if (ids.size() >= 3) std::sort(ids.begin() + 1, ids.begin() + 3);
    return ids;
  }
  // The last search request's params, with its lists sorted: the services keep no order
  // among chats.
  Json lastSearch() {
    const auto sent = fake_backend::requests(kSearchMethod);
    // Without any request the result is JSON null, which equals none of the expected lists, so a
    // comparison fails instead of the test crashing on back().
    if (sent.empty()) return nullptr;
    Json params = Json::parse(sent.back())["params"];
    // Parameter 0 holds the community ids and 1 the chat ids; the term at 2 and the flag at 3 stay
    // untouched.
    for (int i : {0, 1}) std::sort(params[i].begin(), params[i].end());
    return params;
  }
  // Answers every search with the messages of `byTerm` for its term (none otherwise).
  void answerSearches(std::map<std::string, Json> byTerm) {
    // The handler keeps its own copy of the table because it is called long after this function
    // has returned.
    fake_backend::onRpc(kSearchMethod, [byTerm](const std::string& request) -> fake_backend::Reply {
      const Json r = Json::parse(request);
      // The lookup is exact, upper and lower case included: messages prepared for "HELLO" are not
      // found by a search for "hello".
      const auto found = byTerm.find(r["params"][2].get<std::string>());
      const Json messages = found == byTerm.end() ? Json::array() : found->second;
      // The request's id is sent back, as JSON-RPC requires for an answer to be matched with its
      // request.
      return Json{{"jsonrpc", "2.0"}, {"id", r["id"]}, {"result", {{"messages", messages}}}}.dump();
    });
  }

  static constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
  // Declared ahead of the module, which takes it by reference, so that it outlives the module. The
  // same order holds for the services below.
  MainStub main;
  records::communities::CommunityDto crafts;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // Two threads are the least that works: in the test of late answers one search stays blocked in
  // the backend while another has to be answered.
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> contactsService =
      std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  std::shared_ptr<community::Service> communityService =
      std::make_shared<community::Service>(events, pool, chatService, nullptr, nullptr);
  std::shared_ptr<message::Service> messageService =
      std::make_shared<message::Service>(events, pool, chatService, contactsService, nullptr, nullptr, nullptr);
  std::unique_ptr<Module> module;
  std::unique_ptr<QAbstractItemModelTester> resultsTester, menuTester, chatsTester;
  QStringList opened;
};

TEST_F(AppSearchModuleTest, LoadReportsOnceAndTheViewHandsOutItsModels) {
  EXPECT_FALSE(module->isLoaded());
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(main.didLoad, 1);
  // Asking twice has to give the same object, since QML may keep the first one it got.
  EXPECT_EQ(view().getSearchResultModel().value<QObject*>(), view().getSearchResultModel().value<QObject*>());
  EXPECT_EQ(view().getSearchResultModel().value<QObject*>(), &view().resultModel());
  EXPECT_EQ(view().getChatSearchModel(), view().getChatSearchModel());
  EXPECT_EQ(module->getModuleAsVariant().value<QObject*>(), &view());
}

TEST_F(AppSearchModuleTest, TheScopeOfASearchFollowsTheLocation) {
  module->load();
  // No location asks both communities and the personal chats; the personal section asks its chats
  // alone; a community is named by its id without listing its channels. A sub-location beats all
  // of these: the last case asks for K1-general although the location says K2.
  const struct {
    std::string location, subLocation;
    Json expected;
  } cases[] = {
      {"", "", Json::parse(R"([["K1","K2"],[")" + kPeer + R"(","g1"],"hello",false])")},
      {kSelf, "", Json::parse(R"([[],[")" + kPeer + R"(","g1"],"hello",false])")},
      {"K1", "", Json::parse(R"([["K1"],[],"hello",false])")},
      {"K1", "K1-general", Json::parse(R"([[],["K1-general"],"hello",false])")},
      {"K2", "K1-general", Json::parse(R"([[],["K1-general"],"hello",false])")},
  };
  answerSearches({});
  for (const auto& c : cases) {
    // Earlier requests stay recorded, so each case waits for one more than before and then reads
    // the newest.
    const std::size_t before = fake_backend::requests(kSearchMethod).size();
    view().setSearchLocation(QString::fromStdString(c.location), QString::fromStdString(c.subLocation));
    view().searchMessages("hello");
    ASSERT_EVENTUALLY(fake_backend::requests(kSearchMethod).size() == before + 1);
    EXPECT_EQ(lastSearch(), c.expected) << c.location << " / " << c.subLocation;
  }

  // An empty term clears the hits at once and asks nothing; one space is a term.
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  const std::size_t before = fake_backend::requests(kSearchMethod).size();
  view().searchMessages("");
  // Checked without waiting: clearing completes inside the call, because there is no answer to
  // wait for.
  EXPECT_EQ(completed.size(), 1);
  EXPECT_EQ(view().resultModel().rowCount(), 0);
  view().searchMessages(" ");
  ASSERT_EVENTUALLY(fake_backend::requests(kSearchMethod).size() == before + 1);
}

TEST_F(AppSearchModuleTest, WithoutAnyChatOrCommunityTheNameMatchesAreTheWholeAnswer) {
  // The emitter is shared with the module that replaces this one, so the old module's handlers
  // have to go first, or both would react to the same events.
  module->destroy();
  auto emptyChats = std::make_shared<chat::Service>(events, pool, contactsService);
  auto emptyCommunities = std::make_shared<community::Service>(events, pool, emptyChats, nullptr, nullptr);
  module = std::make_unique<Module>(main, events, contactsService, emptyChats, emptyCommunities, messageService);
  module->load();
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  view().searchMessages("hello");
  // With no chat and no community there is nothing to ask the backend, so the search completes
  // before the call returns.
  EXPECT_EQ(completed.size(), 1);
  EXPECT_EQ(view().resultModel().rowCount(), 0);
  EXPECT_FALSE(view().getSearching());
  // Gives a request sent by mistake time to reach the backend before its absence is checked.
  runEventsFor(20);
  EXPECT_TRUE(fake_backend::requests(kSearchMethod).empty());
}

TEST_F(AppSearchModuleTest, AnAnswerBecomesHitsInGroupsAndEachHitOpensItsPlace) {
  module->load();
  // Of the four messages, m2, with content type 2, is the one that gives no hit. The last belongs
  // to a chat that no service knows and still becomes a hit.
  answerSearches({{"HELLO", Json::array({message("m1", "K1-general", kSelf, 1, "hello all"),
                                         message("m2", "K1-general", kPeer, 2, "sticker"),
                                         message("m3", kPeer, kPeer, 1, "Hello from Echo"),
                                         message("m4", "gone", kPeer, 7, "hello picture")})}});
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  // The term goes to the backend as typed, while names are matched without regard to case: "HELLO"
  // finds both "Hello Crafts" and "hello-world".
  view().searchMessages("HELLO");
  ASSERT_EVENTUALLY(completed.size() == 1);
  EXPECT_EQ(hitIdsChannelsSorted(), (QStringList{"K1", "K1-hello", "K2-hello", "m1", "m3", "m4"}));
  // A reference into the model, so the hits have to be checked before the next search replaces
  // them. Positions 1 and 2 are not looked at one by one, as their order is open.
  const auto& hits = view().resultModel().items();
  QStringList sections;
  for (const auto& hit : hits) sections << hit.sectionName;
  EXPECT_EQ(sections, (QStringList{"Communities", "Channels", "Channels", "Messages", "Messages", "Messages"}));

  const SearchResultItem& community = hits[0];
  EXPECT_EQ(community.title, "Hello Crafts");
  EXPECT_EQ(community.image, "https://img.invalid/k1.png");
  EXPECT_EQ(community.badgeIconColor, "#c0ffee");
  EXPECT_FALSE(community.isUserIcon);

  // For a message in a community's channel the badge tells where it was written: the community's
  // name and image, then the channel's name with "#" in front. The colour is the channel's.
  const SearchResultItem& own = hits[3];
  EXPECT_EQ(own.title, "You");
  EXPECT_EQ(own.content, "hello all");
  EXPECT_EQ(own.time, "1700");
  EXPECT_EQ(own.titleId, QString::fromStdString(kSelf));
  EXPECT_EQ(own.badgePrimaryText, "Hello Crafts");
  EXPECT_EQ(own.badgeSecondaryText, "#general");
  EXPECT_EQ(own.badgeImage, "https://img.invalid/k1.png");
  EXPECT_EQ(own.color, "#K1-general");
  EXPECT_TRUE(own.isUserIcon);

  // In a one-to-one chat the peer is both the author and the place, so "Echo" appears twice and
  // there is no channel name.
  const SearchResultItem& echo = hits[4];
  EXPECT_EQ(echo.title, "Echo");
  EXPECT_EQ(echo.badgePrimaryText, "Echo");
  EXPECT_EQ(echo.badgeSecondaryText, "");
  EXPECT_FALSE(echo.badgeIsLetterIdenticon);

  // A message of a chat the chat service does not know: the empty chat's values, and
  // the service's warning about the chat.
  const SearchResultItem& lost = hits[5];
  EXPECT_EQ(lost.badgePrimaryText, "");
  EXPECT_EQ(lost.color, "");
  const auto warned = consoleLinesWith("trying to get chat data for an unexisting chat id");
  ASSERT_EQ(warned.size(), 1u) << console();
  EXPECT_NE(warned[0].find("gone"), std::string::npos) << warned[0];

  const QString self = QString::fromStdString(kSelf), peer = QString::fromStdString(kPeer);
  // A community opens without a chat, a channel without a message, and a message with all three
  // parts. For m4 the chat is unknown, so the personal section is opened with an empty chat id.
  // The id "nothing" opens nothing and leaves one line in the log.
  for (const char* id : {"K1", "K1-hello", "m1", "m3", "m4", "nothing"}) view().resultItemClicked(id);
  EXPECT_EQ(opened, (QStringList{"K1||", "K1|K1-hello|", "K1|K1-general|m1", self + "|" + peer + "|m3",
                                 self + "||m4"}));
  EXPECT_EQ(consoleLinesWith("we don't have stored details for a searched result item with id").size(), 1u);

  // With a location, no community is matched by name and only that section's chats are.
  view().setSearchLocation("K1", "");
  // The backend has messages for "HELLO" only, so this answer is empty and what remains are the
  // name matches: the channel, but not K1 itself, whose name would match too.
  view().searchMessages("hello");
  ASSERT_EVENTUALLY(completed.size() == 2);
  EXPECT_EQ(hitIds(), (QStringList{"K1-hello"}));
}

// Each hit stands under the heading of what it is: every chat, personal or a
// community's, under "Channels". Only chats, communities and messages are found: the
// name of a settings page is no hit.
TEST_F(AppSearchModuleTest, ChatsAndChannelsStandUnderChannels) {
  module->load();
  answerSearches({});
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  const QString peer = QString::fromStdString(kPeer);
  // The trailing space in the expected texts is the separator before an empty content, since a hit
  // by name has none. "echo" finds a chat whose own name is empty, through the contact's name.
  const struct {
    const char* term;
    QStringList hits;  // "id heading title content"
  } cases[] = {
      {"echo", {peer + " Channels Echo "}},
      {"hello-w", {"K1-hello Channels hello-world "}},
      {"privacy", {}},
      {"wallet", {}},
  };
  for (const auto& c : cases) {
    const qsizetype before = completed.size();
    view().searchMessages(c.term);
    ASSERT_EVENTUALLY(completed.size() == before + 1);
    QStringList hits;
    for (const auto& hit : view().resultModel().items())
      hits << hit.itemId + " " + hit.sectionName + " " + hit.title + " " + hit.content;
    EXPECT_EQ(hits, c.hits) << c.term;
  }
}

TEST_F(AppSearchModuleTest, OnlyTheLatestSearchsAnswerIsShown) {
  module->load();
  answerSearches({{"first", Json::array({message("old", kPeer, kPeer, 1, "first")})},
                  {"second", Json::array({message("new", kPeer, kPeer, 1, "second")})}});
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  // Both searches start before any event is processed, so the first one's answer cannot be shown
  // in between.
  view().searchMessages("first");
  view().searchMessages("second");
  EXPECT_TRUE(view().getSearching());
  ASSERT_EVENTUALLY(completed.size() == 1);
  // The overtaken search is not called back; its request reaches the backend as well, and it is
  // the answer that has to be dropped.
  ASSERT_EVENTUALLY(fake_backend::requests(kSearchMethod).size() == 2u);
  // Leaves time for the dropped answer to arrive; if it were shown, there would be a second
  // completion.
  runEventsFor(50);
  EXPECT_EQ(completed.size(), 1);
  EXPECT_EQ(hitIds(), (QStringList{"new"}));
  EXPECT_FALSE(view().getSearching());

  // An answer that arrives after the term was cleared changes nothing either.
  view().searchMessages("first");
  view().searchMessages("");
  ASSERT_EVENTUALLY(fake_backend::requests(kSearchMethod).size() == 3u);
  runEventsFor(50);
  // The second completion is the one of clearing the term. The late answer must not add a third.
  EXPECT_EQ(completed.size(), 2);
  EXPECT_EQ(view().resultModel().rowCount(), 0);
}

// A search asked again after another asks the same question as its earlier self: the
// earlier one's answer, late, still is not the latest search's answer.
TEST_F(AppSearchModuleTest, ALateAnswerToTheSameQuestionAskedBeforeIsNotShown) {
  module->load();
  // The answers to "hello" wait until the test lets the nth of them go; the first
  // finds "old", the later ones "new".
  struct Gate {
    // Guards both counters. `asked` counts the "hello" requests that reached the backend;
    // `released` is the highest of them allowed to answer.
    std::mutex mutex;
    std::condition_variable changed;
    int asked = 0;
    int released = 0;
  };
  // Shared, because the backend's handler holds on to the gate and can still be in use when the
  // test's own variables are gone.
  const auto gate = std::make_shared<Gate>();
  const auto release = [gate](int upTo) {
    {
      const std::lock_guard lock(gate->mutex);
      // Taking the larger value keeps the number from falling, so a request once let go is never
      // held again.
      gate->released = std::max(gate->released, upTo);
    }
    gate->changed.notify_all();
  };
  // Whatever fails, no task stays blocked when the pool shuts down.
  const std::unique_ptr<void, std::function<void(void*)>> releaseAll(gate.get(), [release](void*) { release(1000); });
  const auto asked = [gate] {
    const std::lock_guard lock(gate->mutex);
    return gate->asked;
  };
  fake_backend::onRpc(kSearchMethod, [gate](const std::string& request) -> fake_backend::Reply {
    const Json r = Json::parse(request);
    Json messages = Json::array();
    if (r["params"][2] == "hello") {
      std::unique_lock lock(gate->mutex);
      // The number is taken under the lock, so each "hello" gets its own, in the order of arrival.
      const int nth = ++gate->asked;
      gate->changed.notify_all();
      // Waiting gives up the lock, so other requests can be counted meanwhile. Each waits for its
      // own number: release(1) frees the first and leaves the second blocked. The time limit keeps
      // a broken test from hanging for good.
      gate->changed.wait_for(lock, std::chrono::seconds(20), [&] { return gate->released >= nth; });
      messages.push_back(message(nth == 1 ? "old" : "new", kPeer, kPeer, 1, "hello"));
    }
    return Json{{"jsonrpc", "2.0"}, {"id", r["id"]}, {"result", {{"messages", messages}}}}.dump();
  });
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  // "hello", then "other", then "hello" again, each asked once the one before reached
  // the backend, so that the two "hello" are told apart by their order.
  view().searchMessages("hello");
  // Without this wait the two "hello" requests could reach the backend in either order, and "old"
  // and "new" would be swapped.
  ASSERT_EVENTUALLY(asked() == 1);
  view().searchMessages("other");
  // "other" is not held by the gate, so it completes while the first "hello" is still blocked.
  ASSERT_EVENTUALLY(completed.size() == 1);
  view().searchMessages("hello");
  ASSERT_EVENTUALLY(asked() == 2);
  // The first "hello" answers while the second is still awaited.
  release(1);
  // Waits for either outcome, the wrong one (a second completion) or the right one (the log line
  // of the drop), so that a mistake is seen at once instead of after a timeout. The next line
  // tells them apart: the search must still be running.
  ASSERT_EVENTUALLY(completed.size() == 2 || !consoleLinesWith("an answer to an earlier search is dropped").empty());
  EXPECT_TRUE(view().getSearching());
  release(2);
  ASSERT_EVENTUALLY(completed.size() == 2);
  // Leaves room for a completion too many before the count is checked again.
  runEventsFor(50);
  EXPECT_EQ(completed.size(), 2);
  EXPECT_TRUE(hitIds().contains("new")) << hitIds().join(",").toStdString();
  EXPECT_FALSE(hitIds().contains("old")) << hitIds().join(",").toStdString();
  EXPECT_FALSE(view().getSearching());
}

TEST_F(AppSearchModuleTest, AFailedSearchSaysSoBesideTheNameMatches) {
  module->load();
  fake_backend::scriptError(kSearchMethod, -32000, "index busy");
  // A search the backend refuses still completes, so the view stops waiting and shows what was
  // found by name together with the error's text.
  QSignalSpy completed(&view(), &View::appSearchCompleted);
  QSignalSpy state(&view(), &View::searchStateChanged);
  view().searchMessages("hello");
  ASSERT_EVENTUALLY(completed.size() == 1);
  EXPECT_TRUE(view().getSearchError().contains("index busy")) << view().getSearchError().toStdString();
  EXPECT_EQ(hitIdsChannelsSorted(), (QStringList{"K1", "K1-hello", "K2-hello"}));
  // Stated as a lower bound: the state has to change at least twice, and further signals do no
  // harm.
  EXPECT_GE(state.size(), 2);

  // The next search that works clears the error.
  answerSearches({});
  view().searchMessages("hello");
  ASSERT_EVENTUALLY(completed.size() == 2);
  EXPECT_EQ(view().getSearchError(), "");
}

TEST_F(AppSearchModuleTest, TheLocationMenuListsJoinedPlacesWithCategorisedChatsAboveTheOthers) {
  module->load();
  // Without a location both parts are empty strings, not empty objects; QML has to expect either a
  // string or an object there.
  EXPECT_EQ(view().getSearchLocationObject(), R"({"location":"","subLocation":""})");
  view().prepareLocationMenuModel();
  const auto& places = view().locationMenuModel().items();
  ASSERT_EQ(places.size(), 2u) << "the spectated community gets no place";
  EXPECT_EQ(places[0]->value(), QString::fromStdString(kSelf));
  // The personal place has its own fixed text and icon and does not use the section name
  // "Messages" from the main module.
  EXPECT_EQ(places[0]->text(), "Chat");
  EXPECT_EQ(places[0]->iconName(), "chat");
  // Just the one-to-one chat is listed; the inactive group "g1" is left out.
  ASSERT_EQ(places[0]->subItems().items().size(), 1u);
  EXPECT_EQ(places[0]->subItems().items()[0]->text(), "Echo");
  EXPECT_TRUE(places[0]->subItems().items()[0]->isUserIcon());

  QStringList values;
  QList<qlonglong> positions;
  for (const auto& sub : places[1]->subItems().items()) {
    values << sub->value();
    positions << sub->position();
  }
  // The channels without a category keep 0 and 3. Those in "cat", at 0 and 1, are moved past them
  // to 4 and 5. K1-lost, whose category does not exist, is missing, and its position 9 does not
  // push the others further; the hidden channel is missing too.
  EXPECT_EQ(values, (QStringList{"K1-general", "K1-hello", "K1-a", "K1-b"}));
  EXPECT_EQ(positions, (QList<qlonglong>{0, 3, 4, 5}));

  // Making a chat active also makes it the search's location. In the text below 103 is the chat's
  // timestamp, 100 plus position 3, and the emoji stands as the image source.
  module->onActiveChatChange("K1", "K1-hello");
  EXPECT_EQ(view().getSearchLocationObject().toStdString(),
            R"({"location":{"value":"K1","title":"Hello Crafts","imageSource":"https://img.invalid/k1.png",)"
            R"("iconName":"","iconColor":"#c0ffee"},"subLocation":{"value":"K1-hello","text":"hello-world",)"
            R"("position":3,"lastMessageTimestamp":103,"imageSource":"🙂","iconName":"","iconColor":"#K1-hello",)"
            R"("isUserIcon":false,"isImage":false,"colorId":0}})");
  // A section that is not in the menu resets the location to the empty one instead of keeping the
  // previous place.
  module->onActiveChatChange("K9", "x");
  EXPECT_EQ(view().getSearchLocationObject(), R"({"location":"","subLocation":""})");
}

TEST_F(AppSearchModuleTest, LeavingTheActiveChatMovesTheSearchToItsSection) {
  // The active chat and the search's location are two separate things: here K1-hello is active
  // while the search points at K1-general.
  module->onActiveChatChange("K1", "K1-hello");
  view().setSearchLocation("K1", "K1-general");
  // The id is compared with the active chat, not with the search's sub-location: K1-general
  // changes nothing although the search points at it, whereas K1-hello clears the sub-location and
  // keeps the section.
  module->updateSearchLocationIfPointToChatWithId("K1-general");
  EXPECT_EQ(module->controller().searchSubLocation, "K1-general");
  module->updateSearchLocationIfPointToChatWithId("K1-hello");
  EXPECT_EQ(module->controller().searchLocation, "K1");
  EXPECT_EQ(module->controller().searchSubLocation, "");
}

TEST_F(AppSearchModuleTest, TheQuickChatListFollowsChatContactAndCommunityEvents) {
  module->load();
  ChatSearchModel& chats = view().chatSearchModel();
  ASSERT_EVENTUALLY(chats.modelBuilt());
  // Looks the chat up afresh on each call, because rows move as chats come and go. The pointer
  // belongs to the model and is null for a chat that is not listed.
  const auto row = [&](const char* id) -> const ChatSearchItem* {
    const int index = chats.findIndexByChatId(id);
    return index == -1 ? nullptr : chats.items()[std::size_t(index)].get();
  };
  ASSERT_TRUE(row("K1-general"));
  EXPECT_EQ(row("K1-general")->sectionId, "K1");
  // When the list is built, the section's name comes from the main module, hence "Section K1" and
  // not the community's own name.
  EXPECT_EQ(row("K1-general")->sectionName, "Section K1");
  EXPECT_EQ(row(kPeer.c_str())->name, "Echo");
  EXPECT_EQ(row(kPeer.c_str())->sectionName, "Messages");
  EXPECT_FALSE(row("K1-hidden")) << "a channel hidden without permission is not listed";

  records::chat::ChatUpdateArgs update;
  ChatDto fresh = chatDto("g2", "New group", ChatType::PrivateGroupChat);
  ChatDto gone = chatDto("g1", "Hello group", ChatType::PrivateGroupChat);
  gone.active = false;
  ChatDto renamed = chatDto("K1-general", "general-renamed", ChatType::CommunityChat, "K1");
  // One event carries all three cases: an unknown active chat is added, an inactive one is taken
  // out, and a listed one gets its new name.
  update.chats = {fresh, gone, renamed};
  chatService->updateOrAddChat(fresh);
  events->emitEvent(records::chat::kChatUpdate, update);
  ASSERT_TRUE(row("g2"));
  EXPECT_EQ(row("g2")->sectionId, QString::fromStdString(kSelf));
  EXPECT_FALSE(row("g1"));
  EXPECT_EQ(row("K1-general")->name, "general-renamed");

  records::communities::CommunitiesArgs edited;
  // Changes the fixture's own copy of the community; the new name reaches the list through the
  // event, replacing the name the main module gave.
  crafts.name = "Crafts Renamed";
  edited.communities = {crafts};
  events->emitEvent(records::communities::kCommunityUpdated, edited);
  EXPECT_EQ(row("K1-hello")->sectionName, "Crafts Renamed");
  EXPECT_EQ(row(kPeer.c_str())->sectionName, "Messages");

  // An event without any message must be taken calmly: there is no last message to read, and the
  // row keeps its empty text.
  records::messages::MessagesArgs none;
  none.chatId = "K1-hello";
  events->emitEvent(records::messages::kNewMessageReceived, none);
  EXPECT_EQ(row("K1-hello")->lastMessageText, "");

  records::chat::ChatArgs left;
  left.chatId = "K1-hello";
  events->emitEvent(records::chat::kChannelLeft, left);
  EXPECT_FALSE(row("K1-hello"));
}

// Unlike handlers that stay subscribed for the process's life, the module's go with it.
TEST_F(AppSearchModuleTest, DeleteTakesTheHandlersAlong) {
  // The services share this emitter, so the test measures from what is there before load(); the
  // module's own handler is added by load(), not by its constructor.
  const std::size_t before = events->handlerCount(records::chat::kChatUpdate);
  module->load();
  EXPECT_EQ(events->handlerCount(records::chat::kChatUpdate), before + 1);
  // TearDown calls destroy() again on this module, so a second call has to do no harm.
  module->destroy();
  EXPECT_EQ(events->handlerCount(records::chat::kChatUpdate), before);
  // Here the count is exactly zero, not a difference: besides the module nobody listens for search
  // answers.
  EXPECT_EQ(events->handlerCount(records::messages::kSearchMessagesLoaded), 0u);
}

}  // namespace
