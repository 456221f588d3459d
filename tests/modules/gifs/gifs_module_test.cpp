// The GIF module over the GIF service on the fake backend: the columns filled evenly
// by height under Qt's model tester, the loading flag through a load, a fail and a
// cached answer, recents and favourites shown from the service or loaded, ids that no
// column shows, lists that arrive after the user moved on, and the did-load report.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QStringList>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/gifs/gif_column_model.h"
#include "modules/gifs/module.h"
#include "modules/gifs/view.h"
#include "modules/main_module/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/gif/gif_events.h"
#include "services/gif/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/gate.h"

namespace {

using json = nlohmann::ordered_json;
using records::gif::GifDto;

class MainModuleStub : public main_module::AccessInterface {
 public:
  void gifsDidLoad() override { ++loadedReports; }
  int loadedReports = 0;
};

GifDto gif(const std::string& id, std::int64_t height) {
  GifDto g;
  g.id = id;
  g.title = "title " + id;
  g.url = "https://media.invalid/" + id + ".gif";
  g.tinyUrl = "https://media.invalid/" + id + "-sm.gif";
  g.height = height;
  return g;
}

std::vector<GifDto> gifsOfHeights(const std::vector<std::int64_t>& heights) {
  std::vector<GifDto> gifs;
  for (std::size_t i = 0; i < heights.size(); ++i) gifs.push_back(gif(std::to_string(i + 1), heights[i]));
  return gifs;
}

std::string providerReply(const std::vector<GifDto>& gifs) {
  json data = json::array();
  for (const auto& g : gifs)
    data.push_back({{"id", std::stoll(g.id)},
                    {"title", g.title},
                    {"file", {{"md", {{"gif", {{"url", g.url}}}}}, {"sm", {{"gif", {{"url", g.tinyUrl}, {"height", g.height}}}}}}}});
  return json(json{{"data", data}}.dump()).dump();
}

class GifsModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    std::ostringstream out;
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString(), "--klipy-api-key=k"},
                              config::MapEnvironment({}, "/tmp"), {"veltrix", out});
    fake_backend::reset();
    fake_backend::script("gif_setKlipyAPIKey", "null");
    fake_backend::script("gif_updateFavoriteGifs", "null");
    fake_backend::script("gif_updateRecentGifs", "null");
    fake_backend::script("gif_getRecentGifs", "[]");
    fake_backend::script("gif_getFavoriteGifs", "[]");
    module = std::make_unique<gifs::Module>(main, events, service);
    View& v = view();
    for (auto* column : {&v.columnA(), &v.columnB(), &v.columnC()})
      testers.push_back(std::make_unique<QAbstractItemModelTester>(column, QAbstractItemModelTester::FailureReportingMode::Fatal));
  }
  void TearDown() override {
    testers.clear();
    if (module) module->destroy();
    module.reset();
    pool->shutdown();
    fake_backend::reset();
    startup::releaseProcessState();
    LogCapture::TearDown();
  }
  using View = gifs::View;
  View& view() { return *module->view(); }
  static std::vector<std::string> idsOf(const gifs::GifColumnModel& column) {
    std::vector<std::string> ids;
    for (int row = 0; row < column.rowCount(); ++row)
      ids.push_back(column.data(column.index(row), bridge::kFirstRole + 1).toString().toStdString());
    return ids;
  }
  std::vector<std::vector<std::string>> columns() {
    return {idsOf(view().columnA()), idsOf(view().columnB()), idsOf(view().columnC())};
  }
  void emitGifs(Event<gif::GifsArgs> event, std::vector<GifDto> gifs) {
    gif::GifsArgs args;
    args.gifs = std::move(gifs);
    events->emitEvent(event, args);
  }

  QTemporaryDir m_temp;
  MainModuleStub main;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<gif::Service> service = std::make_shared<gif::Service>(nullptr, events, pool);
  std::unique_ptr<gifs::Module> module;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(GifsModuleTest, ColumnsFillByRunningHeight) {
  using Columns = std::vector<std::vector<std::string>>;
  const struct {
    const char* name;
    std::vector<std::int64_t> heights;
    Columns expected;
  } cases[] = {
      {"mixed", {100, 50, 60, 70, 80}, {{"1", "5"}, {"2", "4"}, {"3"}}},
      {"equal", {1, 1, 1, 1, 1, 1}, {{"1", "3", "6"}, {"2", "5"}, {"4"}}},
      {"all zero", {0, 0, 0}, {{"1", "2", "3"}, {}, {}}},
      {"empty", {}, {{}, {}, {}}},
  };
  QSignalSpy loaded(&view(), &View::gifLoaded);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loaded.clear();
    view().fillGifColumns(gifsOfHeights(c.heights));
    EXPECT_EQ(columns(), c.expected);
    EXPECT_EQ(loaded.count(), 1);
  }
  view().fillGifColumns({gif("7", 10)});
  const auto& column = view().columnA();
  const QModelIndex first = column.index(0);
  EXPECT_EQ(column.data(first, bridge::kFirstRole).toString(), "https://media.invalid/7.gif");
  EXPECT_EQ(column.data(first, bridge::kFirstRole + 2).toString(), "title 7");
  EXPECT_EQ(column.data(first, bridge::kFirstRole + 3).toString(), "https://media.invalid/7-sm.gif");
  EXPECT_FALSE(column.data(first, bridge::kFirstRole - 1).isValid());
  EXPECT_FALSE(column.data(first, bridge::kFirstRole + 4).isValid());
  EXPECT_FALSE(column.data(column.index(1), bridge::kFirstRole).isValid());
  EXPECT_EQ(column.roleNames().value(bridge::kFirstRole + 1), "id");
}

