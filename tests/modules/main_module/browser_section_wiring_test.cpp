// The main module and the browser section: made and loaded with the window, which waits
// for it before it reports itself loaded, told of its activation only when the browser
// becomes the active section, and gone with the main module's destroy.
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <memory>

#include "modules/browser_section/module.h"
#include "modules/main_module/module.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"
#include "services/global/qml_engine.h"
#include "tests/modules/main_module/module_fixture.h"

namespace {

using namespace main_module_test;

// Runs the main module with just the bookmarks and permission services. The fake backend is shared
// by the whole process, so it is reset before and after each test to keep scripts and request
// counts apart.
class BrowserSectionWiring : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    fake_backend::reset();
  }
  void TearDown() override {
    // The module is destroyed before the base teardown. The first test has already called
    // destroy() itself, so a second call must do no harm.
    if (m_module) m_module->destroy();
    ModuleTest::TearDown();
    fake_backend::reset();
  }
  main_module::Services services() {
    // The answers are scripted before the services exist, so whichever moment the section asks for
    // its data, a reply is ready.
    fake_backend::script("browsers_getBookmarks", R"([{"name":"Docs","url":"https://docs.example"}])");
    fake_backend::script("permissions_getDappPermissions", "[]");
    main_module::Services s;
    s.bookmarks = std::make_shared<bookmarks::Service>(m_events);
    s.dappPermissions = std::make_shared<dapp_permissions::Service>();
    return s;
  }
};

TEST_F(BrowserSectionWiring, LoadedWithTheWindowAndListedOnlyOnceTheBrowserIsActive) {
  main_module::Module& module = start("wallet", services());
  ASSERT_NE(module.browserSection(), nullptr);
  EXPECT_TRUE(module.browserSection()->isLoaded());
  // Compares pointers: QML must be given this module's own view.
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("browserSection").value<QObject*>(),
            module.browserSection()->view());
  EXPECT_EQ(m_delegate.postOnboarding, 1);
  // Being loaded does not fetch anything; the lists are requested on activation. Switching to
  // another section below must not trigger them either.
  EXPECT_TRUE(fake_backend::requests("browsers_getBookmarks").empty());

  module.setActiveSectionById("communitiesPortal");
  EXPECT_TRUE(fake_backend::requests("browsers_getBookmarks").empty());
  module.setActiveSectionById("browser");
  EXPECT_EQ(fake_backend::requests("browsers_getBookmarks").size(), 1u);
  EXPECT_EQ(fake_backend::requests("permissions_getDappPermissions").size(), 1u);

  module.destroy();
  EXPECT_EQ(module.browserSection(), nullptr);
}

TEST_F(BrowserSectionWiring, ARememberedBrowserIsActivatedAtStart) {
  main_module::Module& module = start("browser", services());
  ASSERT_NE(module.browserSection(), nullptr);
  EXPECT_EQ(viewActiveId().toStdString(), "browser");
  // start() alone activates the stored section, so the one request comes without a call to
  // setActiveSectionById.
  EXPECT_EQ(fake_backend::requests("browsers_getBookmarks").size(), 1u);
}

}  // namespace
