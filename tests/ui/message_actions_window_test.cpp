// What the user does to one message of Echo's chat in the logged-in window on the
// local backend, by mouse and keyboard: react (a refused reaction is undone with an
// error), edit in the row, delete after a question (the row says who deleted it), pin (the pinned panel follows), mark unread (the
// "New messages" line moves), reply (the quote shows, and goes with the reply) and resend a message that never
// left. Each change is checked on the row the user sees. Any QML warning fails.
#include "tests/ui/chat_section_window.h"
#include "tests/support/eventually.h"

namespace {

using ui_test::json;

class MessageActionsWindow : public ui_test::ChatSectionWindow {
 protected:
  // The row of the "New messages" line, or -1.
  int markerRow() const {
    for (std::size_t i = 0; i < m_model->items().size(); ++i)
      if (int(m_model->items()[i]->contentType) == -3) return int(i);
    return -1;
  }
  chat_content::Module& echoContent() {
    return *m_module->personalChatSection()->chatContentModule(QString::fromStdString(m_echo));
  }
  void typeKeys(const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(m_window.get(), *c);
  }
  bool visible(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
  }
  QString textOf(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  // What a mark says in words (its accessible name).
  QString labelOf(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("label").toString() : QString();
  }
};

TEST_F(MessageActionsWindow, AReactionShowsAtOnceGoesByItsChipAndARefusedOneIsUndoneWithAnError) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(answer.isEmpty());

  pickFromMessageMenu(answer, "reactMenuItem_❤");
  ASSERT_NE(waitFor("reaction_" + answer + "_❤"), nullptr);
  ASSERT_EVENTUALLY(textOf("reaction_" + answer + "_❤") == QStringLiteral("❤ 1"));
  // The chip shows all of it, not an ellipsis.
  QQuickItem* chipText = item("reaction_" + answer + "_❤")->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(chipText, nullptr);
  EXPECT_FALSE(chipText->property("truncated").toBool());
  // It stays once the backend has it.
  ASSERT_EVENTUALLY(ownReactionSettled(*m_model, answer, QStringLiteral("❤")));
  EXPECT_NE(item("reaction_" + answer + "_❤"), nullptr);
  // A click on the chip takes it back.
  click(item("reaction_" + answer + "_❤"));
  ASSERT_EVENTUALLY(!item("reaction_" + answer + "_❤"));
  EXPECT_TRUE(textOf("reactionError").isEmpty());

  // Our own message goes on the backend meanwhile (as from another device): the
  // reaction is refused, the chip goes again and the view says so.
  callPrivateRPC("zephelext_deleteMessageAndSend", json::array({mine.toStdString()}));
  pickFromMessageMenu(mine, "reactMenuItem_👍");
  ASSERT_EVENTUALLY(textOf("reactionError") == QStringLiteral("The reaction could not be added"));
  ASSERT_EVENTUALLY(!item("reaction_" + mine + "_👍"));
  EXPECT_TRUE(row(mine)->getReactionId("👍", m_self).isEmpty());
  // The next reaction clears the error.
  pickFromMessageMenu(answer, "reactMenuItem_😂");
  ASSERT_NE(waitFor("reaction_" + answer + "_😂"), nullptr);
  EXPECT_TRUE(textOf("reactionError").isEmpty());
}

TEST_F(MessageActionsWindow, AMessageIsEditedInItsRowAndThenDeleted) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(mine.isEmpty());

