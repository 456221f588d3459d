// The Messages section in the logged-in window on the local backend: the chat list shows
// Echo's chat; a click opens it (the row turns active, the header shows it); the row menu
// mutes, unmutes, marks read, clears and leaves; a peer's contact request shows its text and is
// taken by "accept all"; the composer's caret blinks only while the window is active, and
// only for a while after the last input. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include "tests/ui/chat_section_window.h"
#include "tests/support/eventually.h"
#include "records/messages/message_events.h"
#include "tests/support/environment.h"

namespace {

using ui_test::ChatSectionWindow;

TEST_F(ChatSectionWindow, OpeningEchosChatMakesItActiveAndShowsItInTheHeader) {
  const QString echoRowName = "chatRow_" + QString::fromStdString(m_echo);
  ASSERT_NE(waitFor(echoRowName), nullptr);
  EXPECT_TRUE(section().getChatsLoaded());
  // The first chat into the empty list, Echo's opened by itself.
  EXPECT_TRUE(echoRow()->active());
  EXPECT_EQ(section().activeItem().getId(), QString::fromStdString(m_echo));
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Echo"));
  EXPECT_EQ(item("activeChatName")->property("textFormat").toInt(), 0);  // Text.PlainText
  EXPECT_FALSE(item("noActiveChatText")->isVisible());

  // A click on its row keeps it open.
  click(item(echoRowName));
  EXPECT_TRUE(echoRow()->active());

  // Keyboard: the list keeps the focus; Enter on the current row opens it again.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_TRUE(echoRow()->active());

  // The next time the section is built and shown, Echo's chat is open again.
  chat_section::Module again(m_events, m_self, false, {m_chat, m_contacts, nullptr, nullptr});
  again.onActiveSectionChange(m_self);
  again.load(true);
  EXPECT_EQ(again.view()->activeItem().getId(), QString::fromStdString(m_echo));
}

TEST_F(ChatSectionWindow, TheRowMenuMutesUnmutesMarksReadClearsAndLeaves) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  // Nova writes first: a new chat with an unread message. (Echo's own answer could be
  // overtaken by the reply to our send, which still counts no unread message.)
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  const QString novaRowName = "chatRow_" + nova;
  m_chat->sendChatMessage(m_echo, "/peerMessage Nova hello there", "", 1, "", {}, {});
  auto novaRow = [&] { return section().chatsModel().getItemById(nova); };
  ASSERT_TRUE(runEventsUntil([&] { return novaRow() && novaRow()->notificationsCount() > 0; }));
  EXPECT_FALSE(novaRow()->active());
  EXPECT_EQ(novaRow()->lastMessageText, "hello there");
  ASSERT_NE(waitFor("unreadBadge_" + nova), nullptr);
  click(item(novaRowName));
  EXPECT_TRUE(novaRow()->active());

  pickFromRowMenu(novaRowName, "muteChat_5");
  ASSERT_TRUE(runEventsUntil([&] { return novaRow()->muted(); }));
  EXPECT_TRUE(m_chat->getChatById(nova.toStdString()).muted);
  EXPECT_NE(waitFor("mutedMark_" + nova), nullptr);
  ASSERT_EVENTUALLY(item("activeChatMuted")->isVisible());

  pickFromRowMenu(novaRowName, "unmuteChat");
  ASSERT_TRUE(runEventsUntil([&] { return !novaRow()->muted(); }));
  EXPECT_FALSE(m_chat->getChatById(nova.toStdString()).muted);

  pickFromRowMenu(novaRowName, "markAllMessagesRead");
  ASSERT_TRUE(runEventsUntil([&] { return novaRow()->notificationsCount() == 0; }));
  ASSERT_EVENTUALLY(!item("unreadBadge_" + nova)->isVisible());

  pickFromRowMenu(novaRowName, "clearChatHistory");
  ASSERT_TRUE(runEventsUntil([&] { return novaRow()->lastMessageText.isEmpty(); }));

