// Live prices on the Market section: a "wallet-leaderboard-page-prices-updated" of 250
// prices for a loaded page of 250 rows, from the backend's callback to the model's last
// dataChanged (the text queued to the main thread, decoded, merged into the market
// service's entries, announced, and the rows brought in line), beside decoding that
// signal alone (the wallet signal's record and its prices). Every price moves in each
// run, the change of every other row as well, so that neighbouring rows differ in
// their roles and each row is a change of its own.
// Targets: the whole road within 2x of the decoding alone, with one dataChanged per
// changed row and no reset.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "bench/messages_new_signal.h"
#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "core/signals/signal_receivers.h"
#include "modules/main_module/io_interface.h"
#include "modules/market/module.h"
#include "modules/market/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/market_leaderboard_model.h"
#include "records/market/leaderboard_page.h"
#include "records/signals/wallet_signal.h"
#include "records/settings/settings_dto.h"
#include "services/global/qml_engine.h"
#include "services/market/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"

namespace {

using nlohmann::ordered_json;

// The request, the page, each prices signal and the waits all use this one count; the waits end by
// comparing against it, so payload and count must stay equal.
constexpr int kRows = 250;

// `message` is dumped to text of its own and then placed as a string, so the outer dump escapes it
// once more and a reader has to parse twice: first the signal, then its message.
std::string walletSignal(const char* type, const ordered_json& message) {
  return ordered_json{{"type", "wallet"},
                      {"event",
                       {{"type", type},
                        {"accounts", ordered_json::array()},
                        {"chainId", 0},
                        {"blockNumber", 0},
                        {"at", 0},
                        {"message", message.dump()}}}}
      .dump();
}

std::string id(int i) { return "coin-" + std::to_string(i); }

// Prices run from 100 to 349 and market caps fall as the index rises, so the entries already stand
// in descending order of cap.
std::string pageText() {
  ordered_json entries = ordered_json::array();
  for (int i = 0; i < kRows; ++i)
    entries.push_back({{"id", id(i)},
                       {"symbol", "C" + std::to_string(i)},
                       {"name", "Coin number " + std::to_string(i)},
                       {"image", "https://images.example/" + id(i) + ".png"},
                       {"current_price", 100.0 + i},
                       {"market_cap", 1e9 - i},
                       {"total_volume", 1e6 + i},
                       {"price_change_percentage_24h", 0.5}});
  // Page 1, the page size and sorting 0 are the values the constructor asks the view for.
  return walletSignal("wallet-fetch-leaderboard-page-done",
                      {{"all_cryptocurrency_count", 1000}, {"page", 1}, {"page_size", kRows}, {"sorting", 0},
                       {"currency", "USD"}, {"cryptocurrencies", std::move(entries)}});
}

// The prices of round `round`: every price moves; the change moves on every other row.
std::string pricesText(int round) {
  // For row 3, round 0 gives price 103.01 and change 0.6, round 1 gives 103.02 and 0.7. Row 2
  // moves from 102.01 to 102.02 and keeps the page's 0.5.
  ordered_json prices = ordered_json::array();
  for (int i = 0; i < kRows; ++i)
    prices.push_back({{"id", id(i)},
                      {"current_price", 100.0 + i + 0.01 * (round % 2 + 1)},
                      {"price_change_percentage_24h", i % 2 ? 0.5 + 0.1 * (round % 2 + 1) : 0.5}});
  return walletSignal("wallet-leaderboard-page-prices-updated",
                      {{"page", 1}, {"page_size", kRows}, {"sorting", 0}, {"currency", "USD"}, {"prices", prices}});
}

void decode(const std::string& text) {
  auto signal = signal_records::decodeWalletSignal(SignalType::Wallet, text);
  // The cast is unchecked, so `text` has to be a wallet signal.
  auto* wallet = static_cast<signal_records::WalletSignal*>(signal.get());
  auto prices = records::market::readLeaderboardPagePrices(wallet->message);
  benchmark::DoNotOptimize(prices);
}

class MainStub : public main_module::AccessInterface {
 public:
  void walletSectionDidLoad() override {}
};

// The program's road from the backend's callback to the Market section's rows.
class LivePrices {
 public:
  LivePrices() {
    // The scripted reply carries no rows; the page comes later as a signal, through deliver().
    fake_backend::script("wallet_fetchMarketTokenPageAsync", "null");
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    m_settings->setSettings(std::move(dto));
    m_market->init();
    m_module.load();
    setSignalReceivers(&m_manager, nullptr);
    bridge::MarketLeaderboardModel& model = m_module.view().model();
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b) {
                       ++m_dataChanged;
                       // Both ends of the range count: a signal for rows 4 to 6 adds three here
                       // but one to m_dataChanged. The two totals grow alike only while each
                       // signal covers a single row.
                       m_rowsChanged += b.row() - a.row() + 1;
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++m_resets; });
    m_module.view().requestMarketTokenPage(1, kRows, 0);
    deliver(pageText(), [&] { return model.rowCount() == kRows; });
    // Resets made while the page loaded are forgotten, so the count covers price updates only.
    m_resets = 0;
    m_texts[0] = pricesText(0);
    m_texts[1] = pricesText(1);
  }
  // The receivers hold a plain pointer to m_manager, so they are cleared before the members go.
  ~LivePrices() { clearSignalReceivers(); }

  // The two texts alternate, so each run brings values that differ from the last one's. The wait
  // ends after 250 more rows are announced and has no time limit: an update that moved fewer rows
  // would keep it spinning.
  void run() {
    const long before = m_rowsChanged;
    deliver(m_texts[m_round++ % 2], [&] { return m_rowsChanged >= before + kRows; });
  }
  const std::string& text() const { return m_texts[0]; }
  long dataChanged() const { return m_dataChanged; }
  long rowsChanged() const { return m_rowsChanged; }
  long resets() const { return m_resets; }

 private:
  template <class Done>
  void deliver(const std::string& text, Done done) {
    // The callback only queues the text; sending the manager's posted events on this thread does
    // the rest, with no event loop running. `done` must still be false on entry, or nothing is
    // processed.
    onBackendSignal(text.c_str());
    while (!done()) QCoreApplication::sendPostedEvents(&m_manager);
  }

  // Declaration order matters: the emitter and the settings come before the objects built from
  // them, and the module, which takes m_main and m_market, comes last of these.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  SignalsManager m_manager{m_events};
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<market::Service> m_market = std::make_shared<market::Service>(m_events, m_settings);
  MainStub m_main;
  market_module::Module m_module{m_main, m_events, m_market};
  std::string m_texts[2];
  int m_round = 0;
  long m_dataChanged = 0;
  long m_rowsChanged = 0;
  long m_resets = 0;
};

