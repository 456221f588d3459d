// A logged-in window on the local backend showing the Messages section, with Echo's
// chat opened once before, and the steps its tests take: find and wait for items by
// objectName, click them, pick entries of a row's or a message's menu, type and send in
// the composer. Any QML warning fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTest>

#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/veltrix_backend.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"
#include "qml_bridge/user_model.h"
#include "records/messages/message_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/message/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/tasks/run_events.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"
#include "tests/ui/qml_problems.h"

namespace ui_test {


using json = nlohmann::ordered_json;

struct NoTasks : main_module::Delegate {
  void mainDidLoad() override {}
  void quitWithFailure(const QString&) override {}
};

class ChatSectionWindow : public local_backend_test::LoggedInProfile {
 protected:
  ChatSectionWindow() : LoggedInProfile("veltrix-chat-section-ui", "0x" + std::string(64, 'c')) {}

  void SetUp() override {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    m_speed = qgetenv("VELTRIX_STANDIN_SPEED");
    LoggedInProfile::SetUp();
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + (m_dir / "app").string()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    installBackendCallbacks();
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    m_self = QString::fromStdString(settings.value("public-key", std::string()));
    // A profile stored this way has no chat key in its settings; the section needs one,
    // and the backend signs the user's messages with it.
    if (m_self.isEmpty()) {
      m_self = "0x04" + QString(128, 'a');
      local_backend::Backend::instance().activeProfile().saveSetting("public-key", m_self.toStdString());
    }
    global::getUserProfile()->setFixedData("Calm Red Heron", QString::fromStdString(m_keyUid), m_self, false, false);
    global::destroyLocalAccountSensitiveSettings();
    global::getLocalAccountSensitiveSettings()->setFileName("chat-section-ui");

    setSignalReceivers(&m_manager, nullptr);
    // As in the program: the main module loads, then the services load their data,
    // and the chat sections are built once chats, contacts and communities are in.
    main_module::Services services;
    services.chat = m_chat;
    services.contacts = m_contacts;
    services.messages = m_messages;
    services.community = m_community;
    m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
    m_module->load();
    m_contacts->init();
    m_chat->init();
    m_messages->init();
    m_community->init();
    ASSERT_TRUE(runEventsUntil([&] { return m_module->personalChatSection() != nullptr; }));
    // Echo's chat, as a chat opened once before.
    ASSERT_TRUE(m_chat->createOneToOneChat("", m_echo, ""));
    ui_test::QmlProblems::install();
    m_window = std::make_unique<QQuickView>();
    m_window->setInitialProperties({{"mainModule", QVariant::fromValue(static_cast<QObject*>(m_module->view()))}});
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(1100, 700);
    m_window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
    ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_module->setActiveSectionById(m_self);
  }

  void TearDown() override {
    m_window.reset();
    ui_test::QmlProblems::uninstall();
    if (m_module) m_module->destroy();
    m_module.reset();
    clearSignalReceivers();
    m_community->destroy();
    m_messages->destroy();
    m_chat->destroy();
    m_contacts->destroy();
    m_pool->shutdown();
    global::destroyLocalAccountSensitiveSettings();
    global::destroyEngine();
    LoggedInProfile::TearDown();
    if (m_speed.isNull()) ::unsetenv("VELTRIX_STANDIN_SPEED");
    else ::setenv("VELTRIX_STANDIN_SPEED", m_speed.constData(), 1);
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  // Popups live in the window's overlay, outside the root object.
  QQuickItem* item(const QString& objectName) { return ui_test::findItem(m_window->contentItem(), objectName); }
  QQuickItem* waitFor(const QString& objectName) {
    QQuickItem* found = nullptr;
    runEventsUntil([&] { return (found = item(objectName)) != nullptr && found->isVisible(); });
    return found;
  }
  void typeInto(const QString& field, const QString& text) {
    QQuickItem* input = waitFor(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    input->setProperty("text", text);
  }

  chat_section::View& section() { return *m_module->personalChatSection()->view(); }
  chat_section::ChatItemPtr echoRow() { return section().chatsModel().getItemById(QString::fromStdString(m_echo)); }

  void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(target, nullptr);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window.get(), button, Qt::NoModifier, centre.toPoint());
  }
  // Opens a row's menu with a right click and picks an entry of it.
  void pickFromRowMenu(const QString& rowName, const QString& entry) {
    click(item(rowName), Qt::RightButton);
    pickFromOpeningMenu(m_window->rootObject()->findChild<QObject*>("chatRowMenu"), entry);
  }
  // Entries take their places once the menu has opened.
  void pickFromOpeningMenu(QObject* menu, const QString& entry) {
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return menu->property("opened").toBool(); }));
    QQuickItem* menuItem = waitFor(entry);
    ASSERT_NE(menuItem, nullptr) << entry.toStdString();
    // The menu lays its entries out after it opened: wait for the entry to stay put.
    QPointF last(-1, -1);
    for (int still = 0; still < 3;) {
      runEventsFor(20);
      const QPointF now = menuItem->mapToScene(QPointF(0, 0));
      still = now == last ? still + 1 : 0;
      last = now;
    }
    click(menuItem);
    ASSERT_TRUE(runEventsUntil([&] { return !menu->property("opened").toBool(); }));
  }

  // Opens Echo's chat by its row and answers its message list, once the composer shows.
  bridge::MessagesModel* openEchosChat() {
    const QString echoRowName = "chatRow_" + QString::fromStdString(m_echo);
    if (!waitFor(echoRowName)) return nullptr;
    click(item(echoRowName));
    if (!waitFor("composerInput") || !waitFor("messageList")) return nullptr;
    chat_content::Module* content = m_module->personalChatSection()->chatContentModule(QString::fromStdString(m_echo));
    return content ? &content->messagesModule().model() : nullptr;
  }
  // The message row whose text is text, or none.
  static std::shared_ptr<bridge::MessageListItem> rowWithText(const bridge::MessagesModel& model, const QString& text) {
    for (const auto& row : model.items())
      if (row->unparsedText == text) return row;
    return nullptr;
  }
  void typeAndSend(const QString& text) {
    QQuickItem* composer = waitFor("composerInput");
    ASSERT_NE(composer, nullptr);
    composer->forceActiveFocus();
    ASSERT_TRUE(runEventsUntil([&] { return composer->hasActiveFocus(); }));
    for (const QChar c : text) QTest::keyClick(m_window.get(), c.toLatin1());
    QTest::keyClick(m_window.get(), Qt::Key_Return);
  }

  // Opens a message row's menu with a right click and picks an entry of it.
  void pickFromMessageMenu(const QString& messageId, const QString& entry) {
    QQuickItem* row = waitFor("messageText_" + messageId);
    ASSERT_NE(row, nullptr);
    click(row, Qt::RightButton);
    // The menu belongs to the row's content, which its loader made.
    QObject* menu = nullptr;
    for (QQuickItem* up = row; up && !menu; up = up->parentItem())
      menu = up->findChild<QObject*>("messageMenu_" + messageId);
    pickFromOpeningMenu(menu, entry);
  }
  int rowsStartingWith(const bridge::MessagesModel& model, const QString& prefix) {
    return int(std::count_if(model.items().begin(), model.items().end(),
                             [&](const auto& row) { return row->unparsedText.startsWith(prefix); }));
  }

  QByteArray m_speed;
  std::string m_echo = local_backend::ChatStore::peerKey("Echo");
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
  NoTasks m_delegate;
  std::unique_ptr<main_module::Module> m_module;
  std::unique_ptr<QQuickView> m_window;
};

}  // namespace ui_test