  pickFromRowMenu(novaRowName, "leaveChat");
  ASSERT_TRUE(runEventsUntil([&] { return !novaRow(); }));
  EXPECT_TRUE(m_chat->getChatById(nova.toStdString(), false).id.empty());
  // Echo's chat stays, and opens in place of the chat left.
  ASSERT_TRUE(echoRow());
  EXPECT_EQ(section().activeItem().getId(), QString::fromStdString(m_echo));
  ASSERT_EVENTUALLY(echoRow()->active());
  ASSERT_EVENTUALLY(!item("noActiveChatText") || !item("noActiveChatText")->isVisible());
}

// A peer's name is their own text: the request dialog shows a right-to-left override
// in it as a visible mark, so that it cannot turn the rest of the name around.
TEST_F(ChatSectionWindow, ARequestersNameShowsItsBidiOverrideAsAMark) {
  const std::string name = "Eve\u202Elive";
  const QString key = QString::fromStdString(local_backend::ChatStore::peerKey(name));
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  m_chat->sendChatMessage(m_echo, "/contactRequest " + name, "", 1, "", {}, {});
  QQuickItem* requests = waitFor("contactRequestsButton");
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return section().contactRequestKeys().contains(key); }));
  click(requests);
  QQuickItem* shown = waitFor("contactRequestName_" + key);
  ASSERT_NE(shown, nullptr);
  ASSERT_EVENTUALLY_EQ(shown->property("text").toString(), QStringLiteral("Eve<U+202E>live"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("contactRequestsDialog") || !item("contactRequestsDialog")->isVisible());
}

TEST_F(ChatSectionWindow, APeersContactRequestIsTakenByAcceptAll) {
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  m_chat->sendChatMessage(m_echo, "/contactRequest Nova", "", 1, "", {}, {});
  QQuickItem* requests = waitFor("contactRequestsButton");
  ASSERT_NE(requests, nullptr);
  EXPECT_EQ(section().contactRequestKeys(), QStringList({QString::fromStdString(nova)}));
  click(requests);
  QQuickItem* acceptAll = waitFor("acceptAllContactRequests");
  ASSERT_NE(acceptAll, nullptr);
  // The dialog took the focus: Enter on "Accept all".
  ASSERT_TRUE(runEventsUntil([&] { return acceptAll->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return section().contactRequestsModel().getCount() == 0; }));
  EXPECT_EQ(m_contacts->getContactsByGroup(contacts::ContactsGroup::MutualContacts).size(), 2u);
  ASSERT_EVENTUALLY(!item("contactRequestsButton")->isVisible());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("contactRequestsDialog") || !item("contactRequestsDialog")->isVisible());

  // A chat with the new contact, started by chat key: typed, then Enter.
  click(item("startChatButton"));
  QQuickItem* keyField = waitFor("chatKeyField");
  ASSERT_NE(keyField, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return keyField->hasActiveFocus(); }));
  for (const char c : nova) QTest::keyClick(m_window.get(), c);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  const QString novaId = QString::fromStdString(nova);
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == novaId; }));
  EXPECT_TRUE(section().chatsModel().getItemById(novaId)->active());
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Nova"));
}

// A switch between chats changes only the rows' active marks, which the header lets pass:
// the open chat's online state and mute mark still follow their own changes, before and
// after switches, and the mark stands right after the name.
TEST_F(ChatSectionWindow, TheHeaderFollowsTheOpenChatsOnlineStateAndMuteAcrossSwitches) {
  const QString echo = QString::fromStdString(m_echo);
  ASSERT_NE(waitFor("chatRow_" + echo), nullptr);
  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_TRUE(group);
  ASSERT_TRUE(runEventsUntil([&] { return group->active(); }));
  auto name = [&] { return item("activeChatName")->property("text").toString(); };
  auto subtitle = [&] { return item("activeChatDescription")->property("text").toString(); };
  auto open = [&](const QString& id, const QString& shownName) {
    section().setActiveItem(id);
    return runEventsUntil([&] { return name() == shownName; });
  };

  ASSERT_TRUE(open(echo, "Echo"));
  section().chatsModel().setOnlineStatus(echo, records::contacts::OnlineStatus::Online);
  ASSERT_EVENTUALLY_EQ(subtitle(), QStringLiteral("Online"));
  ASSERT_TRUE(open(group->id, "Crew"));
  ASSERT_EVENTUALLY_EQ(subtitle(), QStringLiteral("2 members"));
  ASSERT_TRUE(open(echo, "Echo"));
  EXPECT_EQ(subtitle(), QStringLiteral("Online"));
  section().chatsModel().setOnlineStatus(echo, records::contacts::OnlineStatus::Inactive);
  ASSERT_EVENTUALLY_EQ(subtitle(), QStringLiteral("Offline"));

  pickFromRowMenu("chatRow_" + echo, "muteChat_5");
  ASSERT_EVENTUALLY(item("activeChatMuted")->isVisible());
  QQuickItem* shownName = item("activeChatName");
  QQuickItem* mark = item("activeChatMuted");
  const qreal nameEnd = shownName->x() + shownName->property("contentWidth").toReal();
  EXPECT_GT(mark->x(), nameEnd);
  EXPECT_LT(mark->x(), nameEnd + 20);
  EXPECT_LE(mark->x() + mark->width(), shownName->parentItem()->width());
  shot("header-muted");
}

