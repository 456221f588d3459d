// The chat section module without services: chats of its own section become rows, a
// chat is made active, and the events it follows change exactly their rows' roles.
#include "modules/chat_section/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <utility>
#include <vector>

#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/view.h"
#include "core/events/event_emitter.h"
#include "records/chat/chat_event_args.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "tests/qml_bridge/notification_log.h"
#include "records/chat/chat_events.h"
#include "services/global/process_objects.h"

using chat_section::ChatsModel;
using chat_section::Module;
using records::messages::ChatDto;
using records::messages::ChatType;

namespace {

ChatDto oneToOne(const std::string& id, std::int64_t timestamp, std::int64_t unread = 0) {
  ChatDto dto;
  dto.id = id;
  dto.name = "chat " + id;
  dto.chatType = ChatType::OneToOne;
  dto.active = true;
  dto.timestamp = timestamp;
  // Every unread message of a one-to-one chat that is not muted counts as a mention.
  dto.unviewedMessagesCount = unread;
  dto.unviewedMentionsCount = unread;
  return dto;
}

using chat_section_test::channelDto;

class ChatSectionModule : public LogCapture {
 protected:
  // Both sections are built, with no chats yet (a section lists chats once built), and
  // each is the one shown: the chats it is given to open are opened at once.
  void SetUp() override {
    LogCapture::SetUp();
    m_personal.onChatsLoaded();
    m_community.onChatsLoaded();
    m_personal.onActiveSectionChange("0xme");
    m_community.onActiveSectionChange("0xcommunity");
  }
  ChatsModel& model() { return m_personal.view()->chatsModel(); }
  QStringList ids(ChatsModel& m) {
    QStringList out;
    for (const auto& item : m.items()) out << item->id;
    return out;
  }
  Module m_personal{nullptr, "0xme", false, {}};
  Module m_community{nullptr, "0xcommunity", true, {}};
};

}  // namespace

TEST_F(ChatSectionModule, OnlyTheSectionsOwnChatsBecomeRows) {
  QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_TRUE(m_personal.addOrUpdateChat(oneToOne("0xa", 1), false, false, true, false));
  EXPECT_TRUE(m_personal.addOrUpdateChat(oneToOne("0xb", 2), false, false, true, false));
  EXPECT_FALSE(m_personal.addOrUpdateChat(channelDto("c1", "0xcommunity", 0), true, false, true, false));
  EXPECT_FALSE(m_community.addOrUpdateChat(channelDto("c2", "0xother", 0), true, false, true, false));
  EXPECT_TRUE(m_community.addOrUpdateChat(channelDto("c1", "0xcommunity", 0), true, false, true, false));
  EXPECT_EQ(ids(model()), QStringList({"0xb", "0xa"}));
  EXPECT_EQ(ids(m_community.view()->chatsModel()), QStringList({"c1"}));
  // An inactive chat that has no row yet is not added; a known one is updated.
  ChatDto left = oneToOne("0xc", 3);
  left.active = false;
  m_personal.onChatUpdated(left);
  EXPECT_EQ(ids(model()), QStringList({"0xb", "0xa"}));
  bridge_test::Log log;
  log.follow(model(), "m");
  m_personal.onChatUpdated(oneToOne("0xa", 5, 2));
  EXPECT_EQ(log.take(), QStringList({"m changed 1-1 [269,270,293]", "m changed 1-1 [267]"}));
  EXPECT_EQ(model().items()[1]->notificationsCount(), 2);
  // Muted, the chat's unread messages are no mentions: the row is unread without a count.
  ChatDto muted = oneToOne("0xa", 6, 3);
  muted.muted = true;
  muted.unviewedMentionsCount = 0;
  m_personal.onChatUpdated(muted);
  EXPECT_TRUE(model().getItemById("0xa")->hasUnreadMessages());
  EXPECT_EQ(model().getItemById("0xa")->notificationsCount(), 0);
  // A personal chat allows everything, whatever its record says; a channel as its record says.
  for (Module* section : {&m_personal, &m_community}) {
    const bool personal = section == &m_personal;
    ChatDto closed = personal ? oneToOne("0xd", 7) : channelDto("c3", "0xcommunity", 1);
    closed.canPost = closed.canView = closed.canPostReactions = closed.viewersCanPostReactions = false;
    closed.hideIfPermissionsNotMet = closed.tokenGated = closed.missingEncryptionKey = true;
    const auto row = section->addOrUpdateChat(closed, !personal, false, true, false);
    ASSERT_NE(row, nullptr) << personal;
    EXPECT_EQ(row->canPost && row->canView && row->canPostReactions && row->viewersCanPostReactions, personal)
        << personal;
    EXPECT_EQ(row->hideIfPermissionsNotMet || row->requiresPermissions || row->locked || row->missingEncryptionKey,
              !personal)
        << personal;
  }
}

