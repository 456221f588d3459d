// The rows of Echo's chat as a person reads them in the logged-in window on the local
// backend: each run of one sender's messages has one picture and one header and sits
// close together, each day opens with its line ("Today", "Yesterday", the date), the
// user's own messages carry a small delivery mark, hovering a message shows its action
// bar (react, reply, more) and the keyboard reaches the same actions through the menu
// key and Shift+F10; "Ask each time" fetches no preview until the user says yes. The
// tests run in a time zone far from UTC. Any QML warning fails.
#include <QDateTime>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>

#include "services/global/process_objects.h"
#include "services/global/utils.h"
#include "tests/support/eventually.h"
#include "tests/ui/chat_section_window.h"
#include "tests/ui/interface_settled.h"
#include "tests/support/environment.h"
#include "tests/support/window_shot.h"

namespace {

using ui_test::json;

class MessageRowsWindow : public ui_test::ChatSectionWindow {
 protected:
  MessageRowsWindow() : ChatSectionWindow("veltrix-message-rows-ui") {}

  void SetUp() override {
    // Auckland is 13 hours ahead of UTC in December: a local day differs from a UTC day.
    m_zone.emplace("TZ", "Pacific/Auckland");
    ::tzset();
    ChatSectionWindow::SetUp();
  }
  void TearDown() override {
    ChatSectionWindow::TearDown();
    m_zone.reset();
    ::tzset();
  }
  // The program gives the window its utilities object, which knows the senders' colours.
  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("globalUtils", global::getUtils());
  }

  // Messages from Echo at the given times, as the backend's "messages.new" brings them
  // (after everything the chat holds); their ids, in order.
  QStringList echoSaysAt(const std::vector<std::pair<QString, std::int64_t>>& texts) {
    json messages = json::array();
    QStringList ids;
    const std::int64_t clock = QDateTime::currentMSecsSinceEpoch();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string id = "0x" + QString::number(clock + std::int64_t(i), 16).rightJustified(64, '0').toStdString();
      const std::string text = texts[i].first.toStdString();
      ids << QString::fromStdString(id);
      messages.push_back({{"id", id}, {"chatId", m_echo}, {"localChatId", m_echo}, {"from", m_echo},
                          {"alias", "Echo"}, {"text", text},
                          {"parsedText", json::array({{{"type", "paragraph"},
                                                       {"children", json::array({{{"type", ""}, {"literal", text}}})}}})},
                          {"contentType", 1}, {"messageType", 1}, {"timestamp", texts[i].second},
                          {"clock", clock + std::int64_t(i)}, {"seen", true}, {"outgoingStatus", ""},
                          {"responseTo", ""}, {"ensName", ""}, {"editedAt", 0}, {"links", json::array()},
                          {"linkPreviews", json::array()}, {"veltrixLinkPreviews", json::array()},
                          {"paymentRequests", json::array()}});
    }
    const json chat = {{"id", m_echo}, {"name", "Echo"}, {"chatType", 1}, {"active", true},
                       {"timestamp", clock}, {"lastClockValue", clock + std::int64_t(texts.size()) - 1},
                       {"lastMessage", messages.back()}};
    peerAction({{"do", "signal"},
                {"signal", {{"type", "messages.new"}, {"event", {{"chats", json::array({chat})}, {"messages", messages}}}}}});
    return ids;
  }
  static std::int64_t localNoon(int daysAgo) {
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(12, 0)).toMSecsSinceEpoch();
  }
  // A moment today at least `secondsAgo` before now, never before today began.
  static std::int64_t todayAgo(int secondsAgo) {
    const std::int64_t start = QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch();
    return std::max<std::int64_t>(QDateTime::currentMSecsSinceEpoch() - secondsAgo * 1000, start + 1000);
  }
  bool shownNow(const QString& name) {
    QQuickItem* found = item(name);
    return found && found->isVisible();
  }
  QPointF centreOf(QQuickItem* target) { return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)); }
  // The window's theme, light or dark, set as the theme switch does.
  void setDark(bool dark) {
    QQmlComponent setter(m_window->engine());
    setter.setData(QByteArrayLiteral("import QtQuick\nimport \"../controls\"\nQtObject { Component.onCompleted: Theme.appearance = \"") +
                       (dark ? "dark" : "light") + "\" }\n",
                   QUrl(QStringLiteral("qrc:/chat_section/ThemeSetter.qml")));
    std::unique_ptr<QObject> done(setter.create());
    ASSERT_NE(done, nullptr) << setter.errorString().toStdString();
  }
  // With pictures asked for, the window at 1280x800 and 1024x720, light and dark, as
  // <name>_<size>_<theme>.
  // `again` brings back what the new size undid (the pointer over a row).
  void shots(const char* name, const std::function<void()>& again = {}) {
    if (shotFolder().isEmpty()) return;
    const QSize before = m_window->size();
    for (const QSize size : {QSize(1280, 800), QSize(1024, 720)}) {
      for (const bool dark : {false, true}) {
        setDark(dark);
        m_window->resize(size);
        ui_test::waitUntilSettled(*m_window->engine(), item("messageList"));
        if (again) again();
        keepShot(*m_window,
                 QString("%1_%2x%3_%4").arg(name).arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light"),
                 200);
      }
    }
    setDark(false);
    m_window->resize(before);
  }

  std::optional<test_env::Scoped> m_zone;
};