  // Escape leaves the edit without a change.
  pickFromMessageMenu(mine, "editMenuItem");
  QQuickItem* field = waitFor("editField_" + mine);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_End);
  typeKeys(" all");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !row(mine)->editMode; }));
  EXPECT_EQ(row(mine)->unparsedText, "hi");
  ASSERT_EVENTUALLY(!visible("editedMark_" + mine));

  // Enter on the text as it was only leaves the edit; on an emptied one it stays.
  pickFromMessageMenu(mine, "editMenuItem");
  field = waitFor("editField_" + mine);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return !row(mine)->editMode; }));
  pickFromMessageMenu(mine, "editMenuItem");
  field = waitFor("editField_" + mine);  // each edit makes its field anew
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  field->setProperty("text", QStringLiteral("   "));
  // A blank edit is refused as Enter is pressed: the row stays in edit mode.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_TRUE(row(mine)->editMode);
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !row(mine)->editMode; }));
  // The backend's message was never edited.
  const json stored = callPrivateRPC("zephelext_messageByMessageID", json::array({mine.toStdString()})).result;
  EXPECT_EQ(stored.value("editedAt", std::int64_t{0}), 0) << stored.dump();
  EXPECT_FALSE(row(mine)->isEdited);

  // Enter saves: the row shows the new text, marked edited, and leaves edit mode. The
  // edit starts again from the message's text, not from the abandoned one.
  pickFromMessageMenu(mine, "editMenuItem");
  field = waitFor("editField_" + mine);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("hi"));
  QTest::keyClick(m_window.get(), Qt::Key_End);
  typeKeys(" there");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return row(mine)->unparsedText == "hi there"; }));
  EXPECT_FALSE(row(mine)->editMode);
  ASSERT_EVENTUALLY(visible("editedMark_" + mine));
  ASSERT_EVENTUALLY(textOf("messageText_" + mine).contains("hi there"));
  EXPECT_EQ(m_chat->getChatById(m_echo).id, m_echo);

  // Delete asks first. Escape gives up, and so does Cancel: the message stays, and the
  // keyboard goes back where it was before the menu.
  QQuickItem* keyboardBefore = m_window->activeFocusItem();
  ASSERT_NE(keyboardBefore, nullptr);
  pickFromMessageMenu(mine, "deleteMenuItem");
  QQuickItem* confirm = waitFor("confirmDeleteMessage");
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return confirm->hasActiveFocus(); }));
  EXPECT_TRUE(visible("deleteMessageQuestion"));
  shot("delete-question");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!visible("deleteMessageQuestion"));
  ASSERT_EVENTUALLY(m_window->activeFocusItem() == keyboardBefore);
  pickFromMessageMenu(mine, "deleteMenuItem");
  click(waitFor("cancelDeleteMessage"));
  ASSERT_EVENTUALLY(!visible("deleteMessageQuestion"));
  EXPECT_FALSE(row(mine)->deleted);
  EXPECT_TRUE(visible("messageText_" + mine));
  const json kept = callPrivateRPC("zephelext_messageByMessageID", json::array({mine.toStdString()})).result;
  ASSERT_TRUE(kept.is_object()) << kept.dump();
  EXPECT_FALSE(kept.value("deleted", false)) << kept.dump();
  pickFromMessageMenu(mine, "reactMenuItem_👍");
  ASSERT_NE(waitFor("reaction_" + mine + "_👍"), nullptr);
  ASSERT_EVENTUALLY(ownReactionSettled(*m_model, mine, QStringLiteral("👍")));

  // Enter on the question deletes: the row stays, saying the user deleted it, without
  // its text or the reactions it had.
  pickFromMessageMenu(mine, "deleteMenuItem");
  confirm = waitFor("confirmDeleteMessage");
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return confirm->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return row(mine) && row(mine)->deleted; }));
  ASSERT_EVENTUALLY(!visible("deleteMessageQuestion"));
  QQuickItem* mark = waitFor("deletedMark_" + mine);
  ASSERT_NE(mark, nullptr);
  ASSERT_EVENTUALLY(textOf("deletedMark_" + mine) == QStringLiteral("You deleted this message"));
  EXPECT_FALSE(visible("messageText_" + mine));
  EXPECT_FALSE(visible("editedMark_" + mine));
  EXPECT_FALSE(visible("deliveryMark_" + mine));
  ASSERT_EVENTUALLY(!visible("reaction_" + mine + "_👍"));
  // Its menu offers nothing that needs the message: no reaction, reply or unread mark.
  click(mark, Qt::RightButton);
  QObject* menu = nullptr;
  for (QQuickItem* up = mark; up && !menu; up = up->parentItem()) menu = up->findChild<QObject*>("messageMenu_" + mine);
  ASSERT_NE(menu, nullptr);
  ASSERT_EVENTUALLY(menu->property("opened").toBool());
  for (const QString entry : {"reactMenuItem_👍", "replyMenuItem", "markUnreadMenuItem", "editMenuItem", "deleteMenuItem"}) {
    QQuickItem* menuItem = waitFor(entry);
    ASSERT_NE(menuItem, nullptr) << entry.toStdString();
    EXPECT_FALSE(menuItem->isEnabled()) << entry.toStdString();
  }
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!menu->property("opened").toBool());
  // Echo's answer stays as it was.
  EXPECT_FALSE(row(answer)->deleted);
}

