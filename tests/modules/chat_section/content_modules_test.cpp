// The chat contents of a section over the fake backend: made and loaded when a chat of
// the list first opens (also a chat that arrives after the list was built), handed to QML
// as the content's view, told when it is the open one, and gone with its chat. The
// section reports loaded without waiting for the contents nobody opened.
#include <gtest/gtest.h>

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/chat_content/chat_details.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/messages/view.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "modules/chat_section/freed_heap_return.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/modules/chat_section/chat_section_fixture.h"

namespace {

using records::messages::ChatDto;
using records::messages::ChatType;

ChatDto group(const std::string& id) {
  ChatDto dto;
  dto.id = id;
  dto.name = "group " + id;
  dto.chatType = ChatType::PrivateGroupChat;
  dto.active = true;
  return dto;
}

class SectionContents : public chat_section_test::FakeBackendTest {
 protected:
  void TearDown() override {
    section.destroy();
    messages->destroy();
    contacts->destroy();
    FakeBackendTest::TearDown();
  }
  // The section is the one shown: the chats it is given to open are opened at once.
  void SetUp() override {
    FakeBackendTest::SetUp();
    section.onActiveSectionChange("0xme");
  }
  chat_content::Module* content(const QString& id) { return section.chatContentModule(id); }
  // A chat reaches the section as on every road of the program: the chat service holds it
  // first.
  void arrive(const ChatDto& dto, bool open = false) {
    chat->updateOrAddChat(dto);
    section.addOrUpdateChat(dto, false, open, true, false);
  }

  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<message::Service> messages =
      std::make_shared<message::Service>(events, pool, chat, contacts, nullptr, nullptr, nullptr);
  chat_section::Module section{events, "0xme", false, {chat, contacts, messages, nullptr}};
};

TEST_F(SectionContents, EachChatGetsAContentLoadedWhenItFirstOpens) {
  chat->updateOrAddChat(group("0xa"));
  // The view loads before the list is built and any chat opened: nothing to wait for,
  // and the main module is told once.
  int reported = 0;
  section.setLoadedListener([&] { ++reported; });
  section.load(false);
  EXPECT_TRUE(section.isLoaded());
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(section.madeChatContent("0xa"), nullptr);

  // The build opens the only chat; one that comes later waits for its first opening.
  section.onChatsLoaded();
  arrive(group("0xb"));
  ASSERT_NE(content("0xa"), nullptr);
  ASSERT_NE(content("0xb"), nullptr);
  EXPECT_TRUE(content("0xa")->isLoaded());
  EXPECT_FALSE(content("0xb")->isLoaded());
  EXPECT_TRUE(section.isLoaded());
  EXPECT_EQ(reported, 1);
  chat_section::View& view = *section.view();
  view.prepareChatContentModuleForChatId("0xa");
  auto* shown = qobject_cast<chat_content::View*>(view.getChatContentModule().value<QObject*>());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getMyChatId(), "0xa");
  EXPECT_EQ(&content("0xa")->view(), shown);
  EXPECT_EQ(content("0xa")->view().chatDetails().getName(), "group 0xa");
  EXPECT_TRUE(content("0xa")->view().chatDetails().isActive());
  // Its composer and member list are the real ones.
  EXPECT_TRUE(shown->getInputAreaModule().value<QObject*>());
  EXPECT_TRUE(shown->getUsersModule().value<QObject*>());

  // Another chat opens: the first one is told it is no longer the open one.
  section.setActiveItem("0xb");
  EXPECT_TRUE(content("0xb")->isLoaded());
  EXPECT_FALSE(content("0xa")->view().chatDetails().isActive());
  EXPECT_TRUE(content("0xb")->view().chatDetails().isActive());

  // A chat left takes its content along.
  section.onCommunityChannelDeletedOrChatLeft("0xa");
  EXPECT_EQ(content("0xa"), nullptr);
  view.prepareChatContentModuleForChatId("0xa");
  EXPECT_FALSE(view.getChatContentModule().isValid());
}

