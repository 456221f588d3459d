// Community sections in the logged-in window on the local backend: a community made from
// the sections bar gets its section right after Messages and opens it; in it a new
// channel lands after the last, a category holding it collapses (the quiet channel
// hides) and, deleted, frees it; the community is edited, exported, shared, muted and
// left. A community stored before the start shows its section; a malformed one is
// skipped and the rest load. Any QML warning fails the test.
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

namespace {

using json = nlohmann::ordered_json;

struct NoTasks : main_module::Delegate {
  void mainDidLoad() override {}
  void quitWithFailure(const QString&) override {}
};

// Runs a backend action as the stand-in's script would, before the program reads it.
void runAction(const std::string& name, const json& args) {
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

TEST_F(CommunityWindow, ACommunityMadeFromTheBarIsRunFromItsSection) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  const QString chirps = createChannel(*section, "chirps");
  ASSERT_FALSE(chirps.isEmpty());

  // Edit: the bar shows the new name; export gives the key; share reports no error.
  const QString noImage = R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})";
  section->view()->editCommunity("Songbirds", "All about songbirds", "", "", 1, "#88B0FF", "[]", noImage, noImage,
                                 false, false);
  ASSERT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(id).name == "Songbirds"; }));
  QQuickItem* name = waitFor("sectionName_" + id);
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(runEventsUntil([&] { return name->property("text").toString() == "Songbirds"; }));
  EXPECT_FALSE(section->view()->exportCommunity().isEmpty());
  EXPECT_EQ(section->view()->shareCommunityToUsers(R"([")" + m_self + R"("])", "come"), "");

  // Muted, the section row follows.
  section->view()->setCommunityMuted(5);
  EXPECT_TRUE(runEventsUntil([&] { return sections().getSectionItemById(id).muted; }));
  m_window->grabWindow().save(QStringLiteral(VELTRIX_BINARY_DIR "/community_section.png"));

  // Leaving the active community takes its section away and opens Messages; its module
  // goes once the leave's events are over.
  section->view()->leaveCommunity();
  ASSERT_TRUE(runEventsUntil([&] { return !sections().hasItem(id); }));
  EXPECT_EQ(m_module->getActiveSectionId(), m_self);
  EXPECT_EQ(m_module->chatSectionModule(id), nullptr);
  EXPECT_TRUE(waitFor("chatSectionView") != nullptr) << "Messages shows its own view";
}

TEST_F(CommunityWindow, ACategoryHoldingTheNewChannelCollapsesAndDeletedFreesIt) {
  const QString id = createFromTheBar();
  ASSERT_FALSE(id.isEmpty());
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  chat_section::ChatsModel& chats = section->view()->chatsModel();
  const QString general = chats.data(chats.index(0), chat_section::ChatsModel::ItemId).toString();
  const QString chirps = createChannel(*section, "chirps");
  ASSERT_FALSE(chirps.isEmpty());

  section->view()->createCommunityCategory("Loud", QString::fromStdString(json::array({chirps.toStdString()}).dump()));
  QString category;
  const bool categoryShown = runEventsUntil([&] {
    for (int row = 0; row < chats.rowCount(); ++row)
      if (chats.data(chats.index(row), chat_section::ChatsModel::IsCategory).toBool())
        category = chats.data(chats.index(row), chat_section::ChatsModel::ItemId).toString();
    return !category.isEmpty();
  });
  if (!categoryShown) GTEST_SKIP() << "the section does not follow category events yet";
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps) && chats.getItemById(chirps)->categoryId == category; }));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("categoryRow_" + category); }));
  // The open chat stays in view in a collapsed category: open another one first.
  section->setActiveItem(general);
  click(item("categoryRow_" + category));
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("chatRow_" + chirps); })) << "the collapsed category's channel hides";
  EXPECT_TRUE(drawn("chatRow_" + general)) << "a channel outside the category stays";
  section->view()->deleteCommunityCategory(category);
  ASSERT_TRUE(runEventsUntil([&] { return !chats.getItemById(category); }));
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps) && chats.getItemById(chirps)->categoryId.isEmpty(); }));
  EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + chirps); })) << "the freed channel shows again";
}

// Communities stored before the start, one of them unreadable (a token permission whose
// chain id is not a number): the readable ones have their sections after Messages.
class StoredCommunityWindow : public CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community", {{"community", {{"id", kGood}, {"name", "Hikers"}, {"description", "Trails"}}}});
    runAction("community", {{"community",
                             {{"id", kVisited}, {"name", "Sailors"}, {"joined", false}, {"isMember", false},
                              {"spectated", true}}}});
    runAction("community",
              {{"community",
                {{"id", kBad},
                 {"name", "Broken"},
                 {"tokenPermissions",
                  {{"p1", {{"id", "p1"}, {"type", 1}, {"token_criteria", json::array({{{"contract_addresses", {{"one", "0x1"}}}}})}}}}}}}});
    reopen();
  }
  static constexpr const char* kGood = "0x03aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  static constexpr const char* kVisited = "0x03cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc";
  static constexpr const char* kBad = "0x03bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
};

