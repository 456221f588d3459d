// The profile page's showcase through the fake backend: the lists filled from a load
// (lenient reading, roles from 0), the exact save request a QML text makes (read as
// leniently, and refused whole only when it is not JSON, has a list that is no list or a
// chain id that is no number), that a malformed combined id leaves only its entry out,
// the shown accounts announced as the save starts, that the view says when a load has
// answered, and that a failed load is told to the page, which may ask again.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <memory>
#include <mutex>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/profile/module.h"
#include "modules/profile_section/profile/showcase_preferences_models.h"
#include "modules/profile_section/profile/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/profile/profile_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/profile/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"

namespace {

using json = nlohmann::ordered_json;
using profile_section::profile::ShowcasePreferencesGenericModel;

struct SectionProbe : profile_section::AccessInterface {
  void profileModuleDidLoad() override {}
};

// The rows of a generic model as "key visibility position".
std::vector<std::string> rowsOf(const QAbstractItemModel& model) {
  std::vector<std::string> rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row, 0);
    rows.push_back(model.data(index, 0).toString().toStdString() + " " + model.data(index, 1).toString().toStdString() +
                   " " + model.data(index, 2).toString().toStdString());
  }
  return rows;
}

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("zephelext_setProfileShowcasePreferences", "null");
    fake_backend::script("zephelext_getProfileShowcasePreferences", kEmpty);
    m_module.load();
    auto* view = m_module.view();
    for (QAbstractItemModel* model :
         std::initializer_list<QAbstractItemModel*>{&view->communitiesModel(), &view->accountsModel(), &view->collectiblesModel(),
                                                    &view->assetsModel(), &view->socialLinksModel()})
      m_testers.push_back(std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    QObject::connect(view, &profile_section::profile::View::profileShowcasePreferencesSaveSucceeded,
                     [this] { m_outcomes.push_back("succeeded"); });
    QObject::connect(view, &profile_section::profile::View::profileShowcasePreferencesSaveFailed,
                     [this] { m_outcomes.push_back("failed"); });
    m_subscriptions.on<records::wallet::WalletAddressesArgs>(
        records::wallet::kMarkWalletAddressesAsShownEvent,
        [this](const records::wallet::WalletAddressesArgs& args) { m_shown.push_back(args.addresses); });
    // The page's own load has answered, as it has before the page can save.
    m_profile->asyncProfileShowcasePreferencesLoaded(loaded(kEmpty));
  }
  void TearDown() override {
    m_pool->shutdown();
    m_testers.clear();
    m_module.destroy();
    m_profile->destroy();
    fake_backend::reset();
  }

  // The load slot's result for a backend reply whose "result" is `result`.
  static QString loaded(const std::string& result) {
    return QString::fromStdString(
        json{{"response", {{"jsonrpc", "2.0"}, {"id", 1}, {"result", json::parse(result)}}}, {"error", ""}}.dump());
  }
  std::vector<std::string> saves() { return fake_backend::requests("zephelext_setProfileShowcasePreferences"); }

  static constexpr const char* kEmpty =
      R"({"communities":[],"accounts":[],"collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})";

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<profile::Service> m_profile = std::make_shared<profile::Service>(m_events, m_pool, nullptr);
  SectionProbe m_section;
  profile_section::profile::Module m_module{m_section, m_events, m_profile, nullptr};
  std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
  EventSubscriptions m_subscriptions{m_events};
  std::vector<std::string> m_outcomes;
  std::vector<std::vector<std::string>> m_shown;
};

