// The wallet's collectibles. A page of 50 from its wallet signal to the paged model's
// rows (the dispatch parses the message, the controller reads the page and its records,
// makes the entries and hands the load to the model, which inserts them), beside
// parsing the message and reading its 50 records alone. And the Collectibles tab's
// grid over 2,000 collectibles, scrolled from the top to the end in steps: the most
// tiles alive at any step, counted, beside what the grid can show at once with its
// cache above and below.
// Targets: the page within 1.5x of the reading alone; no more tiles than fit.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/offscreen_view.h"
#include "bench/process_start.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "modules/wallet_section/collectibles/io_interface.h"
#include "modules/wallet_section/collectibles/paged_model.h"
#include "modules/wallet_section/collectibles/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/collectibles/collectible_dto.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"

namespace {

using Json = nlohmann::ordered_json;
using wallet_collectibles::CollectiblesController;
using wallet_collectibles::CollectiblesEntry;
using wallet_collectibles::CollectiblesPagedModel;

constexpr int kRounds = 21;
constexpr const char* kOwner = "0xaaaa000000000000000000000000000000000001";

// One collectible as the backend describes it: name, pictures (https ones unless a
// picture is given), a collection among ten, two traits and its owner.
Json collectible(int n, const std::string& picture = "") {
  const std::string token = std::to_string(n);
  const std::string contract = "0xc0" + std::string(36, '0') + std::to_string(n % 10);
  return Json{{"data_type", 1},
              {"id", {{"contractID", {{"chainID", 1}, {"address", contract}}}, {"tokenID", token}}},
              {"contract_type", 1},
              {"collectible_data",
               {{"name", "Star #" + token},
                {"description", "A star of the bench's sky"},
                {"image_url", picture.empty() ? "https://img.test/" + token + ".png" : picture},
                {"thumbnail_url", picture.empty() ? "https://img.test/" + token + "_t.png" : picture},
                {"background_color", "#112233"},
                {"traits", Json::array({{{"trait_type", "Colour"}, {"value", "Blue"}, {"display_type", "string"},
                                         {"max_value", ""}},
                                        {{"trait_type", "Size"}, {"value", token}, {"display_type", "number"},
                                         {"max_value", "2000"}}})}}},
              {"collection_data",
               {{"name", "Collection " + std::to_string(n % 10)}, {"slug", "c" + std::to_string(n % 10)},
                {"image_url", "https://img.test/c.png"},
                {"socials", {{"website", "https://c.test"}, {"twitter_handle", "c"}}}}},
              {"ownership", Json::array({{{"address", kOwner}, {"balance", "1"}, {"txTimestamp", 1700000000}}})}};
}

std::string pageText(int count) {
  Json list = Json::array();
  for (int n = 0; n < count; ++n) list.push_back(collectible(n));
  return Json{{"collectibles", list},
              {"ownershipStatus", {{kOwner, {{"1", {{"state", 1}, {"timestamp", 0}}}}}}},
              {"offset", 0},
              {"hasMore", false},
              {"errorCode", 1}}
      .dump();
}

// What the Collectibles tab reads of its module: the paged model, no grouping.
class ModuleStub : public wallet_collectibles::AccessInterface {
 public:
  explicit ModuleStub(CollectiblesPagedModel& model) : m_model(model) {}
  QVariant getAllCollectiblesModel() const override { return QVariant::fromValue(static_cast<QObject*>(&m_model)); }
  bool getCollectibleGroupByCommunity() const override { return false; }
  bool getCollectibleGroupByCollection() const override { return false; }
  QString getCollectiblePreferencesJson() override { return QStringLiteral("[]"); }
  void refreshCollectiblesSelectorModels() override {}