// A chat that comes after the list was built, by each road that lists a chat without
// opening it: its row shows its unread count and last message from the chat's record,
// with no content made; the content is made and loaded at its first opening.
TEST_F(SectionContents, AChatThatArrivesAfterTheBuildGetsItsContentAtItsFirstOpening) {
  struct Road {
    const char* name;
    std::function<void(const ChatDto&)> bring;
  };
  const std::vector<Road> roads = {
      {"a chat update (a first message, a group a peer made)",
       [&](const ChatDto& dto) {
         records::chat::ChatUpdateArgs update;
         update.chats = {dto};
         events->emitEvent(records::chat::kChatUpdate, update);
       }},
      {"a chat created elsewhere",
       [&](const ChatDto& dto) {
         records::chat::ChatCreatedArgs created;
         created.chat = dto;
         events->emitEvent(records::chat::kChatCreated, created);
       }},
  };
  section.load(true);
  // The section holds a chat already: the first chat of an empty one opens as it comes.
  arrive(group("0xheld"));
  ASSERT_EQ(section.view()->activeItem().getId(), "0xheld");
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    ChatDto dto = group("0xnew" + std::to_string(++n));
    dto.unviewedMessagesCount = 1;
    dto.unviewedMentionsCount = 1;
    dto.lastMessage.id = "0xm" + std::to_string(n);
    dto.lastMessage.text = "hello " + std::to_string(n);
    dto.lastMessage.parsedText = {{"paragraph", "", "", {{"", "hello " + std::to_string(n), "", {}}}}};
    chat->updateOrAddChat(dto);
    road.bring(dto);
    const QString id = QString::fromStdString(dto.id);
    const chat_section::ChatItemPtr row = section.view()->chatsModel().getItemById(id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->hasUnreadMessages());
    EXPECT_EQ(row->notificationsCount(), 1);
    EXPECT_EQ(row->lastMessageText, QString::fromStdString(dto.lastMessage.text));
    EXPECT_EQ(section.madeChatContent(id), nullptr) << "made before the chat was opened";

    section.setActiveItem(id);
    chat_content::Module* made = section.madeChatContent(id);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isLoaded());
    EXPECT_EQ(made->view().chatDetails().getName(), QString::fromStdString(dto.name));
    EXPECT_EQ(made->view().chatDetails().getNotificationCount(), 1);
    EXPECT_TRUE(made->view().chatDetails().isActive());
  }
}

// Once the section is built, the first chat to come into it while it is empty opens; the
// next one waits for its first opening.
TEST_F(SectionContents, TheFirstChatOfABuiltEmptySectionOpensAsItComes) {
  section.load(true);
  arrive(group("0xa"));
  EXPECT_EQ(section.view()->activeItem().getId(), "0xa");
  ASSERT_NE(section.madeChatContent("0xa"), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return content("0xa")->isLoaded(); }));
  arrive(group("0xb"));
  EXPECT_EQ(section.view()->activeItem().getId(), "0xa");
  EXPECT_EQ(section.madeChatContent("0xb"), nullptr);
}

// The open group chat tells the view whether the user is among its members, when it opens
// and when its record changes; another chat's change, or a one-to-one chat opened, leaves it.
TEST_F(SectionContents, TheOpenGroupChatTellsWhetherTheUserIsAMember) {
  // The members are compared with the logged-in user's key.
  global::getUserProfile()->setFixedData("me", "0xuid", "0xme", false, false);
  section.load(true);
  chat_section::View& view = *section.view();
  const auto withMe = [](ChatDto dto, bool me) {
    dto.members.clear();
    dto.members.push_back({"0xpeer", true});
    if (me) dto.members.push_back({"0xme", true});
    return dto;
  };
  arrive(withMe(group("0xa"), true), true);
  arrive(withMe(group("0xb"), false));
  ASSERT_EQ(view.activeItem().getId(), "0xa");
  EXPECT_TRUE(view.getAmIMember());
  section.setActiveItem("0xb");
  EXPECT_FALSE(view.getAmIMember());
  arrive(withMe(group("0xa"), true));
  EXPECT_FALSE(view.getAmIMember()) << "a chat not open";
  arrive(withMe(group("0xb"), true));
  EXPECT_TRUE(view.getAmIMember());
  ChatDto direct = group("0xc");
  direct.chatType = ChatType::OneToOne;
  arrive(direct, true);
  ASSERT_EQ(view.activeItem().getId(), "0xc");
  EXPECT_TRUE(view.getAmIMember());
}

TEST_F(SectionContents, AChatOpenedBeforeTheViewLoadedIsWaitedFor) {
  // The build, before the view loads, opens the section's only chat.
  chat->updateOrAddChat(group("0xa"));
  section.load(true);
  ASSERT_EQ(section.view()->activeItem().getId(), "0xa");
  // Its content loaded with it: the section has loaded.
  ASSERT_TRUE(runEventsUntil([&] { return content("0xa")->isLoaded(); }));
  EXPECT_TRUE(section.isLoaded());
}

// Opening chats gives the heap's freed pages back once, after the switching is over.
TEST_F(SectionContents, OpenedChatsGiveTheFreedHeapBackOnceTheSwitchingIsOver) {
  section.load(true);
  arrive(group("0xa"));
  arrive(group("0xb"));
  const chat_section::FreedHeapReturn& freed = section.freedHeapReturn();
  section.setActiveItem("0xa");
  section.setActiveItem("0xb");
  EXPECT_EQ(freed.returns(), 0) << "not while a chat opens";
  ASSERT_TRUE(runEventsUntil([&] { return freed.returns() > 0; }));
  EXPECT_EQ(freed.returns(), 1) << "once for the two openings";
  section.setActiveItem("0xa");
  ASSERT_TRUE(runEventsUntil([&] { return freed.returns() > 1; }));
}

