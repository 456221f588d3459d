// The open chat's message list in the logged-in window on the local backend: the chat
// on screen reads what it shows (not while the window is in the background or the user
// reads older messages up the list, not after "Mark as unread" until it is opened
// again), and a message's row is as tall as its text. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "records/chat/chat_event_args.h"
#include "tests/ui/chat_section_window.h"
#include "records/chat/chat_events.h"
#include "records/messages/message_events.h"
#include "tests/support/environment.h"

namespace {

using ui_test::ChatSectionWindow;
using ui_test::json;

class OpenChatList : public ChatSectionWindow {
 protected:
  // A message of `peer` in their chat, written through Echo as a user of the local
  // backend's peers would.
  void peerWrites(const std::string& peer, const std::string& text) {
    m_chat->sendChatMessage(m_echo, "/peerMessage " + peer + " " + text, "", 1, "", {}, {});
  }
  chat_section::ChatItemPtr rowOf(const QString& chatId) { return section().chatsModel().getItemById(chatId); }
  bool hasText(const bridge::MessagesModel& model, const QString& text) { return rowWithText(model, text) != nullptr; }
  // The row's badge and the section's badge, as drawn.
  bool badgesShown(const QString& chatId) {
    QQuickItem* rowBadge = item("unreadBadge_" + chatId);
    QQuickItem* sectionBadge = item("sectionBadge_" + m_self);
    return rowBadge && rowBadge->isVisible() && sectionBadge && sectionBadge->isVisible();
  }
  bool noBadges(const QString& chatId) {
    QQuickItem* rowBadge = item("unreadBadge_" + chatId);
    QQuickItem* sectionBadge = item("sectionBadge_" + m_self);
    return (!rowBadge || !rowBadge->isVisible()) && (!sectionBadge || !sectionBadge->isVisible());
  }
  bool readAll(const QString& chatId) {
    const auto row = rowOf(chatId);
    return row && row->notificationsCount() == 0 && !row->hasUnreadMessages() && noBadges(chatId);
  }
  bridge::MessagesModel* modelOf(const QString& chatId) {
    chat_content::Module* content = m_module->personalChatSection()->chatContentModule(chatId);
    return content ? &content->messagesModule().model() : nullptr;
  }
  // Another window takes the focus, as another program would.
  void activateAnotherWindow() {
    m_other = std::make_unique<QQuickWindow>();
    m_other->resize(100, 100);
    m_other->show();
    m_other->requestActivate();
  }

  std::unique_ptr<QQuickWindow> m_other;
};

// Chats that arrive after the list was built (Nova's first messages, a group Orion
// made) show their rows as a person checks them, the unread count and the last message,
// with no content made for them; a chat's content is made when the person first opens
// it, and then shows its messages.
TEST_F(OpenChatList, ChatsThatArriveLaterShowTheirRowsAndMakeTheirContentWhenFirstOpened) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  chat_section::Module& sectionModule = *m_module->personalChatSection();
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  peerWrites("Nova", "first words");
  peerAction({{"do", "groupChat"}, {"name", "Crew"}, {"peers", {"Orion"}}});
  chat_section::ChatItemPtr group;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : section().chatsModel().items())
      if (row->type == 3 && row->name == "Crew") group = row;
    return group != nullptr && rowOf(nova) && rowOf(nova)->notificationsCount() == 1;
  }));
  peerWrites("Nova", "second words");
  const auto rowShows = [&](const QString& chatId, const QString& text, int count) {
    QQuickItem* row = item("chatRow_" + chatId);
    QQuickItem* last = row ? row->findChild<QQuickItem*>("rowLastMessage") : nullptr;
    QQuickItem* badge = item("unreadBadge_" + chatId);
    return rowOf(chatId) && rowOf(chatId)->notificationsCount() == count && last &&
           last->property("text").toString() == text && badge && badge->isVisible();
  };
  ASSERT_TRUE(runEventsUntil([&] { return rowShows(nova, "second words", 2); }))
      << "Nova's row: " << (rowOf(nova) ? rowOf(nova)->lastMessageText.toStdString() : std::string("none"));
  EXPECT_EQ(sectionModule.madeChatContent(nova), nullptr) << "Nova's chat was never opened";
  EXPECT_EQ(sectionModule.madeChatContent(group->id), nullptr) << "the group was never opened";

  click(waitFor("chatRow_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == nova; }));
  chat_content::Module* novas = sectionModule.madeChatContent(nova);
  ASSERT_NE(novas, nullptr);
  const auto shown = [&](const QString& text) {
    const auto row = rowWithText(novas->messagesModule().model(), text);
    QQuickItem* drawn = row ? item("messageText_" + row->id) : nullptr;
    return drawn && drawn->isVisible() && drawn->property("text").toString().contains(text);
  };
  ASSERT_TRUE(runEventsUntil([&] { return shown("first words") && shown("second words"); }));
  ASSERT_TRUE(runEventsUntil([&] { return readAll(nova); }));
  EXPECT_EQ(sectionModule.madeChatContent(group->id), nullptr) << "only the chat opened has its content";

  click(waitFor("chatRow_" + group->id));
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == group->id; }));
  ASSERT_NE(sectionModule.madeChatContent(group->id), nullptr);
  ASSERT_NE(waitFor("membersPanel"), nullptr);
}

