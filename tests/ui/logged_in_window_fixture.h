// The logged-in main window on the local backend, as the program builds it: a stored
// profile logged in, the main module loaded, the chat, contacts, messages and community
// services loading their data, and MainView.qml shown offscreen once the chats are in.
// Any QML warning during a test fails it at tear-down. The helpers find items by
// objectName and drive them with the mouse and keyboard.
#pragma once

#include <QByteArray>
#include <QQuickItem>
#include <QQmlContext>
#include <QQuickView>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/service.h"
#include "services/signals/signals_manager.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"
#include "tests/support/window_shot.h"

namespace chat_section {
class Module;
}

namespace qml_views {
class RootViews;
}

namespace ui_test {

class LoggedInWindow : public local_backend_test::LoggedInProfile {
 protected:
  // `folder` names the data folder below the temporary folder, `keyUid` the profile and
  // `settingsFile` the local account settings file of the test.
  LoggedInWindow(std::string folder, std::string keyUid, QString settingsFile);
  ~LoggedInWindow() override;

  // What the profile holds before the program starts.
  virtual void beforeStart() {}
  // Options on the program's command line beside its data folder.
  virtual std::vector<std::string> startOptions() const { return {}; }
  // What the program does between its services' loading and the window's first show.
  virtual void beforeWindow() {}
  // More services for the main module, before it is built.
  virtual void addServices(main_module::Services&) {}
  // Root context properties of the window's engine, before the view loads.
  virtual void addContextProperties(QQmlContext&) {}

  void SetUp() override;
  void TearDown() override;
  // Steps of SetUp, for a test that starts the program again: the main module with the
  // services (addServices included) loaded, and the window showing MainView.qml.
  void startMainModule();
  void openWindow();

  // Items by objectName; popups live in the window's overlay, below the content item.
  QQuickItem* item(const QString& objectName);
  // The item once it exists and is visible, or none after the wait. A bar's button that
  // waits in the bar's More menu counts as shown: click() goes through the menu.
  QQuickItem* waitFor(const QString& objectName);
  // Visible and laid out with a height, or a bar's button waiting in its More menu.
  bool drawn(const QString& objectName);
  // Settings shown as the application controller shows it after login, at the size the
  // pages are drawn for: the window's engine knows the settings service and the
  // profile section's module.
  void showSettings(QObject* appSettings);
  // Whether the popup holding the item is centred in the window (within two pixels),
  // wherever the page that opened it lies or has scrolled to; false for an item in no
  // popup.
  bool centredInWindow(const QString& objectName);
  // A click at the item's centre (on a bar's button that waits in the More menu, at the
  // menu's entry) once nothing is being made, the item kept its place
  // (rows and dialogs after a change, a menu's entries as it opens), and it is enabled
  // and shown.
  void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton);
  // A click at once, for an item the view may soon remake (a list's rows as it scrolls).
  void clickNow(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton);
  void typeInto(const QString& field, const QString& text);
  // Waits until nothing is being made and the item kept its place and size over two
  // drawn frames (a menu laid out, a section's view in place, a list done moving);
  // true also when the item went meanwhile.
  bool settled(QQuickItem* target);
  // Picks an entry of a menu that is opening, once its entries stay put.
  void pickFromOpeningMenu(QObject* menu, const QString& entry);
  // With pictures asked for, the window as it looks now (tests/support/window_shot.h).
  void shot(const QString& name);

  // The Messages section's module, once built.
  chat_section::Module* personalSection() const;
  // A community's section module, or none.
  chat_section::Module* communitySection(const QString& id) const;

  QByteArray m_speed;
  QString m_settingsFile;
  QString m_self;
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(3);
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  SignalsManager m_manager{m_events};
  std::shared_ptr<contacts::Service> m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> m_chat = std::make_shared<chat::Service>(m_events, m_pool, m_contacts);
  std::shared_ptr<message::Service> m_messages =
      std::make_shared<message::Service>(m_events, m_pool, m_chat, m_contacts, nullptr, nullptr, nullptr);
  std::shared_ptr<community::Service> m_community =
      std::make_shared<community::Service>(m_events, m_pool, m_chat, nullptr, nullptr);
  struct NoTasks : main_module::Delegate {
    void mainDidLoad() override {}
    void quitWithFailure(const QString&) override {}
  } m_delegate;
  std::unique_ptr<main_module::Module> m_module;
  // What the program hands the window, over the window's engine; it outlives the window.
  std::unique_ptr<qml_views::RootViews> m_views;
  std::unique_ptr<QQuickView> m_window;
  // The size each window opens at.
  QSize m_windowSize{1100, 700};
};

}  // namespace ui_test