// A message another person deleted names them; the user's own deletion says "You".
TEST_F(MessageActionsWindow, ADeletedMessageSaysWhoDeletedIt) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(answer.isEmpty());

  // Echo takes back its answer, as its removal event tells.
  echoContent().messagesModule().onMessageRemoved(answer.toStdString(), m_echo);
  ASSERT_TRUE(runEventsUntil([&] { return row(answer) && row(answer)->deleted; }));
  ASSERT_EVENTUALLY(textOf("deletedMark_" + answer) == QStringLiteral("Deleted by Echo"));
  // The user's own message, deleted from another of the user's devices (no deleter
  // given: the sender deleted it).
  echoContent().messagesModule().onMessageRemoved(mine.toStdString(), "");
  ASSERT_TRUE(runEventsUntil([&] { return row(mine) && row(mine)->deleted; }));
  ASSERT_EVENTUALLY(textOf("deletedMark_" + mine) == QStringLiteral("You deleted this message"));
  shot("deleted-by-whom");

  // The text for each deleter the row may carry.
  QQuickItem* view = item("messagesView");
  ASSERT_NE(view, nullptr);
  const struct {
    QString deletedBy, name, shown;
  } cases[] = {
      {m_self, "Calm Red Heron", "You deleted this message"},
      {m_self, "", "You deleted this message"},
      {QString::fromStdString(m_echo), "Echo", "Deleted by Echo"},
      {QString::fromStdString(m_echo), "", "Deleted message"},
      {"", "", "Deleted message"},
  };
  for (const auto& c : cases) {
    QVariant shown;
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "deletedText", Q_RETURN_ARG(QVariant, shown),
                                          Q_ARG(QVariant, c.deletedBy), Q_ARG(QVariant, c.name)));
    EXPECT_EQ(shown.toString(), c.shown) << c.deletedBy.toStdString() << " " << c.name.toStdString();
  }
}

TEST_F(MessageActionsWindow, APinShowsInThePinnedPanelUntilItIsUnpinnedThere) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(answer.isEmpty());
  bridge::MessagesModel& pinned = echoContent().view().pinnedMessagesModel();
  EXPECT_EQ(pinned.items().size(), 0u);
  ASSERT_EVENTUALLY(textOf("pinnedButton") == QStringLiteral("Pinned (0)"));

  pickFromMessageMenu(answer, "pinMenuItem");
  ASSERT_TRUE(runEventsUntil([&] { return row(answer)->pinned && pinned.findIndexForMessageId(answer) >= 0; }));
  ASSERT_EVENTUALLY(textOf("pinnedButton") == QStringLiteral("Pinned (1)"));
  click(item("pinnedButton"));
  QQuickItem* text = waitFor("pinnedText_" + answer);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->property("text").toString(), QStringLiteral("Echo: echo: hi"));
  EXPECT_GT(item("pinnedList")->height(), 0);
  // A click on it goes to the message in the list.
  item("messageList")->setProperty("currentIndex", -1);
  click(text);
  ASSERT_EVENTUALLY(item("messageList")->property("currentIndex").toInt() == m_model->findIndexForMessageId(answer));

  // Unpinned from the panel: the panel and the row follow.
  click(waitFor("unpin_" + answer));
  ASSERT_TRUE(runEventsUntil([&] { return !row(answer)->pinned && pinned.findIndexForMessageId(answer) < 0; }));
  ASSERT_EVENTUALLY(textOf("pinnedButton") == QStringLiteral("Pinned (0)"));
  ASSERT_EVENTUALLY(!item("pinnedText_" + answer));
}

TEST_F(MessageActionsWindow, MarkingUnreadMovesTheNewMessagesLine) {
  const auto saidOne = sayToEcho("one");
  const QString one = saidOne.first, answerOne = saidOne.second;
  const auto saidTwo = sayToEcho("two");
  const QString two = saidTwo.first, answerTwo = saidTwo.second;
  ASSERT_FALSE(answerTwo.isEmpty());

  pickFromMessageMenu(answerTwo, "markUnreadMenuItem");
  // The line sits just above the message: the row after it, as the list runs newest first.
  ASSERT_TRUE(runEventsUntil([&] { return markerRow() >= 0 && markerRow() == m_model->findIndexForMessageId(answerTwo) + 1; }));
  EXPECT_NE(waitFor("newMessagesMarker"), nullptr);
  EXPECT_FALSE(row(answerTwo)->seen);

  pickFromMessageMenu(answerOne, "markUnreadMenuItem");
  ASSERT_TRUE(runEventsUntil([&] { return markerRow() == m_model->findIndexForMessageId(answerOne) + 1; }));
  EXPECT_EQ(std::count_if(m_model->items().begin(), m_model->items().end(),
                          [](const auto& item) { return int(item->contentType) == -3; }),
            1);
  EXPECT_FALSE(row(answerOne)->seen);
}