// Four messages from Nova in her one-to-one chat: the Messages section's badge says 4
// (a count, not a dot), as her row does; opening her chat reads them and clears both.
TEST_F(OpenChatList, FourMessagesInAOneToOneChatShowFourOnTheMessagesBadge) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  for (int i = 1; i <= 4; ++i) peerWrites("Nova", "note " + std::to_string(i));
  const auto badgeText = [&]() -> QString {
    QQuickItem* badge = item("sectionBadge_" + m_self);
    if (!badge || !badge->isVisible()) return QStringLiteral("(none)");
    for (QQuickItem* child : badge->childItems())
      if (child->isVisible() && !child->property("text").toString().isEmpty()) return child->property("text").toString();
    return QStringLiteral("(dot)");
  };
  ASSERT_TRUE(runEventsUntil([&] { return rowOf(nova) && rowOf(nova)->notificationsCount() == 4; }));
  ASSERT_TRUE(runEventsUntil([&] { return badgeText() == "4"; })) << badgeText().toStdString();
  EXPECT_EQ(item("sectionBadge_" + m_self)->property("count").toInt(), 4);
  shot("messages_badge_four");

  click(waitFor("chatRow_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return readAll(nova); }));
  EXPECT_EQ(badgeText(), "(none)");
}

TEST_F(OpenChatList, TheOpenChatReadsWhatItShowsUnlessInTheBackgroundOrKeptUnread) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  peerWrites("Nova", "hello there");
  ASSERT_TRUE(runEventsUntil([&] { return rowOf(nova) && badgesShown(nova); }));

  // Opened, the chat is read: the badges go and there is nothing left to mark.
  click(waitFor("chatRow_" + nova));
  bridge::MessagesModel* model = modelOf(nova);
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, "hello there"); }));
  ASSERT_TRUE(runEventsUntil([&] { return readAll(nova); }));
  ASSERT_TRUE(runEventsUntil([&] { return !item("markReadButton")->isEnabled(); }));
  shot("open_chat_read");

  // A message into the open chat, at the list's newest end: read at once.
  peerWrites("Nova", "are you there");
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, "are you there"); }));
  ASSERT_TRUE(runEventsUntil([&] { return readAll(nova); }));
  EXPECT_FALSE(item("markReadButton")->isEnabled());
  EXPECT_TRUE(rowWithText(*model, "are you there")->seen);

  // With the window in the background a message stays unread, and is read once the
  // window is back in front.
  activateAnotherWindow();
  ASSERT_TRUE(runEventsUntil([&] { return !m_window->isActive(); }));
  peerWrites("Nova", "while away");
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, "while away") && badgesShown(nova); }));
  // It stays unread because the chat does not read what it shows, which decides at
  // each change whether to mark it read.
  EXPECT_FALSE(item("chatContentView")->property("readsWhatItShows").toBool());
  EXPECT_TRUE(badgesShown(nova));
  EXPECT_TRUE(item("markReadButton")->isEnabled());
  m_other.reset();
  m_window->requestActivate();
  ASSERT_TRUE(runEventsUntil([&] { return m_window->isActive(); }));
  ASSERT_TRUE(runEventsUntil([&] { return readAll(nova); }));

  // "Mark as unread" keeps the chat unread, a new message too ...
  const QString marked = rowWithText(*model, "are you there")->id;
  pickFromMessageMenu(marked, "markUnreadMenuItem");
  ASSERT_TRUE(runEventsUntil([&] { return badgesShown(nova); }));
  peerWrites("Nova", "kept unread");
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, "kept unread"); }));
  // It stays unread because the chat does not read what it shows, which decides at
  // each change whether to mark it read.
  EXPECT_FALSE(item("chatContentView")->property("readsWhatItShows").toBool());
  EXPECT_TRUE(badgesShown(nova));
  EXPECT_TRUE(item("markReadButton")->isEnabled());
  EXPECT_FALSE(rowWithText(*model, "kept unread")->seen);

  // ... until the chat is opened again.
  click(item("chatRow_" + QString::fromStdString(m_echo)));
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == QString::fromStdString(m_echo); }));
  click(waitFor("chatRow_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return readAll(nova); }));
}

TEST_F(OpenChatList, AnAnswerThatComesWhileTheUserReadsOlderMessagesWaitsForTheNewestEnd) {
  const QString echo = QString::fromStdString(m_echo);
  storeEchoHistory(40);
  ASSERT_FALSE(HasFatalFailure());
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return rowsStartingWith(*model, "history ") >= 19 && readAll(echo); }));
  // Up among the older messages, Echo's answer stays unread ...
  QQuickItem* view = item("messagesView");
  QMetaObject::invokeMethod(item("messageList"), "positionViewAtEnd");
  ASSERT_TRUE(runEventsUntil([&] { return !view->property("showsNewest").toBool(); }));
  // Echo writes by itself: a text of the user's own would bring the list down to the newest.
  peerAction({{"do", "peerMessage"}, {"peer", "Echo"}, {"text", "echo: hi"}});
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, "echo: hi") && badgesShown(echo); }));
  // It stays unread because the chat does not read what it shows, which decides at
  // each change whether to mark it read.
  EXPECT_FALSE(item("chatContentView")->property("readsWhatItShows").toBool());
  EXPECT_TRUE(badgesShown(echo));
  EXPECT_FALSE(view->property("showsNewest").toBool());
  // ... until the list is back at the newest message.
  QMetaObject::invokeMethod(item("messageList"), "positionViewAtBeginning");
  ASSERT_TRUE(runEventsUntil([&] { return readAll(echo); }));
}

