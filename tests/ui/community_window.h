// The logged-in window on the local backend with the services a community section uses:
// the main module over real chat, contacts, messages and community services, its view in
// a window, and helpers that find, click and fill items by objectName and make
// communities and channels through the window. Any QML warning fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTest>

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "qml_bridge/section_model.h"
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

// Runs a backend action as the stand-in's script would, before the program reads it.
inline void runAction(const std::string& name, const json& args) {
  local_backend::MethodContext context(local_backend::Backend::instance());
  const local_backend::Action* action = local_backend::ActionTable::instance().find(name);
  ASSERT_NE(action, nullptr) << name;
  (*action)(context, args);
}

class CommunityWindow : public local_backend_test::LoggedInProfile {
 protected:
  CommunityWindow() : LoggedInProfile("veltrix-community-ui", "0x" + std::string(64, 'd')) {}

  // What the profile holds before the program starts.
  virtual void beforeStart() {}

  void SetUp() override {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    LoggedInProfile::SetUp();
    beforeStart();
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + (m_dir / "app").string()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    installBackendCallbacks();
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    m_self = QString::fromStdString(settings.value("public-key", std::string()));
    if (m_self.isEmpty()) m_self = "0x04" + QString(128, 'b');
    global::getUserProfile()->setFixedData("Calm Red Heron", QString::fromStdString(m_keyUid), m_self, false, false);
    global::destroyLocalAccountSensitiveSettings();
    global::getLocalAccountSensitiveSettings()->setFileName("community-ui");
    setSignalReceivers(&m_manager, nullptr);
    main_module::Services services;
    services.chat = m_chat;
    services.contacts = m_contacts;
    services.messages = m_messages;
    services.community = m_community;
    m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
    m_module->load();
    m_contacts->init();
    m_chat->init();
    m_community->init();
    ASSERT_TRUE(runEventsUntil([&] { return m_module->chatsLoaded(); }));
    ui_test::QmlProblems::install();
    m_window = std::make_unique<QQuickView>();
    m_window->setInitialProperties({{"mainModule", QVariant::fromValue(static_cast<QObject*>(m_module->view()))}});
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(1100, 700);
    m_window->setSource(QUrl(QStringLiteral("qrc:/main_module/MainView.qml")));
    ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }

  void TearDown() override {
    m_window.reset();
    ui_test::QmlProblems::uninstall();
    if (m_module) m_module->destroy();
    m_module.reset();
    clearSignalReceivers();
    m_community->destroy();
    m_chat->destroy();
    m_contacts->destroy();
    m_pool->shutdown();
    global::destroyLocalAccountSensitiveSettings();
    global::destroyEngine();
    LoggedInProfile::TearDown();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  QQuickItem* item(const QString& objectName) { return ui_test::findItem(m_window->contentItem(), objectName); }
  QQuickItem* waitFor(const QString& objectName) {
    QQuickItem* found = nullptr;
    runEventsUntil([&] { return (found = item(objectName)) != nullptr && found->isVisible(); });
    return found;
  }
  bool drawn(const QString& objectName) {
    QQuickItem* row = item(objectName);
    return row && row->isVisible() && row->height() > 0;
  }
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    runEventsFor(50);  // rows and dialogs take their places after a change
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  }
  void typeInto(const QString& field, const QString& text) {
    QQuickItem* input = waitFor(field);
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->forceActiveFocus();
    input->setProperty("text", text);
  }

  bridge::SectionModel& sections() { return m_module->view()->viewModel(); }
  chat_section::Module* community(const QString& id) {
    auto* adapter = dynamic_cast<main_module::ChatSectionAdapter*>(m_module->chatSectionModule(id));
    return adapter ? &adapter->module() : nullptr;
  }
  // The section rows in model order.
  QStringList sectionIds() {
    QStringList ids;
    for (const auto& section : sections().items()) ids << section.id;
    return ids;
  }

  // Makes "Birds" through the bar's dialog; its section must come right after Messages,
  // active, with its general channel open. The community's id, or "" on a failure.
  QString createFromTheBar() {
    const int before = sections().rowCount();
    click(waitFor("openCreateCommunity"));
    typeInto("communityNameField", "Birds");
    typeInto("communityDescriptionField", "All about birds");
    click(waitFor("createCommunityButton"));
    if (!runEventsUntil([&] { return sections().rowCount() == before + 1; })) return {};
    const QStringList ids = sectionIds();
    const QString id = ids.value(ids.indexOf(m_self) + 1);
    EXPECT_GE(ids.indexOf(m_self), 0);
    EXPECT_TRUE(id.startsWith("0x")) << id.toStdString();
    EXPECT_EQ(sections().getSectionItemById(id).name, "Birds");
    EXPECT_EQ(m_module->getActiveSectionId(), id);
    EXPECT_TRUE(waitFor("sectionName_" + id) != nullptr);
    chat_section::Module* section = community(id);
    if (!section || !waitFor("chatSectionView")) return {};
    chat_section::ChatsModel& chats = section->view()->chatsModel();
    if (!runEventsUntil([&] { return chats.rowCount() == 1; })) return {};
    const QString general = chats.data(chats.index(0), chat_section::ChatsModel::ItemId).toString();
    EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + general); }));
    EXPECT_TRUE(runEventsUntil([&] { return section->view()->activeItem().getId() == general; }));
    return id;
  }
  // A channel made in the section's dialog; it must land after the last. Its id.
  QString createChannel(chat_section::Module& section, const QString& name) {
    chat_section::ChatsModel& chats = section.view()->chatsModel();
    const int before = chats.rowCount();
    click(waitFor("createChannelButton"));
    typeInto("channelNameField", name);
    click(waitFor("createCommunityChannel"));
    if (!runEventsUntil([&] { return chats.rowCount() == before + 1; })) return {};
    EXPECT_EQ(chats.data(chats.index(before), chat_section::ChatsModel::Name).toString(), name);
    const QString id = chats.data(chats.index(before), chat_section::ChatsModel::ItemId).toString();
    EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + id); }));
    return id;
  }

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