TEST_F(MessageActionsWindow, AReplyShowsItsQuoteAndTheKeyboardOpensTheMenu) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(answer.isEmpty());

  pickFromMessageMenu(answer, "replyMenuItem");
  QQuickItem* banner = waitFor("replyBanner");
  ASSERT_NE(banner, nullptr);
  typeAndSend("ok");
  ASSERT_TRUE(runEventsUntil([&] {
    const auto reply = rowWithText(*m_model, "ok");
    return reply && reply->responseToMessageWithId == answer;
  }));
  const QString reply = rowWithText(*m_model, "ok")->id;
  QQuickItem* quote = waitFor("quote_" + reply);
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->property("text").toString(), QStringLiteral("Echo: echo: hi"));
  ASSERT_EVENTUALLY(!visible("replyBanner"));
  // A click on the quote goes to the quoted message.
  item("messageList")->setProperty("currentIndex", -1);
  click(quote);
  ASSERT_EVENTUALLY(item("messageList")->property("currentIndex").toInt() == m_model->findIndexForMessageId(answer));

  // From the keyboard: the list takes the focus (framed then), the current row's menu
  // opens with the menu key, and its first entry reacts. The pointer rests in a corner,
  // away from where the menu opens: an entry under it would take the highlight.
  QTest::mouseMove(m_window.get(), QPoint(1, 1));
  item("composerInput")->forceActiveFocus();
  ASSERT_EVENTUALLY(!visible("messageListFocusFrame"));
  QQuickItem* list = item("messageList");
  list->forceActiveFocus();
  list->setProperty("currentIndex", m_model->findIndexForMessageId(answer));
  ASSERT_TRUE(runEventsUntil([&] { return list->hasActiveFocus(); }));
  // A frame shows where the keyboard is.
  ASSERT_EVENTUALLY(visible("messageListFocusFrame"));
  QTest::keyClick(m_window.get(), Qt::Key_Menu);
  QObject* menu = nullptr;

  for (QQuickItem* up = item("messageText_" + answer); up && !menu; up = up->parentItem())
    menu = up->findChild<QObject*>("messageMenu_" + answer);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return menu->property("opened").toBool(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_NE(waitFor("reaction_" + answer + "_👍"), nullptr);

  // The reply deleted: its row says so and shows nothing of what it answered.
  deleteFromMessageMenu(reply);
  ASSERT_TRUE(runEventsUntil([&] { return row(reply) && row(reply)->deleted; }));
  ASSERT_NE(waitFor("deletedMark_" + reply), nullptr);
  ASSERT_EVENTUALLY(!visible("quote_" + reply));
}

TEST_F(MessageActionsWindow, AnExpiredMessageIsResentAndGoesSendingThenSent) {
  m_model = openEchosChat();
  ASSERT_NE(m_model, nullptr);
  typeAndSend("/expire x");
  ASSERT_TRUE(runEventsUntil([&] {
    const auto mine = rowWithText(*m_model, "/expire x");
    return mine && mine->outgoingStatus == "expired";
  }));
  const QString id = rowWithText(*m_model, "/expire x")->id;
  ASSERT_EVENTUALLY(labelOf("deliveryMark_" + id) == QStringLiteral("Not sent"));
  QQuickItem* resend = waitFor("resendButton_" + id);
  ASSERT_NE(resend, nullptr);

  QStringList states;
  auto noteState = [&] {
    if (const auto mine = row(id); mine && (states.isEmpty() || states.last() != mine->outgoingStatus))
      states << mine->outgoingStatus;
  };
  QObject::connect(m_model, &QAbstractItemModel::dataChanged, noteState);
  click(resend);
  ASSERT_TRUE(runEventsUntil([&] { return states.contains("delivered"); })) << states.join(',').toStdString();
  EXPECT_EQ(states.value(0), "sending") << states.join(',').toStdString();
  EXPECT_TRUE(states.indexOf("sent") < 0 || states.indexOf("sent") < states.indexOf("delivered"))
      << states.join(',').toStdString();
  ASSERT_EVENTUALLY(labelOf("deliveryMark_" + id) == QStringLiteral("Delivered"));
  ASSERT_EVENTUALLY(!visible("resendButton_" + id));
  EXPECT_FALSE(visible("resendError_" + id));
}

}  // namespace
