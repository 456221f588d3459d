// The chat content module: its subscriptions and load report, the header facts and
// their events, the chat-wide actions, and the pinned messages with their reactions.
#include "modules/chat_section/chat_content/module.h"

#include "modules/chat_section/chat_content/chat_details.h"
#include "modules/chat_section/chat_content/controller.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "modules/chat_section/chat_content/messages/view.h"
#include "qml_bridge/guard_check.h"
#include "tests/modules/chat_section/chat_content/content_fixture.h"

namespace content_test {
namespace {

using chat_content::ChatDetails;
using chat_content::ChatItemFacts;
using records::messages::PinnedMessageEntry;

records::contacts::ContactArgs contactArgs(const std::string& key) {
  records::contacts::ContactArgs args;
  args.contactId = key;
  return args;
}
records::chat::ChatArgs chatArgs(const std::string& chatId) {
  records::chat::ChatArgs args;
  args.chatId = chatId;
  return args;
}

// Stands in for the section that owns the chat. The count, rather than a flag, lets a test catch a
// load reported twice.
struct CountingSection : chat_content::Delegate {
  int loaded = 0;
  void chatContentDidLoad() override { ++loaded; }
};

// A members list that counts its rebuilds; an input area that loads when told.
struct CountingUsers : chat_content::StandInSubModule {
  // Stays 0 through loading, because only updateMembersList() raises it; the token gating test
  // relies on that starting point.
  int rebuilds = 0;
  void updateMembersList(const std::vector<records::messages::ChatMember>&) override { ++rebuilds; }
};
// Its load() does nothing and isLoaded() stays false, so the chat content cannot finish loading
// until a test calls finish(). This holds the module in its half-loaded state for as long as a
// test needs to look at it.
struct LateInputArea : chat_content::SubModule {
  explicit LateInputArea(chat_content::AccessInterface& content) : content(content) {}
  void load() override {}
  bool isLoaded() const override { return loaded; }
  QVariant getModuleAsVariant() const override { return {}; }
  void destroy() override {}
  void onMadeActive() override { ++madeActive; }
  // The flag is set before the report, so a parent that asks isLoaded() from inside
  // inputAreaDidLoad() already gets true.
  void finish() {
    loaded = true;
    content.inputAreaDidLoad();
  }
  // Refers to the module that asked the factory for this input area, so finish() must not be
  // called once that module is gone.
  chat_content::AccessInterface& content;
  bool loaded = false;
  int madeActive = 0;
};

class ChatContentTest : public ContentFixture {
 protected:
  // Builds the module without loading it, so that a test can attach spies or look at the state
  // before load(). With community true the section id also becomes the chat's community id;
  // otherwise the chat gets an empty one. Set services->community and lateInputArea before calling
  // this.
  void make(ChatType type, const std::string& chatId = "c1", const std::string& sectionId = kSelf,
            bool community = false) {
    chat = addChat(chatId, type, community ? sectionId : std::string());
    chat_content::SubModuleFactories factories;
    // The module owns the object it gets; the fixture keeps only a plain pointer to read the
    // count. The local variable hides the field of the same name, hence this->users.
    factories.users = [this] {
      auto users = std::make_unique<CountingUsers>();
      this->users = users.get();
      return users;
    };
    // Without the flag the factory stays empty and the input pointer stays null, so only tests
    // that set lateInputArea may use input.
    if (lateInputArea)
      factories.inputArea = [this](chat_content::AccessInterface& content) {
        auto input = std::make_unique<LateInputArea>(content);
        this->input = input.get();
        return input;
      };
    // On a second call the new module is built before the assignment destroys the old one, so for
    // a moment both exist on the same events and services. A test that calls this again drops the
    // tester first, because it still watches the old module's pinned list.
    module = std::make_unique<chat_content::Module>(&section, events, sectionId, chat, community, services, factories);
    // Checks the model's rules on each change to the pinned list during the test. In Fatal mode a
    // wrong row signal or index ends the whole test program instead of failing one expectation.
    tester = std::make_unique<QAbstractItemModelTester>(&pinned(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void makeLoaded(ChatType type, const std::string& chatId = "c1", const std::string& sectionId = kSelf,
                  bool community = false) {
    make(type, chatId, sectionId, community);
    module->load(item());
  }
  // The chat's row as the section would hand it to load(). It copies from the chat field, so
  // make() has to run first. The icon is a fixed text that shows whether a header took its icon
  // from the row or from a contact, and highlight starts true so that a test can see it cleared.
  ChatItemFacts item() const {
    ChatItemFacts facts;
    facts.id = chat.id;
    facts.name = chat.name;
    facts.type = std::int64_t(chat.chatType);
    facts.icon = "item-icon";
    facts.color = chat.color;
    facts.highlight = true;
    facts.hasUnreadMessages = true;
    facts.notificationsCount = 2;
    facts.canPost = true;
    facts.canView = true;
    return facts;
  }
  // The order matters: the tester watches a model reached through the module's view, and the
  // module uses the events and services of the base fixture. Each goes before what it depends on.
  void TearDown() override {
    tester.reset();
    module.reset();
    ContentFixture::TearDown();
  }

  // Looked up through the current module on each call. A reference kept from here is good only
  // until make() replaces the module or TearDown() drops it.
  bridge::MessagesModel& pinned() const { return module->view().pinnedMessagesModel(); }
  ChatDetails& details() const { return module->view().chatDetails(); }

  // Builds a page for the current chat in the order given, with kBob as the one who pinned each
  // message. A test that needs another chat's page changes chatId on a copy.
  records::messages::PinnedMessagesLoadedArgs pinnedPage(std::vector<MessageDto> messages,
                                                         std::vector<ReactionDto> reactions = {}) {
    records::messages::PinnedMessagesLoadedArgs args;
    args.chatId = chat.id;
    for (auto& m : messages) args.pinnedMessages.push_back(PinnedMessageEntry{1, kBob, m});
    args.reactions = std::move(reactions);
    return args;
  }

  // Declared before the module, which holds a pointer to it, so it is also destroyed after the
  // module.
  CountingSection section;
  ChatDto chat;
  // Read once, inside make(); setting it later has no effect on a module already built.
  bool lateInputArea = false;
  // Not owned: this and input point into the current module and dangle once it is destroyed.
  CountingUsers* users = nullptr;
  LateInputArea* input = nullptr;
  std::unique_ptr<chat_content::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// The totals are exact, so adding or dropping a subscription in the controller means changing them
// here too. A one-to-one chat follows four more events than a group chat.
TEST_F(ChatContentTest, AGroupChatFollowsTwentyOneEventsAndAOneToOneChatTwentyFive) {
  makeLoaded(ChatType::PrivateGroupChat, "group");
  EXPECT_EQ(module->controller().subscriptionCount(), 21u);
  EXPECT_TRUE(details().getIsUsersListAvailable());
  tester.reset();
  // The unique_ptr still holds the module after destroy(), so the handler counts below show that
  // destroy() itself ends the subscriptions, not the destructor.
  module->destroy();
  EXPECT_EQ(events->handlerCount("pinnedMessagesLoaded"), 0u);
  EXPECT_EQ(events->handlerCount("messagesLoaded"), 0u);  // the messages list went too

  makeLoaded(ChatType::OneToOne, kAlice);
  EXPECT_EQ(module->controller().subscriptionCount(), 25u);
  EXPECT_FALSE(details().getIsUsersListAvailable());
  EXPECT_EQ(module->getMyChatId(), kAlice);
}

TEST_F(ChatContentTest, TheChatReportsItsLoadOnceWhenItsLastPartHasLoaded) {
  lateInputArea = true;
  make(ChatType::PrivateGroupChat);
  // The spy has to sit between building and loading, which is why this test calls make() and
  // load() apart. The details are announced once even though the input area is still missing.
  QSignalSpy announced(&module->view(), &chat_content::View::chatDetailsChanged);
  module->load(item());
  EXPECT_FALSE(module->isLoaded());
  EXPECT_EQ(section.loaded, 0);
  EXPECT_EQ(announced.count(), 1);
  input->finish();
  EXPECT_TRUE(module->isLoaded());
  // Load reports that arrive after the chat is complete must not reach the section again, so its
  // count stays at 1.
  module->viewDidLoad();
  module->messagesDidLoad();
  EXPECT_EQ(section.loaded, 1);
  // The header was filled silently from the chat's row.
  EXPECT_EQ(details().getName(), "chat c1");
  EXPECT_EQ(details().getIcon(), "item-icon");
  EXPECT_FALSE(details().isActive());
}

TEST_F(ChatContentTest, AOneToOneHeaderComesFromTheContact) {
  records::contacts::ContactsDto alice;
  alice.id = kAlice;
  alice.displayName = "Alice";
  alice.localNickname = "Ally";
  // Both directions are set because the header is expected to show a mutual contact.
  alice.added = alice.hasAddedUs = true;
  alice.trustStatus = records::contacts::TrustStatus::Trusted;
  alice.image.thumbnail = "alice.png";
  contactsService->updateContact(alice);
  makeLoaded(ChatType::OneToOne, kAlice);
  // The nickname wins over the display name "Alice", and the contact's thumbnail wins over the
  // "item-icon" that item() puts in the row.
  EXPECT_EQ(details().getName(), "Ally");
  EXPECT_EQ(details().getIcon(), "alice.png");
  EXPECT_TRUE(details().getIsMutualContact());
  EXPECT_EQ(details().getTrustStatus(), 1);
}

TEST_F(ChatContentTest, WhoAdministersTheChat) {
  const struct {
    const char* what;
    bool community;
    bool controlNode;
    MemberRole role;
    bool admin;
  } cases[] = {
      {"community owner", true, false, MemberRole::Owner, true},
      {"community admin", true, false, MemberRole::Admin, true},
      {"token master", true, false, MemberRole::TokenMaster, true},
      {"manages users", true, false, MemberRole::ManageUsers, false},
      {"moderates", true, false, MemberRole::ModerateContent, false},
      // The chat's own check reads the member role alone (the messages list also counts
      // the control node).
      {"control node without a role", true, true, MemberRole::None, false},
      {"group owner", false, false, MemberRole::Owner, true},
      {"group member", false, false, MemberRole::None, false},
  };
  for (const auto& c : cases) {
    // Each case gets its own chat id, since all cases run against the same fixture and its chat
    // service.
    const std::string chatId = std::string("chat-") + c.what;
    // Set before make(), so that the module already finds this case's role and control node flag
    // when it is built.
    services->community = {"community", c.controlNode, c.role, false, {}};
    make(c.community ? ChatType::CommunityChat : ChatType::PrivateGroupChat, chatId,
         c.community ? "community" : kSelf, c.community);
    // A group chat has no community role to read, so the role goes into the user's own entry among
    // the chat's members. It is stored after the module was built, so the answer has to follow the
    // updated chat rather than the copy given to the constructor.
    if (!c.community) {
      ChatDto stored = chat;
      stored.members = {{kBob, true, MemberRole::Owner}, {kSelf, true, c.role}};
      updateChat(stored);
    }
    // Neither call needs load(): the module answers for a chat that was only built, and the view
    // must agree with it.
    EXPECT_EQ(module->amIChatAdmin(), c.admin) << c.what;
    EXPECT_EQ(module->view().amIChatAdmin(), c.admin) << c.what;
    // Dropped before the next round's make() destroys the module whose model it watches.
    tester.reset();
  }
}

TEST_F(ChatContentTest, UnblockingAnswersWhyItFailed) {
  addContact(kAlice, "Alice");
  makeLoaded(ChatType::OneToOne, kAlice);
  fake_backend::scriptError("zephelext_unblockContact", -32000, "contact is not blocked");
  // The answer is the error text itself, and an empty string means success. The check uses
  // contains(), so words added around the backend's message do not break it.
  const QString error = module->view().unblockChat();
  EXPECT_TRUE(error.contains("contact is not blocked")) << error.toStdString();
  fake_backend::script("zephelext_unblockContact", R"({"contacts":[]})");
  EXPECT_EQ(module->view().unblockChat(), "");
}

TEST_F(ChatContentTest, TheChatWideActionsReachTheServicesWithTheChat) {
  makeLoaded(ChatType::PrivateGroupChat);
  // An empty message id is passed on as it is, and shows up as the empty brackets in the recorded
  // call.
  module->view().markMessageRead("");
  module->view().unpinMessage("m1");
  module->view().markAllMessagesRead();
  EXPECT_EQ(services->calls, (std::vector<std::string>{"markRead c1 []", "unpin c1 m1",
                                                        "markAllRead c1"}));
  fake_backend::script("zephelext_muteChatV2", "null");
  module->view().muteChat(3);
  // Muting is checked in the requests sent to the fake backend, not in services->calls. Only the
  // chat id is compared, not the interval.
  const auto mutes = fake_backend::requests("zephelext_muteChatV2");
  ASSERT_EQ(mutes.size(), 1u);
  EXPECT_NE(mutes[0].find(R"("chatId":"c1")"), std::string::npos);
}

TEST_F(ChatContentTest, PinnedMessagesLoadOnceAndFollowPinsRemovalsAndDeletions) {
  makeLoaded(ChatType::PrivateGroupChat);
  QSignalSpy inserted(&pinned(), &QAbstractItemModel::rowsInserted);
  auto loaded = pinnedPage({message("p3", 30), message("p2", 20), message("p1", 10)});
  send("pinnedMessagesLoaded", loaded);
  // Three messages arrive as one insertion, so a view gets a single rowsInserted for the whole
  // page.
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(rowIds(pinned()), (QStringList{"p3", "p2", "p1"}));
  EXPECT_TRUE(pinned().items()[0]->pinned);
  EXPECT_EQ(pinned().items()[0]->pinnedBy, QString::fromStdString(kBob));
  send("pinnedMessagesLoaded", loaded);
  EXPECT_EQ(pinned().getCount(), 3);
  auto other = loaded;
  // Another chat's page has to be ignored even though its message id is new here and would
  // otherwise add a fourth row.
  other.chatId = "other";
  other.pinnedMessages = {PinnedMessageEntry{1, kBob, message("x", 50)}};
  send("pinnedMessagesLoaded", other);
  EXPECT_EQ(pinned().getCount(), 3);

  records::messages::MessageRemovedArgs removed;
  removed.chatId = chat.id;
  removed.messageId = "p3";
  send("messageRemoved", removed);
  records::messages::MessagesDeletedArgs deleted;
  // Deletions are grouped by chat id. Here p2 is listed under another chat, so this chat keeps its
  // own p2, and only p3 is gone, through the messageRemoved event before.
  deleted.deletedMessages = {{"other", {"p2"}}};
  send("messagesDeleted", deleted);
  EXPECT_EQ(rowIds(pinned()), (QStringList{"p2", "p1"}));
  deleted.deletedMessages = {{chat.id, {"p2", "p1"}}};
  send("messagesDeleted", deleted);
  EXPECT_EQ(pinned().getCount(), 0);
}

TEST_F(ChatContentTest, APinFetchesTheMessageAndAPinAgainKeepsOneRowWithItsReactionsOnce) {
  makeLoaded(ChatType::PrivateGroupChat);
  // The pin event carries only ids, so the module has to fetch the message; this is what the
  // services answer for m1.
  services->backendMessages["m1"] = message("m1", 10);
  records::messages::MessagePinnedArgs pin;
  pin.chatId = chat.id;
  pin.messageId = "m1";
  pin.changedBy = kBob;
  send("messagePinned", pin);
  send("messagePinned", pin);
  EXPECT_EQ(services->count("loadReactions c1 m1"), 2u);
  ASSERT_EQ(rowIds(pinned()), QStringList{"m1"});

  // Both pins load the message's reactions: they show once.
  records::messages::ReactionsForMessageLoadedArgs reactions;
  reactions.chatId = chat.id;
  reactions.messageId = "m1";
  // Two people with the same emoji make one entry holding two reactions, and the one from kSelf
  // sets didIReactWithThisEmoji. If the second load were added to the first, the entry would hold
  // four.
  reactions.reactions = {ReactionDto{"r1", 1, chat.id, chat.id, kBob, "m1", "👍"},
                         ReactionDto{"r2", 1, chat.id, chat.id, kSelf, "m1", "👍"}};
  send("signalReactionsForMessageLoaded", reactions);
  send("signalReactionsForMessageLoaded", reactions);
  const auto& entries = pinned().items()[0]->reactionModel().items();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].reactions.size(), 2u);
  EXPECT_TRUE(entries[0].didIReactWithThisEmoji);
  // An empty message id is not this chat's answer.
  reactions.messageId = "";
  reactions.reactions = {ReactionDto{"r3", 1, chat.id, chat.id, kBob, "m1", "🔥"}};
  send("signalReactionsForMessageLoaded", reactions);
  EXPECT_EQ(pinned().items()[0]->reactionModel().items().size(), 1u);

  // A message the backend cannot give is not pinned here.
  pin.messageId = "unknown";
  send("messagePinned", pin);
  EXPECT_EQ(pinned().getCount(), 1);
  pin.messageId = "m1";
  send("messageUnpinned", pin);
  EXPECT_EQ(pinned().getCount(), 0);
}

TEST_F(ChatContentTest, ReactionsOnPinnedMessagesToggleAndSkipOthers) {
  makeLoaded(ChatType::PrivateGroupChat);
  send("pinnedMessagesLoaded", pinnedPage({message("p1", 10)}));
  auto reaction = [&](const std::string& emoji, const std::string& id, const std::string& from) {
    records::messages::MessageReactionArgs args;
    args.chatId = chat.id;
    args.messageId = "p1";
    args.emoji = emoji;
    args.reactionId = id;
    args.reactionFrom = from;
    return args;
  };
  // A reference, not a copy, so the expectations below see each change that the events make to the
  // row's reactions.
  const auto& entries = pinned().items()[0]->reactionModel().items();
  send("messageReactionFromOthers", reaction("❤", "b1", kBob));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].didIReactWithThisEmoji);
  // The same event with the same reaction id takes the reaction away again: b1 is added by the
  // first and removed by the second, and the emptied entry goes with it.
  send("messageReactionFromOthers", reaction("❤", "b1", kBob));
  EXPECT_TRUE(entries.empty());
  send("messageReactionAdded", reaction("👍", "mine", kSelf));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].didIReactWithThisEmoji);
  // The user's own reaction already shown (its reactions loaded after a pin) is not
  // counted twice.
  send("messageReactionAdded", reaction("👍", "mine", kSelf));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].reactions.size(), 1u);
  send("messageReactionRemoved", reaction("👍", "mine", kSelf));
  EXPECT_TRUE(entries.empty());
}

