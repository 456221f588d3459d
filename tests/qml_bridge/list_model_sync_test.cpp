#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bridge_fixture.h"
#include "qml_bridge/list_model_sync.h"
#include "sync_fixture.h"

using bridge_test::Recorder;
using bridge_test::rows;
using bridge_test::TestModel;
using bridge_test::TestRow;

namespace {

QString keyOf(const TestRow& row) { return row.key; }

struct SyncCase {
  const char* name;
  const char* before;
  const char* after;
  QStringList notifications;
};

// Syncs a value model from `before` to `after`, comparing every role; answers the log.
QStringList syncValues(const std::vector<TestRow>& before, const std::vector<TestRow>& after,
                       QStringList* faults = nullptr) {
  TestModel<TestRow> model;
  model.rows().assign(before);
  Recorder recorder(model);
  bridge::syncListModel(model, model.rows(), after, keyOf, bridge_test::testRoles(), [&] { recorder.done(); });
  EXPECT_TRUE(bridge_test::sameRows(model.rows().toVector(), after));
  EXPECT_TRUE(bridge_test::sameRows(recorder.mirror(), after));
  if (faults) *faults = recorder.faults;
  EXPECT_EQ(recorder.faults, QStringList());
  return recorder.log;
}

}  // namespace

TEST(SyncListModel, NotificationSequences) {
  const SyncCase cases[] = {
      {"both empty", "", "", {}},
      {"filled from empty", "", "A B C", {"reset", "done"}},
      {"emptied", "A B C", "", {"reset", "done"}},
      {"unchanged", "A B C", "A B C", {}},
      // Of the rows sharing a key the last stays; the earlier ones go and come back, also
      // when every key stands where it stood.
      {"unchanged, a key repeated", "A/name=1 B A/name=2", "A/name=1 B A/name=2",
       {"remove 0-0", "insert 0-0", "done"}},
      {"values changed in place, a key repeated", "A/name=1 A/name=2 B", "A/name=x A/name=2 B/decimals=4",
       {"remove 0-0", "changed 1-1 [259]", "insert 0-0", "done"}},
      {"value runs",
       "A B C D E",
       "A B/name=x C/name=x D/name=x/decimals=8 E/name=x",
       {"changed 1-2 [258]", "changed 3-3 [258,259]", "changed 4-4 [258]"}},
      {"rotated", "A B C", "C A B", {"remove 2-2", "insert 0-0", "done"}},
      {"middle removed", "A B C D E", "A E", {"remove 1-3", "done"}},
      {"disjoint", "A B", "X Y Z", {"remove 0-1", "insert 0-2", "done"}},
      {"new list repeats a key", "A", "A/name=first A/name=second", {"changed 0-0 [258]", "insert 0-0", "done"}},
      {"old list repeats a key", "A/name=1 A/name=2", "A/name=2", {"remove 0-0", "done"}},
      {"update numbered after removals",
       "A B C D E F G",
       "A B D E F G/name=x",
       {"remove 2-2", "changed 5-5 [258]", "done"}},
      {"two removals before an update",
       "A B C D E F G",
       "A B D E G/name=x",
       {"remove 5-5", "remove 2-2", "changed 4-4 [258]", "done"}},
      {"token fields that back roles", "A B", "A/decimals=18 B/chainId=10", {"changed 0-0 [259]", "changed 1-1 [260]"}},
      {"NaN always changes", "A/balance=nan", "A/balance=nan", {"changed 0-0 [261]"}},
      {"reversed", "A B C D", "D C B A", {"remove 1-3", "insert 0-2", "done"}},
      {"appended", "A B", "A B C", {"insert 2-2", "done"}},
      {"every second removed", "A B C D", "A C", {"remove 3-3", "remove 1-1", "done"}},
      {"front to back", "A B C D", "B C D A", {"remove 0-0", "insert 3-3", "done"}},
      {"inserted between and changed",
       "A B C",
       "A X/name=n B/decimals=2 Y C",
       {"changed 1-1 [259]", "insert 1-1", "insert 3-3", "done"}},
  };
  for (const SyncCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(syncValues(rows(c.before), rows(c.after)), c.notifications);
  }
}

