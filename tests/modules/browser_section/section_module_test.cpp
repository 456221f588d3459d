// The browser section over the fake backend: its three parts and view published and
// loaded, the owner told once all are, the activation listing bookmarks and dapps once,
// and the preference texts, with blank names and unreadable key lists refused before
// any call.
#include "modules/browser_section/module.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "modules/browser_section/bookmarks/model.h"
#include "modules/browser_section/current_account/module.h"
#include "modules/browser_section/dapps/dapps_model.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"
#include "services/global/qml_engine.h"
#include "services/wallet_account/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/browser_section/wallet_accounts_fixture.h"

namespace {

// Gives the params of each recorded request of one method as compact JSON, so a test can compare
// them as text, such as ["ui",["a","b"]]. A request without params would show as null.
std::vector<std::string> paramsOf(const std::string& method) {
  std::vector<std::string> out;
  for (const auto& request : fake_backend::requests(method))
    out.push_back(nlohmann::json::parse(request)["params"].dump());
  return out;
}

class BrowserSectionTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("browsers_getBookmarks", R"([{"name":"Docs","url":"https://docs.example"}])");
    fake_backend::script("permissions_getDappPermissions",
                         R"([{"dapp":"app.example","address":"0xaa","permissions":["web3"]}])");
    for (const char* method : {"preferences_set", "preferences_deleteCategory", "preferences_purgeUnknown"})
      fake_backend::script(method, "null");
    fake_backend::script("preferences_get", R"({"found":true,"value":"dark"})");
    storeWatchedAccount(*wallet, "Main", "0xaa", 0);
    browser_section::Services services;
    services.bookmarks = std::make_shared<bookmarks::Service>(events);
    services.dappPermissions = std::make_shared<dapp_permissions::Service>();
    services.walletAccount = wallet;
    // Built but not loaded: each test calls load() itself, which lets the first one see isLoaded()
    // false before it. The callback counts in didLoad, which is declared before the module and so
    // still exists while the module is destroyed.
    module = std::make_unique<browser_section::Module>([this] { ++didLoad; }, events, services);
  }
  void TearDown() override {
    // The views are context properties of the engine, so the module is taken down first and the
    // engine after it; the fake backend is reset once the module can no longer call it.
    module->destroy();
    module.reset();
    global::destroyEngine();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  QObject* contextObject(const char* name) {
    // A name that was never published gives an invalid variant and so a null pointer, which fails
    // a comparison with a part's view.
    return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
  }
  browser_section::View& view() { return *module->view(); }

  int didLoad = 0;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::unique_ptr<browser_section::Module> module;
};

TEST_F(BrowserSectionTest, LoadPublishesEveryPartAndTellsTheOwnerOnceAllHaveLoaded) {
  EXPECT_FALSE(module->isLoaded());
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(contextObject("browserSection"), module->view());
  EXPECT_EQ(contextObject("bookmarkModule"), module->bookmarksModule()->view());
  EXPECT_EQ(contextObject("dappPermissionsModule"), module->dappsModule()->view());
  EXPECT_EQ(contextObject("browserSectionCurrentAccount"), module->currentAccountModule()->view());
  // Once the dapps have loaded, and again once the view has.
  EXPECT_EQ(didLoad, 2);
  EXPECT_EQ(module->currentAccountModule()->view()->getName().toString(), "Main");
  // The same activity controller every time, never null.
  QObject* controller = view().getActivityController().value<QObject*>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(view().property("activityController").value<QObject*>(), controller);
}

TEST_F(BrowserSectionTest, ActivationListsBookmarksAndDappsOnce) {
  module->load();
  // load() publishes the parts but does not ask for the bookmarks; the first activation does, and
  // the second adds no request.
  EXPECT_TRUE(fake_backend::requests("browsers_getBookmarks").empty());
  module->onActivated();
  module->onActivated();
  EXPECT_EQ(fake_backend::requests("browsers_getBookmarks").size(), 1u);
  EXPECT_EQ(fake_backend::requests("permissions_getDappPermissions").size(), 1u);
  EXPECT_EQ(module->bookmarksModule()->view()->model().rowCount(), 1);
  EXPECT_EQ(module->dappsModule()->view()->dappsModel().rowCount(), 1);
}

TEST_F(BrowserSectionTest, PutAndGetPreferenceRefuseBlankNames) {
  module->load();
  struct Case {
    const char* category;
    const char* key;
    bool called;
  };
  // A name of nothing but white space counts as blank, with tab, line feed, vertical tab, form
  // feed and carriage return included. Spaces around other text are neither refused nor trimmed: "
  // ui" and "x " reach the backend as written. That case has to stay last, because the check after
  // the loop reads its recorded request.
  for (const Case& c : {Case{"", "theme", false}, Case{"   ", "theme", false}, Case{"ui", "", false},
                        Case{"ui", "\t\n\v\f\r ", false}, Case{"ui", "theme", true}, Case{" ui", "x ", true}}) {
    // Clears the requests recorded for the case before, so the 1 or 0 expected below belongs to
    // this case alone; the answers are scripted again after it.
    fake_backend::reset();
    fake_backend::script("preferences_set", "null");
    fake_backend::script("preferences_get", R"({"found":true,"value":"dark"})");
    view().putPreference(c.category, c.key, "");
    // The text dark is the scripted answer and not the value put above, so it shows only that the
    // call was made.
    EXPECT_EQ(view().getPreference(c.category, c.key), c.called ? "dark" : "") << c.category << "/" << c.key;
    EXPECT_EQ(fake_backend::requests("preferences_set").size(), c.called ? 1u : 0u) << c.category << "/" << c.key;
    EXPECT_EQ(fake_backend::requests("preferences_get").size(), c.called ? 1u : 0u) << c.category << "/" << c.key;
  }
  // An empty value is stored as it is.
  EXPECT_EQ(paramsOf("preferences_set"), std::vector<std::string>{R"([" ui","x ",""])"});
}

TEST_F(BrowserSectionTest, GetPreferenceReadsOnlyAFoundText) {
  module->load();
  struct Case {
    const char* result;
    const char* expected;
  };
  // Only a found of exactly true together with a text value is read. The text "true", a missing
  // found, the number 3 and a result that is not an object all give the empty text, which a caller
  // cannot tell from a stored empty value.
  for (const Case& c : {Case{R"({"found":true,"value":"dark"})", "dark"}, Case{R"({"found":true,"value":""})", ""},
                        Case{R"({"found":true,"value":3})", ""}, Case{R"({"found":"true","value":"dark"})", ""},
                        Case{R"({"found":false,"value":"dark"})", ""}, Case{R"({"value":"dark"})", ""},
                        Case{R"(["dark"])", ""}, Case{"null", ""}, Case{R"("dark")", ""}}) {
    fake_backend::script("preferences_get", c.result);
    EXPECT_EQ(view().getPreference("ui", "theme"), c.expected) << c.result;
  }
  // A failed call leaves the slot with its error, which the bridge reports; QML gets an
  // empty answer.
  ::testing::internal::CaptureStderr();
  fake_backend::scriptError("preferences_get", -32000, "db closed");
  EXPECT_EQ(view().getPreference("ui", "theme"), "");
  fake_backend::scriptError("preferences_set", -32000, "db closed");
  view().putPreference("ui", "theme", "light");
  const std::string err = ::testing::internal::GetCapturedStderr();
  std::size_t lines = 0;
  // Counts how often the bridge's message appears, searching on from one character past each
  // match. Two are expected, one for the failed get and one for the failed put.
  for (std::size_t at = err.find("escaped a Qt callback"); at != std::string::npos;
       at = err.find("escaped a Qt callback", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u) << err;
  EXPECT_NE(err.find("db closed"), std::string::npos) << err;
}

TEST_F(BrowserSectionTest, PurgeKeepsTheNamedKeysAndNeverEmptiesByAccident) {
  module->load();
  struct Case {
    const char* category;
    const char* keys;
    const char* purged;   // params of the purge, "" for none
    const char* deleted;  // params of the category's deletion, "" for none
  };
  // In the first case the blank name is dropped and the backend is told to keep a and b. An empty
  // list keeps nothing and deletes the whole category, while a list that has entries but no usable
  // name makes no call. A blank category makes none either, even with a good list.
  for (const Case& c : {Case{"ui", R"(["a"," ","b"])", R"(["ui",["a","b"]])", ""},
                        Case{"ui", "[]", "", R"(["ui"])"},
                        // Nothing readable to keep: no call rather than the category gone.
                        Case{"ui", "", "", ""}, Case{"ui", "not json", "", ""}, Case{"ui", R"({"a":1})", "", ""},
                        Case{"ui", R"("a")", "", ""}, Case{"ui", R"(["", "  ", 5])", "", ""},
                        Case{"  ", R"(["a"])", "", ""}, Case{"", "[]", "", ""}}) {
    fake_backend::reset();
    for (const char* method : {"preferences_deleteCategory", "preferences_purgeUnknown"})
      fake_backend::script(method, "null");
    view().purgePreferenceCategory(c.category, c.keys);
    // Turns the table's empty text into no request and other text into exactly one, so a case also
    // fails if a call is sent twice.
    const auto expect = [](const char* text) {
      return *text ? std::vector<std::string>{text} : std::vector<std::string>{};
    };
    EXPECT_EQ(paramsOf("preferences_purgeUnknown"), expect(c.purged)) << c.category << " " << c.keys;
    EXPECT_EQ(paramsOf("preferences_deleteCategory"), expect(c.deleted)) << c.category << " " << c.keys;
  }
  // A backend error must not leave the slot as an exception, which would fail the test; nothing
  // else is checked here.
  fake_backend::scriptError("preferences_deleteCategory", -32000, "db closed");
  view().purgePreferenceCategory("ui", "[]");
}

}  // namespace
