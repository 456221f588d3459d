// Walks of the Messages section in the whole program's window on the local backend,
// offscreen: a restart reopens the chat last open with its older pages and the
// "New messages" line; a chat not open keeps only its newest messages and pages back to
// the rest once opened; the composer's link preview cards follow the text, the ask
// mode and the user's removals, and go out with the message; the open chat's own
// actions move its details, its row in the list and the section's badge; chats and
// groups start from the short chat keys people share, and a small window keeps the
// open chat readable. Any QML warning or error fails the test.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QResource>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "app/app_controller/app_controller.h"
#include "app/foundation/app_foundation.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/signals/signal_receivers.h"
#include "platform/backend/local/chat_store.h"
#include "services/global/key_conversions.h"
#include "services/global/qml_engine.h"
#include "services/quillet/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/layout_problems.h"
#include "tests/ui/program_window.h"
#include "tests/ui/qml_problems.h"
#include "tests/ui/standin_inbox.h"
#include "tests/support/environment.h"

namespace {

using ui_test::until;

// A model's value of a role given by its name.
QVariant roleValue(const QAbstractItemModel& model, int row, const QByteArray& role) {
  return model.data(model.index(row, 0), model.roleNames().key(role, -1));
}

class ChatWalks : public ui_test::ProgramWindow {
 protected:
  // --- chats ---

  void openChat(const QString& chatId) {
    click(waitFor("chatRow_" + chatId));
    ASSERT_TRUE(until([&] { return shown("composerInput") && activeChatId() == chatId; }));
  }
  QString activeChatId() const {
    QQuickItem* section = item("chatSectionView");
    return section ? section->property("activeId").toString() : QString();
  }

  // The open chat's messages, newest first, as its list shows them.
  QAbstractItemModel* messages() const {
    QQuickItem* list = item("messageList");
    return list ? qobject_cast<QAbstractItemModel*>(list->property("model").value<QObject*>()) : nullptr;
  }
  int rowWithText(const QString& text) const {
    const QAbstractItemModel* model = messages();
    for (int row = 0; model && row < model->rowCount(); ++row)
      if (roleValue(*model, row, "unparsedText").toString() == text) return row;
    return -1;
  }
  QString idOfRow(int row) const { return roleValue(*messages(), row, "id").toString(); }
  int rowsStartingWith(const QString& prefix) const {
    const QAbstractItemModel* model = messages();
    int count = 0;
    for (int row = 0; model && row < model->rowCount(); ++row)
      count += roleValue(*model, row, "unparsedText").toString().startsWith(prefix) ? 1 : 0;
    return count;
  }
  bool hasMessage(const QString& text) const { return rowWithText(text) >= 0; }
  // "Mark as unread" on the open chat's message with that text, as its menu does: the
  // chat on screen keeps it, and what comes after it, unread until opened again.
  void markUnread(const QString& text) {
    QQuickItem* view = item("messagesView");
    QObject* module = view ? view->property("messagesModule").value<QObject*>() : nullptr;
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(hasMessage(text)) << text.toStdString();
    ASSERT_TRUE(QMetaObject::invokeMethod(module, "markMessageAsUnread", Q_ARG(QString, idOfRow(rowWithText(text)))));
  }

  // --- the composer's link previews ---

