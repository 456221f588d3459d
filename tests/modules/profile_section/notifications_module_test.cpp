// The notification settings page over the settings, chat, contacts and community
// services on the fake backend: the first fill (one-to-one and group chats, never a
// community channel; a one-to-one row named after its contact), an empty list until the
// page asks for it, the events that add, rename, refresh and remove rows, saves and deletes that fail leaving the row as it was,
// and no handler left once the page is gone.
#include "modules/profile_section/notifications/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/notifications/exemptions_model.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/settings/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using ExemptionsModel = profile_section::notifications::Model;
using records::messages::ChatDto;
using records::messages::ChatType;

// Counts the one report the page makes to its section; the other reports keep what the interface
// gives them.
struct SectionProbe : profile_section::AccessInterface {
  int loaded = 0;
  void notificationsModuleDidLoad() override { ++loaded; }
};

// 0x04 and 128 hex digits have the shape of an uncompressed public key. The same string serves as
// contact id and as one-to-one chat id, which is how a chat row finds its contact.
const std::string kAnn = "0x04" + std::string(128, 'a');
const std::string kBob = "0x04" + std::string(128, 'b');

// The colour repeats the last character of the id six times, so kAnn gives "#aaaaaa"; the id must
// not be empty. Only a community channel gets a communityId.
ChatDto chat(const std::string& id, ChatType type, const std::string& name) {
  ChatDto c;
  c.id = id;
  c.chatType = type;
  c.name = name;
  c.color = "#" + std::string(6, id.back());
  c.icon = "file:///" + name + ".png";
  c.active = true;
  c.joined = 1700;
  if (type == ChatType::CommunityChat) c.communityId = "0xcommunity";
  return c;
}

// The thumbnail path is built from the name, so a community with a new name also arrives with a
// new image.
records::communities::CommunityDto community(const std::string& id, const std::string& name) {
  records::communities::CommunityDto c;
  c.id = id;
  c.name = name;
  c.color = "#123456";
  c.images.thumbnail = "file:///" + name + ".png";
  c.joined = true;
  return c;
}

records::chat::ChatRenamedArgs renamed(const std::string& id, const std::string& name) {
  records::chat::ChatRenamedArgs args;
  args.chatId = id;
  args.newName = name;
  return args;
}

records::communities::CommunityIdArgs left(const std::string& id) {
  records::communities::CommunityIdArgs args;
  args.communityId = id;
  return args;
}

// Each test gets a module that is built but not loaded, over real services and a scripted backend.
// A test calls load() and then loadExemptions() itself, because what happens between the two is
// part of what is tested.
class NotificationsModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    // The fake backend's scripts and recorded requests are reached through free functions and not
    // held by the fixture, so they are cleared before and after each test.
    fake_backend::reset();
    // Answers are JSON text, which is why the string values carry their own quotes. These four are
    // the values of a row that is not customized.
    fake_backend::script("settings_notificationsGetExMuteAllMessages", "false");
    fake_backend::script("settings_notificationsGetExPersonalMentions", R"("SendAlerts")");
    fake_backend::script("settings_notificationsGetExGlobalMentions", R"("SendAlerts")");
    fake_backend::script("settings_notificationsGetExOtherMessages", R"("TurnOff")");
    // Both writes succeed unless a test scripts an error over them.
    fake_backend::script("settings_notificationsSetExemptions", "null");
    fake_backend::script("settings_deleteExemptions", "null");
    // Ann has to be known to the contacts service before the first fill, or her row could not take
    // its name from the contact.
    records::contacts::ContactsDto ann;
    ann.id = kAnn;
    ann.displayName = "Ann";
    contacts->updateContact(ann);
    module = std::make_unique<profile_section::notifications::Module>(section, events, settings, chats, contacts,
                                                                      communities);
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    // The tester watches a model that is reached through the module's view, so it goes first. The
    // module is null here when a test has already dropped it, hence the check. The pool is shut
    // down before the backend's scripts are cleared.
    tester.reset();
    if (module) module->destroy();
    module.reset();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // The reference leads into the module's view, so it must not be used once the module has been
  // destroyed.
  ExemptionsModel& model() { return module->view()->exemptionsModel(); }
  // Every role is read as text, so the type of a one-to-one row is "1". An id without a row gives
  // an empty string, which then fails the comparison with the expected value instead of reading a
  // bad index.
  QString value(const std::string& id, int role) {
    const int row = model().indexOfItemId(QString::fromStdString(id));
    return row < 0 ? QString() : model().data(model().index(row, 0), role).toString();
  }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& item : model().items()) out.push_back(item.itemId.toStdString());
    return out;
  }
  // Joined and created events share one argument type. An empty error stands for success, and a
  // non-empty one for a join that failed.
  void joined(const records::communities::CommunityDto& c, Event<records::communities::CommunityArgs> event,
              const std::string& error = "") {
    records::communities::CommunityArgs args;
    args.community = c;
    args.error = error;
    events->emitEvent(event, args);
  }

  SectionProbe section;
  // Members are built from top to bottom and destroyed in reverse: the emitter and the pool come
  // before the services that take them, contacts before chats, and the module and its tester last.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, contacts);
  std::shared_ptr<community::Service> communities =
      std::make_shared<community::Service>(events, pool, nullptr, nullptr, nullptr);
  std::unique_ptr<profile_section::notifications::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(NotificationsModuleTest, TheFirstFillTakesOneToOneAndGroupChatsOnce) {
  // The chat is called "ann-chat" and the contact "Ann", so the row's name shows which of the two
  // it was taken from.
  chats->updateOrAddChat(chat(kAnn, ChatType::OneToOne, "ann-chat"));
  chats->updateOrAddChat(chat("0xgroup", ChatType::PrivateGroupChat, "Friends"));
  chats->updateOrAddChat(chat("0xchannel", ChatType::CommunityChat, "general"));
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.loaded, 1);

  module->view()->loadExemptions();
  ASSERT_EQ(model().rowCount(), 2);
  EXPECT_EQ(value(kAnn, ExemptionsModel::Name), "Ann") << "a one-to-one row is named after its contact";
  // This colour is the one chat() made from the last letter of the id, so it comes from the chat
  // even though the name comes from the contact.
  EXPECT_EQ(value(kAnn, ExemptionsModel::Color), "#aaaaaa");
  EXPECT_EQ(value(kAnn, ExemptionsModel::Type), "1");
  EXPECT_EQ(value("0xgroup", ExemptionsModel::Name), "Friends");
  EXPECT_EQ(value("0xgroup", ExemptionsModel::Type), "2");
  EXPECT_EQ(value("0xgroup", ExemptionsModel::OtherMessages), "TurnOff");
  EXPECT_EQ(model().indexOfItemId("0xchannel"), -1);

  // A second fill does nothing: the list only follows events from now on.
  QSignalSpy reset(&model(), &QAbstractItemModel::modelReset);
  module->view()->loadExemptions();
  EXPECT_EQ(reset.count(), 0);
}

