// A community section's own operations from its view down to the fake backend and back:
// collapsing a category, moving a channel, a channel created in or edited into a
// category standing under it, the metrics text, one member's messages,
// marking the whole community read and the token permission save state; and the unread
// counters of an open chat's header following its read marks.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>

#include <atomic>
#include <limits>
#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_content/chat_details.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/messages_model.h"
#include "records/chat/chat_event_args.h"
#include "records/messages/message_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/answer_every_task.h"
#include "tests/support/gate.h"
#include "tests/support/held_metrics_backend.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "tests/qml_bridge/notification_log.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_events.h"
#include "records/messages/message_events.h"

namespace {

using Json = nlohmann::ordered_json;
using chat_section::Module;
using records::messages::ChatDto;
using records::messages::ChatType;

const std::string kMe = "0xme";

// The community "0xc": channels a and b in the category "cat" (positions 0 and 1), and
// c without category.
constexpr const char* kCommunity =
    R"({"id":"0xc","name":"C","joined":true,"isMember":true,"members":{"0xm1":{},"0xm2":{}},
        "categories":{"cat":{"id":"cat","name":"Info","position":0}},
        "chats":{"a":{"id":"a","name":"a","categoryID":"cat","position":0},
                 "b":{"id":"b","name":"b","categoryID":"cat","position":1},
                 "c":{"id":"c","name":"c","position":0}}})";

// The same community as a reorder reply gives it back, with its channels' new places.
std::string movedCommunity(const char* aCategory, int aPosition, int bPosition) {
  return std::string(R"({"communities":[{"id":"0xc","name":"C","joined":true,"isMember":true,)") +
         R"("categories":{"cat":{"id":"cat","name":"Info","position":0}},"chats":{)" +
         R"("a":{"id":"a","name":"a","categoryID":")" + aCategory + R"(","position":)" + std::to_string(aPosition) +
         R"(},"b":{"id":"b","name":"b","categoryID":"cat","position":)" + std::to_string(bPosition) +
         R"(},"c":{"id":"c","name":"c","position":0}}}]})";
}

class CommunitySectionOps : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    global::getUserProfile()->setFixedData("me", "0xuid", QString::fromStdString(kMe), false, false);
  }
  void TearDown() override {
    section.reset();
    community->destroy();
    chat->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // The community stored, its three channels in the chat service (a and b with `unread`
  // messages, one of them a mention), and its section built.
  void buildSection(std::int64_t unread = 0, const std::string& record = kCommunity) {
    fake_backend::scriptOnce("zephelext_fetchCommunity", record);
    bool stored = false;
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
    community->requestCommunityInfo("0xc", false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return stored; }));
    // The chat service keeps no categories: they come from the community's record.
    for (const char* id : {"0xca", "0xcb", "0xcc"}) {
      ChatDto channel = chat_section_test::channelDto(id, "0xc", id == std::string("0xcb") ? 1 : 0);
      if (id != std::string("0xcc")) {
        channel.unviewedMessagesCount = unread;
        channel.unviewedMentionsCount = unread > 0 ? 1 : 0;
      }
      chat->updateOrAddChat(channel);
    }
    section = std::make_unique<Module>(events, "0xc", true, services);
    section->onActiveSectionChange("0xc");
    buildLog.follow(section->view()->chatsModel(), "m");
    section->setSectionBadgeListener(
        [this](const QString& id, bool unread, std::int64_t count) { badges.emplace_back(id, unread, count); });
    section->load(true);
  }

  chat_section::View& view() { return *section->view(); }
  chat_section::ChatsModel& rows() { return view().chatsModel(); }
  ChatDto storedChannel(const std::string& id) const {
    for (const ChatDto& channel : community->getCommunityById("0xc")->chats)
      if (channel.id == id) return channel;
    return {};
  }
  static Json params(const std::string& method) {
    const auto sent = fake_backend::requests(method);
    return sent.empty() ? Json() : Json::parse(sent.back())["params"];
  }
  static bool sent(const std::string& method) {
    return runEventsUntil([&] { return !fake_backend::requests(method).empty(); });
  }
  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }
  // The rows in the order the list shows them, each with its category: "id/category".
  QStringList shown() {
    QStringList out;
    for (const auto& item : rows().items()) out << item->id + "/" + item->categoryId;
    return out;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<chat::Service> chat = std::make_shared<chat::Service>(events, pool, nullptr);
  chat_section_test::SectionServices built{events, pool, chat};
  std::shared_ptr<community::Service> community = built.community;
  chat_section::Services services = built.services;
  std::unique_ptr<Module> section;
  std::vector<std::tuple<QString, bool, std::int64_t>> badges;
  // What the list of the last section built announced from its build on.
  bridge_test::Log buildLog;
};

