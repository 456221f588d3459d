// The main module reports the window loaded only once the chat input's sticker and GIF
// pickers and the browser section have loaded: each is looked at the moment the report
// comes, not afterwards.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlApplicationEngine>

#include <memory>
#include <string>
#include <vector>

#include "core/tasks/thread_pool.h"
#include "modules/browser_section/module.h"
#include "modules/gifs/module.h"
#include "modules/main_module/main_module_events.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "modules/stickers/module.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"
#include "services/gif/service.h"
#include "services/global/qml_engine.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/modules/main_module/module_fixture.h"

namespace {

using namespace main_module_test;

class LoadOrder : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    fake_backend::reset();
    fake_backend::script("stickers_stickerMarketAddress", R"("0x57c4e7")");
    fake_backend::script("permissions_getDappPermissions", "[]");
  }
  void TearDown() override {
    if (m_module) m_module->destroy();
    if (m_stickers) m_stickers->destroy();
    m_pool->shutdown();
    ModuleTest::TearDown();
    fake_backend::reset();
  }

  // The sticker and GIF pickers and the browser section, with the settings they read.
  main_module::Services pickersAndBrowser() {
    auto settings = std::make_shared<settings::Service>(m_events);
    m_stickers = std::make_shared<stickers::Service>(m_events, m_pool, settings, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr);
    main_module::Services services;
    services.settings = settings;
    services.stickers = m_stickers;
    services.gif = std::make_shared<gif::Service>(settings, m_events, m_pool);
    services.bookmarks = std::make_shared<bookmarks::Service>(m_events);
    services.dappPermissions = std::make_shared<dapp_permissions::Service>();
    return services;
  }

  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<stickers::Service> m_stickers;
};

TEST_F(LoadOrder, TheWindowIsLoadedOnlyAfterTheStickerAndGifPickersAndTheBrowser) {
  const main_module::Services services = pickersAndBrowser();

  struct Seen {
    bool stickers = false;
    bool gifs = false;
    bool browser = false;
  };
  Seen seen;
  int reports = 0;
  m_delegate.onMainDidLoad = [&] {
    ++reports;
    seen.stickers = m_module->stickers() && m_module->stickers()->isLoaded();
    seen.gifs = m_module->gifs() && m_module->gifs()->isLoaded();
    seen.browser = m_module->browserSection() && m_module->browserSection()->isLoaded();
  };
  // The report comes from within load, while m_module is being assigned: the module is
  // built and kept first, then loaded.
  m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
  m_module->load();
  ASSERT_EQ(reports, 1);
  EXPECT_TRUE(seen.stickers) << "the sticker picker had not loaded";
  EXPECT_TRUE(seen.gifs) << "the GIF picker had not loaded";
  EXPECT_TRUE(seen.browser) << "the browser section had not loaded";
}

// The window makes its logged-in view as soon as "mainModule" appears. What the view
// reads beside it must be there by then: each context property given after the view was
// made re-ran every binding of its views that named one not given yet. A binding of a
// QML object in the program's engine reads them the moment "mainModule" appears.
TEST_F(LoadOrder, TheMainViewAppearsAfterTheSectionsItShowsBeside) {
  const main_module::Services services = pickersAndBrowser();

  QQmlComponent component(&global::getEngine());
  component.setData(R"(import QtQml
QtObject {
    property var first: null
    readonly property var seen: typeof mainModule === "undefined" || !mainModule ? null : [
        typeof stickersModule !== "undefined", typeof gifsModule !== "undefined",
        typeof browserSection !== "undefined", typeof dappProvider !== "undefined",
        mainModule.sectionsModel.rowCount() > 0]
    onSeenChanged: if (first === null && seen !== null) first = seen
})",
                    QUrl());
  std::unique_ptr<QObject> watcher(component.create());
  ASSERT_NE(watcher, nullptr) << component.errorString().toStdString();
  m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
  m_module->load();
  // The view appears on a later turn than load's.
  ASSERT_TRUE(runEventsUntil([&] { return !watcher->property("first").isNull(); }));
  EXPECT_EQ(watcher->property("first").toList(), (QVariantList{true, true, true, true, true}));
}

// load returns before the window has the view; the chat sections, whose build reports
// mainLoaded and makes the remembered section active, wait for it. Data sets that arrive
// first (a fast backend's replies, queued before the view's turn) build nothing until the
// view is there: the window shows the logged-in view, then the loaded sections, in that
// order, whichever comes first.
TEST_F(LoadOrder, TheChatSectionsWaitForTheWindowToHaveTheView) {
  const main_module::Services services = pickersAndBrowser();
  QQmlComponent component(&global::getEngine());
  component.setData(R"(import QtQml
QtObject {
    readonly property bool shown: typeof mainModule !== "undefined" && !!mainModule
})",
                    QUrl());
  std::unique_ptr<QObject> watcher(component.create());
  ASSERT_NE(watcher, nullptr) << component.errorString().toStdString();
  m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, services);
  std::vector<std::string> seen;
  m_events->on(main_module::kMainLoaded, [&](const Args&) {
    seen.push_back(watcher->property("shown").toBool() ? "mainLoaded with the view" : "mainLoaded before the view");
  });
  m_module->load();
  EXPECT_FALSE(watcher->property("shown").toBool()) << "the view came within load";
  for (const char* event : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
    m_events->emitEvent(event, Args());
  EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_FALSE(m_module->chatsLoaded());
  ASSERT_TRUE(runEventsUntil([&] { return m_module->chatsLoaded(); }));
  EXPECT_EQ(seen, std::vector<std::string>{"mainLoaded with the view"});
  EXPECT_TRUE(m_module->view()->getMainLoaded());
}

}  // namespace
