// A page of messages going into a chat's message list (MessagesModel::insertItems).
//
//   older/<rows>: 20 older messages below `rows` rows, as "load more" brings them: one run
//     at the end of the list;
//   newer/<rows>: 20 newer messages above them, as arriving messages do: one run at row 0,
//     after which every row below is told its index moved.
// Each run times the insertion alone; the page is built before the clock starts and taken
// out again after it stops, so every run meets the same list.
//
// The verdicts come after those runs:
//   - an older page into 5,000 rows within 1 ms, the model alone (a chat switch has 50 ms
//     for everything, a frame 16 ms);
//   - the same grows at most linearly from 500 to 50,000 rows (one hash set of the ids and
//     one pass over the rows per page);
//   - a newer page into 5,000 rows shown by a ListView (offscreen), up to its next frame in
//     processor time of the main thread, within 2 ms of a bare list model of 5,000 rows
//     taking the same 20 rows at the top of the same view.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QGuiApplication>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_view.h"
#include "bench/verdict.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"

namespace {

using bridge::MessageListItem;
using bridge::MessagesModel;
using Item = std::shared_ptr<MessageListItem>;

constexpr int kPage = 20;

Item message(std::int64_t clock) {
  MessageListItem::Fields f;
  f.id = QStringLiteral("0x%1").arg(clock, 64, 16, QLatin1Char('0'));
  f.chatId = QStringLiteral("0x02chat");
  f.senderId = QStringLiteral("0x04") + QString(126, QLatin1Char('a' + char(clock % 3)));
  f.senderDisplayName = QStringLiteral("Sender %1").arg(clock % 3);
  f.clock = clock;
  f.timestamp = 1700000000000 + clock * 1000;
  f.contentType = ContentType::Message;
  f.unparsedText = QStringLiteral("message number %1 with a few words of text").arg(clock);
  f.messageText = QStringLiteral("<p>") + f.unparsedText + QStringLiteral("</p>");
  f.seen = true;
  return bridge::newMessageListItem(std::move(f));
}

// Clocks from 1,000,000 down, so that older pages go below and newer ones above.
std::vector<Item> rowsOf(int rows) {
  std::vector<Item> items;
  items.reserve(std::size_t(rows));
  for (int i = 0; i < rows; ++i) items.push_back(message(1000000 - i));
  return items;
}

std::vector<Item> page(std::int64_t firstClock) {
  std::vector<Item> items;
  for (int i = 0; i < kPage; ++i) items.push_back(message(firstClock - i));
  return items;
}

// One list and its runs: each inserts a page and takes it out again afterwards.
class PageRuns {
 public:
  explicit PageRuns(int rows) : m_rows(rows) { m_model.insertItems(rowsOf(rows)); }

  double insert(bool newer) {
    const std::vector<Item> items = page(newer ? 2000000 : 1000000 - m_rows - 1);
    const double ns = bench::nanosecondsOf([&] { m_model.insertItems(items); });
    for (const Item& item : items) m_model.removeItem(item->id);
    return ns;
  }

  MessagesModel& model() { return m_model; }