// Two messages of Echo's within a minute share one picture and one header and sit close;
// the user's answer between runs has its own; a run of the day before does not join one
// of today, and each day has its line.
TEST_F(MessageRowsWindow, ARunOfOneSenderHasOneHeaderAndEachDayItsLine) {
  m_model = openEchosChat();
  ASSERT_NE(m_model, nullptr);
  const QStringList ids = echoSaysAt({{"a week ago", localNoon(9)},
                                      {"yesterday, first", localNoon(1)},
                                      {"yesterday, a minute on", localNoon(1) + 60 * 1000},
                                      {"today, first", todayAgo(50)},
                                      {"today, seconds later", todayAgo(20)}});
  for (const QString& id : ids) ASSERT_NE(waitFor("messageText_" + id), nullptr) << id.toStdString();

  // One header and one picture per run: the first message of each run has them.
  for (const int first : {0, 1, 3}) {
    EXPECT_TRUE(shownNow("messageHeader_" + ids[first])) << first;
    EXPECT_TRUE(shownNow("messageAvatar_" + ids[first])) << first;
  }
  for (const int joined : {2, 4}) {
    EXPECT_FALSE(shownNow("messageHeader_" + ids[joined])) << joined;
    EXPECT_FALSE(shownNow("messageAvatar_" + ids[joined])) << joined;
  }
  // The picture is Echo's initial on Echo's colour, the one the utilities object gives.
  QQuickItem* avatar = item("messageAvatar_" + ids[3]);
  EXPECT_EQ(ui_test::findItem(avatar, "avatarInitial")->property("text").toString(), QStringLiteral("E"));
  EXPECT_EQ(avatar->property("colorId").toLongLong(), global::getUtils()->getColorId(QString::fromStdString(m_echo)));
  EXPECT_EQ(avatar->property("source").toString(), QString());
  // A joined message sits close under the one before it: its text starts at most
  // 26 px below the text above (a line and a small gap).
  const auto textTop = [&](const QString& id) { return item("messageText_" + id)->mapToScene(QPointF(0, 0)).y(); };
  ASSERT_EVENTUALLY(textTop(ids[4]) > textTop(ids[3]));
  EXPECT_LE(textTop(ids[4]) - textTop(ids[3]), 26.0);
  EXPECT_LE(textTop(ids[2]) - textTop(ids[1]), 26.0);

  // The days' lines: above the first message of each day only.
  const auto dayOf = [&](const QString& id) -> QString {
    QQuickItem* line = item("daySeparator_" + id);
    return line && line->isVisible() ? line->property("label").toString() : QString();
  };
  ASSERT_EVENTUALLY(dayOf(ids[3]) == QStringLiteral("Today"));
  EXPECT_EQ(dayOf(ids[1]), QStringLiteral("Yesterday"));
  const QString older = dayOf(ids[0]);
  EXPECT_FALSE(older.isEmpty());
  EXPECT_NE(older, QStringLiteral("Today"));
  EXPECT_NE(older, QStringLiteral("Yesterday"));
  EXPECT_TRUE(older.contains(QString::number(QDate::currentDate().addDays(-9).day()))) << older.toStdString();
  for (const int sameDay : {2, 4}) EXPECT_EQ(dayOf(ids[sameDay]), QString()) << sameDay;
  // Each line stands between the days it parts.
  QQuickItem* todayLine = item("daySeparator_" + ids[3]);
  const qreal lineY = todayLine->mapToScene(QPointF(0, 0)).y();
  EXPECT_GT(lineY, item("messageText_" + ids[2])->mapToScene(QPointF(0, 0)).y());
  EXPECT_LT(lineY, textTop(ids[3]));

  // The user's answer has its own header; Echo's reply after it starts a run again.
  const auto said = sayToEcho("mine");
  ASSERT_FALSE(said.first.isEmpty());
  ASSERT_NE(waitFor("messageText_" + said.second), nullptr);
  ASSERT_EVENTUALLY(shownNow("messageHeader_" + said.first));
  EXPECT_TRUE(shownNow("messageHeader_" + said.second));
  EXPECT_EQ(dayOf(said.first), QString());
  // Own messages are set apart by their tint, the others have none.
  QQuickItem* mine = item("messageBubble_" + said.first);
  QQuickItem* echos = item("messageBubble_" + said.second);
  EXPECT_NE(mine->property("color").value<QColor>().alpha(), 0);
  EXPECT_EQ(echos->property("color").value<QColor>().alpha(), 0);
  shots("message_rows");
}