// The community's record orders the channels and gives their categories; the category
// rows come with them, the whole list in one reset, each channel under its category. A
// channel the record does not list stays out.
TEST_F(CommunitySectionOps, TheCommunitysRecordPlacesItsChannels) {
  chat->updateOrAddChat(chat_section_test::channelDto("0xcstray", "0xc", 0));
  buildSection();
  EXPECT_EQ(shown(), QStringList({"0xcc/", "cat/cat", "0xca/cat", "0xcb/cat"}));
  EXPECT_EQ(buildLog.take().filter(QRegularExpression(" (insert|remove|reset|count)")),
            QStringList({"m reset", "m count"}));
  const auto category = rows().getItemById("cat");
  ASSERT_NE(category, nullptr);
  EXPECT_TRUE(category->isCategory());
  EXPECT_EQ(category->name, "Info");
  EXPECT_EQ(rows().getItemById("0xca")->categoryId, "cat");
  EXPECT_EQ(rows().getItemById("0xcb")->categoryPosition, 0);
  EXPECT_EQ(rows().getItemById("0xcc")->categoryId, "");
  // The community's members are known contacts now.
  EXPECT_EQ(built.contacts->getContactDetails("0xm2").dto.id, "0xm2");

  // A record without channels lists none, whatever the chat service holds for the
  // community: the list is reset to empty and still tells its count.
  buildLog.take();
  buildSection(0, R"({"id":"0xc","name":"C","joined":true,"isMember":true})");
  EXPECT_TRUE(rows().items().empty());
  EXPECT_EQ(buildLog.take().filter(QRegularExpression(" (insert|remove|reset|count)")),
            QStringList({"m reset", "m count"}));
  EXPECT_TRUE(view().getChatsLoaded());
}

TEST_F(CommunitySectionOps, ACategoryCollapsesAtOnceAndStaysSoWhenRefused) {
  buildSection();
  fake_backend::scriptError("zephelext_toggleCollapsedCommunityCategory", -32000, "offline");
  view().toggleCollapsedCommunityCategory("cat", true);
  // Before any answer: the category's channels are closed and drawn no more.
  EXPECT_FALSE(rows().getItemById("0xca")->categoryOpened());
  EXPECT_FALSE(rows().getItemById("0xcb")->categoryOpened());
  EXPECT_TRUE(rows().getItemById("0xcc")->categoryOpened());
  ASSERT_TRUE(sent("zephelext_toggleCollapsedCommunityCategory"));
  EXPECT_EQ(params("zephelext_toggleCollapsedCommunityCategory").dump(),
            R"([{"communityId":"0xc","categoryId":"cat","collapsed":true}])");
  ASSERT_TRUE(runEventsUntil([&] { return logged("Error toggling collapsed community category"); }));
  EXPECT_FALSE(rows().getItemById("0xca")->categoryOpened());

  // A category without channels in the list changes no row and is still sent.
  fake_backend::reset();
  QSignalSpy changed(&rows(), &QAbstractItemModel::dataChanged);
  view().toggleCollapsedCommunityCategory("empty", false);
  EXPECT_EQ(changed.count(), 0);
  ASSERT_TRUE(sent("zephelext_toggleCollapsedCommunityCategory"));
  EXPECT_EQ(params("zephelext_toggleCollapsedCommunityCategory")[0]["categoryId"], "empty");
}

TEST_F(CommunitySectionOps, MovingAChannelSendsThePositionPlusOne) {
  buildSection();
  for (const qlonglong position : {qlonglong(0), qlonglong(4)}) {
    fake_backend::scriptOnce("zephelext_reorderCommunityChat", movedCommunity("cat", 1, 0));
    view().reorderCommunityChat("cat", "0xca", position);
    EXPECT_EQ(params("zephelext_reorderCommunityChat").dump(),
              R"([{"communityId":"0xc","categoryId":"cat","chatId":"0xca","position":)" +
                  std::to_string(position + 1) + "}]")
        << position;
  }
  // The channels changed places in the list, the chat service and the stored community.
  EXPECT_EQ(rows().getItemById("0xca")->position, 1);
  EXPECT_EQ(rows().getItemById("0xcb")->position, 0);
  EXPECT_EQ(chat->getChatById("0xca").position, 1);
  EXPECT_EQ(storedChannel("0xcb").position, 0);

  // A position with no successor is refused before anything is sent.
  const std::size_t before = fake_backend::requests("zephelext_reorderCommunityChat").size();
  view().reorderCommunityChat("cat", "0xca", std::numeric_limits<qlonglong>::max());
  EXPECT_EQ(fake_backend::requests("zephelext_reorderCommunityChat").size(), before);
  EXPECT_TRUE(logged("channel position out of range"));
}

TEST_F(CommunitySectionOps, OnlyTheChannelsTheMoveConcernsAreReordered) {
  buildSection();
  // Moved to the top level: a leaves "cat". b's new position lies in another category
  // than the one asked for, with its category unchanged: it is left out.
  fake_backend::scriptOnce("zephelext_reorderCommunityChat", movedCommunity("", 3, 0));
  view().reorderCommunityChat("", "0xca", 2);
  EXPECT_EQ(rows().getItemById("0xca")->categoryId, "");
  EXPECT_EQ(rows().getItemById("0xca")->categoryPosition, -1);
  EXPECT_EQ(rows().getItemById("0xca")->position, 3);
  EXPECT_EQ(chat->getChatById("0xca").position, 3);
  EXPECT_EQ(rows().getItemById("0xcb")->position, 1);
  EXPECT_EQ(chat->getChatById("0xcb").position, 1);
  // The stored community is the one the reply gave.
  EXPECT_EQ(storedChannel("0xca").categoryId, "");
  EXPECT_EQ(storedChannel("0xcb").position, 0);

  // A reply that moves nothing changes no row and still replaces the stored community.
  std::string same = movedCommunity("", 3, 0);
  same.replace(same.find(R"("name":"C")"), 10, R"("name":"C2")");
  fake_backend::scriptOnce("zephelext_reorderCommunityChat", same);
  QSignalSpy changed(&rows(), &QAbstractItemModel::dataChanged);
  view().reorderCommunityChat("", "0xca", 2);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(community->getCommunityById("0xc")->name, "C2");
}

