// The members list of a chat or a community: the interface's refusals, the events it
// follows, where its members come from, how rows follow contact and member events, and
// a group admin's member edit reaching the chat service.
#include "modules/chat_section/users/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/rpc_response.h"
#include "modules/chat_section/users/view.h"
#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/user_profile.h"
#include "services/global/process_objects.h"
#include "tests/core/log/log_capture_fixture.h"
#include "users_fixture.h"
#include "records/chat/chat_events.h"
#include "records/contacts/contact_events.h"

namespace users_test {
namespace {

using Json = nlohmann::ordered_json;
using bridge::MemberModel;
using bridge_test::NotificationLog;
using records::chat::ChatMemberRemovedArgs;
using records::chat::ChatMembersAddedArgs;
using records::chat::ChatMembersChangedArgs;
using records::contacts::ContactArgs;
using users::ChatMember;
using users::MemberRole;

ChatMember member(char digit, bool joined = true, MemberRole role = MemberRole::None) {
  ChatMember m;
  m.id = key(digit);
  m.joined = joined;
  m.role = role;
  return m;
}

std::vector<ChatMember> members(const std::string& digits) {
  std::vector<ChatMember> list;
  for (char d : digits) list.push_back(member(d));
  return list;
}

void emitAdded(EventEmitter& events, const std::string& chatId, std::vector<std::string> ids) {
  auto args = std::make_shared<ChatMembersAddedArgs>();
  args->chatId = chatId;
  args->ids = std::move(ids);
  events.emitEvent(records::chat::kChatMemberAdded, *args);
}
void emitChanged(EventEmitter& events, const std::string& chatId, std::vector<ChatMember> list) {
  auto args = std::make_shared<ChatMembersChangedArgs>();
  args->chatId = chatId;
  args->members = std::move(list);
  events.emitEvent(records::chat::kChatMembersChanged, *args);
}
void emitRemoved(EventEmitter& events, const std::string& chatId, const std::string& id) {
  auto args = std::make_shared<ChatMemberRemovedArgs>();
  args->chatId = chatId;
  args->id = id;
  events.emitEvent(records::chat::kChatMemberRemoved, *args);
}
void emitUpdated(EventEmitter& events, const std::string& chatId, const std::string& id, MemberRole role) {
  auto args = std::make_shared<MemberUpdatedArgs>();
  args->facts = {chatId, id, role, true};
  events.emitEvent(records::chat::kChatMemberUpdated, *args);
}
void emitContact(EventEmitter& events, const char* name, const std::string& id) {
  auto args = std::make_shared<ContactArgs>();
  args->contactId = id;
  events.emitEvent(name, *args);
}
void emitTrust(EventEmitter& events, const char* name, const std::string& id) {
  auto args = std::make_shared<TrustArgs>();
  args->publicKey = id;
  events.emitEvent(name, *args);
}

records::rpc::RpcResponse reply(const Json& result) {
  records::rpc::RpcResponse response;
  response.jsonrpc = "2.0";
  response.result = result;
  return response;
}

// The keys of the members the backend was asked to add, and to remove, in order.
std::vector<std::string> askedToAdd() {
  std::vector<std::string> keys;
  for (const std::string& text : fake_backend::requests("chat_addMembers"))
  {
    const Json request = Json::parse(text);
    for (const auto& k : request["params"][2]) keys.push_back(k.get<std::string>());
  }
  return keys;
}
std::vector<std::string> askedToRemove() {
  std::vector<std::string> keys;
  for (const std::string& text : fake_backend::requests("chat_removeMember"))
    keys.push_back(Json::parse(text)["params"][2].get<std::string>());
  return keys;
}

}  // namespace

TEST(UsersInterfaceTest, EveryOperationOfTheBareInterfaceNamesItselfInItsRefusal) {
  users::AccessInterface bare;
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"delete", [&] { bare.destroy(); }},
      {"load", [&] { bare.load(); }},
      {"isLoaded", [&] { (void)bare.isLoaded(); }},
      {"getModuleAsVariant", [&] { (void)bare.getModuleAsVariant(); }},
      {"contactNicknameChanged", [&] { bare.contactNicknameChanged("k"); }},
      {"contactsStatusUpdated", [&] { bare.contactsStatusUpdated({}); }},
      {"contactUpdated", [&] { bare.contactUpdated("k"); }},
      {"userProfileUpdated", [&] { bare.userProfileUpdated(); }},
      {"loggedInUserImageChanged", [&] { bare.loggedInUserImageChanged(); }},
      {"onMembersChanged", [&] { bare.onMembersChanged({}); }},
      {"onChatMembersAdded", [&] { bare.onChatMembersAdded({}); }},
      {"onChatMemberRemoved", [&] { bare.onChatMemberRemoved("k"); }},
      {"onChatMemberUpdated", [&] { bare.onChatMemberUpdated("k", MemberRole::None, true); }},
      {"viewDidLoad", [&] { bare.viewDidLoad(); }},
      {"addGroupMembers", [&] { bare.addGroupMembers({}); }},
      {"removeGroupMembers", [&] { bare.removeGroupMembers({}); }},
      {"updateMembersList", [&] { bare.updateMembersList({}); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << " did not raise";
    } catch (const ValueError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("No implementation available: ") + c.name);
    }
  }
}