// A chat of 40 messages opens with the rows that the list shows and no more: two
// lists are kept, and rows made ahead beyond the list's edge would stay in each. Kept out
// of sight for another chat and shown again, it holds the same rows, none beyond the edge.
TEST_F(OpenChatList, AMessageListMakesOnlyTheRowsInSight) {
  // A low window, whose list shows fewer rows than the chat's first page: the window
  // opened again after the history is stored opens low.
  m_windowSize = QSize(1100, 450);
  storeEchoHistory(40);
  ASSERT_FALSE(HasFatalFailure());
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  QQuickItem* list = item("messageList");
  ASSERT_NE(list, nullptr);
  // The rows the list made: each row of the message list's own content.
  const auto madeRows = [&] {
    QList<QQuickItem*> rows;
    for (QQuickItem* row : list->property("contentItem").value<QQuickItem*>()->childItems())
      if (row->objectName().startsWith("messageRow_")) rows.append(row);
    return rows;
  };
  // A row that only touches an edge of the list (a run of rows of one height can end
  // exactly there) counts as at it: the list makes it as it reaches the edge.
  const auto outOfSight = [&] {
    std::string names;
    const QRectF box(0, -0.5, list->width(), list->height() + 1);
    for (QQuickItem* row : madeRows())
      if (row->isVisible() && !row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height())).intersects(box))
        names += (names.empty() ? "" : " ") + row->objectName().toStdString();
    return names;
  };
  // The list made what it makes: no row is still being made (rows beyond the edge are
  // made in the background, after those in sight).
  const auto settled = [&] {
    QQmlIncubationController* incubation = qmlEngine(list)->incubationController();
    return (!incubation || incubation->incubatingObjectCount() == 0) && !list->property("moving").toBool();
  };
  ASSERT_TRUE(runEventsUntil([&] {
    return rowsStartingWith(*model, "history ") >= 19 && list->property("atYEnd").toBool() && madeRows().size() > 3 &&
           settled();
  }));
  // The chat's rows reach beyond the list's edge.
  ASSERT_GT(list->property("contentHeight").toReal(), list->height() + 100);
  EXPECT_EQ(outOfSight(), "") << madeRows().size() << " rows made";

  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  ASSERT_TRUE(m_chat->createOneToOneChat("", nova.toStdString(), ""));
  click(waitFor("chatRow_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == nova && item("messageList") != list; }));
  click(waitFor("chatRow_" + QString::fromStdString(m_echo)));
  ASSERT_TRUE(runEventsUntil([&] { return item("messageList") == list && list->isVisible() && settled(); }));
  EXPECT_EQ(outOfSight(), "") << madeRows().size() << " rows made";
}

// Ten texts to Echo with the peers at speed 0, the window in the background so that no
// answer is read as it comes: an answer can arrive before the reply to its own send,
// and that reply carries the chat as it was before the answer. Whatever the order, the
// row and the section end with the ten answers unread, as the backend counts them.
TEST_F(OpenChatList, TenAnswersThatComeBeforeTheRepliesToTheirSendsAllStayUnread) {
  test_env::set("VELTRIX_STANDIN_SPEED", "0");
  const QString echo = QString::fromStdString(m_echo);
  ASSERT_NE(waitFor("chatRow_" + echo), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return readAll(echo); }));
  activateAnotherWindow();
  ASSERT_TRUE(runEventsUntil([&] { return !m_window->isActive(); }));
  constexpr int kSends = 10;
  int answers = 0, replies = 0, answeredFirst = 0;
  const Uuid answered = m_events->onWithUUID(records::messages::kNewMessageReceived, [&](const Args& args) {
    const auto& received = argsAs<records::messages::MessagesArgs>(args);
    for (const auto& message : received.messages)
      if (received.chatId == m_echo && message.text.starts_with("echo: text ")) ++answers;
  });
  const Uuid sent = m_events->onWithUUID(records::chat::kMessageSendingSuccess, [&](const Args& args) {
    if (argsAs<records::chat::MessageSendingSuccessArgs>(args).chat.id != m_echo) return;
    ++replies;
    if (answers >= replies) ++answeredFirst;
  });
  for (int i = 1; i <= kSends; ++i)
    m_chat->sendChatMessage(m_echo, "text " + std::to_string(i), "", 1, "", {}, {});
  const bool done = runEventsUntil([&] { return answers == kSends && replies == kSends; });
  m_events->disconnect(answered);
  m_events->disconnect(sent);
  ASSERT_TRUE(done) << answers << " answers, " << replies << " replies";
  RecordProperty("answersBeforeTheirReplies", answeredFirst);

  const json stored = [&] {
    for (const json& chat : callPrivateRPC("zephelext_activeChats", json::array()).result)
      if (chat.value("id", std::string()) == m_echo) return chat;
    return json();
  }();
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored.value("unviewedMessagesCount", -1), kSends) << stored.dump();
  const auto badgeText = [&](const QString& objectName) {
    QQuickItem* badge = item(objectName);
    if (!badge || !badge->isVisible() || badge->childItems().isEmpty()) return QString();
    return badge->childItems().front()->property("text").toString();
  };
  ASSERT_EVENTUALLY(rowOf(echo) && rowOf(echo)->notificationsCount() == kSends);
  EXPECT_TRUE(rowOf(echo)->hasUnreadMessages());
  ASSERT_EVENTUALLY_EQ(badgeText("unreadBadge_" + echo), QString::number(kSends));
  // The section's badge counts mentions; it shows that there is something unread, and
  // the sums it is drawn from hold the ten.
  EXPECT_EQ(m_chat->getSectionUnviewedCounts(m_self.toStdString(), false).first, kSends);
  ASSERT_EVENTUALLY(badgesShown(echo));
  shot("ten_answers_unread");
}

