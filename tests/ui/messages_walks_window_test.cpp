// Walks through the Messages section in the logged-in window on the local backend, with
// the simulated peers driven through their inbox: a contact request from Nova is shown,
// accepted and dismissed; a new chat shows its header row, pages its history 20 at a time
// and follows a message of ours to delivery and a "Mark unread"; a click on a quote of an
// old message pages back 40 at a time and scrolls to it; a group admin changes the members
// from the members panel. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>

#include <QMap>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "modules/chat_section/chat_content/messages/view.h"
#include "records/contacts/contact_event_args.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/global/utils.h"
#include "tests/ui/chat_section_window.h"
#include "tests/support/eventually.h"
#include "records/messages/message_events.h"
#include "tests/support/environment.h"

namespace {

using json = nlohmann::ordered_json;

class MessagesWalk : public ui_test::ChatSectionWindow {
 protected:
  MessagesWalk() : ChatSectionWindow("veltrix-messages-walk-ui") {}

  // The program gives the window its utilities object, which knows the senders' colours.
  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("globalUtils", global::getUtils());
  }

  chat_content::Module* content(const QString& chatId) {
    return m_module->personalChatSection()->chatContentModule(chatId);
  }
  // The history rows the list holds.
  int historyRows(const bridge::MessagesModel& model) { return rowsStartingWith(model, "history "); }
  // Whether the list holds a row of its own of that content type (-1 header, -2 "Load more").
  static bool holdsRowOfType(const bridge::MessagesModel& model, int contentType) {
    return std::any_of(model.items().begin(), model.items().end(),
                       [&](const auto& row) { return int(row->contentType) == contentType; });
  }
  // The members panel's row showing that name (a suffix of it with endsWith), once its
  // rows are all made; -1 when none shows it.
  int memberRow(const QString& name, int rows, bool endsWith = false) {
    int found = -1;
    runEventsUntil([&] {
      found = -1;
      for (int row = 0; row < rows; ++row) {
        QQuickItem* label = item("memberName_" + QString::number(row));
        if (!label) return false;
        const QString text = label->property("text").toString();
        if (endsWith ? text.endsWith(name) : text == name) found = row;
      }
      return found >= 0;
    }, 2000);
    return found;
  }
};