TEST_F(ChatSectionModule, SettingTheActiveChatMarksTheRowAndFillsTheActiveItem) {
  m_personal.addOrUpdateChat(oneToOne("0xa", 1), false, false, true, false);
  m_personal.addOrUpdateChat(oneToOne("0xb", 2), false, false, true, false);
  chat_section::View& view = *m_personal.view();
  QSignalSpy activeItemChanged(&view, &chat_section::View::activeItemChanged);
  QSignalSpy idChanged(&view.activeItem(), &chat_section::ActiveItem::idChanged);
  m_personal.setActiveItem("0xa");
  EXPECT_EQ(activeItemChanged.count(), 1);
  EXPECT_EQ(view.activeItem().getId(), "0xa");
  EXPECT_TRUE(model().getItemById("0xa")->active());
  EXPECT_EQ(m_personal.controller().activeChatId(), "0xa");

  clearConsole();
  m_personal.setActiveItem("nobody");
  // The open chat stays the section's active one: leaving it below opens the first chat.
  EXPECT_EQ(m_personal.controller().activeChatId(), "0xa");
  EXPECT_NE(console().find("chat-view unexisting item id: "), std::string::npos);
  EXPECT_NE(console().find("methodName=activeItemSet"), std::string::npos) << console();
  EXPECT_EQ(view.activeItem().getId(), "0xa");
  EXPECT_FALSE(view.getChatContentModule().isValid());
  EXPECT_NE(console().find("getChatContentModule: unexisting chat key"), std::string::npos);

  // Leaving the active chat removes its row and opens the first chat left; leaving
  // another keeps the open one; leaving the last clears the active item.
  m_personal.addOrUpdateChat(oneToOne("0xc", 0), false, false, true, false);
  m_personal.onCommunityChannelDeletedOrChatLeft("0xa");
  ASSERT_EQ(model().items().size(), 2u);
  const QString first = model().items()[0]->id;
  const QString other = model().items()[1]->id;
  EXPECT_EQ(view.activeItem().getId(), first);
  EXPECT_TRUE(model().getItemById(first)->active());
  EXPECT_EQ(activeItemChanged.count(), 2);
  m_personal.onCommunityChannelDeletedOrChatLeft(other.toStdString());
  EXPECT_EQ(view.activeItem().getId(), first);
  m_personal.onCommunityChannelDeletedOrChatLeft(first.toStdString());
  EXPECT_TRUE(model().items().empty());
  EXPECT_EQ(view.activeItem().getId(), "");
  EXPECT_EQ(idChanged.count(), 1);

  // A chat added as the open one comes with its loader on: its opening announces the
  // active mark alone.
  m_personal.addOrUpdateChat(oneToOne("0xd", 1), false, false, true, false);
  bridge_test::Log log;
  log.follow(model(), "m");
  m_personal.addOrUpdateChat(oneToOne("0xe", 2), false, true, true, false);
  EXPECT_TRUE(model().getItemById("0xe")->loaderActive);
  const QStringList told = log.take();
  EXPECT_TRUE(told.contains(QString("m changed %1-%1 [273,293]").arg(model().getItemIdxById("0xe"))))
      << told.join(" | ").toStdString();
  EXPECT_FALSE(told.join(' ').contains("282")) << told.join(" | ").toStdString();
}