// Until the page first asks for the list, chats and communities that come or change make
// no row (thousands of new chats make none in a profile that never opens the page); the
// first fill then lists each of them once, and the events keep the list from then on.
TEST_F(NotificationsModuleTest, TheListStaysEmptyUntilThePageAsksForItThenHoldsEachChatOnce) {
  namespace rchat = records::chat;
  module->load();
  chats->updateOrAddChat(chat(kAnn, ChatType::OneToOne, "ann-chat"));
  rchat::ChatUpdateArgs update;
  update.chats = {chat("0xgroup", ChatType::PrivateGroupChat, "Friends")};
  // The group is both stored in the chat service and announced by an event, so the later fill has
  // to list it once although it was heard of twice.
  chats->updateOrAddChat(update.chats.front());
  events->emitEvent(rchat::kChatUpdate, update);
  // This event only tells listeners and leaves the chat service's copy alone, so the fill below
  // still reads "Friends". The community is likewise announced but not stored, and the fill does
  // not list it.
  events->emitEvent(rchat::kChatRenamed, renamed("0xgroup", "Old friends"));
  joined(community("0xc1", "Alpha"), records::communities::kCommunityJoined);
  EXPECT_EQ(model().rowCount(), 0) << "rows made before the page asked for the list";

  module->view()->loadExemptions();
  // In the chat service's order.
  std::vector<std::string> filled = ids();
  // Sorting makes the check independent of the service's order; kAnn comes first because '0' sorts
  // before 'g'.
  std::sort(filled.begin(), filled.end());
  EXPECT_EQ(filled, (std::vector<std::string>{kAnn, "0xgroup"}));
  EXPECT_EQ(value("0xgroup", ExemptionsModel::Name), "Friends");
  update.chats = {chat("0xgroup2", ChatType::PrivateGroupChat, "Team")};
  // This chat is not in the chat service, so the row is made from the event's own data and goes to
  // the end of the list.
  events->emitEvent(rchat::kChatUpdate, update);
  ASSERT_EQ(model().rowCount(), 3);
  EXPECT_EQ(ids().back(), "0xgroup2");
}

