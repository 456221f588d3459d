// The messages module's read state, new-messages marker, loading state and jumps to a
// message that may need older pages first.
#include "tests/modules/chat_section/chat_content/messages/messages_fixture.h"

namespace content_test {
namespace {

using View = chat_content::messages::View;

class MessagesReadJumpTest : public MessagesFixture {
 protected:
  // Rows m4 (newest) to m1, then the special rows.
  void fourMessages(bool seen) {
    std::vector<MessageDto> messages;
    for (int i = 4; i >= 1; --i) {
      MessageDto m = message("m" + std::to_string(i), i * 10);
      m.seen = seen;
      messages.push_back(m);
    }
    page(messages);
  }
  static std::vector<std::pair<int, int>> runs(const QSignalSpy& spy) {
    std::vector<std::pair<int, int>> result;
    for (const auto& call : spy) result.emplace_back(call.at(0).toModelIndex().row(), call.at(1).toModelIndex().row());
    return result;
  }
};

TEST_F(MessagesReadJumpTest, MarkingAllReadAnnouncesEachRunOfChangedRowsOnce) {
  loadModule();
  fourMessages(false);
  // Rows: unseen, seen, unseen, unseen, the fetch-more row (unseen, as made) and the
  // chat identifier (seen).
  model().markSeen({"m3"});
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  records::messages::MessagesMarkedAsReadArgs read;
  read.chatId = chat.id;
  read.allMessagesMarked = true;
  send("messagesMarkedAsRead", read);
  EXPECT_EQ(runs(changes), (std::vector<std::pair<int, int>>{{0, 0}, {2, 4}}));
}

TEST_F(MessagesReadJumpTest, MarkingSomeReadStopsAtTheLastGivenRow) {
  const struct {
    const char* what;
    std::vector<std::string> ids;
    std::vector<std::pair<int, int>> runs;
  } cases[] = {
      {"two adjacent", {"m3", "m2"}, {{1, 2}}},
      {"apart, one twice", {"m4", "m2", "m4"}, {{0, 0}, {2, 2}}},
      {"unknown only", {"zz"}, {}},
      {"none", {}, {}},
  };
  for (const auto& c : cases) {
    makeModule(ChatType::PrivateGroupChat, kSelf, false, std::string("chat-") + c.what);
    module->load();
    fourMessages(false);
    QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
    records::messages::MessagesMarkedAsReadArgs read;
    read.chatId = chat.id;
    read.messagesIds = c.ids;
    send("messagesMarkedAsRead", read);
    EXPECT_EQ(runs(changes), c.runs) << c.what;
    tester.reset();
  }
}

TEST_F(MessagesReadJumpTest, MarkingUnreadMovesTheMarkerAndUnseesOnlyThatRow) {
  loadModule();
  fourMessages(true);
  records::messages::MessageMarkedAsUnreadArgs unread;
  unread.chatId = chat.id;
  unread.messageId = "m3";
  send("messageMarkedAsUnread", unread);
  EXPECT_EQ(model().newMessagesMarkerIndex(), 2);
  EXPECT_FALSE(row("m3").seen);
  EXPECT_TRUE(row("m4").seen);
  // Already unseen: the marker moves, no row changes.
  QSignalSpy changes(&model(), &QAbstractItemModel::dataChanged);
  unread.messageId = "m3";
  send("messageMarkedAsUnread", unread);
  for (const auto& call : changes)
    EXPECT_FALSE(call.at(2).value<QList<int>>().contains(bridge::MessagesModel::Seen));
}

TEST_F(MessagesReadJumpTest, TheFirstUnseenAnswerPlacesTheMarkerAndEndsLoading) {
  loadModule();
  fourMessages(false);
  module->resetNewMessagesMarker();
  EXPECT_EQ(services->count("firstUnseen c1"), 1u);
  QSignalSpy loading(&view(), &View::loadingChanged);
  records::messages::FirstUnseenMessageLoadedArgs first;
  first.chatId = chat.id;
  first.messageId = "m2";
  send("firstUnseenMessageLoaded", first);
  EXPECT_EQ(model().newMessagesMarkerIndex(), 3);
  EXPECT_EQ(loading.count(), 1);
  EXPECT_FALSE(view().isLoading());
  EXPECT_TRUE(module->isFirstUnseenMessageInitialized());
  // Sending a message of one's own removes the marker.
  records::chat::MessageSendingSuccessArgs sent;
  sent.chat = chat;
  sent.message = message("own", 99, kSelf);
  send("messageSendingSuccess", sent);
  EXPECT_EQ(model().newMessagesMarkerIndex(), -1);
  // The view asks for a marker only when there is none.
  view().addNewMessagesMarker();
  EXPECT_EQ(services->count("firstUnseen c1"), 2u);
}

TEST_F(MessagesReadJumpTest, AJumpToALoadedMessageWaitsForTheBackendThenScrolls) {
  loadModule();
  fourMessages(true);
  QSignalSpy scroll(&view(), &View::scrollToMessage);
  view().jumpToMessage("m2");
  EXPECT_TRUE(view().getMessageSearchOngoing());
  EXPECT_EQ(services->count("getMessage m2"), 1u);
  EXPECT_EQ(scroll.count(), 0);
  // A second jump meanwhile is dropped, and so is an empty one.
  view().jumpToMessage("m3");
  view().jumpToMessage("");
  EXPECT_EQ(services->count("getMessage"), 1u);
  EXPECT_EQ(module->controller().searchedMessageId(), "m2");
  // An answer to another request is ignored.
  records::messages::GetMessageFinishedArgs stale;
  stale.requestId = Uuid::random();
  stale.messageId = "m2";
  send("getMessageFinished", stale);
  EXPECT_TRUE(view().getMessageSearchOngoing());
  answerMessageLookup("m2");
  ASSERT_EQ(scroll.count(), 1);
  EXPECT_EQ(scroll.at(0).at(0).toLongLong(), 2);
  EXPECT_FALSE(view().getMessageSearchOngoing());
}

TEST_F(MessagesReadJumpTest, AJumpPagesBackFortyAtATimeUntilTheMessageArrives) {
  loadModule();
  fourMessages(true);
  QSignalSpy scroll(&view(), &View::scrollToMessage);
  view().jumpToMessage("old");
  answerMessageLookup("old");
  EXPECT_EQ(services->calls.back(), "loadMore c1 40");
  page({message("older", 3)});
  EXPECT_EQ(services->calls.back(), "loadMore c1 60");  // the service caps it at 40
  page({message("old", 2)});
  ASSERT_EQ(scroll.count(), 1);
  EXPECT_EQ(module->controller().loadMorePageFactor(), 1);
  EXPECT_TRUE(module->controller().searchedMessageId().empty());
}

TEST_F(MessagesReadJumpTest, AJumpEndsWhenTheHistoryEndsAlsoOnAnEmptyPage) {
  loadModule();
  fourMessages(true);
  QSignalSpy scroll(&view(), &View::scrollToMessage);
  view().jumpToMessage("lost");
  answerMessageLookup("lost");
  ASSERT_TRUE(view().getMessageSearchOngoing());
  // The last page comes back empty and no further page can be asked for.
  services->loadMoreAnswer = false;
  page({});
  EXPECT_FALSE(view().getMessageSearchOngoing());
  EXPECT_EQ(scroll.count(), 0);
  EXPECT_EQ(module->controller().loadMorePageFactor(), 1);
  EXPECT_TRUE(module->controller().searchedMessageId().empty());
}

TEST_F(MessagesReadJumpTest, AFailedOrNonVisualLookupEndsTheSearchButKeepsTheMessageLookedFor) {
  const struct {
    const char* what;
    std::string error;
    ContentType type;
  } cases[] = {
      {"backend error", "not found", ContentType::Message},
      {"error and message", "broken", ContentType::Message},
      {"identity verification", "", ContentType::ContactIdentityVerification},
  };
  for (const auto& c : cases) {
    makeModule(ChatType::PrivateGroupChat, kSelf, false, std::string("chat-") + c.what);
    module->load();
    page({message("m1", 10)});
    module->onFirstUnseenMessageLoaded("");
    view().jumpToMessage("m1");
    QSignalSpy loading(&view(), &View::loadingChanged);
    QSignalSpy scroll(&view(), &View::scrollToMessage);
    answerMessageLookup("m1", c.error, c.type);
    EXPECT_FALSE(view().getMessageSearchOngoing()) << c.what;
    EXPECT_EQ(scroll.count(), 0) << c.what;
    // The message stays the one looked for, and the list is shown again.
    EXPECT_EQ(module->controller().searchedMessageId(), "m1") << c.what;
    EXPECT_EQ(module->controller().loadMorePageFactor(), 1) << c.what;
    EXPECT_EQ(loading.count(), 1) << c.what;
    EXPECT_FALSE(view().isLoading()) << c.what;
    // The next messages to arrive look for it again, and find its row.
    page({message("m0", 5)});
    EXPECT_EQ(scroll.count(), 1) << c.what;
    EXPECT_TRUE(module->controller().searchedMessageId().empty()) << c.what;
    tester.reset();
  }
}

TEST_F(MessagesReadJumpTest, BeingMadeActiveFirstAsksForTheMarkerAndScrollsToIt) {
  loadModule();
  fourMessages(false);
  module->resetAndScrollToNewMessagesMarker();
  records::messages::FirstUnseenMessageLoadedArgs first;
  first.chatId = chat.id;
  first.messageId = "m1";
  send("firstUnseenMessageLoaded", first);
  EXPECT_EQ(services->count("getMessage m1"), 1u);
  EXPECT_TRUE(view().getMessageSearchOngoing());
  EXPECT_TRUE(view().isLoading());  // shown as loading while the jump runs
}

}  // namespace
}  // namespace content_test