// QML and the bridge find the view's members by their place: the view's own signals,
// slots and properties come first, in their order, and the error text after them.
TEST(GifsViewMeta, TheViewsMembersKeepTheirOrder) {
  const QMetaObject& meta = gifs::View::staticMetaObject;
  QStringList signalNames, slotNames, properties;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    (meta.method(i).methodType() == QMetaMethod::Signal ? signalNames : slotNames) << meta.method(i).name();
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties << meta.property(i).name();
  EXPECT_EQ(signalNames, (QStringList{"gifLoaded", "gifLoadingChanged", "gifErrorChanged"}));
  EXPECT_EQ(slotNames, (QStringList{"getGifColumnA", "getGifColumnB", "getGifColumnC", "getGifLoading", "searchGifs",
                                    "getTrendingsGifs", "getRecentsGifs", "getFavoritesGifs", "toggleFavoriteGif",
                                    "addToRecentsGif", "isFavorite", "getGifError"}));
  EXPECT_EQ(properties, (QStringList{"gifColumnA", "gifColumnB", "gifColumnC", "gifLoading", "gifError"}));
}

TEST_F(GifsModuleTest, LoadPublishesAndReportsOnce) {
  EXPECT_FALSE(module->isLoaded());
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(main.loadedReports, 1);
}

TEST_F(GifsModuleTest, TrendingLoadsThenComesFromTheCache) {
  module->load();
  QSignalSpy loading(&view(), &View::gifLoadingChanged);
  view().fillGifColumns({gif("9", 1)});
  fake_backend::script("gif_fetchGifs", providerReply(gifsOfHeights({10, 10, 10})));
  view().getTrendingsGifs();
  EXPECT_TRUE(view().getGifLoading());
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{}, {}, {}}));
  ASSERT_EVENTUALLY_EQ(columns(), (std::vector<std::vector<std::string>>{{"1", "3"}, {"2"}, {}}));
  EXPECT_FALSE(view().getGifLoading());
  EXPECT_EQ(loading.count(), 2);
  // From the cache: no emptying, the flag set to false without having been true.
  loading.clear();
  view().getTrendingsGifs();
  EXPECT_EQ(loading.count(), 1);
  EXPECT_FALSE(view().getGifLoading());
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"1", "3"}, {"2"}, {}}));
  EXPECT_EQ(fake_backend::requests("gif_fetchGifs").size(), 1u);
}

TEST_F(GifsModuleTest, AFailedSearchEndsLoadingWithEmptyColumns) {
  module->load();
  fake_backend::scriptError("gif_fetchGifs", -32000, "HTTP 500");
  view().fillGifColumns({gif("9", 1)});
  view().searchGifs("cat videos");
  EXPECT_TRUE(view().getGifLoading());
  ASSERT_EVENTUALLY_EQ(view().getGifLoading(), false);
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{}, {}, {}}));
}

TEST_F(GifsModuleTest, RecentsAndFavouritesAreShownOrLoaded) {
  module->load();
  fake_backend::script("gif_getRecentGifs", R"([{"id":"r1","height":5},{"id":"r2","height":1}])");
  view().getRecentsGifs();
  ASSERT_EVENTUALLY_EQ(columns(), (std::vector<std::vector<std::string>>{{"r1"}, {"r2"}, {}}));
  EXPECT_EQ(fake_backend::requests("gif_getRecentGifs").size(), 1u);
  // Held now: shown at once, no second load.
  view().fillGifColumns({});
  view().getRecentsGifs();
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"r1"}, {"r2"}, {}}));
  EXPECT_EQ(fake_backend::requests("gif_getRecentGifs").size(), 1u);

  // A star on a shown GIF with reload shows the favourites, the new one last.
  EXPECT_FALSE(view().isFavorite("r2"));
  view().toggleFavoriteGif("r2", true);
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"r2"}, {}, {}}));
  EXPECT_TRUE(view().isFavorite("r2"));
  view().addToRecentsGif("r2");
  EXPECT_EQ(service->getRecents().front().id, "r2");
  // Removing the last favourite: nothing held, so a load starts and the columns wait.
  view().toggleFavoriteGif("r2", true);
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"r2"}, {}, {}}));
  ASSERT_EVENTUALLY_EQ(columns(), (std::vector<std::vector<std::string>>{{}, {}, {}}));
}