TEST_F(UsersModuleTest, AOneToOneChatFollowsFourEventsAGroupFifteenAndDeleteEndsThemAll) {
  const std::size_t before = handlersFollowed();
  auto oneToOne = makeModule(key('a'), "dm", false, false);
  auto group = makeModule(key('a'), "g", false, true);
  EXPECT_EQ(handlersFollowed(), before);  // nothing before load
  oneToOne->load();
  EXPECT_EQ(handlersFollowed(), before + 4);
  EXPECT_EQ(events->handlerCount("contactNicknameChanged"), 1u);
  EXPECT_EQ(events->handlerCount("contactsStatusUpdated"), 0u);
  group->load();
  group->load();  // a second load changes nothing
  EXPECT_EQ(handlersFollowed(), before + 19);
  oneToOne->destroy();
  EXPECT_EQ(handlersFollowed(), before + 15);
  group.reset();  // deleting without destroy also lets go
  EXPECT_EQ(handlersFollowed(), before);
}

TEST_F(UsersModuleTest, AGroupChatListsItsJoinedMembersAtLoad) {
  storeGroupChat("g", "abc-d");
  auto module = makeModule(key('a'), "g", false, true);
  QAbstractItemModelTester tester(&module->view()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_FALSE(module->isLoaded());
  module->load();
  EXPECT_TRUE(module->isLoaded());
  // The user ("a") is online by their own status; the others have none yet.
  EXPECT_EQ(digitsOf(module->view()->model()), "abd");
  const MemberModel& model = module->view()->model();
  EXPECT_EQ(model.data(model.index(0), MemberModel::OnlineStatusRole).toInt(), 1);
  EXPECT_EQ(model.data(model.index(0), MemberModel::MemberRoleRole).toInt(), 1);
  EXPECT_TRUE(model.data(model.index(0), MemberModel::IsCurrentUser).toBool());
  EXPECT_TRUE(model.data(model.index(0), MemberModel::Joined).toBool());

  // The view gives QML its model; the module gives its view.
  EXPECT_EQ(module->getModuleAsVariant().value<QObject*>(), module->view());
  EXPECT_EQ(module->view()->property("model").value<QObject*>(), &module->view()->model());
}

TEST_F(UsersModuleTest, MemberEventsOfTheChatMoveRowsAndThoseOfOtherChatsDoNot) {
  storeGroupChat("g", "ab");
  auto module = makeModule(key('a'), "g", false, true);
  const MemberModel& model = module->view()->model();
  QAbstractItemModelTester tester(&module->view()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  module->load();
  struct Step {
    const char* what;
    std::function<void()> emitIt;
    const char* rows;
  };
  const Step steps[] = {
      {"added to another chat", [&] { emitAdded(*events, "x", {key('c')}); },
       "ab"},
      {"added", [&] { emitAdded(*events, "g", {key('c'), key('b')}); },
       "abc"},
      {"changed in another chat",
       [&] { emitChanged(*events, "x", {member('a')}); }, "abc"},
      // One who has not joined is not added, and the row of one who left goes.
      {"changed: d new, e not joined, c no longer joined, b gone",
       [&] {
         emitChanged(*events, "g", {member('a'), member('c', false), member('d'), member('e', false)});
       },
       "ad"},
      {"removed from another chat", [&] { emitRemoved(*events, "x", key('d')); },
       "ad"},
      {"removed", [&] { emitRemoved(*events, "g", key('d')); }, "a"},
      {"an unknown key removed", [&] { emitRemoved(*events, "g", key('f')); },
       "a"},
  };
  for (const Step& step : steps) {
    step.emitIt();
    EXPECT_EQ(digitsOf(model), step.rows) << step.what;
  }

  // A member made admin, in this chat and in another.
  NotificationLog log(module->view()->model());
  emitUpdated(*events, "x", key('a'), MemberRole::Admin);
  EXPECT_TRUE(log.take().isEmpty());
  emitUpdated(*events, "g", key('a'), MemberRole::Admin);
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 276"}));
  EXPECT_EQ(model.data(model.index(0), MemberModel::MemberRoleRole).toInt(), 4);
}

TEST_F(UsersModuleTest, ContactEventsRefreshTheRowsWithExactlyTheChangedRoles) {
  storeGroupChat("g", "ab");
  auto module = makeModule(key('a'), "g", false, true);
  const MemberModel& model = module->view()->model();
  module->load();
  ASSERT_EQ(model.rowCount(), 2);
  QSignalSpy changes(&module->view()->model(), &QAbstractItemModel::dataChanged);
  auto rolesOfLast = [&] { return changes.takeLast().at(2).value<QList<int>>(); };

  // The contacts service learns b's name and announces it ("contactAdded": new to it).
  contactsService->parseContactsResponse(reply(Json::parse(
      R"({"contacts":[{"id":")" + key('b') + R"(","displayName":"Bea","added":true,"hasAddedUs":true}]})")));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(rolesOfLast(), (QList<int>{260, 270, 261, 262}));  // name, contact, shown name, default name
  EXPECT_EQ(model.data(model.index(model.getItemPubKeys().indexOf(qkey('b'))), MemberModel::DisplayName).toString(),
            "Bea");

  // Online through the contacts service's status update.
  contactsService->contactsStatusUpdated({{key('b'), 1, 5, ""}});
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(rolesOfLast(), (QList<int>{269}));

  // A nickname: the nickname refresh notes display, ENS and nickname roles that changed.
  records::contacts::ContactsDto dto = contactsService->getContactDetails(key('b')).dto;
  dto.localNickname = "Bee";
  contactsService->updateContact(dto);
  emitContact(*events, "contactNicknameChanged", key('b'));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(rolesOfLast(), (QList<int>{265, 261}));

  // Trust, and the user's own picture.
  dto.trustStatus = bridge::TrustStatus::Untrustworthy;
  contactsService->updateContact(dto);
  emitTrust(*events, "contactUntrustworthy", key('b'));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(rolesOfLast(), (QList<int>{273, 272, 271}));
  global::getUserProfile()->setThumbnailImage("file:///me.png");
  events->emitEvent(records::contacts::kLoggedInUserImageChanged, *std::make_shared<Args>());
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(rolesOfLast(), (QList<int>{267}));

  // The same contact again, and a contact without a row: nothing.
  emitContact(*events, "contactUpdated", key('b'));
  emitContact(*events, "contactUpdated", key('f'));
  EXPECT_EQ(changes.count(), 0);
}

TEST_F(UsersModuleTest, UpdateMembersListReplacesWithAListAndAddsFromTheSourceWithout) {
  storeGroupChat("g", "abc");
  auto module = makeModule(key('a'), "g", false, true);
  const MemberModel& model = module->view()->model();
  QAbstractItemModelTester tester(&module->view()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  module->load();
  module->updateMembersList(members("d"));
  EXPECT_EQ(digitsOf(model), "d");
  // Without a list the chat's members come back; d stays.
  module->updateMembersList({});
  EXPECT_EQ(digitsOf(model), "abcd");
  // A member of the chat who has not joined loses the row.
  storeGroupChat("g", "ab-c");
  module->updateMembersList({});
  EXPECT_EQ(digitsOf(model), "acd");
}

TEST_F(UsersModuleTest, CommunityListsComeFromTheCommunityOrFromTokenGatedChannels) {
  services->community.id = "K";
  services->community.members = members("bcd");
  services->community.chats = {{"K-open", false, false, members("b")},
                               {"K-gated", true, false, members("c")},
                               {"K-gated-empty", true, false, {}},
                               {"K-no-key", true, true, {}}};
  const struct {
    const char* chatId;
    bool sectionList;
    const char* rows;
    bool disabled;
  } cases[] = {
      {"", true, "bcd", false},              // the whole community's list
      {"K-gated", false, "c", false},        // a gated channel's own members
      {"K-gated-empty", false, "bcd", false},  // a gated channel without members: the community's
      {"K-no-key", false, "", false},        // ... unless its key is missing
      {"K-open", false, "", true},           // not gated: no list of its own
      {"K-unknown", false, "", true},        // a channel the community does not list
  };
  for (const auto& c : cases) {
    auto module = makeModule("K", c.chatId, true, true, c.sectionList);
    module->load();
    EXPECT_EQ(digitsOf(module->view()->model()), c.rows) << c.chatId;
    EXPECT_EQ(module->memberListDisabled(), c.disabled) << c.chatId;
    EXPECT_TRUE(module->isLoaded()) << c.chatId;
    // In a community the joined flag does not matter.
    emitChanged(*events, c.chatId, {member('e', false)});
    EXPECT_EQ(module->view()->model().containsPubKey(qkey('e')), !c.disabled) << c.chatId;
  }
}

// A community without members (one the user has just left) leaves the section's list
// empty without a warning: that list reads no chat. A chat's own list still falls back
// to its chat, and a chat the chat service does not know is warned about.
TEST_F(UsersModuleTest, AnEmptyCommunityListReadsNoChatWhileAnUnknownChatIsWarnedAbout) {
  ConsoleCapture log;
  const std::string kUnknownChat = "trying to get chat data for an unexisting chat id";
  services->community.id = "K";
  services->community.chats = {{"K-gated", true, false, {}}};
  auto section = makeModule("K", "", true, true, true);
  section->load();
  // The chat section hands on the members of a changed community, here none.
  section->updateMembersList({});
  EXPECT_EQ(digitsOf(section->view()->model()), "");
  EXPECT_TRUE(log.linesWith(kUnknownChat).empty()) << log.text();

  auto channel = makeModule("K", "K-gated", true, true);
  channel->load();
  const auto warnings = log.linesWith(kUnknownChat);
  ASSERT_EQ(warnings.size(), 1u) << log.text();
  EXPECT_NE(warnings.front().find("K-gated"), std::string::npos) << warnings.front();
}

TEST_F(UsersModuleTest, ADisabledChannelListIgnoresEveryEvent) {
  services->community.id = "K";
  services->community.chats = {{"K-open", false, false, {}}};
  auto module = makeModule("K", "K-open", true, true);
  module->load();
  ASSERT_TRUE(module->memberListDisabled());
  NotificationLog log(module->view()->model());
  emitAdded(*events, "K-open", {key('b')});
  emitChanged(*events, "K-open", members("c"));
  emitUpdated(*events, "K-open", key('c'), MemberRole::Admin);
  events->emitEvent(records::contacts::kLoggedInUserNameChanged, *std::make_shared<Args>());
  contactsService->contactsStatusUpdated({{key('c'), 1, 5, ""}});
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(module->view()->model().rowCount(), 0);
}

// The wanted list from the interface: what is asked of the chat service, and the rows
// that follow its events. The pieces are taken as they are, the user's own key too.
TEST_F(UsersModuleTest, AGroupMemberEditReachesTheChatServiceAndTheRowsFollow) {
  const struct {
    const char* what;
    QString wanted;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    const char* rows;
  } cases[] = {
      {"the same list: nothing asked", qkey('a') + "," + qkey('b') + "," + qkey('c'), {}, {}, "abc"},
      {"one added, one removed", qkey('a') + "," + qkey('b') + "," + qkey('d'), {key('d')}, {key('c')}, "abd"},
      {"an empty list removes everyone, the user too", "", {}, {key('a'), key('b'), key('c')}, ""},
      {"a key twice is added once", qkey('a') + "," + qkey('b') + "," + qkey('d') + "," + qkey('d'), {key('d')},
       {key('c')}, "abd"},
  };
  for (const auto& c : cases) {
    fake_backend::reset();
    scriptBackend();
    storeGroupChat("g", "abc");
    auto module = makeModule(key('a'), "g", false, true);
    QAbstractItemModelTester tester(&module->view()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    module->load();
    ASSERT_TRUE(QMetaObject::invokeMethod(module->view(), "groupMembersUpdateRequested", Q_ARG(QString, c.wanted)))
        << c.what;
    EXPECT_EQ(askedToAdd(), c.added) << c.what;
    EXPECT_EQ(askedToRemove(), c.removed) << c.what;
    EXPECT_EQ(digitsOf(module->view()->model()), c.rows) << c.what;
  }
}

TEST(GroupMemberEditTest, PlanOfAWantedList) {
  const struct {
    const char* what;
    QString wanted;
    QStringList current;
    QStringList add;
    QStringList remove;
  } cases[] = {
      {"differences in their orders", "k3,k1,k4", {"me", "k1", "k2"}, {"k3", "k4"}, {"me", "k2"}},
      {"a key twice is added once", "k1,k2,k2", {"k1"}, {"k2"}, {}},
      {"pieces as they are", " k1 ,k2", {"k1"}, {" k1 ", "k2"}, {"k1"}},
      {"empty text", "", {"k1", "me"}, {}, {"k1", "me"}},
  };
  for (const auto& c : cases) {
    const users::GroupMemberEdit edit = users::planGroupMemberEdit(c.wanted, c.current);
    EXPECT_EQ(edit.toAdd, c.add) << c.what;
    EXPECT_EQ(edit.toRemove, c.remove) << c.what;
  }
}

TEST_F(UsersModuleTest, AModuleDeletedInsideAnEmissionGetsNoLaterCall) {
  storeGroupChat("g", "ab");
  auto first = makeModule(key('a'), "g", false, true);
  first->load();
  // A handler that runs between the first module's and the second's deletes the second,
  // whose handler is still in the emission's snapshot.
  std::function<void()> kill;
  events->on(records::chat::kChatMemberAdded, [&](const Args&) { if (kill) kill(); });
  auto secondServices = std::make_shared<TestServices>(contactsService, chatService, nullptr);
  auto second = users::newUsersModule(events, key('a'), "g", false, true, secondServices, false);
  second->load();
  auto third = makeModule(key('a'), "g", false, true);
  third->load();

  const struct {
    const char* what;
    std::function<void()> kill;
    char added;
  } cases[] = {
      {"destroyed", [&] { second->destroy(); }, 'c'},
      {"freed", [&] { second.reset(); }, 'd'},
  };
  for (const auto& c : cases) {
    kill = c.kill;
    const int lookups = secondServices->contactLookups;
    emitAdded(*events, "g", {key(c.added)});
    EXPECT_EQ(secondServices->contactLookups, lookups) << c.what;
    EXPECT_TRUE(first->view()->model().containsPubKey(qkey(c.added))) << c.what;
    EXPECT_TRUE(third->view()->model().containsPubKey(qkey(c.added))) << c.what;
  }
  EXPECT_EQ(second, nullptr);

  // Deleted, not destroyed: the view stays for QML until the loop runs, and its slot
  // reaches nothing.
  QPointer<QObject> view = first->view();
  first->destroy();
  ASSERT_TRUE(view);
  EXPECT_TRUE(QMetaObject::invokeMethod(view, "groupMembersUpdateRequested", Q_ARG(QString, QString())));
  EXPECT_TRUE(fake_backend::requests("chat_removeMember").empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(view);
}

}  // namespace users_test

namespace users_test {

TEST_F(UsersModuleTest, TheViewShowsQmlItsModelReadOnlyAndTheEditSlot) {
  auto module = makeModule(key('a'), "g", false, true);
  const QMetaObject* meta = module->view()->metaObject();
  EXPECT_STREQ(meta->className(), "users::View");
  const QMetaProperty model = meta->property(meta->indexOfProperty("model"));
  ASSERT_TRUE(model.isValid());
  EXPECT_FALSE(model.isWritable());
  EXPECT_EQ(model.notifySignal().name(), "modelChanged");
  EXPECT_GE(meta->indexOfSlot("getModel()"), 0);
  EXPECT_GE(meta->indexOfSlot("groupMembersUpdateRequested(QString)"), 0);
}

TEST_F(UsersModuleTest, OnlineIsStatusOneOrThreeForOthersAndForTheUser) {
  storeGroupChat("g", "ab");
  auto module = makeModule(key('a'), "g", false, true);
  module->load();
  const MemberModel& model = module->view()->model();
  for (const std::int64_t status : {0, 1, 2, 3, 4}) {
    const bool online = status == 1 || status == 3;
    contactsService->contactsStatusUpdated({{key('b'), status, 10 + status, ""}});
    const int row = model.getItemPubKeys().indexOf(qkey('b'));
    EXPECT_EQ(model.data(model.index(row), MemberModel::OnlineStatusRole).toInt(), online ? 1 : 0) << status;
    // The user's own row is built from the user's current status.
    global::getUserProfile()->setCurrentUserStatus(status);
    module->updateMembersList(members("a"));
    EXPECT_EQ(model.data(model.index(0), MemberModel::OnlineStatusRole).toInt(), online ? 1 : 0) << status;
    module->updateMembersList(members("ab"));
  }
}

}  // namespace users_test