TEST_F(ChatSectionWindow, AGroupMadeFromTheDialogOpensWithItsMembers) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_TRUE(group);
  // The user's own group opens.
  ASSERT_TRUE(runEventsUntil([&] { return group->active(); }));
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Crew"));
  const auto stored = m_chat->getChatById(group->id.toStdString());
  ASSERT_EQ(stored.members.size(), 2u);
}

TEST_F(ChatSectionWindow, APeersGroupIsListedOpenedAndChangedFromItsSettings) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  m_chat->sendChatMessage(m_echo, "/groupChat Team Nova Orion", "", 1, "", {}, {});
  chat_section::ChatItemPtr group;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : section().chatsModel().items())
      if (row->type == 3) group = row;
    return group != nullptr;
  }));
  // A group a peer made does not take over the open chat.
  EXPECT_FALSE(group->active());
  const QString groupRow = "chatRow_" + group->id;
  click(waitFor(groupRow));
  EXPECT_TRUE(group->active());
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Team"));

  click(waitFor("groupSettingsButton"));
  typeInto("groupRenameField", "Crew");
  click(waitFor("renameGroupChat"));
  ASSERT_TRUE(runEventsUntil([&] { return group->name == "Crew"; }));
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Crew"));
  typeInto("groupMemberField", QString::fromStdString(local_backend::ChatStore::peerKey("Nova")));
  click(waitFor("makeAdmin"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("groupSettingsDialog") || !item("groupSettingsDialog")->isVisible());
}

TEST_F(ChatSectionWindow, HiToEchoGoesSendingSentDeliveredThenEchoAnswers) {
  // At the backend's usual pace the send's answer comes before the envelope's, as it
  // does for a person: the row is first seen "sending". On a loaded machine the
  // envelope's news can overtake the answer, so the row may first show "sent"; the
  // states never go back.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Echo"));
  // The states a row of ours takes, in order, as the model announces them.
  const auto recorded = recordStates(*model, "hi");
  const QStringList& states = *recorded;

  typeAndSend("hi");
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "echo: hi") != nullptr; }));
  ASSERT_TRUE(runEventsUntil([&] { return states.contains("delivered"); }));
  const QStringList forward{"sending", "sent", "delivered"};
  int reached = -1;
  for (const QString& state : states) {
    const int at = forward.indexOf(state);
    EXPECT_GT(at, reached) << states.join(',').toStdString();
    reached = std::max(reached, at);
  }
  EXPECT_TRUE(states.value(0) == "sending" || states.value(0) == "sent") << states.join(',').toStdString();
  // The composer empties and is no longer busy.
  EXPECT_EQ(item("composerInput")->property("text").toString(), "");
  ASSERT_EVENTUALLY(!item("inputAreaView")->property("busy").toBool());
  // The rows show it: ours delivered, Echo's answer below it.
  const auto mine = rowWithText(*model, "hi");
  ASSERT_TRUE(mine);
  EXPECT_TRUE(mine->amISender);
  QQuickItem* mark = waitFor("deliveryMark_" + mine->id);
  ASSERT_NE(mark, nullptr);
  ASSERT_EVENTUALLY_EQ(mark->property("label").toString(), QStringLiteral("Delivered"));
  const auto answer = rowWithText(*model, "echo: hi");
  EXPECT_FALSE(answer->amISender);
  EXPECT_LT(model->findIndexForMessageId(answer->id), model->findIndexForMessageId(mine->id));  // newest first
  EXPECT_NE(waitFor("messageRow_" + answer->id), nullptr);

  // Up in the empty composer opens our last message for editing in its row, and the
  // field there takes what the user types next.
  item("composerInput")->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Up);
  QQuickItem* field = waitFor("editField_" + mine->id);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(mine->editMode);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_End);
  for (const char c : std::string(" there")) QTest::keyClick(m_window.get(), c);
  EXPECT_EQ(field->property("text").toString(), QStringLiteral("hi there"));
  EXPECT_EQ(item("composerInput")->property("text").toString(), QString());
  // Enter saves, and the keyboard is back in the composer.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return !mine->editMode; }));
  QQuickItem* composer = item("composerInput");
  ASSERT_TRUE(runEventsUntil([&] { return composer->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), 'x');
  EXPECT_EQ(composer->property("text").toString(), QStringLiteral("x"));
}