// The user's message shows a small mark, delivered once the backend says so, named in
// words; Echo's messages have none, and no row spells its state out under the text.
TEST_F(MessageRowsWindow, OwnMessagesCarryASmallDeliveryMark) {
  const auto said = sayToEcho("marked");
  ASSERT_FALSE(said.first.isEmpty());
  QQuickItem* mark = waitFor("deliveryMark_" + said.first);
  ASSERT_NE(mark, nullptr);
  ASSERT_EVENTUALLY_EQ(mark->property("label").toString(), QStringLiteral("Delivered"));
  EXPECT_LE(mark->width(), 24.0);
  EXPECT_LE(mark->height(), 20.0);
  QQuickItem* echosMark = item("deliveryMark_" + said.second);
  EXPECT_TRUE(!echosMark || !echosMark->isVisible());
  // The mark stands at the right of the message, beside its text.
  QQuickItem* text = item("messageText_" + said.first);
  EXPECT_GT(mark->mapToScene(QPointF(0, 0)).x(), text->mapToScene(QPointF(0, 0)).x() + 100);
  // No text of the row says "Delivered".
  const std::function<bool(QQuickItem*)> saysDelivered = [&](QQuickItem* at) {
    if (at->isVisible() && at->property("text").toString() == QStringLiteral("Delivered")) return true;
    for (QQuickItem* child : at->childItems())
      if (saysDelivered(child)) return true;
    return false;
  };
  EXPECT_FALSE(saysDelivered(item("messageBubble_" + said.first)));
}

// A chat opening makes a page of rows at once, and a chat switch walks every item of the
// lists it hides and shows: a plain text message makes only what it draws. The counts
// leave the day line aside (a row that opens a day has it in addition); the pointer
// stands off the rows, so no row shows its hover parts.
TEST_F(MessageRowsWindow, APlainTextMessageMakesFewItems) {
  const auto said = sayToEcho("plain");
  ASSERT_FALSE(said.second.isEmpty());
  const QStringList joined = echoSaysAt({{"joined", QDateTime::currentMSecsSinceEpoch()}});
  ASSERT_NE(waitFor("messageText_" + joined[0]), nullptr);
  QTest::mouseMove(m_window.get(), QPoint(1, 1));
  const std::function<int(QQuickItem*)> itemsOf = [&](QQuickItem* at) {
    if (at->objectName().startsWith(QLatin1String("daySeparator_"))) return 0;
    int n = 1;
    for (QQuickItem* child : at->childItems()) n += itemsOf(child);
    return n;
  };
  struct Case {
    const char* what;
    QString id;
    bool header;
    int most;
  };
  // Before rows were made lighter these were 28, 32 and 21, and every row made a hidden
  // day line of 5 items besides.
  for (const Case& c : {Case{"another's message opening a run", said.second, true, 18},
                        Case{"an own message, with its delivery mark", said.first, true, 21},
                        Case{"another's message joined to the one above", joined[0], false, 12}}) {
    SCOPED_TRACE(c.what);
    QQuickItem* row = waitFor("messageRow_" + c.id);
    ASSERT_NE(row, nullptr);
    // The row shows its text, and its header only when it opens a run.
    ASSERT_EVENTUALLY(shownNow("messageText_" + c.id));
    ASSERT_EVENTUALLY(shownNow("messageHeader_" + c.id) == c.header);
    ASSERT_EVENTUALLY(!item("messageActionBar_" + c.id));
    EXPECT_LE(itemsOf(row), c.most);
  }
}