// An unchanged list once found free of repeated keys is recognised again by its keys'
// hashes; a key changed in place since, so that the rows repeat it, is still found.
TEST(SyncListModel, AKeyRepeatedSinceTheLastSyncStillFollowsTheRepeatRules) {
  TestModel<TestRow> model;
  model.rows().assign(rows("A B C"));
  // Each sync is followed from the rows as they stand before it (the recorders stay
  // connected until the model goes).
  std::vector<std::unique_ptr<Recorder>> recorders;
  const auto syncTo = [&](const char* text) {
    Recorder& recorder = *recorders.emplace_back(std::make_unique<Recorder>(model));
    bridge::syncListModel(model, model.rows(), rows(text), keyOf, bridge_test::testRoles(), [&] { recorder.done(); });
    EXPECT_EQ(recorder.faults, QStringList());
    return recorder.log;
  };
  EXPECT_EQ(syncTo("A B C"), QStringList());
  EXPECT_EQ(syncTo("A B C"), QStringList());
  model.rows()[0].key = "B";
  EXPECT_EQ(syncTo("B B C"), (QStringList{"remove 0-0", "insert 0-0", "done"}));
  model.rows().assign(rows("A B A"));
  EXPECT_EQ(syncTo("A B A"), (QStringList{"remove 0-0", "insert 0-0", "done"}));
}

// Random pairs, keys from a small alphabet (so repeated, moved, vanished and new keys
// mix), values changed at random: whatever the pair, the notifications replayed on a copy
// of the old list give the new list, and describe the model at each step.
TEST(SyncListModel, RandomPairsReplayToTheNewList) {
  QRandomGenerator random(20261221);
  auto randomRows = [&] {
    std::vector<TestRow> result;
    const int count = random.bounded(12);
    for (int i = 0; i < count; ++i) {
      TestRow row;
      row.key = QString(QChar(u'A' + random.bounded(9)));
      row.name = random.bounded(3) == 0 ? QStringLiteral("renamed") : row.key;
      row.decimals = random.bounded(2);
      row.chainId = random.bounded(4) == 0 ? 10 : 1;
      row.balance = random.bounded(3);
      result.push_back(row);
    }
    return result;
  };
  for (int round = 0; round < 500; ++round) {
    const std::vector<TestRow> before = randomRows();
    const std::vector<TestRow> after = randomRows();
    QStringList faults;
    syncValues(before, after, &faults);
    if (!faults.isEmpty()) {
      ADD_FAILURE() << "round " << round << ": " << faults.join("; ").toStdString();
      break;
    }
  }
}

TEST(SyncListModel, SharedItemsKeepTheirObjectsUnlessChanged) {
  using Item = std::shared_ptr<TestRow>;
  auto items = [](const char* text) {
    std::vector<Item> result;
    for (const TestRow& row : rows(text)) result.push_back(std::make_shared<TestRow>(row));
    return result;
  };
  TestModel<Item> model;
  const std::vector<Item> before = items("A B C D");
  model.rows().assign(before);
  const std::vector<Item> after = items("A B/name=x D E");
  Recorder recorder(model);
  bridge::syncListModel(model, model.rows(), after, [](const Item& i) { return i->key; }, bridge_test::testRoles());
  EXPECT_EQ(recorder.log, (QStringList{"remove 2-2", "changed 1-1 [258]", "insert 3-3"}));
  ASSERT_EQ(model.size(), 4);
  EXPECT_EQ(model.rows()[0], before[0]);  // unchanged: the old object stays
  EXPECT_EQ(model.rows()[1], after[1]);   // changed: the new object
  EXPECT_EQ(model.rows()[2], before[3]);
  EXPECT_EQ(model.rows()[3], after[3]);   // inserted: the new object
  EXPECT_EQ(recorder.faults, QStringList());

  // The very same objects given again, one of them on two rows: of those rows the last
  // stays, the earlier one goes and comes back, as for rows of values.
  const std::vector<Item> twice{after[0], after[1], after[0]};
  TestModel<Item> repeated;
  repeated.rows().assign(twice);
  Recorder repeatedRecorder(repeated);
  bridge::syncListModel(repeated, repeated.rows(), twice, [](const Item& i) { return i->key; },
                        bridge_test::testRoles());
  EXPECT_EQ(repeatedRecorder.log, (QStringList{"remove 0-0", "insert 0-0"}));
  EXPECT_EQ(repeatedRecorder.faults, QStringList());
}

// The very same items given again, in the same order, after a sync found their keys
// distinct, are recognised by their pointers alone, no key read; a row replaced since, so
// that the rows repeat a key, still follows the repeat rules.
TEST(SyncListModel, SharedItemsGivenAgainAreRecognisedUntilARowIsReplaced) {
  using Item = std::shared_ptr<TestRow>;
  std::vector<Item> list;
  for (const TestRow& row : rows("A B C")) list.push_back(std::make_shared<TestRow>(row));
  TestModel<Item> model;
  model.rows().assign(list);
  int keyReads = 0;
  std::vector<std::unique_ptr<Recorder>> recorders;
  const auto syncTo = [&](const std::vector<Item>& next) {
    Recorder& recorder = *recorders.emplace_back(std::make_unique<Recorder>(model));
    keyReads = 0;
    bridge::syncListModel(
        model, model.rows(), next, [&](const Item& i) -> const QString& { ++keyReads; return i->key; },
        bridge_test::testRoles(), [&] { recorder.done(); });
    EXPECT_EQ(recorder.faults, QStringList());
    return recorder.log;
  };
  EXPECT_EQ(syncTo(list), QStringList());
  EXPECT_GT(keyReads, 0);
  EXPECT_EQ(syncTo(list), QStringList());
  EXPECT_EQ(keyReads, 0);
  // A list that differs by one pointer is compared by keys again.
  std::vector<Item> renamed = list;
  renamed[2] = std::make_shared<TestRow>(*list[2]);
  renamed[2]->name = "renamed";
  EXPECT_EQ(syncTo(renamed), (QStringList{"changed 2-2 [258]"}));
  EXPECT_GT(keyReads, 0);
  EXPECT_EQ(syncTo(renamed), QStringList());

  model.rows()[0] = std::make_shared<TestRow>(*list[1]);
  EXPECT_EQ(syncTo(model.rows().toVector()), (QStringList{"remove 0-0", "insert 0-0", "done"}));
}

