// syncListModel against a model reset of the same new list, for lists of 100 to 100,000
// token-like rows. Each case turns a fixed old list into a new one:
//   identical, scattered (1 row in 100 changed), append_one, remove_every_second, reverse,
//   front_to_back, disjoint, shuffle
// "per_row" is the time per row of the new list, "notifications" the Qt notifications one
// synchronisation sends (begin/end pairs count once). The reset rows (reset/<case>) replace
// the whole list with one reset instead; baseline/random_reads reads the rows in a random
// order and nothing else, the yardstick of what the caches cost as N grows.
//
// The verdicts come after those runs, each from rounds that interleave what it compares:
//   - an unchanged list of 100,000 rows: sync against reset, the model alone;
//   - the same with a ListView showing the model (offscreen, a delegate of two Text items):
//     the refresh and the view's relayout up to its next frame, in processor time of the
//     main thread. A reset makes the view drop and rebuild every delegate, which a sync of
//     an unchanged list leaves in place;
//   - every case grows linearly or as n log n in N, measured against the growth of the
//     random reads over the same step (the caches' share);
//   - the linearity rule refuses a quadratic loop (a check of the rule itself).
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_view.h"
#include "bench/verdict.h"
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

// The refresh a module makes: the model's rows brought in line with `fresh`, by sync or by
// one reset.
void refreshTo(TokenModel& model, std::vector<TokenRow>& fresh, bool reset) {
  if (reset) {
    model.reset(fresh);
  } else {
    bridge::syncListModel(model, model.rows(), fresh, [](const TokenRow& r) -> const QString& { return r.key; },
                          tokenRoles());
  }
}

// Outside any timing: the model holds the old list, and the new list has just been computed
// (as a module computes it right before it synchronises), so it is in cache.
void prepare(TokenModel& model, const Lists& l, std::vector<TokenRow>& fresh) {
  model.rows().assign(l.before);
  fresh = l.after;
  model.notifications = 0;
}

// One refresh of a model holding `l.before` to `l.after`; the time of the refresh alone, in
// nanoseconds of this thread's processor time: a refresh of 1,000 rows takes less than the
// slice another process may take from it on a loaded machine.
double timedRefresh(TokenModel& model, const Lists& l, std::vector<TokenRow>& fresh, bool reset) {
  prepare(model, l, fresh);
  return bench::threadCpuNanosecondsOf([&] { refreshTo(model, fresh, reset); });
}

void run(benchmark::State& state, const std::string& kind, bool reset) {
  const long n = long(state.range(0));
  const Lists& l = lists(kind, n);
  TokenModel model;
  long notifications = 0;
  std::vector<TokenRow> fresh;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(model, l, fresh);
    state.ResumeTiming();
    refreshTo(model, fresh, reset);
    notifications = model.notifications;
  }
  state.counters["per_row"] = benchmark::Counter(double(l.after.size()),
                                                 benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["notifications"] = double(notifications);
}

// The memory traffic of a reordered list without the synchronisation: every row of the old
// and the new list read once, with the first bytes of its three texts, in a random order.
// It is linear by construction; its time per row still grows with N once the rows no
// longer fit the processor's caches, and the linearity verdicts measure the sync against
// that growth.
class RandomReads {
 public:
  explicit RandomReads(long n) : m_lists(lists("shuffle", n)), m_order(std::size_t(n)) {
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = std::uint32_t(i);
    QRandomGenerator random(7);
    for (std::size_t i = m_order.size() - 1; i > 0; --i) std::swap(m_order[i], m_order[random.bounded(quint32(i + 1))]);
  }
  void operator()() const {
    auto firstChars = [](const TokenRow& row) {
      return std::size_t(row.key.front().unicode()) + row.name.front().unicode() + row.symbol.front().unicode();
    };
    std::size_t sum = 0;
    for (std::uint32_t i : m_order) sum += firstChars(m_lists.before[i]) + firstChars(m_lists.after[i]);
    benchmark::DoNotOptimize(sum);
  }

 private:
  const Lists& m_lists;
  std::vector<std::uint32_t> m_order;
};

void runRandomReads(benchmark::State& state) {
  const long n = long(state.range(0));
  const RandomReads reads(n);
  for (auto _ : state) reads();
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

// One refresh of the model alone, timed (ns), from `l.before` to `l.after`.
bench::Run refreshRun(const Lists& l, bool reset) {
  auto model = std::make_shared<TokenModel>();
  auto fresh = std::make_shared<std::vector<TokenRow>>();
  return [&l, reset, model, fresh] { return timedRefresh(*model, l, *fresh, reset); };
}

constexpr const char* kShownList = R"(
import QtQuick
import QtQuick.Window
Window {
  id: root
  required property var tokens
  property int delegatesMade: 0
  width: 400; height: 600; visible: true
  ListView {
    anchors.fill: parent
    model: root.tokens
    delegate: Row {
      id: row
      required property string name
      required property string symbol
      height: 24
      spacing: 8
      Component.onCompleted: root.delegatesMade++
      Text { text: row.name }
      Text { text: row.symbol }
    }
  }
}
)";

// The model shown by a ListView in an offscreen window.
class ShownList {
 public:
  explicit ShownList(const Lists& l) : m_lists(l) {
    m_model.reset(l.before);
    m_view.show(kShownList, "tokens", &m_model);
  }
  bool ok() const { return m_view.ok(); }