// Hovering a message shows its bar: react opens the quick reactions, reply starts the
// reply, more opens the menu. The menu reads at the message text's size.
TEST_F(MessageRowsWindow, HoveringShowsTheActionBarWhoseButtonsAct) {
  const auto said = sayToEcho("hover me");
  const QString answer = said.second;
  ASSERT_FALSE(answer.isEmpty());
  QQuickItem* bubble = waitFor("messageBubble_" + answer);
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(shownNow("messageActionBar_" + answer));
  ASSERT_TRUE(settled(bubble));
  QTest::mouseMove(m_window.get(), centreOf(bubble).toPoint());
  ASSERT_NE(waitFor("messageActionBar_" + answer), nullptr);
  shots("message_hover", [&] {
    settled(bubble);
    QTest::mouseMove(m_window.get(), centreOf(bubble).toPoint());
    waitFor("messageActionBar_" + answer);
  });
  // The pointer comes back to the row after the pictures' sizes.
  ASSERT_TRUE(settled(bubble));
  QTest::mouseMove(m_window.get(), centreOf(bubble).toPoint());
  ASSERT_NE(waitFor("messageActionBar_" + answer), nullptr);
  // Only the hovered row shows one.
  EXPECT_FALSE(shownNow("messageActionBar_" + said.first));
  for (const char* button : {"messageActionReact", "messageActionReply", "messageActionMore"}) {
    QQuickItem* found = ui_test::findItem(item("messageActionBar_" + answer), button);
    ASSERT_NE(found, nullptr) << button;
    // Each says what it does (its text is its accessible name and tooltip).
    EXPECT_FALSE(found->property("text").toString().isEmpty()) << button;
  }

  // React: the picker, then a reaction.
  click(ui_test::findItem(item("messageActionBar_" + answer), "messageActionReact"));
  QQuickItem* thumbs = waitFor(QString::fromUtf8("quickReaction_👍"));
  ASSERT_NE(thumbs, nullptr);
  keepShot(*m_window, "message_picker", 0);
  click(thumbs);
  ASSERT_NE(waitFor(QString::fromUtf8("reaction_") + answer + QString::fromUtf8("_👍")), nullptr);
  ASSERT_EVENTUALLY(!shownNow("reactionPicker"));
  keepShot(*m_window, "message_reaction", 200);

  // Reply: the composer shows what is answered.
  ASSERT_TRUE(settled(bubble));
  QTest::mouseMove(m_window.get(), centreOf(item("messageText_" + answer)).toPoint());
  ASSERT_NE(waitFor("messageActionBar_" + answer), nullptr);
  click(ui_test::findItem(item("messageActionBar_" + answer), "messageActionReply"));
  ASSERT_EVENTUALLY(item("inputAreaView")->property("replyMessageId").toString() == answer);

  // More: the message's menu, its entries at the text's size. The reply banner moved
  // the list: the pointer comes to the row again once it stands still.
  ASSERT_TRUE(settled(bubble));
  QTest::mouseMove(m_window.get(), centreOf(item("messageText_" + answer)).toPoint());
  ASSERT_NE(waitFor("messageActionBar_" + answer), nullptr);
  click(ui_test::findItem(item("messageActionBar_" + answer), "messageActionMore"));
  // The menu is made once asked for: it is looked for until it is there.
  QObject* menu = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    for (QQuickItem* up = bubble; up && !menu; up = up->parentItem()) menu = up->findChild<QObject*>("messageMenu_" + answer);
    return menu != nullptr;
  }));
  ASSERT_EVENTUALLY(menu->property("opened").toBool());
  QQuickItem* entry = waitFor("replyMenuItem");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->property("font").value<QFont>().pixelSize(),
            item("messageText_" + answer)->property("font").value<QFont>().pixelSize());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!menu->property("opened").toBool());
}