TEST_F(ShowcaseTest, ALoadFillsTheListsReadingLeniently) {
  auto* view = m_module.view();
  int loadFailures = 0;
  m_subscriptions.on(records::profile::kProfileShowcasePreferencesLoadFailed, [&](const Args&) { ++loadFailures; });
  m_profile->asyncProfileShowcasePreferencesLoaded(loaded(R"({
    "communities":[{"communityId":"0xc1","showcaseVisibility":5,"order":2},
                   {"communityId":"0xc2","showcaseVisibility":3,"order":1.5},
                   7,
                   {"communityId":"0xc3","showcaseVisibility":"ToContacts","order":"3"}],
    "accounts":null,
    "collectibles":[{"contractAddress":"0xabc","chainId":1,"tokenId":7,"showcaseVisibility":2,"order":0}],
    "verifiedTokens":[{"symbol":"SNT","showcaseVisibility":2,"order":0},{"symbol":"ETH","showcaseVisibility":1,"order":1}],
    "unverifiedTokens":[{"contractAddress":"0xdef","chainId":10,"showcaseVisibility":3,"order":2}],
    "socialLinks":[{"url":"https://example.com","text":"site","showcaseVisibility":3,"order":4}]})"));
  EXPECT_EQ(rowsOf(view->communitiesModel()),
            (std::vector<std::string>{"0xc1 0 2", "0xc2 3 0", " 0 0", "0xc3 0 0"}));
  EXPECT_EQ(view->accountsModel().rowCount(), 0);
  EXPECT_EQ(rowsOf(view->collectiblesModel()), std::vector<std::string>{"1+0xabc+ 2 0"});
  EXPECT_EQ(rowsOf(view->assetsModel()), (std::vector<std::string>{"SNT 2 0", "ETH 1 1", "10+0xdef 3 2"}));
  EXPECT_EQ(rowsOf(view->socialLinksModel()), std::vector<std::string>{"https://example.com site 4"});
  // Three roles on either kind of list, and nothing past them: a link row carries no
  // visibility, although the loaded link has one.
  const auto roles = view->communitiesModel().roleNames();
  EXPECT_EQ(roles.value(0), "showcaseKey");
  EXPECT_EQ(roles.value(2), "showcasePosition");
  for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{&view->communitiesModel(), &view->socialLinksModel()}) {
    EXPECT_EQ(model->roleNames().size(), 3) << model->metaObject()->className();
    EXPECT_FALSE(model->data(model->index(0, 0), 3).isValid()) << model->metaObject()->className();
  }

  // A result without one of the lists, or with an error, changes nothing; each is
  // announced once as a failed load, which a good one never is.
  EXPECT_EQ(loadFailures, 0);
  for (const QString& bad : {loaded(R"({"accounts":[],"collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})"),
                             QStringLiteral(R"({"error":"down"})"), QStringLiteral("not json"),
                             loaded(R"({"communities":5,"accounts":[],"collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})")}) {
    const int before = loadFailures;
    m_profile->asyncProfileShowcasePreferencesLoaded(bad);
    EXPECT_EQ(view->communitiesModel().rowCount(), 4) << bad.toStdString();
    EXPECT_EQ(loadFailures, before + 1) << bad.toStdString();
  }
}