  QObject* inputArea() const {
    QQuickItem* view = item("inputAreaView");
    return view ? view->property("inputArea").value<QObject*>() : nullptr;
  }
  // A model the input area hands QML.
  QAbstractItemModel* inputModel(const char* name) const {
    QObject* area = inputArea();
    return area ? qobject_cast<QAbstractItemModel*>(area->property(name).value<QObject*>()) : nullptr;
  }
  // The URLs of the composer's preview cards, in their order; a removed card is kept
  // as an immutable row, which shows nothing.
  QStringList cardUrls() const {
    QStringList urls;
    const QAbstractItemModel* model = inputModel("linkPreviewModel");
    for (int row = 0; model && row < model->rowCount(); ++row)
      if (!roleValue(*model, row, "immutable").toBool()) urls << roleValue(*model, row, "url").toString();
    return urls;
  }
  bool cardsUnfurled() const {
    const QAbstractItemModel* model = inputModel("linkPreviewModel");
    for (int row = 0; model && row < model->rowCount(); ++row)
      if (!roleValue(*model, row, "immutable").toBool() && !roleValue(*model, row, "unfurled").toBool()) return false;
    return true;
  }
  // The cards drawn in the window, left to right.
  QList<QQuickItem*> drawnCards() const {
    QList<QQuickItem*> drawn;
    QQuickItem* list = item("linkPreviewList");
    if (list && list->isVisible()) collectCards(list, drawn);
    std::sort(drawn.begin(), drawn.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    return drawn;
  }
  static void collectCards(QQuickItem* from, QList<QQuickItem*>& into) {
    for (QQuickItem* child : from->childItems()) {
      if (child->objectName() == "linkPreviewCard") {
        if (child->isVisible()) into << child;
      } else {
        collectCards(child, into);
      }
    }
  }
  // Counts the unfurling plans the composer takes in: each one sets, among the rest,
  // whether to ask about previews, which announces itself also when it stays the same.
  std::unique_ptr<QSignalSpy> plansTaken() const {
    return std::make_unique<QSignalSpy>(inputArea(), SIGNAL(askToEnableLinkPreviewChanged()));
  }
  // Types into the composer without sending.
  void compose(const QString& text) {
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    composer->forceActiveFocus();
    composer->setProperty("text", text);
  }
  // Enter in the composer, wherever the focus was, once it takes it.
  void sendComposed() {
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    ASSERT_TRUE(until([&] { return composerIdle(); }));
    composer->forceActiveFocus();
    QTest::keyClick(window(), Qt::Key_Return);
  }

  // A peer's action, as the backend's inbox takes it (it polls the folder).
  void peerDoes(const QJsonObject& action) {
    ASSERT_TRUE(ui_test::dropInboxAction((m_data.path() + "/data/standin/inbox").toStdString(),
                                         std::to_string(++m_inboxFiles), QJsonDocument(action).toJson().toStdString()));
  }
  void peerWrites(const char* name, const QString& text) {
    peerDoes(QJsonObject{{"do", "peerMessage"}, {"peer", name}, {"text", text}});
  }

  // The rows of a kept message list, shown or not, whose chat holds a message with that
  // text; null when no list holds it.
  const QAbstractItemModel* keptListWith(const QString& text) const {
    const QAbstractItemModel* found = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (found) return;
      if (at->property("lastShown").isValid()) {
        const auto* model = qobject_cast<const QAbstractItemModel*>(at->property("messagesModel").value<QObject*>());
        for (int row = 0; model && row < model->rowCount(); ++row)
          if (roleValue(*model, row, "unparsedText").toString() == text) found = model;
        if (found) return;
      }
      for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(window()->contentItem());
    return found;
  }
  static int rowsOfModelStartingWith(const QAbstractItemModel& model, const QString& prefix) {
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row)
      count += roleValue(model, row, "unparsedText").toString().startsWith(prefix) ? 1 : 0;
    return count;
  }

  int m_inboxFiles = 0;
};

// --- a restart ---

TEST_F(ChatWalks, ARestartReopensTheLastChatWithItsOlderPagesAndTheNewMessagesLine) {
  start();
  createProfile();
  startChatWithEcho();
  // Echo keeps 45 older messages; then two answers of Echo, which the user marks unread
  // (the chat on screen would read them).
  send("/history 45");
  ASSERT_TRUE(until([&] { return hasMessage("history 45"); }));
  // The first of them answers a text sent with its link's preview.
  const QString linked = "see https://kept.example/page";
  compose(linked);
  // Asked first (a new profile asks each time), the user says yes for this message.
  click(waitFor("showPreviewsOnceButton"));
  ASSERT_TRUE(until([&] { return cardUrls().size() == 1 && cardsUnfurled(); }));
  sendComposed();
  ASSERT_TRUE(until([&] { return hasMessage("echo: " + linked); }));
  send("there");
  ASSERT_TRUE(until([&] { return hasMessage("echo: there"); }));
  markUnread("echo: " + linked);
  ASSERT_TRUE(until([&] { return shown("unreadBadge_" + echo()); }));
  // Nova writes last: her chat tops the list, while Echo's stays open.
  peerWrites("Nova", "meanwhile");
  ASSERT_TRUE(until([&] { return shown("chatRow_" + peer("Nova")); }, 15000));
  ASSERT_EQ(activeChatId(), echo());
  stop();

  start();
  logIn();
  // The chat last open is open again, its newest page shown.
  ASSERT_TRUE(until([&] { return activeChatId() == echo() && messages() && hasMessage("echo: there"); }));
  ASSERT_NE(waitFor("composerInput"), nullptr);
  EXPECT_EQ(item("activeChatName")->property("text").toString().toStdString(), "Echo");
  QQuickItem* novaRow = waitFor("chatRow_" + peer("Nova"));
  ASSERT_NE(novaRow, nullptr);
  EXPECT_LT(novaRow->y(), item("chatRow_" + echo())->y());
  ASSERT_TRUE(until([&] { return shown("newMessagesMarker"); }));
  const int shownFirst = rowsStartingWith("history ");
  EXPECT_GT(shownFirst, 0);
  EXPECT_LT(shownFirst, 45);

  // The line sits right above the first answer not seen: below the user's text.
  const QString firstUnseen = idOfRow(rowWithText("echo: " + linked));
  const QString lastSeen = idOfRow(rowWithText(linked));
  QQuickItem* marker = waitFor("newMessagesMarker");
  QQuickItem* unseenRow = waitFor("messageRow_" + firstUnseen);
  QQuickItem* seenRow = waitFor("messageRow_" + lastSeen);
  ASSERT_TRUE(marker && unseenRow && seenRow);
  const qreal markerY = marker->mapToScene(QPointF(0, 0)).y();
  EXPECT_LT(markerY, unseenRow->mapToScene(QPointF(0, 0)).y());
  EXPECT_GT(markerY, seenRow->mapToScene(QPointF(0, 0)).y());
  // The user's texts went out before the restart and say so still.
  QQuickItem* mark = waitFor("deliveryMark_" + lastSeen);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->property("label").toString().toStdString(), "Delivered");
  // Its preview came back with it.
  QQuickItem* kept = waitFor("messageLinkPreviews_" + lastSeen);
  ASSERT_NE(kept, nullptr);
  QList<QQuickItem*> keptCards;
  collectCards(kept, keptCards);
  ASSERT_EQ(keptCards.size(), 1);
  EXPECT_EQ(keptCards.front()->property("url").toString().toStdString(), "https://kept.example/page");
  shot("restart_marker");