// Chats that come to the list after its build (a burst of first messages) give the
// heap's freed pages back once they stop coming, though no chat opened.
TEST_F(SectionContents, ChatsThatComeToTheListGiveTheFreedHeapBackOnceTheyStop) {
  section.load(true);
  const chat_section::FreedHeapReturn& freed = section.freedHeapReturn();
  for (const char* id : {"0xn1", "0xn2", "0xn3"}) {
    records::chat::ChatUpdateArgs update;
    update.chats = {group(id)};
    chat->updateOrAddChat(update.chats.front());
    events->emitEvent(records::chat::kChatUpdate, update);
  }
  ASSERT_EQ(section.view()->chatsModel().items().size(), 3u);
  EXPECT_EQ(freed.returns(), 0) << "not while the chats come";
  ASSERT_TRUE(runEventsUntil([&] { return freed.returns() > 0; }));
  EXPECT_EQ(freed.returns(), 1) << "once for the three";
}

// The return waits for a quiet spell after the openings: the freed pages go back once
// per burst of openings, never inside one.
TEST(FreedHeapReturn, WaitsForQuietAfterTheLastOpening) {
  int released = 0;
  chat_section::FreedHeapReturn freed([&] { ++released; }, 40);
  runEventsFor(60);
  EXPECT_EQ(released, 0) << "nothing opened, nothing to give back";
  // A burst of openings: nothing while they come, one return after the last.
  for (int opening = 0; opening < 5; ++opening) freed.churned();
  EXPECT_EQ(released, 0);
  ASSERT_TRUE(runEventsUntil([&] { return released > 0; }));
  runEventsFor(100);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(freed.returns(), 1);
  // The next opening waits anew.
  freed.churned();
  EXPECT_EQ(released, 1);
  ASSERT_TRUE(runEventsUntil([&] { return released > 1; }));
  EXPECT_EQ(freed.returns(), 2);
}

// The return also drops what the engine read of a document no object is made of any
// more (a section's page left for the chats): made again, the document is read anew from
// its file. A document that still has an object stays as it was read.
TEST(FreedHeapReturn, DropsTheReadingOfDocumentsWithoutObjects) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto write = [&](const QString& name, int value) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("import QtQml\nQtObject { property int value: %1 }\n").arg(value).toUtf8());
  };
  const auto valueOf = [](QQmlEngine& engine, const QString& path, std::unique_ptr<QObject>* kept = nullptr) {
    QQmlComponent component(&engine, QUrl::fromLocalFile(path));
    std::unique_ptr<QObject> object(component.create());
    if (!object) return -1;
    const int value = object->property("value").toInt();
    if (kept) *kept = std::move(object);
    return value;
  };
  write("Left.qml", 1);
  write("Shown.qml", 1);
  QQmlApplicationEngine& engine = global::getEngine();
  std::unique_ptr<QObject> shown;
  ASSERT_EQ(valueOf(engine, dir.filePath("Left.qml")), 1);
  ASSERT_EQ(valueOf(engine, dir.filePath("Shown.qml"), &shown), 1);
  write("Left.qml", 2);
  write("Shown.qml", 2);
  EXPECT_EQ(valueOf(engine, dir.filePath("Left.qml")), 1) << "the engine reads a document once";

  // As in the program, the return comes once the events of the openings have run.
  runEventsFor(20);
  chat_section::releaseFreedHeap();
  EXPECT_EQ(valueOf(engine, dir.filePath("Left.qml")), 2) << "no object was left: read anew";
  EXPECT_EQ(valueOf(engine, dir.filePath("Shown.qml")), 1) << "an object is left: kept as read";
  shown.reset();
  global::destroyEngine();
}

// A section without the services a content needs keeps its list and no contents.
TEST(SectionWithoutServices, KeepsNoContents) {
  chat_section::Module bare{nullptr, "0xme", false, {}};
  bare.load(true);
  bare.onActiveSectionChange("0xme");
  ChatDto chat = group("0xa");
  bare.addOrUpdateChat(chat, false, true, true, false);
  EXPECT_EQ(bare.chatContentModule("0xa"), nullptr);
  EXPECT_EQ(bare.view()->activeItem().getId(), "0xa");
}

}  // namespace

namespace {

// Opening a chat at a message (from the app search, the activity center or a link)
// makes the chat the open one and has its messages jump to that message.
TEST_F(SectionContents, OpeningAChatAtAMessageJumpsToTheMessage) {
  section.load(true);
  arrive(group("0xa"));
  arrive(group("0xb"));
  section.setActiveItem("0xa");
  EXPECT_FALSE(section.openCommunityChatAndScrollToMessage("0xnone", "0xm1")) << "no such chat";
  ASSERT_TRUE(section.openCommunityChatAndScrollToMessage("0xb", "0xm1"));
  EXPECT_TRUE(content("0xb")->view().chatDetails().isActive());
  EXPECT_TRUE(content("0xb")->messagesModule().view().getMessageSearchOngoing()) << "the jump to the message started";
  EXPECT_FALSE(content("0xa")->messagesModule().view().getMessageSearchOngoing());
  // Without a message the chat opens where it was.
  ASSERT_TRUE(section.openCommunityChatAndScrollToMessage("0xa", ""));
  EXPECT_FALSE(content("0xa")->messagesModule().view().getMessageSearchOngoing());
}

}  // namespace