TEST_F(MessagesWalk, NovasContactRequestShowsARowAndANotificationAcceptOpensTheChatDismissRemovesTheRow) {
  const QString nova = QString::fromStdString(local_backend::ChatStore::peerKey("Nova"));
  const QString orion = QString::fromStdString(local_backend::ChatStore::peerKey("Orion"));
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  QSignalSpy notified(global::getGlobalEvents(), &global::GlobalEvents::showNewContactRequestNotification);

  peerAction({{"do", "contactRequest"}, {"peer", "Nova"}});
  QQuickItem* requests = waitFor("contactRequestsButton");
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return notified.count() == 1; }));
  EXPECT_EQ(notified.at(0).at(0).toString(), "New Contact Request");
  EXPECT_EQ(notified.at(0).at(1).toString(), "Nova added you as contact");
  EXPECT_EQ(notified.at(0).at(2).toString(), m_self);
  peerAction({{"do", "contactRequest"}, {"peer", "Orion"}});
  ASSERT_TRUE(runEventsUntil([&] { return section().contactRequestsModel().getCount() == 2; }));
  ASSERT_TRUE(runEventsUntil([&] { return notified.count() == 2; }));
  EXPECT_EQ(notified.at(1).at(1).toString(), "Orion added you as contact");
  ASSERT_EVENTUALLY_EQ(requests->property("text").toString(), QStringLiteral("Contact requests (2)"));

  click(requests);
  QQuickItem* novaRequest = waitFor("contactRequest_" + nova);
  ASSERT_NE(novaRequest, nullptr);
  ASSERT_NE(waitFor("contactRequest_" + orion), nullptr);
  shot("contact-requests");
  // A request that is shown again (the contact's details change) adds no second row:
  // once the contact's change has reached the section, it still lists two.
  bool novaChanged = false;
  std::vector<Uuid> watches;
  for (const char* event : {"contactAdded", "contactUpdated"})
    watches.push_back(m_events->onWithUUID(event, [&novaChanged, nova](const Args& args) {
      novaChanged = novaChanged || argsAs<records::contacts::ContactArgs>(args).contactId == nova.toStdString();
    }));
  peerAction({{"do", "contactRequest"}, {"peer", "Nova"}, {"text", "Still there?"}});
  const bool changed = runEventsUntil([&] { return novaChanged; });
  for (const Uuid& watch : watches) m_events->disconnect(watch);
  ASSERT_TRUE(changed);
  EXPECT_EQ(section().contactRequestsModel().getCount(), 2);

  // Accept: the row goes, the chat with Nova opens.
  click(waitFor("acceptContactRequest_" + nova));
  ASSERT_TRUE(runEventsUntil([&] { return section().activeItem().getId() == nova; }));
  ASSERT_EVENTUALLY(!item("contactRequest_" + nova));
  EXPECT_TRUE(section().chatsModel().getItemById(nova));
  EXPECT_NE(item("contactRequest_" + orion), nullptr);

  // Dismiss, by keyboard: Tab reaches Orion's "Decline" in the dialog, Enter presses it.
  // Orion's row goes, no chat with Orion comes, Nova's chat stays open.
  QQuickItem* decline = waitFor("dismissContactRequest_" + orion);
  ASSERT_NE(decline, nullptr);
  waitFor("acceptAllContactRequests")->forceActiveFocus();
  for (int tab = 0; tab < 8 && !decline->hasActiveFocus(); ++tab) QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_TRUE(decline->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(!item("contactRequest_" + orion));
  EXPECT_EQ(section().contactRequestsModel().getCount(), 0);
  EXPECT_FALSE(section().chatsModel().getItemById(orion));
  EXPECT_EQ(section().activeItem().getId(), nova);
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!item("contactRequestsDialog") || !item("contactRequestsDialog")->isVisible());
  ASSERT_EVENTUALLY(!item("contactRequestsButton")->isVisible());
  ASSERT_EVENTUALLY_EQ(item("activeChatName")->property("text").toString(), QStringLiteral("Nova"));
  EXPECT_EQ(notified.count(), 2);
  shot("contact-accepted");

  // Nova has one colour: the same behind her letter in the chat list as beside what she
  // writes.
  peerAction({{"do", "peerMessage"}, {"peer", "Nova"}, {"text", "Glad we met"}});
  chat_content::Module* content = m_module->personalChatSection()->chatContentModule(nova);
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(content->messagesModule().model(), "Glad we met") != nullptr; }));
  // While she writes, she reads as online.
  ASSERT_EVENTUALLY(item("activeChatDescription")->property("text").toString().startsWith("Online"));
  // The picture stands beside the first message of her run.
  QQuickItem* messageAvatar = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : content->messagesModule().model().items())
      if (row->senderId == nova && (messageAvatar = item("messageAvatar_" + row->id))) return true;
    return false;
  }));
  QQuickItem* rowAvatar = waitFor("chatAvatar_" + nova);
  ASSERT_NE(rowAvatar, nullptr);
  EXPECT_EQ(rowAvatar->property("color").value<QColor>(), messageAvatar->property("color").value<QColor>());
}

TEST_F(MessagesWalk, ANewChatShowsItsHeaderRowThenHiGoesToDeliveredAndEchoAnswers) {
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  // A chat without messages: its header row as the oldest row, nothing loading. The list
  // keeps its "Load more" row (a one-to-one chat's history may still grow older), but
  // the first page said the history has ended: no button that would bring nothing.
  ASSERT_NE(waitFor("chatIdentifierRow"), nullptr);
  ASSERT_EQ(model->items().size(), 2u);
  EXPECT_EQ(int(model->items()[0]->contentType), -2);
  EXPECT_EQ(int(model->items()[1]->contentType), -1);
  ASSERT_EVENTUALLY(!item("messagesLoading")->isVisible());
  ASSERT_NE(item("loadMoreButton"), nullptr);
  EXPECT_FALSE(item("loadMoreButton")->isVisible());
  shot("new-chat");

  const auto recorded = recordStates(*model, "hi");
  const QStringList& states = *recorded;
  typeAndSend("hi");
  ASSERT_TRUE(runEventsUntil([&] { return states.contains("delivered"); }));
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "echo: hi") != nullptr; }));
  EXPECT_EQ(states.value(0), "sending");
  EXPECT_EQ(states.last(), "delivered");
  const auto mine = rowWithText(*model, "hi");
  const auto answer = rowWithText(*model, "echo: hi");
  ASSERT_EVENTUALLY_EQ(waitFor("deliveryMark_" + mine->id)->property("label").toString(), QStringLiteral("Delivered"));
  EXPECT_LT(model->findIndexForMessageId(answer->id), model->findIndexForMessageId(mine->id));
  // The header row stays the oldest row.
  EXPECT_EQ(int(model->items().back()->contentType), -1);
  // In a wide window the messages keep a readable width, in the middle of the chat.
  const QSize before = m_window->size();
  m_window->resize(1920, 1080);
  QQuickItem* list = item("messageList");
  ASSERT_TRUE(runEventsUntil([&] { return list->parentItem()->width() > 1200; }));
  ASSERT_TRUE(settled(list));
  EXPECT_LE(list->width(), 960);
  EXPECT_NEAR(list->x() + list->width() / 2, list->parentItem()->width() / 2, 1.0);
  m_window->resize(before);
  EXPECT_NE(waitFor("messageRow_" + answer->id), nullptr);
  shot("hi-delivered");
}

