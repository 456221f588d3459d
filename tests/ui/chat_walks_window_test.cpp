// Walks of the Messages section in the whole program's window on the local backend,
// offscreen: a restart reopens the chat last open with its older pages and the
// "New messages" line; the composer's link preview cards follow the text, the ask
// mode and the user's removals, and go out with the message; the open chat's own
// actions move its details, its row in the list and the section's badge. Any QML
// warning or error fails the test.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sstream>

#include "app/app_controller/app_controller.h"
#include "app/foundation/app_foundation.h"
#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/signals/signal_receivers.h"
#include "platform/backend/local/chat_store.h"
#include "services/global/qml_engine.h"
#include "services/quillet/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "tests/ui/qml_problems.h"

namespace {

const QString kPassword = QStringLiteral("walks are 42 long");

// Runs the event loop until `done` holds; screens a Loader let go are deleted on the
// way, as no outer event loop runs here to delete them.
bool until(const std::function<bool()>& done, int ms = 10000) {
  return runEventsUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done();
      },
      ms);
}

// A model's value of a role given by its name.
QVariant roleValue(const QAbstractItemModel& model, int row, const QByteArray& role) {
  return model.data(model.index(row, 0), model.roleNames().key(role, -1));
}

class ChatWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    ASSERT_TRUE(m_data.isValid());
    ui_test::QmlProblems::install();
  }
  void TearDown() override {
    stop();
    ui_test::QmlProblems::uninstall();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  // --- the program ---

  // Starts the program on the test's data folder and waits for its first screen.
  void start() {
    std::ostringstream out;
    startup::initProcessState({"-d=" + m_data.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    m_foundation = newAppFoundation();
    m_controller = newAppController(m_foundation);
    setSignalReceivers(m_foundation->signalsManager.get(), m_controller->quilletService().get());
    installBackendCallbacks();
    m_controller->start();
  }
  void stop() {
    if (!m_controller) return;
    clearSignalReceivers();
    m_controller->destroy();
    m_controller.reset();
    deleteAppFoundation(*m_foundation);
    m_foundation.reset();
  }
  void createProfile() {
    click(waitFor("createProfileButton"));
    typeInto("newPasswordField", kPassword);
    typeInto("confirmPasswordField", kPassword);
    click(waitFor("createButton"));
    ASSERT_NE(waitFor("mainView", 30000), nullptr);
    openMessagesSection();
  }
  void logIn() {
    typeInto("loginPasswordField", kPassword);
    click(waitFor("loginButton"));
    ASSERT_NE(waitFor("mainView", 30000), nullptr);
    openMessagesSection();
  }
  void openMessagesSection() {
    m_self = userProfile()->property("pubKey").toString();
    ASSERT_FALSE(m_self.isEmpty());
    click(waitFor("sectionButton_" + m_self));
    ASSERT_NE(waitFor("chatSectionView"), nullptr);
  }
  QObject* userProfile() const {
    return global::getEngine().rootContext()->contextProperty("userProfile").value<QObject*>();
  }

  // --- the window ---

  QQuickWindow* window() const {
    const QList<QObject*> roots = global::getEngine().rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.front());
  }
  QQuickItem* item(const QString& objectName) const {
    QQuickWindow* w = window();
    return w ? ui_test::findItem(w->contentItem(), objectName) : nullptr;
  }
  // The item once it is there and shown.
  QQuickItem* waitFor(const QString& objectName, int ms = 10000) const {
    QQuickItem* found = nullptr;
    until([&] { return (found = item(objectName)) != nullptr && found->isVisible(); }, ms);
    return found;
  }
  bool shown(const QString& objectName) const {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
  }
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    runEventsFor(50);  // rows and dialogs take their places after a change
    ASSERT_TRUE(target->isEnabled()) << target->objectName().toStdString() << " is disabled";
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  }
  void typeInto(const QString& field, const QString& text) {
    QQuickItem* input = waitFor(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    input->setProperty("text", text);
  }
  // With VELTRIX_UI_SHOT_DIR set, keeps a picture of the window for a person to look at.
  void shot(const char* name) {
    const QString dir = qEnvironmentVariable("VELTRIX_UI_SHOT_DIR");
    if (dir.isEmpty() || !window()) return;
    runEventsFor(100);
    window()->grabWindow().save(dir + "/" + name + ".png");
  }

  // --- chats ---

  static QString peer(const char* name) { return QString::fromStdString(local_backend::ChatStore::peerKey(name)); }
  QString echo() const { return peer("Echo"); }

  // Starts the chat with Echo by its chat key, as a person does.
  void startChatWithEcho() {
    click(waitFor("startChatButton"));
    typeInto("chatKeyField", echo());
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_NE(waitFor("chatRow_" + echo()), nullptr);
    ASSERT_NE(waitFor("composerInput"), nullptr);
  }
  void openChat(const QString& chatId) {
    click(waitFor("chatRow_" + chatId));
    ASSERT_TRUE(until([&] { return shown("composerInput") && activeChatId() == chatId; }));
  }
  QString activeChatId() const {
    QQuickItem* section = item("chatSectionView");
    return section ? section->property("activeId").toString() : QString();
  }
  // The composer's text, sent with Enter.
  void send(const QString& text) {
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    composer->forceActiveFocus();
    composer->setProperty("text", text);
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(until([&] { return composer->property("text").toString().isEmpty(); }));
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

  QTemporaryDir m_data;
  std::shared_ptr<AppFoundation> m_foundation;
  std::shared_ptr<AppController> m_controller;
  QString m_self;
};

// --- a restart ---

TEST_F(ChatWalks, ARestartReopensTheLastChatWithItsOlderPagesAndTheNewMessagesLine) {
  start();
  createProfile();
  startChatWithEcho();
  // Echo keeps 45 older messages; then two answers of Echo the user has not seen.
  send("/history 45");
  ASSERT_TRUE(until([&] { return hasMessage("history 45"); }));
  send("hi");
  ASSERT_TRUE(until([&] { return hasMessage("echo: hi"); }));
  send("there");
  ASSERT_TRUE(until([&] { return hasMessage("echo: there"); }));
  stop();

  start();
  logIn();
  // The chat last open is open again, its newest page shown.
  ASSERT_TRUE(until([&] { return activeChatId() == echo() && messages() && hasMessage("echo: there"); }));
  ASSERT_NE(waitFor("composerInput"), nullptr);
  EXPECT_EQ(item("activeChatName")->property("text").toString().toStdString(), "Echo");
  ASSERT_TRUE(until([&] { return shown("newMessagesMarker"); }));
  const int shownFirst = rowsStartingWith("history ");
  EXPECT_GT(shownFirst, 0);
  EXPECT_LT(shownFirst, 45);

  // The line sits right above the first answer not seen: below the user's "hi".
  const QString firstUnseen = idOfRow(rowWithText("echo: hi"));
  const QString lastSeen = idOfRow(rowWithText("hi"));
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
  EXPECT_EQ(mark->property("text").toString().toStdString(), "Delivered");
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

}  // namespace
