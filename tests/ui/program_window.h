// The whole program offscreen on the local backend over a data folder of the test's
// own: the application controller started as main() starts it, stopped and started
// again on the same folder, and helpers that find, click and fill the window's items by
// objectName as a person would. Any QML warning or error fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResource>
#include <QSignalSpy>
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
#include "tests/ui/interface_settled.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/window_shot.h"

namespace ui_test {

inline const QString kPassword = QStringLiteral("walks are 42 long");

// Runs the event loop until `done` holds; screens a Loader let go are deleted on the
// way, as no outer event loop runs here to delete them.
inline bool until(const std::function<bool()>& done, int ms = 10000) {
  return runEventsUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return done();
      },
      ms);
}

class ProgramWindow : public ::testing::Test {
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
  // The item once it is there and shown, or a bar's button waiting in its More menu.
  QQuickItem* waitFor(const QString& objectName, int ms = 10000) const {
    QQuickItem* found = nullptr;
    until([&] { return (found = item(objectName)) != nullptr && (found->isVisible() || ui_test::folded(found)); }, ms);
    return found;
  }
  // The text an item shows, empty when there is no such item.
  QString text(const QString& objectName) const {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  bool shown(const QString& objectName) const {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
  }
  // A click at the item's centre once it is enabled: a control that has just come up
  // may enable only once what it needs is in.
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    std::string why;
    ASSERT_TRUE(clickIfItStays(target, why)) << why;
  }
  // A click on what `find` gives: a row of a list whose model is reset (its data refreshed,
  // say once the balances are in) is made again, and the row found before the reset is
  // gone by the click. Such a row is then looked up afresh.
  void clickFound(const std::function<QQuickItem*()>& find) {
    std::string why = "nothing to click";
    for (int attempt = 0; attempt < 5; ++attempt) {
      QQuickItem* target = find();
      if (target && clickIfItStays(target, why)) return;
    }
    FAIL() << why;
  }
  // Clicks the target once it is enabled, shown and settled; false, saying why, when it
  // stays disabled or hidden, or went meanwhile.
  bool clickIfItStays(QQuickItem* target, std::string& why) {
    // A bar lays its buttons out anew as the window's width changes.
    if (!target->isVisible() && target->parentItem()) ui_test::waitUntilDrawnStill(global::getEngine(), target->parentItem());
    if (ui_test::folded(target)) {
      // Through the bar's More menu, whose entry does what the button does.
      const QString name = target->objectName() + "MenuEntry";
      if (!clickIfItStays(ui_test::moreButtonOf(target), why)) return false;
      QQuickItem* entry = nullptr;
      if (!until([&] { return (entry = item(name)) != nullptr && entry->isVisible(); }) ||
          !ui_test::waitUntilDrawnStill(global::getEngine(), entry)) {
        why = name.toStdString() + " does not show in the More menu";
        return false;
      }
      target = entry;
    }
    const QPointer<QQuickItem> guard(target);
    const std::string name = target->objectName().toStdString();
    if (!until([&] { return guard.isNull() || (guard->isEnabled() && guard->isVisible()); })) {
      why = name + " stays disabled or hidden";
      return false;
    }
    // A screen still being made may not have laid the control out where it will be;
    // what came up since the last frame is laid out (polished) when the next is drawn.
    QSignalSpy drawnFrames(window(), &QQuickWindow::frameSwapped);
    window()->update();
    if (!until([&] { return !drawnFrames.isEmpty(); })) {
      why = "no frame is drawn before " + name;
      return false;
    }
    if (guard.isNull() || !ui_test::waitUntilSettled(global::getEngine(), guard.data())) {
      why = guard.isNull() ? name + ": the item went before the click" : name + " does not settle";
      return false;
    }
    if (guard.isNull()) {
      why = name + ": the item went before the click";
      return false;
    }
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                      guard->mapToScene(QPointF(guard->width() / 2, guard->height() / 2)).toPoint());
    return true;
  }
  // Keys typed into the emptied field, as a person types them.
  void typeKeys(const QString& field, const QString& keys) {
    QQuickItem* input = waitFor(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    ASSERT_TRUE(until([&] { return input->hasActiveFocus(); })) << field.toStdString();
    input->setProperty("text", QString());
    for (const QChar c : keys) QTest::keyClick(window(), c.toLatin1());
  }
  // A control of the form, brought into view by taking the focus as a Tab would, then
  // clicked. Its centre must lie in the visible part of every clipping item around it
  // (the form scrolls in one): a press outside that part reaches nothing. A row of a list
  // whose model moves it is made again while the walk waits: it is then looked up afresh
  // and given the focus again, never read after it went.
  void reach(const QString& objectName) {
    QPointer<QQuickItem> target = waitFor(objectName, 30000);
    ASSERT_FALSE(target.isNull()) << objectName.toStdString();
    target->forceActiveFocus();
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), target)) << objectName.toStdString();
    ASSERT_TRUE(until([&] {
      if (!target && (target = item(objectName))) target->forceActiveFocus();
      return target && inView(target);
    })) << objectName.toStdString() << " stays out of view";
    click(target);
  }
  // Whether the item's centre lies in the window and in the visible part of every
  // clipping item around it: a press anywhere else reaches something else or nothing.
  bool inView(QQuickItem* target) {
    const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    if (at.x() <= 0 || at.y() <= 0 || at.x() >= window()->width() || at.y() >= window()->height()) return false;
    for (QQuickItem* around = target->parentItem(); around; around = around->parentItem())
      if (around->clip() && !around->contains(around->mapFromScene(at))) return false;
    return true;
  }
  // Opens the chat header's overflow menu and picks an entry of it, once the entry kept
  // its place over drawn frames: a menu lays out what it shows as it draws.
  void pickFromChatMenu(const QString& entry) {
    click(waitFor("chatMenuButton"));
    QObject* menu = window()->findChild<QObject*>("chatMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(until([&] { return menu->property("opened").toBool(); }));
    QQuickItem* target = waitFor(entry);
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), target)) << entry.toStdString();
    click(target);
    ASSERT_TRUE(until([&] { return !menu->property("opened").toBool(); }));
  }
  void typeInto(const QString& field, const QString& text) {
    QQuickItem* input = waitFor(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    input->setProperty("text", text);
  }

  // Whether the item comes to show exactly that text.
  bool showsText(const QString& objectName, const QString& wanted, int ms = 30000) const {
    return until([&] { return shown(objectName) && text(objectName) == wanted; }, ms);
  }

  // The Wallet section by its button in the bar.
  void openWallet() {
    click(waitFor("sectionButton_wallet"));
    ASSERT_NE(waitFor("walletPage"), nullptr);
  }
  // The address of the first account row shown, by its row's objectName.
  QString firstAccountRow() const {
    QString address;
    until([&] {
      std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        if (!address.isEmpty()) return;
        if (at->objectName().startsWith("accountRow_") && at->isVisible())
          address = at->objectName().mid(QStringLiteral("accountRow_").size());
        for (QQuickItem* child : at->childItems()) walk(child);
      };
      if (QQuickItem* list = item("accountsListView")) walk(list);
      return !address.isEmpty();
    });
    return address;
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
  // The composer takes Enter again once the send before has its reply; Echo's answer
  // to that send can come first.
  bool composerIdle() const {
    QQuickItem* area = item("inputAreaView");
    return area && !area->property("busy").toBool();
  }
  // The composer's text, sent with Enter, and the send done.
  void send(const QString& text) {
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    ASSERT_TRUE(until([&] { return composerIdle(); }));
    composer->forceActiveFocus();
    composer->setProperty("text", text);
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(until([&] { return composer->property("text").toString().isEmpty() && composerIdle(); }));
  }

  // With pictures asked for, keeps one of the window for a person to look at.
  void shot(const char* name) {
    if (window()) keepShot(*window(), name);
  }

  QTemporaryDir m_data;
  std::shared_ptr<AppFoundation> m_foundation;
  std::shared_ptr<AppController> m_controller;
  QString m_self;
};

}  // namespace ui_test