// From the keyboard: the list takes the focus, Up makes a message current and shows its
// bar, the menu key opens its menu, and so does Shift+F10; Escape closes it again.
TEST_F(MessageRowsWindow, TheKeyboardReachesTheSameActions) {
  const auto said = sayToEcho("by keys");
  ASSERT_FALSE(said.second.isEmpty());
  QQuickItem* list = waitFor("messageList");
  ASSERT_NE(list, nullptr);
  list->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_EVENTUALLY(list->hasActiveFocus());
  // Up or Down moves the current row (from wherever the list left it) to a message,
  // which shows its bar.
  QString current;
  ASSERT_TRUE(runEventsUntil([&] {
    const int at = list->property("currentIndex").toInt();
    QTest::keyClick(m_window.get(), at > 0 ? Qt::Key_Down : Qt::Key_Up);
    const int row = list->property("currentIndex").toInt();
    if (row < 0 || row >= int(m_model->items().size())) return false;
    current = m_model->items()[std::size_t(row)]->id;
    return current == said.first || current == said.second;
  }, 5000)) << "current row " << list->property("currentIndex").toInt();
  ASSERT_NE(waitFor("messageActionBar_" + current), nullptr);
  for (const bool shiftF10 : {false, true}) {
    if (shiftF10) QTest::keyClick(m_window.get(), Qt::Key_F10, Qt::ShiftModifier);
    else QTest::keyClick(m_window.get(), Qt::Key_Menu);
    QObject* menu = nullptr;
    runEventsUntil([&] {
      QQuickItem* bubble = item("messageBubble_" + current);
      for (QQuickItem* up = bubble; up && !menu; up = up->parentItem()) menu = up->findChild<QObject*>("messageMenu_" + current);
      return menu && menu->property("opened").toBool();
    });
    ASSERT_NE(menu, nullptr) << shiftF10;
    ASSERT_TRUE(menu->property("opened").toBool()) << shiftF10;
    EXPECT_NE(waitFor(QString::fromUtf8("reactMenuItem_👍")), nullptr);
    EXPECT_NE(waitFor("replyMenuItem"), nullptr);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    ASSERT_EVENTUALLY(!menu->property("opened").toBool());
  }
}

// "Ask each time" (a new profile's setting): a typed link is not fetched; the question
// names its site; "This message" brings the card.
TEST_F(MessageRowsWindow, AskEachTimeFetchesNoPreviewUntilTheUserSaysYes) {
  m_model = openEchosChat();
  ASSERT_NE(m_model, nullptr);
  QQuickItem* composer = waitFor("composerInput");
  ASSERT_NE(composer, nullptr);
  composer->forceActiveFocus();
  composer->setProperty("text", QStringLiteral("look at https://site.example/page"));
  QQuickItem* question = waitFor("askLinkPreviewBanner");
  ASSERT_NE(question, nullptr);
  QObject* inputArea = item("inputAreaView")->property("inputArea").value<QObject*>();
  ASSERT_NE(inputArea, nullptr);
  auto* previews = qobject_cast<QAbstractItemModel*>(inputArea->property("linkPreviewModel").value<QObject*>());
  ASSERT_NE(previews, nullptr);
  EXPECT_EQ(previews->rowCount(), 0);
  ASSERT_EVENTUALLY(question->property("links").toList().size() == 1);
  QQuickItem* asked = ui_test::findItem(question, "askLinkPreviewText");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->property("text").toString(), QStringLiteral("Show a preview of site.example?"));
  shots("preview_question");
  // The question lays its buttons out as it draws, once it names the site.
  QQuickItem* once = waitFor("showPreviewsOnceButton");
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(*m_window->engine(), once));
  click(once);
  ASSERT_EVENTUALLY(previews->rowCount() == 1);
  EXPECT_FALSE(shownNow("askLinkPreviewBanner"));
}

}  // namespace