TEST_F(ChatContentTest, AnEditedPinnedMessageRendersChannelsOfItsCommunity) {
  ChatDto general;
  general.id = "general-id";
  general.name = "general";
  services->community = {"community", false, MemberRole::None, false, {general}};
  makeLoaded(ChatType::CommunityChat, "chan", "community", true);
  send("pinnedMessagesLoaded", pinnedPage({message("p1", 10)}));
  MessageDto edited = message("p1", 10, kAlice, "see ");
  records::messages::ParsedText tag;
  tag.type = "status-tag";
  // The tag holds the channel's id, not its name. It is looked up among the community's channels,
  // where general-id is named general, so the row reads "see #general".
  tag.literal = "general-id";
  edited.parsedText[0].children = {tag};
  records::messages::MessageEditedArgs args;
  args.chatId = "chan";
  args.message = edited;
  send("messageEdited", args);
  EXPECT_EQ(pinned().items()[0]->messageText, "see #general");
  EXPECT_TRUE(pinned().items()[0]->isEdited);
}

TEST_F(ChatContentTest, AContactChangeAnnouncesOnlyTheChangedRolesOfPinnedRows) {
  addContact(kAlice, "Alice");
  makeLoaded(ChatType::PrivateGroupChat);
  // Bob writes the message and Alice is only quoted in it, so a change to Alice may touch just the
  // role for the quoted author's name.
  MessageDto quoting = message("p1", 10, kBob, "re");
  quoting.quotedMessage.from = kAlice;
  send("pinnedMessagesLoaded", pinnedPage({quoting}));
  QSignalSpy changes(&pinned(), &QAbstractItemModel::dataChanged);
  // The new name is stored before the event goes out, because the event carries only the contact's
  // key and the module has to look the name up.
  addContact(kAlice, "Alicia");
  send("contactNicknameChanged", contactArgs(kAlice));
  ASSERT_EQ(changes.count(), 1);
  // The third argument of dataChanged is the list of changed roles; an empty list would tell views
  // to reread them all.
  EXPECT_EQ(changes.at(0).at(2).value<QList<int>>(), QList<int>{bridge::MessagesModel::QuotedMessageAuthorDisplayName});
  // Bob wrote the pinned message, but nothing stored about him has changed, so his event announces
  // nothing and the count stays at 1.
  send("contactNicknameChanged", contactArgs(kBob));
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(ChatContentTest, ABlockedContactFirstChangesTheContactFlagThenTheHeader) {
  addContact(kAlice, "Alice", true);
  makeLoaded(ChatType::OneToOne, kAlice);
  ASSERT_TRUE(details().getIsMutualContact());
  std::vector<std::string> order;
  QObject::connect(&details(), &ChatDetails::isMutualContactChanged, [&] { order.push_back("isContact"); });
  QObject::connect(&details(), &ChatDetails::blockedChanged, [&] { order.push_back("blocked"); });
  records::contacts::ContactsDto blocked;
  blocked.id = kAlice;
  blocked.displayName = "Alice";
  // Both flags stay true, so it is the block alone that changes the mutual contact flag.
  blocked.added = blocked.hasAddedUs = true;
  blocked.blocked = true;
  contactsService->updateContact(blocked);
  send("contactBlocked", contactArgs(kAlice));
  // The order is part of what is checked: QML bound to the header sees the contact flag change
  // before the blocked one.
  EXPECT_EQ(order, (std::vector<std::string>{"isContact", "blocked"}));
  EXPECT_TRUE(details().getBlocked());
}

TEST_F(ChatContentTest, MuteRenameAndGroupDetailsReachTheHeaderOnlyForThisChat) {
  makeLoaded(ChatType::PrivateGroupChat);
  QSignalSpy muted(&details(), &ChatDetails::mutedChanged);
  // Three events give one signal: the first names another chat, the second mutes, and the third
  // finds the chat already muted.
  send("chatMuted", chatArgs("other"));
  send("chatMuted", chatArgs("c1"));
  send("chatMuted", chatArgs("c1"));
  EXPECT_EQ(muted.count(), 1);
  EXPECT_TRUE(details().getMuted());
  send("chatUnmuted", chatArgs("c1"));
  EXPECT_FALSE(details().getMuted());

  RenameArgs renamed;
  renamed.chatId = "c1";
  renamed.newName = "Team";
  send("chatRenamed", renamed);
  EXPECT_EQ(details().getName(), "Team");
  GroupDetailsArgs group;
  group.chatId = "c1";
  group.newName = "Crew";
  group.newColor = "#ff0000";
  group.newImage = "crew.png";
  send("groupChatDetailsUpdated", group);
  EXPECT_EQ(details().getIcon(), "crew.png");
  EXPECT_EQ(details().getColor(), "#ff0000");
  EXPECT_EQ(details().getName(), "Crew");
}

TEST_F(ChatContentTest, AChannelEditRebuildsTheMembersOnlyWhenTokenGatingChanged) {
  makeLoaded(ChatType::CommunityChat, "chan", "community", true);
  ChannelArgs edit;
  edit.chat = chat;
  // The chat id still matches here, so the edit has to be turned down for its community id alone.
  edit.chat.communityId = "elsewhere";
  edit.chat.name = "ignored";
  send("communityChannelEdited", edit);
  EXPECT_NE(details().getName(), "ignored");
  edit.chat.communityId = "community";
  edit.chat.name = "general";
  edit.chat.tokenGated = false;
  send("communityChannelEdited", edit);
  EXPECT_EQ(details().getName(), "general");
  EXPECT_EQ(users->rebuilds, 0);
  // The only field changed since the last edit, so the one rebuild comes from token gating and not
  // from the rename before it.
  edit.chat.tokenGated = true;
  send("communityChannelEdited", edit);
  EXPECT_TRUE(details().getRequiresPermissions());
  EXPECT_EQ(users->rebuilds, 1);
}

TEST_F(ChatContentTest, NotificationsClearTheHighlightOnlyWithoutUnreadMessages) {
  makeLoaded(ChatType::PrivateGroupChat);
  ASSERT_TRUE(details().getHighlight());
  // The highlight starts true from item(). With unread messages it stays whatever the count; the
  // call with false and 0 clears it and signals once.
  module->onNotificationsUpdated(true, 3);
  EXPECT_TRUE(details().getHighlight());
  QSignalSpy highlight(&details(), &ChatDetails::highlightChanged);
  module->onNotificationsUpdated(false, 0);
  EXPECT_FALSE(details().getHighlight());
  EXPECT_EQ(highlight.count(), 1);
}

TEST_F(ChatContentTest, BeingMadeActiveAndInactiveTogglesTheFlagOnce) {
  lateInputArea = true;
  makeLoaded(ChatType::PrivateGroupChat);
  QSignalSpy active(&details(), &ChatDetails::activeChanged);
  module->onMadeActive();
  module->onMadeActive();
  // The second activation changes no flag and sends no signal, yet it is still passed on to the
  // messages and the input area, as the counts of 2 below show.
  EXPECT_EQ(active.count(), 1);
  EXPECT_TRUE(details().isActive());
  // The first activation asks for the marker and a jump to it.
  EXPECT_EQ(services->count("firstUnseen c1"), 2u);
  EXPECT_EQ(input->madeActive, 2);  // the shared composer follows the open chat
  module->onMadeInactive();
  module->onMadeInactive();
  EXPECT_EQ(active.count(), 2);
}

// Opening a chat lifts its bound on kept messages, and leaving it brings the bound back.
TEST_F(ChatContentTest, LeavingAChatBoundsTheMessagesItKeeps) {
  makeLoaded(ChatType::PrivateGroupChat);
  chat_content::messages::Module& messages = module->messagesModule();
  // Counts real messages only: the list's own rows, the one for fetching more and the chat
  // identifier, are taken out by id.
  const auto messageRows = [&] {
    QStringList ids = rowIds(messages.model());
    ids.removeAll(chat_content::kFetchMoreMessagesId);
    ids.removeAll(chat_content::kChatIdentifierId);
    return std::size_t(ids.size());
  };
  // Adds one message per call with a rising clock, from and to included, so each call can trigger
  // the trimming on its own.
  const auto add = [&](int from, int to) {
    for (int clock = from; clock <= to; ++clock)
      messages.messagesAdded({message("m" + std::to_string(clock), clock)});
  };
  // The numbers below fit only a bound from 10 to 150. Above 150 the first part would keep more
  // than 150 rows after the chat is left, and the last part needs more messages than the bound,
  // which its 240 provide.
  const std::size_t bound = chat_content::messages::Module::kRowsOfChatNotOpen;

  module->onMadeActive();
  add(1, 150);
  EXPECT_EQ(messageRows(), 150u);  // the open chat keeps every message
  module->onMadeInactive();
  add(151, 160);
  EXPECT_EQ(messageRows(), 150u);  // it had 150 when it was left: the oldest go
  // Emptied so that the next leave starts from 10 rows instead of 150; otherwise the larger count
  // would hide the bound.
  module->messagesModule().model().clear();
  module->onMadeActive();
  add(161, 170);
  module->onMadeInactive();
  add(171, 400);
  EXPECT_EQ(messageRows(), bound);  // left with 10: it keeps the bound
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// Every slot and property of the chat's views runs under the boundary guard.
TEST_F(ChatContentTest, EveryEntryOfTheViewsIsGuarded) {
  makeLoaded(ChatType::PrivateGroupChat);
  // The casts give the braced list one common element type, which the loop needs. An empty list of
  // unguarded entries means the object passed, and a failure prints its class name.
  for (QObject* object : {static_cast<QObject*>(&module->view()), static_cast<QObject*>(&details()),
                          static_cast<QObject*>(&module->messagesModule().view())})
    EXPECT_EQ(bridge::unguardedEntries(*object), QStringList()) << object->metaObject()->className();
}

}  // namespace
}  // namespace content_test