TEST_F(ShowcaseTest, ASaveSendsThePreferencesInTheBackendsOrder) {
  m_module.view()->saveProfileShowcasePreferences(QStringLiteral(R"({
    "communities":[{"showcaseKey":"0xc1","showcaseVisibility":2,"showcasePosition":1},
                   {"showcaseKey":"0xc0","showcaseVisibility":3,"showcasePosition":0}],
    "accounts":[{"showcaseKey":"0xa1","showcaseVisibility":2,"showcasePosition":0},
                {"showcaseKey":"0xa2","showcaseVisibility":0,"showcasePosition":1}],
    "collectibles":[{"showcaseKey":"1+0xabc+7","showcaseVisibility":2,"showcasePosition":0}],
    "assets":[{"showcaseKey":"SNT","showcaseVisibility":1,"showcasePosition":0},
              {"showcaseKey":"USDC","showcaseVisibility":1,"showcasePosition":1},
              {"showcaseKey":"10+0xdef","showcaseVisibility":3,"showcasePosition":2},
              {"showcaseKey":"1+2","showcaseVisibility":2,"showcasePosition":3}],
    "socialLinks":[{"url":"https://example.com","text":"site","showcaseVisibility":3,"showcasePosition":0}]})"));
  ASSERT_TRUE(runEventsUntil([&] { return m_outcomes.size() == 1; }));
  EXPECT_EQ(m_outcomes, std::vector<std::string>{"succeeded"});
  ASSERT_EQ(saves().size(), 1u);
  EXPECT_EQ(json::parse(saves()[0])["params"].dump(),
            R"([{"communities":[{"communityId":"0xc1","showcaseVisibility":2,"order":1},)"
            R"({"communityId":"0xc0","showcaseVisibility":3,"order":0}],)"
            R"("accounts":[{"address":"0xa1","showcaseVisibility":2,"order":0},{"address":"0xa2","showcaseVisibility":0,"order":1}],)"
            R"("collectibles":[{"chainId":1,"tokenId":"7","contractAddress":"0xabc","showcaseVisibility":2,"order":0}],)"
            R"("verifiedTokens":[{"symbol":"SNT","showcaseVisibility":1,"order":0},{"symbol":"USDC","showcaseVisibility":1,"order":1},)"
            R"({"symbol":"1+2","showcaseVisibility":2,"order":3}],)"
            R"("unverifiedTokens":[{"contractAddress":"0xdef","chainId":10,"showcaseVisibility":3,"order":2}],)"
            R"("socialLinks":[{"text":"site","url":"https://example.com","showcaseVisibility":3,"order":0}]}])");
  // A key of three bytes is a symbol, "+" or not. Only the account shown to somebody is
  // announced, as the save starts.
  EXPECT_EQ(m_shown, std::vector<std::vector<std::string>>{{"0xa1"}});
  // A fresh load follows the save.
  ASSERT_TRUE(runEventsUntil([&] { return !fake_backend::requests("zephelext_getProfileShowcasePreferences").empty(); }));
}

// The backend keeps what a save sends and answers it on the next load: collectibles and
// assets come back under the keys the page saved them by, with their visibilities and
// positions (verified tokens before unverified ones, as the backend keeps them apart).
TEST_F(ShowcaseTest, SavedCollectiblesAndAssetsReadBackUnderTheirKeys) {
  auto kept = std::make_shared<std::string>(kEmpty);
  auto keptLock = std::make_shared<std::mutex>();
  fake_backend::onRpc("zephelext_setProfileShowcasePreferences", [kept, keptLock](const std::string& request) -> fake_backend::Reply {
    const json parsed = json::parse(request);
    std::lock_guard lock(*keptLock);
    *kept = parsed["params"][0].dump();
    return json{{"jsonrpc", "2.0"}, {"id", parsed["id"]}, {"result", nullptr}}.dump();
  });
  fake_backend::onRpc("zephelext_getProfileShowcasePreferences", [kept, keptLock](const std::string& request) -> fake_backend::Reply {
    const json parsed = json::parse(request);
    std::lock_guard lock(*keptLock);
    return json{{"jsonrpc", "2.0"}, {"id", parsed["id"]}, {"result", json::parse(*kept)}}.dump();
  });
  auto* view = m_module.view();
  view->saveProfileShowcasePreferences(QStringLiteral(R"({
    "collectibles":[{"showcaseKey":"1+0xa9e5+7","showcaseVisibility":3,"showcasePosition":0},
                    {"showcaseKey":"10+0xbad9e+0x1f","showcaseVisibility":2,"showcasePosition":1}],
    "assets":[{"showcaseKey":"10+0xdef","showcaseVisibility":2,"showcasePosition":0},
              {"showcaseKey":"ETH","showcaseVisibility":3,"showcasePosition":1},
              {"showcaseKey":"USDX","showcaseVisibility":1,"showcasePosition":2}]})"));
  ASSERT_TRUE(runEventsUntil([&] { return view->assetsModel().rowCount() == 3; }));
  EXPECT_EQ(m_outcomes, std::vector<std::string>{"succeeded"});
  EXPECT_EQ(rowsOf(view->collectiblesModel()), (std::vector<std::string>{"1+0xa9e5+7 3 0", "10+0xbad9e+0x1f 2 1"}));
  EXPECT_EQ(rowsOf(view->assetsModel()), (std::vector<std::string>{"ETH 3 1", "USDX 1 2", "10+0xdef 2 0"}));

  // What the lists show saves again to the same backend state.
  const std::string first = [&] {
    std::lock_guard lock(*keptLock);
    return *kept;
  }();
  json again = json::object();
  for (const auto& [name, model] : {std::pair<const char*, QAbstractItemModel*>{"collectibles", &view->collectiblesModel()},
                                    std::pair<const char*, QAbstractItemModel*>{"assets", &view->assetsModel()}}) {
    json& list = again[name] = json::array();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      list.push_back({{"showcaseKey", model->data(index, 0).toString().toStdString()},
                      {"showcaseVisibility", model->data(index, 1).toLongLong()},
                      {"showcasePosition", model->data(index, 2).toLongLong()}});
    }
  }
  view->saveProfileShowcasePreferences(QString::fromStdString(again.dump()));
  ASSERT_TRUE(runEventsUntil([&] { return m_outcomes.size() == 2; }));
  EXPECT_EQ(m_outcomes.back(), "succeeded");
  std::lock_guard lock(*keptLock);
  EXPECT_EQ(json::parse(*kept)["collectibles"], json::parse(first)["collectibles"]);
  EXPECT_EQ(json::parse(*kept)["verifiedTokens"], json::parse(first)["verifiedTokens"]);
  EXPECT_EQ(json::parse(*kept)["unverifiedTokens"], json::parse(first)["unverifiedTokens"]);
}