// A channel created in a category stands under it at once, as a restart would show it,
// though the chat service keeps no category of its own.
TEST_F(CommunitySectionOps, AChannelCreatedInACategoryStandsUnderIt) {
  buildSection();
  QAbstractItemModelTester tester(&rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(shown(), (QStringList{"0xcc/", "cat/cat", "0xca/cat", "0xcb/cat"}));
  fake_backend::scriptOnce("zephelext_createCommunityChat",
                           R"({"chats":[{"id":"d","name":"d","active":true,"categoryId":"cat","position":2}]})");
  view().createCommunityChannel("d", "", "", "", "cat", true, false);
  EXPECT_EQ(params("zephelext_createCommunityChat")[1]["category_id"], "cat");
  EXPECT_EQ(shown(), (QStringList{"0xcc/", "cat/cat", "0xca/cat", "0xcb/cat", "0xcd/cat"}));
  const auto created = rows().getItemById("0xcd");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->position, 2);
  EXPECT_EQ(created->categoryPosition, 0);
  EXPECT_TRUE(created->categoryOpened());
  EXPECT_EQ(view().activeItem().getId(), "0xcd") << "a created channel opens";
  EXPECT_EQ(storedChannel("0xcd").categoryId, "cat");
  EXPECT_EQ(chat->getChatById("0xcd").categoryId, "") << "the chat service's rule holds";

  // Any later change of the chat service's copy leaves it under its category.
  chat->updateOrAddChat(chat->getChatById("0xcd"));
  EXPECT_EQ(shown(), (QStringList{"0xcc/", "cat/cat", "0xca/cat", "0xcb/cat", "0xcd/cat"}));
}

// An edit that puts a channel in another category moves its row there, taking the
// category's collapsed state; one that takes it out brings it back among the channels
// of no category.
TEST_F(CommunitySectionOps, AChannelEditedIntoAnotherCategoryMovesThere) {
  buildSection();
  QAbstractItemModelTester tester(&rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  view().toggleCollapsedCommunityCategory("cat", true);
  ASSERT_TRUE(sent("zephelext_toggleCollapsedCommunityCategory"));
  ASSERT_FALSE(rows().getItemById("0xcb")->categoryOpened());
  const struct {
    const char* category;
    std::int64_t position;
    QStringList shown;
    bool opened;
  } cases[] = {
      {"cat", 5, {"cat/cat", "0xca/cat", "0xcb/cat", "0xcc/cat"}, false},
      {"", 0, {"0xcc/", "cat/cat", "0xca/cat", "0xcb/cat"}, true},
      // A position shared with another channel comes after it.
      {"cat", 0, {"cat/cat", "0xca/cat", "0xcc/cat", "0xcb/cat"}, false},
  };
  for (const auto& c : cases) {
    fake_backend::scriptOnce("zephelext_editCommunityChat", R"({"chats":[{"id":"c","name":"c","active":true,"categoryId":")" +
                                                                std::string(c.category) + R"(","position":)" +
                                                                std::to_string(c.position) + "}]}");
    view().editCommunityChannel("0xcc", "c", "", "", "", c.category, c.position, true, false);
    EXPECT_EQ(params("zephelext_editCommunityChat")[2]["category_id"], c.category);
    EXPECT_EQ(shown(), c.shown) << c.category << c.position;
    const auto edited = rows().getItemById("0xcc");
    EXPECT_EQ(edited->position, c.position) << c.category;
    EXPECT_EQ(edited->categoryPosition, *c.category ? 0 : -1) << c.category;
    EXPECT_EQ(edited->categoryOpened(), c.opened) << c.category;
    EXPECT_EQ(edited->hidden(), !c.opened) << "a quiet channel in a collapsed category is not drawn";
  }
}

// A reply that names no community, or fails, leaves the channels where they were.
TEST_F(CommunitySectionOps, AReorderReplyWithoutCommunityChangesNothing) {
  buildSection();
  struct Case {
    const char* label;
    const char* reply;  // nullptr: an error reply
    const char* log;
  };
  const Case cases[] = {
      {"null result", "null", "response is invalid"},
      {"no communities", "{}", "response is invalid"},
      {"empty list", R"({"communities":[]})", "response is invalid"},
      {"not a community", R"({"communities":[7]})", "response is invalid"},
      {"error reply", nullptr, "Error reordering community channel"},
  };
  for (const Case& c : cases) {
    clearConsole();
    if (c.reply)
      fake_backend::scriptOnce("zephelext_reorderCommunityChat", c.reply);
    else
      fake_backend::scriptError("zephelext_reorderCommunityChat", -32000, "channel not found");
    QSignalSpy changed(&rows(), &QAbstractItemModel::dataChanged);
    view().reorderCommunityChat("cat", "0xca", 1);
    EXPECT_TRUE(logged(c.log)) << c.label << console();
    EXPECT_EQ(changed.count(), 0) << c.label;
    EXPECT_EQ(storedChannel("0xca").position, 0) << c.label;
    EXPECT_EQ(storedChannel("0xca").categoryId, "cat") << c.label;
    EXPECT_EQ(chat->getChatById("0xca").position, 0) << c.label;
  }
}