  // Scrolled to the top, the list brings the older pages, down to the oldest.
  QQuickItem* list = item("messageList");
  for (int scroll = 0; scroll < 5 && !hasMessage("history 1"); ++scroll) {
    const int before = rowsStartingWith("history ");
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(until([&] { return rowsStartingWith("history ") > before; })) << "scroll " << scroll;
  }
  EXPECT_EQ(rowsStartingWith("history "), 45);
  // The line stays above the unseen answers.
  ASSERT_NE(waitFor("messageRow_" + firstUnseen), nullptr);
  shot("restart_oldest");
}

// A chat not open keeps only its newest messages; opened, it pages back to the rest.
TEST_F(ChatWalks, AChatNotOpenKeepsItsNewestMessagesAndItsListBringsBackTheRest) {
  start();
  createProfile();
  startChatWithEcho();
  const QString nova = peer("Nova");
  peerWrites("Nova", "from Nova");
  ASSERT_TRUE(until([&] { return shown("chatRow_" + nova); }, 15000));
  // Nova's chat is opened once, so the window keeps its list, and left again.
  openChat(nova);
  ASSERT_TRUE(until([&] { return hasMessage("from Nova"); }));
  openChat(echo());

  // 150 older messages of Nova's come while her chat is not open: the list keeps the
  // newest 100 of the chat, her message and "history 150" down to "history 52".
  peerDoes(QJsonObject{{"do", "history"}, {"peer", "Nova"}, {"count", 150}});
  ASSERT_TRUE(until([&] {
    const QAbstractItemModel* kept = keptListWith("from Nova");
    return kept && rowsOfModelStartingWith(*kept, "history ") > 0;
  }, 15000));
  const QAbstractItemModel* kept = keptListWith("from Nova");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(rowsOfModelStartingWith(*kept, "history "), 99);
  EXPECT_EQ(rowsOfModelStartingWith(*kept, "history 150"), 1);
  EXPECT_EQ(rowsOfModelStartingWith(*kept, "history 52"), 1);
  EXPECT_EQ(rowsOfModelStartingWith(*kept, "history 51"), 0);
  ASSERT_EQ(activeChatId(), echo());

  // Opened again, her chat shows what it kept, and scrolled to the top the list brings
  // the dropped messages back from the backend, down to the oldest.
  openChat(nova);
  ASSERT_TRUE(until([&] { return hasMessage("history 52"); }));
  QQuickItem* list = item("messageList");
  ASSERT_NE(list, nullptr);
  for (int scroll = 0; scroll < 10 && !hasMessage("history 1"); ++scroll) {
    const int before = rowsStartingWith("history ");
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(until([&] { return rowsStartingWith("history ") > before; })) << "scroll " << scroll;
  }
  EXPECT_EQ(rowsStartingWith("history "), 150);
  EXPECT_TRUE(hasMessage("from Nova"));
}

// --- link previews ---

// The program's web host for one test, as a deployment sets it.
class WebHost {
 public:
  explicit WebHost(const char* host) { test_env::set("VELTRIX_WEB_HOST", host); }
  ~WebHost() { test_env::clear("VELTRIX_WEB_HOST"); }
};