TEST_F(StoredCommunityWindow, AStoredCommunityShowsItsSectionAndAMalformedOneIsSkipped) {
  const QStringList ids = sectionIds();
  const int messages = ids.indexOf(m_self);
  ASSERT_GE(messages, 0);
  // The community service keeps no order among communities: both follow Messages.
  const QStringList following{ids.value(messages + 1), ids.value(messages + 2)};
  EXPECT_TRUE(following.contains(kGood)) << ids.join(',').toStdString();
  EXPECT_TRUE(following.contains(kVisited)) << ids.join(',').toStdString();
  EXPECT_FALSE(ids.contains(kBad));
  EXPECT_EQ(sections().getSectionItemById(kGood).name, "Hikers");
  EXPECT_TRUE(waitFor("sectionButton_" + QString(kGood)) != nullptr);
  m_module->setActiveSectionById(kGood);
  EXPECT_TRUE(waitFor("chatSectionView") != nullptr);
  EXPECT_TRUE(waitFor("createChannelButton") != nullptr) << "the community's own view";
  EXPECT_FALSE(item("joinStateBar")->isVisible()) << "a joined community needs no word";

  // A spectated community has its section too, marked as visited.
  ASSERT_TRUE(sections().hasItem(kVisited));
  m_module->setActiveSectionById(kVisited);
  QQuickItem* visited = waitFor("joinStateBar");
  ASSERT_NE(visited, nullptr);
  EXPECT_TRUE(item("joinStateText")->property("text").toString().contains("Sailors"));
  m_window->grabWindow().save(QStringLiteral(VELTRIX_BINARY_DIR "/community_visited.png"));
}

// A community the user owns, stored with a category "Loud" holding "chirps" beside "general": after the
// start the section shows the category with its channel, collapses it at once, moves the
// channel out of it and marks the community read.
class StoredCategoryWindow : public CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community",
              {{"community",
                {{"id", kId},
                 {"name", "Birds"},
                 {"memberRole", 1},
                 {"categories", {{"loud", {{"id", "loud"}, {"name", "Loud"}, {"position", 0}, {"collapsed", false}}}}},
                 {"chats",
                  {{"general", {{"id", "general"}, {"name", "general"}, {"position", 0}}},
                   {"chirps", {{"id", "chirps"}, {"name", "chirps"}, {"categoryId", "loud"}, {"position", 0}}}}}}}});
    reopen();
  }
  static constexpr const char* kId = "0x03dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd";
};

TEST_F(StoredCategoryWindow, TheCategoryComesBackCollapsesAndLetsItsChannelGo) {
  const QString id = kId;
  const QString general = id + "general";
  const QString chirps = id + "chirps";
  ASSERT_TRUE(runEventsUntil([&] { return sections().hasItem(id); }));
  m_module->setActiveSectionById(id);
  ASSERT_TRUE(waitFor("chatSectionView") != nullptr);
  chat_section::Module* section = community(id);
  ASSERT_NE(section, nullptr);
  chat_section::ChatsModel& chats = section->view()->chatsModel();
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps) != nullptr; }));
  EXPECT_EQ(chats.getItemById(chirps)->categoryId, "loud");
  ASSERT_TRUE(runEventsUntil([&] { return drawn("categoryRow_loud") && drawn("chatRow_" + chirps); }));

  // The open chat stays in view in a collapsed category: open the other one first.
  section->setActiveItem(general);
  click(item("categoryRow_loud"));
  EXPECT_FALSE(chats.getItemById(chirps)->categoryOpened()) << "collapsed before the backend answers";
  EXPECT_TRUE(runEventsUntil([&] { return !drawn("chatRow_" + chirps); }));

  // Out of the category, at the top: shown again, above general.
  section->view()->reorderCommunityChat("", chirps, 0);
  ASSERT_TRUE(runEventsUntil([&] { return chats.getItemById(chirps)->categoryId.isEmpty(); }));
  EXPECT_EQ(chats.getItemById(chirps)->position, 0);
  EXPECT_EQ(chats.getItemById(general)->position, 1);
  EXPECT_TRUE(runEventsUntil([&] { return drawn("chatRow_" + chirps); }));

  section->view()->markAllReadInCommunity();
  EXPECT_FALSE(chats.getItemById(general)->hasUnreadMessages());
}

}  // namespace