// The field takes the keyboard in its window, made active; `caret` is its caret, once it
// blinks.
void giveTheKeyboardTo(QWindow& window, QQuickItem* field, QQuickItem*& caret) {
  ASSERT_NE(field, nullptr);
  field->forceActiveFocus();
  window.requestActivate();
  ASSERT_EVENTUALLY(window.isActive() && field->hasActiveFocus());
  caret = field->findChild<QQuickItem*>("textCaret");
  ASSERT_NE(caret, nullptr);
  ASSERT_EVENTUALLY(caret->property("blinking").toBool());
}

// The composer's caret blinks while the window is active and stands steady where it was
// while another window is (the field lets go of the keyboard then and would show none);
// nothing blinks in the background, and the caret blinks again once the window is back.
TEST_F(ChatSectionWindow, TheComposersCaretBlinksOnlyWhileTheWindowIsActive) {
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* composer = item("composerInput");
  QQuickItem* caret = nullptr;
  ASSERT_NO_FATAL_FAILURE(giveTheKeyboardTo(*m_window, composer, caret));
  EXPECT_TRUE(caret->isVisible());
  ASSERT_EVENTUALLY(caret->opacity() == 0.0);
  ASSERT_EVENTUALLY(caret->opacity() == 1.0);

  QWindow other;
  other.resize(40, 40);
  other.show();
  other.requestActivate();
  ASSERT_EVENTUALLY(!m_window->isActive());
  // The field lets go of the keyboard with its window, and its own blink stops; the caret
  // stays where it was, steady.
  ASSERT_EVENTUALLY(!caret->property("blinking").toBool());
  EXPECT_FALSE(composer->property("cursorVisible").toBool());
  EXPECT_TRUE(caret->isVisible());
  EXPECT_EQ(caret->opacity(), 1.0);
  // A cursor moved meanwhile shows the caret where it went, still steady.
  composer->setProperty("text", "steady");
  composer->setProperty("cursorPosition", 3);
  EXPECT_FALSE(caret->property("blinking").toBool());
  EXPECT_EQ(caret->opacity(), 1.0);

  m_window->requestActivate();
  ASSERT_EVENTUALLY(m_window->isActive() && composer->hasActiveFocus());
  ASSERT_EVENTUALLY(caret->property("blinking").toBool());
  EXPECT_TRUE(composer->property("cursorVisible").toBool());
  ASSERT_EVENTUALLY(caret->opacity() == 0.0);
}