TEST_F(ChatWalks, SevenLinksGiveFiveCardsARemovedCardStaysAwayAndThePreviewsGoWithTheMessage) {
  const WebHost host("chat.example");
  start();
  createProfile();
  startChatWithEcho();

  // Seven links of other sites, with a link to one of the program's own messages among
  // them, which gets no card and takes no place of one.
  QStringList links;
  for (int n = 1; n <= 7; ++n) links << QString("https://site%1.example/page").arg(n);
  // The first a long one, longer than its card.
  links[0] = "https://site1.example/reading/list/of/the/week/with/a/rather/long/path";
  const QString own = "https://chat.example/m/abc";
  QString text = QString("look %1 %2 %3 and %4 %5 %6 %7 %8").arg(links[0], links[1], own, links[2], links[3], links[4], links[5], links[6]);
  compose(text);
  // A new profile asks each time: nothing is fetched until the user says yes.
  ASSERT_NE(waitFor("askLinkPreviewBanner"), nullptr);
  EXPECT_TRUE(cardUrls().isEmpty());
  click(waitFor("showPreviewsOnceButton"));
  ASSERT_TRUE(until([&] { return cardUrls().size() == 5 && cardsUnfurled(); })) << cardUrls().join(' ').toStdString();
  EXPECT_EQ(cardUrls(), links.mid(0, 5));
  ASSERT_TRUE(until([&] { return !drawnCards().isEmpty(); }));
  shot("previews_five");
  EXPECT_EQ(drawnCards().front()->property("url").toString(), links[0]);
  EXPECT_EQ(drawnCards().front()->property("title").toString().toStdString(), "site1.example");
  // At 1024x720 the cards stand whole, the long link cut at its end.
  window()->resize(1024, 720);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 1024) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), drawnCards().front()));
  shot("previews_five_1024");
  EXPECT_EQ(ui_test::layoutProblems(drawnCards().front(), QRectF(0, 0, 1024, 720)).join('\n').toStdString(), "");
  // Every link of the text is known to the composer, its own link too.
  ASSERT_NE(inputModel("urlsModel"), nullptr);
  EXPECT_EQ(inputModel("urlsModel")->rowCount(), 8);
  EXPECT_FALSE(shown("askLinkPreviewBanner"));

  // The second card removed stays away while the text changes around it.
  ASSERT_GE(drawnCards().size(), 2);
  click(ui_test::findItem(drawnCards().at(1), "removeLinkPreviewButton"));
  ASSERT_TRUE(until([&] { return cardUrls().size() == 4; }));
  // The window drops the removed card's delegate after the model has dropped its row.
  EXPECT_TRUE(until([&] {
    const QList<QQuickItem*> cards = drawnCards();
    return cards.size() == 4 && cards.at(1)->property("url").toString() != links[1];
  })) << "the removed card is still drawn second";
  text += " more";
  const auto plans = plansTaken();
  compose(text);
  ASSERT_TRUE(until([&] { return plans->count() > 0; })) << "the changed text's plan never came";
  EXPECT_EQ(cardUrls(), QStringList({links[0], links[2], links[3], links[4]}));

  // Sent: the four previews go with the message, and the composer is clear of them.
  sendComposed();
  ASSERT_TRUE(until([&] { return hasMessage(text); }));
  ASSERT_TRUE(until([&] { return cardUrls().isEmpty() && !shown("linkPreviewList"); }));
  const auto* previews =
      qobject_cast<QAbstractItemModel*>(roleValue(*messages(), rowWithText(text), "linkPreviewModel").value<QObject*>());
  ASSERT_NE(previews, nullptr);
  QStringList sentUrls;
  for (int row = 0; row < previews->rowCount(); ++row) sentUrls << roleValue(*previews, row, "url").toString();
  EXPECT_EQ(sentUrls, QStringList({links[0], links[2], links[3], links[4]}));
  // The message's row shows them as cards, once its delegates are made; the row is
  // found again at each look, as the list may make it anew.
  const QString rowCardsName = "messageLinkPreviews_" + idOfRow(rowWithText(text));
  ASSERT_NE(waitFor(rowCardsName), nullptr);
  qsizetype cardsOnRow = 0;
  EXPECT_TRUE(until([&] {
    QList<QQuickItem*> onRow;
    if (QQuickItem* rowCards = item(rowCardsName)) collectCards(rowCards, onRow);
    cardsOnRow = onRow.size();
    return cardsOnRow == 4;
  })) << cardsOnRow << " cards on the row";
  shot("previews_sent");
}

TEST_F(ChatWalks, PlainHttpLinksAskFirstAndTheAnswerGivesTheirCards) {
  start();
  createProfile();
  startChatWithEcho();
  // Plain http links need the user's consent: the composer asks and shows no card.
  const QString text = "see http://plain1.example/a and http://plain2.example/b";
  compose(text);
  // The plan that raises the question sets the cards in the same step: none.
  QQuickItem* ask = waitFor("askLinkPreviewBanner");
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(cardUrls().isEmpty());
  shot("previews_ask");
  // "This message": the cards come, and the question goes.
  click(waitFor("showPreviewsOnceButton"));
  ASSERT_TRUE(until([&] { return cardUrls().size() == 2 && cardsUnfurled(); })) << cardUrls().join(' ').toStdString();
  EXPECT_FALSE(shown("askLinkPreviewBanner"));
  // Sent, the next text asks again: the consent was for that message only.
  sendComposed();
  ASSERT_TRUE(until([&] { return hasMessage(text); }));
  compose("and http://plain3.example/c");
  EXPECT_NE(waitFor("askLinkPreviewBanner"), nullptr);
  EXPECT_TRUE(cardUrls().isEmpty());
  // "Not now" drops the question, and no card comes.
  // Its answer asks for nothing to be unfurled, so no card can come after it.
  click(waitFor("hidePreviewsButton"));
  ASSERT_TRUE(until([&] { return !shown("askLinkPreviewBanner"); }));
  EXPECT_TRUE(cardUrls().isEmpty());
  sendComposed();
  ASSERT_TRUE(until([&] { return hasMessage("and http://plain3.example/c"); }));

  // "Always": the cards come, and later texts get theirs without a question.
  compose("then http://plain4.example/d");
  click(waitFor("showPreviewsAlwaysButton"));
  ASSERT_TRUE(until([&] { return cardUrls() == QStringList({"http://plain4.example/d"}) && cardsUnfurled(); }));
  EXPECT_FALSE(shown("askLinkPreviewBanner"));
  sendComposed();
  ASSERT_TRUE(until([&] { return hasMessage("then http://plain4.example/d"); }));
  compose("last http://plain5.example/e");
  ASSERT_TRUE(until([&] { return cardUrls() == QStringList({"http://plain5.example/e"}) && cardsUnfurled(); }));
  EXPECT_FALSE(shown("askLinkPreviewBanner"));

  // The choice is the profile's: after a restart such links still get their cards.
  stop();
  start();
  logIn();
  ASSERT_TRUE(until([&] { return activeChatId() == echo() && shown("composerInput"); }));
  compose("again http://plain6.example/f");
  ASSERT_TRUE(until([&] { return cardUrls() == QStringList({"http://plain6.example/f"}) && cardsUnfurled(); }));
  EXPECT_FALSE(shown("askLinkPreviewBanner"));
}

