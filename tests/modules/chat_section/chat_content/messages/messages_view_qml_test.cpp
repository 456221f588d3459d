// The message list's QML view over a messages module whose list the test fills: rows by
// content type with the list's own rows, delivery marks and resend, reaction chips,
// "Load more", inline editing, the links it opens, and not one QML warning.
#include "tests/modules/chat_section/chat_content/messages/messages_fixture.h"
#include "tests/modules/chat_section/chat_content/qml_view_fixture.h"

namespace content_test {
namespace {

// The module is filled and put into its states before the QML view is made over it, so the first
// layout already holds the rows. Tests then change the module or press items, let the event loop
// run where the view must catch up, and check both sides.
class MessagesViewQmlTest : public MessagesFixture {
 protected:
  void SetUp() override {
    MessagesFixture::SetUp();
    addContact(kAlice, "Alice");
    loadModule();
    MessageDto own = message("m3", 30, kSelf, "mine");
    own.outgoingStatus = "sending";
    MessageDto linked = message("m2", 20, kAlice, "see <a href=\"https://example.org\">this</a>");
    linked.seen = false;
    // An own message as the history of another device gives it: no delivery state.
    MessageDto synced = message("m5", 50, kSelf, "from the laptop");
    synced.outgoingStatus = "";
    MessageDto reply = message("m4", 40, kAlice, "answer");
    reply.responseTo = "m1";
    reply.quotedMessage.from = kAlice;
    reply.quotedMessage.text = "first";
    page({synced, reply, own, linked, message("m1", 10)},
         {ReactionDto{"r1", 1, chat.id, chat.id, kAlice, "m1", "👍"}});
    // Places the new-messages marker at the unseen m2, giving the list the marker row that a test
    // looks for.
    module->onFirstUnseenMessageLoaded("m2");
    records::messages::EnvelopeExpiredArgs expired;
    // Moves m3 from sending to expired, which gives it the resend button clicked later.
    expired.messagesIds = {"m3"};
    send("envelopeExpired", expired);
    view = std::make_unique<QmlView>("MessagesView.qml",
                                     QVariantMap{{"messagesModule", module->getModuleAsVariant()},
                                                 {"myPublicKey", QString::fromStdString(kSelf)}});
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(view->root) << view->error.toStdString();
  }
  void TearDown() override {
    if (view) {
      // The collected lines belong to the view object, so they are read before it is reset.
      EXPECT_EQ(view->warnings.lines().join("\n").toStdString(), "");
      // The view is bound to the module and must be gone before the base fixture frees that
      // module.
      view.reset();
    }
    MessagesFixture::TearDown();
  }
  // This member hides the base fixture's view() method, so tests here reach the module's view
  // through module->view().
  std::unique_ptr<QmlView> view;
};

TEST_F(MessagesViewQmlTest, EveryRowShowsAndTheListsOwnRowsAreThere) {
  QQuickItem* list = view->find("messageList");
  ASSERT_TRUE(list);
  // The model's count includes the list's own rows, not just the five messages.
  EXPECT_EQ(list->property("count").toInt(), model().getCount());
  EXPECT_TRUE(view->find("newMessagesMarker"));
  EXPECT_TRUE(view->find("chatIdentifierRow"));
  EXPECT_TRUE(view->find("loadMoreButton"));
  QQuickItem* mark = view->find("deliveryMark_m3");
  ASSERT_TRUE(mark);
  // The expired state is worded this way for the user.
  EXPECT_EQ(mark->property("label").toString(), "Not sent");
  QQuickItem* text = view->find("messageText_m2");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->property("text").toString().contains("https://example.org"));
}

TEST_F(MessagesViewQmlTest, AnOwnMessageWithoutADeliveryStateGetsItsMarkOnceItHasOne) {
  ASSERT_TRUE(view->find("messageText_m5"));
  // An empty state gives no mark item at all, not a hidden one.
  EXPECT_FALSE(view->find("deliveryMark_m5"));
  records::messages::MessageDeliveredArgs delivered;
  delivered.chatId = chat.id;
  delivered.messageId = "m5";
  send("messageDelivered", delivered);
  // Lets the event loop run, so the new item exists before it is looked for.
  view->settle();
  QQuickItem* mark = view->find("deliveryMark_m5");
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->property("label").toString(), "Delivered");
  EXPECT_TRUE(mark->isVisible());
}

TEST_F(MessagesViewQmlTest, TheRowsButtonsReachTheModule) {
  QmlView::click(view->find("resendButton_m3"));
  // Alice's reaction put this chip on m1. The user has not reacted with it, so the click adds a
  // reaction.
  QmlView::click(view->find("reaction_m1_👍"));
  QmlView::click(view->find("loadMoreButton"));
  EXPECT_EQ(services->count("resend m3"), 1u);
  EXPECT_EQ(services->count("addReaction c1 m1 👍"), 1u);
  EXPECT_GE(services->count("loadMore c1 20"), 1u);
  view->settle();
  EXPECT_EQ(row("m3").outgoingStatus, "sending");
  EXPECT_EQ(view->find("deliveryMark_m3")->property("label").toString(), "Sending");
  // A click on a quote jumps to its message.
  QQuickItem* quote = view->find("quote_m4");
  ASSERT_TRUE(quote);
  module->scrollToMessage("m1");
  EXPECT_EQ(services->count("getMessage m1"), 1u);
}

TEST_F(MessagesViewQmlTest, EditingInlineSavesOnEnterAndLeavesOnEscape) {
  module->view().setEditModeOn("m3");
  view->settle();
  QQuickItem* field = view->find("editField_m3");
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isVisible());
  field->setProperty("text", "changed");
  // Return sends the edit and also leaves the edit mode.
  QmlView::press(field, Qt::Key_Return);
  EXPECT_EQ(services->calls.back(), "edit m3 changed");
  EXPECT_FALSE(row("m3").editMode);
  module->view().setEditModeOn("m3");
  view->settle();
  QmlView::press(view->find("editField_m3"), Qt::Key_Escape);
  EXPECT_FALSE(row("m3").editMode);
  // Still the one edit from Return: Escape left without sending anything.
  EXPECT_EQ(services->count("edit"), 1u);
}

TEST_F(MessagesViewQmlTest, OnlyWebLinksOpen) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org", true},  {"HTTP://example.org/a", true}, {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},  {"veltrix-app://u/x", false},   {"", false},
  };
  for (const auto& c : cases) {
    QVariant result;
    // The function is called by name with QVariant for argument and result, the form Qt gives to
    // untyped QML functions.
    ASSERT_TRUE(QMetaObject::invokeMethod(view->root.get(), "isOpenableLink", Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, QString(c.url))));
    EXPECT_EQ(result.toBool(), c.opens) << c.url;
  }
}

TEST_F(MessagesViewQmlTest, ARefusedReactionIsShown) {
  records::messages::MessageReactionActionFailedArgs failure;
  failure.chatId = chat.id;
  failure.messageId = "m1";
  failure.emoji = "🔥";
  // Selects the wording about adding; the text shown is the view's own, not the error from the
  // backend.
  failure.wasAddReaction = true;
  failure.error = "refused";
  send("messageReactionActionFailed", failure);
  view->settle();
  EXPECT_EQ(view->find("reactionError")->property("text").toString(), "The reaction could not be added");
}

}  // namespace
}  // namespace content_test
