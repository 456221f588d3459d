// A provider document of 50 GIFs, from the backend's answer to the picker's three filled
// columns (the search task on the pool reading the document, its result handed to the
// service on the main thread, the service's event and the module filling the columns),
// beside parsing the document alone. Target: the road within 2x of the parse. The whole
// process runs on one processor (bench/one_processor.h), timed in the process's processor
// time, and at the program's default log level, its lines discarded, as the sticker
// market's bench does.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <nlohmann/json.hpp>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>

#include "app/startup/allocator_settings.h"
#include "bench/messages_new_signal.h"
#include "bench/one_processor.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "bench/wait_guard.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/gifs/gif_column_model.h"
#include "modules/gifs/module.h"
#include "modules/gifs/view.h"
#include "modules/main_module/io_interface.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/gif/gif_dto.h"
#include "services/gif/service.h"
#include "services/global/qml_engine.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int kGifs = 50;

// The provider's document: every GIF with its medium and small renditions.
const std::string& providerDocument() {
  static const std::string text = [] {
    json data = json::array();
    for (int i = 0; i < kGifs; ++i) {
      const std::string id = std::to_string(i + 1);
      data.push_back({{"id", i + 1},
                      {"title", "a cat, take " + id},
                      {"file",
                       {{"md", {{"gif", {{"url", "https://media.invalid/md/" + id + ".gif"}, {"height", 200 + i % 7}}}}},
                        {"sm", {{"gif", {{"url", "https://media.invalid/sm/" + id + ".gif"}, {"height", 90 + i % 5}}}}}}}});
    }
    return json{{"data", data}}.dump();
  }();
  return text;
}

class MainModuleStub : public main_module::AccessInterface {
 public:
  void gifsDidLoad() override {}
};

struct Picker {
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<gif::Service> service = std::make_shared<gif::Service>(nullptr, events, pool);
  MainModuleStub main;
  gifs::Module module{main, events, service};

  Picker() { module.load(); }
  ~Picker() {
    module.destroy();
    pool->shutdown();
  }
  // Searches and waits until the columns show the answer's GIFs; false when they did not.
  bool search() {
    gifs::View& view = *module.view();
    QEventLoop loop;
    QObject::connect(&view, &gifs::View::gifLoaded, &loop, [&] {
      if (rowsShown() == kGifs) loop.quit();
    });
    // The guard ends with the search: lingering timers of earlier searches made the
    // road measure about a fifth slower.
    const bench::WaitGuard guard(loop, 30000);
    module.searchGifs("cats");
    // The answer comes back through the main thread's event queue, so not before the loop runs.
    loop.exec();
    return rowsShown() == kGifs;
  }
  int rowsShown() {
    const auto& v = *module.view();
    return v.columnA().rowCount() + v.columnB().rowCount() + v.columnC().rowCount();
  }
};

double timedRoad(Picker& picker) {
  bool shown = false;
  const double ns = bench::processCpuNanosecondsOf([&] { shown = picker.search(); });
  if (!shown) throw std::runtime_error("the columns were not filled");
  return ns;
}

double timedParse() {
  return bench::processCpuNanosecondsOf(
      [] { benchmark::DoNotOptimize(records::gif::readProviderDocument(providerDocument()).size()); });
}

void DocumentToColumns(benchmark::State& state) {
  Picker picker;
  for (auto _ : state) benchmark::DoNotOptimize(timedRoad(picker));
}
BENCHMARK(DocumentToColumns)->Unit(benchmark::kMicrosecond);

void DocumentParsedAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(timedParse());
}
BENCHMARK(DocumentParsedAlone)->Unit(benchmark::kMicrosecond);

void verdicts() {
  Picker picker;
  const auto medians = bench::interleavedMedians({[&] { return timedRoad(picker); }, timedParse}, 21);
  bench::ratioVerdict("a provider document of 50 GIFs: result to three filled columns within 2x of parsing it alone",
                      "document to columns", medians[0], "parse alone", medians[1], 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  bench::keepToOneProcessor();
  // The picker searches in the logged-in window, where the program has capped its heaps
  // since the first frame. Under glibc's own settings the result, made on the pool's
  // thread and freed on the main thread, crossed heaps that came and went with the
  // run's history: one run of three read the road about 30 % slower than the others.
  configureAllocator();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir data;
  bench::startProcessState({"-d=" + data.path().toStdString(), "--klipy-api-key=k"});
  // Debug lines written to the console inside the timed road would cost what the
  // console happens to cost.
  bench::defaultLevelLines();
  fake_backend::reset();
  for (const char* method : {"gif_getRecentGifs", "gif_getFavoriteGifs"}) fake_backend::script(method, "[]");
  for (const char* method : {"gif_setKlipyAPIKey", "gif_updateRecentGifs", "gif_updateFavoriteGifs"})
    fake_backend::script(method, "null");
  fake_backend::script("gif_fetchGifs", json(providerDocument()).dump());
  const int status = bench::runWithVerdicts(argc, argv, verdicts);
  global::destroyEngine();
  fake_backend::reset();
  startup::releaseProcessState();
  return status;
}