// --- the open chat's actions ---

TEST_F(ChatWalks, TheOpenChatsActionsMoveItsDetailsItsRowAndTheSectionBadge) {
  start();
  createProfile();
  startChatWithEcho();
  const QString nova = peer("Nova");
  const QString sectionBadge = "sectionBadge_" + m_self;
  const QString rowBadge = "unreadBadge_" + nova;
  peerWrites("Nova", "hello there");
  ASSERT_TRUE(until([&] { return shown(rowBadge); }));
  EXPECT_TRUE(shown(sectionBadge));
  openChat(nova);
  QPointer<QObject> details = item("chatContentView")->property("details").value<QObject*>();
  ASSERT_FALSE(details.isNull());
  // On screen the chat is read at once; marked unread, it stays so.
  ASSERT_TRUE(until([&] { return !details->property("hasUnreadMessages").toBool() && !shown(rowBadge); }));
  EXPECT_TRUE(until([&] { return !shown(sectionBadge); }));
  markUnread("hello there");
  ASSERT_TRUE(until([&] { return details->property("hasUnreadMessages").toBool() && shown(rowBadge); }));
  EXPECT_TRUE(until([&] { return shown(sectionBadge); }));
  const auto lastMessageOfRow = [&] {
    QQuickItem* row = item("chatRow_" + nova);
    QQuickItem* text = row ? ui_test::findItem(row, "rowLastMessage") : nullptr;
    return text ? text->property("text").toString() : QString("(no row)");
  };
  EXPECT_EQ(lastMessageOfRow().toStdString(), "hello there");
  // Nova wrote first: her row and her chat carry her name.
  EXPECT_EQ(ui_test::findItem(item("chatRow_" + nova), "rowName")->property("text").toString().toStdString(), "Nova");
  EXPECT_EQ(item("activeChatName")->property("text").toString().toStdString(), "Nova");
  shot("actions_unread");

  // Muted: the chat's unread messages no longer count for the section; its row says
  // it is muted.
  click(waitFor("muteButton"));
  ASSERT_TRUE(until([&] { return details->property("muted").toBool(); }));
  EXPECT_TRUE(until([&] { return shown("mutedMark_" + nova) && shown("activeChatMuted"); }));
  EXPECT_TRUE(until([&] { return !shown(sectionBadge); }));
  EXPECT_EQ(item("muteButton")->property("text").toString().toStdString(), "Unmute");
  shot("actions_muted");
  click(item("muteButton"));
  ASSERT_TRUE(until([&] { return !details->property("muted").toBool(); }));
  EXPECT_TRUE(until([&] { return !shown("mutedMark_" + nova) && shown(rowBadge) && shown(sectionBadge); }));

  // Read: every badge goes, and there is nothing left to mark.
  click(waitFor("markReadButton"));
  ASSERT_TRUE(until([&] { return !details->property("hasUnreadMessages").toBool(); }));
  EXPECT_TRUE(until([&] { return !shown(rowBadge) && !shown(sectionBadge); }));
  EXPECT_FALSE(item("markReadButton")->isEnabled());

  // Cleared: the messages, the row's last message and its unread count go.
  peerWrites("Nova", "again");
  ASSERT_TRUE(until([&] { return hasMessage("again") && shown(rowBadge); }, 15000));
  // It asks first (from the header's menu): Escape gives up and keeps every message, and
  // the keyboard goes back to the menu's button.
  pickFromChatMenu("clearHistoryButton");
  ASSERT_TRUE(until([&] { return shown("confirmClearHistory") && item("confirmClearHistory")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !shown("confirmClearHistory") && item("chatMenuButton")->hasActiveFocus(); }));
  EXPECT_TRUE(hasMessage("again"));
  pickFromChatMenu("clearHistoryButton");
  ASSERT_TRUE(until([&] { return shown("confirmClearHistory") && item("confirmClearHistory")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return !hasMessage("again") && !hasMessage("hello there"); }));
  EXPECT_TRUE(until([&] { return lastMessageOfRow().isEmpty(); })) << lastMessageOfRow().toStdString();
  EXPECT_TRUE(until([&] { return !shown(rowBadge) && !shown(sectionBadge); }));
  EXPECT_FALSE(details->property("hasUnreadMessages").toBool());
  shot("actions_cleared");

  // Blocked from the row's menu: the chat closes and leaves the list, and the list's first
  // chat (Echo's) opens in its place.
  click(waitFor("rowMenuButton_" + nova));
  QObject* menu = window()->findChild<QObject*>("chatRowMenu");
  ASSERT_NE(menu, nullptr);
  // The click waits until the opening menu's entries keep their places.
  ASSERT_TRUE(until([&] { return menu->property("opened").toBool(); }));
  click(waitFor("blockContact"));
  ASSERT_TRUE(until([&] { return item("chatRow_" + nova) == nullptr && activeChatId() == echo(); }));
  EXPECT_TRUE(details.isNull());
  // Opened again by the chat key, the chat says it is blocked, and unblocks.
  click(waitFor("startChatButton"));
  typeInto("chatKeyField", nova);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return activeChatId() == nova && shown("chatContentView"); }));
  details = item("chatContentView")->property("details").value<QObject*>();
  ASSERT_FALSE(details.isNull());
  EXPECT_TRUE(details->property("blocked").toBool());
  QQuickItem* unblock = waitFor("unblockButton");
  ASSERT_NE(unblock, nullptr);
  shot("actions_blocked");
  click(unblock);
  ASSERT_TRUE(until([&] { return !details->property("blocked").toBool(); }));
  EXPECT_TRUE(until([&] { return !shown("unblockButton"); }));
  EXPECT_TRUE(item("unblockError")->property("text").toString().isEmpty());
  EXPECT_NE(item("chatRow_" + nova), nullptr);

  // Left with an unread message: the row and the section's badge go, the first chat opens,
  // and Nova's next message brings the chat back with its badge.
  peerWrites("Nova", "still there?");
  ASSERT_TRUE(until([&] { return hasMessage("still there?"); }, 15000));
  markUnread("still there?");
  ASSERT_TRUE(until([&] { return shown(rowBadge) && shown(sectionBadge); }));
  pickFromChatMenu("leaveButton");
  ASSERT_TRUE(until([&] { return item("chatRow_" + nova) == nullptr; }));
  EXPECT_TRUE(until([&] { return activeChatId() == echo(); }));
  EXPECT_TRUE(until([&] { return !shown(sectionBadge); }));
  peerWrites("Nova", "are you there");
  ASSERT_TRUE(until([&] { return shown(rowBadge) && shown(sectionBadge); }, 15000));
  shot("actions_back");
}