TEST_F(CommunitySectionOps, MetricsArriveAsTheExactText) {
  buildSection();
  fake_backend::script("zephelext_collectCommunityMetrics",
                       R"({"communityId":"0xc","type":1,"intervals":[)"
                       R"({"startTimestamp":1,"endTimestamp":2,"timestamps":[1,2],"count":2},)"
                       R"({"startTimestamp":3,"endTimestamp":4,"timestamps":[],"count":0}]})");
  QSignalSpy chart(&view(), &chat_section::View::overviewChartDataChanged);
  view().collectCommunityMetricsMessagesCount(R"([{"startTimestamp":1,"endTimestamp":2}])");
  ASSERT_TRUE(runEventsUntil([&] { return chart.count() == 1; }));
  EXPECT_EQ(params("zephelext_collectCommunityMetrics")[0]["type"], 1);
  EXPECT_EQ(view().getOverviewChartData().toString(),
            R"({"communityId": "0xc", "metricsType": "MessagesCount", "intervals": [)"
            R"({"startTimestamp": 1, "endTimestamp": 2, "timestamps": [1, 2], "count": 2}, )"
            R"({"startTimestamp": 3, "endTimestamp": 4, "timestamps": [], "count": 0}]})");
}

// Refresh asks the counts again over days that moved on: the answer to the request
// before it, coming after the refresh's, leaves the chart as the refresh's answer made it.
TEST_F(CommunitySectionOps, AnEarlierMetricsAnswerArrivingLateLeavesTheChartAsTheRefreshLeftIt) {
  buildSection();
  HeldMetricsBackend backend(/*heldStart=*/1);
  QSignalSpy chart(&view(), &chat_section::View::overviewChartDataChanged);
  view().collectCommunityMetricsMessagesCount(R"([{"startTimestamp":1,"endTimestamp":2}])");
  ASSERT_TRUE(runEventsUntil([&] { return backend.heldAsked->load(); }));
  view().collectCommunityMetricsMessagesCount(R"([{"startTimestamp":3,"endTimestamp":4}])");
  ASSERT_TRUE(runEventsUntil([&] { return chart.count() == 1; }));
  const QString refreshed =
      R"({"communityId": "0xc", "metricsType": "MessagesCount", "intervals": [)"
      R"({"startTimestamp": 3, "endTimestamp": 4, "timestamps": [], "count": 30}]})";
  EXPECT_EQ(view().getOverviewChartData().toString(), refreshed);
  backend.gate->release();
  ASSERT_TRUE(answerEveryTask(*pool));
  EXPECT_EQ(view().getOverviewChartData().toString(), refreshed);
  EXPECT_EQ(chart.count(), 1);
}

TEST_F(CommunitySectionOps, OneMembersMessagesComeAndGo) {
  buildSection();
  bridge::MessagesModel& model = view().memberMessagesModel();
  fake_backend::script("zephelext_getCommunityMemberAllMessages",
                       R"([{"id":"m1","chatId":"0xca","localChatId":"0xca","from":"0xalice","text":"one",)"
                       R"("contentType":1,"timestamp":1,"clock":1},)"
                       R"({"id":"m2","chatId":"0xcb","localChatId":"0xcb","from":"0xalice","text":"two",)"
                       R"("contentType":1,"timestamp":2,"clock":2}])");
  view().loadCommunityMemberMessages("0xc", "0xalice");
  ASSERT_TRUE(runEventsUntil([&] { return model.getCount() == 2; }));
  EXPECT_EQ(params("zephelext_getCommunityMemberAllMessages").dump(),
            R"([{"communityId":"0xc","memberPublicKey":"0xalice"}])");

  // One message out: the backend's table names it.
  fake_backend::scriptOnce("zephelext_deleteCommunityMemberMessages", R"({"deletedMessages":{"0xca":["m1"]}})");
  view().deleteCommunityMemberMessages("0xalice", "m1", "0xca");
  EXPECT_EQ(params("zephelext_deleteCommunityMemberMessages").dump(),
            R"([{"communityId":"0xc","memberPubKey":"0xalice","messages":[{"id":"m1","chat_id":"0xca"}],"deleteAll":false}])");
  EXPECT_EQ(model.getCount(), 1);

  // Replies that delete nothing, fail, or hold a table read as the message signals read
  // theirs (anything but an object is no table, an id that is no text the empty id)
  // remove no row.
  struct Case {
    const char* label;
    const char* reply;
    const char* log;  // nullptr: nothing logged
  };
  const Case cases[] = {
      {"no table", "{}", nullptr},
      {"an error text", R"({"error":"not an admin"})", "not an admin"},
      {"a table that is no object", R"({"deletedMessages":["m2"]})", nullptr},
      {"an id that is no text", R"({"deletedMessages":{"0xcb":[2]}})", nullptr},
  };
  for (const Case& c : cases) {
    clearConsole();
    fake_backend::scriptOnce("zephelext_deleteCommunityMemberMessages", c.reply);
    view().deleteCommunityMemberMessages("0xalice", "", "0xcb");
    // Without a message id every message of the member is asked for.
    EXPECT_EQ(params("zephelext_deleteCommunityMemberMessages")[0]["messages"].dump(), "[]") << c.label;
    EXPECT_EQ(params("zephelext_deleteCommunityMemberMessages")[0]["deleteAll"], true) << c.label;
    EXPECT_EQ(model.getCount(), 1) << c.label;
    // The section's own reads may still be logging their failures on the pool: only the
    // deletion's line counts.
    const auto failures = consoleLinesWith("procName=deleteCommunityMemberMessages");
    if (c.log) {
      ASSERT_EQ(failures.size(), 1u) << c.label << console();
      EXPECT_NE(failures[0].find("error: "), std::string::npos) << c.label;
      EXPECT_NE(failures[0].find(c.log), std::string::npos) << c.label;
    } else {
      EXPECT_TRUE(failures.empty()) << c.label << console();
    }
  }

  // Another member: the list empties at once, before the answer.
  fake_backend::script("zephelext_getCommunityMemberAllMessages", "[]");
  view().loadCommunityMemberMessages("0xc", "0xbob");
  EXPECT_EQ(model.getCount(), 0);
}