TEST_F(MessagesWalk, SeventyOlderMessagesComeTwentyAtATimeToTheHeaderAndMarkUnreadMovesTheLine) {
  storeEchoHistory(70);
  // The chat's row shows its newest message.
  EXPECT_EQ(echoRow()->lastMessageText, "history 70");
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return historyRows(*model) == 20; }));
  EXPECT_TRUE(rowWithText(*model, "history 70"));
  EXPECT_TRUE(rowWithText(*model, "history 51"));
  EXPECT_FALSE(rowWithText(*model, "history 50"));
  // Above the oldest message loaded: "Load more", then the header row.
  const auto specialRowsLast = [&] {
    const auto& rows = model->items();
    return rows.size() > 2 && int(rows[rows.size() - 1]->contentType) == -1 &&
           int(rows[rows.size() - 2]->contentType) == -2 && int(rows[rows.size() - 3]->contentType) > 0;
  };
  EXPECT_TRUE(specialRowsLast());
  shot("history-first-page");
  // At the top of the list the next 20 come by themselves, else by "Load more". The
  // automatic page starts with the scroll that reaches the top, and "Load more" asks
  // for nothing while a page is under way: so the click goes once the list has
  // settled, only when no page has come yet, checked right before the click with no
  // event between the two.
  for (int expected : {40, 60, 70}) {
    QMetaObject::invokeMethod(item("messageList"), "positionViewAtEnd");
    // Either the page came by itself (and the button, a row of the list, may have
    // scrolled away), or the button stands still at the top, enabled.
    QPointer<QQuickItem> loadMore;
    ASSERT_TRUE(runEventsUntil([&] {
      if (historyRows(*model) >= expected) return true;
      loadMore = item("loadMoreButton");
      return loadMore && loadMore->isVisible() && loadMore->isEnabled() && settled(loadMore) && loadMore;
    })) << expected;
    if (historyRows(*model) < expected) clickNow(loadMore);
    ASSERT_TRUE(runEventsUntil([&] { return historyRows(*model) >= expected; })) << expected;
    ASSERT_TRUE(settled(item("loadMoreButton"))) << expected;
    EXPECT_EQ(historyRows(*model), expected);
    EXPECT_TRUE(specialRowsLast()) << expected;
  }
  EXPECT_EQ(model->items()[model->items().size() - 3]->unparsedText, "history 1");
  // At the end the history is known to have ended: no "Load more" stands above "The
  // beginning of this chat", which follows the first message at once.
  QMetaObject::invokeMethod(item("messageList"), "positionViewAtEnd");
  ASSERT_NE(waitFor("chatIdentifierRow"), nullptr);
  ASSERT_EVENTUALLY(!item("messagesLoading")->isVisible());
  ASSERT_NE(item("loadMoreButton"), nullptr);
  ASSERT_EVENTUALLY(!item("loadMoreButton")->isVisible());
  const auto first = rowWithText(*model, "history 1");
  ASSERT_TRUE(first);
  QQuickItem* firstRow = waitFor("messageRow_" + first->id);
  QQuickItem* identifier = item("chatIdentifierRow");
  ASSERT_NE(firstRow, nullptr);
  const QPointF firstTop = firstRow->mapToScene(QPointF(0, 0));
  const QPointF identifierBottom = identifier->mapToScene(QPointF(0, identifier->height()));
  EXPECT_LT(firstTop.y() - identifierBottom.y(), 60.0) << "a gap where the button was";
  EXPECT_EQ(historyRows(*model), 70);
  shot("history-all");

  // "Mark unread" puts the "New messages" line right above that message, and a second
  // one moves it.
  const auto markUnread = [&](const QString& text) {
    const auto row = rowWithText(*model, text);
    ASSERT_TRUE(row) << text.toStdString();
    const int at = model->findIndexForMessageId(row->id);
    QMetaObject::invokeMethod(item("messageList"), "positionViewAtIndex", Q_ARG(int, at), Q_ARG(int, 1));
    pickFromMessageMenu(row->id, "markUnreadMenuItem");
    ASSERT_TRUE(runEventsUntil([&] {
      return model->newMessagesMarkerIndex() >= 0 && model->newMessagesMarkerIndex() == model->findIndexForMessageId(row->id) + 1;
    })) << text.toStdString();
    EXPECT_EQ(std::count_if(model->items().begin(), model->items().end(), [](const auto& r) { return int(r->contentType) == -3; }), 1);
    EXPECT_NE(waitFor("newMessagesMarker"), nullptr);
  };
  markUnread("history 65");
  shot("marked-unread");
  markUnread("history 40");
  EXPECT_FALSE(rowWithText(*model, "history 40")->seen);
}