TEST(SyncListModel, ChangeTestDecidesWhatCountsAsChanged) {
  TestModel<TestRow> model;
  model.rows().assign(rows("A/decimals=1 B"));
  Recorder recorder(model);
  const std::vector<TestRow> after = rows("A/decimals=2 B/name=x");

  // Without a change test anchored rows are never updated.
  bridge::syncListModel(model, model.rows(), after, keyOf);
  EXPECT_EQ(recorder.log, QStringList());
  EXPECT_EQ(model.row(0).decimals, 1);

  // A change test that looks at the name only leaves decimals as they were.
  bridge::syncListModel(model, model.rows(), after, keyOf, [](const TestRow& a, const TestRow& b) {
    return a.name != b.name ? std::vector<int>{bridge::kFirstRole + 1} : std::vector<int>{};
  });
  EXPECT_EQ(recorder.log, QStringList{"changed 1-1 [258]"});
  EXPECT_EQ(model.row(0).decimals, 1);
  EXPECT_EQ(model.row(1).name, "x");
}

TEST(SyncListModel, ErrorsOfTheCallables) {
  TestModel<TestRow> model;
  model.rows().assign(rows("A B"));
  Recorder recorder(model);
  int calls = 0;
  auto failingKey = [&](const TestRow& row) {
    if (++calls == 4) throw std::runtime_error("no key");
    return row.key;
  };
  EXPECT_THROW(bridge::syncListModel(model, model.rows(), rows("B C"), failingKey, bridge_test::testRoles()),
               std::runtime_error);
  EXPECT_EQ(recorder.log, QStringList());
  EXPECT_EQ(bridge_test::keysOf(model.rows().toVector()), (QStringList{"A", "B"}));

  EXPECT_THROW(bridge::syncListModel(model, model.rows(), rows("B C"), keyOf, bridge_test::testRoles(),
                                     [] { throw std::runtime_error("done failed"); }),
               std::runtime_error);
  EXPECT_EQ(recorder.log, (QStringList{"remove 0-0", "insert 1-1"}));
  EXPECT_EQ(bridge_test::keysOf(model.rows().toVector()), (QStringList{"B", "C"}));
  EXPECT_EQ(recorder.faults, QStringList());
}

TEST(SyncListModel, DiffPhasesCanRunSeparately) {
  TestModel<TestRow> model;
  model.rows().assign(rows("A B C"));
  const std::vector<TestRow> after = rows("C A/name=x B");
  bridge::ListModelDiff<TestRow> diff = bridge::computeListModelDiff(model.rows(), after, keyOf, bridge_test::testRoles());
  EXPECT_TRUE(diff.changed);
  EXPECT_EQ(diff.removals, std::vector<qint64>{2});
  ASSERT_EQ(diff.inserts.size(), 1u);
  EXPECT_EQ(diff.inserts[0].row, 0);
  ASSERT_EQ(diff.updates.size(), 1u);
  EXPECT_EQ(diff.updates[0].row, 0);
  EXPECT_EQ(diff.updates[0].roles, QList<int>{258});
  Recorder recorder(model);
  bridge::applyListModelDiff(model, model.rows(), diff);
  EXPECT_EQ(recorder.log, (QStringList{"remove 2-2", "changed 0-0 [258]", "insert 0-0"}));
  EXPECT_TRUE(bridge_test::sameRows(model.rows().toVector(), after));
}

