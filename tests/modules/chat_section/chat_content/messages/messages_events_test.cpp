// The messages module's handlers: subscriptions, load, pages, new and sent messages,
// delivery states, removals, edits, pins, cleared history and contact changes.
#include "tests/modules/chat_section/chat_content/messages/messages_fixture.h"

#include "qml_bridge/link_preview_model.h"
#include "records/messages/link_preview_objects.h"
#include "services/message/service.h"
#include "tests/core/tasks/run_events.h"
#include "records/messages/message_events.h"

namespace content_test {
namespace {

using records::messages::MessagesArgs;
// These two literals must equal the ids the module gives its special rows. The tests look the rows
// up in the model as if they were messages.
const QString kFetchMore = "fetch-more_messages-message-id";
const QString kIdentifier = "chat-identifier-message-id";

// Tests raise events by name with send(), or page() for a loaded page, and then compare rows, view
// flags, signal counts and the calls noted by the fixture's services. Fields set on services are
// the answers the module will get, so they must be set before the event that makes it ask.
class MessagesEventsTest : public MessagesFixture {
 protected:
  // A loaded messages module of the chat "live" on the program's own services, its
  // messages service asking the fake backend.
  struct LiveModule {
    // Members are destroyed in reverse order, so the module goes before this reference to its
    // messages service is released.
    std::shared_ptr<message::Service> messages;
    std::unique_ptr<chat_content::messages::Module> module;
  };
  LiveModule liveModule(ChatType type) {
    // Replaces the fixture's chat, so helpers that read it refer to "live" from here on.
    chat = addChat("live", type);
    auto messageService =
        std::make_shared<message::Service>(events, pool, chatService, contactsService, nullptr, nullptr, nullptr);
    auto live = std::make_shared<chat_content::LiveContentServices>(chatService, contactsService, messageService,
                                                                    nullptr, nullptr);
    auto module = std::make_unique<chat_content::messages::Module>(&owner, events, kSelf, "live", false, live);
    // The module comes back already loaded and subscribed to the shared events, so the caller can
    // send at once and has to call destroy() when finished.
    module->load();
    return {std::move(messageService), std::move(module)};
  }
};

TEST_F(MessagesEventsTest, LoadSubscribesThirtyFiveHandlersAndDeleteDropsThemAll) {
  loadModule();
  // An exact count: adding or dropping a handler in the module means changing this number and the
  // test's name.
  EXPECT_EQ(module->controller().subscriptionCount(), 35u);
  EXPECT_EQ(owner.messagesLoaded, 1);
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(events->handlerCount("messagesLoaded"), 1u);
  module->destroy();
  // Four names stand as samples for the whole set; after destroy() an emission must find no
  // handler of this module under them.
  for (const char* name : {"messagesLoaded", "getMessageFinished", "communityUpdated", "contactBlocked"})
    EXPECT_EQ(events->handlerCount(name), 0u) << name;
}

TEST_F(MessagesEventsTest, TheFetchMoreRowFollowsWhatIsKnownOfTheHistory) {
  // Only community chats look at the two times. With 500 and 500 the history is synced down to the
  // first message and the row goes; with 499 and 500 one message time is still missing and it
  // stays. A first time of 0 means unknown and keeps the row, while 1 stands for a chat without
  // messages and drops it, although 1 is below 600. The one-to-one case keeps the row with times
  // that would drop it in a community.
  const struct {
    const char* what;
    ChatType type;
    std::int64_t firstMessageTimestamp;
    std::int64_t syncedFrom;
    bool fetchMore;
  } cases[] = {
      {"group chat", ChatType::PrivateGroupChat, 1, 0, true},
      {"one-to-one", ChatType::OneToOne, 500, 400, true},
      {"community, no messages", ChatType::CommunityChat, 1, 600, false},
      {"community, first unknown", ChatType::CommunityChat, 0, 0, true},
      {"community, synced to the first", ChatType::CommunityChat, 500, 500, false},
      {"community, one short", ChatType::CommunityChat, 499, 500, true},
  };
  for (const auto& c : cases) {
    // Every case gets its own chat id, so the times stored for one case cannot affect the next.
    makeModule(c.type, "community", c.type == ChatType::CommunityChat, std::string("chat-") + c.what);
    ChatDto stored = chat;
    stored.firstMessageTimestamp = c.firstMessageTimestamp;
    stored.syncedFrom = c.syncedFrom;
    // The times have to be stored before load(), which decides about the row from them.
    updateChat(stored);
    module->load();
    EXPECT_EQ(model().findIndexForMessageId(kFetchMore) >= 0, c.fetchMore) << c.what;
    EXPECT_GE(model().findIndexForMessageId(kIdentifier), 0) << c.what;
    // Working the row out again from unchanged facts must neither add a second one nor remove it.
    module->updateChatFetchMoreMessages();
    EXPECT_EQ(model().findIndexForMessageId(kFetchMore) >= 0, c.fetchMore) << c.what;
    tester.reset();
    module->destroy();
  }
}

TEST_F(MessagesEventsTest, PagesKeepOneOfEachSpecialRowAndNoDuplicates) {
  loadModule();
  QSignalSpy loading(&view(), &chat_content::messages::View::loadingChanged);
  page({message("m2", 20), message("m1", 10)});
  // The second page overlaps the first in m1, which must stay a single row. Rows run from the
  // newest clock to the oldest, 20, 10, 5, with the two special rows after them.
  page({message("m1", 10), message("m0", 5)});
  EXPECT_EQ(rowIds(model()), (QStringList{"m2", "m1", "m0", kFetchMore, kIdentifier}));
  // One loadingChanged for each of the two pages, duplicates or not.
  EXPECT_EQ(loading.count(), 2);
  // Another chat's page changes nothing.
  records::messages::MessagesLoadedArgs other;
  other.chatId = "other";
  other.messages = {message("x", 30)};
  send("messagesLoaded", other);
  EXPECT_EQ(model().findIndexForMessageId("x"), -1);
}

// The view says whether the pages reached the chat's first message, as the service
// knows it after each page and each arrival: a message older than the loaded ones
// opens the history again.
TEST_F(MessagesEventsTest, TheViewSaysWhenThePagesReachedTheFirstMessage) {
  loadModule();
  QSignalSpy ended(&view(), &chat_content::messages::View::historyEndedChanged);
  page({message("m2", 20)});
  EXPECT_FALSE(view().getHistoryEnded());
  EXPECT_EQ(ended.count(), 0);
  // Changing the service's answer announces nothing by itself; the module asks again only with the
  // next page or arrival, so the empty page below is what brings the flag over.
  services->historyEnded = true;
  page({});
  EXPECT_TRUE(view().getHistoryEnded());
  EXPECT_EQ(ended.count(), 1);
  records::messages::MessagesArgs arrived;
  arrived.chatId = chat.id;
  arrived.messages = {message("m3", 30)};
  send("newMessageReceived", arrived);
  EXPECT_TRUE(view().getHistoryEnded());
  // The answer is still true after the arrival, so the signal must not repeat.
  EXPECT_EQ(ended.count(), 1);
  services->historyEnded = false;
  // Even an arrival without messages makes the module ask again, which isolates the flag from any
  // change of rows.
  arrived.messages.clear();
  send("newMessageReceived", arrived);
  EXPECT_FALSE(view().getHistoryEnded());
  EXPECT_EQ(ended.count(), 2);
  // The fetch-more row stays in the list all along: only the view's flag changes.
  EXPECT_GE(model().findIndexForMessageId(kFetchMore), 0);
}

TEST_F(MessagesEventsTest, AnEmptyPageChangesNoRowButEndsTheFirstLoad) {
  loadModule();
  const QStringList before = rowIds(model());
  QSignalSpy loading(&view(), &chat_content::messages::View::loadingChanged);
  page({});
  EXPECT_EQ(rowIds(model()), before);
  EXPECT_EQ(loading.count(), 1);
  EXPECT_TRUE(view().isLoading());  // the first unseen message is not known yet
  // The loading state ends only when both the first page and the first unseen message have been
  // reported, and an empty id counts as such a report.
  module->onFirstUnseenMessageLoaded("");
  EXPECT_FALSE(view().isLoading());
}

TEST_F(MessagesEventsTest, DeliveryStatesMoveForwardOnlyAndWaitForTheirRow) {
  loadModule();
  MessageDto own = message("s1", 10, kSelf);
  own.outgoingStatus = "sending";
  // Delivered before the confirmed message is a row.
  records::messages::MessageDeliveredArgs delivered;
  delivered.chatId = chat.id;
  delivered.messageId = "s1";
  // There is no row for s1 yet, so the module has to remember this state by message id. When the
  // confirmed message arrives still marked "sending", the row must start as "delivered".
  send("messageDelivered", delivered);
  records::chat::MessageSendingSuccessArgs sent;
  sent.chat = chat;
  sent.message = own;
  QSignalSpy success(&view(), &chat_content::messages::View::messageSuccessfullySent);
  send("messageSendingSuccess", sent);
  EXPECT_EQ(row("s1").outgoingStatus, "delivered");
  EXPECT_EQ(success.count(), 1);

  MessageDto other = message("s2", 11, kSelf);
  other.outgoingStatus = "sending";
  // Added directly, without a confirmation event, so s2 begins at "sending" with no remembered
  // state.
  module->messagesAdded({other});
  const struct {
    const char* event;
    const char* expected;
  } steps[] = {{"envelopeSent", "sent"}, {"envelopeExpired", "expired"}, {"envelopeSent", "expired"}};
  // The row goes from sending to sent to expired; the second envelopeSent comes too late and
  // leaves it expired.
  for (const auto& step : steps) {
    records::messages::EnvelopeSentArgs args;
    args.messagesIds = {"s2"};
    // The two events carry different argument types, so each one has to be sent with its own.
    if (std::string(step.event) == "envelopeExpired") {
      records::messages::EnvelopeExpiredArgs expired;
      expired.messagesIds = {"s2"};
      send(step.event, expired);
    } else {
      send(step.event, args);
    }
    EXPECT_EQ(row("s2").outgoingStatus, step.expected) << step.event;
  }
}

TEST_F(MessagesEventsTest, ARemovedMessageIsShownDeletedByItsSenderAndItsQuotesFollowOnce) {
  addContact(kAlice, "Alice");
  loadModule();
  // The reply r1 quotes m1 and is newer, so both are rows when m1 is removed and the quote has to
  // be cleared too.
  MessageDto reply = message("r1", 20, kBob, "re");
  reply.responseTo = "m1";
  reply.quotedMessage.from = kAlice;
  reply.quotedMessage.text = "hello";
  page({reply, message("m1", 10)});

  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  records::messages::MessageRemovedArgs removed;
  removed.chatId = chat.id;
  removed.messageId = "m1";
  send("messageRemoved", removed);
  EXPECT_TRUE(row("m1").deleted);
  // The event names only the chat and the message; the row then credits the deletion to the
  // message's own sender.
  EXPECT_EQ(row("m1").deletedBy, QString::fromStdString(kAlice));
  EXPECT_TRUE(row("m1").messageText.isEmpty());
  EXPECT_TRUE(row("r1").quotedMessageDeleted);
  EXPECT_TRUE(row("r1").quotedMessageText.isEmpty());
  const int afterFirst = changes.count();
  EXPECT_EQ(afterFirst, 2);  // the row and its quote
  // The same removal again finds both rows already deleted, so no further dataChanged may come.
  send("messageRemoved", removed);
  EXPECT_EQ(changes.count(), afterFirst);

  // A message that is not a row changes nothing, and no quote either.
  removed.messageId = "gone";
  send("messageRemoved", removed);
  EXPECT_EQ(changes.count(), afterFirst);
}

TEST_F(MessagesEventsTest, DeletedMessagesOfThisChatGoAndOthersStay) {
  loadModule();
  page({message("m2", 20), message("m1", 10)});
  records::messages::MessagesDeletedArgs deleted;
  // The lists are keyed by chat id: m2 under "other" must not touch the row m2 of this chat.
  deleted.deletedMessages = {{"other", {"m2"}}};
  send("messagesDeleted", deleted);
  EXPECT_GE(model().findIndexForMessageId("m2"), 0);
  // An id without a row, such as "nothing", is passed over and does not stop the others in the
  // list from going.
  deleted.deletedMessages = {{chat.id, {"m2", "m1", "nothing"}}};
  send("messagesDeleted", deleted);
  EXPECT_EQ(model().findIndexForMessageId("m2"), -1);
  EXPECT_EQ(model().findIndexForMessageId("m1"), -1);
}

TEST_F(MessagesEventsTest, AnEditedBridgedMessageShowsItsTextEscaped) {
  loadModule();
  MessageDto bridged = message("b1", 10, kBob, "");
  bridged.contentType = ContentType::BridgeMessage;
  bridged.bridgeMessage.content = "old";
  page({bridged});
  // Bridged content is plain text placed inside a paragraph, so angle brackets, ampersands and
  // quotes must come out as entities and never as markup. Empty content still gives the empty
  // paragraph and not the old text.
  const struct {
    const char* content;
    const char* expected;
  } cases[] = {
      {"<img src=x onerror=alert(1)> & \"q\"", "<p>&lt;img src=x onerror=alert(1)&gt; &amp; &quot;q&quot;</p>"},
      {"", "<p></p>"},
  };
  for (const auto& c : cases) {
    records::messages::MessageEditedArgs edited;
    edited.chatId = chat.id;
    // Each case starts again from the message as first loaded, so only the content and the edit
    // time differ.
    edited.message = bridged;
    edited.message.bridgeMessage.content = c.content;
    edited.message.editedAt = 5;
    send("messageEdited", edited);
    EXPECT_EQ(row("b1").messageText, QString(c.expected)) << c.content;
    EXPECT_TRUE(row("b1").isEdited);
  }
}

TEST_F(MessagesEventsTest, AnEditOfAMessageNotLoadedAddsItAndAnEditRendersTheNewText) {
  loadModule();
  page({message("m1", 10)});
  records::messages::MessageEditedArgs edited;
  edited.chatId = chat.id;
  edited.message = message("m1", 10, kAlice, "changed");
  send("messageEdited", edited);
  EXPECT_EQ(row("m1").messageText, "changed");
  EXPECT_EQ(row("m1").unparsedText, "changed");
  // The id has no row yet, so the edit inserts one; clock 30 against 10 puts it at the front.
  edited.message = message("new", 30, kAlice, "late");
  send("messageEdited", edited);
  EXPECT_EQ(rowIds(model()).front(), "new");
}

TEST_F(MessagesEventsTest, ImportedAndBridgedContentIsEscapedAndAnOddImportTimeKeepsTheMessageTime) {
  loadModule();
  MessageDto imported = message("d1", 10, kBob, "");
  // With no parsed text the row can take its text only from the imported content.
  imported.parsedText.clear();
  imported.contentType = ContentType::DiscordMessage;
  imported.timestamp = 777;
  imported.discordMessage.content = "<script>x</script>";
  // Starts with digits but is not a number as a whole: reading just the 12 would give the row a
  // wrong time, so the message's own 777 has to stay.
  imported.discordMessage.timestamp = "12abc";
  MessageDto tooLarge = imported;
  tooLarge.id = "d2";
  // A lower clock and another id make this a separate row below d1 with the same contents.
  tooLarge.clock = 9;
  // Digits throughout, so it passes the check that stops "12abc", but it is too large to be used
  // as a time and the row falls back to 777 as well.
  tooLarge.discordMessage.timestamp = "99999999999999999";
  page({imported, tooLarge});
  EXPECT_EQ(row("d1").timestamp, 777);
  EXPECT_EQ(row("d2").timestamp, 777);
  EXPECT_FALSE(row("d1").messageText.contains("<script>"));
}

TEST_F(MessagesEventsTest, PinsKeepTheFirstPinnerAndUnpinsClearIt) {
  loadModule();
  page({message("m1", 10)});
  records::messages::MessagePinnedArgs pin;
  pin.chatId = chat.id;
  pin.messageId = "m1";
  pin.changedBy = kAlice;
  send("messagePinned", pin);
  // Pinning a pinned message again must not hand it to Bob: pinnedBy stays with Alice.
  pin.changedBy = kBob;
  send("messagePinned", pin);
  EXPECT_TRUE(row("m1").pinned);
  EXPECT_EQ(row("m1").pinnedBy, QString::fromStdString(kAlice));
  // The arguments still name Bob, who did not make the pin, and the row is unpinned all the same,
  // with the pinner's name cleared.
  send("messageUnpinned", pin);
  EXPECT_FALSE(row("m1").pinned);
  EXPECT_TRUE(row("m1").pinnedBy.isEmpty());
}

TEST_F(MessagesEventsTest, AClearedHistoryLeavesTheChatIdentifierOnly) {
  loadModule();
  page({message("m2", 20), message("m1", 10)});
  records::chat::ChatArgs cleared;
  cleared.chatId = chat.id;
  send("chatHistoryCleared", cleared);
  // The fetch-more row goes together with the messages, unlike after an empty page, which leaves
  // it in place.
  EXPECT_EQ(rowIds(model()), QStringList{kIdentifier});
}

TEST_F(MessagesEventsTest, TheSyncedHistoryDropsTheFetchMoreRowOfACommunityChat) {
  makeModule(ChatType::CommunityChat, "community", true);
  ChatDto stored = chat;
  stored.firstMessageTimestamp = 500;
  // Starts at 900 with the first message at 500, so load() shows the row. Synced to 600 there is
  // still a gap of 100 and it stays; at 500 the gap is closed and it goes.
  stored.syncedFrom = 900;
  updateChat(stored);
  module->load();
  ASSERT_GE(model().findIndexForMessageId(kFetchMore), 0);
  SyncedArgs synced;
  synced.chatId = chat.id;
  synced.syncedFrom = 600;  // later than the first message: more to fetch
  send("mailserverSynced", synced);
  EXPECT_GE(model().findIndexForMessageId(kFetchMore), 0);
  synced.syncedFrom = 500;
  send("mailserverSynced", synced);
  EXPECT_EQ(model().findIndexForMessageId(kFetchMore), -1);
}

TEST_F(MessagesEventsTest, ACommunityUpdateSetsTheAdminFlagsOnlyForItsOwnSection) {
  makeModule(ChatType::CommunityChat, "community", true);
  // Set before load(), which takes the view's first flags from these facts.
  services->community = {"community", true, MemberRole::None, true, {}};
  module->load();
  EXPECT_TRUE(view().getAmIChatAdmin());  // the control node administers without a role
  EXPECT_TRUE(view().getIsPinMessageAllowedForMembers());
  QSignalSpy admin(&view(), &chat_content::messages::View::amIChatAdminChanged);
  CommunitiesArgs update;
  // Every value here would turn both flags off if it were applied, so the silence of the spy shows
  // that the community id was compared.
  update.communities = {{"elsewhere", false, MemberRole::None, false, {}}};
  send("communityUpdated", update);
  EXPECT_EQ(admin.count(), 0);
  // Moderating content is a role but not one that administers the chat, so giving up the control
  // node costs the flag.
  update.communities = {{"community", false, MemberRole::ModerateContent, false, {}}};
  send("communityUpdated", update);
  EXPECT_EQ(admin.count(), 1);
  EXPECT_FALSE(view().getAmIChatAdmin());
  EXPECT_FALSE(view().getIsPinMessageAllowedForMembers());
}

TEST_F(MessagesEventsTest, AContactChangeAnnouncesOnlyTheRolesThatChanged) {
  addContact(kAlice, "Alice");
  loadModule();
  MessageDto quoting = message("q1", 20, kBob, "re");
  // Three rows cover the three relations to Alice: q1 only quotes her, m1 is sent by her, and b1
  // has nothing to do with her and must stay silent.
  quoting.quotedMessage.from = kAlice;
  page({quoting, message("m1", 10), message("b1", 5, kBob)});
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  // Changes what the contacts service knows; the rows follow only when contactUpdated is sent.
  addContact(kAlice, "Alicia");
  records::contacts::ContactArgs updated;
  updated.contactId = kAlice;
  send("contactUpdated", updated);
  ASSERT_EQ(changes.count(), 2);  // the row Alice sent and the row quoting her
  // The third argument of dataChanged is the list of changed roles. Signals come in row order, so
  // q1 with clock 20 is signal 0 and m1 with clock 10 is signal 1.
  const auto senderRoles = changes.at(1).at(2).value<QList<int>>();
  EXPECT_EQ(senderRoles, QList<int>{bridge::MessagesModel::SenderDisplayName});
  const auto quoteRoles = changes.at(0).at(2).value<QList<int>>();
  EXPECT_EQ(quoteRoles, QList<int>{bridge::MessagesModel::QuotedMessageAuthorDisplayName});
  EXPECT_EQ(row("m1").senderDisplayName, "Alicia");
  // Nothing changed: nothing announced.
  send("contactUpdated", updated);
  EXPECT_EQ(changes.count(), 2);
}

TEST_F(MessagesEventsTest, ImagesOfOneAlbumShowAsOneRow) {
  loadModule();
  // Images count as one album through their shared albumId; each keeps its own id and picture, so
  // the order inside the album can be checked.
  auto image = [](const std::string& id, std::int64_t clock) {
    MessageDto m = message(id, clock);
    m.contentType = ContentType::Image;
    m.albumId = "album";
    m.image = "img-" + id;
    return m;
  };
  page({image("i1", 10), image("i2", 9), image("i3", 8)});
  EXPECT_EQ(row("i1").albumMessageIds, (QStringList{"i1", "i2", "i3"}));
  // The ids of the other images have no row of their own: looking one up gives the row of the
  // album.
  EXPECT_EQ(model().findIndexForMessageId("i3"), model().findIndexForMessageId("i1"));
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  // The same image comes twice in one batch; the album takes it once and announces a single
  // change.
  module->messagesAdded({image("i4", 7), image("i4", 7)});
  EXPECT_EQ(row("i1").albumMessageImages, (QStringList{"img-i1", "img-i2", "img-i3", "img-i4"}));
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(MessagesEventsTest, ATransactionFromOneOfTheWalletsIsTheUsers) {
  loadModule();
  // Set before the page arrives, since the rows are compared with these addresses when they are
  // built.
  services->wallet = {"0xabc"};
  // Bob is the sender of all three, so amISender can become true only through the wallet address
  // the transaction comes from.
  MessageDto tx = message("t1", 10, kBob);
  tx.contentType = ContentType::Transaction;
  tx.commandParameters.from = "0xabc";
  MessageDto foreign = tx;
  foreign.id = "t2";
  foreign.commandParameters.from = "0xdef";
  MessageDto checksummed = tx;
  checksummed.id = "t3";
  checksummed.commandParameters.from = "0xABC";
  page({tx, foreign, checksummed});
  EXPECT_TRUE(row("t1").amISender);
  EXPECT_FALSE(row("t2").amISender);
  // The same address in another letter case is still the user's.
  EXPECT_TRUE(row("t3").amISender);
}

// A chat not open keeps only its newest messages (as many as it had when it was left,
// at least a bound); the older ones go and the next page starts below the oldest kept.
// The open chat keeps all, and a page under way keeps the rows it would land below.
TEST_F(MessagesEventsTest, AChatNotOpenKeepsItsNewestMessagesAndPagesBackToTheRest) {
  loadModule();
  // Three old messages that must be the first to go when the list is cut.
  page({message("p3", 3), message("p2", 2), message("p1", 1)});
  const auto messageRows = [&] {
    // The special rows are left out, so the counts below are of messages alone.
    QStringList ids = rowIds(model());
    ids.removeAll(chat_content::kFetchMoreMessagesId);
    ids.removeAll(chat_content::kChatIdentifierId);
    return ids;
  };
  const auto add = [&](int from, int to) {
    // Messages go in one by one, so the limit is applied on every arrival. The id carries the
    // clock, and both ends of the range are included.
    for (int clock = from; clock <= to; ++clock) module->messagesAdded({message("m" + std::to_string(clock), clock)});
  };
  const std::size_t bound = chat_content::messages::Module::kRowsOfChatNotOpen;

  // 150 arrivals on top of the three paged messages make 153. Kept are m249 down to m150, which is
  // 100 rows, the bound.
  add(100, 249);  // never opened: the bound
  QStringList rows = messageRows();
  ASSERT_EQ(std::size_t(rows.size()), bound);
  EXPECT_EQ(rows.front(), "m249");
  EXPECT_EQ(rows.back(), "m150");
  // Cutting the messages must leave both special rows at the end, in their order.
  EXPECT_EQ(rowIds(model()).mid(rows.size()),
            QStringList({chat_content::kFetchMoreMessagesId, chat_content::kChatIdentifierId}));
  // The service is told the chat, the oldest message kept and its clock, so that the next page
  // starts below m150 and brings back what was cut.
  EXPECT_EQ(services->calls.back(), "resumeBelow c1 m150 150");

  // Opening the chat lifts the limit: 20 more arrivals give 120 rows.
  module->setShown(true);
  add(250, 269);  // open: nothing goes
  EXPECT_EQ(std::size_t(messageRows().size()), bound + 20);
  // On leaving, the current 120 becomes the limit because it is above the bound. Five more
  // arrivals then push out the five oldest, and m274 to m155 remain.
  module->setShown(false);
  add(270, 274);  // left with 120: it keeps 120
  rows = messageRows();
  EXPECT_EQ(std::size_t(rows.size()), bound + 20);
  EXPECT_EQ(rows.front(), "m274");
  EXPECT_EQ(rows.back(), "m155");

  // A page on its way was asked for below the present oldest row. Cutting that row now would leave
  // a gap, so the five new messages stay on top of the 120 and the page position is not moved.
  services->pageUnderWay = true;
  const std::size_t resumes = services->count("resumeBelow");
  add(275, 279);
  EXPECT_EQ(std::size_t(messageRows().size()), bound + 25);
  EXPECT_EQ(services->count("resumeBelow"), resumes);
}

TEST_F(MessagesEventsTest, MessagesForMeOnlyGiveNoRow) {
  loadModule();
  MessageDto hidden = message("h1", 10);
  // Such a message must be turned away when rows are built; the list stays the same down to its
  // special rows.
  hidden.deletedForMe = true;
  const QStringList before = rowIds(model());
  module->messagesAdded({hidden});
  EXPECT_EQ(rowIds(model()), before);
}

TEST_F(MessagesEventsTest, AFailingHandlerStaysInTheLogAndTheEmissionGoesOn) {
  loadModule();
  bool laterHandlerRan = false;
  // Registered after the module's own handler, so it runs only if the failure before it does not
  // stop the emission.
  events->on(records::messages::kMessagesLoaded, [&](const Args&) { laterHandlerRan = true; });
  services->renderFails = true;
  EXPECT_NO_THROW(page({message("m1", 10)}));
  EXPECT_TRUE(laterHandlerRan);
  // The failed message leaves no half-built row behind.
  EXPECT_EQ(model().findIndexForMessageId("m1"), -1);
}

// With the program's own services the list fills and its texts are rendered.
TEST_F(MessagesEventsTest, TheListFillsWithTheServicesOfThisBuild) {
  const LiveModule live = liveModule(ChatType::PrivateGroupChat);
  // The struct is const but the pointer inside it still gives a module that can be changed, which
  // destroy() needs.
  chat_content::messages::Module& liveModule = *live.module;
  records::messages::MessagesLoadedArgs args;
  args.chatId = "live";
  MessageDto typed = message("m1", 10, kAlice, "<b>plain</b>");
  records::messages::ParsedText text;
  text.literal = "<b>plain</b>";
  // Puts a single literal into the message's first parsed block. The rendered text comes from this
  // tree, not from the raw string.
  typed.parsedText[0].children = {text};
  args.messages = {typed};
  send("messagesLoaded", args);
  const int row = liveModule.model().findIndexForMessageId("m1");
  ASSERT_GE(row, 0);
  // The raw text keeps its angle brackets as typed, while the rendered text below has them escaped
  // inside a paragraph.
  EXPECT_EQ(liveModule.model().items()[std::size_t(row)]->unparsedText, "<b>plain</b>");
  EXPECT_EQ(liveModule.model().items()[std::size_t(row)]->messageText, "<p>&lt;b&gt;plain&lt;/b&gt;</p>");
  EXPECT_FALSE(liveModule.view().getAmIChatAdmin());
  liveModule.destroy();
}

// A message's contact and community links show what this client knows of them; a seen
// message also asks the network for them, an unseen one only when the list forces it.
// Later contact and community changes reach the previews of every row.
TEST_F(MessagesEventsTest, LinkPreviewsTakeLocalContactsAndCommunitiesAndSeenRowsAskForMore) {
  using records::messages::PreviewType;
  // The name carried by the link differs from the contact's, so the test can tell which of the two
  // a row shows.
  const auto contactLink = [](const std::string& key, const std::string& carriedName) {
    auto preview = records::messages::newLinkPreview("https://veltrix.invalid/u/" + key);
    preview->previewType = PreviewType::VeltrixContactPreview;
    preview->contactPreview = std::make_shared<records::messages::VeltrixContactLinkPreview>();
    preview->contactPreview->publicKey = key;
    preview->contactPreview->displayName = carriedName;
    return preview;
  };
  const auto communityLink = [](const std::string& id) {
    auto preview = records::messages::newLinkPreview("https://veltrix.invalid/c/" + id);
    preview->previewType = PreviewType::VeltrixCommunityPreview;
    preview->communityPreview = std::make_shared<records::messages::VeltrixCommunityLinkPreview>();
    preview->communityPreview->communityId = id;
    preview->communityPreview->displayName = "as linked";
    return preview;
  };
  // Only Alice is known locally; Bob is left out on purpose for the checks below, so that his link
  // has nothing to draw on but itself.
  addContact(kAlice, "Alice");
  services->community.id = "lounge";
  services->community.name = "Lounge";
  services->community.color = "#88B0FF";
  loadModule();
  MessageDto seen = message("seen", 20);
  seen.seen = true;
  // The order fixes the indexes used below: 0 is Alice, 1 is Bob, 2 is the community.
  seen.linkPreviews = {contactLink(kAlice, "Al"), contactLink(kBob, "Bobby"), communityLink("lounge")};
  MessageDto unseen = message("unseen", 10);
  unseen.linkPreviews = {contactLink(kAlice, "Al")};
  page({seen, unseen});

  const auto previews = [&](const QString& id) -> const bridge::LinkPreviewModel& {
    return *row(id).linkPreviewModel();
  };
  // A preview holds either a contact or a community, so the one that is set gives the name.
  const auto nameShown = [&](const QString& id, std::size_t at) {
    const auto& preview = *previews(id).items()[at].linkPreview;
    return preview.contactPreview ? preview.contactPreview->displayName : preview.communityPreview->displayName;
  };
  EXPECT_EQ(nameShown("seen", 0), "Alice");
  EXPECT_EQ(nameShown("seen", 1), "Bobby");  // nothing known of Bob: the link's name stays
  EXPECT_EQ(nameShown("seen", 2), "Lounge");
  EXPECT_EQ(previews("seen").items()[2].linkPreview->communityPreview->color, "#88B0FF");
  EXPECT_EQ(nameShown("unseen", 0), "Alice");
  EXPECT_TRUE(previews("seen").items()[0].isLocalData);
  EXPECT_FALSE(previews("seen").items()[1].isLocalData);
  // All three load, including Alice's: having local data does not spare a seen row the request.
  for (std::size_t at = 0; at < 3; ++at) EXPECT_TRUE(previews("seen").items()[at].loadingLocalData) << at;
  EXPECT_FALSE(previews("unseen").items()[0].loadingLocalData);
  EXPECT_EQ(services->count("requestCommunity lounge"), 1u);
  // The requests run side by side: in no particular order.
  const auto askedFor = [](const std::string& key) {
    // Counts the requests that mention the key, wherever it stands in the request text.
    std::size_t n = 0;
    for (const auto& request : fake_backend::requests("zephelext_requestContactInfoFromMailserver"))
      n += request.find(key) != std::string::npos;
    return n;
  };
  // Alice is linked from both rows, yet one request is expected, because the unseen row has not
  // asked.
  ASSERT_TRUE(runEventsUntil([&] { return askedFor(kAlice) == 1u && askedFor(kBob) == 1u; }));

  // The list asks for an unseen row's data when it is told to; an id it does not hold asks
  // for nothing.
  ASSERT_TRUE(QMetaObject::invokeMethod(&view(), "forceLinkPreviewsLocalData", Q_ARG(QString, "unseen")));
  ASSERT_TRUE(QMetaObject::invokeMethod(&view(), "forceLinkPreviewsLocalData", Q_ARG(QString, "gone")));
  EXPECT_TRUE(previews("unseen").items()[0].loadingLocalData);
  // The forced row brings Alice to two requests; Bob stays at one, since he is not linked from
  // that row.
  ASSERT_TRUE(runEventsUntil([&] { return askedFor(kAlice) == 2u; }));
  EXPECT_EQ(askedFor(kBob), 1u);

  // Alice's new name and the community's new name reach every row's previews.
  addContact(kAlice, "Alicia");
  records::contacts::ContactArgs updated;
  updated.contactId = kAlice;
  send("contactUpdated", updated);
  EXPECT_EQ(nameShown("seen", 0), "Alicia");
  EXPECT_EQ(nameShown("unseen", 0), "Alicia");
  // Works on a copy, so the service itself still answers "Lounge" and the new name can reach the
  // rows only through the event.
  CommunityFacts renamed = services->community;
  renamed.name = "Lounge Two";
  CommunitiesArgs update;
  update.communities = {renamed};
  send("communityUpdated", update);
  EXPECT_EQ(nameShown("seen", 2), "Lounge Two");
  // Taking over the changed community must not ask the network for it again.
  EXPECT_EQ(services->count("requestCommunity"), 1u);
}

TEST_F(MessagesEventsTest, ASendFailureIsOnlyAnnounced) {
  loadModule();
  QSignalSpy failed(&view(), &chat_content::messages::View::sendingMessageFailed);
  records::chat::MessageSendingFailureArgs failure;
  failure.chatId = chat.id;
  // The error text travels unchanged to the view's signal as its first argument.
  failure.error = "no route";
  send("messageSendingFailed", failure);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), "no route");
}

}  // namespace
}  // namespace content_test