TEST_F(GifsModuleTest, IdsNoColumnShowsChangeNothing) {
  module->load();
  view().fillGifColumns({gif("1", 1)});
  service->toggleFavoriteGif(gif("2", 1));
  EXPECT_THROW(view().findGifDto("2"), ValueError);
  // Each slot leaves with the value error, which the bridge reports and turns into the
  // slot's default; no delegate call and no reload happen.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(view().isFavorite("2"));
  view().toggleFavoriteGif("3", true);
  view().addToRecentsGif("4");
  const std::string err = ::testing::internal::GetCapturedStderr();
  for (const char* id : {"2", "3", "4"})
    EXPECT_NE(err.find(std::string("Exception escaped a Qt callback and was suppressed at the boundary: Invalid id ") +
                       id + "\n"),
              std::string::npos)
        << err;
  EXPECT_EQ(service->getFavorites().size(), 1u);
  EXPECT_TRUE(service->getRecents().empty());
  EXPECT_EQ(fake_backend::requests("gif_updateFavoriteGifs").size(), 1u);
  EXPECT_TRUE(fake_backend::requests("gif_updateRecentGifs").empty());
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"1"}, {}, {}}));
}

// The user opens trending, then goes to the recents before trending has come: the
// late trending list must not replace the recents on screen.
TEST_F(GifsModuleTest, AListThatArrivesAfterTheUserMovedOnIsNotShown) {
  module->load();
  service->addToRecents(gif("r", 1));
  view().getTrendingsGifs();  // no provider reply scripted: emitted by hand below
  view().getRecentsGifs();
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"r"}, {}, {}}));
  emitGifs(gif::kLoadTrendingGifsDone, {gif("t", 1)});
  emitGifs(gif::kSearchGifsDone, {gif("s", 1)});
  emitGifs(gif::kLoadFavoriteGifsDone, {gif("f", 1)});
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"r"}, {}, {}}));
  EXPECT_FALSE(view().getGifLoading());
  emitGifs(gif::kLoadRecentGifsDone, {gif("r2", 1)});
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{"r2"}, {}, {}}));
}

// The user leaves the trending list for a search while trending loads, or a search for
// the trending list: the list left answers first (the pool's one worker runs the
// queries in turn), and the list asked for waits at the gate. The answer of the list
// left neither ends the loading of the list on screen nor fills its columns.
struct ListOrder {
  const char* order;
  bool searchFirst;
};
void PrintTo(const ListOrder& order, std::ostream* out) { *out << order.order; }

class GifsListOrderTest : public GifsModuleTest, public ::testing::WithParamInterface<ListOrder> {};

TEST_P(GifsListOrderTest, TheListLeftAnsweringDoesNotEndTheLoadingOfTheListAskedFor) {
  const bool searchFirst = GetParam().searchFirst;
  module->load();
  auto gate = std::make_shared<Gate>();
  OpenedAtExit opened{gate};
  auto held = std::make_shared<std::atomic<bool>>(false);
  const std::string heldQuery = searchFirst ? "trending?" : gif::Service::searchQuery("cats");
  fake_backend::onRpc("gif_fetchGifs", [gate, held, heldQuery](const std::string& request) -> fake_backend::Reply {
    const json asked = json::parse(request);
    const bool hold = asked.at("params").at(0) == heldQuery;
    if (hold) {
      *held = true;
      gate->wait();
    }
    const json result = json::parse(providerReply({gif(hold ? "7" : "3", 1)}));
    return json{{"jsonrpc", "2.0"}, {"id", asked.at("id")}, {"result", result}}.dump();
  });
  int leftAnswers = 0;
  events->on(searchFirst ? gif::kSearchGifsDone : gif::kLoadTrendingGifsDone, [&](const Args&) { ++leftAnswers; });
  if (searchFirst) {
    view().searchGifs("cats");
    view().getTrendingsGifs();
  } else {
    view().getTrendingsGifs();
    view().searchGifs("cats");
  }
  ASSERT_EVENTUALLY(*held && leftAnswers == 1);
  EXPECT_TRUE(view().getGifLoading());
  EXPECT_EQ(columns(), (std::vector<std::vector<std::string>>{{}, {}, {}}));
  gate->release();
  ASSERT_EVENTUALLY_EQ(columns(), (std::vector<std::vector<std::string>>{{"7"}, {}, {}}));
  EXPECT_FALSE(view().getGifLoading());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, GifsListOrderTest,
                         ::testing::Values(ListOrder{"TrendingThenSearch", false}, ListOrder{"SearchThenTrending", true}),
                         [](const ::testing::TestParamInfo<ListOrder>& info) { return std::string(info.param.order); });

TEST_F(GifsModuleTest, AfterDeleteNoEventReachesTheModule) {
  module->load();
  module->destroy();
  emitGifs(gif::kLoadTrendingGifsDone, {gif("t", 1)});
  events->emitEvent(gif::kSearchGifsStarted, Args{});
  EXPECT_EQ(module->view(), nullptr);
}

}  // namespace