// --- chats started by the chat keys people share ---

TEST_F(ChatWalks, AChatStartsFromTheShortChatKeyAndItsComposerTakesTheKeyboard) {
  start();
  createProfile();
  // A text that is no chat key keeps the dialog open and says so.
  click(waitFor("startChatButton"));
  typeInto("chatKeyField", "not a key");
  QTest::keyClick(window(), Qt::Key_Return);
  QQuickItem* error = waitFor("chatKeyError");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->property("text").toString(), QStringLiteral("This is not a chat key."));
  EXPECT_TRUE(shown("chatKeyField"));
  EXPECT_TRUE(activeChatId().isEmpty());

  // Echo's short key, as the program logs it and people pass it on: the chat with
  // Echo opens, and what the user types next goes into its composer.
  const QString shortKey = QString::fromStdString(global::toCompressedPk(echo().toStdString()));
  ASSERT_TRUE(shortKey.startsWith("zQ3sh")) << shortKey.toStdString();
  typeInto("chatKeyField", shortKey);
  EXPECT_TRUE(until([&] { return !shown("chatKeyError"); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return activeChatId() == echo() && shown("composerInput"); }));
  QQuickItem* composer = item("composerInput");
  ASSERT_TRUE(until([&] { return composer->hasActiveFocus(); }));
  for (const char c : std::string("hi")) QTest::keyClick(window(), c);
  EXPECT_EQ(composer->property("text").toString(), QStringLiteral("hi"));
}

TEST_F(ChatWalks, AGroupTakesShortKeysAndASmallWindowKeepsItsChatReadable) {
  start();
  createProfile();
  // The smallest window the program is made for.
  window()->resize(1024, 720);
  click(waitFor("newGroupButton"));
  typeInto("groupNameField", "Crew");
  const QString shortKey = QString::fromStdString(global::toCompressedPk(echo().toStdString()));
  typeInto("groupMembersField", shortKey);
  // Tab leaves the members field for "Create group" instead of typing a tab; Enter
  // there makes the group.
  QTest::keyClick(window(), Qt::Key_Tab);
  QQuickItem* create = item("createGroupChat");
  ASSERT_NE(create, nullptr);
  ASSERT_TRUE(until([&] { return create->hasActiveFocus(); }));
  EXPECT_EQ(item("groupMembersField")->property("text").toString(), shortKey);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return shown("groupSettingsButton") && shown("composerInput"); }));
  QQuickItem* members = waitFor("membersList");
  ASSERT_NE(members, nullptr);
  EXPECT_TRUE(until([&] { return members->property("count").toInt() == 2; }));

  // Beside the chat list and the members, the chat keeps a composer wide enough to
  // write in, and its header's buttons take no more than two lines.
  ASSERT_TRUE(until([&] { return window()->width() == 1024; }));
  ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), item("composerInput")));
  EXPECT_TRUE(shown("membersPane"));
  EXPECT_GE(item("composerInput")->width(), 170.0);
  EXPECT_LE(item("chatHeader")->height(), 2 * item("muteButton")->height() + 3 * 12.0);
  shot("group_small_window");

  // Leaving the group asks first; Escape stays in it, the question's Leave leaves it.
  const QString group = activeChatId();
  pickFromChatMenu("leaveButton");
  ASSERT_TRUE(until([&] { return shown("confirmLeaveGroup") && item("confirmLeaveGroup")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !shown("confirmLeaveGroup") && item("chatMenuButton")->hasActiveFocus(); }));
  EXPECT_EQ(activeChatId(), group);
  pickFromChatMenu("leaveButton");
  ASSERT_TRUE(until([&] { return shown("confirmLeaveGroup") && item("confirmLeaveGroup")->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return item("chatRow_" + group) == nullptr; }));
}

