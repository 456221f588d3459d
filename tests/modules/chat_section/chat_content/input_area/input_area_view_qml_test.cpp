// The composer's QML view over a real input area (offscreen): Enter sends and the busy
// mark follows the send, Shift+Enter breaks the line, Escape gives up a reply, Tab leaves
// the field, preview cards and payment chips follow their models. Any QML warning fails
// the test.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

#include "input_area_fixture.h"
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/link_preview_model.h"
#include "services/global/qml_engine.h"
#include "tests/core/tasks/run_events.h"

namespace input_area_test {
namespace {

// The list is a function-local static because a Qt message handler is a plain function with no
// captures. It outlives each test, so SetUp has to empty it before TearDown judges it.
QStringList& qtWarnings() {
  static QStringList lines;
  return lines;
}

// Warnings, critical and fatal messages are kept for TearDown; debug and info messages are
// dropped. While this handler is installed, Qt's default one prints nothing, so the text shows up
// only in the failing expectation.
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) qtWarnings() << message;
}

// The URL passed to setData places this text in the source tree, so relative names resolve from
// there. The three extra properties record the view's signals, which lets a test read them with
// property() instead of connecting a slot.
constexpr const char* kHost = R"(
import QtQuick
Window {
    width: 760; height: 420; visible: true
    InputAreaView {
        objectName: "composer"
        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
        focus: true
        inputArea: chatSectionChatContentInputArea
        property int editAsked: 0
        property string saved: ""
        property int cancels: 0
        onEditLastMessageRequested: editAsked++
        onEditAccepted: (text) => saved = text
        onCancelled: cancels++
    }
}
)";

// Each test puts keys, property writes or invoked functions into the QML items, then compares what
// the items show with what view() holds and what the fake backend was asked. Items are found by
// objectName, so renaming one in QML breaks the lookup here.
class InputAreaViewQml : public InputAreaTest {
 protected:
  void SetUp() override {
    InputAreaTest::SetUp();
    qtWarnings().clear();
    // Installed before the component is created, so warnings raised while the QML loads or its
    // first bindings run count as well.
    qInstallMessageHandler(collectWarning);
    makeModule("chat");
    QQmlComponent component(&global::getEngine());
    component.setData(kHost, QUrl::fromLocalFile(QStringLiteral(VELTRIX_SOURCE_DIR "/ui/chat_section/Host.qml")));
    // The cast gives null both when creation fails and when the root is not a window. The created
    // object belongs to the caller, so it outlives the local component.
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    ASSERT_TRUE(window) << component.errorString().toStdString();
    // Exposure comes through the event loop after creation, so the tests start only once the
    // window is really up.
    ASSERT_TRUE(runEventsUntil([&] { return window->isExposed(); }));
  }
  void TearDown() override {
    // The window goes before the engine that created it is destroyed further down.
    window.reset();
    InputAreaTest::TearDown();
    // The engine's image loader thread has to end while the application still runs.
    global::destroyEngine();
    // Taken out only after the window and the engine are gone, so a binding that breaks during
    // teardown still fails the test. The null handler brings back Qt's default one.
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(qtWarnings().isEmpty()) << qtWarnings().join("\n").toStdString();
  }

  // Delegates have no QObject parent, so the items are walked by the visual tree.
  static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& found) {
    // Parents come before their children and hidden items are included, so a match says that an
    // item exists, not that it can be seen.
    if (from->objectName() == name) found << from;
    for (QQuickItem* child : from->childItems()) collect(child, name, found);
  }
  QList<QQuickItem*> items(const char* name) const {
    QList<QQuickItem*> found;
    collect(window->contentItem(), QString::fromLatin1(name), found);
    return found;
  }
  // Gives null when nothing matches, and many callers use the result directly; the first test
  // therefore asserts the main items before touching them.
  QQuickItem* item(const char* name) const {
    const auto found = items(name);
    return found.isEmpty() ? nullptr : found.first();
  }
  QObject* composerView() const { return window->findChild<QObject*>("composer"); }
  // The events go straight to the input item, not through the window, so the key arrives whether
  // or not the field has focus. sendEvent is synchronous: the key handlers have run when this
  // returns.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QQuickItem* input = item("composerInput");
    // The text a keyboard sends with the key: a text field types Return's and Tab's.
    const QString text = key == Qt::Key_Return ? "\r" : key == Qt::Key_Tab || key == Qt::Key_Backtab ? "\t" : QString();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(input, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(input, &up);
  }
  // Replaces the whole text instead of typing it, then puts the cursor at the end, where a
  // following key such as Shift+Enter acts.
  void type(const QString& text) {
    item("composerInput")->setProperty("text", text);
    item("composerInput")->setProperty("cursorPosition", text.size());
  }
  // Emits the signal by name, so neither mouse position nor the enabled state plays a part; tests
  // check isEnabled separately. A failed assertion leaves only this helper, not the calling test.
  static void click(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
  }
  // The delegates of a list shown now.
  int shown(const char* objectName) const {
    int count = 0;
    // isVisible is also false when a parent is hidden, so delegates inside a hidden list are not
    // counted.
    for (QQuickItem* found : items(objectName)) count += found->isVisible() ? 1 : 0;
    return count;
  }

  std::unique_ptr<QQuickWindow> window;
};

