// The communities portal's list models: the token lists, the curated directory and the
// community import's categories and tasks, each under
// QAbstractItemModelTester, with the notifications each operation sends.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

#include "qml_bridge/curated_community_model.h"
#include "qml_bridge/discord_categories_model.h"
#include "qml_bridge/discord_import_tasks_model.h"
#include "qml_bridge/token_list_model.h"
#include "tests/support/qt_printers.h"

using namespace bridge;

namespace {

constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// dataChanged rows and roles, rows inserted and countChanged, in order.
class ChangeLog {
 public:
  // A template because countChanged belongs to the concrete model type; one without it still
  // compiles and just logs no counts. The connections have no context object and last as long as
  // the model, so the model must not be changed once the log is gone.
  template <class Model>
  explicit ChangeLog(Model& model) {
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex&, const QList<int>& roles) {
                       QStringList numbers;
                       for (int role : roles) numbers << QString::number(role);
                       // Only the first changed row is written, so a change over rows 0 to 2 would
                       // read "changed 0". Removals are not logged as rows at all.
                       lines << QStringLiteral("changed %1 [%2]").arg(a.row()).arg(numbers.join(','));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
      lines << QStringLiteral("inserted %1-%2").arg(first).arg(last);
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { lines << "reset"; });
    if constexpr (requires { &Model::countChanged; })
      QObject::connect(&model, &Model::countChanged, [this] { lines << "count"; });
  }
  QStringList take() { return std::exchange(lines, {}); }

 private:
  QStringList lines;
};

// The category follows from the community: 2 when the id is empty, otherwise 0. The key joins both
// parts, so "VLX" of "0xc1" becomes "VLX0xc1".
TokenListItem token(const QString& symbol, const QString& communityId) {
  TokenListItem item;
  item.key = symbol + communityId;
  item.name = symbol + " token";
  item.symbol = symbol;
  item.category = communityId.isEmpty() ? 2 : 0;
  item.communityId = communityId;
  item.supply = "1";
  item.infiniteSupply = true;
  item.decimals = 18;
  item.privilegesLevel = 2;
  return item;
}

TEST(TokenListModel, RolesAppendsAndTheSymbolCommunityPair) {
  TokenListModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  ChangeLog log(model);
  model.addItems({});
  EXPECT_TRUE(log.take().isEmpty()) << "an empty append says nothing";
  model.setItems({token("ETH", "")});
  EXPECT_EQ(log.take(), QStringList({"reset", "count"}));
  // Two items in one call must arrive as a single insertion, rows 1 to 2, followed by one count.
  model.addItems({token("VLX", "0xc1"), token("BIRD", "0xc1")});
  EXPECT_EQ(log.take(), QStringList({"inserted 1-2", "count"}));
  EXPECT_EQ(model.getCount(), 3);
  const QHash<int, QByteArray> names = model.roleNames();
  const QList<QByteArray> expected{"key",      "name",     "shortName", "symbol",        "color",   "icon",
                                   "category", "communityId", "supply",  "infiniteSupply", "decimals", "privilegesLevel"};
  // Twelve names from 257 fill the roles up to 268, which is why 256 and 269 give nothing below.
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;
  const QModelIndex vlx = model.index(1);
  EXPECT_EQ(model.data(vlx, 259).toString(), "VLX") << "shortName is the symbol";
  EXPECT_EQ(model.data(vlx, 260).toString(), "VLX");
  EXPECT_EQ(model.data(vlx, 263).toLongLong(), 0);
  EXPECT_EQ(model.data(model.index(0), 263).toLongLong(), 2);
  EXPECT_FALSE(model.data(vlx, 256).isValid());
  EXPECT_FALSE(model.data(vlx, 269).isValid());
  EXPECT_TRUE(model.hasItem("VLX", "0xc1"));
  EXPECT_FALSE(model.hasItem("VLX", "0xc2")) << "the same symbol of another community";
  EXPECT_FALSE(model.hasItem("vlx", "0xc1"));
}

// Available needs both a name and a description. Each call makes a fresh permissions model, so two
// items built from the same arguments still differ in that role.
CuratedCommunityItem curated(const QString& id, const QString& name, const QString& description) {
  CuratedCommunityItem item;
  item.id = id;
  item.name = name;
  item.description = description;
  item.available = !name.isEmpty() && !description.isEmpty();
  item.members = 3;
  item.permissionsModel = makeCuratedPermissionsModel();
  return item;
}