// Five chats keep their loaders: opening a sixth tells the main module the first one's,
// whose row then switches its loader off.
TEST_F(ChatSectionModule, TheSixthChatOpenedSwitchesTheFirstOnesLoaderOff) {
  global::destroyLoaderDeactivator();
  QList<QStringList> told;
  m_personal.setDeactivateLoaderListener([&](const QString& sectionId, const QString& chatId) {
    told << QStringList{sectionId, chatId};
    if (sectionId == "0xme") m_personal.onDeactivateChatLoader(chatId);
  });
  const QStringList chats{"0x1", "0x2", "0x3", "0x4", "0x5", "0x6"};
  for (int i = 0; i < chats.size(); ++i) m_personal.addOrUpdateChat(oneToOne(chats[i].toStdString(), i + 1), false, false, true, false);
  // The first chat opened as it came into the empty section.
  ASSERT_EQ(told.size(), 1);
  told.clear();
  bridge_test::Log log;
  for (int i = 0; i < 5; ++i) m_personal.setActiveItem(chats[i]);
  EXPECT_EQ(told, QList<QStringList>(5, QStringList{"", ""}));
  log.follow(model(), "m");
  m_personal.setActiveItem("0x6");
  ASSERT_EQ(told.size(), 6);
  EXPECT_EQ(told.last(), (QStringList{"0xme", "0x1"}));
  EXPECT_FALSE(model().getItemById("0x1")->loaderActive);
  EXPECT_FALSE(model().getItemById("0x1")->active());
  for (const QString& id : {"0x2", "0x5", "0x6"}) EXPECT_TRUE(model().getItemById(id)->loaderActive) << id.toStdString();
  EXPECT_TRUE(model().getItemById("0x6")->active());
  const int first = model().getItemIdxById("0x1");
  EXPECT_TRUE(log.take().contains(QString("m changed %1-%1 [282]").arg(first)));
  // The active chat of the list loses its mark too; an unknown chat changes nothing.
  m_personal.onDeactivateChatLoader("0x6");
  EXPECT_FALSE(model().getItemById("0x6")->active());
  const int last = model().getItemIdxById("0x6");
  EXPECT_EQ(log.take(), QStringList({QString("m changed %1-%1 [282,273]").arg(last)}));
  m_personal.onDeactivateChatLoader("nobody");
  m_personal.onDeactivateChatLoader("0x6");
  EXPECT_TRUE(log.take().isEmpty());
  global::destroyLoaderDeactivator();
}

TEST_F(ChatSectionModule, MuteAndClearChangeTheirRoles) {
  ChatDto chat = oneToOne("0xa", 1, 3);
  chat.lastMessage.text = "hello";
  records::messages::ParsedText paragraph;
  paragraph.type = "paragraph";
  paragraph.children.push_back({"", "hello", "", {}});
  chat.lastMessage.parsedText.push_back(paragraph);
  m_personal.addOrUpdateChat(chat, false, false, true, false);
  bridge_test::Log log;
  log.follow(model(), "m");
  m_personal.changeMutedOnChat("0xa", true);
  m_personal.changeMutedOnChat("0xa", true);
  m_personal.onChatHistoryCleared("0xa");
  m_personal.changeMutedOnChat("nobody", true);
  EXPECT_EQ(log.take(), QStringList({"m changed 0-0 [271]", "m changed 0-0 [268]"}));
}

TEST_F(ChatSectionModule, CategoriesComeGoAndMoveTheirChannels) {
  ChatsModel& m = m_community.view()->chatsModel();
  m_community.addOrUpdateChat(channelDto("c1", "0xcommunity", 0), true, false, true, false);
  m_community.addOrUpdateChat(channelDto("c2", "0xcommunity", 1), true, false, true, false);
  records::messages::Category cat{"cat", "Games", 2, false};
  m_community.onCommunityCategoryCreated(cat, {channelDto("c2", "0xcommunity", 0, "cat")});
  m_community.onCommunityCategoryCreated(cat, {});
  // As the section's build lays them out: the channel of no category first, then the
  // category with the channel it took.
  EXPECT_EQ(ids(m), QStringList({"c1", "cat", "c2"}));
  EXPECT_EQ(m.items()[2]->categoryId, "cat");
  EXPECT_EQ(m.items()[2]->categoryPosition, 2);

  // Collapsed, the inactive channel hides.
  QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
  m_community.view()->toggleCollapsedCommunityCategory("cat", true);
  EXPECT_TRUE(m.items()[2]->hidden());

  bridge_test::Log log;
  log.follow(m, "m");
  m_community.onCategoryNameChanged({"cat", "Play", 2, false});
  m_community.onReorderCategory("cat", 4);
  EXPECT_EQ(log.take(), QStringList({"m changed 1-1 [258]", "m changed 1-1 [276]", "m changed 2-2 [276]"}));

  // Deleted, it frees its channel, which shows again.
  m_community.onCommunityCategoryDeleted(cat, {channelDto("c2", "0xcommunity", 5)});
  EXPECT_EQ(ids(m), QStringList({"c1", "c2"}));
  EXPECT_EQ(log.take(), QStringList({"m remove 1-1", "m count", "m changed 1-1 [274,275,276,278,293]"}));
  EXPECT_FALSE(m.items()[1]->hidden());
  EXPECT_EQ(m.items()[1]->categoryPosition, -1);
}

