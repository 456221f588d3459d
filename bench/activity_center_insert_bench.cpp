// One live notification entering an activity center list of 2,000 by its timestamp,
// beside a single-row insert at the same place into a bare list model of the same size
// (a vector of the same items, no checks): the list is never reset for it.
// Target: the live insert within 2x of the bare one.
#include <benchmark/benchmark.h>

#include <QAbstractListModel>
#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/verdict.h"
#include "modules/activity_center/notification_model.h"
#include "modules/activity_center/token_data_item.h"

namespace {

using activity_center::NotificationItem;
using activity_center::NotificationItemPtr;

constexpr int kHeld = 2000;

NotificationItemPtr itemAt(std::int64_t timestamp, const QString& id) {
  auto item = std::make_shared<NotificationItem>();
  item->id = id;
  item->timestamp = timestamp;
  item->notificationType = 3;
  item->tokenDataItem = std::make_shared<activity_center::TokenDataItem>(activity_center::TokenDataValues{});
  return item;
}

std::vector<NotificationItemPtr> held() {
  std::vector<NotificationItemPtr> items;
  for (int i = 0; i < kHeld; ++i)
    items.push_back(itemAt(2 * (kHeld - i), QStringLiteral("0x%1").arg(i, 64, 16, QLatin1Char('0'))));
  return items;
}

// A list model and nothing more: rows by timestamp, one insert, one removal.
class BareModel : public QAbstractListModel {
 public:
  explicit BareModel(std::vector<NotificationItemPtr> items) : m_items(std::move(items)) {}
  int rowCount(const QModelIndex& = QModelIndex()) const override { return static_cast<int>(m_items.size()); }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  void insert(const NotificationItemPtr& item) {
    const auto at = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const NotificationItemPtr& held) { return held->timestamp < item->timestamp; });
    const int row = static_cast<int>(at - m_items.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(at, item);
    endInsertRows();
  }
  void removeAt(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    m_items.erase(m_items.begin() + row);
    endRemoveRows();
  }

 private:
  std::vector<NotificationItemPtr> m_items;
};

// The new notification lands in the middle of the list.
const NotificationItemPtr& fresh() {
  static const NotificationItemPtr item = itemAt(kHeld + 1, QStringLiteral("0xnew"));
  return item;
}

struct Lists {
  activity_center::NotificationModel model;
  BareModel bare{held()};
  Lists() { model.setNotifications(held()); }
  void live() {
    model.addOrUpdateNotification(fresh());
    model.removeNotifications({fresh()->id});
  }
  void plain() {
    bare.insert(fresh());
    bare.removeAt(kHeld / 2);
  }
  // The nanoseconds of the inserts alone, averaged over a batch; each is taken out again
  // untimed, so that every insert meets a list of 2,000.
  double timedLive() {
    double total = 0;
    for (int i = 0; i < kBatch; ++i) {
      total += bench::nanosecondsOf([&] { model.addOrUpdateNotification(fresh()); });
      model.removeNotifications({fresh()->id});
    }
    return total / kBatch;
  }
  double timedPlain() {
    double total = 0;
    for (int i = 0; i < kBatch; ++i) {
      total += bench::nanosecondsOf([&] { bare.insert(fresh()); });
      bare.removeAt(kHeld / 2);
    }
    return total / kBatch;
  }
  static constexpr int kBatch = 200;
};

void LiveInsertIntoTwoThousand(benchmark::State& state) {
  Lists lists;
  for (auto _ : state) lists.live();
}
BENCHMARK(LiveInsertIntoTwoThousand);

void BareInsertIntoTwoThousand(benchmark::State& state) {
  Lists lists;
  for (auto _ : state) lists.plain();
}
BENCHMARK(BareInsertIntoTwoThousand);

void verdicts() {
  Lists lists;
  const auto medians = bench::interleavedMedians({[&] { return lists.timedLive(); }, [&] { return lists.timedPlain(); }}, 21);
  bench::ratioVerdict("2000 notifications held: one live insert by timestamp within 2x of a bare single-row insert",
                      "live insert", medians[0], "bare insert", medians[1], 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return bench::runWithVerdicts(argc, argv, verdicts);
}