  // A refresh by sync or reset and the view's relayout up to its next frame, in processor
  // time of this thread (the frame itself is waited for, not counted); the new list is
  // computed before the clock starts.
  double refresh(bool reset) {
    m_fresh = m_lists.after;
    const int made = m_view.window()->property("delegatesMade").toInt();
    const double ns = bench::threadCpuNanosecondsOf([&] {
      refreshTo(m_model, m_fresh, reset);
      m_view.settle();
    });
    (reset ? m_madeByReset : m_madeBySync) = m_view.window()->property("delegatesMade").toInt() - made;
    return ns;
  }
  int madeBySync() const { return m_madeBySync; }
  int madeByReset() const { return m_madeByReset; }

 private:
  const Lists& m_lists;
  TokenModel m_model;
  bench::OffscreenView m_view;
  std::vector<TokenRow> m_fresh;
  int m_madeBySync = 0;
  int m_madeByReset = 0;
};

void unchangedListVerdicts() {
  const long n = 100000;
  const Lists& l = lists("identical", n);
  const auto alone = bench::interleavedMedians({refreshRun(l, false), refreshRun(l, true)}, 41);
  bench::ratioVerdict("unchanged 100000 rows: sync no slower than a reset (the model alone)", "sync", alone[0],
                      "reset", alone[1], 1.0);

  ShownList shown(l);
  if (!shown.ok()) {
    bench::verdict("unchanged 100000 rows shown by a ListView: sync no slower than a reset", false,
                   "the view could not be made");
    return;
  }
  const auto viewed = bench::interleavedMedians({[&] { return shown.refresh(false); }, [&] { return shown.refresh(true); }}, 21);
  std::printf("shown by a ListView: delegates made per refresh: sync %d, reset %d\n", shown.madeBySync(),
              shown.madeByReset());
  bench::ratioVerdict("unchanged 100000 rows shown by a ListView: sync no slower than a reset", "sync and relayout",
                      viewed[0], "reset and relayout", viewed[1], 1.0);
}

// The yardstick's time for n rows, in processor time as the refreshes.
bench::Run randomReadsRun(long n) {
  auto reads = std::make_shared<RandomReads>(n);
  return [reads] { return bench::threadCpuNanosecondsOf(*reads); };
}

// Both steps of ten: a quadratic step shows where the rows still fit the caches (from 1,000
// to 10,000 rows), the caches' own cost where they stop fitting.
constexpr long kSizes[] = {1000, 10000, 100000};

void linearityVerdicts() {
  std::vector<bench::Run> runs;
  for (long n : kSizes) runs.push_back(randomReadsRun(n));
  for (const char* kind : kCases)
    for (long n : kSizes) runs.push_back(refreshRun(lists(kind, n), false));
  const std::vector<double> medians = bench::interleavedMedians(runs, 11);
  auto readsGrowth = [&](std::size_t step) {  // per row, over the step from kSizes[step] to kSizes[step + 1]
    return (medians[step + 1] / double(kSizes[step + 1])) / (medians[step] / double(kSizes[step]));
  };
  for (std::size_t c = 0; c < std::size(kCases); ++c) {
    bool met = true;
    std::string measured;
    for (std::size_t step = 0; step + 1 < std::size(kSizes); ++step) {
      const double small = medians[3 + 3 * c + step];
      const double large = medians[3 + 3 * c + step + 1];
      const bench::Growth g =
          bench::judgeGrowth(double(kSizes[step]), small, double(kSizes[step + 1]), large, readsGrowth(step));
      met = met && g.met;
      measured += (measured.empty() ? "" : "; ") + std::to_string(kSizes[step]) + " to " +
                  std::to_string(kSizes[step + 1]) + " rows: " + bench::describeGrowth(g);
    }
    bench::verdict(std::string("sync/") + kCases[c] + " grows linearly or as n log n in N", met, measured);
  }
}

// The rule on a loop that is quadratic by construction: every row looked up by a scan of
// the rows before it.
void quadraticCheck() {
  auto scanRun = [](long n) -> bench::Run {
    return [n] {
      const Lists& l = lists("identical", n);
      return bench::nanosecondsOf([&] {
        long found = 0;
        for (long i = 0; i < n; ++i)
          for (long j = 0; j <= i; ++j)
            if (l.before[std::size_t(j)].key.size() == l.after[std::size_t(i)].key.size() &&
                l.before[std::size_t(j)].key == l.after[std::size_t(i)].key) {
              ++found;
              break;
            }
        benchmark::DoNotOptimize(found);
      });
    };
  };
  const auto medians = bench::interleavedMedians({scanRun(1000), scanRun(10000)}, 5);
  const bench::Growth g = bench::judgeGrowth(1000, medians[0], 10000, medians[1], 1);
  bench::verdict("the linearity rule refuses a quadratic loop", !g.met,
                 "a scan per row, 1000 to 10000 rows: " + bench::describeGrowth(g) + (g.met ? ": passed" : ": refused"));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  registerAll();
  return bench::runWithVerdicts(argc, argv, [] {
    unchangedListVerdicts();
    linearityVerdicts();
    quadraticCheck();
  });
}