TEST_F(ChatSectionModule, AnEditedChannelTakesItsDetailsAndPermissions) {
  ChatsModel& m = m_community.view()->chatsModel();
  m_community.addOrUpdateChat(channelDto("c1", "0xcommunity", 0), true, false, true, false);
  QSignalSpy hidden(m_community.view(), &chat_section::View::allChannelsAreHiddenBecauseNotPermittedChanged);
  ChatDto edited = channelDto("c1", "0xcommunity", 0);
  edited.name = "renamed";
  edited.hideIfPermissionsNotMet = true;
  edited.canPost = edited.canView = false;
  bridge_test::Log log;
  log.follow(m, "m");
  m_community.onCommunityChannelEdited(edited);
  m_community.onCommunityChannelEdited(channelDto("ghost", "0xcommunity", 0));
  // The permissions change first, then the details, each in one row change.
  const QStringList changes = log.take();
  const auto rolesOf = [](const QString& change) {
    const QString list = change.section('[', 1).section(']', 0, 0);
    QList<int> roles;
    for (const QString& role : list.split(',', Qt::SkipEmptyParts)) roles.append(role.toInt());
    return roles;
  };
  ASSERT_GE(changes.size(), 2) << changes.join(" | ").toStdString();
  EXPECT_TRUE(rolesOf(changes[0]).contains(ChatsModel::CanView)) << changes.join(" | ").toStdString();
  EXPECT_FALSE(rolesOf(changes[0]).contains(ChatsModel::Name)) << changes.join(" | ").toStdString();
  EXPECT_TRUE(rolesOf(changes[1]).contains(ChatsModel::Name)) << changes.join(" | ").toStdString();
  EXPECT_EQ(m.items()[0]->name, "renamed");
  EXPECT_FALSE(m.items()[0]->canView);
  EXPECT_TRUE(m_community.view()->getAllChannelsAreHiddenBecauseNotPermitted());
  EXPECT_EQ(hidden.count(), 1);
}

// A channel's update carries to its row what the user may do in it and whether its
// encryption key is missing, each alone and all at once.
TEST_F(ChatSectionModule, AChannelsUpdateCarriesItsPermissionsAndMissingKeyToItsRow) {
  ChatsModel& m = m_community.view()->chatsModel();
  const struct {
    const char* label;
    void (*change)(ChatDto&);
  } cases[] = {
      {"canPost", [](ChatDto& c) { c.canPost = false; }},
      {"canView", [](ChatDto& c) { c.canView = false; }},
      {"canPostReactions", [](ChatDto& c) { c.canPostReactions = false; }},
      {"viewersCanPostReactions", [](ChatDto& c) { c.viewersCanPostReactions = false; }},
      {"missingEncryptionKey", [](ChatDto& c) { c.missingEncryptionKey = true; }},
      {"all", [](ChatDto& c) {
         c.canPost = c.canView = c.canPostReactions = c.viewersCanPostReactions = false;
         c.missingEncryptionKey = true;
       }},
  };
  for (const auto& c : cases) {
    ChatDto chat = channelDto("c1", "0xcommunity", 0);
    chat.canPost = chat.canView = chat.canPostReactions = chat.viewersCanPostReactions = true;
    chat.missingEncryptionKey = false;
    ASSERT_TRUE(m_community.addOrUpdateChat(chat, true, false, true, false)) << c.label;
    c.change(chat);
    ASSERT_TRUE(m_community.addOrUpdateChat(chat, true, false, true, false)) << c.label;
    const auto row = m.getItemById("c1");
    ASSERT_TRUE(row) << c.label;
    EXPECT_EQ(row->canPost, chat.canPost) << c.label;
    EXPECT_EQ(row->canView, chat.canView) << c.label;
    EXPECT_EQ(row->canPostReactions, chat.canPostReactions) << c.label;
    EXPECT_EQ(row->viewersCanPostReactions, chat.viewersCanPostReactions) << c.label;
    EXPECT_EQ(row->missingEncryptionKey, chat.missingEncryptionKey) << c.label;
  }
}

