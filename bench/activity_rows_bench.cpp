// The activity list's own costs. A page of ten entries from its wallet signal to the
// model's rows (the dispatch parses the message, the controller reads and builds the
// items, the model resets), beside reading the same page alone. And on a list of 1,000
// loaded entries, live entries put in on top one at a time (twenty, timed after the
// list is made 1,000 rows again), beside the same on a bare list model of 1,000 rows
// (no reset in either while timed).
// Targets: at most 1.5 times and at most 2 times.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include "bench/verdict.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/entry.h"
#include "modules/wallet_section/activity/events_handler.h"
#include "modules/wallet_section/activity/model.h"
#include "records/activity/filter_response.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr int kRounds = 21;

Json entry(int n) {
  const std::string digits = std::to_string(n);
  const std::string hash = "0x" + std::string(64 - digits.size(), 'a') + digits;
  return Json{{"payloadType", 2},
              {"key", "1-" + hash},
              {"transaction", {{"chainId", 1}, {"hash", hash}, {"address", "0xaaaa000000000000000000000000000000000001"}}},
              {"id", n},
              {"timestamp", 1'600'000'000 + n},
              {"activityType", n % 2},
              {"activityStatus", 2},
              {"amountOut", "0x16345785d8a0000"},
              {"amountIn", "0x16345785d8a0000"},
              {"tokenOut", {{"tokenType", 0}, {"chainId", 1}}},
              {"tokenIn", {{"tokenType", 0}, {"chainId", 1}}},
              {"symbolOut", "ETH"},
              {"symbolIn", "ETH"},
              {"sender", "0xaaaa000000000000000000000000000000000001"},
              {"recipient", "0x7e57a11ce0000000000000000000000000000001"},
              {"chainIdOut", 1},
              {"chainIdIn", 1},
              {"transferType", 1},
              {"isNew", false}};
}

std::string pageText(int first, int count, std::int64_t offset) {
  Json list = Json::array();
  for (int n = first; n < first + count; ++n) list.push_back(entry(n));
  return Json{{"activities", list}, {"offset", offset}, {"hasMore", true}, {"errorCode", 1}}.dump();
}

// One text role over a vector of rows: the least a list model does to put a row in.
class BareModel : public QAbstractListModel {
 public:
  explicit BareModel(int rows) : m_rows(std::size_t(rows), QStringLiteral("row")) {}
  int rowCount(const QModelIndex& = QModelIndex()) const override { return int(m_rows.size()); }
  QVariant data(const QModelIndex& index, int) const override { return m_rows[std::size_t(index.row())]; }
  void insertOnTop(const QString& row) {
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.insert(m_rows.begin(), row);
    endInsertRows();
  }

 private:
  std::vector<QString> m_rows;
};

void verdicts() {
  auto events = std::make_shared<EventEmitter>();
  wallet_activity::Controller controller(nullptr, nullptr, nullptr, nullptr, events);
  // No session: the pages are the answers to its own requests (id -1).
  auto signal = std::make_shared<signal_records::WalletSignal>(SignalType::Wallet);
  signal->eventType = wallet_activity::kFilteringDone;
  signal->requestId = -1;
  signal->message = pageText(0, 10, 0);
  events->emitEvent(signal_records::kWalletSignal, *signal);
  if (!bench::verdict("a page reaches the rows", controller.model().getCount() == 10, "ten rows from the signal"))
    return;
  const std::string message = signal->message;
  const auto pageMedians = bench::interleavedMedians(
      {bench::repeatedInProcessorTime([&] { events->emitEvent(signal_records::kWalletSignal, *signal); }),
       bench::repeatedInProcessorTime([&] { benchmark::DoNotOptimize(activity::toFilterResponse(Json::parse(message))); })},
      kRounds);
  bench::ratioVerdict("a page of 10 entries from its signal to the rows within 1.5x of reading the page alone",
                      "signal to rows", pageMedians[0], "reading alone", pageMedians[1], 1.5);

  // 1,000 loaded entries, then one built entry on top and out again.
  signal->message = pageText(0, 1000, 0);
  events->emitEvent(signal_records::kWalletSignal, *signal);
  if (!bench::verdict("1,000 entries loaded", controller.model().getCount() == 1000, "1,000 rows")) return;
  const auto built = wallet_activity::newActivityEntries(
      nullptr, {activity::toActivityEntryData(activity::toActivityEntryDto(entry(5000)))});
  const auto loaded = controller.model().entries();
  constexpr int kInserts = 20;
  const auto insertMedians = bench::interleavedMedians(
      {[&] {
         controller.model().setEntries(loaded, 0, true);
         return bench::nanosecondsOf([&] {
                  for (int i = 0; i < kInserts; ++i) controller.model().insertEntries(built, {0});
                }) / kInserts;
       },
       [&] {
         BareModel bare(1000);
         return bench::nanosecondsOf([&] {
                  for (int i = 0; i < kInserts; ++i) bare.insertOnTop(QStringLiteral("new"));
                }) / kInserts;
       }},
      kRounds);
  bench::ratioVerdict("a live insert on top of 1,000 entries within 2x of a bare model's single-row insert",
                      "activity model", insertMedians[0], "bare model", insertMedians[1], 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