// A while after the last input the caret stops blinking and stands, lit, where it is
// (neither it nor the field's own caret draws a frame then); a typed key, a moved cursor
// and a click each start the blink again, and it stops again after the same while.
TEST_F(ChatSectionWindow, TheComposersCaretStandsStillAWhileAfterTheLastInput) {
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* composer = item("composerInput");
  QQuickItem* caret = nullptr;
  ASSERT_NO_FATAL_FAILURE(giveTheKeyboardTo(*m_window, composer, caret));
  EXPECT_TRUE(composer->property("cursorVisible").toBool());
  // A shorter while (yet some blinks long), so that the test need not wait the ten
  // seconds of the default.
  ASSERT_TRUE(caret->setProperty("blinkTimeout", 1500));

  const auto standsStill = [&] {
    ASSERT_EVENTUALLY(!caret->property("blinking").toBool());
    EXPECT_TRUE(caret->isVisible());
    EXPECT_EQ(caret->opacity(), 1.0);
    ASSERT_EVENTUALLY(!composer->property("cursorVisible").toBool());  // the field's own caret rests too
  };
  const auto blinksAgain = [&] {
    EXPECT_TRUE(caret->property("blinking").toBool());
    EXPECT_EQ(caret->opacity(), 1.0) << "the caret shows at once";
    ASSERT_EVENTUALLY(caret->opacity() == 0.0);
  };
  {
    SCOPED_TRACE("after the keyboard came");
    standsStill();
  }
  QTest::keyClick(m_window.get(), Qt::Key_A);
  EXPECT_EQ(composer->property("text").toString(), QStringLiteral("a"));
  {
    SCOPED_TRACE("a typed key");
    blinksAgain();
    standsStill();
  }
  QTest::keyClick(m_window.get(), Qt::Key_Home);
  EXPECT_EQ(composer->property("cursorPosition").toInt(), 0);
  {
    SCOPED_TRACE("a moved cursor");
    blinksAgain();
    standsStill();
  }
  // A click where the cursor already is: past the end of the text.
  QTest::keyClick(m_window.get(), Qt::Key_End);
  standsStill();
  click(composer);
  EXPECT_EQ(composer->property("cursorPosition").toInt(), 1);
  {
    SCOPED_TRACE("a click");
    blinksAgain();
    standsStill();
  }
}

TEST_F(ChatSectionWindow, ARowsMenuReactsPinsAndMarksUnread) {
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  typeAndSend("hi");
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "echo: hi") != nullptr; }));
  const QString answer = rowWithText(*model, "echo: hi")->id;

  // A reaction shows on the row at once, and stays once the backend has it.
  pickFromMessageMenu(answer, "reactMenuItem_👍");
  QQuickItem* chip = waitFor("reaction_" + answer + "_👍");
  ASSERT_NE(chip, nullptr);
  ASSERT_EVENTUALLY(ownReactionSettled(*model, answer, QStringLiteral("👍")));
  EXPECT_NE(item("reaction_" + answer + "_👍"), nullptr);
  EXPECT_TRUE(item("reactionError")->property("text").toString().isEmpty());

  // Pinned: the row says so.
  pickFromMessageMenu(answer, "pinMenuItem");
  ASSERT_TRUE(runEventsUntil([&] {
    const auto row = rowWithText(*model, "echo: hi");
    return row && row->pinned;
  }));

  // Marked unread: the "New messages" line comes above it.
  pickFromMessageMenu(answer, "markUnreadMenuItem");
  EXPECT_NE(waitFor("newMessagesMarker"), nullptr);
}