TEST_F(OpenChatList, AMessagesRowIsAsTallAsItsTextAndOtherPeoplesMarkupStaysText) {
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  m_chat->sendChatMessage(m_echo, "<b>bold</b> & <a href=\"x\">y</a>", "", 1, "", {}, {});
  const QString answerText = "echo: <b>bold</b> & <a href=\"x\">y</a>";
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, answerText); }));
  typeAndSend("hi");
  // Echo's answer may come before the reply to our send, which brings our own row.
  ASSERT_TRUE(runEventsUntil([&] { return hasText(*model, "echo: hi") && hasText(*model, "hi"); }));
  for (const QString text : {QStringLiteral("hi"), QStringLiteral("echo: hi"), answerText}) {
    const auto row = rowWithText(*model, text);
    ASSERT_NE(row, nullptr) << text.toStdString();
    QQuickItem* shown = waitFor("messageText_" + row->id);
    ASSERT_NE(shown, nullptr) << text.toStdString();
    // One line of text, no empty line under it.
    EXPECT_EQ(shown->property("lineCount").toInt(), 1) << text.toStdString();
    // The peer's markup is shown as the characters they typed.
    const QString drawn = shown->property("text").toString();
    EXPECT_FALSE(drawn.contains("<b>")) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains("<a href=\"x\"")) << drawn.toStdString();
  }
  const auto answer = rowWithText(*model, answerText);
  EXPECT_TRUE(waitFor("messageText_" + answer->id)->property("text").toString().contains("&lt;b&gt;bold&lt;/b&gt;"));
  shot("tight_rows");
}