// The answers carry no member: the one asked for the member shown before, coming after
// the next member's, adds none of its rows to the next member's list.
TEST_F(CommunitySectionOps, AnEarlierMembersMessagesArrivingLateStayOutOfTheList) {
  buildSection();
  bridge::MessagesModel& model = view().memberMessagesModel();
  const auto messagesOf = [](const std::string& member, const char* id) {
    return nlohmann::json::array({{{"id", id}, {"chatId", "0xca"}, {"localChatId", "0xca"}, {"from", member},
                                   {"text", id}, {"contentType", 1}, {"timestamp", 1}, {"clock", 1}}});
  };
  auto gate = std::make_shared<Gate>();
  auto aliceAsked = std::make_shared<std::atomic<bool>>(false);
  fake_backend::onRpc("zephelext_getCommunityMemberAllMessages", [=](const std::string& request) -> fake_backend::Reply {
    const auto asked = nlohmann::json::parse(request);
    const std::string member = asked["params"][0]["memberPublicKey"];
    if (member == "0xalice") {
      *aliceAsked = true;
      gate->wait();
    }
    return nlohmann::json{{"jsonrpc", "2.0"}, {"id", asked["id"]},
                          {"result", messagesOf(member, member == "0xalice" ? "alices" : "bobs")}}
        .dump();
  });
  view().loadCommunityMemberMessages("0xc", "0xalice");
  ASSERT_TRUE(runEventsUntil([&] { return aliceAsked->load(); }));
  view().loadCommunityMemberMessages("0xc", "0xBob");
  ASSERT_TRUE(runEventsUntil([&] { return model.getCount() == 1; })) << "the member's own messages, whatever the letter case";
  gate->release();
  // Alice's answer lands after Bob's.
  ASSERT_TRUE(answerEveryTask(*pool));
  EXPECT_EQ(model.getCount(), 1);
  EXPECT_GE(model.findIndexForMessageId("bobs"), 0);
  EXPECT_LT(model.findIndexForMessageId("alices"), 0) << "an earlier member's message in the list";
}

TEST_F(CommunitySectionOps, MarkingTheCommunityReadClearsEveryRowAndTheBadge) {
  buildSection(2);
  ASSERT_TRUE(rows().getItemById("0xca")->hasUnreadMessages());
  fake_backend::scriptError("zephelext_markAllReadInCommunity", -32000, "offline");
  view().markAllReadInCommunity();
  EXPECT_TRUE(logged("error marking all read in community"));
  EXPECT_TRUE(rows().getItemById("0xca")->hasUnreadMessages());

  badges.clear();
  fake_backend::script("zephelext_markAllReadInCommunity",
                       R"({"chats":[{"id":"0xca","name":"channel 0xca","chatType":6,"communityId":"0xc","active":true,)"
                       R"("unviewedMessagesCount":0,"unviewedMentionsCount":0},)"
                       R"({"id":"0xcb","name":"channel 0xcb","chatType":6,"communityId":"0xc","active":true,)"
                       R"("unviewedMessagesCount":0,"unviewedMentionsCount":0}],"messages":[]})");
  view().markAllReadInCommunity();
  EXPECT_EQ(params("zephelext_markAllReadInCommunity").dump(), R"(["0xc"])");
  for (const char* id : {"0xca", "0xcb"}) {
    EXPECT_FALSE(rows().getItemById(id)->hasUnreadMessages()) << id;
    EXPECT_EQ(rows().getItemById(id)->notificationsCount(), 0) << id;
  }
  ASSERT_FALSE(badges.empty());
  EXPECT_EQ(badges.back(), std::make_tuple(QString("0xc"), false, std::int64_t(0)));
}