TEST_F(NotificationsModuleTest, EventsAddRenameAndRefreshRows) {
  namespace rc = records::communities;
  namespace rchat = records::chat;
  module->load();
  // A fill that finds no chats still counts as the page having asked: the list is empty, but
  // events make rows from here on.
  module->view()->loadExemptions();
  EXPECT_EQ(model().rowCount(), 0);

  joined(community("0xc1", "Alpha"), rc::kCommunityJoined, "no permission");
  EXPECT_EQ(model().rowCount(), 0) << "a failed join adds no row";
  // Creating the same community twice leaves one row, because rows are unique by id.
  joined(community("0xc1", "Alpha"), rc::kCommunityCreated);
  joined(community("0xc1", "Alpha"), rc::kCommunityCreated);
  EXPECT_EQ(ids(), (std::vector<std::string>{"0xc1"}));

  rchat::ChatUpdateArgs update;
  // One update mixes three kinds of chat: the channel is skipped, and the other two are added
  // after the community in the order the event gives them.
  update.chats = {chat("0xchannel", ChatType::CommunityChat, "general"), chat(kAnn, ChatType::OneToOne, "x"),
                  chat("0xgroup", ChatType::PrivateGroupChat, "Friends")};
  events->emitEvent(rchat::kChatUpdate, update);
  EXPECT_EQ(ids(), (std::vector<std::string>{"0xc1", kAnn, "0xgroup"}));

  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  events->emitEvent(rchat::kChatRenamed, renamed("0xgroup", "Friends"));
  EXPECT_EQ(changed.count(), 0) << "the same name again announces nothing";
  events->emitEvent(rchat::kChatRenamed, renamed("0xgroup", "Old friends"));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{ExemptionsModel::Name});

  // A contact without a one-to-one chat changes nothing.
  records::contacts::ContactArgs bob;
  // Bob has neither a chat nor a row at this point, so the update must not add one; the signal
  // count and the row count both stay as they were.
  bob.contactId = kBob;
  events->emitEvent(records::contacts::kContactUpdated, bob);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model().rowCount(), 3);

  rc::CommunitiesArgs edited;
  // The edit is matched by community id, so the existing row takes the new name.
  edited.communities = {community("0xc1", "Alpha prime")};
  events->emitEvent(rc::kCommunityUpdated, edited);
  EXPECT_EQ(value("0xc1", ExemptionsModel::Name), "Alpha prime");

  // Opening a one-to-one chat known to the chat service lists it.
  const std::string bobChat = kBob;
  // No event is sent by hand here: the service call alone leads to the row, and the row is there
  // when the call returns.
  chats->updateOrAddChat(chat(bobChat, ChatType::OneToOne, "bob"));
  EXPECT_GE(model().indexOfItemId(QString::fromStdString(bobChat)), 0);
}

TEST_F(NotificationsModuleTest, FailedSavesAndDeletesLeaveTheRow) {
  namespace rc = records::communities;
  module->load();
  module->view()->loadExemptions();
  joined(community("0xc1", "Alpha"), rc::kCommunityJoined);
  ASSERT_EQ(model().rowCount(), 1);

  // The error replaces the "null" answer from SetUp. The save asks for muting, so a row changed
  // before the backend had answered would show both muted and customized.
  fake_backend::scriptError("settings_notificationsSetExemptions", -32000, "disk full");
  module->view()->saveExemptions("0xc1", true, "SendAlerts", "SendAlerts", "TurnOff");
  EXPECT_EQ(model().data(model().index(0, 0), ExemptionsModel::MuteAllMessages).toBool(), false);
  EXPECT_FALSE(model().data(model().index(0, 0), ExemptionsModel::Customized).toBool());
  fake_backend::script("settings_notificationsSetExemptions", "null");
  module->view()->saveExemptions("0xc1", false, "SendAlerts", "SendAlerts", "DeliverQuietly");
  EXPECT_EQ(value("0xc1", ExemptionsModel::OtherMessages), "DeliverQuietly");

  // The row goes only once the backend has deleted its exemptions.
  fake_backend::scriptError("settings_deleteExemptions", -32000, "locked");
  // With the backend refusing, the row stays and the failure is logged. The same event sent again
  // after the backend recovers removes the row, so a failed attempt does not block a later one.
  events->emitEvent(rc::kCommunityLeft, left("0xc1"));
  EXPECT_EQ(model().rowCount(), 1);
  EXPECT_FALSE(consoleLinesWith("saving deleting exemptions setting: ").empty());
  fake_backend::script("settings_deleteExemptions", "null");
  events->emitEvent(rc::kCommunityLeft, left("0xc1"));
  EXPECT_EQ(model().rowCount(), 0);

  // A community never listed still has its stored exemptions deleted.
  const auto before = fake_backend::requests("settings_deleteExemptions").size();
  events->emitEvent(rc::kCommunityLeft, left("0xnever"));
  ASSERT_EQ(fake_backend::requests("settings_deleteExemptions").size(), before + 1);
  EXPECT_NE(fake_backend::requests("settings_deleteExemptions").back().find("0xnever"), std::string::npos);
}

TEST_F(NotificationsModuleTest, NoHandlerOutlivesThePage) {
  module->load();
  // destroy() alone has to detach the handlers: the module object still exists while the events
  // below are sent.
  module->destroy();
  tester.reset();
  joined(community("0xc1", "Alpha"), records::communities::kCommunityCreated);
  records::chat::ChatArgs channel;
  channel.chatId = "0xgroup";
  events->emitEvent(records::chat::kChannelLeft, channel);
  // The recorded requests are checked instead of the model, whose view belongs to the destroyed
  // page.
  EXPECT_TRUE(fake_backend::requests("settings_deleteExemptions").empty());
  // Dropping the module here makes TearDown skip its own destroy() call.
  module.reset();
}

}  // namespace