// A text longer than a peer accepts: the composer counts it and keeps Send disabled,
// Enter sends nothing, and a send that reaches the backend anyway comes back with the
// backend's refusal, which the composer shows.
TEST_F(ChatWalks, ATextAboveTheBoundIsCountedNotSentAndTheBackendsRefusalIsShown) {
  start();
  createProfile();
  startChatWithEcho();
  QQuickItem* area = waitFor("inputAreaView");
  ASSERT_NE(area, nullptr);
  const int bound = area->property("maxTextLength").toInt();
  ASSERT_EQ(bound, 10000);
  QQuickItem* sendButton = waitFor("sendButton");
  ASSERT_NE(sendButton, nullptr);

  compose(QString(bound, 'a'));
  EXPECT_TRUE(until([&] { return sendButton->isEnabled(); }));
  EXPECT_FALSE(shown("composerLengthCounter"));

  compose(QString(bound, 'a') + "b");
  ASSERT_TRUE(until([&] { return shown("composerLengthCounter") && !sendButton->isEnabled(); }));
  EXPECT_EQ(item("composerLengthCounter")->property("text").toString(),
            QStringLiteral("10001 / 10000 characters: too long to send"));
  sendComposed();
  EXPECT_EQ(item("composerInput")->property("text").toString().size(), bound + 1);
  EXPECT_FALSE(area->property("busy").toBool());

  // The input area's send, as a composer without the bound would call it.
  QObject* inputArea = area->property("inputArea").value<QObject*>();
  ASSERT_NE(inputArea, nullptr);
  bool started = false;
  ASSERT_TRUE(QMetaObject::invokeMethod(inputArea, "sendMessage", Q_RETURN_ARG(bool, started),
                                        Q_ARG(QString, QString(bound + 1, 'c')), Q_ARG(QString, QString()),
                                        Q_ARG(qlonglong, 1)));
  EXPECT_TRUE(started);
  ASSERT_TRUE(until([&] { return shown("sendErrorText") && composerIdle(); }));
  EXPECT_TRUE(item("sendErrorText")->property("text").toString().contains("the text is longer than 10000 characters"))
      << item("sendErrorText")->property("text").toString().toStdString();

  // A text within the bound goes out and the error goes away.
  send("short again");
  EXPECT_TRUE(until([&] { return !shown("sendErrorText"); }));
}

// A long text grows the composer's field with its lines up to its highest and then
// scrolls inside it, the caret in view at the text's end: the field stays in its row
// and the window, and the Send button keeps its place; an empty field is one line again.
// Typed lines, long prose and one unbroken word of many characters alike.
TEST_F(ChatWalks, ALongTextGrowsTheComposerUpToItsHeightThenScrollsInsideIt) {
  start();
  createProfile();
  startChatWithEcho();
  QQuickItem* area = waitFor("inputAreaView");
  QQuickItem* field = waitFor("composerField");
  QQuickItem* composer = waitFor("composerInput");
  QQuickItem* sendButton = waitFor("sendButton");
  ASSERT_TRUE(area && field && composer && sendButton);
  const auto sceneRect = [](QQuickItem* at) { return at->mapRectToScene(QRectF(0, 0, at->width(), at->height())); };
  const auto place = [&](QQuickItem* at) {
    const QRectF r = sceneRect(at);
    return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
  };
  QStringList lines;
  for (int i = 1; i <= 30; ++i) lines << QStringLiteral("line %1").arg(i);
  QString prose;
  for (int i = 0; i < 60; ++i) prose += QStringLiteral("A sentence that goes on and on in the composer. ");
  const struct {
    const char* name;
    QString text;
  } cases[] = {{"lines", lines.join('\n')}, {"prose", prose}, {"word", QString(3000, 'a')}, {"typed", QString()}};
  for (const QSize size : {QSize(1024, 720), QSize(800, 600), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    window()->resize(size);
    ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - size.width()) < 1; }));
    compose("");
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), area));
    const qreal oneLine = field->height();
    const std::string sendPlace = place(sendButton);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      if (std::string(c.name) == "typed") {
        compose("");
        for (int line = 0; line < 14; ++line) {
          for (const QChar key : QStringLiteral("typed line %1").arg(line)) QTest::keyClick(window(), key.toLatin1());
          QTest::keyClick(window(), Qt::Key_Return, Qt::ShiftModifier);
        }
      } else {
        compose(c.text);
        composer->setProperty("cursorPosition", c.text.size());
      }
      ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), area));
      shot(("composer_long_" + std::string(c.name) + "_" + std::to_string(size.width())).c_str());
      EXPECT_GT(field->height(), oneLine) << "the field does not grow";
      EXPECT_LE(field->height(), 160.0) << "the field grows past its highest";
      EXPECT_GT(composer->height(), field->height()) << "the text does not scroll inside the field";
      const QRectF shown = sceneRect(field);
      EXPECT_TRUE(sceneRect(area).contains(shown)) << "the field stands past its row: " << place(field)
                                                   << " in " << place(area);
      EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(shown)) << place(field);
      EXPECT_LE(composer->width(), field->width() + 0.5) << "the text runs past the field's side";
      EXPECT_EQ(ui_test::layoutProblems(area, QRectF(QPointF(0, 0), QSizeF(size))).join('\n').toStdString(), "");
      EXPECT_EQ(place(sendButton), sendPlace) << "Send moved";
      // The caret, at the text's end, shows inside the field.
      const QRectF caret = composer->mapRectToScene(composer->property("cursorRectangle").toRectF());
      EXPECT_TRUE(shown.adjusted(-1, -1, 1, 1).contains(caret.center())) << "the caret at " << caret.y()
                                                                         << " out of the field " << place(field);
    }
    compose("");
    EXPECT_TRUE(until([&] { return qAbs(field->height() - oneLine) < 0.5; })) << field->height();
  }
  // A text written in a wide window and kept while the window is made smaller wraps
  // anew inside the same highest field.
  compose(prose);
  composer->setProperty("cursorPosition", prose.size());
  window()->resize(800, 600);
  ASSERT_TRUE(until([&] { return item("mainView") && qAbs(item("mainView")->width() - 800) < 1; }));
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), area));
  EXPECT_LE(field->height(), 160.0);
  EXPECT_TRUE(sceneRect(area).contains(sceneRect(field))) << place(field) << " in " << place(area);
  EXPECT_EQ(ui_test::layoutProblems(area, QRectF(0, 0, 800, 600)).join('\n').toStdString(), "");
}