// What reaches the backend for a text QML might send: a value of the wrong kind reads as
// its empty value, while a text that cannot be saved at all sends nothing, announces no
// account and is answered by neither result signal.
TEST_F(ShowcaseTest, AShowcaseIsReadLenientlyOrRefusedWhole) {
  const std::string none = R"("collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[])";
  const struct {
    const char* text;
    std::string sent;  // the preferences sent; empty: nothing is sent
  } cases[] = {
      {R"({"communities":[3]})",
       R"({"communities":[{"communityId":"","showcaseVisibility":0,"order":0}],"accounts":[],)" + none + "}"},
      {R"({"accounts":[{"showcaseKey":"0xa1","showcaseVisibility":7,"showcasePosition":2}],"communities":[]})",
       R"({"communities":[],"accounts":[{"address":"0xa1","showcaseVisibility":0,"order":2}],)" + none + "}"},
      {R"({"accounts":[{"showcaseKey":"0xa1","showcaseVisibility":-1,"showcasePosition":"2"}]})",
       R"({"communities":[],"accounts":[{"address":"0xa1","showcaseVisibility":0,"order":0}],)" + none + "}"},
      {R"({"communities":[{"showcaseKey":5,"showcaseVisibility":2.0,"showcasePosition":1.5}]})",
       R"({"communities":[{"communityId":"","showcaseVisibility":0,"order":0}],"accounts":[],)" + none + "}"},
      {R"(["not", "an object"])", R"({"communities":[],"accounts":[],)" + none + "}"},
      {R"({"collectibles":[{"showcaseKey":"-3+0xabc+7","showcaseVisibility":2}]})",
       R"({"communities":[],"accounts":[],"collectibles":[{"chainId":-3,"tokenId":"7","contractAddress":"0xabc",)"
       R"("showcaseVisibility":2,"order":0}],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})"},
      {R"({"collectibles":[{"showcaseKey":"x+0xabc+7","showcaseVisibility":2}]})", ""},
      {R"({"assets":[{"showcaseKey":"ten+0xabc"}]})", ""},
      {R"({"communities":5})", ""},
      {"not json", ""},
  };
  for (const auto& c : cases) {
    m_outcomes.clear();
    m_shown.clear();
    const std::size_t before = saves().size();
    m_module.view()->saveProfileShowcasePreferences(QString::fromUtf8(c.text));
    if (c.sent.empty()) {
      runEventsFor(20);
      EXPECT_EQ(saves().size(), before) << c.text;
      EXPECT_TRUE(m_outcomes.empty()) << c.text;
      EXPECT_TRUE(m_shown.empty()) << c.text;
      continue;
    }
    ASSERT_TRUE(runEventsUntil([&] { return m_outcomes.size() == 1; })) << c.text;
    EXPECT_EQ(m_outcomes, std::vector<std::string>{"succeeded"}) << c.text;
    ASSERT_EQ(saves().size(), before + 1) << c.text;
    EXPECT_EQ(json::parse(saves().back())["params"][0].dump(), c.sent) << c.text;
    EXPECT_EQ(m_shown.size(), 1u) << c.text;
  }
}

