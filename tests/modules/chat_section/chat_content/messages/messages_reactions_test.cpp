// Reactions on the messages list (the user's own, shown at once and confirmed or
// undone later, and other users'), and the view's actions on messages.
#include "tests/modules/chat_section/chat_content/messages/messages_fixture.h"

namespace content_test {
namespace {

using View = chat_content::messages::View;
using records::messages::MessageReactionActionFailedArgs;
using records::messages::MessageReactionArgs;

// Starts each test with two rows, newest first: the user's own m2 (clock 20) at row 0, then m1
// (clock 10). Tests on the user's last message rely on m2 being the newest own one, and added
// messages take their place by clock.
class MessagesReactionsTest : public MessagesFixture {
 protected:
  void SetUp() override {
    MessagesFixture::SetUp();
    loadModule();
    page({message("m2", 20, kSelf), message("m1", 10)});
  }
  const bridge::MessageReactionModel& reactions(const QString& id) { return row(id).reactionModel(); }
  QString myReactionId(const QString& id, const QString& emoji) {
    return row(id).getReactionId(emoji, QString::fromStdString(kSelf));
  }
  // Serves both the confirmation of an own reaction and another user's reaction; the sender and
  // the event name tell them apart.
  MessageReactionArgs reactionEvent(const std::string& messageId, const std::string& emoji,
                                    const std::string& reactionId, const std::string& from = kSelf) {
    MessageReactionArgs args;
    args.chatId = chat.id;
    args.messageId = messageId;
    args.emoji = emoji;
    args.reactionId = reactionId;
    args.reactionFrom = from;
    return args;
  }
};

TEST_F(MessagesReactionsTest, AReactionShowsAtOnceAndTakesTheBackendsIdLater) {
  view().toggleReaction("m1", "👍");
  ASSERT_EQ(reactions("m1").items().size(), 1u);
  EXPECT_TRUE(reactions("m1").items()[0].didIReactWithThisEmoji);
  EXPECT_EQ(services->calls.back(), "addReaction c1 m1 👍");
  // The backend has not answered yet, so this id was made locally.
  const QString temporary = myReactionId("m1", "👍");
  EXPECT_FALSE(temporary.isEmpty());

  // The confirmation is matched by message, emoji and sender, and swaps the id in place. Adding it
  // as a new entry would make the count below 2.
  send("messageReactionAdded", reactionEvent("m1", "👍", "backend-1"));
  EXPECT_EQ(myReactionId("m1", "👍"), "backend-1");
  EXPECT_EQ(reactions("m1").items()[0].reactions.size(), 1u);
  // The same confirmation twice changes nothing.
  send("messageReactionAdded", reactionEvent("m1", "👍", "backend-1"));
  EXPECT_EQ(reactions("m1").items()[0].reactions.size(), 1u);
  // Removing a confirmed reaction sends its backend id.
  view().toggleReaction("m1", "👍");
  EXPECT_TRUE(reactions("m1").items().empty());
  EXPECT_EQ(services->calls.back(), "removeReaction backend-1 c1 m1 👍");
}

TEST_F(MessagesReactionsTest, ARemovalBeforeTheBackendAnsweredWaitsForItsId) {
  view().toggleReaction("m1", "🔥");
  view().toggleReaction("m1", "🔥");
  EXPECT_TRUE(reactions("m1").items().empty());
  // No removal goes out under the stand-in id, which the backend never knew.
  EXPECT_EQ(services->count("removeReaction"), 0u);
  // The confirmation brings the id the waiting removal lacked, so the removal goes out now. The
  // reaction must not reappear, since the user has already taken it back.
  send("messageReactionAdded", reactionEvent("m1", "🔥", "backend-2"));
  EXPECT_EQ(services->calls.back(), "removeReaction backend-2 c1 m1 🔥");
  EXPECT_TRUE(reactions("m1").items().empty());
}

TEST_F(MessagesReactionsTest, FailuresPutTheListBackAndAreAnnounced) {
  // The signal's first argument tells whether adding failed, the second is the error text.
  QSignalSpy failed(&view(), &View::reactionActionFailed);
  view().toggleReaction("m1", "👍");
  MessageReactionActionFailedArgs failure;
  failure.chatId = chat.id;
  failure.messageId = "m1";
  failure.emoji = "👍";
  // This flag picks the way to undo: true takes the early shown reaction out, false puts a removed
  // one back.
  failure.wasAddReaction = true;
  failure.error = "refused";
  send("messageReactionActionFailed", failure);
  EXPECT_TRUE(reactions("m1").items().empty());
  ASSERT_EQ(failed.count(), 1);
  EXPECT_TRUE(failed.at(0).at(0).toBool());
  EXPECT_EQ(failed.at(0).at(1).toString(), "refused");

  // A failed removal brings the reaction back with its id; without an id nothing comes back.
  send("messageReactionAdded", reactionEvent("m1", "👍", "r9"));
  // The list is empty after the failed add, so the confirmation alone put the reaction in, and
  // this toggle removes it.
  view().toggleReaction("m1", "👍");
  failure.wasAddReaction = false;
  failure.reactionId = "r9";
  send("messageReactionActionFailed", failure);
  EXPECT_EQ(myReactionId("m1", "👍"), "r9");
  failure.reactionId = "";
  failure.emoji = "😀";
  send("messageReactionActionFailed", failure);
  EXPECT_EQ(reactions("m1").indexOfEmoji("😀"), -1);
  // Three failures were sent and each was announced, also the last, which changed no row.
  EXPECT_EQ(failed.count(), 3);
}

TEST_F(MessagesReactionsTest, WithoutAChatIdAReactionIsRefusedAtOnce) {
  tester.reset();
  module->destroy();
  makeModule(ChatType::PrivateGroupChat, kSelf, false, "");
  module->load();
  module->messagesAdded({message("m1", 10)});
  // The spy has to come after makeModule, because the rebuilt module has a view of its own.
  QSignalSpy failed(&view(), &View::reactionActionFailed);
  view().toggleReaction("m1", "👍");
  EXPECT_TRUE(row("m1").reactionModel().items().empty());
  // The refusal comes from the client: one signal with its reason, no row change and no call to
  // the service.
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(1).toString(), "empty chat id, message id or emoji");
  EXPECT_EQ(services->count("addReaction"), 0u);
  // A message the list does not hold: nothing at all.
  view().toggleReaction("nowhere", "👍");
  EXPECT_EQ(failed.count(), 1);
}

TEST_F(MessagesReactionsTest, AnotherUsersReactionTogglesAndUnloadedMessagesAreSkipped) {
  addContact(kBob, "Bob");
  send("messageReactionFromOthers", reactionEvent("m1", "❤", "b1", kBob));
  ASSERT_EQ(reactions("m1").items().size(), 1u);
  EXPECT_FALSE(reactions("m1").items()[0].didIReactWithThisEmoji);
  EXPECT_EQ(reactions("m1").items()[0].reactions[0].userDisplayName, "Bob");
  // The event carries no add or remove flag. The same user, emoji and message a second time means
  // removal, so the list ends empty.
  send("messageReactionFromOthers", reactionEvent("m1", "❤", "b1", kBob));
  EXPECT_TRUE(reactions("m1").items().empty());
  // There is no row to check here; the test passes by getting through the event without an error.
  send("messageReactionFromOthers", reactionEvent("gone", "❤", "b2", kBob));
}

TEST_F(MessagesReactionsTest, APageAttachesEachReactionToItsOwnMessageOnce) {
  ReactionDto mine{"r1", 1, chat.id, chat.id, kSelf, "p1", "👍"};
  ReactionDto bobs{"r2", 1, chat.id, chat.id, kBob, "p2", "👍"};
  // The reaction r1 is listed twice but counts once on p1, and Bob's, with the same emoji, goes to
  // p2 by its message id.
  page({message("p1", 30), message("p2", 29)}, {mine, bobs, mine});
  EXPECT_EQ(reactions("p1").items().size(), 1u);
  EXPECT_EQ(reactions("p1").items()[0].reactions.size(), 1u);
  EXPECT_TRUE(reactions("p1").items()[0].didIReactWithThisEmoji);
  EXPECT_FALSE(reactions("p2").items()[0].didIReactWithThisEmoji);
}

TEST_F(MessagesReactionsTest, AResendStartsTheDeliveryAgainOrShowsItsErrorOnce) {
  records::messages::EnvelopeExpiredArgs expired;
  // The event names messages and no chat. It puts m2 into the state from which a resend starts.
  expired.messagesIds = {"m2"};
  send("envelopeExpired", expired);
  ASSERT_EQ(row("m2").outgoingStatus, "expired");
  view().resendMessage("m2");
  EXPECT_EQ(row("m2").outgoingStatus, "sending");

  // A text returned by the service is taken as the error of the resend; the call above had none
  // and went back to sending.
  services->resendAnswer = "RpcException: no peers";
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  view().resendMessage("m2");
  view().resendMessage("m2");
  EXPECT_EQ(row("m2").resendError, "RpcException: no peers");
  // Two failing resends give one change: the second brings the same error, so the row is not
  // announced again.
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(MessagesReactionsTest, TheViewsActionsReachTheServicesWithTheChat) {
  view().pinMessage("m1");
  view().unpinMessage("m1");
  view().deleteMessage("m1");
  view().fillGaps("gap");
  view().markMessageAsUnread("m1");
  view().loadMoreMessages();
  // The whole call list is compared, so an extra call or another order fails too. The 20 is the
  // normal page size; a running jump asks for 40, then 60.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"pin c1 m1", "unpin c1 m1", "delete m1", "fillGaps c1 gap",
                                                        "markUnread c1 m1", "loadMore c1 20"}));
  // Marking a message unread has switched this on.
  EXPECT_TRUE(view().getKeepUnread());
  QSignalSpy keep(&view(), &View::keepUnreadChanged);
  view().updateKeepUnread(true);
  module->resetKeepUnread();
  module->resetKeepUnread();
  // The signal follows each call, not each change: true while already true, then false twice,
  // makes three.
  EXPECT_EQ(keep.count(), 3);
  // The count is set after loading and still seen, so the view does not keep an older number.
  services->pinnedCount = 4;
  EXPECT_EQ(view().getNumberOfPinnedMessages(), 4);
}