// A change of a listed chat reaches its row as its mute mark, what the user may do, its
// gates and its name (a group's colour and picture too); a one-to-one chat's name is its
// contact's, and a channel's description and emoji come with its edit.
TEST_F(ChatSectionModule, AListedChatsChangeTakesItsNameAndGatesOnly) {
  ChatsModel& channels = m_community.view()->chatsModel();
  ChatDto channel = channelDto("c1", "0xcommunity", 0);
  channel.description = "about";
  channel.emoji = "🙂";
  m_community.addOrUpdateChat(channel, true, false, true, false);
  ChatDto group = oneToOne("0xg", 1);
  group.chatType = ChatType::PrivateGroupChat;
  group.color = "#111111";
  m_personal.addOrUpdateChat(group, false, false, true, false);
  m_personal.addOrUpdateChat(oneToOne("0xa", 2), false, false, true, false);
  bridge_test::Log log;
  log.follow(channels, "c");
  log.follow(model(), "m");
  channel.name = "renamed";
  channel.description = "other";
  channel.emoji = "🙃";
  // A channel its community's record does not list keeps its own flags and is never gated.
  channel.tokenGated = true;
  channel.canPost = false;
  m_community.addOrUpdateChat(channel, true, false, true, false);
  EXPECT_EQ(log.take(), QStringList({"c changed 0-0 [285,289,290]", "c changed 0-0 [258,259]"}));
  EXPECT_EQ(channels.getItemById("c1")->description, "about");
  group.name = "crew";
  group.color = "#222222";
  group.icon = "pic";
  m_personal.addOrUpdateChat(group, false, false, true, false);
  const int groupRow = model().getItemIdxById("0xg");
  EXPECT_EQ(log.take(), QStringList({QString("m changed %1-%1 [258,262,261]").arg(groupRow)}));
  ChatDto direct = oneToOne("0xa", 2);
  direct.name = "not the contact's";
  m_personal.addOrUpdateChat(direct, false, false, true, false);
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(model().getItemById("0xa")->name, "chat 0xa");
}

TEST(ChatSectionModuleEvents, AChatCreatedElsewhereIsListedWithoutTakingOverTheOpenChat) {
  auto events = std::make_shared<EventEmitter>();
  Module section(events, "0xme", false, {});
  section.load(true);
  section.onActiveSectionChange("0xme");
  section.addOrUpdateChat(oneToOne("0xa", 1), false, true, true, false);
  records::chat::ChatCreatedArgs created;
  created.chat = oneToOne("0xb", 2);
  created.chat.chatType = ChatType::PrivateGroupChat;
  events->emitEvent(records::chat::kChatCreated, created);
  ASSERT_TRUE(section.view()->chatsModel().getItemById("0xb"));
  EXPECT_FALSE(section.view()->chatsModel().getItemById("0xb")->active());
  EXPECT_EQ(section.view()->activeItem().getId(), "0xa");
}

// Opening a one-to-one chat while another section is shown brings the personal section
// forward first, then opens the chat there; a community section holds no such chat and
// asks nothing.
TEST(ChatSectionModuleEvents, OpeningAOneToOneChatBringsThePersonalSectionForwardFirst) {
  auto events = std::make_shared<EventEmitter>();
  Module personal(events, "0xme", false, {});
  personal.load(true);
  personal.onActiveSectionChange("0xme");
  personal.addOrUpdateChat(oneToOne("0xa", 1), false, true, true, false);
  personal.addOrUpdateChat(oneToOne("0xb", 2), false, true, true, false);
  // What the main module was asked to show, and the open chat at that moment.
  std::vector<std::pair<QString, QString>> asked;
  personal.setShowSectionListener([&](const QString& sectionId) {
    asked.emplace_back(sectionId, personal.view()->activeItem().getId());
    personal.onActiveSectionChange(sectionId);
  });
  personal.setActiveItem("0xb");

  personal.onActiveSectionChange("0xcommunity");
  personal.switchToOrCreateOneToOneChat("0xa");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "0xme");
  EXPECT_EQ(asked[0].second, "0xb") << "the section came forward before the chat opened";
  EXPECT_EQ(personal.view()->activeItem().getId(), "0xa");

  // Shown already: nothing is asked.
  personal.switchToOrCreateOneToOneChat("0xb");
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(personal.view()->activeItem().getId(), "0xb");

  Module community(events, "0xcommunity", true, {});
  community.load(false);
  bool communityAsked = false;
  community.setShowSectionListener([&](const QString&) { communityAsked = true; });
  community.onActiveSectionChange("0xme");
  community.switchToOrCreateOneToOneChat("0xa");
  EXPECT_FALSE(communityAsked);
  EXPECT_EQ(community.view()->activeItem().getId(), "");
}