// A collectible key without three parts, or an asset key that is no symbol and not two parts, leaves out
// only that entry, logged at ERR under the module's topic; the rest goes to the backend
// as it would without it, and the page hears the outcome of that save.
TEST_F(ShowcaseTest, AMalformedCombinedIdLeavesOnlyItsEntryOut) {
  struct Case {
    const char* collectible;
    const char* asset;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"1+0xabc", "10+0xdef", "Wrong collectible combined id provided"},
      {"1+0xabc+7+8", "10+0xdef", "Wrong collectible combined id provided"},
      {"0xabc", "10+0xdef", "Wrong collectible combined id provided"},
      {"1+0xabc+7", "1+0xabc+7", "Wrong unverified asset combined id provided"},
      {"1+0xabc+7", "++", "Wrong unverified asset combined id provided"},
      {"1+0xabc+7", "", "Wrong unverified asset combined id provided"},
  };
  auto showcase = [](const char* collectible, const char* asset) {
    return json{{"accounts", {{{"showcaseKey", "0xa1"}, {"showcaseVisibility", 2}, {"showcasePosition", 0}}}},
                {"collectibles",
                 {{{"showcaseKey", collectible}, {"showcaseVisibility", 2}, {"showcasePosition", 0}},
                  {{"showcaseKey", "5+0xbee+9"}, {"showcaseVisibility", 3}, {"showcasePosition", 1}}}},
                {"assets",
                 {{{"showcaseKey", asset}, {"showcaseVisibility", 1}, {"showcasePosition", 0}},
                  {{"showcaseKey", "SNT"}, {"showcaseVisibility", 3}, {"showcasePosition", 1}}}}};
  };
  for (const Case& c : cases) {
    // What the backend gets is what the same showcase sends without the bad entry.
    json without = showcase(c.collectible, c.asset);
    const bool badCollectible = std::string(c.logged).find("collectible") != std::string::npos;
    (badCollectible ? without["collectibles"] : without["assets"]).erase(0);
    m_outcomes.clear();
    m_shown.clear();
    m_module.view()->saveProfileShowcasePreferences(QString::fromStdString(without.dump()));
    ASSERT_TRUE(runEventsUntil([&] { return m_outcomes.size() == 1; })) << c.logged;
    ASSERT_EQ(m_outcomes, std::vector<std::string>{"succeeded"});
    const std::size_t sent = saves().size();
    const std::string expected = json::parse(saves().back())["params"].dump();

    ConsoleCapture log;
    m_outcomes.clear();
    m_shown.clear();
    m_module.view()->saveProfileShowcasePreferences(QString::fromStdString(showcase(c.collectible, c.asset).dump()));
    ASSERT_TRUE(runEventsUntil([&] { return m_outcomes.size() == 1; })) << c.logged;
    EXPECT_EQ(m_outcomes, std::vector<std::string>{"succeeded"}) << c.collectible << " " << c.asset;
    ASSERT_EQ(saves().size(), sent + 1) << c.collectible << " " << c.asset;
    EXPECT_EQ(json::parse(saves().back())["params"].dump(), expected) << c.collectible << " " << c.asset;
    EXPECT_EQ(m_shown, std::vector<std::vector<std::string>>{{"0xa1"}});
    const auto lines = log.linesWith(c.logged);
    ASSERT_EQ(lines.size(), 1u) << log.text();
    EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("topic=profile-section-profile-module"), std::string::npos) << lines[0];
    runEventsFor(20);
    EXPECT_EQ(m_outcomes.size(), 1u);
  }
}