TEST_F(ChatSectionWindow, HistoryFromEchoLoadsTwentyAtATimeFromTheTop) {
  // Echo stores 70 older messages; the next time the program starts, Echo's chat opens
  // by itself at its newest page. His chat, open as the section's only one, has read its
  // first page first: a page read while the history comes would take some of it, and
  // leave the rest to its older pages rather than to a new-message event.
  ASSERT_EVENTUALLY(m_messages->hasMessageCursor(m_echo) && !m_messages->messagesPageUnderWay(m_echo));
  bool arrived = false;
  const Uuid handler = m_events->onWithUUID(records::messages::kNewMessageReceived, [&](const Args& args) {
    const auto& received = argsAs<records::messages::MessagesArgs>(args);
    arrived = arrived || (received.chatId == m_echo && received.messages.size() == 70);
  });
  m_chat->sendChatMessage(m_echo, "/history 70", "", 1, "", {}, {});
  ASSERT_TRUE(runEventsUntil([&] { return arrived; }));
  m_events->disconnect(handler);
  startAgainAtEchosNewestPage();
  ASSERT_FALSE(HasFatalFailure());
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  // The newest page: our text and 19 of the history.
  // A page comes in one insertion: the rows of the first are all there at once.
  ASSERT_TRUE(runEventsUntil([&] { return rowsStartingWith(*model, "history ") > 0; }));
  int shown = rowsStartingWith(*model, "history ");
  EXPECT_EQ(shown, 19);
  EXPECT_TRUE(rowWithText(*model, "/history 70"));
  // Each "Load more" at the top brings the next 20, to the oldest.
  for (int page = 2; shown < 70 && page <= 6; ++page) {
    QMetaObject::invokeMethod(item("messageList"), "positionViewAtEnd");
    // The button waits, disabled, until the chat has also read where its unseen messages
    // start, an answer of its own that may come after the page.
    ASSERT_TRUE(runEventsUntil([&] {
      const QQuickItem* button = item("loadMoreButton");
      return button && button->isEnabled();
    })) << "page " << page;
    QQuickItem* loadMore = item("loadMoreButton");
    // The button's own click: the list, which makes only the rows in sight, may still be
    // moving its end into place, and a pointer click then lands beside the button.
    QMetaObject::invokeMethod(loadMore, "clicked");
    ASSERT_TRUE(runEventsUntil([&] { return rowsStartingWith(*model, "history ") > shown; })) << "page " << page;
    const int now = rowsStartingWith(*model, "history ");
    EXPECT_EQ(now, std::min(70, shown + 20)) << "page " << page;
    shown = now;
  }
  EXPECT_EQ(shown, 70);
  EXPECT_TRUE(rowWithText(*model, "history 1"));
}

// The dialog shows each request with the text its sender typed, as plain text, and the
// sender's short key, the start and end of the compressed key the row carries.
TEST_F(ChatSectionWindow, AContactRequestShowsItsTextAndTheSendersShortKey) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  QAbstractItemModelTester tester(&section().contactRequestsModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QString typed = "Hi, <b>it's Nova</b> from the meetup";
  m_chat->sendChatMessage(m_echo, "/contactRequest Nova " + typed.toStdString(), "", 1, "", {}, {});
  QQuickItem* requests = waitFor("contactRequestsButton");
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return section().contactRequestsModel().getCount() == 1; }));
  const auto& model = section().contactRequestsModel();
  EXPECT_EQ(model.data(model.index(0), bridge::UserModel::ContactRequestText).toString(), typed);
  const QString compressed = model.data(model.index(0), bridge::UserModel::CompressedPubKey).toString();
  ASSERT_GT(compressed.size(), 14);
  click(requests);
  QQuickItem* text = waitFor("contactRequestText_" + nova);
  ASSERT_NE(text, nullptr);
  ASSERT_EVENTUALLY(text->isVisible());
  EXPECT_EQ(text->property("text").toString(), typed);
  EXPECT_EQ(text->property("textFormat").toInt(), 0);  // Text.PlainText
  QQuickItem* key = item("contactRequestKey_" + nova);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->property("text").toString(), compressed.left(8) + QChar(0x2026) + compressed.right(4));
  // The text sits below the key, within the row, clear of the buttons.
  QQuickItem* row = item("contactRequest_" + nova);
  QQuickItem* accept = item("acceptContactRequest_" + nova);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(accept, nullptr);
  const QRectF textBox = text->mapRectToItem(row, QRectF(0, 0, text->width(), text->height()));
  const QRectF keyBox = key->mapRectToItem(row, QRectF(0, 0, key->width(), key->height()));
  const QRectF acceptBox = accept->mapRectToItem(row, QRectF(0, 0, accept->width(), accept->height()));
  EXPECT_GE(textBox.top(), keyBox.bottom());
  EXPECT_LE(textBox.bottom(), row->height());
  EXPECT_LE(textBox.right(), acceptBox.left());
  shot("contact-request-text");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("contactRequestsDialog") || !item("contactRequestsDialog")->isVisible());
}

}  // namespace