// A view's handler that changes the list handed over (a data source refreshed from the
// view's answer to the first notification) changes nothing of what the sync brings in.
TEST(SyncListModel, TheNewListIsReadBeforeTheFirstNotification) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    QStringList log;
  };
  const Case cases[] = {
      {"a reset of an empty model", "", "A B", {"reset"}},
      {"a reset to an empty list", "A", "", {"reset"}},
      {"rows removed, changed and inserted", "A B C", "C A/name=x B", {"remove 2-2", "changed 0-0 [258]", "insert 0-0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestModel<TestRow> model;
    model.rows().assign(rows(c.before));
    std::vector<TestRow> given = rows(c.after);
    const std::vector<TestRow> wanted = given;
    auto overwrite = [&] { given = rows("X Y Z W"); };
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, overwrite);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, overwrite);
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, overwrite);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, overwrite);
    Recorder recorder(model);
    bridge::syncListModel(model, model.rows(), given, keyOf, bridge_test::testRoles());
    EXPECT_EQ(recorder.log, c.log);
    EXPECT_TRUE(bridge_test::sameRows(model.rows().toVector(), wanted));
    EXPECT_EQ(recorder.faults, QStringList());
  }
}

TEST(SyncListModel, LongestIncreasingSubsequenceAndRuns) {
  using Positions = std::vector<qsizetype>;
  EXPECT_EQ(bridge::longestIncreasingSubsequence({}), Positions{});
  EXPECT_EQ(bridge::longestIncreasingSubsequence({2, 0, 1}), (Positions{1, 2}));
  EXPECT_EQ(bridge::longestIncreasingSubsequence({1, 1, 1}), Positions{2});
  EXPECT_EQ(bridge::longestIncreasingSubsequence({3, 2, 1, 0}), Positions{3});
  EXPECT_EQ(bridge::longestIncreasingSubsequence({0, 5, 1, 2, 9, 3}), (Positions{0, 2, 3, 5}));

  using Runs = std::vector<std::pair<qint64, qint64>>;
  EXPECT_EQ(bridge::groupConsecutiveRows({}), Runs{});
  EXPECT_EQ(bridge::groupConsecutiveRows({7, 3, 4, 5, 9, 8, 0}), (Runs{{0, 0}, {3, 5}, {7, 9}}));
}

// A row that counts how it is made: appending copies or moves it once into its slot,
// never a copy that is then moved (a second pass over every field of a wide row).
struct CountedRow {
  static inline int copies = 0;
  static inline int moves = 0;
  QString name;
  explicit CountedRow(QString n) : name(std::move(n)) {}
  CountedRow(const CountedRow& other) : name(other.name) { ++copies; }
  CountedRow(CountedRow&& other) noexcept : name(std::move(other.name)) { ++moves; }
  CountedRow& operator=(const CountedRow&) = default;
  CountedRow& operator=(CountedRow&&) = default;
};

TEST(RowVector, AppendingCopiesOrMovesARowOnceIntoItsSlot) {
  bridge::RowVector<CountedRow> v;
  v.reserve(8);
  const CountedRow kept("kept");
  const struct {
    const char* how;
    std::function<void()> append;
    int copies;
    int moves;
  } cases[] = {
      {"push_back of a kept row", [&] { v.push_back(kept); }, 1, 0},
      {"append of a kept row", [&] { v.append(kept); }, 1, 0},
      {"push_back of a temporary", [&] { v.push_back(CountedRow("new")); }, 0, 1},
      {"append of a temporary", [&] { v.append(CountedRow("new")); }, 0, 1},
      {"emplace_back", [&] { v.emplace_back("made"); }, 0, 0},
  };
  for (const auto& c : cases) {
    CountedRow::copies = CountedRow::moves = 0;
    c.append();
    EXPECT_EQ(CountedRow::copies, c.copies) << c.how;
    EXPECT_EQ(CountedRow::moves, c.moves) << c.how;
  }
  QStringList names;
  for (const CountedRow& row : v) names << row.name;
  EXPECT_EQ(names, (QStringList{"kept", "kept", "new", "new", "made"}));
}

TEST(RowVector, BehavesAsAVectorOutsideASync) {
  bridge::RowVector<QString> v{"a", "b"};
  v.append("c");
  v.insert(0, "z");
  v.erase(1);
  EXPECT_EQ(v.toVector(), (std::vector<QString>{"z", "b", "c"}));
  EXPECT_THROW(v.at(3), std::out_of_range);
  EXPECT_THROW(v.insert(5, "x"), std::out_of_range);
  QStringList seen;
  for (const QString& s : v) seen << s;
  EXPECT_EQ(seen, (QStringList{"z", "b", "c"}));
  static_assert(std::ranges::random_access_range<bridge::RowVector<QString>>);
  EXPECT_TRUE(v == (bridge::RowVector<QString>{"z", "b", "c"}));
  // A RowVector serves as the new list too.
  TestModel<TestRow> model;
  model.rows().assign(rows("A B"));
  const bridge::RowVector<TestRow> next(rows("B C"));
  bridge::syncListModel(model, model.rows(), next, keyOf, bridge_test::testRoles());
  EXPECT_EQ(bridge_test::keysOf(model.rows().toVector()), (QStringList{"B", "C"}));
}