// The accounts a save shows are announced as it starts, also when it then fails, and a
// save that shows none announces an empty list; a result the slot cannot read is only
// logged.
TEST_F(ShowcaseTest, TheShownAccountsAreAnnouncedAsTheSaveStarts) {
  fake_backend::scriptError("zephelext_setProfileShowcasePreferences", -32000, "too many showcase entries");
  m_module.view()->saveProfileShowcasePreferences(
      QStringLiteral(R"({"accounts":[{"showcaseKey":"0xa1","showcaseVisibility":2,"showcasePosition":0}]})"));
  EXPECT_EQ(m_shown, std::vector<std::vector<std::string>>{{"0xa1"}});
  ASSERT_TRUE(runEventsUntil([&] { return !m_outcomes.empty(); }));
  EXPECT_EQ(m_outcomes, std::vector<std::string>{"failed"});
  m_module.view()->saveProfileShowcasePreferences(
      QStringLiteral(R"({"accounts":[{"showcaseKey":"0xa2","showcaseVisibility":0,"showcasePosition":0}]})"));
  EXPECT_EQ(m_shown, (std::vector<std::vector<std::string>>{{"0xa1"}, {}}));
  ASSERT_TRUE(runEventsUntil([&] { return m_outcomes.size() == 2; }));

  m_outcomes.clear();
  m_profile->asyncProfileShowcasePreferencesSaved(QStringLiteral("not json"));
  runEventsFor(20);
  EXPECT_TRUE(m_outcomes.empty());
}