TEST_F(MessagesWalk, AClickOnTheQuoteOfAMessageSixtyBackPagesBackFortyAtATimeAndScrollsToIt) {
  echoStoresHistory(70);
  // Echo answers "history 10", 60 messages back; the next start opens the chat at its
  // newest page.
  const std::string quoted = storedEchoMessageId("history 10");
  ASSERT_FALSE(quoted.empty());
  echoSends({{"do", "peerMessage"}, {"peer", "Echo"}, {"text", "about that"}, {"responseTo", quoted}}, 1);
  startAgainAtEchosNewestPage();
  ASSERT_FALSE(HasFatalFailure());
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "about that") && historyRows(*model) == 19; }));
  const auto reply = rowWithText(*model, "about that");
  EXPECT_EQ(reply->responseToMessageWithId, QString::fromStdString(quoted));
  EXPECT_EQ(reply->quotedMessageText, "history 10");

  chat_content::messages::Module& messagesModule = content(QString::fromStdString(m_echo))->messagesModule();
  chat_content::messages::View& messagesView = messagesModule.view();
  // Opening the chat jumps to its first unseen message by itself; on a slow opening that
  // jump ends late, so the spy listens only once it has ended, and hears the quote's alone.
  ASSERT_TRUE(runEventsUntil(
      [&] { return messagesModule.isFirstUnseenMessageInitialized() && !messagesView.getMessageSearchOngoing(); }));

  // The history rows after each page that comes.
  QList<int> pages{historyRows(*model)};
  QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] {
    if (pages.last() != historyRows(*model)) pages << historyRows(*model);
  });
  QSignalSpy scrolled(&messagesView, &chat_content::messages::View::scrollToMessage);
  QQuickItem* quote = waitFor("quote_" + reply->id);
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->property("text").toString(), "Echo: history 10");
  shot("quote-before-jump");
  // A chat opens with no row marked, though its list has the focus.
  ASSERT_NE(waitFor("messageBubble_" + reply->id), nullptr);
  EXPECT_FALSE(item("messageBubble_" + reply->id)->property("highlighted").toBool());
  click(quote);
  ASSERT_TRUE(runEventsUntil([&] { return scrolled.count() == 1; }));
  const int target = model->findIndexForMessageId(QString::fromStdString(quoted));
  ASSERT_GE(target, 0);
  EXPECT_EQ(scrolled.at(0).at(0).toLongLong(), target);
  EXPECT_EQ(pages, QList<int>({19, 59, 70}));
  EXPECT_FALSE(messagesView.getMessageSearchOngoing());
  ASSERT_TRUE(runEventsUntil([&] { return !messagesView.isLoading(); }));
  // The quoted message is in view and the current row.
  QQuickItem* list = item("messageList");
  ASSERT_EVENTUALLY_EQ(list->property("currentIndex").toInt(), target);
  QQuickItem* shown = nullptr;
  ASSERT_TRUE(runEventsUntil([&] { return shownInList(shown = item("messageRow_" + QString::fromStdString(quoted))); }));
  // It is marked, and only it.
  ASSERT_EVENTUALLY(item("messageBubble_" + QString::fromStdString(quoted))->property("highlighted").toBool());
  EXPECT_FALSE(item("messageBubble_" + reply->id) && item("messageBubble_" + reply->id)->property("highlighted").toBool());
  shot("quote-jumped");
  // The keyboard takes over from there: Up moves the mark to the next older row.
  list->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Up);
  ASSERT_EVENTUALLY_EQ(list->property("currentIndex").toInt(), target + 1);
  const QString older = model->items()[std::size_t(target + 1)]->id;
  ASSERT_EVENTUALLY(item("messageBubble_" + older)->property("highlighted").toBool());
  EXPECT_FALSE(item("messageBubble_" + QString::fromStdString(quoted))->property("highlighted").toBool());
}