// The save state rises with the request and ends with its outcome: the success signal
// or the failure texts, never a lasting spinner.
TEST_F(CommunitySectionOps, ATokenPermissionSaveEndsWithItsOutcome) {
  buildSection();
  struct Case {
    const char* label;
    const char* permissionId;
    const char* method;
    const char* reply;  // nullptr: an error reply
    const char* criteria;
    bool saved;
    const char* error;
  };
  const Case cases[] = {
      {"created", "", "zephelext_createCommunityTokenPermission", "{}", R"([{"key":"1-0xabc","amount":"1","type":1}])",
       true, ""},
      {"edited", "p1", "zephelext_editCommunityTokenPermission", "{}", "[]", true, ""},
      {"refused creation", "", "zephelext_createCommunityTokenPermission", nullptr, "[]", false,
       "Failed to create permission. Please try again."},
      {"edit without result", "p1", "zephelext_editCommunityTokenPermission", "null", "[]", false,
       "Failed to update permission. Please try again."},
      {"unknown key", "p1", "zephelext_editCommunityTokenPermission", "{}", R"([{"key":"NOPE","type":1}])", false,
       "Failed to update permission. Please try again."},
  };
  for (const Case& c : cases) {
    fake_backend::reset();
    if (c.reply)
      fake_backend::script(c.method, c.reply);
    else
      fake_backend::scriptError(c.method, -32000, "not the owner");
    QSignalSpy saving(&view(), &chat_section::View::permissionSaveInProgressChanged);
    QSignalSpy saved(&view(), &chat_section::View::permissionSavedSuccessfully);
    view().createOrEditCommunityTokenPermission(c.permissionId, 2, c.criteria, "", false);
    EXPECT_EQ(saving.count(), 2) << c.label;  // raised, then lowered
    EXPECT_FALSE(view().getPermissionSaveInProgress()) << c.label;
    EXPECT_EQ(saved.count(), c.saved ? 1 : 0) << c.label;
    EXPECT_EQ(view().getErrorSavingPermission(), c.error) << c.label;
  }
}