 private:
  CollectiblesPagedModel& m_model;
};

void pageVerdict() {
  fake_backend::script("wallet_getOwnedCollectiblesAsync", "null");
  auto events = std::make_shared<EventEmitter>();
  CollectiblesController controller(2, nullptr, events, wallet_collectibles::FetchCriteria{});
  controller.setFilterAddressesAndChains({kOwner}, {1});
  auto signal = std::make_shared<signal_records::WalletSignal>(SignalType::Wallet);
  signal->eventType = "wallet-owned-collectibles-filtering-done";
  signal->requestId = 2;
  signal->message = pageText(50);
  events->emitEvent(signal_records::kWalletSignal, *signal);
  CollectiblesPagedModel& model = controller.model();
  if (!bench::verdict("a page reaches the rows", model.getCount() == 50, std::to_string(model.getCount()) + " rows"))
    return;
  const std::string message = signal->message;
  const auto medians = bench::interleavedMedians(
      {[&] {
         // Each page comes to an empty model that asked for it, as the first page of a
         // load does: the controller drops a page it did not ask for.
         controller.resetModel();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         return bench::nanosecondsOf([&] { events->emitEvent(signal_records::kWalletSignal, *signal); });
       },
       bench::repeated([&] {
         const Json page = Json::parse(message);
         benchmark::DoNotOptimize(collectibles::toCollectibleDtos(page.at("collectibles")));
       })},
      kRounds);
  bench::ratioVerdict("a page of 50 collectibles from its signal to the rows within 1.5x of reading the page alone",
                      "signal to rows", medians[0], "reading alone", medians[1], 1.5);
  bench::verdict("every timed page ends in 50 rows", model.getCount() == 50, std::to_string(model.getCount()) + " rows");
}

// The tiles alive in the grid now.
int tilesAlive(QQuickItem* grid) {
  int alive = 0;
  auto* content = grid->property("contentItem").value<QQuickItem*>();
  if (!content) return 0;
  for (QQuickItem* child : content->childItems())
    if (child->objectName().startsWith(QLatin1String("collectibleTile_")) && child->isVisible()) ++alive;
  return alive;
}

void gridVerdict() {
  QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
  constexpr int kCollectibles = 2000;
  // One picture on disk for every tile: the grid loads files, not the network.
  QTemporaryDir pictures;
  const QString picture = pictures.filePath("star.png");
  QImage star(32, 32, QImage::Format_RGB32);
  star.fill(Qt::darkBlue);
  star.save(picture);
  const std::string pictureUrl = QUrl::fromLocalFile(picture).toString().toStdString();
  CollectiblesPagedModel model;
  CollectiblesPagedModel::Entries entries;
  entries.reserve(kCollectibles);
  for (int n = 0; n < kCollectibles; ++n)
    entries.push_back(std::make_shared<CollectiblesEntry>(collectibles::toCollectibleDto(collectible(n, pictureUrl)),
                                                          wallet_collectibles::CollectibleExtraData{}));
  model.setItems(entries, 0, false);
  ModuleStub module(model);
  wallet_collectibles::View view(module);

  auto window = bench::showView(new QQuickView);
  // The tab is handed its view; the wallet's own view, which only opens a tile's details,
  // is none here.
  window->setInitialProperties({{"collectiblesView", QVariant::fromValue(static_cast<QObject*>(&view))},
                                {"walletView", QVariant::fromValue(static_cast<QObject*>(nullptr))}});
  window->setSource(QUrl(QStringLiteral("qrc:/wallet_section/CollectiblesView.qml")));
  QQuickItem* grid = window->rootObject() ? bench::findItem(window->rootObject(), "collectiblesGrid") : nullptr;
  if (window->status() != QQuickView::Ready || !grid) {
    std::fprintf(stderr, "the Collectibles tab did not load: %s\n", qPrintable(window->errors().value(0).toString()));
    bench::verdict("the Collectibles tab loads", false, "no grid");
    return;
  }
  QEventLoop settle;
  const auto frame = [&] {
    QObject::connect(window.get(), &QQuickWindow::frameSwapped, &settle, &QEventLoop::quit, Qt::SingleShotConnection);
    window->update();
    settle.exec();
  };
  frame();
  if (!bench::verdict("the grid holds the 2,000", grid->property("count").toInt() == kCollectibles,
                      std::to_string(grid->property("count").toInt()) + " rows"))
    return;

  // What fits: the rows in view and in the cache above and below, one row cut at each
  // edge, times the tiles a row holds.
  const double cellWidth = grid->property("cellWidth").toDouble();
  const double cellHeight = grid->property("cellHeight").toDouble();
  const double cache = grid->property("cacheBuffer").toDouble();
  const int columns = std::max(1, int(grid->width() / cellWidth));
  const int rows = int(std::ceil((grid->height() + 2 * cache) / cellHeight)) + 2;
  const int fits = columns * rows;

  // Down to the end in steps of two thirds of the view, a frame at each.
  int most = tilesAlive(grid);
  int steps = 0;
  const double end = grid->property("contentHeight").toDouble() - grid->height();
  const double step = grid->height() * 2 / 3;
  const double scrolled = bench::nanosecondsOf([&] {
    for (double y = 0; y < end; y += step, ++steps) {
      grid->setProperty("contentY", std::min(y + step, end));
      frame();
      most = std::max(most, tilesAlive(grid));
    }
  });
  bench::verdict("2,000 collectibles scrolled to the end build no more tiles than the grid shows with its cache (" +
                     std::to_string(fits) + ")",
                 most <= fits && most > 0,
                 "at most " + std::to_string(most) + " tiles alive over " + std::to_string(steps) + " steps of " +
                     std::to_string(int(step)) + " px (" + std::to_string(columns) + " a row, " +
                     bench::formatNanoseconds(steps ? scrolled / steps : 0) + " a step)");
}

void verdicts() {
  bench::quietLines();
  QTemporaryDir temp;
  bench::startProcessState({"-d=" + temp.path().toStdString() + "/data"});
  fake_backend::reset();
  pageVerdict();
  gridVerdict();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