// Going back to a chat opened lately builds nothing: its list comes back with the same
// rows, where it was left, and the keyboard and the jump to a quoted message still work.
TEST_F(MessagesWalk, GoingBackToARecentChatShowsItsListAsItWasLeft) {
  storeEchoHistory(30);
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return historyRows(*model) >= 19; }));
  QQuickItem* list = item("messageList");
  ASSERT_NE(list, nullptr);
  const QString newest = model->items()[0]->id;
  QQuickItem* newestRow = waitFor("messageRow_" + newest);
  ASSERT_NE(newestRow, nullptr);
  // The user has moved the list a little away from the newest message.
  ASSERT_TRUE(runEventsUntil([&] { return list->property("atYEnd").toBool(); }));
  list->setProperty("contentY", list->property("contentY").toReal() - 24);
  ASSERT_FALSE(list->property("atYEnd").toBool());

  // The rows' heights as drawn; a day line counts in the row that opens the day.
  const auto rowHeights = [&] {
    QMap<QString, qreal> heights;
    for (const auto& row : model->items())
      if (QQuickItem* drawn = item("messageRow_" + row->id)) heights.insert(row->id, drawn->height());
    return heights;
  };
  const QMap<QString, qreal> heightsShown = rowHeights();
  ASSERT_FALSE(heightsShown.isEmpty());
  const bool someRowOpensADay = std::any_of(heightsShown.keyBegin(), heightsShown.keyEnd(), [&](const QString& id) {
    QQuickItem* day = item("daySeparator_" + id);
    return day && day->isVisible();
  });
  EXPECT_TRUE(someRowOpensADay);

  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_TRUE(group);
  ASSERT_TRUE(runEventsUntil([&] { return group->active() && item("messageList") && item("messageList") != list; }));
  // Out of sight: hidden, or kept visible where the window shows nothing of it.
  const QRectF listBox = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
  EXPECT_FALSE(list->isVisible() && listBox.intersects(QRectF(0, 0, m_window->width(), m_window->height())));
  // Hidden, the kept list lays nothing out anew: each row keeps its height, day line
  // and all.
  const QMap<QString, qreal> heightsHidden = rowHeights();
  for (auto it = heightsShown.begin(); it != heightsShown.end(); ++it)
    EXPECT_EQ(heightsHidden.value(it.key(), -1), it.value()) << it.key().toStdString();

  section().setActiveItem(QString::fromStdString(m_echo));
  ASSERT_TRUE(runEventsUntil([&] { return item("messageList") == list && list->isVisible(); }));
  EXPECT_EQ(item("messageRow_" + newest), newestRow);
  // Where it was left (the rows may have been laid out again in the meantime), not at
  // the newest message, as a list built anew would stand.
  EXPECT_FALSE(list->property("atYEnd").toBool());
  EXPECT_EQ(list->property("model").value<QObject*>(), model);
  shot("recent-chat-kept");

  // The kept list takes the keyboard as before: Up marks the next older row.
  list->forceActiveFocus();
  ASSERT_TRUE(runEventsUntil([&] { return list->hasActiveFocus(); }));
  const int from = list->property("currentIndex").toInt();
  QTest::keyClick(m_window.get(), Qt::Key_Up);
  ASSERT_EVENTUALLY_EQ(list->property("currentIndex").toInt(), from + 1);
}