// The page saves only from the saved showcase, so it waits for a load to answer: the
// view says when one has (a failed one does not count), once. The module itself saves
// what it is given, loaded or not.
TEST_F(ShowcaseTest, TheViewSaysWhenTheSavedShowcaseHasLoaded) {
  // The page's own loads (at its load and after the save) fail here, whenever their
  // answers come: only the answers the test hands over fill it.
  fake_backend::scriptError("zephelext_getProfileShowcasePreferences", -32000, "down");
  SectionProbe section;
  profile_section::profile::Module opened{section, m_events, m_profile, nullptr};
  opened.load();
  auto* view = opened.view();
  int loadedChanges = 0;
  std::vector<std::string> outcomes;
  QObject::connect(view, &profile_section::profile::View::showcasePreferencesLoadedChanged, [&] { ++loadedChanges; });
  QObject::connect(view, &profile_section::profile::View::profileShowcasePreferencesSaveSucceeded,
                   [&] { outcomes.push_back("succeeded"); });
  EXPECT_FALSE(view->property("showcasePreferencesLoaded").toBool());
  view->saveProfileShowcasePreferences(QStringLiteral(
      R"({"communities":[{"showcaseKey":"0xc1","showcaseVisibility":2,"showcasePosition":0}],"accounts":[]})"));
  ASSERT_TRUE(runEventsUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(saves().size(), 1u);

  // A failed load leaves the lists unknown.
  m_profile->asyncProfileShowcasePreferencesLoaded(QStringLiteral(R"({"error":"down"})"));
  EXPECT_FALSE(view->property("showcasePreferencesLoaded").toBool());

  m_profile->asyncProfileShowcasePreferencesLoaded(loaded(
      R"({"communities":[],"accounts":[{"address":"0xa1","showcaseVisibility":2,"order":0}],)"
      R"("collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})"));
  EXPECT_TRUE(view->property("showcasePreferencesLoaded").toBool());
  EXPECT_EQ(loadedChanges, 1);
  EXPECT_EQ(rowsOf(view->accountsModel()), std::vector<std::string>{"0xa1 2 0"});
  // A later load changes nothing the page waits on.
  m_profile->asyncProfileShowcasePreferencesLoaded(loaded(kEmpty));
  EXPECT_EQ(loadedChanges, 1);
  m_pool->shutdown();
  opened.destroy();
}

// A first load that fails would leave Save off for good: the view says it failed, a
// request to load again clears that at once, and once a load answers the page saves.
TEST_F(ShowcaseTest, AFailedFirstLoadIsToldAndARetryThatAnswersFillsTheLists) {
  SectionProbe section;
  profile_section::profile::Module opened{section, m_events, m_profile, nullptr};
  opened.load();
  auto* view = opened.view();
  std::vector<bool> failedStates;
  std::vector<std::string> outcomes;
  QObject::connect(view, &profile_section::profile::View::showcasePreferencesLoadFailedChanged,
                   [&] { failedStates.push_back(view->property("showcasePreferencesLoadFailed").toBool()); });
  QObject::connect(view, &profile_section::profile::View::profileShowcasePreferencesSaveSucceeded,
                   [&] { outcomes.push_back("succeeded"); });
  QObject::connect(view, &profile_section::profile::View::profileShowcasePreferencesSaveFailed,
                   [&] { outcomes.push_back("failed"); });
  EXPECT_FALSE(view->property("showcasePreferencesLoadFailed").toBool());

  fake_backend::scriptError("zephelext_getProfileShowcasePreferences", -32000, "showcase unavailable");
  view->requestProfileShowcasePreferences();
  ASSERT_TRUE(runEventsUntil([&] { return view->property("showcasePreferencesLoadFailed").toBool(); }));
  EXPECT_FALSE(view->property("showcasePreferencesLoaded").toBool());
  EXPECT_EQ(failedStates, std::vector<bool>{true});

  fake_backend::script("zephelext_getProfileShowcasePreferences",
                       R"({"communities":[],"accounts":[{"address":"0xa1","showcaseVisibility":2,"order":0}],)"
                       R"("collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})");
  view->requestProfileShowcasePreferences();
  EXPECT_FALSE(view->property("showcasePreferencesLoadFailed").toBool()) << "asking again forgets the failure";
  ASSERT_TRUE(runEventsUntil([&] { return view->property("showcasePreferencesLoaded").toBool(); }));
  EXPECT_FALSE(view->property("showcasePreferencesLoadFailed").toBool());
  EXPECT_EQ(failedStates, (std::vector<bool>{true, false}));
  EXPECT_EQ(rowsOf(view->accountsModel()), std::vector<std::string>{"0xa1 2 0"});
  EXPECT_TRUE(saves().empty());
  view->saveProfileShowcasePreferences(QStringLiteral(
      R"({"communities":[{"showcaseKey":"0xc1","showcaseVisibility":2,"showcasePosition":0}],"accounts":[]})"));
  ASSERT_TRUE(runEventsUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(outcomes[0], "succeeded");
  EXPECT_EQ(saves().size(), 1u);
  m_pool->shutdown();
  opened.destroy();
}

TEST_F(ShowcaseTest, TheLimitsAreTheBackendsIntegersOrZero) {
  const struct {
    const char* reply;
    qlonglong limit;
  } replies[] = {{"20", 20}, {"\"20\"", 0}, {"null", 0}, {"2.5", 0}};
  for (const auto& r : replies) {
    fake_backend::script("zephelext_getProfileShowcaseSocialLinksLimit", r.reply);
    fake_backend::script("zephelext_getProfileShowcaseEntriesLimit", r.reply);
    EXPECT_EQ(m_module.view()->getProfileShowcaseSocialLinksLimit(), r.limit) << r.reply;
    EXPECT_EQ(m_module.view()->getProfileShowcaseEntriesLimit(), r.limit) << r.reply;
  }
  ConsoleCapture console;
  fake_backend::scriptError("zephelext_getProfileShowcaseEntriesLimit", -32000, "down");
  EXPECT_EQ(m_module.view()->getProfileShowcaseEntriesLimit(), 0);
  // The failure's line carries its message and nothing else.
  const auto lines = console.linesWith("error reading a showcase limit");
  ASSERT_EQ(lines.size(), 1u) << console.text();
  EXPECT_NE(lines[0].find(" msg="), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find(" method="), std::string::npos) << lines[0];
}

}  // namespace