// A criterion on a token the community publishes but the wallet does not hold keeps the
// token's symbol and name, and the decimals the portal's lists give it; a contract the
// community does not publish on that chain stays a bare collectible.
TEST_F(CommunitySectionOps, ACriterionOnTheCommunitysOwnTokenKeepsItsSymbolAndName) {
  std::string record = kCommunity;
  record.insert(record.rfind('}'),
                R"(,"communityTokensMetadata":[)"
                R"({"symbol":"HPASS","name":"Heron Pass","tokenType":2,"contract_addresses":{"10":"0xaaa1"}},)"
                R"({"symbol":"SEED","name":"Seed","tokenType":1,"contract_addresses":{"1":"0xbbb2","10":"0xbbb3"}}])");
  buildSection(0, record);
  fake_backend::script("zephelext_createCommunityTokenPermission", "{}");
  struct Case {
    const char* label;
    const char* key;
    int type;
    const char* symbol;
    const char* name;
    std::int64_t decimals;
    const char* addresses;
  };
  const Case cases[] = {
      {"a collectible", "10-0xAAA1", 2, "HPASS", "Heron Pass", 0, R"({"10":"0xAAA1"})"},
      {"an asset", "10-0xbBb3", 1, "SEED", "Seed", 18, R"({"10":"0xbBb3"})"},
      {"a chain the token is not on", "1-0xaaa1", 2, "", "", 0, R"({"1":"0xaaa1"})"},
  };
  for (const Case& c : cases) {
    view().createOrEditCommunityTokenPermission(
        "", 2, QString::fromStdString(std::string(R"([{"key":")") + c.key + R"(","amount":"1","type":)" +
                                      std::to_string(c.type) + "}]"),
        "", false);
    const Json criterion = params("zephelext_createCommunityTokenPermission")[0]["tokenCriteria"][0];
    EXPECT_EQ(criterion.value("symbol", "?"), c.symbol) << c.label << criterion.dump();
    EXPECT_EQ(criterion.value("name", "?"), c.name) << c.label;
    EXPECT_EQ(criterion["decimals"], c.decimals) << c.label;
    EXPECT_EQ(criterion["contract_addresses"].dump(), c.addresses) << c.label;
  }
}

// The chat remembered as the last one open comes back only while the section still
// holds it: a remembered chat that is gone opens none, and is forgotten.
TEST_F(CommunitySectionOps, ARememberedChatThatIsGoneOpensNoneAndIsForgotten) {
  for (const char* id : {"first", "second"}) {
    ChatDto group;
    group.id = id;
    group.name = id;
    group.chatType = ChatType::PrivateGroupChat;
    group.active = true;
    chat->updateOrAddChat(group);
  }
  global::destroyLocalAccountSensitiveSettings();
  auto* remembered = global::getLocalAccountSensitiveSettings();
  remembered->setFileName("0x04remembered");
  const QString section = QString::fromStdString(kMe);
  remembered->setSectionLastOpenChat(section, "gone");
  {
    Module personal(events, section, false, services);
    personal.onActiveSectionChange(section);
    personal.load(true);
    ASSERT_TRUE(personal.view()->getChatsLoaded());
    EXPECT_TRUE(personal.view()->activeItem().getId().isEmpty()) << personal.view()->activeItem().getId().toStdString();
    EXPECT_TRUE(remembered->getSectionLastOpenChat(section).isEmpty());
  }
  // A remembered chat the section holds is the one opened.
  remembered->setSectionLastOpenChat(section, "first");
  {
    Module personal(events, section, false, services);
    personal.onActiveSectionChange(section);
    personal.load(true);
    EXPECT_EQ(personal.view()->activeItem().getId(), "first");
  }
  // Built while another section is shown, the section only remembers the chat it chose;
  // shown, it opens it.
  {
    Module personal(events, section, false, services);
    personal.onActiveSectionChange("0xc");
    personal.load(true);
    EXPECT_EQ(personal.controller().activeChatId(), "first");
    EXPECT_EQ(personal.view()->activeItem().getId(), "");
    EXPECT_EQ(personal.madeChatContent("first"), nullptr);
    EXPECT_FALSE(personal.view()->chatsModel().getItemById("first")->active());
    personal.onActiveSectionChange(section);
    EXPECT_EQ(personal.view()->activeItem().getId(), "first");
    EXPECT_TRUE(personal.view()->chatsModel().getItemById("first")->active());
    ASSERT_NE(personal.madeChatContent("first"), nullptr);
    EXPECT_TRUE(personal.madeChatContent("first")->isLoaded());
  }
  // Left with no chat open while another section is shown, the section opens its first
  // chat when it is shown.
  {
    Module personal(events, section, false, services);
    personal.onActiveSectionChange("0xc");
    personal.load(true);
    personal.setActiveItem("");
    ASSERT_EQ(personal.controller().activeChatId(), "");
    personal.onActiveSectionChange(section);
    EXPECT_EQ(personal.view()->activeItem().getId(), "first");
  }
  // A chat asked for while the shown section's list is not built yet is remembered
  // without a word, and the build opens it over the one remembered; its messages are
  // asked for once its content is there.
  {
    Module personal(events, section, false, services);
    personal.onActiveSectionChange(section);
    personal.load(false);
    clearConsole();
    personal.setActiveItem("second");
    EXPECT_EQ(personal.controller().activeChatId(), "second");
    EXPECT_FALSE(logged("unexisting item id")) << console();
    EXPECT_FALSE(built.messages->hasMessageCursor("second"));
    personal.onChatsLoaded();
    EXPECT_EQ(personal.view()->activeItem().getId(), "second");
    EXPECT_TRUE(built.messages->hasMessageCursor("second"));
  }
  global::destroyLocalAccountSensitiveSettings();
}

// While a chat is open its header shows the counters of its row: they rise with a
// changed chat and fall with its read marks.
TEST_F(CommunitySectionOps, TheOpenChatsHeaderFollowsItsReadMarks) {
  ChatDto team;
  team.id = "team";
  team.name = "Team";
  team.chatType = ChatType::PrivateGroupChat;
  team.active = true;
  team.unviewedMessagesCount = 1;
  team.unviewedMentionsCount = 1;
  chat->updateOrAddChat(team);
  Module personal(events, QString::fromStdString(kMe), false, services);
  personal.setSectionBadgeListener(
      [this](const QString& id, bool unread, std::int64_t count) { badges.emplace_back(id, unread, count); });
  personal.onActiveSectionChange(QString::fromStdString(kMe));
  personal.load(true);
  personal.setActiveItem("team");
  chat_content::Module* content = personal.chatContentModule("team");
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(content->isLoaded());
  chat_content::ChatDetails& header = content->view().chatDetails();
  ASSERT_TRUE(header.getHasUnreadMessages());
  ASSERT_EQ(header.getNotificationCount(), 1);

  records::messages::MessagesMarkedAsReadArgs read;
  read.chatId = "team";
  read.allMessagesMarked = true;
  events->emitEvent(records::messages::kMessagesMarkedAsRead, read);
  EXPECT_FALSE(header.getHasUnreadMessages());
  EXPECT_EQ(header.getNotificationCount(), 0);

  // A new message counted by the backend reaches the header and the section's badge.
  badges.clear();
  team.unviewedMessagesCount = 2;
  team.unviewedMentionsCount = 1;
  chat->updateOrAddChat(team);
  records::chat::ChatUpdateArgs update;
  update.chats = {team};
  events->emitEvent(records::chat::kChatUpdate, update);
  EXPECT_TRUE(header.getHasUnreadMessages());
  EXPECT_EQ(header.getNotificationCount(), 1);
  ASSERT_FALSE(badges.empty());
  EXPECT_EQ(badges.back(), std::make_tuple(QString::fromStdString(kMe), true, std::int64_t(1)));
}

}  // namespace