 private:
  int m_rows;
  MessagesModel m_model;
};

void registerRuns() {
  for (int rows : {500, 5000, 50000}) {
    for (bool newer : {false, true}) {
      const std::string name = std::string(newer ? "newer/" : "older/") + std::to_string(rows);
      benchmark::RegisterBenchmark(name.c_str(), [rows, newer](benchmark::State& state) {
        PageRuns runs(rows);
        for (auto _ : state) {
          state.PauseTiming();
          const std::vector<Item> items = page(newer ? 2000000 : 1000000 - rows - 1);
          state.ResumeTiming();
          runs.model().insertItems(items);
          state.PauseTiming();
          for (const Item& item : items) runs.model().removeItem(item->id);
          state.ResumeTiming();
        }
      })->Unit(benchmark::kMicrosecond);
    }
  }
}

// The bare baseline: rows of two texts, inserted with one notification and nothing else.
class BareRows : public QAbstractListModel {
 public:
  explicit BareRows(int rows) {
    for (int i = 0; i < rows; ++i) m_rows.push_back(1000000 - i);
  }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    const std::int64_t clock = m_rows[std::size_t(index.row())];
    if (role == Qt::UserRole + 1) return QStringLiteral("<p>message number %1 with a few words of text</p>").arg(clock);
    if (role == Qt::UserRole + 2) return QStringLiteral("Sender %1").arg(clock % 3);
    return {};
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "messageText"}, {Qt::UserRole + 2, "senderDisplayName"}};
  }
  void insertTop() {
    beginInsertRows(QModelIndex(), 0, kPage - 1);
    for (int i = 0; i < kPage; ++i) m_rows.insert(m_rows.begin(), 2000000 + i);
    endInsertRows();
  }
  void removeTop() {
    beginRemoveRows(QModelIndex(), 0, kPage - 1);
    m_rows.erase(m_rows.begin(), m_rows.begin() + kPage);
    endRemoveRows();
  }

 private:
  std::vector<std::int64_t> m_rows;
};

constexpr const char* kShownList = R"(
import QtQuick
import QtQuick.Window
Window {
  id: root
  required property var messages
  width: 400; height: 600; visible: true
  ListView {
    anchors.fill: parent
    model: root.messages
    delegate: Column {
      id: row
      required property string messageText
      required property string senderDisplayName
      width: ListView.view.width
      Text { text: row.senderDisplayName }
      Text { text: row.messageText; textFormat: Text.PlainText }
    }
  }
}
)";

// A model shown by a ListView in an offscreen window.
class Shown {
 public:
  explicit Shown(QAbstractItemModel& model) { m_view.show(kShownList, "messages", &model); }
  bool ok() const { return m_view.ok(); }

  // A change and the view's relayout up to its next frame, in processor time of this
  // thread; `undo` runs afterwards, outside the clock.
  double timed(const std::function<void()>& change, const std::function<void()>& undo) {
    const double ns = bench::threadCpuNanosecondsOf([&] {
      change();
      m_view.settle();
    });
    undo();
    m_view.settle();
    return ns;
  }

 private:
  bench::OffscreenView m_view;
};

void modelAloneVerdicts() {
  PageRuns small(500), medium(5000), large(50000);
  const auto medians = bench::interleavedMedians(
      {[&] { return small.insert(false); }, [&] { return medium.insert(false); }, [&] { return large.insert(false); }},
      15);
  bench::verdict("a page of 20 older messages into 5,000 rows within 1 ms (the model alone)", medians[1] <= 1e6,
                 bench::formatNanoseconds(medians[1]));
  const bench::Growth g = bench::judgeGrowth(500, medians[0], 50000, medians[2]);
  bench::verdict("a page of 20 older messages grows at most linearly with the rows (500 to 50,000)", g.met,
                 bench::describeGrowth(g));
}

void shownVerdict() {
  PageRuns runs(5000);
  BareRows bare(5000);
  Shown ours(runs.model());
  Shown baseline(bare);
  const std::string target = "a page of 20 newer messages into 5,000 rows shown by a ListView within 2 ms of a bare model";
  if (!ours.ok() || !baseline.ok()) {
    bench::verdict(target, false, "the view could not be made");
    return;
  }
  std::vector<Item> items;
  const auto medians = bench::interleavedMedians(
      {[&] {
         items = page(2000000);
         return ours.timed([&] { runs.model().insertItems(items); },
                           [&] {
                             for (const Item& item : items) runs.model().removeItem(item->id);
                           });
       },
       [&] { return baseline.timed([&] { bare.insertTop(); }, [&] { bare.removeTop(); }); }},
      21);
  bench::verdict(target, medians[0] <= medians[1] + 2e6,
                 "messages model " + bench::formatNanoseconds(medians[0]) + ", bare model " +
                     bench::formatNanoseconds(medians[1]));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  registerRuns();
  return bench::runWithVerdicts(argc, argv, [] {
    modelAloneVerdicts();
    shownVerdict();
  });
}