TEST_F(InputAreaViewQml, EnterSendsAndTheComposerEmptiesWhileTheBusyMarkShows) {
  ASSERT_NE(item("composerInput"), nullptr);
  ASSERT_NE(item("sendButton"), nullptr);
  ASSERT_NE(item("linkPreviewList"), nullptr);
  EXPECT_FALSE(item("sendButton")->isEnabled());
  item("composerInput")->forceActiveFocus();
  type("hi");
  EXPECT_TRUE(item("sendButton")->isEnabled());

  press(Qt::Key_Return, Qt::ShiftModifier);  // a line break, not a send
  EXPECT_EQ(item("composerInput")->property("text").toString(), "hi\n");
  EXPECT_TRUE(fake_backend::requests("zephelext_sendChatMessage").empty());

  // Resets the text left by Shift+Enter, since the request is later searched for exactly "hi"
  // without a line break.
  type("hi");
  press(Qt::Key_Return);
  // No events have run since the key press: emptying the field and swapping the button for the
  // busy mark happen at once, while the request itself is awaited below.
  EXPECT_EQ(item("composerInput")->property("text").toString(), "");
  EXPECT_TRUE(item("sendingIndicator")->isVisible());
  EXPECT_FALSE(item("sendButton")->isVisible());
  ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_sendChatMessage").empty(); }));
  EXPECT_NE(fake_backend::requests("zephelext_sendChatMessage")[0].find(R"("text":"hi")"), std::string::npos);
  // The send fails (no reply scripted): the busy mark goes.
  ASSERT_TRUE(runEventsUntil([&] { return !item("sendingIndicator")->isVisible(); }));
  EXPECT_TRUE(item("sendButton")->isVisible());
  // A failed send does not put the text back into the preserved properties.
  EXPECT_EQ(view().preservedProperties().getText(), "");
}

TEST_F(InputAreaViewQml, EscapeGivesUpTheReply) {
  // Parameters of an untyped QML function are QVariants to the meta-object system, so the
  // arguments must be passed as such or the call finds no match.
  QMetaObject::invokeMethod(composerView(), "replyTo", Q_ARG(QVariant, "m1"), Q_ARG(QVariant, "Echo"),
                            Q_ARG(QVariant, "<b>hello</b>"));
  EXPECT_TRUE(item("replyBanner")->isVisible());
  EXPECT_EQ(view().preservedProperties().getReplyMessageId(), "m1");
  press(Qt::Key_Escape);
  EXPECT_FALSE(item("replyBanner")->isVisible());
  EXPECT_EQ(view().preservedProperties().getReplyMessageId(), "");
}

TEST_F(InputAreaViewQml, TabLeavesTheFieldWithoutTypingIntoIt) {
  type("ab");
  QQuickItem* input = item("composerInput");
  input->forceActiveFocus();
  ASSERT_TRUE(input->hasActiveFocus());
  press(Qt::Key_Tab);
  EXPECT_EQ(input->property("text").toString(), "ab");
  EXPECT_TRUE(item("sendButton")->hasActiveFocus());
  input->forceActiveFocus();
  // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(input->property("text").toString(), "ab");
  // Before the field: the emoji button (the sticker button is not there without stickers).
  EXPECT_TRUE(item("emojiButton")->hasActiveFocus());
}