TEST_F(MessagesReactionsTest, EditingRewritesMentionsAndTheEditModeFollowsTheRow) {
  addContact(kBob, "Bob");
  view().editMessage("m2", "hi @Bob and @everyone");
  // The name is looked up among the contacts, hence Bob is added first; everyone has a fixed id of
  // its own.
  EXPECT_EQ(services->calls.back(), "edit m2 hi @" + kBob + " and @0x00001");
  view().setEditModeOn("m2");
  EXPECT_TRUE(row("m2").editMode);
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  view().setEditModeOff("m2");
  view().setEditModeOff("m2");
  EXPECT_FALSE(row("m2").editMode);
  // The second switch-off finds the mode already off and announces nothing.
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(MessagesReactionsTest, EditingTheLastOwnMessageSkipsWhenItIsASticker) {
  view().setEditModeOnAndScrollToLastMessage(QString::fromStdString(kSelf));
  EXPECT_TRUE(row("m2").editMode);
  // Besides opening the editor, the call starts a jump to the row, which begins with this lookup.
  EXPECT_EQ(services->count("getMessage m2"), 1u);

  MessageDto sticker = message("s1", 40, kSelf);
  sticker.contentType = ContentType::Sticker;
  sticker.sticker.url = "sticker-url";
  module->messagesAdded({sticker});
  // Ends the first jump. A second jump is dropped while one runs, so without this the count below
  // would stay at 1 whatever the sticker did.
  answerMessageLookup("m2");
  view().setEditModeOnAndScrollToLastMessage(QString::fromStdString(kSelf));
  EXPECT_FALSE(row("s1").editMode);
  EXPECT_EQ(services->count("getMessage"), 1u);
}

TEST_F(MessagesReactionsTest, EditingTheLastOwnMessagePassesOverADeletedOne) {
  // The user's newest message was deleted: the one before it is the last to edit.
  module->messagesAdded({message("m3", 30, kSelf)});
  // Removal keeps the row and flags it as deleted, so m3 is still the newest own row when the
  // search starts.
  module->onMessageRemoved("m3", kSelf);
  ASSERT_TRUE(row("m3").deleted);
  view().setEditModeOnAndScrollToLastMessage(QString::fromStdString(kSelf));
  EXPECT_FALSE(row("m3").editMode);
  EXPECT_TRUE(row("m2").editMode);
}

TEST_F(MessagesReactionsTest, TheJsonGettersAndTheFirstUnseenMention) {
  EXPECT_EQ(view().getMessageByIndexAsJson(-1), "");
  // The count is one past the last row, so both ends of the range are tried; outside it the answer
  // is empty.
  EXPECT_EQ(view().getMessageByIndexAsJson(model().getCount()), "");
  EXPECT_TRUE(view().getMessageByIndexAsJson(0).contains("\"m2\""));
  EXPECT_EQ(view().getMessageByIdAsJson("none"), "");
  EXPECT_EQ(view().firstUnseenMentionMessageId(), "");
  MessageDto a = message("a", 50);
  a.mentioned = true;
  MessageDto b = message("b", 5);
  b.mentioned = true;
  module->messagesAdded({a, b});
  EXPECT_EQ(view().firstUnseenMentionMessageId(), "b");  // the oldest first
}

}  // namespace
}  // namespace content_test

namespace content_test {
namespace {

// Both module interfaces name the operation a module does not offer.
TEST(ModuleInterfacesTest, AnOperationNotImplementedSaysWhich) {
  // Both interfaces can be created directly because none of their operations is pure virtual; the
  // defaults tried below throw.
  chat_content::messages::AccessInterface messages;
  chat_content::AccessInterface content;
  const struct {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[&] { messages.resetKeepUnread(); }, "No implementation available: resetKeepUnread"},
      {[&] { content.onChatMuted(); }, "No implementation available: onChatMuted"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), c.text);
    }
  }
}

}  // namespace
}  // namespace content_test
