// The sticker market's reply of 200 packs of 20 stickers each, from the backend's reply
// to the rows of the picker's pack list (the market task on the pool, the service's
// result slot, the module's rows), beside decoding the same reply alone (the text read
// into a tree and every pack into its record). Target: the road within 1.5x of the
// decoding alone. The whole process runs on one processor, the pool's worker beside the
// main thread, so that both sides are timed on the same one (bench/one_processor.h), in the
// process's processor time: on a loaded machine each hand-over between the two threads
// otherwise waited for the slice of whatever else ran there, and the ratio swung from 1.0x
// to 2.2x from one run to the next.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/one_processor.h"
#include "bench/verdict.h"
#include "bench/wait_guard.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/io_interface.h"
#include "modules/stickers/module.h"
#include "modules/stickers/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "core/json/json_tree.h"
#include "records/stickers/sticker_readers.h"
#include "services/chat/service.h"
#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/wallet_account/service.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int kPacks = 200;
constexpr int kStickersPerPack = 20;

// The market as the backend answers it: every pack with its price, preview and stickers.
const std::string& marketReply() {
  static const std::string text = [] {
    json packs = json::array();
    for (int p = 0; p < kPacks; ++p) {
      const std::string id = std::to_string(p + 1);
      json stickers = json::array();
      for (int s = 0; s < kStickersPerPack; ++s)
        stickers.push_back({{"hash", "0x" + id + "e3010170" + std::to_string(s) + std::string(48, 'a')},
                            {"packID", id},
                            {"url", "https://media.invalid/packs/" + id + "/" + std::to_string(s) + ".webp"}});
      packs.push_back({{"id", id},
                       {"name", "Pack " + id},
                       {"author", "Author " + id},
                       {"price", "1000000000000000000"},
                       {"preview", "https://media.invalid/packs/" + id + "/preview.webp"},
                       {"thumbnail", "https://media.invalid/packs/" + id + "/thumb.webp"},
                       {"status", 0},
                       {"stickers", stickers}});
    }
    return packs.dump();
  }();
  return text;
}

// One worker for every picker: a pool made per picker would start a thread per load, whose
// fresh allocation arena the market's decoding then fills page by page, a cost that
// varied from run to run with the machine's memory and had nothing to do with the road.
std::shared_ptr<ThreadPool> sharedPool() {
  static const std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  return pool;
}

class MainModuleStub : public main_module::AccessInterface {
 public:
  void stickersDidLoad() override {}
};

// One picker: services and module made fresh, so that every market load meets an
// empty pack list; the worker is the shared one.
struct Picker {
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = sharedPool();
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settings);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, nullptr);
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, nullptr, networks, nullptr);
  std::shared_ptr<stickers::Service> service =
      std::make_shared<stickers::Service>(events, pool, settings, wallet, nullptr, networks, chats, nullptr);
  MainModuleStub main;
  std::unique_ptr<stickers_module::Module> module;

  Picker() {
    service->init();
    module = std::make_unique<stickers_module::Module>(main, events, service, settings, wallet);
    module->load();
  }
  ~Picker() {
    module->destroy();
    module.reset();
    service->destroy();
  }
  // Loads the market and waits for its rows; false when they did not come.
  bool loadMarket() {
    stickers_module::View& view = *module->view();
    view.loadStickers();
    // The result comes back through the main thread's event queue, so it cannot
    // arrive before the loop runs.
    QEventLoop loop;
    QObject::connect(&view, &stickers_module::View::stickerPacksLoaded, &loop, [&] {
      if (view.getAllPacksLoaded()) loop.quit();
    });
    const bench::WaitGuard guard(loop, 30000);
    if (!view.getAllPacksLoaded()) loop.exec();
    return view.stickerPacks().rowCount() == kPacks;
  }
};

void scriptBackend() {
  fake_backend::reset();
  fake_backend::script("networks_getFlatEthereumChains", R"([{"chainId":1,"isTest":false,"enabled":true}])");
  fake_backend::script("stickers_stickerMarketAddress", R"("0x57c4e7")");
  fake_backend::script("stickers_pending", "{}");
  fake_backend::script("stickers_installed", "{}");
  fake_backend::script("stickers_market", marketReply());
}

double timedRoad() {
  Picker picker;
  bool filled = false;
  const double ns = bench::processCpuNanosecondsOf([&] { filled = picker.loadMarket(); });
  if (!filled) throw std::runtime_error("the market's rows did not come");
  return ns;
}

double timedDecode() {
  return bench::processCpuNanosecondsOf([] {
    const json reply = records::treeFromText(marketReply());
    std::size_t stickers = 0;
    for (const auto& node : reply) stickers += records::stickers::toStickerPackDto(node).stickers.size();
    benchmark::DoNotOptimize(stickers);
  });
}

void MarketReplyToRows(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(timedRoad());
}
BENCHMARK(MarketReplyToRows)->Unit(benchmark::kMillisecond);

void MarketReplyDecodedAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(timedDecode());
}
BENCHMARK(MarketReplyDecodedAlone)->Unit(benchmark::kMillisecond);

void verdicts() {
  // A first load of each side, not counted: the first of a process meets cold caches and
  // heap that later ones find ready.
  timedRoad();
  timedDecode();
  const auto medians = bench::interleavedMedians({timedRoad, timedDecode}, 31);
  bench::ratioVerdict("a market of 200 packs of 20 stickers: reply to rows within 1.5x of decoding the reply alone",
                      "reply to rows", medians[0], "decoding alone", medians[1], 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  bench::keepToOneProcessor();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The program's default level, its lines discarded: debug lines written to the console
  // inside the timed road cost what the console happens to cost.
  bench::defaultLevelLines();
  scriptBackend();
  const int status = bench::runWithVerdicts(argc, argv, verdicts);
  global::destroyEngine();
  sharedPool()->shutdown();
  fake_backend::reset();
  return status;
}