// The window keeps the message lists of the open chat and of the one opened before it:
// going back to that one finds its list with the rows it had, made once; a chat opened
// further back takes the list shown longest ago, which drops the rows of the chat it
// showed (each kept list holds its rows' items, nearly 2 MB for a window of rows).
TEST_F(OpenChatList, TheListsOfTheOpenChatAndTheOneBeforeItAreKept) {
  const QString echo = QString::fromStdString(m_echo);
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  const QString orion = QString::fromStdString(local_backend::ChatStore::peerKey("Orion"));
  ASSERT_TRUE(m_chat->createOneToOneChat("", nova.toStdString(), ""));
  ASSERT_TRUE(m_chat->createOneToOneChat("", orion.toStdString(), ""));
  // The message lists of the window, kept or shown, by the rows each is bound to.
  const auto lists = [&] {
    QList<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (at->property("lastShown").isValid() && at->property("messagesModel").isValid()) found.append(at);
      for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(m_window->contentItem());
    return found;
  };
  const auto listOf = [&](const QString& chatId) -> QQuickItem* {
    bridge::MessagesModel* model = modelOf(chatId);
    for (QQuickItem* list : lists())
      if (model && list->property("messagesModel").value<QObject*>() == model) return list;
    return nullptr;
  };
  const auto opens = [&](const QString& chatId) {
    click(waitFor("chatRow_" + chatId));
    return runEventsUntil([&] {
      QQuickItem* list = item("messageList");
      return section().activeItem().getId() == chatId && list && list->isVisible() && listOf(chatId) &&
             listOf(chatId)->property("shown").toBool();
    });
  };
  ASSERT_TRUE(opens(echo));
  ASSERT_TRUE(opens(nova));
  QPointer<QQuickItem> echosList = listOf(echo);
  ASSERT_NE(echosList, nullptr) << "the chat opened before keeps its list";
  EXPECT_EQ(lists().size(), 2);

  // Back to Echo: her list, as it was.
  ASSERT_TRUE(opens(echo));
  EXPECT_EQ(listOf(echo), echosList.data());
  QPointer<QQuickItem> novasList = listOf(nova);
  ASSERT_NE(novasList, nullptr);

  // Orion's chat takes the list shown longest ago, Nova's: Echo's stays hers.
  ASSERT_TRUE(opens(orion));
  EXPECT_EQ(listOf(orion), novasList.data());
  EXPECT_EQ(listOf(nova), nullptr) << "a chat opened two chats ago keeps no list";
  EXPECT_EQ(listOf(echo), echosList.data());
  EXPECT_EQ(lists().size(), 2);

  // Nova's chat opens again with the rows it showed.
  ASSERT_TRUE(opens(nova));
  EXPECT_EQ(listOf(nova), echosList.data());
  EXPECT_EQ(listOf(orion), novasList.data());
  const int novasRows = modelOf(nova)->rowCount();
  EXPECT_GT(novasRows, 0);
  ASSERT_TRUE(runEventsUntil([&] { return item("messageList")->property("count").toInt() == novasRows; }));
}