TEST_F(MessagesWalk, AGroupAdminsMemberEditReachesTheChatServiceAndThePanelFollows) {
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  const chat_section::ChatItemPtr group = makeGroupWithEcho("Crew");
  ASSERT_TRUE(group);
  ASSERT_TRUE(runEventsUntil([&] { return group->active(); }));
  const std::string groupId = group->id.toStdString();
  const auto members = [&] {
    std::vector<std::string> keys;
    for (const auto& member : m_chat->getChatById(groupId).members) keys.push_back(member.id);
    std::sort(keys.begin(), keys.end());
    return keys;
  };
  const auto panelRows = [&] { return item("membersPanel") ? item("membersList")->property("count").toInt() : -1; };
  ASSERT_NE(waitFor("membersPanel"), nullptr);
  ASSERT_EVENTUALLY_EQ(panelRows(), 2);
  EXPECT_EQ(item("membersTitle")->property("text").toString(), "Members (2)");
  QQuickItem* addField = waitFor("addMemberInput");
  ASSERT_NE(addField, nullptr);
  shot("members-panel");

  // Adding Nova by chat key: the chat service has three members, the panel three rows.
  click(addField);
  for (const char c : nova) QTest::keyClick(m_window.get(), c);
  click(waitFor("addMemberButton"));
  ASSERT_TRUE(runEventsUntil([&] { return members().size() == 3; }));
  const auto added = members();
  EXPECT_TRUE(std::binary_search(added.begin(), added.end(), nova));
  ASSERT_EVENTUALLY_EQ(panelRows(), 3);
  ASSERT_EVENTUALLY_EQ(item("membersTitle")->property("text").toString(), QStringLiteral("Members (3)"));
  EXPECT_EQ(addField->property("text").toString(), "");
  shot("member-added");

  // Removing Echo from its row: two members again, Echo's gone from both.
  const int echoRow = memberRow("Echo", 3);
  ASSERT_GE(echoRow, 0);
  click(waitFor("removeMember_" + QString::number(echoRow)));
  ASSERT_TRUE(runEventsUntil([&] { return members().size() == 2; }));
  const auto left = members();
  EXPECT_FALSE(std::binary_search(left.begin(), left.end(), m_echo));
  EXPECT_TRUE(std::binary_search(left.begin(), left.end(), nova));
  ASSERT_EVENTUALLY_EQ(panelRows(), 2);
  EXPECT_EQ(memberRow("Echo", 2), -1);
  // The user's own row has no remove button.
  const int ownRow = memberRow(" (you)", 2, true);
  ASSERT_GE(ownRow, 0);
  EXPECT_FALSE(item("removeMember_" + QString::number(ownRow))->isVisible());
  shot("member-removed");

  // By keyboard: Enter in the key field adds Echo again; Delete on its row removes it.
  addField->forceActiveFocus();
  for (const char c : m_echo) QTest::keyClick(m_window.get(), c);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return members().size() == 3; }));
  ASSERT_EVENTUALLY_EQ(panelRows(), 3);
  QQuickItem* list = item("membersList");
  const int echoAt = memberRow("Echo", 3);
  ASSERT_GE(echoAt, 0);
  list->forceActiveFocus();
  list->setProperty("currentIndex", echoAt);
  QTest::keyClick(m_window.get(), Qt::Key_Delete);
  ASSERT_TRUE(runEventsUntil([&] { return members().size() == 2; }));
  ASSERT_EVENTUALLY_EQ(panelRows(), 2);
  // Delete on the user's own row changes nothing.
  ASSERT_GE(memberRow(" (you)", 2, true), 0);
  list->setProperty("currentIndex", memberRow(" (you)", 2, true));
  QTest::keyClick(m_window.get(), Qt::Key_Delete);
  EXPECT_EQ(members().size(), 2u);
}

TEST_F(MessagesWalk, AMemberWhoIsNoAdminSeesTheMembersButCannotChangeThem) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  peerAction({{"do", "groupChat"}, {"name", "Team"}, {"peers", {"Nova", "Orion"}}});
  chat_section::ChatItemPtr group;
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : section().chatsModel().items())
      if (row->type == 3) group = row;
    return group != nullptr;
  }));
  click(waitFor("chatRow_" + group->id));
  ASSERT_NE(waitFor("membersPanel"), nullptr);
  ASSERT_EVENTUALLY_EQ(item("membersList")->property("count").toInt(), 3);
  EXPECT_FALSE(item("addMemberInput")->isVisible());
  // Nova made the group: its row says admin.
  const int novaRow = memberRow("Nova", 3);
  ASSERT_GE(novaRow, 0);
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(item("removeMember_" + QString::number(row))->isVisible());
  EXPECT_TRUE(item("memberRole_" + QString::number(novaRow))->isVisible());
  EXPECT_GE(memberRow("Orion", 3), 0);
  shot("members-not-admin");
}

}  // namespace