TEST(CuratedCommunityModel, AddsByIdUpdatesOnlyWhatDiffersAndCountsRowsAsPopularity) {
  CuratedCommunityModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  ChangeLog log(model);
  CuratedCommunityItem nova = curated("0xa", "Nova Club", "Stars");
  model.addOrUpdateItem(nova);
  model.addOrUpdateItem(curated("0xb", "Orion", ""));
  EXPECT_EQ(log.take(), QStringList({"inserted 0-0", "count", "inserted 1-1", "count"}));
  EXPECT_EQ(model.findIndexById("0xb"), 1);
  EXPECT_EQ(model.findIndexById("0xc"), -1);
  EXPECT_FALSE(model.data(model.index(1), 258).toBool()) << "no description: not available";

  // The copy in nova shares the permissions model already held by the row, so no field differs and
  // no signal is due.
  model.addOrUpdateItem(nova);
  EXPECT_TRUE(log.take().isEmpty()) << "the same item says nothing";
  CuratedCommunityItem more = nova;
  more.members = 5;
  model.addOrUpdateItem(more);
  EXPECT_EQ(log.take(), QStringList({"changed 0 [264]"}));
  CuratedCommunityItem featured = more;
  featured.featured = true;
  featured.joined = true;
  featured.permissionsModel = makeCuratedPermissionsModel();
  model.addOrUpdateItem(featured);
  // The roles come in the order the model compares them, not sorted. 269 is there because the item
  // now holds another permissions object, even with equal content; 264 is absent because members
  // stayed at 5.
  EXPECT_EQ(log.take(), QStringList({"changed 0 [263,271,269]"}));

  // Popularity is not stored in the item: it is the row's number, 0 and 1 here.
  EXPECT_EQ(model.data(model.index(0), 266).toLongLong(), 0);
  EXPECT_EQ(model.data(model.index(1), 266).toLongLong(), 1);
  const QHash<int, QByteArray> names = model.roleNames();
  EXPECT_EQ(names.value(266), "popularity");
  EXPECT_EQ(names.value(269), "permissionsModel");
  EXPECT_EQ(names.value(272), "encrypted");
  QObject* permissions = model.data(model.index(0), 269).value<QObject*>();
  EXPECT_EQ(permissions, featured.permissionsModel.get());
  // Without C++ ownership the JavaScript engine could delete an object that the row still shares.
  EXPECT_EQ(QJSEngine::objectOwnership(permissions), QJSEngine::CppOwnership);
  EXPECT_FALSE(model.data(model.index(0), 273).isValid());
}

TEST(CuratedCommunityModel, ARowsPermissionsModelLivesWhileARowHoldsIt) {
  QPointer<QObject> watched;
  {
    CuratedCommunityModel model;
    CuratedCommunityItem item = curated("0xa", "Nova Club", "Stars");
    watched = item.permissionsModel.get();
    model.addOrUpdateItem(item);
    // Lets go of the test's own share, which leaves the row's copy as the only holder.
    item = {};
    // No event loop runs in the test, so pending deferred deletions are carried out by hand; one
    // scheduled too early would show here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched.isNull()) << "the row still holds it";
  }
  // The model ended with the scope above, and this flush performs the deletion that its release
  // posted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull()) << "the last holder let it go through the event loop";
}

TEST(DiscordCategoriesModel, SelectionChangesOnlyWhenItDiffers) {
  DiscordCategoriesModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  ChangeLog log(model);
  model.addItem({"c1", "General", true});
  model.addItem({"c2", "Off topic", true});
  EXPECT_EQ(log.take(), QStringList({"inserted 0-0", "count", "inserted 1-1", "count"}));
  // "c1" was added as selected, so selecting it again changes nothing and stays silent;
  // unselecting "c2" does change role 259 of row 1.
  model.selectItem("c1");
  EXPECT_TRUE(log.take().isEmpty());
  model.unselectItem("c2");
  EXPECT_EQ(log.take(), QStringList({"changed 1 [259]"}));
  model.removeItemById("c9");
  EXPECT_TRUE(log.take().isEmpty());
  model.removeItemById("c1");
  EXPECT_EQ(model.getCount(), 1);
  model.clearItems();
  EXPECT_EQ(model.getCount(), 0);
}

// Makes one error for each code. The fixed type matters: updateItem finds its row by it.
records::communities::DiscordImportTaskProgress progressOf(double progress, std::vector<std::int64_t> codes) {
  records::communities::DiscordImportTaskProgress p;
  p.type = "import.messages";
  p.progress = progress;
  p.state = "running";
  for (auto code : codes) p.errors.push_back({code, "entry " + std::to_string(code)});
  return p;
}

// The limit is traced in numbers: five entries of code 2 leave three rows, a further code 2 is
// dropped, and a code 3 is still added as the fourth.
TEST(DiscordImportTasksModel, KeepsTheFirstThreeEntriesAndThenOnlyThoseAboveCodeTwo) {
  DiscordImportTasksModel model;
  QAbstractItemModelTester tester(&model, kFatal);
  ChangeLog log(model);
  DiscordImportTaskItem task = initDiscordImportTaskItem(progressOf(0.5, {2, 2, 2, 2, 2}));
  QAbstractItemModelTester errorsTester(task.errors.get(), kFatal);
  model.addItem(task);
  // The task and the model's row share one errors model, so later updates through the model are
  // visible here through task.errors.
  EXPECT_EQ(task.errors->rowCount(), 3);
  EXPECT_TRUE(model.hasItemByType("import.messages"));
  log.take();
  model.updateItem(progressOf(0.5, {2}));
  EXPECT_TRUE(log.take().isEmpty()) << "same progress, an entry of code 2 after three";
  model.updateItem(progressOf(0.5, {3}));
  // Progress is again 0.5, so only the errors role, 260, is announced.
  EXPECT_EQ(log.take(), QStringList({"changed 0 [260]"}));
  EXPECT_EQ(task.errors->rowCount(), 4);
  // NaN is unequal even to itself, so the second identical update also counts as a change of
  // progress, role 258.
  model.updateItem(progressOf(std::numeric_limits<double>::quiet_NaN(), {}));
  model.updateItem(progressOf(std::numeric_limits<double>::quiet_NaN(), {}));
  EXPECT_EQ(log.take(), QStringList({"changed 0 [258]", "changed 0 [258]"})) << "NaN always differs";
  auto other = progressOf(1, {});
  other.type = "import.unknown";
  // An update for a type that has no row is ignored: it neither adds a task nor sends anything.
  model.updateItem(other);
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_EQ(model.data(model.index(0), 260).value<QObject*>(), task.errors.get());
}

}  // namespace