TEST_F(InputAreaViewQml, UpInAnEmptyFieldAsksToEditAndAnEditIsSavedNotSent) {
  type("draft");
  press(Qt::Key_Up);
  // With text in the field, Up must not ask for an edit; the counter moves only after the field is
  // emptied.
  EXPECT_EQ(composerView()->property("editAsked").toInt(), 0);
  type("");
  press(Qt::Key_Up);
  EXPECT_EQ(composerView()->property("editAsked").toInt(), 1);

  QMetaObject::invokeMethod(composerView(), "startEdit", Q_ARG(QVariant, "old text"));
  EXPECT_TRUE(item("replyBanner")->isVisible());
  type("new text");
  press(Qt::Key_Return);
  EXPECT_EQ(composerView()->property("saved").toString(), "new text");
  // The accepted edit leaves through the editAccepted signal, so no send may have begun and no
  // request may exist.
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_TRUE(fake_backend::requests("zephelext_sendChatMessage").empty());
  EXPECT_FALSE(item("replyBanner")->isVisible());

  QMetaObject::invokeMethod(composerView(), "startEdit", Q_ARG(QVariant, "again"));
  press(Qt::Key_Escape);
  EXPECT_EQ(item("composerInput")->property("text").toString(), "");
  // One in total: the edit accepted earlier did not count as cancelled.
  EXPECT_EQ(composerView()->property("cancels").toInt(), 1);
}

TEST_F(InputAreaViewQml, CardsAndChipsFollowTheirModels) {
  type("see https://a.example");
  ASSERT_TRUE(runEventsUntil([&] { return !services->planRequests.empty(); }));  // once typing paused
  answerPlan({{"https://a.example", 0, false}, {"http://ask.example", 1, false}});
  EXPECT_TRUE(item("askLinkPreviewBanner")->isVisible());
  // Nothing is expected to happen here, so there is no condition to wait for; a fixed span gives
  // an unwanted card time to appear.
  runEventsFor(20);
  EXPECT_EQ(shown("linkPreviewCard"), 0);  // nothing is fetched before the answer

  click(item("showPreviewsOnceButton"));
  EXPECT_FALSE(item("askLinkPreviewBanner")->isVisible());
  // The click asks for a second plan at once. The same plan that gave only the banner before now
  // gives two cards.
  ASSERT_EQ(services->planRequests.size(), 2u);
  answerPlan({{"https://a.example", 0, false}, {"http://ask.example", 1, false}});
  runEventsFor(20);
  EXPECT_EQ(shown("linkPreviewCard"), 2);
  click(item("removeLinkPreviewButton"));
  runEventsFor(20);
  EXPECT_EQ(shown("linkPreviewCard"), 1);

  // Emptied so that the button's state below depends on the payment request alone.
  type("");
  view().addPaymentRequest("0xr", "1.5", "ETH", "ETH", "");
  runEventsFor(20);
  EXPECT_EQ(shown("paymentRequestChip"), 1);
  EXPECT_TRUE(item("sendButton")->isEnabled());  // a payment request alone may be sent
  click(item("removePaymentRequestButton"));
  runEventsFor(20);
  EXPECT_EQ(shown("paymentRequestChip"), 0);
  EXPECT_FALSE(item("sendButton")->isEnabled());
}

TEST_F(InputAreaViewQml, ImagesPickedGoOutAsImages) {
  click(item("attachButton"));
  QObject* picker = window->findChild<QObject*>("imagePicker");
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return picker->property("visible").toBool(); }));
  QMetaObject::invokeMethod(picker, "close");

  const QString image = QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
  const QVariant twice = QVariantList{image, image};
  QMetaObject::invokeMethod(composerView(), "attachImages", Q_ARG(QVariant, twice));
  runEventsFor(20);
  EXPECT_EQ(shown("attachmentChip"), 1);  // the same image once
  // The expected JSON is joined by hand, which works because a base64 data URL has no characters
  // that JSON must escape.
  EXPECT_EQ(view().preservedProperties().getFileUrlsAndSourcesJson(), "[\"" + image + "\"]");
  EXPECT_TRUE(item("sendButton")->isEnabled());
  click(item("sendButton"));
  EXPECT_TRUE(view().getSendingInProgress());
  EXPECT_EQ(view().preservedProperties().getFileUrlsAndSourcesJson(), "[]");
  runEventsFor(20);
  EXPECT_EQ(shown("attachmentChip"), 0);
  // Waits for the send to end, so that none is under way when TearDown begins.
  ASSERT_TRUE(runEventsUntil([&] { return !view().getSendingInProgress(); }));
}

}  // namespace
}  // namespace input_area_test