// The window keeps the message lists of chats opened lately for a quick return. A kept
// list is out of the user's way: Tab goes round the shown chat's controls only (and
// reaches the kept list's once its chat is shown again), and a screen reader or the
// pointer finds none of its rows where the window shows.
TEST_F(OpenChatList, AKeptListOfAChatOpenedBeforeTakesNoKeyboardPointerOrScreenReader) {
  const QString answer = sayToEcho("hi").second;
  ASSERT_FALSE(answer.isEmpty());
  // A reaction chip: a control of Echo's list that Tab reaches while the list shows.
  pickFromMessageMenu(answer, "reactMenuItem_❤");
  const QPointer<QQuickItem> chip = waitFor("reaction_" + answer + "_❤");
  ASSERT_NE(chip, nullptr);
  const QString echo = QString::fromStdString(m_echo);
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  ASSERT_TRUE(m_chat->createOneToOneChat("", nova.toStdString(), ""));

  // The message list (a kept one or the shown one) an item lies in, or none.
  const auto listOf = [](QQuickItem* from) -> QQuickItem* {
    for (QQuickItem* up = from; up; up = up->parentItem())
      if (up->property("shown").isValid() && up->property("messagesModel").isValid()) return up;
    return nullptr;
  };
  // What Tab reaches from the composer, one round (the composer again) or 120 presses:
  // each item as it stood when it had the keyboard (a row's control may go meanwhile, as
  // the chat's rows change).
  struct Reached {
    std::string name;
    bool inHiddenList = false;
    bool isChip = false;
  };
  const auto tabRound = [&] {
    std::vector<Reached> reached;
    QQuickItem* composer = item("composerInput");
    composer->forceActiveFocus();
    if (!runEventsUntil([&] { return composer->hasActiveFocus(); })) return reached;
    for (int press = 0; press < 120; ++press) {
      QTest::keyClick(m_window.get(), Qt::Key_Tab);
      QQuickItem* now = m_window->activeFocusItem();
      if (!now || now == composer) break;
      QQuickItem* list = listOf(now);
      reached.push_back({now->objectName().toStdString(), list && !list->property("shown").toBool(), now == chip});
    }
    return reached;
  };
  const auto opens = [&](const QString& chatId) {
    click(waitFor("chatRow_" + chatId));
    return runEventsUntil([&] {
      QQuickItem* list = item("messageList");
      return section().activeItem().getId() == chatId && drawn("composerInput") && list && list->isVisible();
    });
  };

  for (const QString& other : {nova, echo, nova}) {
    ASSERT_TRUE(opens(other)) << other.toStdString();
    const bool echoShown = other == echo;
    ASSERT_TRUE(chip) << "Echo's list is kept, with its rows";
    bool chipReached = false;
    for (const Reached& reached : tabRound()) {
      chipReached = chipReached || reached.isChip;
      EXPECT_FALSE(reached.inHiddenList) << reached.name;
    }
    EXPECT_EQ(chipReached, echoShown);
    // Out of the window or not shown: no click lands on it, no screen reader shows it.
    const QRectF windowBox(0, 0, m_window->width(), m_window->height());
    const bool inWindow = chip->isVisible() && chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height())).intersects(windowBox);
    EXPECT_EQ(inWindow, echoShown);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(chip.data());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(!reader->state().invisible && !reader->state().offscreen, echoShown);
    shot(echoShown ? "kept_list_shown_again" : "kept_list_out_of_sight");
  }
}

}  // namespace