LivePrices& livePrices() {
  // Built on first use, which has to come after main creates the application. Benchmarks and
  // verdicts share the one loaded page and its alternating round.
  static LivePrices prices;
  return prices;
}

void PricesUpdateToRows(benchmark::State& state) {
  bench::quietLines();
  for (auto _ : state) livePrices().run();
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PricesUpdateToRows);

void PricesUpdateDecodedAlone(benchmark::State& state) {
  bench::quietLines();
  for (auto _ : state) decode(livePrices().text());
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PricesUpdateDecodedAlone);

void verdicts() {
  bench::quietLines();
  LivePrices& prices = livePrices();
  bench::Run road = bench::repeated([&] { prices.run(); }, 0.02);
  bench::Run decoder = bench::repeated([&] { decode(prices.text()); }, 0.02);
  // Totals are compared as differences, so earlier runs do not count. Ten runs with a signal per
  // row give 2500 and 2500; one signal for the whole page would give 10 against 2500 and fail.
  const long changesBefore = prices.dataChanged();
  const long rowsBefore = prices.rowsChanged();
  const auto medians = bench::interleavedMedians({road, decoder}, 21);
  bench::ratioVerdict("a prices update of 250 prices on a 250-row page, signal to the last dataChanged: at most 2x "
                      "decoding that signal alone",
                      "signal to rows", medians[0], "decoding", medians[1], 2.0);
  const long changes = prices.dataChanged() - changesBefore;
  const long rows = prices.rowsChanged() - rowsBefore;
  bench::verdict("the prices update reaches the rows as one dataChanged per changed row, never a reset",
                 changes == rows && prices.resets() == 0,
                 std::to_string(changes) + " dataChanged for " + std::to_string(rows) + " changed rows, " +
                     std::to_string(prices.resets()) + " resets");
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads the platform when the application is constructed, so this comes first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int result = bench::runWithVerdicts(argc, argv, verdicts);
  // The engine goes while the application still exists, which is why the result is kept and
  // returned afterwards.
  global::destroyEngine();
  return result;
}