// Nothing typed is lost: a click on a chat's row gives that chat's composer the keyboard,
// so what the user types next goes into it; and Enter pressed again and again while the
// sends are still going out sends each text once, in the order typed.
TEST_F(ChatWalks, AClickedChatTakesTheTypingAndFastEntersSendEachTextOnceInOrder) {
  start();
  createProfile();
  startChatWithEcho();
  peerWrites("Nova", "hello from nova");
  const QString nova = peer("Nova");
  QQuickItem* novaRow = waitFor("chatRow_" + nova, 30000);
  ASSERT_NE(novaRow, nullptr);
  click(novaRow);
  ASSERT_TRUE(until([&] { return activeChatId() == nova && shown("composerInput"); }));
  QQuickItem* composer = item("composerInput");
  ASSERT_TRUE(until([&] { return composer->hasActiveFocus(); }));
  for (const char c : std::string("hi nova")) QTest::keyClick(window(), c);
  EXPECT_EQ(composer->property("text").toString(), QStringLiteral("hi nova"));
  composer->setProperty("text", QString());

  // Back to Echo by its row, and twenty texts sent as fast as keys go.
  click(waitFor("chatRow_" + echo()));
  ASSERT_TRUE(until([&] { return activeChatId() == echo() && shown("composerInput"); }));
  composer = item("composerInput");
  ASSERT_TRUE(until([&] { return composer->hasActiveFocus(); }));
  for (int n = 1; n <= 20; ++n) {
    for (const char c : "Bulk message " + std::to_string(n)) QTest::keyClick(window(), c);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_EQ(composer->property("text").toString(), QString()) << n;
  }
  ASSERT_TRUE(until([&] { return rowsStartingWith("Bulk message ") == 20 && composerIdle(); }, 30000))
      << rowsStartingWith("Bulk message ");
  // Newest first: each text stands once, above the one sent before it.
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(hasMessage(QString("Bulk message %1").arg(n))) << n;
  for (int n = 2; n <= 20; ++n)
    EXPECT_LT(rowWithText(QString("Bulk message %1").arg(n)), rowWithText(QString("Bulk message %1").arg(n - 1))) << n;
}

// A contact request arriving shows its button over the chat list without moving the
// list: the row under the pointer stays where it was.
TEST_F(ChatWalks, AContactRequestArrivingMovesNoRowOfTheChatList) {
  start();
  createProfile();
  startChatWithEcho();
  QQuickItem* echoRow = waitFor("chatRow_" + echo(), 30000);
  ASSERT_NE(echoRow, nullptr);
  ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), echoRow));
  const qreal before = echoRow->mapToScene(QPointF(0, 0)).y();
  peerDoes(QJsonObject{{"do", "contactRequest"}, {"peer", "Nova"}});
  QQuickItem* requests = waitFor("contactRequestsButton", 30000);
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), requests));
  ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), echoRow));
  EXPECT_EQ(echoRow->mapToScene(QPointF(0, 0)).y(), before);
  EXPECT_EQ(requests->property("text").toString(), QStringLiteral("Contact requests (1)"));
}

}  // namespace
