// syncListModel against a model reset of the same new list, in the same run, for lists of
// 100 to 100,000 token-like rows. Each case turns a fixed old list into a new one:
//   identical, scattered (1 row in 100 changed), append_one, remove_every_second, reverse,
//   front_to_back, disjoint, shuffle
// "per_row" is the time per row of the new list, "notifications" the Qt notifications one
// synchronisation sends (begin/end pairs count once). The reset rows (reset/<case>) replace
// the whole list with one reset instead; baseline/random_reads reads the rows in a random
// order and nothing else, the yardstick of what the caches cost as N grows. The verdict on
// the unchanged list times sync and reset in alternating rounds after the runs.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qml_bridge/list_model_sync.h"
#include "qml_bridge/rows_model.h"

namespace {

struct TokenRow {
  QString key;
  QString name;
  QString symbol;
  qlonglong decimals = 18;
  qlonglong chainId = 1;
  double balance = 0;
};

const bridge::RoleTable<TokenRow>& tokenRoles() {
  static const bridge::RoleTable<TokenRow> table{
      bridge::role<&TokenRow::key>("key"),           bridge::role<&TokenRow::name>("name"),
      bridge::role<&TokenRow::symbol>("symbol"),     bridge::role<&TokenRow::decimals>("decimals"),
      bridge::role<&TokenRow::chainId>("chainId"),   bridge::role<&TokenRow::balance>("balance"),
  };
  return table;
}

class TokenModel : public bridge::RowsModel<TokenRow> {
 public:
  TokenModel() : RowsModel(tokenRoles()) {
    connect(this, &QAbstractItemModel::rowsInserted, [this] { ++notifications; });
    connect(this, &QAbstractItemModel::rowsRemoved, [this] { ++notifications; });
    connect(this, &QAbstractItemModel::dataChanged, [this] { ++notifications; });
    connect(this, &QAbstractItemModel::modelReset, [this] { ++notifications; });
  }
  bridge::RowVector<TokenRow>& rows() { return m_items; }
  void reset(const std::vector<TokenRow>& rows) { resetItems(rows); }
  long notifications = 0;
};

// Fresh strings for every row, as a refresh computed from backend data has.
TokenRow makeRow(long id, const char* prefix = "token") {
  TokenRow row;
  row.key = QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(id);
  row.name = QStringLiteral("Token number %1").arg(id);
  row.symbol = QStringLiteral("T%1").arg(id);
  row.balance = double(id) * 0.5;
  return row;
}

std::vector<TokenRow> oldList(long n) {
  std::vector<TokenRow> rows;
  rows.reserve(std::size_t(n));
  for (long i = 0; i < n; ++i) rows.push_back(makeRow(i));
  return rows;
}

std::vector<TokenRow> newList(const std::string& kind, long n) {
  std::vector<TokenRow> rows = oldList(n);  // fresh copies
  if (kind == "scattered") {
    for (long i = 0; i < n; i += 100) rows[std::size_t(i)].balance += 1;
  } else if (kind == "append_one") {
    rows.push_back(makeRow(n));
  } else if (kind == "remove_every_second") {
    std::vector<TokenRow> kept;
    for (long i = 0; i < n; i += 2) kept.push_back(rows[std::size_t(i)]);
    rows = kept;
  } else if (kind == "reverse") {
    std::reverse(rows.begin(), rows.end());
  } else if (kind == "front_to_back") {
    std::rotate(rows.begin(), rows.begin() + 1, rows.end());
  } else if (kind == "disjoint") {
    rows.clear();
    for (long i = 0; i < n; ++i) rows.push_back(makeRow(i, "other"));
  } else if (kind == "shuffle") {
    QRandomGenerator random(42);
    for (std::size_t i = rows.size() - 1; i > 0; --i) std::swap(rows[i], rows[random.bounded(quint32(i + 1))]);
  }
  return rows;
}

const char* const kCases[] = {"identical", "scattered",     "append_one", "remove_every_second",
                              "reverse",   "front_to_back", "disjoint",   "shuffle"};

struct Lists {
  std::vector<TokenRow> before;
  std::vector<TokenRow> after;
};

const Lists& lists(const std::string& kind, long n) {
  static std::map<std::pair<std::string, long>, Lists> cache;
  auto [it, added] = cache.try_emplace({kind, n});
  if (added) it->second = Lists{oldList(n), newList(kind, n)};
  return it->second;
}

// One refresh of a model holding `l.before` to `l.after`, by sync or by reset; the time of
// the refresh alone, in nanoseconds.
double timedRefresh(TokenModel& model, const Lists& l, std::vector<TokenRow>& fresh, bool reset) {
  model.rows().assign(l.before);
  fresh = l.after;
  const auto start = std::chrono::steady_clock::now();
  if (reset) {
    model.reset(fresh);
  } else {
    bridge::syncListModel(model, model.rows(), fresh, [](const TokenRow& r) -> const QString& { return r.key; },
                          tokenRoles());
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

struct Paired {
  double sync;   // median ns per row
  double reset;  // median ns per row
};

// Sync and reset of the same list in alternating rounds, so that both meet the same state
// of the machine (other load, frequency, caches): the fair form of the comparison on a
// shared machine, where separate runs seconds apart can differ by half.
Paired pairedRefreshes(const std::string& kind, long n, int rounds) {
  const Lists& l = lists(kind, n);
  TokenModel model;
  std::vector<TokenRow> fresh;
  std::vector<double> sync;
  std::vector<double> reset;
  for (int round = 0; round < rounds; ++round) {
    sync.push_back(timedRefresh(model, l, fresh, false) / double(n));
    reset.push_back(timedRefresh(model, l, fresh, true) / double(n));
  }
  auto median = [](std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
  };
  return {median(sync), median(reset)};
}

void run(benchmark::State& state, const std::string& kind, bool reset) {
  const long n = long(state.range(0));
  const Lists& l = lists(kind, n);
  TokenModel model;
  long notifications = 0;
  std::vector<TokenRow> fresh;
  for (auto _ : state) {
    // Outside the timing: the model holds the old list, and the new list has just been
    // computed (as a module computes it right before it synchronises), so it is in cache.
    state.PauseTiming();
    model.rows().assign(l.before);
    fresh = l.after;
    model.notifications = 0;
    state.ResumeTiming();
    if (reset) {
      model.reset(fresh);
    } else {
      bridge::syncListModel(model, model.rows(), fresh, [](const TokenRow& r) -> const QString& { return r.key; },
                            tokenRoles());
    }
    notifications = model.notifications;
  }
  state.counters["per_row"] = benchmark::Counter(double(l.after.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["notifications"] = double(notifications);
}

// The memory traffic of a reordered list without the synchronisation: every row of the old
// and the new list read once, with the first bytes of its three texts, in a random order.
// It is linear by construction; its time per row still grows with N once the rows no
// longer fit the processor's caches, and the linearity verdict measures the sync against
// that growth.
void runRandomReads(benchmark::State& state) {
  const long n = long(state.range(0));
  const Lists& l = lists("shuffle", n);
  std::vector<std::uint32_t> order(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = std::uint32_t(i);
  QRandomGenerator random(7);
  for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[random.bounded(quint32(i + 1))]);
  auto firstChars = [](const TokenRow& row) {
    return std::size_t(row.key.front().unicode()) + row.name.front().unicode() + row.symbol.front().unicode();
  };
  for (auto _ : state) {
    std::size_t sum = 0;
    for (std::uint32_t i : order) sum += firstChars(l.before[i]) + firstChars(l.after[i]);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["per_row"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void registerAll() {
  benchmark::RegisterBenchmark("baseline/random_reads", runRandomReads)
      ->Arg(100)
      ->Arg(1000)
      ->Arg(10000)
      ->Arg(100000)
      ->Unit(benchmark::kMicrosecond);
  for (const char* kind : kCases) {
    for (const char* mode : {"sync", "reset"}) {
      const bool reset = std::string(mode) == "reset";
      benchmark::RegisterBenchmark((std::string(mode) + "/" + kind).c_str(),
                                   [kind = std::string(kind), reset](benchmark::State& s) { run(s, kind, reset); })
          ->Arg(100)
          ->Arg(1000)
          ->Arg(10000)
          ->Arg(100000)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

// Keeps the per-row times while the console shows the runs, then prints the verdict on the
// target: an unchanged list of 100,000 rows syncs in less time than the reset, and no case
// grows faster than n log n. Over ten times the rows n log n gives at most 1.33 times the
// time per row (1.25 from 10,000 to 100,000); the caches add to that whatever the algorithm, as the random reads show, so a
// case passes while its per-row time grows at most 1.25 times as much as theirs, with half
// as much again for the noise of one run.
class VerdictReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto found = run.counters.find("per_row");
      if (found != run.counters.end() && run.run_type == Run::RT_Iteration)
        m_perRow[run.benchmark_name()] = double(found->second);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printVerdict() const {
    auto perRow = [this](const std::string& name) {
      auto found = m_perRow.find(name);
      return found == m_perRow.end() ? -1.0 : found->second * 1e9;  // ns
    };
    const double sync = perRow("sync/identical/100000");
    const double reset = perRow("reset/identical/100000");
    if (sync >= 0 && reset >= 0) {
      std::printf("unchanged 100000 rows, separate runs: sync %.1f ns/row, reset %.1f ns/row\n", sync, reset);
      const Paired paired = pairedRefreshes("identical", 100000, 41);
      std::printf("target: unchanged 100000 rows, 41 alternating rounds: sync median %.1f ns/row, reset median "
                  "%.1f ns/row: %s\n",
                  paired.sync, paired.reset, paired.sync < paired.reset ? "met" : "NOT met");
    }
    bool linear = true;
    bool measured = false;
    // Both steps of ten: a quadratic step shows where the rows still fit the caches (from
    // 1,000 to 10,000 rows), the caches' own cost where they stop fitting.
    for (const auto& [from, to] : {std::pair{"1000", "10000"}, std::pair{"10000", "100000"}}) {
      const double readsSmall = perRow(std::string("baseline/random_reads/") + from);
      const double readsLarge = perRow(std::string("baseline/random_reads/") + to);
      const double cacheGrowth = readsSmall > 0 && readsLarge > 0 ? std::max(1.0, readsLarge / readsSmall) : 1.0;
      for (const char* kind : kCases) {
        const double small = perRow(std::string("sync/") + kind + "/" + from);
        const double large = perRow(std::string("sync/") + kind + "/" + to);
        if (small <= 0 || large < 0) continue;
        measured = true;
        const double growth = large / small;
        if (growth > 1.33 * 1.5 * cacheGrowth) {
          linear = false;
          std::printf("target: sync/%s grows %.1f times per row from %s to %s rows (random reads %.1f)\n", kind,
                      growth, from, to, cacheGrowth);
        }
      }
    }
    if (measured) std::printf("target: every case linear or n log n in N: %s\n", linear ? "met" : "NOT met");
  }

 private:
  std::map<std::string, double> m_perRow;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  registerAll();
  benchmark::Initialize(&argc, argv);
  VerdictReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printVerdict();
  benchmark::Shutdown();
  return 0;
}