namespace {

// The category dialog lists the channels no category holds, by position, then the
// edited category's own, each with the dialog's fixed fields; the community's record
// lists them in another order, with a second category whose channel stays out.
TEST_F(CommunitySectionOps, TheCategoryDialogListsUncategorisedChannelsThenTheCategorysOwn) {
  fake_backend::scriptOnce("zephelext_fetchCommunity", R"({"id":"0xc","name":"C","joined":true,"isMember":true,
      "categories":{"cat":{"id":"cat","name":"Info","position":0},"two":{"id":"two","name":"Two","position":1}},
      "chats":{"p":{"id":"p","name":"p","position":2},
               "d":{"id":"d","name":"d","categoryID":"cat","position":1},
               "o":{"id":"o","name":"o","categoryID":"two","position":0},
               "q":{"id":"q","name":"q","position":0},
               "e":{"id":"e","name":"e","categoryID":"cat","position":0},
               "r":{"id":"r","name":"r","position":1}}})");
  bool stored = false;
  events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
  community->requestCommunityInfo("0xc", false, true, std::chrono::milliseconds(0));
  ASSERT_TRUE(runEventsUntil([&] { return stored; }));
  for (const char* id : {"p", "d", "o", "q", "e", "r"}) {
    ChatDto channel = chat_section_test::channelDto(std::string("0xc") + id, "0xc", storedChannel(std::string("0xc") + id).position);
    channel.icon = "data:image/png;base64,AA";
    channel.color = "#123456";
    channel.timestamp = 99;
    chat->updateOrAddChat(channel);
  }
  section = std::make_unique<Module>(events, "0xc", true, services);
  section->load(true);

  chat_section::ChatsModel& edit = view().editCategoryChannelsModel();
  QAbstractItemModelTester tester(&edit, QAbstractItemModelTester::FailureReportingMode::Fatal);
  section->prepareEditCategoryModel("cat");
  QStringList listed;
  for (const auto& item : edit.items()) listed << item->id + "/" + item->categoryId;
  EXPECT_EQ(listed, QStringList({"0xcq/", "0xcr/", "0xcp/", "0xce/cat", "0xcd/cat"}));
  for (const auto& item : edit.items()) {
    const std::string id = item->id.toStdString();
    EXPECT_FALSE(item->usesDefaultName) << id;
    EXPECT_EQ(item->icon, "") << id;
    EXPECT_EQ(item->color, "#123456") << id;
    EXPECT_EQ(item->memberRole, records::messages::MemberRole::None) << id;
    EXPECT_EQ(item->lastMessageTimestamp, -1) << id;
    EXPECT_EQ(item->categoryPosition, -1) << id;
    EXPECT_TRUE(item->categoryOpened()) << id;
    EXPECT_TRUE(item->canPost && item->canView && item->canPostReactions && item->viewersCanPostReactions) << id;
  }
  // Opened again for the other category, the list holds its channel instead: the old
  // rows go in one reset, not one removal each.
  QSignalSpy resets(&edit, &QAbstractItemModel::modelReset);
  QSignalSpy removals(&edit, &QAbstractItemModel::rowsRemoved);
  section->prepareEditCategoryModel("two");
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(removals.count(), 0);
  listed.clear();
  for (const auto& item : edit.items()) listed << item->id + "/" + item->categoryId;
  EXPECT_EQ(listed, QStringList({"0xcq/", "0xcr/", "0xcp/", "0xco/two"}));
}

// An ENS criterion is saved with its pattern, whatever its key names; a channel whose
// category the community does not hold is logged and shown at the top level.
TEST_F(CommunitySectionOps, AnEnsCriterionKeepsItsPattern) {
  buildSection();
  fake_backend::script("zephelext_createCommunityTokenPermission", "{}");
  view().createOrEditCommunityTokenPermission(
      "", 2, R"([{"key":"veltrix.eth","ens_pattern":"*.veltrix.eth","type":5,"amount":"1"}])", "", false);
  ASSERT_FALSE(params("zephelext_createCommunityTokenPermission").is_null());
  const Json criterion = params("zephelext_createCommunityTokenPermission")[0]["tokenCriteria"][0];
  EXPECT_EQ(criterion["ens_pattern"], "*.veltrix.eth") << criterion.dump();
  EXPECT_EQ(criterion["contract_addresses"].dump(), "{}");
  EXPECT_EQ(criterion["amountInWei"], "1");
}

// The community's record is asked for a channel's category, not the list: a category
// the record does not hold is missing even while the list shows a row of it.
TEST_F(CommunitySectionOps, AChannelOfAMissingCategoryIsLoggedAndStandsAtTheTop) {
  buildSection();
  records::messages::Category listedOnly;
  listedOnly.id = "local";
  listedOnly.name = "Local";
  listedOnly.position = 3;
  section->onCommunityCategoryCreated(listedOnly, {});
  ASSERT_TRUE(rows().getItemById("local"));
  const struct {
    const char* channel;
    const char* category;
  } cases[] = {{"0xcz", "gone"}, {"0xcy", "local"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    clearConsole();
    ChatDto stray = chat_section_test::channelDto(c.channel, "0xc", 0, c.category);
    stray.name = std::string("stray-") + c.category;
    section->addOrUpdateChat(stray, true, false, true, false);
    const auto row = rows().getItemById(c.channel);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->categoryId, c.category);
    EXPECT_EQ(row->categoryPosition, -1);
    EXPECT_TRUE(row->categoryOpened());
    EXPECT_TRUE(logged("No category found for chat")) << console();
    EXPECT_TRUE(logged("chatName=" + stray.name)) << console();
    EXPECT_TRUE(logged(std::string("categoryId=") + c.category)) << console();
  }
}

}  // namespace
